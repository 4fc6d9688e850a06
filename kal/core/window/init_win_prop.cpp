// The devices of a new window: its device context, screen resolution, printer, fonts, the
// objects all windows share, accelerators, pens, scroll bars and clipboard formats.
#include <cstring>

#include "format/format.h"
#include "pages/pages.h"
#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/library/report.h"
#include "core/render/ruler.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr const char* kSharedBitmapNames[kSharedBitmaps] = {
    "BoldOnBM",      "BoldOffBM",    "ItalicOnBM",    "ItalicOffBM",
    "UlineOnBM",     "UlineOffBM",   "JustRightBM",   "JustCenterBM",
    "DoubleSpaceBM", "IndentLeftBM", "IndentRightBM", "IndentHangingBM"};
constexpr const char* kSharedCursorNames[kSharedCursors] = {"Table1", "Tab1", "Hyperlink", "Plus"};

// Makes the default face at `points` in slot 0 and takes the font away from the slot, which
// is left free: the font becomes a mark font of the window.
HFONT MakeMarkFont(WindowState* state, int16_t points, int16_t* height, int16_t* cacheIndex) {
  FontEntry& slot = state->fontTable.items[0];
  InitFontSlot(state, 0);
  lstrcpyn(slot.face, state->fontName, sizeof slot.face);
  slot.pointSize = points;
  slot.inUse = 1;
  HFONT font{};
  if (CreateSlotFont(state, state->hDC, 0, 1)) {
    font = slot.hFont;
    *height = slot.lineHeight;
    *cacheIndex = slot.cacheIndex;
  } else if (!!slot.hFont) {
    FreeFontSlot(state, 0);
  }
  // The slot lets go of the font without releasing it.
  slot.hFont = HFONT{};
  slot.cacheIndex = -1;
  InitFontSlot(state, 0);
  return font;
}

bool IsClassNamed(HWND hwnd, const char* name) {
  char buffer[19] = {};
  return GetClassName(hwnd, buffer, sizeof buffer) > 0 && lstrcmpi(buffer, name) == 0;
}

}  // namespace

int16_t InitWinProp(WindowState* state) {
  WindowState& s = *state;
  LibraryState& lib = Lib();

  s.hDC = GetDC(s.hWnd);
  if (!s.hDC) return ReportError(state, kMsgDisplayContextError, "");

  s.pxPerInchX = s.screenPxPerInchX = static_cast<int16_t>(GetDeviceCaps(s.hDC, LOGPIXELSX));
  s.pxPerInchY = s.screenPxPerInchY = static_cast<int16_t>(GetDeviceCaps(s.hDC, LOGPIXELSY));
  s.boxPadPix = static_cast<int16_t>(MulDiv(40, s.pxPerInchX, 1440));
  s.thinRulePix = static_cast<int16_t>(MulDiv(15, s.pxPerInchY, 1440));
  if (s.thinRulePix < 1) s.thinRulePix = 1;
  // The status ribbon's rules are as thin; the text area below leaves room for them.
  s.ribbonLineWidth = s.thinRulePix;

  // A printer that cannot be opened leaves the window on the screen's geometry
  // (OpenCurPrinter has reported it); the window goes on with what it has.
  if (!s.lightWindow && s.printView) OpenCurPrinter(state);

  for (int i = 0; i <= s.fontTable.capacity; ++i) {
    s.fontTable.items[i].inUse = 0;
    s.fontTable.items[i].hFont = HFONT{};
  }
  s.fontTable.count = 1;

  if (!s.lightWindow) {
    s.hMarkFont8 = MakeMarkFont(state, 8, &s.markFont8Height, &s.markFont8Cache);
    s.hMarkFont9 = MakeMarkFont(state, 9, &s.markFont9Height, &s.markFont9Cache);
  }

  FontEntry& slot0 = s.fontTable.items[0];
  InitFontSlot(state, 0);
  lstrcpyn(slot0.face, s.fontName, sizeof slot0.face);
  slot0.pointSize = s.pointSize;
  slot0.inUse = 1;
  if (!CreateSlotFont(state, s.hDC, 0, 1))
    return ReportError(state, kMsgFontCreateError, "InitWinProp");
  if (!SelectObject(s.hDC, slot0.hFont))
    return ReportError(state, kMsgFontSelectError, "InitWinProp");
  s.hDefaultFont = s.curFontObj = slot0.hFont;
  if (!GetTextMetrics(s.hDC, &s.defaultMetrics))
    return ReportError(state, kMsgTextMetricsError, "InitWinProp");
  SetBkMode(s.hDC, OPAQUE);
  s.waitCursor = LoadCursor(HINSTANCE{}, IDC_WAIT);

  if (s.lightWindow) return 1;

  for (int i = 0; i < kSharedBitmaps; ++i) {
    if (!lib.sharedBitmaps[i])
      lib.sharedBitmaps[i] = LoadBitmap(lib.hLibInstance, kSharedBitmapNames[i]);
  }
  for (int i = 0; i < kSharedCursors; ++i) {
    if (!lib.sharedCursors[i])
      lib.sharedCursors[i] = LoadCursor(lib.hLibInstance, kSharedCursorNames[i]);
  }
  if (!lib.sharedMemDC) {
    lib.sharedMemDC = CreateCompatibleDC(s.hDC);
    if (!lib.sharedMemDC) return ReportError(state, kMsgCompatibleDcError, "");
  }

  s.accelTable = LoadAccelerators(lib.hLibInstance, "KalAccTable");
  if (!s.accelTable) return ReportError(state, kMsgAcceleratorLoadError, "");

  s.dottedPen1 = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  s.dottedPen2 = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  if (!s.dottedPen1 || !s.dottedPen2) return ReportError(state, kMsgPenCreateError, "");

  if (s.showToolBar) CreateToolBar(state);
  SetTextArea(state);

  if (s.hScrollBar) {
    ShowScrollBar(s.hWnd, SB_HORZ, TRUE);
    SetScrollRange(s.hWnd, SB_HORZ, 0, 100, FALSE);
    SetScrollPos(s.hWnd, SB_HORZ, 0, TRUE);
    SetTextArea(state);
  }
  if (s.vScrollBar) {
    // Cleared first, so that the bar is really shown.
    s.vScrollBar = 0;
    ShowVScrollBar(state, 1);
  }

  s.cfRtf = RegisterClipboardFormat("Rich Text Format");
  s.cfNative = RegisterClipboardFormat("Native");
  s.cfOwnerLink = RegisterClipboardFormat("OwnerLink");
  s.cfObjectLink = RegisterClipboardFormat("ObjectLink");

  // The MDI child and client that hold a child control, for activation on focus.
  if (s.style & WS_CHILD) {
    for (HWND w = s.hWnd; !!w;) {
      HWND parent = GetParent(w);
      if (!parent) break;
      if (IsClassNamed(parent, "MDIClient")) {
        s.mdiChild = w;
        s.mdiClient = parent;
        break;
      }
      w = parent;
    }
  }

  if (s.showStatusRibbon) InitStatusRibbon(state);
  ValidateRect(s.hWnd, nullptr);
  return 1;
}

int16_t ShowVScrollBar(WindowState* state, int16_t show) {
  if (state->vScrollBar == show) return 1;
  state->vScrollBar = show;
  if (show) {
    ShowScrollBar(state->hWnd, SB_VERT, TRUE);
    SetScrollRange(state->hWnd, SB_VERT, 0, 100, FALSE);
  } else {
    ShowScrollBar(state->hWnd, SB_VERT, FALSE);
  }
  SetTextArea(state);
  return 1;
}

}  // namespace kal
