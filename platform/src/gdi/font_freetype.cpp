// FreeType access. Glyphs are hinted for monochrome output, then emboldened, slanted and
// turned as the font asks, and rendered without anti-aliasing; turns by whole quarter turns
// rotate the upright bitmap so that they are exact.
#include "gdi/font_freetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace platform::gdi::fonts {

std::mutex& EngineLock() {
  static std::mutex m;
  return m;
}

namespace ft {

namespace {

// How many sizes of one face keep their measured advances.
constexpr size_t kSizesKept = 32;

// One size of a face as FreeType is set to it (26.6 ppem across and down), with the hinted
// advances of the glyphs measured at it: the same face at the same size always answers the
// same advances, so fonts that differ only in what does not change the outlines (underline,
// strike-out, the character set asked, quality) measure each glyph once.
struct SizeOf {
  FT_F26Dot6 x = 0, y = 0;
  bool set = false;  // FreeType took the size
  std::unordered_map<unsigned, int> advances;
};

}  // namespace

struct Face {
  FT_Face face = nullptr;
  // The sizes measured, the one FreeType is set to first, then the others by last use.
  // Setting a size again makes FreeType run the face's size program again before the next
  // glyph, so the size is set only when it changes.
  std::list<SizeOf> sizes;
};

namespace {

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;

// Copies a rendered monochrome bitmap into a byte-per-pixel mask.
GlyphMask FromBitmap(const FT_GlyphSlot slot) {
  GlyphMask m;
  const FT_Bitmap& b = slot->bitmap;
  m.left = slot->bitmap_left;
  m.top = -slot->bitmap_top;
  m.width = static_cast<int>(b.width);
  m.height = static_cast<int>(b.rows);
  m.bits.assign(static_cast<size_t>(m.width) * m.height, 0);
  for (int y = 0; y < m.height; ++y) {
    const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
    for (int x = 0; x < m.width; ++x) {
      bool on = b.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                   : row[x] >= 128;
      m.bits[static_cast<size_t>(y) * m.width + x] = on ? 1 : 0;
    }
  }
  return m;
}

// Turns an upright mask by quarter turns counter-clockwise on the screen (y down): a pixel
// at (x, y) from the pen goes to (y, -x - 1) for one quarter turn.
GlyphMask Quarter(const GlyphMask& g, int turns) {
  GlyphMask r = g;
  for (int t = 0; t < turns; ++t) {
    GlyphMask n;
    n.width = r.height;
    n.height = r.width;
    n.left = r.top;
    n.top = -(r.left + r.width);
    n.bits.assign(r.bits.size(), 0);
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x)
        n.bits[static_cast<size_t>(r.width - 1 - x) * n.width + y] =
            r.bits[static_cast<size_t>(y) * r.width + x];
    r = std::move(n);
  }
  return r;
}

}  // namespace

Face* Open(const std::string& path, int index) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces;
  auto key = std::make_pair(path, index);
  auto it = faces.find(key);
  if (it != faces.end()) return it->second.get();
  FT_Library lib = Library();
  FT_Face f = nullptr;
  if (!lib || path.empty() || FT_New_Face(lib, path.c_str(), index, &f) != 0) f = nullptr;
  if (f && !FT_IS_SCALABLE(f)) {
    FT_Done_Face(f);
    f = nullptr;
  }
  std::unique_ptr<Face> face;
  if (f) {
    face = std::make_unique<Face>();
    face->face = f;
  }
  Face* answer = face.get();
  faces.emplace(key, std::move(face));
  return answer;
}

