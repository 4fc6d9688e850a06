// Bitmaps from module resources (LoadBitmap), pattern brushes from bitmaps and packed DIBs
// filling with their 8x8 pattern aligned to the brush origin, and DCs drawing on a DIB.
#include <gtest/gtest.h>

#include "bitmaps_test_support.h"
#include "vlplatform/resources.h"

namespace {

using bmtest::Bytes;
using bmtest::Ink;
using bmtest::Locked;
using bmtest::MemoryCanvas;
using bmtest::Picture;

const HINSTANCE kModule = static_cast<HINSTANCE>(0x4B01);

const std::map<COLORREF, char> kLegend = {{RGB(255, 0, 0), 'r'},   {RGB(0, 0, 255), 'b'},
                                          {RGB(255, 255, 0), 'y'}, {RGB(255, 255, 255), '.'},
                                          {RGB(0, 0, 0), '#'},     {RGB(0, 255, 0), 'G'}};

// A .bmp file: the 14-byte file header, then the packed DIB.
Bytes BmpFile(const Bytes& info, const Bytes& bits) {
  Bytes file;
  bmtest::Put16(file, 0x4D42);
  bmtest::Put32(file, static_cast<uint32_t>(14 + info.size() + bits.size()));
  bmtest::Put16(file, 0);
  bmtest::Put16(file, 0);
  bmtest::Put32(file, static_cast<uint32_t>(14 + info.size()));
  return bmtest::Joined(bmtest::Joined(file, info), bits);
}

class LoadBitmapTest : public testing::Test {
 protected:
  void TearDown() override { platform::res::RemoveResources(kModule); }
};

TEST_F(LoadBitmapTest, ResourcesLoadByNameOrNumber) {
  platform::gdi::SetScreenDepth(24);
  const std::vector<COLORREF> four = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                                      RGB(0, 255, 0)};
  ASSERT_TRUE(platform::res::AddBitmapFile(kModule, "Faces",
                                           BmpFile(bmtest::InfoHeader(3, 2, 4, four, BI_RGB, 0, 4),
                                                   bmtest::DibBits(3, 4, {{0, 1, 2}, {3, 3, 0}}))));
  const std::vector<COLORREF> bw = {RGB(0, 0, 0), RGB(255, 255, 255)};
  ASSERT_TRUE(platform::res::AddBitmapFile(
      kModule, 101,
      BmpFile(bmtest::CoreHeader(4, 1, 1, bw), bmtest::DibBits(4, 1, {{1, 0, 0, 1}}))));

  HBITMAP faces = LoadBitmap(kModule, "FACES");  // names match whatever their case
  ASSERT_NE(faces, HBITMAP{});
  BITMAP desc{};
  GetObject(faces, sizeof desc, &desc);
  EXPECT_EQ(desc.bmWidth, 3);
  EXPECT_EQ(desc.bmHeight, 2);
  EXPECT_EQ(desc.bmBitsPixel, 24);  // the screen's depth
  HDC mem = CreateCompatibleDC(HDC{});
  HBITMAP old = SelectObject(mem, faces);
  EXPECT_EQ(Picture(mem, 0, 0, 3, 2, kLegend), (std::vector<std::string>{"rby", "GGr"}));

  // A black and white resource loads as a monochrome bitmap.
  HBITMAP mono = LoadBitmap(kModule, MAKEINTRESOURCE(101));
  ASSERT_NE(mono, HBITMAP{});
  GetObject(mono, sizeof desc, &desc);
  EXPECT_EQ(desc.bmBitsPixel, 1);
  SelectObject(mem, mono);
  EXPECT_EQ(Ink(mem, 0, 0, 4, 1), std::vector<std::string>{".##."});
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(faces);
  DeleteObject(mono);

  EXPECT_EQ(LoadBitmap(kModule, "missing"), HBITMAP{});
  EXPECT_EQ(LoadBitmap(kModule, nullptr), HBITMAP{});
  EXPECT_EQ(LoadBitmap(static_cast<HINSTANCE>(0x4B02), "Faces"), HBITMAP{});
  // A resource of the bitmap type that is no DIB loads nothing.
  platform::res::AddResource(kModule, RT_BITMAP, "junk", Bytes{40, 0, 0, 0, 1, 2});
  EXPECT_EQ(LoadBitmap(kModule, "junk"), HBITMAP{});
}

// The pattern's cell (0, 0) lies on the brush origin; a monochrome pattern paints its black
// pixels in the text colour and its white ones in the background colour.
TEST(BitmapsPatternBrush, MonochromePatternAlignsToTheBrushOrigin) {
  platform::gdi::SetScreenDepth(24);
  // Rows of the 8x8 pattern: one black pixel at (0, 0) and a black row 4; white elsewhere.
  const Bytes rows = {0x7F, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0x00, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows.data());
  HBRUSH brush = CreatePatternBrush(bm);
  ASSERT_NE(brush, HBRUSH{});
  DeleteObject(bm);  // the brush keeps its own copy
  LOGBRUSH log{};
  ASSERT_EQ(GetObject(brush, sizeof log, &log), static_cast<int>(sizeof log));
  EXPECT_EQ(log.lbStyle, BS_PATTERN);
  EXPECT_EQ(static_cast<uint16_t>(log.lbHatch), HandleValue(bm));

  MemoryCanvas c(12, 12);
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetBrushOrg(c.dc, 3, 2);
  HBRUSH old = SelectObject(c.dc, brush);
  ASSERT_TRUE(PatBlt(c.dc, 0, 0, 12, 12, PATCOPY));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      int px = ((x - 3) % 8 + 8) % 8, py = ((y - 2) % 8 + 8) % 8;
      bool black = (px == 0 && py == 0) || py == 4;
      EXPECT_EQ(GetPixel(c.dc, x, y), black ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;
    }
  }
  SelectObject(c.dc, old);
  DeleteObject(brush);
}

