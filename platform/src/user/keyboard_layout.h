// The US keyboard: which character a key makes with the shift keys, its scan code, and the
// reverse (the key and shift state that type a character). One table for TranslateMessage,
// VkKeyScan, MapVirtualKey and the input helpers.
#pragma once

#include "windows.h"

namespace platform::window {

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, caps = false;
};

// The character the key makes, -1 for none. Ctrl with a letter makes its control code
// (Ctrl+A 1 ... Ctrl+Z 26); Ctrl with Alt makes nothing.
int CharOfKey(BYTE vk, const Modifiers& m);
BYTE ScanCodeOf(BYTE vk);
// Keys of the enhanced keyboard's extra block (arrows, Insert, Delete, Home, End, Page Up,
// Page Down, numeric-pad divide) carry the extended bit in their key messages.
bool IsExtendedKey(BYTE vk);

}  // namespace platform::window
