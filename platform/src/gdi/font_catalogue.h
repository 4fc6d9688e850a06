// The faces GDI offers: TrueType faces scaled to any size and raster faces in their fixed
// sizes, each drawn from an installed scalable face; the older names that stand for them;
// and the mapper that picks a face for a LOGFONT.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "windows.h"
#include "wingdi.h"

namespace platform::gdi::fonts {

// One fixed size of a raster face as Windows 3.1 shipped it for a 96 dpi screen, in pixels.
struct RasterSize {
  int points;
  int height, ascent, internalLeading, externalLeading;
  int aveWidth;  // 0: as wide as the scalable face draws at that height
};

// Which table turns a character code into Unicode for the face.
enum class CodePage { Ansi, Symbol, Oem };

struct CatalogueFace {
  const char* name;
  bool raster;
  BYTE charSet;
  BYTE pitchAndFamily;  // as a LOGFONT holds it: FIXED_PITCH or VARIABLE_PITCH | FF_...
  CodePage codePage;
  const char* families[2];            // installed families the glyphs come from, in preference
  int weight;                         // a raster face's own weight (System is bold), 0: as asked
  std::span<const RasterSize> sizes;  // raster faces only, smallest first
  const char* trueTypeTwin;           // the TrueType face that takes a raster face's place
};

// Every face, TrueType faces first, in the order the enumeration calls list them.
std::span<const CatalogueFace> Catalogue();
// The face of a catalogue name (ignoring case), null for any other name.
const CatalogueFace* FindFace(std::string_view name);

// A raster size at a device resolution: heights scale with the vertical resolution and the
// width with the horizontal one, as a font set made for that device would have them.
RasterSize ScaleRasterSize(const RasterSize& size, int dpiX, int dpiY);

struct FaceMatch {
  const CatalogueFace* face = nullptr;
  const RasterSize* size = nullptr;  // raster faces: the size chosen (at 96 dpi)
};

// The face and, for a raster face, the size the mapper chooses for a LOGFONT whose height is
// in device pixels at dpiY.
FaceMatch MatchFace(const LOGFONT& deviceFont, int dpiY);

// The cell height a LOGFONT height of 0 stands for: the System font's, 16 pixels at 96 dpi.
int DefaultCellHeight(int dpiY);

}  // namespace platform::gdi::fonts
