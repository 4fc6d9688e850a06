// Device-independent bitmaps in and out of device bitmaps: SetDIBits then GetDIBits at
// 1, 4, 8 and 24 bits (info and core headers), bands of scan lines, the header-only query,
// RLE8 and RLE4 bits, palette-index colour tables and CreateDIBitmap.
#include <gtest/gtest.h>

#include "bitmaps_test_support.h"

namespace {

using bmtest::Bytes;
using bmtest::CoreHeader;
using bmtest::DibBits;
using bmtest::InfoHeader;
using bmtest::Locked;

constexpr int kW = 5, kH = 3;  // odd width: every depth has row padding

std::vector<COLORREF> Colors(int n) {
  if (n == 2) return {RGB(0, 0, 0), RGB(255, 255, 255)};
  std::vector<COLORREF> c;
  for (int i = 0; i < n; ++i) c.push_back(RGB(i, (i * 37) & 0xFF, 255 - i));
  return c;
}

std::vector<std::vector<uint32_t>> Indexes(int bitCount) {
  std::vector<std::vector<uint32_t>> rows(kH, std::vector<uint32_t>(kW));
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint32_t v = static_cast<uint32_t>(x * 7 + y * 3);
      rows[y][x] = bitCount == 24 ? RGB(v * 9, 255 - v, v * 5) : v % (1u << bitCount);
    }
  }
  return rows;
}

// A header of the form to fill in: only the size, bit count and planes set.
Bytes Query(int bitCount, bool core) {
  return core
             ? CoreHeader(0, 0, bitCount, std::vector<COLORREF>(bitCount <= 8 ? 1u << bitCount : 0))
             : InfoHeader(0, 0, bitCount,
                          std::vector<COLORREF>(bitCount <= 8 ? 1u << bitCount : 0));
}

class DibRoundTrip : public testing::TestWithParam<int> {};

TEST_P(DibRoundTrip, SetThenGetGivesTheSameBitsAndColourTable) {
  const int bitCount = GetParam();
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const std::vector<COLORREF> colors =
      bitCount <= 8 ? Colors(1 << bitCount) : std::vector<COLORREF>{};
  const Bytes bits = DibBits(kW, bitCount, Indexes(bitCount));
  Locked info(InfoHeader(kW, kH, bitCount, colors));
  Locked bitsBlock(bits);
  HBITMAP bm = CreateBitmap(kW, kH, 1, static_cast<UINT>(bitCount), nullptr);
  ASSERT_EQ(SetDIBits(screen, bm, 0, kH, bitsBlock.data(), info.info(), DIB_RGB_COLORS), kH);

  Bytes out(bits.size(), 0xCC);
  Bytes header = Query(bitCount, false);
  auto* query = reinterpret_cast<BITMAPINFO*>(header.data());
  ASSERT_EQ(GetDIBits(screen, bm, 0, kH, out.data(), query, DIB_RGB_COLORS), kH);
  EXPECT_EQ(out, bits);
  EXPECT_EQ(query->bmiHeader.biWidth, kW);
  EXPECT_EQ(query->bmiHeader.biHeight, kH);
  EXPECT_EQ(query->bmiHeader.biSizeImage, bits.size());
  EXPECT_EQ(Bytes(header.begin() + 40, header.end()),
            Bytes(info.data() + 40, info.data() + 40 + colors.size() * 4));

  // The core-header twin of the DIB gives the same pixels; read back in the core form, the
  // table comes as RGBTRIPLEs.
  Locked core(CoreHeader(kW, kH, bitCount, colors));
  HBITMAP twin = CreateBitmap(kW, kH, 1, static_cast<UINT>(bitCount), nullptr);
  ASSERT_EQ(SetDIBits(screen, twin, 0, kH, bitsBlock.data(), core.info(), DIB_RGB_COLORS), kH);
  Bytes twinOut(bits.size(), 0xCC);
  Bytes header2 = Query(bitCount, false);
  ASSERT_EQ(GetDIBits(screen, twin, 0, kH, twinOut.data(),
                      reinterpret_cast<BITMAPINFO*>(header2.data()), DIB_RGB_COLORS),
            kH);
  EXPECT_EQ(twinOut, bits);
  Bytes coreQuery = Query(bitCount, true);
  Bytes coreOut(bits.size(), 0xCC);
  ASSERT_EQ(GetDIBits(screen, twin, 0, kH, coreOut.data(),
                      reinterpret_cast<BITMAPINFO*>(coreQuery.data()), DIB_RGB_COLORS),
            kH);
  EXPECT_EQ(coreOut, bits);
  EXPECT_EQ(coreQuery, Bytes(core.data(), core.data() + coreQuery.size()));
  DeleteObject(bm);
  DeleteObject(twin);
  DeleteDC(screen);
}

