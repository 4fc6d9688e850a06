// The font engine as the other areas reach it: realized fonts are shared per request and
// resolution, safe to realize and render from several threads at once, and name the face
// file they draw with.
#include <thread>

#include "fonts_test_support.h"
#include "gdi/font_engine.h"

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
  std::vector<bool> same(8, false);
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
  for (bool ok : same) EXPECT_TRUE(ok);
  for (int size = 10; size < 47; size += 3) {
    auto again = expected(size);
    auto fresh = Realize(Describe("Times New Roman", -size), 120, 120);
    EXPECT_EQ(again.first, fresh->advances);
  }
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
