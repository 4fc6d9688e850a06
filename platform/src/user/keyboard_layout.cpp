/*
 * Translates between virtual keys, scan codes and characters, all from one constant table laid out
 * as a US keyboard. CharOfKey goes from a key and its modifiers to a character; VkKeyScan goes the
 * other way by searching the table, and for control characters it tries CharOfKey on each key, so
 * both directions follow the same rules. Searches take the first entry that fits, so the order of
 * the table matters wherever keys share a character or a scan code. Nothing here changes at run
 * time, so no lock is taken.
 */
#include "user/keyboard_layout.h"

namespace platform::window {

namespace {

// `scan` leaves out the extended bit, so Home and numeric pad 7 both hold 0x47; IsExtendedKey
// supplies the difference.
struct KeyEntry {
  BYTE vk;
  BYTE scan;
  char normal;  // 0: the key makes no character
  char shifted;
};

constexpr KeyEntry kKeys[] = {
    {'A', 0x1E, 'a', 'A'},
    {'B', 0x30, 'b', 'B'},
    {'C', 0x2E, 'c', 'C'},
    {'D', 0x20, 'd', 'D'},
    {'E', 0x12, 'e', 'E'},
    {'F', 0x21, 'f', 'F'},
    {'G', 0x22, 'g', 'G'},
    {'H', 0x23, 'h', 'H'},
    {'I', 0x17, 'i', 'I'},
    {'J', 0x24, 'j', 'J'},
    {'K', 0x25, 'k', 'K'},
    {'L', 0x26, 'l', 'L'},
    {'M', 0x32, 'm', 'M'},
    {'N', 0x31, 'n', 'N'},
    {'O', 0x18, 'o', 'O'},
    {'P', 0x19, 'p', 'P'},
    {'Q', 0x10, 'q', 'Q'},
    {'R', 0x13, 'r', 'R'},
    {'S', 0x1F, 's', 'S'},
    {'T', 0x14, 't', 'T'},
    {'U', 0x16, 'u', 'U'},
    {'V', 0x2F, 'v', 'V'},
    {'W', 0x11, 'w', 'W'},
    {'X', 0x2D, 'x', 'X'},
    {'Y', 0x15, 'y', 'Y'},
    {'Z', 0x2C, 'z', 'Z'},
    {'1', 0x02, '1', '!'},
    {'2', 0x03, '2', '@'},
    {'3', 0x04, '3', '#'},
    {'4', 0x05, '4', '$'},
    {'5', 0x06, '5', '%'},
    {'6', 0x07, '6', '^'},
    {'7', 0x08, '7', '&'},
    {'8', 0x09, '8', '*'},
    {'9', 0x0A, '9', '('},
    {'0', 0x0B, '0', ')'},
    {VK_OEM_MINUS, 0x0C, '-', '_'},
    {VK_OEM_PLUS, 0x0D, '=', '+'},
    {VK_OEM_4, 0x1A, '[', '{'},
    {VK_OEM_6, 0x1B, ']', '}'},
    {VK_OEM_1, 0x27, ';', ':'},
    {VK_OEM_7, 0x28, '\'', '"'},
    {VK_OEM_3, 0x29, '`', '~'},
    {VK_OEM_5, 0x2B, '\\', '|'},
    {VK_OEM_COMMA, 0x33, ',', '<'},
    {VK_OEM_PERIOD, 0x34, '.', '>'},
    {VK_OEM_2, 0x35, '/', '?'},
    {VK_SPACE, 0x39, ' ', ' '},
    {VK_RETURN, 0x1C, '\r', '\r'},
    {VK_TAB, 0x0F, '\t', '\t'},
    {VK_BACK, 0x0E, '\b', '\b'},
    {VK_ESCAPE, 0x01, 0x1B, 0x1B},
    {VK_NUMPAD0, 0x52, '0', '0'},
    {VK_NUMPAD1, 0x4F, '1', '1'},
    {VK_NUMPAD2, 0x50, '2', '2'},
    {VK_NUMPAD3, 0x51, '3', '3'},
    {VK_NUMPAD4, 0x4B, '4', '4'},
    {VK_NUMPAD5, 0x4C, '5', '5'},
    {VK_NUMPAD6, 0x4D, '6', '6'},
    {VK_NUMPAD7, 0x47, '7', '7'},
    {VK_NUMPAD8, 0x48, '8', '8'},
    {VK_NUMPAD9, 0x49, '9', '9'},
    {VK_MULTIPLY, 0x37, '*', '*'},
    {VK_ADD, 0x4E, '+', '+'},
    {VK_SUBTRACT, 0x4A, '-', '-'},
    {VK_DECIMAL, 0x53, '.', '.'},
    {VK_DIVIDE, 0x35, '/', '/'},
    {VK_SHIFT, 0x2A, 0, 0},
    {VK_CONTROL, 0x1D, 0, 0},
    {VK_MENU, 0x38, 0, 0},
    {VK_CAPITAL, 0x3A, 0, 0},
    {VK_NUMLOCK, 0x45, 0, 0},
    {VK_SCROLL, 0x46, 0, 0},
    {VK_F1, 0x3B, 0, 0},
    {VK_F2, 0x3C, 0, 0},
    {VK_F3, 0x3D, 0, 0},
    {VK_F4, 0x3E, 0, 0},
    {VK_F5, 0x3F, 0, 0},
    {VK_F6, 0x40, 0, 0},
    {VK_F7, 0x41, 0, 0},
    {VK_F8, 0x42, 0, 0},
    {VK_F9, 0x43, 0, 0},
    {VK_F10, 0x44, 0, 0},
    {VK_F11, 0x57, 0, 0},
    {VK_F12, 0x58, 0, 0},
    {VK_HOME, 0x47, 0, 0},
    {VK_UP, 0x48, 0, 0},
    {VK_PRIOR, 0x49, 0, 0},
    {VK_LEFT, 0x4B, 0, 0},
    {VK_RIGHT, 0x4D, 0, 0},
    {VK_END, 0x4F, 0, 0},
    {VK_DOWN, 0x50, 0, 0},
    {VK_NEXT, 0x51, 0, 0},
    {VK_INSERT, 0x52, 0, 0},
    {VK_DELETE, 0x53, 0, 0},
};

const KeyEntry* EntryOf(BYTE vk) {
  for (const KeyEntry& e : kKeys) {
    if (e.vk == vk) return &e;
  }
  return nullptr;
}

// Letter keys have the codes of the upper-case ASCII letters; lower-case codes are other keys ('a'
// is 0x61, VK_NUMPAD1).
bool IsLetter(BYTE vk) { return vk >= 'A' && vk <= 'Z'; }

// Control codes of the keys other than the letters (Ctrl+[ is Escape and so on).
int ControlCode(BYTE vk, bool shift) {
  switch (vk) {
    case VK_OEM_4:
      return shift ? -1 : 0x1B;
    case VK_OEM_5:
      return shift ? -1 : 0x1C;
    case VK_OEM_6:
      return shift ? -1 : 0x1D;
    // Here the character is the shifted one: Ctrl+Shift+6 is Ctrl+^, 0x5E & 0x1F = 0x1E. Likewise
    // the underscore below gives 0x1F.
    case '6':
      return shift ? 0x1E : -1;
    case VK_OEM_MINUS:
      return shift ? 0x1F : -1;
    case VK_RETURN:
      return '\n';
    case VK_BACK:
      return 0x7F;
    case VK_SPACE:
      return ' ';
    case VK_ESCAPE:
      return 0x1B;
    default:
      return -1;
  }
}

}  // namespace

int CharOfKey(BYTE vk, const Modifiers& m) {
  const KeyEntry* e = EntryOf(vk);
  if (!e || !e->normal) return -1;
  if (m.ctrl && m.alt) return -1;
  // Ctrl+C gives 'C' - 'A' + 1 = 3. For letters neither Shift nor Caps Lock changes the control
  // code.
  if (m.ctrl) return IsLetter(vk) ? vk - 'A' + 1 : ControlCode(vk, m.shift);
  bool upper = m.shift;
  // Caps Lock reverses Shift for letters only: with both on, A gives 'a', while 1 still gives '!'.
  if (IsLetter(vk) && m.caps) upper = !upper;
  return static_cast<unsigned char>(upper ? e->shifted : e->normal);
}

BYTE ScanCodeOf(BYTE vk) {
  const KeyEntry* e = EntryOf(vk);
  // 0 stands for a key without an entry, and MapVirtualKey passes it on as "none".
  return e ? e->scan : 0;
}

// KeyLParam turns this into bit 0x0100 of the high word, which separates the cursor keys and the
// pad's divide key from keys with the same scan code.
bool IsExtendedKey(BYTE vk) {
  switch (vk) {
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
      return true;
    default:
      return false;
  }
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

// The low byte of the answer is the key, the high byte the modifiers: 1 Shift, 2 Ctrl. 'a' gives
// 0x41, 'A' gives 0x141, and TypeText shifts right by 8 to get the modifiers back.
int VkKeyScan(UINT ch) {
  if (ch > 0xFF) return -1;
  // The plain and shifted characters first, so that Tab, Enter, Backspace and Escape answer
  // their own keys rather than control codes; the numeric pad only where nothing else does.
  for (int pass = 0; pass < 2; ++pass) {
    for (const KeyEntry& e : kKeys) {
      // Without this, character 0 would match keys that make no character, such as Shift.
      if (!e.normal) continue;
      bool pad = (e.vk >= VK_NUMPAD0 && e.vk <= VK_DIVIDE);
      if (pad != (pass == 1)) continue;
      // Tested before the shifted character, so keys with the same character in both columns, such
      // as Space, answer without Shift.
      if (static_cast<unsigned char>(e.normal) == ch) return e.vk;
      if (static_cast<unsigned char>(e.shifted) == ch) return 0x100 | e.vk;
    }
  }
  // What is left can only be a control code. 3 gives 0x243 (Ctrl+C), and 0x1E gives 0x336, since
  // the 6 key makes it only with Shift.
  for (const KeyEntry& e : kKeys) {
    if (!e.normal) continue;
    for (int shift = 0; shift < 2; ++shift) {
      Modifiers m;
      m.ctrl = true;
      m.shift = shift != 0;
      if (CharOfKey(e.vk, m) == static_cast<int>(ch)) return (shift ? 0x300 : 0x200) | e.vk;
    }
  }
  return -1;
}

// Map types: 0 key to scan code, 1 scan code to key, 2 key to its unshifted character
// (letters in upper case, as Windows answers them). 0 when there is none.
UINT MapVirtualKey(UINT code, UINT mapType) {
  switch (mapType) {
    case 0:
      // The range is checked before the cast, which would otherwise cut 0x141 down to 0x41 and
      // answer for the A key.
      return code <= 0xFF ? ScanCodeOf(static_cast<BYTE>(code)) : 0;
    case 1:
      for (const KeyEntry& e : kKeys) {
        // The numeric pad shares its scan codes with the cursor and main-block keys, which
        // answer first.
        if (e.scan == code && !(e.vk >= VK_NUMPAD0 && e.vk <= VK_DIVIDE)) return e.vk;
      }
      // Reached for scan codes only the pad has, such as 0x37 for VK_MULTIPLY; 0x47 was already
      // answered as VK_HOME.
      for (const KeyEntry& e : kKeys) {
        if (e.scan == code) return e.vk;
      }
      return 0;
    case 2: {
      if (code > 0xFF) return 0;
      // CharOfKey without modifiers would give 'a' for the A key, so letters return their own code
      // first.
      if (IsLetter(static_cast<BYTE>(code))) return code;
      int ch = CharOfKey(static_cast<BYTE>(code), Modifiers{});
      return ch < 0 ? 0 : static_cast<UINT>(ch);
    }
    default:
      return 0;
  }
}

}  // extern "C"
