// The colour dialog of the text and background colour commands, and the point-size list of
// the Fonts dialog.
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "format/charfmt/char_format.h"
#include "commdlg.h"
#include "format/fonts/font_internal.h"
#include "kal_dlg.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kSizeCombo = IDC_FONT_SIZE;
constexpr int16_t kStandardSizes[16] = {4, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 30, 36, 72};

// Adds a size in "%2d" form, so that the sorted list orders sizes below 100 by value; an
// enumerated size already listed (two cell heights of one point size) is left out.
void AddSize(HWND combo, int16_t size, int* count) {
  char text[8];
  wsprintf(text, "%2d", size);
  if (SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                  reinterpret_cast<LPARAM>(text)) >= 0)
    return;
  if (SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)) >= 0) ++*count;
}

}  // namespace

int16_t TextFontAt(WindowState* state, int32_t line, int16_t col) {
  const LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  const int16_t id = IsCompact(*rec) ? rec->lineFontId : GetCharFontId(state, line, col);
  const FontEntry* slot = SlotOf(state, id);
  return slot && !IsPictureSlot(*slot) ? id : 0;
}

int16_t ChooseTextColor(WindowState* state, int16_t text) {
  if (!state) return 0;
  COLORREF current = 0;
  if (StyleItem* item = EditedStyleItem(state)) {
    current = text ? item->textColor : item->bkColor;
  } else {
    if (const FontEntry* slot = SlotOf(state, TextFontAt(state, state->curLine, state->curCol)))
      current = text ? slot->textColor : slot->bkColor;
  }
  // A grey ramp as the custom colours: 15, 31, 47 ... 255.
  COLORREF custom[16];
  for (int i = 0; i < 16; ++i) {
    const int g = (i + 1) * 159375 / 10000;
    custom[i] = RGB(g, g, g);
  }
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = state->hTextWnd;
  cc.rgbResult = current;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
  const BOOL chosen = ChooseColor(&cc);
  SetFocus(state->hTextWnd);
  if (!chosen) return 0;
  return text ? SETKALCOLOR(state->hTextWnd, cc.rgbResult, 1)
              : SETKALBKCOLOR(state->hTextWnd, cc.rgbResult, 1);
}

int16_t SetPointSizes(WindowState* state, HWND dialog, const char* face, int16_t wanted) {
  if (!state) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(EnumFontsRecord));
  auto* record = !!block ? static_cast<EnumFontsRecord*>(GlobalLock(block)) : nullptr;
  if (!record) {
    if (!!block) GlobalFree(block);
    ReportError(state, kMsgOutOfMemory, "SetPointSizes");
    return 0;
  }
  const char* name = face;
  if ((!name || !*name) && state->fontTable.items) name = state->fontTable.items[0].face;
  record->mode = 1;
  record->listFaces = 0;
  if (!!state->hDC) EnumFonts(state->hDC, name, KALENUMFONTS, reinterpret_cast<LPARAM>(record));
  HWND combo = GetDlgItem(dialog, kSizeCombo);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  const int16_t found =
      record->sizeCount < 0 ? 0 : (record->sizeCount > 16 ? 16 : record->sizeCount);
  state->dialogSizeCount = found;
  int count = 0;
  if (record->scalable || found == 0) {
    for (int16_t size : kStandardSizes) AddSize(combo, size, &count);
  } else {
    const int dpi = !!state->hDC ? GetDeviceCaps(state->hDC, LOGPIXELSY) : 96;
    for (int i = 0; i < found; ++i) {
      const int16_t points =
          static_cast<int16_t>(dpi > 0 ? int32_t{record->sizes[i]} * 72 / dpi : 0);
      AddSize(combo, points, &count);
    }
  }
  // The wanted size is selected where the sorted list holds it (entry 0 when it is not
  // listed), and a wanted size stands in the text.
  char text[8];
  wsprintf(text, "%2d", wanted);
  const LRESULT at = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(text));
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(at < 0 ? 0 : at), 0);
  if (wanted != 0) SetWindowText(combo, text);
  GlobalUnlock(block);
  GlobalFree(block);
  return static_cast<int16_t>(count);
}

}  // namespace kal
