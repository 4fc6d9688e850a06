// Dialog base units: the pixels of four horizontal and eight vertical dialog units are the
// dialog font's average character width and its height. Windows takes the average width
// from the extent of the 52 letters "A".."Z" "a".."z" (rounded), and the height from
// tmHeight, measured on the screen.
#include <algorithm>

#include "dialogs/dialog_state.h"

namespace platform::dialogs {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetters = 52;

}  // namespace

SIZE BaseUnitsOfFont(HFONT font) {
  SIZE units{8, 16};
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (ic == HDC{}) return units;
  HFONT old =
      SelectObject(ic, font != HFONT{} ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  TEXTMETRIC tm{};
  SIZE extent{};
  if (GetTextMetrics(ic, &tm) && GetTextExtentPoint(ic, kAlphabet, kLetters, &extent)) {
    units.cx = static_cast<int16_t>(std::max(1, (extent.cx + kLetters / 2) / kLetters));
    units.cy = static_cast<int16_t>(std::max<int>(1, tm.tmHeight));
  }
  if (old != HFONT{}) SelectObject(ic, old);
  DeleteDC(ic);
  return units;
}

// The font as Windows 3.1 makes it for a DS_SETFONT template: the face at the point size on
// the screen (96 pixels an inch), bold, as the dialogs of that system show their text.
HFONT DialogFont(const char* face, int pointSize) {
  if (!face || !*face) return HFONT{};
  pointSize = std::clamp(pointSize, 1, 0x7FFF);
  int height = std::min(0x7FFF, MulDiv(pointSize, 96, 72));
  return CreateFont(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    VARIABLE_PITCH | FF_DONTCARE, face);
}

void DeleteDialogFont(DialogState& st) {
  if (st.ownedFont == HFONT{}) return;
  DeleteObject(st.ownedFont);
  st.ownedFont = HFONT{};
}

int UnitsToPixelsX(const DialogState& st, int x) { return MulDiv(x, st.baseUnits.cx, 4); }
int UnitsToPixelsY(const DialogState& st, int y) { return MulDiv(y, st.baseUnits.cy, 8); }

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  if (!st || !rect) return FALSE;
  rect->left = static_cast<int16_t>(UnitsToPixelsX(*st, rect->left));
  rect->right = static_cast<int16_t>(UnitsToPixelsX(*st, rect->right));
  rect->top = static_cast<int16_t>(UnitsToPixelsY(*st, rect->top));
  rect->bottom = static_cast<int16_t>(UnitsToPixelsY(*st, rect->bottom));
  return TRUE;
}

// The System font's units.
DWORD GetDialogBaseUnits() {
  SIZE s = BaseUnitsOfFont(HFONT{});
  return static_cast<DWORD>(MAKELONG(s.cx, s.cy));
}

}  // extern "C"
