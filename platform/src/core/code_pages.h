// The Unicode character of each byte in the two code pages the system knows: Windows-1252
// (the ANSI text of documents and windows) and code page 437 (the OEM text of DOS).
#pragma once

#include <cstdint>

namespace platform {

// 0 for the 1252 codes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which stand for no character;
// control codes and ASCII stand for themselves.
uint16_t UnicodeOf1252(unsigned char code);
// Bytes below 0x80 stand for themselves.
uint16_t UnicodeOf437(unsigned char code);

}  // namespace platform
