// The control window's message entry: the default handling, the after-message housekeeping,
// accelerator translation, the background, the view toggles and the notifications to the
// host.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// DefWindowProc for a window of the control's class; 0 for any other window (a slot-bound
// state then has messageHandled cleared, so that VBXPROCESSMESSAGE reports "not handled").
LRESULT DefControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The housekeeping that ends every handled message; answers 1.
int16_t AfterMessage(WindowState* state, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the accelerator table turn a key into a command; nonzero when it did.
int16_t TranslateKeys(WindowState* state, UINT message, WPARAM wParam, LPARAM lParam, HACCEL accel);

// Fills the whole client area with the border colour; answers 1.
int16_t EraseBackground(WindowState* state, HDC hdc);

// The view toggles; each flips its switch, redraws and answers 1.
int16_t ToggleHiddenText(WindowState* state);
int16_t ToggleFootnoteText(WindowState* state);
int16_t ToggleStatusRibbon(WindowState* state);
int16_t ToggleRuler(WindowState* state);
int16_t ToggleParaMarker(WindowState* state);

// Sends a notification to the host: the message callback, else the VBX callback, else the
// parent window (disabling the control during the send when `send` is set). Answers the
// host's answer.
LRESULT SendParentMessage(WindowState* state, UINT message, WPARAM wParam, LPARAM lParam,
                          int16_t send);

// ---- Shared by the files of the window procedure ----

// The window's state without recording a failure (messages are no host calls); null when
// the window has none.
WindowState* FindWindowState(HWND hwnd);
// The window still exists and is still bound to this state (a handler or a host callback
// may have closed it).
bool StateAlive(HWND hwnd, WindowState* state);
// Places the caret when none was placed and the window shows one (editable, or flag 0x80).
void CaretStep(WindowState* state, bool editable);
// The selection block's begin and end are the same position.
bool BlockEndsEqual(const WindowState* state);

// One message being handled.
struct MessageContext {
  WindowState* state;
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool editable;  // readOnly was clear when the message arrived
  bool wordWrap;
};

// A handler's answer, and whether the housekeeping follows.
struct Handled {
  LRESULT answer;
  bool housekeeping;
};

Handled OnDestroy(MessageContext& m);
Handled OnSetFocus(MessageContext& m);
Handled OnKillFocus(MessageContext& m);
Handled OnPaint(MessageContext& m);
Handled OnClose(MessageContext& m);
Handled OnQueryEndSession(MessageContext& m);
Handled OnEraseBackground(MessageContext& m);
Handled OnCtlColor(MessageContext& m);
Handled OnPrinterChange(MessageContext& m);
Handled OnSetCursor(MessageContext& m);
Handled OnGetDlgCode(MessageContext& m);
Handled OnNcButtonDown(MessageContext& m);
Handled OnKeyUp(MessageContext& m);
Handled OnVScroll(MessageContext& m);
Handled OnHScroll(MessageContext& m);
Handled OnChar(MessageContext& m);
Handled OnCommand(MessageContext& m);
Handled OnTimer(MessageContext& m);
Handled OnInitMenu(MessageContext& m);
Handled OnEnterIdle(MessageContext& m);
Handled OnMouseMove(MessageContext& m);
Handled OnButtonDown(MessageContext& m);
Handled OnButtonUp(MessageContext& m);
Handled OnDoubleClick(MessageContext& m);
Handled OnDropFiles(MessageContext& m);
Handled OnHousekeepingMessage(MessageContext& m);

}  // namespace kal
