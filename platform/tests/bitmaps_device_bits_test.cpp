// Device-dependent bitmaps: CreateBitmap's bits layout (rows top first, padded to a WORD),
// the planes form, GetBitmapBits/SetBitmapBits, GetObject, dimensions, compatible bitmaps,
// and the refusals.
#include <gtest/gtest.h>

#include "bitmaps_test_support.h"

namespace {

using bmtest::Bytes;
using bmtest::Ink;
using bmtest::Locked;

BITMAP Describe(HBITMAP bm) {
  BITMAP info{};
  EXPECT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
  return info;
}

TEST(BitmapsDeviceBits, MonochromeRowsAreTopFirstAndWordPadded) {
  platform::gdi::SetScreenDepth(24);
  // 10 pixels fit in one WORD, so each row is 2 bytes; the low 6 bits of a row's second byte
  // are padding (set in row 0 to show they are not read).
  const Bytes bits = {0xAA, 0xFF, 0x0F, 0x00, 0xFF, 0xC0};
  HBITMAP bm = CreateBitmap(10, 3, 1, 1, bits.data());
  ASSERT_NE(bm, HBITMAP{});
  BITMAP info = Describe(bm);
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(info.bmWidthBytes, 2);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);

  HDC mem = CreateCompatibleDC(HDC{});
  HBITMAP old = SelectObject(mem, bm);
  EXPECT_EQ(Ink(mem, 0, 0, 10, 3), (std::vector<std::string>{
                                       ".#.#.#.#..",  // 1 bits are white
                                       "####....##",
                                       "..........",
                                   }));
  SelectObject(mem, old);
  DeleteDC(mem);

  // The bits come back as laid out, the padding bits 0.
  Bytes back(6, 0x55);
  EXPECT_EQ(GetBitmapBits(bm, 6, back.data()), 6);
  EXPECT_EQ(back, (Bytes{0xAA, 0xC0, 0x0F, 0x00, 0xFF, 0xC0}));
  DeleteObject(bm);
}

struct DepthCase {
  int bits;
  int width;
  Bytes row;            // one row's bits, WORD-padded
  COLORREF firstColor;  // the colour its first pixel names
};

// Each depth's bits round-trip unchanged, and name the colours of the device's layout: VGA
// indexes for 4 bits, system palette indexes for 8, 5-6-5 words for 16, blue-green-red for 24.
TEST(BitmapsDeviceBits, EachDepthRoundTripsItsBits) {
  const DepthCase cases[] = {
      {4, 3, {0x9C, 0xF0}, RGB(255, 0, 0)},               // index 9: bright red
      {8, 2, {249, 7}, RGB(255, 0, 0)},                   // entry 249: red
      {16, 2, {0x00, 0xF8, 0x1F, 0x00}, RGB(255, 0, 0)},  // 0xF800: red
      {24, 2, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, RGB(0x33, 0x22, 0x11)},
  };
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.bits);
    Bytes bits = c.row;
    bits.insert(bits.end(), c.row.begin(), c.row.end());  // two equal rows
    HBITMAP bm = CreateBitmap(c.width, 2, 1, static_cast<UINT>(c.bits), bits.data());
    ASSERT_NE(bm, HBITMAP{});
    BITMAP info = Describe(bm);
    EXPECT_EQ(info.bmBitsPixel, c.bits);
    EXPECT_EQ(info.bmWidthBytes, static_cast<int>(c.row.size()));
    Bytes back(bits.size());
    EXPECT_EQ(GetBitmapBits(bm, static_cast<LONG>(back.size()), back.data()),
              static_cast<LONG>(bits.size()));
    EXPECT_EQ(back, bits);
    // The first pixel's colour, read as a 24-bit DIB.
    BITMAPINFO dib{};
    dib.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    dib.bmiHeader.biBitCount = 24;
    dib.bmiHeader.biPlanes = 1;
    Bytes rows(bmtest::DibRowBytes(c.width, 24) * 2);
    ASSERT_EQ(GetDIBits(screen, bm, 0, 2, rows.data(), &dib, DIB_RGB_COLORS), 2);
    EXPECT_EQ(RGB(rows[2], rows[1], rows[0]), c.firstColor);
    DeleteObject(bm);
  }
  DeleteDC(screen);
}

// Four planes of one bit make a 4-bit bitmap: each scan line holds one row per plane, plane 0
// the lowest bit of each pixel's colour index.
TEST(BitmapsDeviceBits, PlanesFormBecomesOnePlaneOfTheSum) {
  // 8 pixels with indexes 0, 1, 2 ... 7 | 8 (bit 3 on the last two).
  const Bytes planes = {
      0x55, 0x00,  // plane 0: pixels 1, 3, 5, 7
      0x33, 0x00,  // plane 1: pixels 2, 3, 6, 7
      0x0F, 0x00,  // plane 2: pixels 4 .. 7
      0x03, 0x00,  // plane 3: pixels 6, 7
  };
  HBITMAP bm = CreateBitmap(8, 1, 4, 1, planes.data());
  ASSERT_NE(bm, HBITMAP{});
  BITMAP info = Describe(bm);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmBitsPixel, 4);
  Bytes back(4);
  EXPECT_EQ(GetBitmapBits(bm, 4, back.data()), 4);
  EXPECT_EQ(back, (Bytes{0x01, 0x23, 0x45, 0xEF}));
  DeleteObject(bm);
}

