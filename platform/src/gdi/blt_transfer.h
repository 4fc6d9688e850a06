// The one block transfer behind BitBlt, StretchBlt, StretchDIBits and SetDIBitsToDevice: a
// source rectangle stretched (or mirrored) onto a destination rectangle of a DC, each pixel
// combined with the DC's brush and its old value by a ROP3 code, through the DC's drawable
// area.
#pragma once

#include <algorithm>
#include <vector>

#include "gdi/dc.h"

namespace platform::gdi {

// Coordinates the blits work with stay within +-2^30, so that no sum or difference of two
// overflows whatever a caller passes.
constexpr int64_t kBltCoordLimit = int64_t{1} << 30;
inline int32_t BltCoord(int64_t v) {
  return static_cast<int32_t>(std::clamp(v, -kBltCoordLimit, kBltCoordLimit));
}
inline Pt BltPoint(Pt p) { return Pt{BltCoord(p.x), BltCoord(p.y)}; }

// What the source pixels are, for turning them into the destination's.
enum class SourceKind {
  Device,      // a colour device: to a monochrome destination, pixels of `background` become
               // white and all others black; to colour ones the nearest colour it has
  Monochrome,  // a monochrome device: to a colour destination, black takes the destination's
               // text colour and white its background colour
  Colors,      // explicit colours (a DIB's): the destination's nearest colour
};

struct BltSource {
  SourceKind kind = SourceKind::Device;
  uint32_t background = 0xFFFFFF;  // Device: the source DC's background colour as its pixel
  // The readable pixels: `bounds` in source coordinates, rows of bounds' width from `pixels`;
  // `present` (when not null) marks the pixels that hold anything.
  IRect bounds;
  const uint32_t* pixels = nullptr;
  const uint8_t* present = nullptr;
};

// Corner a of the destination (device coordinates of the DC) takes corner a of the source,
// corner b takes corner b; the rectangles cover a..b-1 on each axis whichever way they run,
// and a side running the other way from its source's mirrors. Source pixels outside the
// bounds (or not present) leave their destination pixels alone. A null source serves ROP
// codes that read none. Shrinking follows the stretch mode (BLACKONWHITE ANDs the pixels
// that meet, WHITEONBLACK ORs them, COLORONCOLOR keeps one); growing repeats pixels.
void Transfer(DC& dest, Pt destA, Pt destB, const BltSource* source, Pt srcA, Pt srcB, DWORD rop,
              int stretchMode);

}  // namespace platform::gdi
