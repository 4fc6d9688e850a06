// One key state for the system, as Windows 3.1 kept it: bit 0x80 down, bit 0x01 toggled by
// each press. The asynchronous state also remembers a press since the last time it was read.
#include "user/key_state.h"

#include <cstring>
#include <mutex>

namespace platform::window {

namespace {

struct KeyState {
  std::mutex lock;
  BYTE sync[256] = {};
  BYTE async[256] = {};
  bool pressedSinceRead[256] = {};
};

KeyState& keys() {
  static KeyState* k = new KeyState;
  return *k;
}

}  // namespace

void ApplyToSyncState(BYTE vk, int change) {
  if (change == 0) return;
  KeyState& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  if (change > 0) {
    if (!(k.sync[vk] & 0x80)) k.sync[vk] ^= 0x01;  // a repeat does not toggle again
    k.sync[vk] |= 0x80;
  } else {
    k.sync[vk] &= static_cast<BYTE>(~0x80);
  }
}

void SetAsyncKey(BYTE vk, bool down) {
  KeyState& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  if (down) {
    k.async[vk] |= 0x80;
    k.pressedSinceRead[vk] = true;
  } else {
    k.async[vk] &= static_cast<BYTE>(~0x80);
  }
}

bool AsyncKeyDown(BYTE vk) {
  KeyState& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  return (k.async[vk] & 0x80) != 0;
}

bool SyncKeyDown(BYTE vk) {
  KeyState& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  return (k.sync[vk] & 0x80) != 0;
}

bool SyncKeyToggled(BYTE vk) {
  KeyState& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  return (k.sync[vk] & 0x01) != 0;
}

}  // namespace platform::window

using platform::window::keys;

extern "C" {

// A 16-bit value: negative while the key is down, the low bit its toggle.
int GetKeyState(int virtKey) {
  if (virtKey < 0 || virtKey > 255) return 0;
  auto& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  BYTE s = k.sync[virtKey];
  return static_cast<int16_t>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

// Negative while the key is down now; the low bit set when it was pressed since the last
// call asked about it.
int GetAsyncKeyState(int virtKey) {
  if (virtKey < 0 || virtKey > 255) return 0;
  auto& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  int value = ((k.async[virtKey] & 0x80) ? 0x8000 : 0) | (k.pressedSinceRead[virtKey] ? 1 : 0);
  k.pressedSinceRead[virtKey] = false;
  return static_cast<int16_t>(value);
}

void GetKeyboardState(BYTE* state) {
  if (!state) return;
  auto& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  std::memcpy(state, k.sync, sizeof k.sync);
}

// Sets the synchronous state, as the program's own view of the keys.
void SetKeyboardState(BYTE* state) {
  if (!state) return;
  auto& k = keys();
  std::lock_guard<std::mutex> g(k.lock);
  for (int i = 0; i < 256; ++i) k.sync[i] = state[i] & 0x81;
}

}  // extern "C"
