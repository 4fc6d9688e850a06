// EnumFonts and EnumFontFamilies list the faces of the catalogue: raster faces with their
// sizes, TrueType faces with their styles; AddFontResource and RemoveFontResource are noted.
#include <map>

#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

// Enumerates fonts through a callback and compares what it gathered with the faces, sizes and
// styles expected. A test passes the address of a Collector as the LPARAM, and Collect copies each
// font into it. The callback's last answer becomes the result of the whole call: 1 after a full
// listing, 0 when it stopped early. Without a face name the listing has one entry per face; with
// one it has that face's sizes or styles.
struct Seen {
  std::string face, fullName, style;
  int type;
  LOGFONT lf;
  TEXTMETRIC tm;
  DWORD ntmFlags;
};

struct Collector {
  std::vector<Seen> seen;
  // Negative means no limit. Otherwise Collect asks to stop once this many fonts are held; 0 still
  // takes the first, as the count is tested after adding.
  int stopAfter = -1;
};

// Both casts rely on the larger structures beginning with the smaller ones. The full name, style
// and flags are read whatever the type, so raster fonts must be passed in the larger structures
// too.
int CALLBACK Collect(const LOGFONT* lf, const TEXTMETRIC* tm, int type, LPARAM data) {
  auto* c = reinterpret_cast<Collector*>(data);
  const auto* elf = reinterpret_cast<const ENUMLOGFONT*>(lf);
  const auto* ntm = reinterpret_cast<const NEWTEXTMETRIC*>(tm);
  c->seen.push_back(
      {lf->lfFaceName, elf->elfFullName, elf->elfStyle, type, *lf, *tm, ntm->ntmFlags});
  // With stopAfter 2 the first font gives 1 < 2 and goes on, the second 2 < 2 and stops.
  return c->stopAfter < 0 || static_cast<int>(c->seen.size()) < c->stopAfter;
}