INSTANTIATE_TEST_SUITE_P(Depths, DibRoundTrip, testing::Values(1, 4, 8, 24));

// A two-colour DIB set into a colour bitmap keeps its two colours.
TEST(BitmapsDib, ColourBitmapKeepsTheColoursOfAWholeDib) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const std::vector<COLORREF> two = {RGB(200, 10, 10), RGB(10, 10, 200)};
  Locked info(InfoHeader(kW, kH, 1, two));
  Bytes bits = DibBits(kW, 1, Indexes(1));
  HBITMAP bm = CreateBitmap(kW, kH, 1, 8, nullptr);
  ASSERT_EQ(SetDIBits(screen, bm, 0, kH, bits.data(), info.info(), DIB_RGB_COLORS), kH);
  Bytes header = Query(1, false);
  Bytes out(bits.size());
  ASSERT_EQ(GetDIBits(screen, bm, 0, kH, out.data(), reinterpret_cast<BITMAPINFO*>(header.data()),
                      DIB_RGB_COLORS),
            kH);
  EXPECT_EQ(out, bits);
  EXPECT_EQ(Bytes(header.begin() + 40, header.end()), Bytes(info.data() + 40, info.data() + 48));
  DeleteObject(bm);
  DeleteDC(screen);
}

TEST(BitmapsDib, HeaderOnlyQueryAndBandsOfScanLines) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateBitmap(kW, kH, 1, 24, nullptr);
  Bytes header = Query(8, false);
  auto* query = reinterpret_cast<BITMAPINFO*>(header.data());
  // No bits: the header and table are filled in and the call answers the height.
  EXPECT_EQ(GetDIBits(screen, bm, 0, kH, nullptr, query, DIB_RGB_COLORS), kH);
  EXPECT_EQ(query->bmiHeader.biWidth, kW);
  EXPECT_EQ(query->bmiHeader.biHeight, kH);
  EXPECT_EQ(query->bmiHeader.biSizeImage, 8u * kH);  // 5 bytes padded to 8
  EXPECT_EQ(query->bmiHeader.biCompression, static_cast<DWORD>(BI_RGB));

  // Scan line 1 only (the middle row), set and read back alone.
  const Bytes full = DibBits(kW, 24, Indexes(24));
  Locked info(InfoHeader(kW, kH, 24, {}));
  const size_t row = bmtest::DibRowBytes(kW, 24);
  Bytes middle(full.begin() + row, full.begin() + 2 * row);
  EXPECT_EQ(SetDIBits(screen, bm, 1, 1, middle.data(), info.info(), DIB_RGB_COLORS), 1);
  Bytes q24 = Query(24, false);
  Bytes all(full.size());
  ASSERT_EQ(GetDIBits(screen, bm, 0, kH, all.data(), reinterpret_cast<BITMAPINFO*>(q24.data()),
                      DIB_RGB_COLORS),
            kH);
  EXPECT_EQ(Bytes(all.begin(), all.begin() + row), Bytes(row, 0));  // scan line 0 still black
  EXPECT_EQ(Bytes(all.begin() + row, all.begin() + 2 * row), middle);
  EXPECT_EQ(Bytes(all.begin() + 2 * row, all.end()), Bytes(row, 0));
  // Asking past the top copies only the lines there are.
  Bytes upper(2 * row, 0xCC);
  EXPECT_EQ(GetDIBits(screen, bm, 1, 5, upper.data(), reinterpret_cast<BITMAPINFO*>(q24.data()),
                      DIB_RGB_COLORS),
            2);
  EXPECT_EQ(upper, Bytes(all.begin() + row, all.end()));
  EXPECT_EQ(GetDIBits(screen, bm, kH, 1, upper.data(), reinterpret_cast<BITMAPINFO*>(q24.data()),
                      DIB_RGB_COLORS),
            0);
  DeleteObject(bm);
  DeleteDC(screen);
}

