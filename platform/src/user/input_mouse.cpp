// The mouse helpers of platform::input: the pointer moves and the buttons change at once;
// the events go into the system's input queue, where the window under the pointer or the
// capture window when each is taken gets it.
#include "user/input_queue.h"
#include "user/key_state.h"
#include "user/mouse_state.h"
#include "vlplatform/clock.h"
#include "vlplatform/input.h"

namespace platform::input {

namespace {

using namespace platform::window;

enum Action { kMove = 0, kDown = 1, kUp = 2 };

BYTE KeyOf(Button b) {
  return b == Button::Left ? VK_LBUTTON : b == Button::Right ? VK_RBUTTON : VK_MBUTTON;
}

WPARAM KeyFlags() {
  WPARAM f = 0;
  if (AsyncKeyDown(VK_LBUTTON)) f |= MK_LBUTTON;
  if (AsyncKeyDown(VK_RBUTTON)) f |= MK_RBUTTON;
  if (AsyncKeyDown(VK_MBUTTON)) f |= MK_MBUTTON;
  if (AsyncKeyDown(VK_SHIFT)) f |= MK_SHIFT;
  if (AsyncKeyDown(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

void Mouse(HWND hwnd, POINT client, Action action, Button button) {
  POINT screen = client;
  if (!ClientToScreen(hwnd, &screen)) return;
  BYTE key = KeyOf(button);
  if (action == kUp && !AsyncKeyDown(key)) return;  // a button not down cannot come up
  MoveCursorTo(screen);
  if (action != kMove) SetAsyncKey(key, action == kDown);
  RawInput e;
  e.kind = RawInput::Kind::Mouse;
  e.time = platform::clock::Now();
  e.pt = CursorPos();
  e.action = action;
  e.button = static_cast<int>(button);
  e.keyFlags = KeyFlags();
  PostInput(e);
}

}  // namespace

void MouseMove(HWND hwnd, POINT client) { Mouse(hwnd, client, kMove, Button::Left); }

void ButtonDown(HWND hwnd, POINT client, Button button) { Mouse(hwnd, client, kDown, button); }

void ButtonUp(HWND hwnd, POINT client, Button button) { Mouse(hwnd, client, kUp, button); }

void Click(HWND hwnd, POINT client, Button button) {
  ButtonDown(hwnd, client, button);
  ButtonUp(hwnd, client, button);
}

void DoubleClick(HWND hwnd, POINT client, Button button) {
  Click(hwnd, client, button);
  Click(hwnd, client, button);
}

}  // namespace platform::input
