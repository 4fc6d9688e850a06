// Realizing a LOGFONT: the face the mapper chose, its file, the size it is scaled to, its
// metrics and the hinted advance of every code. Realized fonts are kept per request and
// resolution (the most recently used few hundred), shared by every DC and thread.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>

#include "gdi/font_catalogue.h"
#include "gdi/font_charmap.h"
#include "gdi/font_engine.h"
#include "gdi/font_files.h"
#include "gdi/font_freetype.h"

namespace platform::gdi::fonts {

namespace {

constexpr size_t kCacheLimit = 512;
// Sizes beyond any page: heights and widths are held to this many pixels.
constexpr int kLargest = 2000;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The cache key: the LOGFONT with its face name folded to one case and cut at its end.
struct Key {
  std::string bytes;
  bool operator<(const Key& o) const { return bytes < o.bytes; }
};

Key MakeKey(const LOGFONT& lf, int dpiX, int dpiY) {
  LOGFONT k = lf;
  std::string face = FaceNameOf(lf);
  std::memset(k.lfFaceName, 0, sizeof k.lfFaceName);
  for (size_t i = 0; i < face.size() && i < LF_FACESIZE; ++i) {
    unsigned char c = static_cast<unsigned char>(face[i]);
    k.lfFaceName[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  std::string bytes(reinterpret_cast<const char*>(&k), sizeof k);
  bytes.append(reinterpret_cast<const char*>(&dpiX), sizeof dpiX);
  bytes.append(reinterpret_cast<const char*>(&dpiY), sizeof dpiY);
  return Key{bytes};
}

struct Cache {
  std::list<Key> order;  // most recently used first
  std::map<Key, std::pair<std::shared_ptr<const RealizedFont>, std::list<Key>::iterator>> fonts;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

FaceFile FileFor(const CatalogueFace& face, bool bold, bool italic) {
  for (const char* family : face.families) {
    if (!family) continue;
    FaceFile f = FindFaceFile(family, bold, italic);
    if (f.found) return f;
  }
  return {};
}

// Metrics of a TrueType face at the requested height. A negative height is the em (the
// character height), a positive one the cell; the cell is the face's Windows ascent and
// descent scaled.
void SizeTrueType(RealizedFont& rf, const ft::FaceTables& t, int height, int width) {
  const double cellUnits = t.winAscent + t.winDescent;
  int ascent, descent;
  if (height < 0) {
    rf.ppemY = -height;
    ascent = Round(t.winAscent * rf.ppemY / t.unitsPerEm);
    descent = Round(t.winDescent * rf.ppemY / t.unitsPerEm);
  } else {
    rf.ppemY = height * t.unitsPerEm / cellUnits;
    ascent = Round(t.winAscent * height / cellUnits);
    descent = height - ascent;
  }
  TEXTMETRIC& tm = rf.metrics;
  tm.tmAscent = static_cast<int16_t>(ascent);
  tm.tmDescent = static_cast<int16_t>(descent);
  tm.tmHeight = static_cast<int16_t>(ascent + descent);
  tm.tmInternalLeading = static_cast<int16_t>(std::max(0, ascent + descent - Round(rf.ppemY)));
  // Windows adds the part of the line gap that the Windows ascent and descent do not hold.
  int gap = t.lineGap - static_cast<int>((cellUnits) - (t.hheaAscender - t.hheaDescender));
  tm.tmExternalLeading = static_cast<int16_t>(std::max(0, Round(gap * rf.ppemY / t.unitsPerEm)));
  rf.ppemX = rf.ppemY * rf.dpiX / rf.dpiY;
  if (width > 0) rf.ppemX = static_cast<double>(width) * t.unitsPerEm / t.weightedAverage;
  tm.tmAveCharWidth =
      static_cast<int16_t>(std::max(1, Round(t.weightedAverage * rf.ppemX / t.unitsPerEm)));
}

// Metrics of a raster face: the cell of its size, glyphs scaled to the em and, where the
// size has an average width of its own, widened or narrowed to it.
void SizeRaster(RealizedFont& rf, const ft::FaceTables& t, const RasterSize& s) {
  TEXTMETRIC& tm = rf.metrics;
  tm.tmHeight = static_cast<int16_t>(s.height);
  tm.tmAscent = static_cast<int16_t>(s.ascent);
  tm.tmDescent = static_cast<int16_t>(s.height - s.ascent);
  tm.tmInternalLeading = static_cast<int16_t>(s.internalLeading);
  tm.tmExternalLeading = static_cast<int16_t>(s.externalLeading);
  rf.ppemY = std::max(1, s.height - s.internalLeading);
  rf.ppemX = rf.ppemY * rf.dpiX / rf.dpiY;
  int natural = std::max(1, Round(t.weightedAverage * rf.ppemX / t.unitsPerEm));
  if (s.aveWidth > 0) {
    rf.ppemX = static_cast<double>(s.aveWidth) * t.unitsPerEm / t.weightedAverage;
    natural = s.aveWidth;
  }
  tm.tmAveCharWidth = static_cast<int16_t>(natural);
}

// A raster size's average width is the one its dialogs were laid out with: the rounded mean
// advance of the 52 letters "A".."Z" "a".."z", as Windows takes dialog base units. The glyphs
// are widened or narrowed until their hinted advances give that mean.
void FitRasterWidth(RealizedFont& rf, ft::Face* face, int target) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr int kLetters = 52;
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (!ft::SetSize(face, rf.ppemX, rf.ppemY)) return;
    long sum = 0;
    for (int i = 0; i < kLetters; ++i)
      sum += ft::Advance(face, ft::GlyphIndex(face, static_cast<unsigned char>(kAlphabet[i]))) +
             rf.emboldenPixels;
    if (sum <= 0 || (sum + kLetters / 2) / kLetters == target) return;
    rf.ppemX *= static_cast<double>(target) * kLetters / static_cast<double>(sum);
  }
}

void Strokes(RealizedFont& rf, const ft::FaceTables& t) {
  const double scale = rf.ppemY / t.unitsPerEm;
  const int descent = rf.metrics.tmDescent;
  rf.underlineThickness = std::max(1, Round(t.underlineThickness * scale));
  // At least one pixel clear of the baseline, and inside the cell where the cell has room.
  rf.underlineTop = std::max(1, Round(-t.underlinePosition * scale));
  if (rf.underlineTop + rf.underlineThickness > descent)
    rf.underlineTop = std::max(1, descent - rf.underlineThickness);
  rf.strikeoutThickness = std::max(1, Round(t.strikeoutSize * scale));
  rf.strikeoutTop = -std::max(1, Round(t.strikeoutPosition * scale));
}

std::shared_ptr<RealizedFont> Build(const LOGFONT& lf, int dpiX, int dpiY) {
  auto rf = std::make_shared<RealizedFont>();
  rf->request = lf;
  rf->dpiX = dpiX;
  rf->dpiY = dpiY;
  FaceMatch m = MatchFace(lf, dpiY);
  const CatalogueFace& face = *m.face;
  rf->face = face.name;
  rf->raster = face.raster;
  rf->charSet = face.charSet;
  const int weight = face.weight ? face.weight : (lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight);
  const bool bold = weight >= FW_SEMIBOLD;
  const bool italic = lf.lfItalic != 0;
  // Raster faces do not turn, as on Windows; TrueType faces take any escapement.
  rf->escapement = face.raster ? 0 : ((lf.lfEscapement % 3600) + 3600) % 3600;

  FaceFile file = FileFor(face, bold, italic);
  rf->file = file.path;
  rf->faceIndex = file.index;
  rf->emboldened = bold && !file.bold;
  rf->obliqued = italic && !file.italic;

  std::lock_guard<std::mutex> hold(EngineLock());
  ft::Face* ftFace = file.found ? ft::Open(file.path, file.index) : nullptr;
  ft::FaceTables t = ft::Tables(ftFace);
  rf->unitsPerEm = t.unitsPerEm;
  rf->cellUnits = t.winAscent + t.winDescent;
  rf->averageUnits = t.weightedAverage;
  if (face.raster) {
    RasterSize s = ScaleRasterSize(*m.size, dpiX, dpiY);
    SizeRaster(*rf, t, s);
  } else {
    int height = lf.lfHeight == 0 ? DefaultCellHeight(dpiY) : lf.lfHeight;
    SizeTrueType(*rf, t, height, lf.lfWidth < 0 ? -lf.lfWidth : lf.lfWidth);
  }
  Strokes(*rf, t);
  if (rf->emboldened) rf->emboldenPixels = std::max(1, Round(rf->ppemY / 24.0));

  if (face.raster && m.size->aveWidth > 0) FitRasterWidth(*rf, ftFace, rf->metrics.tmAveCharWidth);
  const bool sized = ft::SetSize(ftFace, rf->ppemX, rf->ppemY);
  const int firstChar = face.raster ? (face.codePage == CodePage::Oem ? 0 : 0x20) : 0x1E;
  int maxWidth = 0;
  for (int code = 0; code < 256; ++code) {
    uint32_t u = UnicodeOf(face.codePage, static_cast<unsigned char>(code));
    rf->unicode[code] = u;
    int adv = sized ? ft::Advance(ftFace, ft::GlyphIndex(ftFace, u)) : rf->metrics.tmAveCharWidth;
    adv += rf->emboldenPixels;
    rf->advances[code] = adv;
    if (code >= firstChar) maxWidth = std::max(maxWidth, adv);
  }

  TEXTMETRIC& tm = rf->metrics;
  tm.tmMaxCharWidth = static_cast<int16_t>(std::max<int>(maxWidth, tm.tmAveCharWidth));
  tm.tmWeight = static_cast<int16_t>(bold ? FW_BOLD : FW_NORMAL);
  tm.tmItalic = italic ? 0xFF : 0;
  tm.tmUnderlined = lf.lfUnderline ? 0xFF : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
  tm.tmFirstChar = static_cast<BYTE>(firstChar);
  tm.tmLastChar = 0xFF;
  if (face.raster)
    tm.tmDefaultChar = face.codePage == CodePage::Oem ? 0xFE : 0x80;
  else
    tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  const bool fixed = (face.pitchAndFamily & 0x03) == FIXED_PITCH;
  // The low bit set means variable pitch; TrueType faces also carry the vector and
  // TrueType bits.
  tm.tmPitchAndFamily =
      static_cast<BYTE>((face.pitchAndFamily & 0xF0) | (fixed ? 0 : TMPF_FIXED_PITCH) |
                        (face.raster ? 0 : TMPF_VECTOR | TMPF_TRUETYPE));
  tm.tmCharSet = face.charSet;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = static_cast<int16_t>(dpiX);
  tm.tmDigitizedAspectY = static_cast<int16_t>(dpiY);
  return rf;
}

}  // namespace

std::shared_ptr<const RealizedFont> Realize(const LOGFONT& asked, int dpiX, int dpiY) {
  if (dpiX <= 0 || dpiX > 10000) dpiX = 96;
  if (dpiY <= 0 || dpiY > 10000) dpiY = 96;
  LOGFONT lf = asked;
  lf.lfHeight = static_cast<int16_t>(std::clamp<int>(lf.lfHeight, -kLargest, kLargest));
  lf.lfWidth = static_cast<int16_t>(std::clamp<int>(lf.lfWidth, -kLargest, kLargest));
  Key key = MakeKey(lf, dpiX, dpiY);
  {
    std::lock_guard<std::mutex> hold(EngineLock());
    Cache& c = TheCache();
    auto it = c.fonts.find(key);
    if (it != c.fonts.end()) {
      c.order.splice(c.order.begin(), c.order, it->second.second);
      return it->second.first;
    }
  }
  std::shared_ptr<const RealizedFont> made = Build(lf, dpiX, dpiY);
  std::lock_guard<std::mutex> hold(EngineLock());
  Cache& c = TheCache();
  auto it = c.fonts.find(key);
  if (it != c.fonts.end()) return it->second.first;  // another thread made it meanwhile
  c.order.push_front(key);
  c.fonts.emplace(key, std::make_pair(made, c.order.begin()));
  while (c.fonts.size() > kCacheLimit) {
    c.fonts.erase(c.order.back());
    c.order.pop_back();
  }
  return made;
}

std::shared_ptr<const GlyphMask> RealizedFont::Glyph(unsigned char code) const {
  std::lock_guard<std::mutex> hold(EngineLock());
  return GlyphLocked(code);
}

void RealizedFont::Glyphs(const char* codes, size_t count, const GlyphMask** out) const {
  std::lock_guard<std::mutex> hold(EngineLock());
  for (size_t i = 0; i < count; ++i)
    out[i] = GlyphLocked(static_cast<unsigned char>(codes[i])).get();
}

const std::shared_ptr<const GlyphMask>& RealizedFont::GlyphLocked(unsigned char code) const {
  if (glyphs_[code]) return glyphs_[code];
  ft::Face* f = file.empty() ? nullptr : ft::Open(file, faceIndex);
  GlyphMask m;
  if (f && ft::SetSize(f, ppemX, ppemY)) {
    ft::Style style;
    style.emboldenPixels = emboldenPixels;
    style.oblique = obliqued;
    style.escapement = escapement;
    m = ft::Render(f, ft::GlyphIndex(f, unicode[code]), style);
  }
  glyphs_[code] = std::make_shared<const GlyphMask>(std::move(m));
  return glyphs_[code];
}

}  // namespace platform::gdi::fonts