// Runs decode to the pixels their uncompressed form gives; a move leaves pixels alone.
TEST(BitmapsDib, RunLengthBitsDecodeToTheirPixels) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const std::vector<COLORREF> colors = Colors(16);
  // 6x3, scan line 0 (the bottom) first.
  const Bytes rle8 = {
      3, 1, 0, 3, 2, 5, 7, 0,  // 1 1 1 | 2 5 7 (absolute run of 3, padded to a WORD)
      0, 0,                    // end of line
      0, 2, 2, 0,              // move right 2
      4, 9,                    // . . 9 9 9 9
      0, 0,                    // end of line
      6, 4,                    // 4 4 4 4 4 4
      0, 1,                    // end of bitmap
  };
  const Bytes rle4 = {
      3, 0x11, 0, 3, 0x25, 0x70,  // 1 1 1 | 2 5 7 (3 nibbles in 2 bytes: padded to a WORD)
      0, 0,    0, 2, 2,    0,    4, 0x99, 0, 0, 6, 0x44, 0, 1,
  };
  // Pixels the moves skip keep what the bitmap held: index 15 here.
  const std::vector<std::vector<uint32_t>> want = {
      {4, 4, 4, 4, 4, 4}, {15, 15, 9, 9, 9, 9}, {1, 1, 1, 2, 5, 7}};
  for (bool four : {false, true}) {
    SCOPED_TRACE(four ? "RLE4" : "RLE8");
    const Bytes& runs = four ? rle4 : rle8;
    const int bits = four ? 4 : 8;
    Locked info(InfoHeader(6, 3, bits, colors, four ? BI_RLE4 : BI_RLE8,
                           static_cast<uint32_t>(runs.size()), 16));
    Locked block(runs);
    HBITMAP bm = CreateBitmap(6, 3, 1, 8, nullptr);
    Locked fill(InfoHeader(6, 3, 8, colors, BI_RGB, 0, 16));
    Bytes fifteen =
        DibBits(6, 8, std::vector<std::vector<uint32_t>>(3, std::vector<uint32_t>(6, 15)));
    ASSERT_EQ(SetDIBits(screen, bm, 0, 3, fifteen.data(), fill.info(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(SetDIBits(screen, bm, 0, 3, block.data(), info.info(), DIB_RGB_COLORS), 3);
    Bytes header = Query(8, false);
    Bytes out(bmtest::DibRowBytes(6, 8) * 3);
    ASSERT_EQ(GetDIBits(screen, bm, 0, 3, out.data(), reinterpret_cast<BITMAPINFO*>(header.data()),
                        DIB_RGB_COLORS),
              3);
    EXPECT_EQ(out, DibBits(6, 8, want));
    DeleteObject(bm);
  }
  DeleteDC(screen);
}

TEST(BitmapsDib, PaletteIndexTablesUseTheDCsPalette) {
  platform::gdi::SetScreenDepth(24);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  struct {
    LOGPALETTE head;
    PALETTEENTRY more[3];
  } log{{0x300, 4, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}, {70, 80, 90, 0}, {100, 110, 120, 0}}};
  HPALETTE pal = CreatePalette(&log.head);
  HPALETTE oldPal = SelectPalette(screen, pal, FALSE);
  // A 1-bit DIB whose two colours are palette entries 3 and 1.
  Bytes info;
  for (uint8_t b : InfoHeader(2, 1, 1, {})) info.push_back(b);
  bmtest::Put16(info, 3);
  bmtest::Put16(info, 1);
  Locked infoBlock(info);
  Bytes bits = DibBits(2, 1, {{0, 1}});
  HBITMAP bm = CreateBitmap(2, 1, 1, 24, nullptr);
  ASSERT_EQ(SetDIBits(screen, bm, 0, 1, bits.data(), infoBlock.info(), DIB_PAL_COLORS), 1);
  Bytes q24 = Query(24, false);
  Bytes rgb(8);
  ASSERT_EQ(GetDIBits(screen, bm, 0, 1, rgb.data(), reinterpret_cast<BITMAPINFO*>(q24.data()),
                      DIB_RGB_COLORS),
            1);
  EXPECT_EQ(RGB(rgb[2], rgb[1], rgb[0]), RGB(100, 110, 120));
  EXPECT_EQ(RGB(rgb[5], rgb[4], rgb[3]), RGB(40, 50, 60));
  // Read back as palette indexes: the table holds 0, 1, 2 ... and the bits the entries' indexes.
  Bytes q8;
  for (uint8_t b : InfoHeader(0, 0, 8, {})) q8.push_back(b);
  q8.resize(40 + 256 * 2);
  Bytes idx(4);
  ASSERT_EQ(GetDIBits(screen, bm, 0, 1, idx.data(), reinterpret_cast<BITMAPINFO*>(q8.data()),
                      DIB_PAL_COLORS),
            1);
  EXPECT_EQ(idx[0], 3);
  EXPECT_EQ(idx[1], 1);
  EXPECT_EQ(q8[40 + 2 * 2], 2);
  EXPECT_EQ(q8[40 + 2 * 255], 255);
  SelectPalette(screen, oldPal, FALSE);
  DeleteObject(bm);
  DeleteObject(pal);
  DeleteDC(screen);
}

TEST(BitmapsDib, CreateDIBitmapIsCompatibleWithItsDC) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const std::vector<COLORREF> colors = Colors(16);
  Locked info(InfoHeader(kW, kH, 4, colors));
  const Bytes bits = DibBits(kW, 4, Indexes(4));
  HBITMAP bm = CreateDIBitmap(screen, &info.info()->bmiHeader, CBM_INIT, bits.data(), info.info(),
                              DIB_RGB_COLORS);
  ASSERT_NE(bm, HBITMAP{});
  BITMAP desc{};
  GetObject(bm, sizeof desc, &desc);
  EXPECT_EQ(desc.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
  EXPECT_EQ(desc.bmWidth, kW);
  Bytes header = Query(4, false);
  Bytes out(bits.size());
  ASSERT_EQ(GetDIBits(screen, bm, 0, kH, out.data(), reinterpret_cast<BITMAPINFO*>(header.data()),
                      DIB_RGB_COLORS),
            kH);
  EXPECT_EQ(out, bits);
  // A new memory DC holds a monochrome bitmap: what it makes is monochrome.
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP mono = CreateDIBitmap(mem, &info.info()->bmiHeader, CBM_INIT, bits.data(), info.info(),
                                DIB_RGB_COLORS);
  GetObject(mono, sizeof desc, &desc);
  EXPECT_EQ(desc.bmBitsPixel, 1);
  // Without CBM_INIT only the size is taken; with it, a DIB that cannot be set fails the call.
  HBITMAP blank =
      CreateDIBitmap(screen, &info.info()->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
  EXPECT_NE(blank, HBITMAP{});
  EXPECT_EQ(CreateDIBitmap(screen, &info.info()->bmiHeader, CBM_INIT, nullptr, info.info(),
                           DIB_RGB_COLORS),
            HBITMAP{});
  for (HBITMAP b : {bm, mono, blank}) DeleteObject(b);
  DeleteDC(mem);
  DeleteDC(screen);
}

}  // namespace
