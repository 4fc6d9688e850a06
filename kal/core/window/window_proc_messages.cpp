// The window procedure's handlers of the window, focus, paint, keyboard, timer and menu
// messages. A handler that answers a value of its own (the default's answer, a dialog code,
// a colour brush) returns without the housekeeping; the others are followed by it.
#include <cstring>

#include "pages/pages.h"
#include "interchange/interchange.h"
#include "core/navigation/caret.h"
#include "core/dispatch/commands.h"
#include "kal.h"
#include "core/mouse/mouse.h"
#include "core/render/paint.h"
#include "core/editing/typing.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

constexpr Handled kDone{0, true};    // answer 0, housekeeping follows
constexpr Handled kQuiet{0, false};  // answer 0, no housekeeping

Handled Default(const MessageContext& m) {
  return {DefControlProc(m.hwnd, m.message, m.wParam, m.lParam), false};
}

bool IsChild(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

constexpr UINT kDialogCode = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;  // 0x85

}  // namespace

Handled OnDestroy(MessageContext& m) {
  // CLOSEKAL does not destroy the window again once closing is set.
  if (!m.state->closing) {
    m.state->closing = 1;
    CLOSEKAL(m.hwnd, 1);
  }
  return kQuiet;
}

Handled OnSetFocus(MessageContext& m) {
  WindowState* state = m.state;
  PositionCaret(state);
  if (IsChild(m.hwnd)) {
    BringWindowToTop(GetParent(m.hwnd));
    if (!(state->flags & 0x400)) BringWindowToTop(m.hwnd);
    if ((state->flags & 0x1000) && !!state->mdiClient && !!state->mdiChild)
      SendMessage(state->mdiClient, WM_MDIACTIVATE, HandleValue(state->mdiChild), 0);
  }
  return kQuiet;
}

Handled OnKillFocus(MessageContext& m) {
  WindowState* state = m.state;
  DestroyControlCaret(state);
  if (state->pictHandlesShown) {
    TogglePictureHandles(state);
    state->pictHandlesWanted = 0;
    state->blockMode = 0;
  }
  if (state->frameHandlesShown) {
    ToggleFrameHandles(state);
    state->frameHandlesWanted = 0;
  }
  ClearDragObjects(state, 1, 3);
  return kQuiet;
}

Handled OnPaint(MessageContext& m) {
  PaintMessage(m.state);
  CaretStep(m.state, m.editable);
  return kDone;
}

Handled OnClose(MessageContext& m) {
  if (m.state->userCanClose) CLOSEKAL(m.hwnd, 0);
  return kQuiet;
}

Handled OnQueryEndSession(MessageContext& m) {
  return {static_cast<LRESULT>(static_cast<int16_t>(CLOSEKAL(m.hwnd, 0))), false};
}

Handled OnEraseBackground(MessageContext& m) {
  WindowState* state = m.state;
  if (state->skipErase) return kQuiet;
  if (state->borderColor == 0x00FFFFFF) return Default(m);
  EraseBackground(state, static_cast<HDC>(m.wParam));
  return {1, false};
}

Handled OnCtlColor(MessageContext& m) {
  LRESULT answer = SendParentMessage(m.state, m.message, m.wParam, m.lParam, 1);
  return {static_cast<LRESULT>(static_cast<int16_t>(answer)), false};
}

Handled OnPrinterChange(MessageContext& m) {
  // The default printer (or its settings) changed: take it again.
  KALSETPRINTER(m.hwnd, nullptr, nullptr, nullptr, HGLOBAL{});
  return {1, false};
}

Handled OnSetCursor(MessageContext& m) {
  // Mouse tracking has already chosen the shape inside the text.
  if (LOWORD(m.lParam) == HTCLIENT && (GetFocus() == m.hwnd || m.state->hyperlinkCursor))
    return {1, false};
  return Default(m);
}

Handled OnGetDlgCode(MessageContext&) { return {kDialogCode, false}; }

Handled OnNcButtonDown(MessageContext& m) {
  if (IsChild(m.hwnd) && GetFocus() != m.hwnd) SetFocus(m.hwnd);
  return Default(m);
}

Handled OnKeyUp(MessageContext& m) {
  if (m.wParam != VK_SHIFT) return Default(m);
  WindowState* state = m.state;
  state->selecting = 0;
  if (state->blockMode == 2) ExtendSelToCells(state);
  // A Shift+click that selected nothing leaves no block.
  if (state->blockMode && BlockEndsEqual(state)) state->blockMode = 0;
  return kDone;
}

Handled OnChar(MessageContext& m) {
  if (!m.editable) return kDone;
  WindowState* state = m.state;
  CaretStep(state, m.editable);
  if (!state->caretInView) RestoreCaretView(state, 0);
  const uint8_t c = static_cast<uint8_t>(m.wParam & 0xFF);
  if (m.wParam == 8) {
    KeyBackspace(state);
  } else if (m.wParam == 9) {
    KalInsertTab(state);
  } else if (m.wParam == 13) {
    KeyEnter(state);
  } else if (c > 26) {
    InsertChar(state, c);
  }
  // Other control characters (Ctrl+letters) insert nothing.
  return kDone;
}

Handled OnTimer(MessageContext& m) {
  // Only the repagination timer is the control's; a host's own timers on the window go on
  // to the default handling.
  if (m.wParam != KAL_REPAGINATE_TIMER) return Default(m);
  // Drops repagination ticks that piled up, as far as they lead the window's queue; a
  // message of anything else ends the search, so nothing else is taken away.
  auto dropQueuedTicks = [&m]() {
    MSG msg;
    while (PeekMessage(&msg, m.hwnd, 0, 0, PM_NOREMOVE | PM_NOYIELD) && msg.message == WM_TIMER &&
           msg.wParam == KAL_REPAGINATE_TIMER) {
      PeekMessage(&msg, m.hwnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    }
  };
  dropQueuedTicks();
  MSG waiting;
  if (!PeekMessage(&waiting, m.hwnd, 0, 0, PM_NOREMOVE | PM_NOYIELD))
    Repaginate(m.state, 1, 0, 0, 1);
  dropQueuedTicks();
  return kQuiet;
}

Handled OnInitMenu(MessageContext& m) {
  HMENU menu = static_cast<HMENU>(m.wParam);
  if (!!menu && menu == GetMenu(m.hwnd)) InitControlMenu(m.state, menu);
  return kDone;
}

Handled OnEnterIdle(MessageContext& m) {
  // F1 held on a highlighted menu item: Enter makes the menu choose it, and the command
  // front end shows its help instead of running it.
  if (m.wParam == MSGF_MENU && GetKeyState(VK_F1) < 0) {
    m.state->helpMode = 1;
    PostMessage(m.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  }
  return kDone;
}

Handled OnDropFiles(MessageContext& m) {
  KalInsertDragObject(m.state, static_cast<HDROP>(m.wParam));
  return kDone;
}

Handled OnHousekeepingMessage(MessageContext& m) {
  OleMessageHook(m.state);
  return kDone;
}

}  // namespace kal
