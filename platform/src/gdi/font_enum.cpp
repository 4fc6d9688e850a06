// EnumFonts and EnumFontFamilies: the catalogue's faces as the DC offers them. Without a name
// each face is listed once (a TrueType face in its regular style, a raster face at its
// smallest size); with a face name, every font of that face (a raster face's sizes, a
// TrueType face's four styles). Substitute names such as "Helv" list nothing. The callback
// answering 0 stops the enumeration; the call answers the callback's last answer (1 when it
// was never called).
#include <cstring>

#include "gdi/dc.h"
#include "gdi/font_catalogue.h"
#include "gdi/text_layout.h"
#include "kernel/ansi_chars.h"

namespace platform::gdi::fonts {

namespace {

struct Style {
  int weight;
  bool italic;
  DWORD flags;
  const char* name;
};

constexpr Style kStyles[] = {{FW_NORMAL, false, NTM_REGULAR, "Regular"},
                             {FW_BOLD, false, NTM_BOLD, "Bold"},
                             {FW_NORMAL, true, NTM_ITALIC, "Italic"},
                             {FW_BOLD, true, NTM_BOLD | NTM_ITALIC, "Bold Italic"}};

void CopyName(char* dest, size_t size, const std::string& s) {
  std::memset(dest, 0, size);
  std::strncpy(dest, s.c_str(), size - 1);
}

// One font of a face as the enumeration hands it over; the device LOGFONT realized on the
// DC gives the metrics, in the DC's logical units.
struct Listed {
  ENUMLOGFONT elf{};
  NEWTEXTMETRIC ntm{};
  int type = 0;
};

Listed Describe(const DC& dc, const CatalogueFace& face, int deviceHeight, const Style& style) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = static_cast<int16_t>(deviceHeight);
  lf.lfWeight = static_cast<int16_t>(face.weight ? face.weight : style.weight);
  lf.lfItalic = style.italic ? 1 : 0;
  lf.lfCharSet = face.charSet;
  lf.lfPitchAndFamily = face.pitchAndFamily;
  std::strncpy(lf.lfFaceName, face.name, LF_FACESIZE - 1);
  auto rf = Realize(lf, dc.caps.logPixelsX, dc.caps.logPixelsY);
  TEXTMETRIC tm = text::LogicalMetrics(dc, *rf);

  Listed out;
  LOGFONT& e = out.elf.elfLogFont;
  e = lf;
  e.lfHeight = tm.tmHeight;
  e.lfWidth = tm.tmAveCharWidth;
  e.lfWeight = tm.tmWeight;
  e.lfOutPrecision = face.raster ? OUT_STRING_PRECIS : OUT_STROKE_PRECIS;
  e.lfClipPrecision = CLIP_STROKE_PRECIS;
  e.lfQuality = DRAFT_QUALITY;
  std::string full = face.name;
  std::string styleName = face.weight >= FW_BOLD ? "Bold" : style.name;
  if (!face.raster && style.flags != NTM_REGULAR) full += std::string(" ") + style.name;
  CopyName(out.elf.elfFullName, LF_FULLFACESIZE, full);
  CopyName(out.elf.elfStyle, LF_FACESIZE, styleName);

  static_assert(sizeof(TEXTMETRIC) <= sizeof(NEWTEXTMETRIC));
  std::memcpy(&out.ntm, &tm, sizeof tm);
  out.ntm.ntmFlags = face.weight >= FW_BOLD ? NTM_BOLD : style.flags;
  if (face.raster) {
    out.ntm.ntmSizeEM = static_cast<WORD>(tm.tmHeight - tm.tmInternalLeading);
    out.ntm.ntmCellHeight = static_cast<WORD>(tm.tmHeight);
    out.ntm.ntmAvgWidth = static_cast<WORD>(tm.tmAveCharWidth);
  } else {
    out.ntm.ntmSizeEM = static_cast<WORD>(rf->unitsPerEm);
    out.ntm.ntmCellHeight = static_cast<WORD>(rf->cellUnits);
    out.ntm.ntmAvgWidth = static_cast<WORD>(rf->averageUnits);
  }
  out.type = face.raster ? RASTER_FONTTYPE : TRUETYPE_FONTTYPE;
  return out;
}

// One font an enumeration hands over, described only when its turn comes: a callback that
// stops at the first font (as one asking for a face's character set does) costs one
// realization, not one per style.
struct ToList {
  const CatalogueFace* face;
  int deviceHeight;
  const Style* style;
};

void FontsOf(const DC& dc, const CatalogueFace& face, bool all, std::vector<ToList>* list) {
  if (face.raster) {
    for (const RasterSize& s : face.sizes) {
      list->push_back(
          {&face, ScaleRasterSize(s, dc.caps.logPixelsX, dc.caps.logPixelsY).height, &kStyles[0]});
      if (!all) break;
    }
  } else {
    // TrueType faces are described at 12 points on the DC.
    const int height = -MulDiv(12, dc.caps.logPixelsY > 0 ? dc.caps.logPixelsY : 96, 72);
    for (const Style& st : kStyles) {
      list->push_back({&face, height, &st});
      if (!all) break;
    }
  }
}

int Enumerate(HDC hdc, LPCSTR name, OLDFONTENUMPROC proc, LPARAM data) {
  DC* dc = LookupDC(hdc);
  if (!dc || !proc) return 0;
  std::vector<ToList> fonts;
  if (name && !IS_INTRESOURCE(name) && *name) {
    if (const CatalogueFace* face = FindFace(name)) FontsOf(*dc, *face, true, &fonts);
  } else {
    for (const CatalogueFace& face : Catalogue()) FontsOf(*dc, face, false, &fonts);
  }
  int answer = 1;
  for (const ToList& font : fonts) {
    // The callback may have deleted the DC.
    dc = LookupDC(hdc);
    if (!dc) break;
    const Listed f = Describe(*dc, *font.face, font.deviceHeight, *font.style);
    answer = proc(&f.elf.elfLogFont, reinterpret_cast<const TEXTMETRIC*>(&f.ntm), f.type, data);
    if (answer == 0) break;
  }
  return answer;
}

}  // namespace

}  // namespace platform::gdi::fonts

extern "C" {

int EnumFonts(HDC dc, LPCSTR face, OLDFONTENUMPROC proc, LPARAM data) {
  return platform::gdi::fonts::Enumerate(dc, face, proc, data);
}

// The callback gets an ENUMLOGFONT and a NEWTEXTMETRIC behind its LOGFONT and TEXTMETRIC
// pointers, as on Windows.
int EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data) {
  return platform::gdi::fonts::Enumerate(dc, family, proc, data);
}

}  // extern "C"
