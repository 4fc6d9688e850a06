// FreeType behind one lock: the library, the open face files, sizes, hinted advances and
// glyphs rendered without anti-aliasing. Every function here expects EngineLock() held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "gdi/font_engine.h"

namespace platform::gdi::fonts {

// The one lock of the font engine: FreeType, the realized-font cache and glyph caches.
std::mutex& EngineLock();

namespace ft {

struct Face;  // an open face file

// The scale-free numbers of a face, in font units.
struct FaceTables {
  int unitsPerEm = 2048;
  int winAscent = 0, winDescent = 0;
  int hheaAscender = 0, hheaDescender = 0, lineGap = 0;
  int underlinePosition = 0, underlineThickness = 0;  // top of the stroke, below the baseline < 0
  int strikeoutPosition = 0, strikeoutSize = 0;       // top of the stroke, above the baseline
  // Average width as Windows reads it: the letters a-z and the space weighted by how often
  // they occur in English text (the older OS/2 definition, which Windows 3.1 faces carry).
  int weightedAverage = 0;
};

// The face of a file, opened once and kept; null when the file cannot be read as a face.
Face* Open(const std::string& path, int index);
FaceTables Tables(Face* face);
// Sets the size of the face for the calls that follow: ppem across and down, in pixels.
// Setting the size the face already has changes nothing.
bool SetSize(Face* face, double ppemX, double ppemY);
// The glyph of a Unicode character, 0 (the missing-glyph box) when the face has none.
unsigned GlyphIndex(Face* face, uint32_t unicode);
// Hinted advance of a glyph at the size set, in whole pixels. Advances are kept per face and
// size (the most recently set few dozen sizes of each face), so a glyph is loaded for its
// advance once per size.
int Advance(Face* face, unsigned glyph);
// How many sizes of the face keep their advances now.
size_t MeasuredSizes(Face* face);

struct Style {
  int emboldenPixels = 0;  // widen strokes by this much
  bool oblique = false;    // slant the upright glyph
  int escapement = 0;      // tenths of a degree, counter-clockwise
};
// Renders a glyph at the size set, monochrome and hinted.
GlyphMask Render(Face* face, unsigned glyph, const Style& style);

}  // namespace ft
}  // namespace platform::gdi::fonts