// A colour bitmap's pattern keeps its colours; only the top-left 8x8 of a larger one counts.
TEST(BitmapsPatternBrush, ColourPatternRepeatsEveryEightPixels) {
  platform::gdi::SetScreenDepth(24);
  MemoryCanvas source(10, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x)
      SetPixel(source.dc, x, y, x >= 8 || y >= 8 ? RGB(0, 255, 0) : RGB(x * 30, y * 30, 0));
  }
  HBRUSH brush = CreatePatternBrush(source.bitmap);
  MemoryCanvas c(20, 4);
  HBRUSH old = SelectObject(c.dc, brush);
  RECT all{0, 0, 20, 4};
  FillRect(c.dc, &all, brush);
  for (int x : {0, 5, 8, 13, 16, 19}) {
    EXPECT_EQ(GetPixel(c.dc, x, 3), RGB((x % 8) * 30, 90, 0)) << x;
  }
  SelectObject(c.dc, old);
  DeleteObject(brush);
  EXPECT_EQ(CreatePatternBrush(static_cast<HBITMAP>(0x1234)), HBRUSH{});
}

// A DIB pattern's top row is the DIB's last scan line; its colours are the DIB's own.
TEST(BitmapsPatternBrush, DibPatternBrushUsesTheDibsColours) {
  platform::gdi::SetScreenDepth(24);
  const std::vector<COLORREF> two = {RGB(255, 255, 0), RGB(0, 0, 255)};
  HGLOBAL packed = bmtest::ToGlobal(
      bmtest::Joined(bmtest::InfoHeader(2, 2, 1, two), bmtest::DibBits(2, 1, {{0, 1}, {1, 1}})));
  HBRUSH brush = CreateDIBPatternBrush(packed, DIB_RGB_COLORS);
  ASSERT_NE(brush, HBRUSH{});
  GlobalFree(packed);  // the brush made its own copy
  LOGBRUSH log{};
  GetObject(brush, sizeof log, &log);
  EXPECT_EQ(log.lbStyle, BS_DIBPATTERN);
  MemoryCanvas c(4, 3);
  SetTextColor(c.dc, RGB(255, 0, 0));  // not used: the DIB has colours of its own
  HBRUSH old = SelectObject(c.dc, brush);
  PatBlt(c.dc, 0, 0, 4, 3, PATCOPY);
  EXPECT_EQ(Picture(c.dc, 0, 0, 4, 3, kLegend), (std::vector<std::string>{"ybyb", "bbbb", "ybyb"}));
  SelectObject(c.dc, old);
  DeleteObject(brush);
  // Through CreateBrushIndirect as well.
  HGLOBAL again = bmtest::ToGlobal(
      bmtest::Joined(bmtest::InfoHeader(2, 2, 1, two), bmtest::DibBits(2, 1, {{0, 1}, {1, 1}})));
  LOGBRUSH indirect{BS_DIBPATTERN, DIB_RGB_COLORS, static_cast<int16_t>(HandleValue(again))};
  HBRUSH second = CreateBrushIndirect(&indirect);
  EXPECT_NE(second, HBRUSH{});
  DeleteObject(second);
  GlobalFree(again);
  EXPECT_EQ(CreateDIBPatternBrush(HGLOBAL{}, DIB_RGB_COLORS), HBRUSH{});
}

// What is drawn on a DIB's DC reaches the DIB's bits, each pixel as its nearest table colour,
// when the DC is deleted.
TEST(BitmapsDibDC, DrawingReachesTheCallersBits) {
  const std::vector<COLORREF> colors = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255),
                                        RGB(0, 0, 0)};
  const Bytes info = bmtest::InfoHeader(4, 2, 4, colors, BI_RGB, 0, 4);
  Locked dib(bmtest::Joined(info, bmtest::DibBits(4, 4, {{0, 0, 1, 1}, {2, 2, 0, 0}})));
  HDC dc = CreateDC("DIB", nullptr, nullptr, dib.data());
  ASSERT_NE(dc, HDC{});
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 4);
  EXPECT_EQ(Picture(dc, 0, 0, 4, 2, kLegend), (std::vector<std::string>{"..rr", "bb.."}));
  SetPixel(dc, 0, 0, RGB(250, 10, 10));  // nearest: red
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT r{2, 1, 4, 2};
  FillRect(dc, &r, black);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(Bytes(dib.data() + info.size(), dib.data() + info.size() + 8),
            bmtest::DibBits(4, 4, {{1, 0, 1, 1}, {2, 2, 3, 3}}));
  // A block freed before its DC goes gets nothing written into it.
  HGLOBAL gone = bmtest::ToGlobal(bmtest::Joined(info, Bytes(8, 0)));
  HDC late = CreateDC("DIB", nullptr, nullptr, GlobalLock(gone));
  ASSERT_NE(late, HDC{});
  PatBlt(late, 0, 0, 4, 2, BLACKNESS);
  GlobalUnlock(gone);
  GlobalFree(gone);
  EXPECT_TRUE(DeleteDC(late));
  // Compressed DIBs cannot be drawn on, and nothing is no DIB.
  Locked rle(bmtest::Joined(bmtest::InfoHeader(4, 2, 4, colors, BI_RLE4, 2, 4), Bytes{0, 1}));
  EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, rle.data()), HDC{});
  EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, nullptr), HDC{});
}

}  // namespace
