// Binary (ROP2) and ternary (ROP3) raster operations on 24-bit pixels, bit by bit.
#include "gdi/dc.h"

namespace platform::gdi {

// R2_ codes 1..16 are a truth table over (pen, destination): code - 1 holds the result for
// pen 1 dest 1 in bit 3, pen 1 dest 0 in bit 2, pen 0 dest 1 in bit 1, pen 0 dest 0 in bit 0.
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
  unsigned table = static_cast<unsigned>(rop2 - 1);
  uint32_t out = 0;
  if (table & 8) out |= pen & dest;
  if (table & 4) out |= pen & ~dest;
  if (table & 2) out |= ~pen & dest;
  if (table & 1) out |= ~pen & ~dest;
  return out & 0xFFFFFF;
}

// The operation index of a ROP3 code is a truth table over (pattern, source, destination):
// bit (P << 2 | S << 1 | D) holds the result.
uint32_t ApplyRop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t dest) {
  unsigned table = (rop >> 16) & 0xFF;
  uint32_t out = 0;
  for (unsigned bit = 0; bit < 8; ++bit) {
    if (!(table & (1u << bit))) continue;
    uint32_t term = (bit & 4) ? pattern : ~pattern;
    term &= (bit & 2) ? source : ~source;
    term &= (bit & 1) ? dest : ~dest;
    out |= term;
  }
  return out & 0xFFFFFF;
}

namespace {

// Whether the truth table changes when one input's bit flips.
bool Depends(DWORD rop, unsigned inputBit) {
  unsigned table = (rop >> 16) & 0xFF;
  for (unsigned bit = 0; bit < 8; ++bit) {
    if (((table >> bit) & 1) != ((table >> (bit ^ inputBit)) & 1)) return true;
  }
  return false;
}

}  // namespace

bool Rop3UsesPattern(DWORD rop) { return Depends(rop, 4); }
bool Rop3UsesSource(DWORD rop) { return Depends(rop, 2); }
bool Rop3UsesDest(DWORD rop) { return Depends(rop, 1); }

}  // namespace platform::gdi
