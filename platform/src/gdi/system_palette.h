// The colours a device can show: the static colours of a palette device, the 16 colours of
// a 4-bit screen, and the system palette of an 8-bit screen with the entries that logical
// palettes realized into it.
#pragma once

#include <cstdint>

#include "gdi/gdi_objects.h"

namespace platform::gdi {

constexpr int kStaticColors = 20;
constexpr int kSystemPaletteSize = 256;

// The 20 static colours in the default palette's order (system entries 0-9, then 246-255).
const PALETTEENTRY* StaticColors();
// The 16 colours of a 4-bit screen, as surface pixels.
const uint32_t* VgaPixels();

// Index of the colour nearest to a pixel (squared distance in RGB, the first of equals).
int NearestIndex(const uint32_t* pixels, int count, uint32_t pixel);
int NearestEntry(const std::vector<PALETTEENTRY>& entries, uint32_t pixel);
inline uint32_t PixelOf(const PALETTEENTRY& e) {
  return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

// The nearest static colour, and the nearest colour of the system palette as it is now
// (static colours and the entries palettes realized).
uint32_t NearestStaticPixel(uint32_t pixel);
uint32_t NearestSystemPixel(uint32_t pixel);

// Realizes a logical palette (its handle value names it as an owner). In the foreground it
// first takes back every entry that is not static; in the background it uses only free
// entries. Colours already present are shared unless flagged PC_RESERVED or PC_NOCOLLAPSE;
// entries that find no room map to the nearest colour present. Answers how many entries
// map elsewhere than at the last realization; *systemChanged tells whether the system
// palette itself took other colours.
UINT RealizeIntoSystem(Palette& palette, uint16_t owner, bool background, bool* systemChanged);
// Frees the system entries a palette holds (it was deleted or unrealized).
void ReleaseSystemEntries(uint16_t owner);
// Copies system palette entries start .. start+count-1 (the caller checked the range).
void CopySystemEntries(UINT start, UINT count, PALETTEENTRY* out);
// AnimatePalette: entries the palette holds in the system palette take the new colours.
void AnimateSystemEntries(const Palette& palette, uint16_t owner, UINT start, UINT count);

}  // namespace platform::gdi