FaceTables Tables(Face* face) {
  FaceTables t;
  if (!face) return t;
  FT_Face f = face->face;
  t.unitsPerEm = f->units_per_EM ? f->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST));
  t.hheaAscender = hhea ? hhea->Ascender : f->ascender;
  t.hheaDescender = hhea ? hhea->Descender : f->descender;
  t.lineGap = hhea ? hhea->Line_Gap : 0;
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    t.winAscent = os2->usWinAscent;
    t.winDescent = os2->usWinDescent;
    t.strikeoutPosition = os2->yStrikeoutPosition;
    t.strikeoutSize = os2->yStrikeoutSize;
  } else {
    t.winAscent = t.hheaAscender;
    t.winDescent = -t.hheaDescender;
  }
  if (t.winAscent + t.winDescent <= 0) {
    t.winAscent = t.unitsPerEm * 4 / 5;
    t.winDescent = t.unitsPerEm / 5;
  }
  if (t.strikeoutSize <= 0) {
    t.strikeoutPosition = t.winAscent / 4;
    t.strikeoutSize = t.unitsPerEm / 20;
  }
  t.underlinePosition = post ? post->underlinePosition : f->underline_position;
  t.underlineThickness = post ? post->underlineThickness : f->underline_thickness;
  if (t.underlineThickness <= 0) t.underlineThickness = t.unitsPerEm / 20;

  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz ";
  static constexpr int kWeights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                     56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  long sum = 0;
  for (int i = 0; i < 27; ++i) {
    FT_UInt g = FT_Get_Char_Index(f, static_cast<FT_ULong>(kLetters[i]));
    FT_Fixed adv = 0;
    if (FT_Get_Advance(f, g, FT_LOAD_NO_SCALE, &adv) == 0)
      sum += static_cast<long>(adv) * kWeights[i];
  }
  t.weightedAverage = static_cast<int>(sum / 1000);
  if (t.weightedAverage <= 0) t.weightedAverage = t.unitsPerEm / 2;
  return t;
}

bool SetSize(Face* face, double ppemX, double ppemY) {
  if (!face) return false;
  auto size = [](double p) {
    long v = std::lround(p * 64.0);
    return static_cast<FT_F26Dot6>(v < 64 ? 64 : (v > 64 * 8000 ? 64 * 8000 : v));
  };
  const FT_F26Dot6 x = size(ppemX), y = size(ppemY);
  std::list<SizeOf>& sizes = face->sizes;
  if (!sizes.empty() && sizes.front().x == x && sizes.front().y == y) return sizes.front().set;
  auto it = sizes.begin();
  while (it != sizes.end() && (it->x != x || it->y != y)) ++it;
  if (it != sizes.end()) {
    sizes.splice(sizes.begin(), sizes, it);
  } else {
    sizes.emplace_front();
    sizes.front().x = x;
    sizes.front().y = y;
    if (sizes.size() > kSizesKept) sizes.pop_back();
  }
  sizes.front().set = FT_Set_Char_Size(face->face, x, y, 72, 72) == 0;
  return sizes.front().set;
}

unsigned GlyphIndex(Face* face, uint32_t unicode) {
  if (!face || unicode == 0) return 0;
  return FT_Get_Char_Index(face->face, unicode);
}

int Advance(Face* face, unsigned glyph) {
  if (!face) return 0;
  SizeOf* size = !face->sizes.empty() && face->sizes.front().set ? &face->sizes.front() : nullptr;
  if (size) {
    auto known = size->advances.find(glyph);
    if (known != size->advances.end()) return known->second;
  }
  int advance = 0;
  if (FT_Load_Glyph(face->face, glyph, kLoadFlags) == 0)
    advance = static_cast<int>((face->face->glyph->advance.x + 32) >> 6);
  if (size) size->advances.emplace(glyph, advance);
  return advance;
}

size_t MeasuredSizes(Face* face) { return face ? face->sizes.size() : 0; }

GlyphMask Render(Face* face, unsigned glyph, const Style& style) {
  if (!face || FT_Load_Glyph(face->face, glyph, kLoadFlags) != 0) return {};
  FT_GlyphSlot slot = face->face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  FT_Outline* outline = &slot->outline;
  if (style.emboldenPixels > 0) {
    FT_Outline_EmboldenXY(outline, style.emboldenPixels * 64, 0);
    FT_Outline_Translate(outline, style.emboldenPixels * 32, 0);
  }
  if (style.oblique) {
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
    FT_Outline_Transform(outline, &shear);
  }
  const int turn = ((style.escapement % 3600) + 3600) % 3600;
  const bool quarter = turn % 900 == 0;
  if (!quarter) {
    double a = turn * M_PI / 1800.0;
    auto fix = [](double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); };
    FT_Matrix rot{fix(std::cos(a)), fix(-std::sin(a)), fix(std::sin(a)), fix(std::cos(a))};
    FT_Outline_Transform(outline, &rot);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return {};
  GlyphMask m = FromBitmap(slot);
  return quarter ? Quarter(m, turn / 900) : m;
}

}  // namespace ft
}  // namespace platform::gdi::fonts