TEST(BitmapsDeviceBits, PartialBitsSetAndCopyOnlyWhatTheyCover) {
  HBITMAP bm = CreateBitmap(16, 2, 1, 1, nullptr);  // all black: every bit 0
  const Bytes one = {0xFF};
  EXPECT_EQ(SetBitmapBits(bm, 1, one.data()), 1);  // the first 8 pixels only
  const Bytes many(10, 0xFF);
  EXPECT_EQ(SetBitmapBits(bm, 3, many.data()), 3);  // 3 of the 4 bytes
  {
    // GetBitmapBits writes no more than asked: the block holds exactly 3 bytes.
    Locked out(Bytes(3, 0));
    EXPECT_EQ(GetBitmapBits(bm, 3, out.data()), 3);
    EXPECT_EQ(Bytes(out.data(), out.data() + 3), (Bytes{0xFF, 0xFF, 0xFF}));
  }
  Bytes all(8, 0x77);
  EXPECT_EQ(GetBitmapBits(bm, 8, all.data()), 4);  // no more than the bitmap has
  EXPECT_EQ(Bytes(all.begin(), all.begin() + 4), (Bytes{0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(all[4], 0x77);
  DeleteObject(bm);
}

TEST(BitmapsDeviceBits, RefusalsAndSmallestBitmaps) {
  const Bytes bits(64, 0);
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(4, -1, 1, 1, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(4, 4, 1, 3, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(4, 4, 3, 1, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(4, 4, 0, 1, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(4, 4, 1, 32, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(40000, 1, 1, 1, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(8192, 8192, 1, 1, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmapIndirect(nullptr), HBITMAP{});
  {
    // Initial bits in a block shorter than the bitmap needs (16 rows of 2 bytes).
    Locked shortBits(Bytes(31, 0));
    EXPECT_EQ(CreateBitmap(16, 16, 1, 1, shortBits.data()), HBITMAP{});
    Locked enough(Bytes(32, 0));
    HBITMAP bm = CreateBitmap(16, 16, 1, 1, enough.data());
    EXPECT_NE(bm, HBITMAP{});
    // Nor are the bits read into or out of blocks shorter than asked.
    Locked small(Bytes(5, 0));
    EXPECT_EQ(GetBitmapBits(bm, 6, small.data()), 0);
    EXPECT_EQ(SetBitmapBits(bm, 6, small.data()), 0);
    EXPECT_EQ(GetBitmapBits(bm, 0, small.data()), 0);
    EXPECT_EQ(GetBitmapBits(bm, -4, small.data()), 0);
    EXPECT_EQ(GetBitmapBits(bm, 4, nullptr), 0);
    DeleteObject(bm);
  }
  EXPECT_EQ(GetBitmapBits(static_cast<HBITMAP>(0x1234), 4, const_cast<uint8_t*>(bits.data())), 0);
  EXPECT_EQ(SetBitmapBits(static_cast<HBITMAP>(0x1234), 4, bits.data()), 0);
  HBRUSH brush = CreateSolidBrush(0);  // a live handle of another kind
  EXPECT_EQ(
      GetBitmapBits(static_cast<HBITMAP>(HandleValue(brush)), 4, const_cast<uint8_t*>(bits.data())),
      0);
  DeleteObject(brush);

  // A side of 0 gives a 1x1 monochrome bitmap, as Windows does.
  HBITMAP tiny = CreateBitmap(0, 5, 1, 8, nullptr);
  ASSERT_NE(tiny, HBITMAP{});
  BITMAP info = Describe(tiny);
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteObject(tiny));

  // CreateBitmapIndirect takes GetObject's description.
  BITMAP desc{0, 9, 2, 2, 1, 1, const_cast<uint8_t*>(bits.data())};
  HBITMAP again = CreateBitmapIndirect(&desc);
  ASSERT_NE(again, HBITMAP{});
  EXPECT_EQ(Describe(again).bmWidth, 9);
  DeleteObject(again);
}

TEST(BitmapsDeviceBits, CompatibleBitmapsTakeWhatTheDCDrawsOn) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP colour = CreateCompatibleBitmap(screen, 5, 4);
  EXPECT_EQ(Describe(colour).bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
  // A new memory DC holds its monochrome stock bitmap, so it makes monochrome bitmaps.
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP mono = CreateCompatibleBitmap(mem, 5, 4);
  EXPECT_EQ(Describe(mono).bmBitsPixel, 1);
  // With the colour bitmap selected it makes colour ones.
  HBITMAP old = SelectObject(mem, colour);
  HBITMAP second = CreateDiscardableBitmap(mem, 3, 3);
  EXPECT_EQ(Describe(second).bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
  HBITMAP empty = CreateCompatibleBitmap(screen, 0, 0);
  EXPECT_EQ(Describe(empty).bmBitsPixel, 1);
  EXPECT_EQ(CreateCompatibleBitmap(screen, -2, 4), HBITMAP{});
  EXPECT_EQ(CreateCompatibleBitmap(static_cast<HDC>(0x1234), 2, 2), HBITMAP{});
  SelectObject(mem, old);
  for (HBITMAP b : {colour, mono, second, empty}) EXPECT_TRUE(DeleteObject(b));
  DeleteDC(mem);
  DeleteDC(screen);
}

TEST(BitmapsDeviceBits, DimensionIsKeptAndAnsweredAsBefore) {
  HBITMAP bm = CreateBitmap(4, 4, 1, 1, nullptr);
  EXPECT_EQ(GetBitmapDimension(bm), 0u);
  EXPECT_EQ(SetBitmapDimension(bm, 254, 127), 0u);
  EXPECT_EQ(SetBitmapDimension(bm, 10, 20), static_cast<DWORD>(MAKELONG(254, 127)));
  EXPECT_EQ(GetBitmapDimension(bm), static_cast<DWORD>(MAKELONG(10, 20)));
  EXPECT_EQ(GetBitmapDimension(static_cast<HBITMAP>(0x1234)), 0u);
  EXPECT_EQ(SetBitmapDimension(static_cast<HBITMAP>(0x1234), 1, 1), 0u);
  DeleteObject(bm);
}

}  // namespace
