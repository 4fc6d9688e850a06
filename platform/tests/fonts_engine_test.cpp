// The font engine as the other areas reach it: realized fonts are shared per request and
// resolution, safe to realize and render from several threads at once, and name the face
// file they draw with.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <thread>

#include "fonts_test_support.h"
#include "gdi/font_engine.h"
#include "gdi/font_freetype.h"

using namespace fonts_test;
using platform::gdi::fonts::Realize;

namespace {

TEST(FontEngine, SharesRealizedFonts) {
  LOGFONT lf = Describe("Arial", -16);
  auto a = Realize(lf, 96, 96);
  LOGFONT sameFace = Describe("ARIAL", -16);
  EXPECT_EQ(Realize(sameFace, 96, 96), a);  // face names compare ignoring case
  EXPECT_NE(Realize(lf, 300, 300), a);
  EXPECT_EQ(a->face, "Arial");
  EXPECT_FALSE(a->raster);
  EXPECT_NE(a->file.find("LiberationSans"), std::string::npos) << a->file;
  EXPECT_EQ(a->unitsPerEm, 2048);
  auto symbol = Realize(Describe("Symbol", -16, SYMBOL_CHARSET), 96, 96);
  EXPECT_NE(symbol->file.find("DejaVuSans"), std::string::npos) << symbol->file;
  EXPECT_EQ(symbol->unicode[0xB7], 0x2022u);  // the bullet
  EXPECT_EQ(symbol->unicode['a'], 0x03B1u);   // alpha
  auto oem = Realize(Describe("Terminal", 12, OEM_CHARSET), 96, 96);
  EXPECT_EQ(oem->unicode[0xC4], 0x2500u);  // a box-drawing line
  EXPECT_EQ(a->unicode[0x80], 0x20ACu);
  EXPECT_EQ(a->unicode[0x81], 0u);
  // The glyph box sits on the baseline: 'H' from the baseline up to its cap height.
  auto h = a->Glyph('H');
  EXPECT_GT(h->height, 0);
  EXPECT_EQ(h->top + h->height, 0);
  EXPECT_GE(h->left, 0);
}

TEST(FontEngine, RealizesAndRendersFromManyThreads) {
  // What one thread gets, every thread gets.
  auto expected = [](int size) {
    auto f = Realize(Describe("Times New Roman", -size), 120, 120);
    std::vector<uint8_t> bits;
    for (unsigned char c = 'a'; c <= 'z'; ++c) {
      auto g = f->Glyph(c);
      bits.insert(bits.end(), g->bits.begin(), g->bits.end());
    }
    return std::make_pair(f->advances, bits);
  };
  std::vector<std::thread> threads;
  // One byte a thread: the bits of a std::vector<bool> share words, and threads setting
  // neighbouring bits would race.
  std::vector<char> same(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      bool ok = true;
      for (int size = 10 + t; size < 40; size += 3) {
        auto mine = expected(size);
        ok = ok && mine.first[static_cast<size_t>('m')] > 0 && !mine.second.empty();
      }
      same[static_cast<size_t>(t)] = ok;
    });
  for (auto& th : threads) th.join();
  for (char ok : same) EXPECT_TRUE(ok);
  for (int size = 10; size < 47; size += 3) {
    auto again = expected(size);
    auto fresh = Realize(Describe("Times New Roman", -size), 120, 120);
    EXPECT_EQ(again.first, fresh->advances);
  }
}

// The advances of a realized font as FreeType measures them on a face opened afresh: each
// code's glyph loaded hinted for monochrome at the font's size, plus what emboldening adds.
std::array<int, 256> FreshAdvances(const platform::gdi::fonts::RealizedFont& rf) {
  std::array<int, 256> out{};
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return out;
  if (FT_New_Face(lib, rf.file.c_str(), rf.faceIndex, &face) == 0 &&
      FT_Set_Char_Size(face, std::lround(rf.ppemX * 64), std::lround(rf.ppemY * 64), 72, 72) ==
          0) {
    for (int c = 0; c < 256; ++c) {
      FT_UInt glyph = rf.unicode[c] ? FT_Get_Char_Index(face, rf.unicode[c]) : 0;
      int adv = 0;
      if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) ==
          0)
        adv = static_cast<int>((face->glyph->advance.x + 32) >> 6);
      out[c] = adv + rf.emboldenPixels;
    }
  }
  FT_Done_FreeType(lib);
  return out;
}

