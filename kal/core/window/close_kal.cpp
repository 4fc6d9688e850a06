// Closing a control window: the save question, the notice to the host, and the release of
// everything the window holds (also for a creation that fails half way).
#include "format/format.h"
#include "interchange/interchange.h"
#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/render/paint_cache.h"
#include "core/library/report.h"
#include "core/editing/undo.h"
#include "core/window/window_proc.h"
#include "core/library/message_codes.h"
#include "pages/pages.h"

namespace kal {

namespace {

void ReleaseMarkFont(HFONT* font, int16_t* cacheIndex) {
  if (!*font) return;
  if (*cacheIndex >= 0) {
    ReleaseSharedFont(*cacheIndex);
  } else {
    DeleteObject(*font);
  }
  *font = HFONT{};
  *cacheIndex = -1;
}

// The objects every window shares go with the last window.
void FreeSharedObjects() {
  LibraryState& lib = Lib();
  if (!!lib.sharedMemDC) DeleteDC(lib.sharedMemDC);
  lib.sharedMemDC = HDC{};
  for (HBITMAP& bitmap : lib.sharedBitmaps) {
    if (!!bitmap) DeleteObject(bitmap);
    bitmap = HBITMAP{};
  }
  for (HCURSOR& cursor : lib.sharedCursors) {
    if (!!cursor) DestroyCursor(cursor);
    cursor = HCURSOR{};
  }
  FreeFontCache();
}

}  // namespace

void ReleaseWindowState(WindowState* state, bool destroyWindow) {
  WindowState& s = *state;
  // The window is touched only while it is still this state's (a handle destroyed meanwhile
  // may name another window by now).
  HWND hwnd = LookupWindowState(s.hWnd) == state ? s.hWnd : HWND{};
  if (s.mergePrinting) ForgetKeptMergeWindow(state);

  FreeAllLines(state);
  // From here on the window's messages go to the default handling.
  s.ready = 0;

  // The control owns the block it was given.
  if (s.inputType == 'B' && !!s.hBuffer) {
    while (GlobalUnlock(s.hBuffer)) {
    }
    GlobalFree(s.hBuffer);
    s.hBuffer = HGLOBAL{};
  }
  DestroyToolBar(state);
  FreeWrapBuf(state);
  if (!!s.hDevMode) {
    GlobalUnlock(s.hDevMode);
    GlobalFree(s.hDevMode);
    s.hDevMode = HGLOBAL{};
    s.devMode = nullptr;
  }
  if (s.undoCount) FreeUndo(state);
  FlushPaintCache(state, 0);

  UnbindWindowState(state);
  if (s.hasMenu && !(s.style & WS_CHILD) && !!hwnd && !!GetMenu(hwnd)) {
    // The shared menu stays the library's.
    SetMenu(hwnd, HMENU{});
  }

  HFONT systemFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  if (!!s.hDC) SelectObject(s.hDC, systemFont);
  s.curFontObj = systemFont;
  if (s.fontTable.items) {
    for (int16_t i = 0; i < s.fontTable.count && i < s.fontTable.capacity; ++i) {
      if (s.fontTable.items[i].inUse) FreeFontSlot(state, i);
    }
  }
  s.hDefaultFont = HFONT{};
  ReleaseMarkFont(&s.hMarkFont8, &s.markFont8Cache);
  ReleaseMarkFont(&s.hMarkFont9, &s.markFont9Cache);
  if (!!s.hDC) SelectPalette(s.hDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
  if (!!s.hPalette) DeleteObject(s.hPalette);
  s.hPalette = HPALETTE{};

  CloseOle(state);

  if (s.repaginateTimer && !!hwnd) KillTimer(hwnd, KAL_REPAGINATE_TIMER);
  s.repaginateTimer = 0;

  if (!!s.scrollBitmap) DeleteObject(s.scrollBitmap);
  s.scrollBitmap = HBITMAP{};
  if (!!s.hDC) SelectObject(s.hDC, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  if (!!s.dottedPen1) DeleteObject(s.dottedPen1);
  if (!!s.dottedPen2) DeleteObject(s.dottedPen2);
  s.dottedPen1 = s.dottedPen2 = HPEN{};
  if (!!s.accelTable) DestroyAcceleratorTable(s.accelTable);
  s.accelTable = HACCEL{};

  if (!!s.hPrinterDC && s.hPrinterDC != s.hDC) {
    SelectObject(s.hPrinterDC, systemFont);
    DeleteDC(s.hPrinterDC);
  }
  s.hPrinterDC = HDC{};
  if (!!s.hDC && !!hwnd) ReleaseDC(hwnd, s.hDC);
  s.hDC = HDC{};

  // A close that starts from the window's own destroy message does not destroy it again.
  if (destroyWindow && !s.closing) {
    s.closing = 1;
    if (!s.lightWindow && !!s.hParent && IsWindow(s.hParent)) SetFocus(s.hParent);
    if (!!hwnd) DestroyWindow(hwnd);
  }

  LibraryState& lib = Lib();
  if (--lib.openWindowCount <= 0) {
    lib.openWindowCount = 0;
    FreeSharedObjects();
  }

  FreeArrayMem(state);
  OurFree(state);
}

}  // namespace kal

using namespace kal;

extern "C" int16_t CLOSEKAL(HWND hwnd, int16_t save) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || state->closeStarted) return 0;
  state->closeStarted = 1;

  if (state->modifyCount != 0 && !state->readOnly) {
    if (save) {
      // A close from the window's destroy message goes on whatever the save did: the window
      // is going, and its state must go with it.
      if (!KalSave(state, state->fileName) && !state->closing) {
        state->closeStarted = 0;
        return 0;
      }
    } else {
      int answer = MessageBox(hwnd, MessageText(kMsgSaveChangesQuestion), "", MB_YESNOCANCEL);
      if (answer == IDCANCEL || (answer == IDYES && !KalSave(state, state->fileName))) {
        state->closeStarted = 0;
        return 0;
      }
      if (answer != IDYES && !!state->hParent) {
        SendMessage(state->hParent, KAL_NOTIFY_SAVE_DECLINED, HandleValue(hwnd), 0);
      }
    }
  }

  // A CLOSEKAL called back from the notice (or the box) is refused while this one runs, so
  // the state stays until the end here even when the window itself was destroyed meanwhile.
  SendParentMessage(state, KAL_NOTIFY_CLOSING, HandleValue(hwnd), 0, 0);

  HCURSOR previous{};
  bool cursorSet = false;
  if (!(state->flags & 0x200) && !!state->waitCursor) {
    previous = SetCursor(state->waitCursor);
    cursorSet = true;
  }
  ReleaseWindowState(state, true);
  if (cursorSet) SetCursor(previous);
  return 1;
}
