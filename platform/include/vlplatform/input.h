// The keyboard and mouse, as tests work them. Events go into the system's input queue, in
// order with posted messages, with the clock's time, and become messages (with the Win16
// packings) when their turn comes: key messages for the focus window (the active window, as
// system keys, when nothing has the focus), mouse messages for the capture window or the
// window under the point. So a key after a Tab that moves the focus goes to the new focus,
// and moves after a press that captures the mouse go to the capture window. The pointer and
// the asynchronous key state change at once; GetKeyState follows as messages are retrieved.
#pragma once

#include <cstddef>
#include <string>

#include "windows.h"

namespace platform::input {

// Shift keys held for KeyPress.
enum : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

// WM_KEYDOWN (WM_SYSKEYDOWN while Alt is down without Ctrl, and for F10); a key already
// down repeats (the previous-state bit set).
VLPLATFORM_API void KeyDown(BYTE vk);
// WM_KEYUP (WM_SYSKEYUP likewise).
VLPLATFORM_API void KeyUp(BYTE vk);
// The shift keys asked for down, the key down and up, the shift keys up again.
VLPLATFORM_API void KeyPress(BYTE vk, unsigned shift = 0);
// Each character by the key that makes it on the US keyboard (VkKeyScan) with its shift
// keys, so TranslateMessage makes its WM_CHAR; "\n" is Enter. A character no key makes
// (accented letters and other Windows-1252 characters) comes as WM_CHAR alone, as one
// typed on the numeric pad with Alt.
VLPLATFORM_API void TypeText(const std::string& text);

enum class Button { Left, Right, Middle };

// The pointer to a point given in the window's client coordinates (it may lie outside the
// window: the message goes to whatever window is there when it is taken, hit-tested with
// WM_NCHITTEST, told WM_SETCURSOR and, for a press in an inactive window, WM_MOUSEACTIVATE;
// a press on a disabled window is lost, with a beep).
VLPLATFORM_API void MouseMove(HWND hwnd, POINT client);
VLPLATFORM_API void ButtonDown(HWND hwnd, POINT client, Button button = Button::Left);
VLPLATFORM_API void ButtonUp(HWND hwnd, POINT client, Button button = Button::Left);
VLPLATFORM_API void Click(HWND hwnd, POINT client, Button button = Button::Left);
// Two clicks at once: the second press is WM_xBUTTONDBLCLK where the window's class has
// CS_DBLCLKS (in the client area) or in the non-client area, else a second press.
VLPLATFORM_API void DoubleClick(HWND hwnd, POINT client, Button button = Button::Left);

// Retrieves and dispatches (TranslateMessage, DispatchMessage) everything waiting for the
// calling thread, at most `limit` messages; answers how many. A WM_QUIT met stops the pump
// and stays pending for the program's own loop.
VLPLATFORM_API size_t Pump(size_t limit = 100000);

}  // namespace platform::input