// Fonts that differ only in what leaves the outlines alone (underline, strike-out, quality,
// the character set named) measure their glyphs once per face and size; every font, realized
// in any order, from several threads, and after its size was pushed out of those kept,
// answers the advances and metrics a fresh measure gives.
TEST(FontEngine, AdvancesKeptPerFaceAndSizeAreThoseMeasuredAfresh) {
  struct Case {
    const char* face;
    int height;
    BYTE charSet;
    int weight;
    BYTE italic;
    int dpi;
  };
  const Case cases[] = {
      {"Arial", -16, DEFAULT_CHARSET, FW_NORMAL, 0, 96},
      {"Arial", -17, DEFAULT_CHARSET, FW_NORMAL, 0, 96},
      {"Arial", -16, DEFAULT_CHARSET, FW_BOLD, 0, 96},
      {"Arial", -16, DEFAULT_CHARSET, FW_NORMAL, 1, 96},
      {"Arial", -16, DEFAULT_CHARSET, FW_NORMAL, 0, 300},
      {"Times New Roman", -16, ANSI_CHARSET, FW_NORMAL, 0, 96},
      {"Courier New", -13, DEFAULT_CHARSET, FW_NORMAL, 0, 96},
      {"Symbol", -16, SYMBOL_CHARSET, FW_NORMAL, 0, 96},
      {"MS Sans Serif", 13, DEFAULT_CHARSET, FW_NORMAL, 0, 96},    // widened to its own width
      {"MS Sans Serif", 13, DEFAULT_CHARSET, FW_SEMIBOLD, 0, 96},  // emboldened
      {"Terminal", 12, OEM_CHARSET, FW_NORMAL, 0, 96},
  };
  auto variant = [](const Case& c, int v) {
    LOGFONT lf = Describe(c.face, c.height, c.charSet, 0, c.weight);
    lf.lfItalic = c.italic;
    lf.lfUnderline = (v & 1) ? 1 : 0;
    lf.lfStrikeOut = (v & 2) ? 1 : 0;
    lf.lfQuality = (v & 4) ? DRAFT_QUALITY : DEFAULT_QUALITY;
    return lf;
  };
  std::vector<std::array<int, 256>> expected;
  std::vector<TEXTMETRIC> metrics;
  for (const Case& c : cases) {
    auto rf = Realize(variant(c, 0), c.dpi, c.dpi);
    ASSERT_FALSE(rf->file.empty()) << c.face;
    expected.push_back(FreshAdvances(*rf));
    metrics.push_back(rf->metrics);
    EXPECT_EQ(rf->advances, expected.back()) << c.face << " " << c.height;
  }
  // Each thread realizes the variants in its own order, with more other sizes of Arial
  // between them than a face keeps.
  std::mutex report;
  std::vector<std::string> wrong;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int v = 1; v < 8; ++v) {
        const int k = (v + t) % 7 + 1;
        for (int i = 0; i < 40; ++i)
          Realize(Describe("Arial", -(20 + i), DEFAULT_CHARSET, 0, FW_NORMAL), 96 + t, 96 + t);
        for (size_t n = 0; n < std::size(cases); ++n) {
          const Case& c = cases[(n + static_cast<size_t>(t)) % std::size(cases)];
          const size_t at = static_cast<size_t>(&c - cases);
          auto rf = Realize(variant(c, k), c.dpi, c.dpi);
          TEXTMETRIC tm = rf->metrics;
          tm.tmUnderlined = metrics[at].tmUnderlined;
          tm.tmStruckOut = metrics[at].tmStruckOut;
          if (rf->advances != expected[at] || std::memcmp(&tm, &metrics[at], sizeof tm) != 0) {
            std::lock_guard<std::mutex> hold(report);
            wrong.push_back(std::string(c.face) + " " + std::to_string(c.height) + " variant " +
                            std::to_string(k));
          }
        }
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " differ, first: " << (wrong.empty() ? "" : wrong.front());
  // A face keeps the advances of a bounded number of sizes.
  auto arial = Realize(variant(cases[0], 0), 96, 96);
  std::lock_guard<std::mutex> hold(platform::gdi::fonts::EngineLock());
  namespace ft = platform::gdi::fonts::ft;
  const size_t kept = ft::MeasuredSizes(ft::Open(arial->file, arial->faceIndex));
  EXPECT_GT(kept, 1u);
  EXPECT_LE(kept, 32u);
}

// Bold and italic come from the family's own files where it has them (every installed
// family here has all four styles), so nothing is made up.
TEST(FontEngine, StylesComeFromTheirFiles) {
  LOGFONT lf = Describe("Symbol", -20, SYMBOL_CHARSET);
  lf.lfItalic = 1;
  auto italic = Realize(lf, 96, 96);
  EXPECT_NE(italic->file.find("Oblique"), std::string::npos) << italic->file;
  EXPECT_FALSE(italic->obliqued);
  auto upright = Realize(Describe("Symbol", -20, SYMBOL_CHARSET), 96, 96);
  EXPECT_NE(italic->Glyph('a')->bits, upright->Glyph('a')->bits);
  auto bold = Realize(Describe("Arial", -20, ANSI_CHARSET, 0, FW_BOLD), 96, 96);
  EXPECT_NE(bold->file.find("Bold"), std::string::npos) << bold->file;
  EXPECT_FALSE(bold->emboldened);
  EXPECT_EQ(bold->metrics.tmWeight, FW_BOLD);
  // The System font is bold whatever is asked.
  auto system = Realize(Describe("System", 16, ANSI_CHARSET, 0, FW_THIN), 96, 96);
  EXPECT_EQ(system->metrics.tmWeight, FW_BOLD);
  EXPECT_NE(system->file.find("Bold"), std::string::npos) << system->file;
}

}  // namespace
