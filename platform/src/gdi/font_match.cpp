// The font mapper: which face and size a LOGFONT gets. A named face is taken when its
// character set and pitch suit the request; otherwise (or for an unknown name) the face is
// chosen by character set, pitch and family, as the Windows mapper weighs them: a wrong
// character set or a variable face for a fixed-pitch request costs more than a wrong name.
#include <cstring>

#include "gdi/font_catalogue.h"
#include "gdi/font_engine.h"
#include "kernel/ansi_chars.h"

namespace platform::gdi::fonts {

namespace {

// The older names Windows 3.1 kept as substitutes, and the printer names that match faces.
struct Alias {
  const char* name;
  const char* face;
};
constexpr Alias kAliases[] = {
    {"Helv", "MS Sans Serif"},
    {"Tms Rmn", "MS Serif"},
    {"Helvetica", "Arial"},
    {"Times", "Times New Roman"},
};

const CatalogueFace* Named(std::string_view name) {
  for (const Alias& a : kAliases)
    if (kernel::AnsiEqualNoCase(name, a.name)) return FindFace(a.face);
  return FindFace(name);
}

bool FixedPitch(const CatalogueFace& f) { return (f.pitchAndFamily & 0x03) == FIXED_PITCH; }

// The face for a request whose name found none: by character set, then pitch and family.
// An empty name with nothing else asked takes the System font, the display's own font.
const CatalogueFace* ByFamily(const LOGFONT& lf, bool emptyName, bool trueTypeOnly) {
  const int pitch = lf.lfPitchAndFamily & 0x03;
  const int family = lf.lfPitchAndFamily & 0xF0;
  if (lf.lfCharSet == SYMBOL_CHARSET) return FindFace("Symbol");
  if (lf.lfCharSet == OEM_CHARSET && !trueTypeOnly) return FindFace("Terminal");
  if (pitch == FIXED_PITCH || family == FF_MODERN) return FindFace("Courier New");
  // Script faces take the serif face: the catalogue has no script face of its own.
  if (family == FF_ROMAN || family == FF_SCRIPT) return FindFace("Times New Roman");
  if (family == FF_SWISS || family == FF_DECORATIVE) return FindFace("Arial");
  if (emptyName && !trueTypeOnly) return FindFace("System");
  return FindFace("Arial");
}

// Raster sizes: the largest whose height (the character height for a negative request, the
// cell height for a positive one) is not above the request; the smallest when all are.
const RasterSize* PickSize(const CatalogueFace& face, int height, int dpiY) {
  const bool character = height < 0;
  const int want = height == 0 ? DefaultCellHeight(dpiY) : (character ? -height : height);
  const RasterSize* best = nullptr;
  for (const RasterSize& s : face.sizes) {
    RasterSize d = ScaleRasterSize(s, 96, dpiY);
    int value = character ? d.height - d.internalLeading : d.height;
    if (value <= want) best = &s;
  }
  return best ? best : &face.sizes.front();
}

}  // namespace

std::string FaceNameOf(const LOGFONT& font) {
  const void* end = std::memchr(font.lfFaceName, 0, LF_FACESIZE);
  size_t n =
      end ? static_cast<size_t>(static_cast<const char*>(end) - font.lfFaceName) : LF_FACESIZE;
  return std::string(font.lfFaceName, n);
}

FaceMatch MatchFace(const LOGFONT& lf, int dpiY) {
  const std::string name = FaceNameOf(lf);
  const bool trueTypeOnly = lf.lfOutPrecision == OUT_TT_ONLY_PRECIS;
  const CatalogueFace* face = name.empty() ? nullptr : Named(name);
  if (face && lf.lfCharSet != DEFAULT_CHARSET && face->charSet != lf.lfCharSet) face = nullptr;
  if (face && (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH && !FixedPitch(*face)) face = nullptr;
  if (face && face->raster && trueTypeOnly) face = FindFace(face->trueTypeTwin);
  if (!face) face = ByFamily(lf, name.empty(), trueTypeOnly);
  FaceMatch m;
  m.face = face;
  if (face->raster) m.size = PickSize(*face, lf.lfHeight, dpiY);
  return m;
}

}  // namespace platform::gdi::fonts
