// The font engine: a LOGFONT matched to a face of the catalogue and realized at a device's
// resolution, with everything text calls need (metrics, the advance of each character code,
// glyph masks, the face file it is drawn from). The text calls, the drawing log, dialog units
// and printed PDF text all read fonts through here, so every area measures the same numbers.
//
// Realized fonts are cached per (LOGFONT in device units, resolution) and shared; the cache
// and the glyph masks are safe to use from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows.h"
#include "wingdi.h"

namespace platform::gdi {
struct DC;
}

namespace platform::gdi::fonts {

// One glyph as a coverage mask (one byte a pixel, nonzero covered), placed relative to the
// pen position on the baseline: its top-left pixel is at (pen.x + left, pen.y + top), y down.
// Glyphs of a font with an escapement come already turned.
struct GlyphMask {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> bits;  // width * height bytes, rows top first
};

struct RealizedFont {
  // What was asked (heights and widths already in device pixels) and at what resolution.
  LOGFONT request{};
  int dpiX = 96, dpiY = 96;

  // The face matched: its catalogue name (as GetTextFace answers it), raster or TrueType,
  // and the character set its codes are read in.
  std::string face;
  bool raster = false;
  BYTE charSet = ANSI_CHARSET;
  // Escapement the text is drawn at, tenths of a degree counter-clockwise (0 for raster
  // faces, which do not turn).
  int escapement = 0;

  // The file the glyphs come from and how it is scaled: ppem across and down (device
  // pixels, may be fractional), and the styles made up where the file lacks them.
  std::string file;
  int faceIndex = 0;
  double ppemX = 0, ppemY = 0;
  bool emboldened = false;
  bool obliqued = false;
  int emboldenPixels = 0;  // what emboldening adds to each advance
  // The face's own numbers in font units: its em square, its Windows ascent plus descent,
  // and its average width as Windows reads it (lower-case letters weighted by use).
  int unitsPerEm = 2048, cellUnits = 0, averageUnits = 0;

  // Metrics in device pixels (GetTextMetrics converts them to logical units).
  TEXTMETRIC metrics{};
  // Underline and strike-out strokes: top of the stroke in pixels below the baseline
  // (negative: above), and thickness.
  int underlineTop = 1, underlineThickness = 1;
  int strikeoutTop = -3, strikeoutThickness = 1;

  // Advance of each character code in device pixels, hinted and rounded at this size:
  // GetCharWidth, GetTextExtent and the text calls all use these numbers.
  std::array<int, 256> advances{};
  // The Unicode character each code draws (0 where the charset has none: the face's
  // missing-glyph box is drawn).
  std::array<uint32_t, 256> unicode{};

  // The glyph of a character code, rendered without anti-aliasing on first use (guarded by
  // the engine's lock).
  std::shared_ptr<const GlyphMask> Glyph(unsigned char code) const;
  // The glyphs of `count` character codes under one taking of the lock. A glyph once made
  // is kept, so the masks live as long as the font.
  void Glyphs(const char* codes, size_t count, const GlyphMask** out) const;

 private:
  const std::shared_ptr<const GlyphMask>& GlyphLocked(unsigned char code) const;

  mutable std::array<std::shared_ptr<const GlyphMask>, 256> glyphs_{};
};

// Matches and realizes a LOGFONT whose lfHeight and lfWidth are device pixels (signs as in
// the LOGFONT: negative height is character height, positive cell height, 0 the default) at
// a device resolution. Never null: a face that cannot be loaded still answers metrics (and
// draws nothing).
std::shared_ptr<const RealizedFont> Realize(const LOGFONT& deviceFont, int dpiX, int dpiY);

// The DC's selected font realized at the DC's resolution, its LOGFONT heights mapped through
// the DC's mapping mode; the stock System font when the DC has none selected.
std::shared_ptr<const RealizedFont> FontOfDC(const DC& dc);

// A font handle realized at a resolution with its LOGFONT taken as device pixels (dialogs
// and controls measure their fonts this way, as on the screen); the System font for a null
// or stale handle.
std::shared_ptr<const RealizedFont> FontOfHandle(HFONT font, int dpiX = 96, int dpiY = 96);

// Face name of a LOGFONT as a string (the field need not be zero-ended).
std::string FaceNameOf(const LOGFONT& font);

}  // namespace platform::gdi::fonts