TEST(EnumFontFamilies, ListsEveryFaceOnce) {
  // An information context is enough, as nothing is drawn.
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  Collector c;
  EXPECT_EQ(EnumFontFamilies(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&c)), 1);
  std::map<std::string, int> types;
  for (const Seen& s : c.seen) {
    // Checked before the assignment below, which would hide a repeated face by overwriting it.
    EXPECT_EQ(types.count(s.face), 0u) << s.face;
    types[s.face] = s.type;
  }
  const std::map<std::string, int> want{
      {"Arial", TRUETYPE_FONTTYPE},       {"Courier New", TRUETYPE_FONTTYPE},
      {"Symbol", TRUETYPE_FONTTYPE},      {"Times New Roman", TRUETYPE_FONTTYPE},
      {"Courier", RASTER_FONTTYPE},       {"Fixedsys", RASTER_FONTTYPE},
      {"MS Sans Serif", RASTER_FONTTYPE}, {"MS Serif", RASTER_FONTTYPE},
      {"Small Fonts", RASTER_FONTTYPE},   {"System", RASTER_FONTTYPE},
      {"Terminal", RASTER_FONTTYPE}};
  // Comparing whole maps catches a missing face, an extra one and a wrong type, but not a change
  // of order.
  EXPECT_EQ(types, want);
  for (const Seen& s : c.seen) {
    if (s.face == "Symbol") {
      EXPECT_EQ(s.lf.lfCharSet, SYMBOL_CHARSET);
    }
    if (s.face == "Terminal") {
      EXPECT_EQ(+s.tm.tmCharSet, OEM_CHARSET);
    }
    if (s.face == "Courier New") {
      EXPECT_EQ(s.lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    }
    if (s.face == "Arial") {
      EXPECT_EQ(s.lf.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    }
  }
  DeleteDC(dc);
}

TEST(EnumFontFamilies, RasterFaceListsItsSizes) {
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  Collector c;
  EnumFontFamilies(dc, "MS Sans Serif", Collect, reinterpret_cast<LPARAM>(&c));
  std::vector<int> heights;
  for (const Seen& s : c.seen) {
    EXPECT_EQ(s.type, RASTER_FONTTYPE);
    // A positive lfHeight asks for a cell height, so it can equal tmHeight directly.
    EXPECT_EQ(s.lf.lfHeight, +s.tm.tmHeight);
    heights.push_back(s.tm.tmHeight);
    // The LOGFONT enumerated makes the font enumerated.
    HFONT f = CreateFontIndirect(&s.lf);
    SelectObject(dc, f);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Compares every byte, so any field that differs between the enumerated and the realized font
    // fails here.
    EXPECT_EQ(std::memcmp(&tm, &s.tm, sizeof tm), 0) << +s.tm.tmHeight;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
  // The order counts too: sizes are listed from smallest to largest.
  EXPECT_EQ(heights, std::vector<int>({13, 16, 20, 24, 29, 37}));
  DeleteDC(dc);
}

TEST(EnumFontFamilies, TrueTypeFaceListsItsStyles) {
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  Collector c;
  // The lower-case name shows that faces are matched ignoring case.
  EnumFontFamilies(dc, "arial", Collect, reinterpret_cast<LPARAM>(&c));
  // Must stop the test on failure, since the loop below indexes four entries.
  ASSERT_EQ(c.seen.size(), 4u);
  const char* styles[] = {"Regular", "Bold", "Italic", "Bold Italic"};
  const char* names[] = {"Arial", "Arial Bold", "Arial Italic", "Arial Bold Italic"};
  const DWORD flags[] = {NTM_REGULAR, NTM_BOLD, NTM_ITALIC, NTM_BOLD | NTM_ITALIC};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(c.seen[i].type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(c.seen[i].style, styles[i]);
    EXPECT_EQ(c.seen[i].fullName, names[i]);
    EXPECT_EQ(+c.seen[i].ntmFlags, flags[i]);
    // The styles come in a fixed order in which odd entries are bold and the last two italic, so
    // entry 3 is both.
    EXPECT_EQ(+c.seen[i].tm.tmWeight, (i & 1) ? FW_BOLD : FW_NORMAL);
    EXPECT_EQ(+c.seen[i].tm.tmItalic != 0, i >= 2);
    EXPECT_NE(+c.seen[i].tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
  }
  DeleteDC(dc);
}

TEST(EnumFonts, StopsWhenTheCallbackSaysSo) {
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  Collector c;
  c.stopAfter = 2;
  EXPECT_EQ(EnumFonts(dc, "MS Serif", Collect, reinterpret_cast<LPARAM>(&c)), 0);
  EXPECT_EQ(c.seen.size(), 2u);
  // Substitute names and unknown faces list nothing.
  Collector none;
  // With nothing to list the callback is never called, and the answer is still 1.
  EXPECT_EQ(EnumFonts(dc, "Helv", Collect, reinterpret_cast<LPARAM>(&none)), 1);
  EXPECT_EQ(EnumFonts(dc, "No Such Face", Collect, reinterpret_cast<LPARAM>(&none)), 1);
  EXPECT_TRUE(none.seen.empty());
  // A null callback or a null DC answers 0, unlike an unknown face.
  EXPECT_EQ(EnumFonts(dc, nullptr, nullptr, 0), 0);
  EXPECT_EQ(EnumFonts(HDC{}, nullptr, Collect, reinterpret_cast<LPARAM>(&none)), 0);
  // On a 300 dpi device the raster sizes scale with the resolution.
  Collector big;
  HDC printer = ScreenDC(300);
  EnumFontFamilies(printer, "System", Collect, reinterpret_cast<LPARAM>(&big));
  ASSERT_EQ(big.seen.size(), 1u);
  // A height of 16 at 96 dpi becomes 16 * 300 / 96 = 50.
  EXPECT_EQ(+big.seen[0].tm.tmHeight, 50);
  DeleteDC(printer);
  DeleteDC(dc);
}

TEST(FontResources, AreNotedAndRefused) {
  EXPECT_EQ(AddFontResource("FANCY.FON"), 0);
  EXPECT_FALSE(RemoveFontResource("FANCY.FON"));
  auto calls = platform::gdi::FontResourceCalls();
  // Both calls are recorded although neither succeeded. The exact count needs a log that was empty
  // when the test began.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].call, "AddFontResource");
  EXPECT_EQ(calls[0].file, "FANCY.FON");
  EXPECT_EQ(calls[1].call, "RemoveFontResource");
  EXPECT_EQ(AddFontResource(nullptr), 0);
}

}  // namespace

// Each font is described when its turn comes, on the DC as it is then: a callback that
// deletes the DC ends the enumeration.
TEST(EnumFonts, ACallbackThatDeletesTheDCEndsIt) {
  // Not deleted at the end, because the callback does it.
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  // Carries the handle into the callback and the count back out; a lambda used as a plain function
  // pointer cannot capture them.
  struct Deleter {
    HDC dc;
    int calls = 0;
  } d{dc};
  auto deleteAndGoOn = [](const LOGFONT*, const TEXTMETRIC*, int, LPARAM data) -> int {
    auto* d = reinterpret_cast<Deleter*>(data);
    ++d->calls;
    DeleteDC(d->dc);
    // Asks to go on, so a single call proves that the deleted DC, not the callback, ended the
    // listing.
    return 1;
  };
  EXPECT_EQ(EnumFonts(dc, "Arial", deleteAndGoOn, reinterpret_cast<LPARAM>(&d)), 1);
  EXPECT_EQ(d.calls, 1) << "Arial's other styles are not listed from a deleted DC";
}
