// The keyboard helpers of platform::input and the pump. Keys go into the system's input
// queue; the focus when each is taken decides which window gets it.
#include "vlplatform/input.h"

#include "user/input_queue.h"
#include "user/key_state.h"
#include "user/keyboard_layout.h"
#include "user/mouse_state.h"
#include "vlplatform/clock.h"

namespace platform::input {

namespace {

using namespace platform::window;

// Repeat count 1, the scan code, the extended bit, Alt's context bit, the previous state
// and the transition.
LPARAM KeyLParam(BYTE vk, bool up, bool wasDown, bool altContext) {
  WORD high = ScanCodeOf(vk);
  if (IsExtendedKey(vk)) high |= 0x0100;
  if (altContext) high |= 0x2000;
  if (wasDown || up) high |= 0x4000;
  if (up) high |= 0x8000;
  return MAKELPARAM(1, high);
}

void PostKey(BYTE vk, bool up) {
  bool wasDown = AsyncKeyDown(vk);
  if (up && !wasDown) return;  // a key that is not down cannot come up
  bool altBefore = AsyncKeyDown(VK_MENU);
  SetAsyncKey(vk, !up);
  // A key is a system key while Alt is down (its own release included) without Ctrl; the
  // context bit tells whether Alt is down after the key's change.
  bool altNow = AsyncKeyDown(VK_MENU);
  bool ctrl = AsyncKeyDown(VK_CONTROL);
  bool sys = ((altBefore || altNow) && !ctrl) || vk == VK_F10;
  RawInput e;
  e.kind = RawInput::Kind::Key;
  e.time = platform::clock::Now();
  e.pt = CursorPos();
  e.keyMessage = sys ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  e.wParam = vk;
  e.lParam = KeyLParam(vk, up, wasDown, altNow && !ctrl);
  PostInput(e);
}

void WithShift(unsigned shift, bool down) {
  const BYTE keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  for (int i = 0; i < 3; ++i) {
    int k = down ? i : 2 - i;
    if (shift & (1u << k)) PostKey(keys[k], !down);
  }
}

void PostChar(unsigned char ch) {
  RawInput e;
  e.kind = RawInput::Kind::Char;
  e.time = platform::clock::Now();
  e.pt = CursorPos();
  e.wParam = ch;
  e.lParam = MAKELPARAM(1, 0);
  PostInput(e);
}

}  // namespace

void KeyDown(BYTE vk) { PostKey(vk, false); }

void KeyUp(BYTE vk) { PostKey(vk, true); }

void KeyPress(BYTE vk, unsigned shift) {
  WithShift(shift, true);
  PostKey(vk, false);
  PostKey(vk, true);
  WithShift(shift, false);
}

void TypeText(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one Enter
    if (ch == '\n') ch = '\r';
    int scan = VkKeyScan(ch);
    if (scan == -1) {
      PostChar(ch);
      continue;
    }
    unsigned shift = (static_cast<unsigned>(scan) >> 8) & 0x7;
    // Shift already held (a test's KeyDown) stays as it is.
    if (AsyncKeyDown(VK_SHIFT)) shift &= ~kShift;
    KeyPress(static_cast<BYTE>(scan & 0xFF), shift);
  }
}

size_t Pump(size_t limit) {
  size_t n = 0;
  MSG msg;
  while (n < limit && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(static_cast<int16_t>(msg.wParam)));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++n;
  }
  return n;
}

}  // namespace platform::input
