// The control window's procedure: the creation message, the state test, accelerator
// translation, the dispatch of every message the control handles and the housekeeping that
// follows it. The default handling of the window lives here too.
#include "core/window/window_proc.h"

#include "core/navigation/caret.h"
#include "core/dispatch/commands.h"
#include "core/window/control_window.h"
#include "kal.h"
#include "core/library/library_state.h"

namespace kal {

WindowState* FindWindowState(HWND hwnd) {
  // GetWindowState records "Invalid Window Handle" for an unbound window. Messages reach
  // windows without state all the time (before WM_CREATE, after the close), and those are
  // no failed host calls, so the last message is left as it was.
  LibraryState& lib = Lib();
  int16_t lastCode = lib.lastMessageCode;
  WindowState* state = GetWindowState(hwnd);
  if (!state) lib.lastMessageCode = lastCode;
  return state;
}

bool StateAlive(HWND hwnd, WindowState* state) {
  return state && IsWindow(hwnd) && FindWindowState(hwnd) == state;
}

LRESULT DefControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsControlClass(hwnd)) return DefWindowProc(hwnd, message, wParam, lParam);
  // A window of another class handles the message itself: VBXPROCESSMESSAGE reads the
  // cleared flag as "not handled".
  WindowState* state = FindWindowState(hwnd);
  if (state && state->slotBound) state->messageHandled = 0;
  return 0;
}

void CaretStep(WindowState* state, bool editable) {
  if (!state->caretCreated && (editable || (state->flags & 0x80))) PositionCaret(state);
}

bool BlockEndsEqual(const WindowState* state) {
  return state->blockBeginLine == state->blockEndLine && state->blockBeginCol == state->blockEndCol;
}

namespace {

// The messages the control handles itself; everything else goes to the default handling.
// A handler that answers a value of its own returns without the housekeeping.
struct MessageRow {
  UINT message;
  Handled (*handle)(MessageContext& m);
};

constexpr MessageRow kMessages[] = {
    {WM_DESTROY, OnDestroy},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_PAINT, OnPaint},
    {WM_CLOSE, OnClose},
    {WM_QUERYENDSESSION, OnQueryEndSession},
    {WM_ERASEBKGND, OnEraseBackground},
    {WM_CTLCOLOR, OnCtlColor},
    {WM_WININICHANGE, OnPrinterChange},
    {WM_DEVMODECHANGE, OnPrinterChange},
    {WM_SETCURSOR, OnSetCursor},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_NCLBUTTONDOWN, OnNcButtonDown},
    {WM_NCRBUTTONDOWN, OnNcButtonDown},
    {WM_NCMBUTTONDOWN, OnNcButtonDown},
    {WM_KEYUP, OnKeyUp},
    {WM_VSCROLL, OnVScroll},
    {WM_HSCROLL, OnHScroll},
    {WM_CHAR, OnChar},
    {WM_COMMAND, OnCommand},
    {WM_TIMER, OnTimer},
    {WM_INITMENU, OnInitMenu},
    {WM_ENTERIDLE, OnEnterIdle},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_RBUTTONDOWN, OnButtonDown},
    {WM_MBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONUP, OnButtonUp},
    {WM_RBUTTONUP, OnButtonUp},
    {WM_MBUTTONUP, OnButtonUp},
    {WM_LBUTTONDBLCLK, OnDoubleClick},
    {WM_DROPFILES, OnDropFiles},
    {KAL_MSG_HOUSEKEEPING, OnHousekeepingMessage},
};

}  // namespace

}  // namespace kal

using namespace kal;

extern "C" LRESULT KALWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    return InitKal(hwnd, create) ? 0 : -1;
  }
  WindowState* state = FindWindowState(hwnd);
  if (!state || state->initialising || state->passToDefault || !state->ready)
    return DefControlProc(hwnd, message, wParam, lParam);

  state->curMessage = static_cast<int16_t>(message);
  state->curCommand = message == WM_COMMAND ? static_cast<int16_t>(wParam) : 0;
  if (TranslateKeys(state, message, wParam, lParam, state->accelTable)) return 1;
  // A command sent during the translation may have closed the window.
  if (!StateAlive(hwnd, state)) return 0;

  MessageContext m{
      state, hwnd, message, wParam, lParam, state->readOnly == 0, state->wordWrap != 0};
  state->caretPlaced = 0;

  Handled result{0, false};
  bool known = false;
  for (const MessageRow& row : kMessages) {
    if (row.message != message) continue;
    result = row.handle(m);
    known = true;
    break;
  }
  if (!known) return DefControlProc(hwnd, message, wParam, lParam);
  // The handler may have closed the window (its state is then gone) or begun to (ready is
  // cleared first).
  if (result.housekeeping && StateAlive(hwnd, state) && state->ready)
    AfterMessage(state, message, wParam, lParam);
  return result.answer;
}
