// Colours and palettes: nearest colours on each screen depth, palette-relative colours, and
// realizing logical palettes into the system palette of the 8-bit screen.
#include <gtest/gtest.h>

#include <memory>

#include "gdi_test_support.h"

namespace {

// A LOGPALETTE with room for its entries.
struct Palette {
  // LOGPALETTE declares a single entry, so the storage is sized by hand: 4 bytes for the two WORDs
  // in front and 4 for each entry, 16 bytes for three entries. The loop writes past the declared
  // array but stays inside `bytes`.
  explicit Palette(const std::vector<PALETTEENTRY>& entries) : bytes(4 + 4 * entries.size()) {
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) log->palPalEntry[i] = entries[i];
    handle = CreatePalette(log);
  }
  std::vector<unsigned char> bytes;
  // Not deleted by the struct. A test must select the palette out of every DC and then call
  // DeleteObject.
  HPALETTE handle{};
};

// Compares the colour only; peFlags is left out, so a test that cares about the flags checks them
// itself.
bool Same(const PALETTEENTRY& e, int r, int g, int b) {
  return e.peRed == r && e.peGreen == g && e.peBlue == b;
}

TEST(GdiPalette, EightBitScreenMapsPlainColoursToStaticOnes) {
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
  // The nearest colour has the smallest difference over the three channels. Grey 100 is 28 per
  // channel from 128 but 100 from black, while (10, 20, 30) is close enough to black to end there.
  EXPECT_EQ(GetNearestColor(dc, RGB(250, 5, 5)), RGB(255, 0, 0));
  EXPECT_EQ(GetNearestColor(dc, RGB(100, 100, 100)), RGB(128, 128, 128));
  EXPECT_EQ(GetNearestColor(dc, RGB(10, 20, 30)), RGB(0, 0, 0));
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(13)), RGB(255, 0, 0));  // the default palette
  EXPECT_EQ(GetSystemPaletteUse(dc), static_cast<UINT>(SYSPAL_STATIC));
  EXPECT_EQ(RealizePalette(dc), 0u);  // the default palette's colours are always there
  DeleteDC(dc);
}

TEST(GdiPalette, RealizingTakesFreeEntriesAndCountsChanges) {
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  Palette one({{10, 20, 30, 0}, {200, 100, 50, 0}, {255, 0, 0, 0}});
  ASSERT_NE(one.handle, HPALETTE{});
  EXPECT_EQ(SelectPalette(dc, one.handle, FALSE),
            static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
  // The answer counts logical entries mapped anew, not system entries used: red counts too,
  // although it lands on a static colour and only two free entries are taken.
  EXPECT_EQ(RealizePalette(dc), 3u);
  EXPECT_EQ(RealizePalette(dc), 0u);  // nothing moved since
  PALETTEENTRY sys[3] = {};
  // Static colours fill both ends of the system palette, so the first free entry is 10. The two
  // new colours take 10 and 11, and 12 is still unused.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 10, 3, sys), 3u);
  EXPECT_TRUE(Same(sys[0], 10, 20, 30));
  EXPECT_TRUE(Same(sys[1], 200, 100, 50));  // red shared the static entry
  EXPECT_TRUE(Same(sys[2], 0, 0, 0));
  // A null buffer asks for the size of the system palette.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256u);
  PALETTEENTRY tail[10] = {};
  // Entries 250 to 255 make 6, so the other four of the ten asked for are not filled.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 10, tail), 6u);  // the range ends at 255
  EXPECT_TRUE(Same(tail[5], 255, 255, 255));

  // Palette-relative colours reach the realized entries; plain ones do not.
  EXPECT_EQ(GetNearestColor(dc, PALETTERGB(12, 20, 30)), RGB(10, 20, 30));
  // The index is into the logical palette: 1 is its second colour, which sits at system entry 11.
  EXPECT_EQ(SetPixel(dc, 0, 0, PALETTEINDEX(1)), RGB(200, 100, 50));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 100, 50));
  EXPECT_EQ(GetNearestPaletteIndex(one.handle, RGB(199, 101, 50)), 1u);

  // A background palette takes only entries nobody holds.
  HDC other = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // 240 different colours are more than the 236 entries that are not static. PC_NOCOLLAPSE keeps
  // them from being matched to colours already in the system palette.
  std::vector<PALETTEENTRY> many;
  for (int i = 0; i < 240; ++i) {
    many.push_back(
        PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 77, PC_NOCOLLAPSE});
  }
  Palette two(many);
  SelectPalette(other, two.handle, TRUE);
  // All 240 count as newly mapped, although only 234 entries were free, 236 less the two `one`
  // holds. Its colours at 10 and 11 survive, so the first of these lands at 12.
  EXPECT_EQ(RealizePalette(other), 240u);
  EXPECT_EQ(GetSystemPaletteEntries(other, 10, 3, sys), 3u);
  EXPECT_TRUE(Same(sys[0], 10, 20, 30));
  EXPECT_TRUE(Same(sys[2], 0, 255, 77));
  // In the foreground it claims every entry that is not static.
  SelectPalette(other, two.handle, FALSE);
  // The first colour now moves from entry 12 to 10, over what `one` held. The check is a lower
  // bound, so it does not settle whether the colours that had no entry of their own count again.
  EXPECT_GE(RealizePalette(other), 234u);
  GetSystemPaletteEntries(other, 10, 1, sys);
  EXPECT_TRUE(Same(sys[0], 0, 255, 77));
  GetSystemPaletteEntries(other, 246, 1, sys);
  EXPECT_TRUE(Same(sys[0], 0xFF, 0xFB, 0xF0));  // statics stay

  // A palette selected somewhere is not deleted.
  EXPECT_FALSE(DeleteObject(one.handle));
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
  EXPECT_TRUE(DeleteObject(one.handle));
  SelectPalette(other, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
  EXPECT_TRUE(DeleteObject(two.handle));
  DeleteDC(dc);
  DeleteDC(other);
}

TEST(GdiPalette, ReservedEntriesAreNotSharedAndAnimate) {
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  Palette p({{255, 0, 0, PC_RESERVED}, {0, 0, 0, 0}});
  SelectPalette(dc, p.handle, FALSE);
  EXPECT_EQ(RealizePalette(dc), 2u);
  PALETTEENTRY sys{};
  GetSystemPaletteEntries(dc, 10, 1, &sys);
  EXPECT_TRUE(Same(sys, 255, 0, 0));  // its own entry, though red is a static colour
  const PALETTEENTRY blue{0, 0, 255, 0};
  // No RealizePalette follows: animation changes the system entry at once, and the logical entry
  // with it. The new colour comes with flags of 0, yet the entry stays reserved.
  AnimatePalette(p.handle, 0, 1, &blue);
  GetSystemPaletteEntries(dc, 10, 1, &sys);
  EXPECT_TRUE(Same(sys, 0, 0, 255));
  PALETTEENTRY got[2] = {};
  EXPECT_EQ(GetPaletteEntries(p.handle, 0, 2, got), 2u);
  EXPECT_TRUE(Same(got[0], 0, 0, 255));
  EXPECT_TRUE(got[0].peFlags & PC_RESERVED);
  // Only reserved entries animate.
  const PALETTEENTRY white{255, 255, 255, 0};
  // Entry 1 was made without PC_RESERVED, so the call leaves it black.
  AnimatePalette(p.handle, 1, 1, &white);
  GetPaletteEntries(p.handle, 1, 1, got);
  EXPECT_TRUE(Same(got[0], 0, 0, 0));
  // Unrealized, it counts every entry again.
  EXPECT_TRUE(UnrealizeObject(p.handle));
  EXPECT_EQ(RealizePalette(dc), 2u);
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(p.handle);
  DeleteDC(dc);
}

TEST(GdiPalette, EntriesResizeAndBadArguments) {
  Palette p({{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}});
  EXPECT_EQ(GetPaletteEntries(p.handle, 0, 0, nullptr), 3u);
  EXPECT_TRUE(ResizePalette(p.handle, 10));
  WORD count = 0;
  GetObject(p.handle, sizeof count, &count);
  EXPECT_EQ(count, 10);
  PALETTEENTRY buf[5] = {};
  // Ranges are cut at the end of the palette: with 10 entries, starting at 8 leaves 2, and
  // starting at 10 leaves none.
  EXPECT_EQ(GetPaletteEntries(p.handle, 8, 5, buf), 2u);
  EXPECT_EQ(GetPaletteEntries(p.handle, 10, 1, buf), 0u);
  const PALETTEENTRY e{9, 9, 9, 0};
  EXPECT_EQ(SetPaletteEntries(p.handle, 10, 1, &e), 0u);
  // Only entry 9 is left to set, so one is taken of the four asked for. `e` is a single entry, so
  // reading all four would run past it.
  EXPECT_EQ(SetPaletteEntries(p.handle, 9, 4, &e), 1u);
  EXPECT_FALSE(ResizePalette(p.handle, 0));
  // Stock palettes keep their size.
  EXPECT_FALSE(ResizePalette(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 4));
  EXPECT_EQ(GetNearestPaletteIndex(HPALETTE{}, 0), CLR_INVALID);
  // The version must be 0x300, as the Palette helper sets it; otherwise this is a well-formed
  // palette of one entry.
  LOGPALETTE bad{0x200, 1, {{0, 0, 0, 0}}};
  EXPECT_EQ(CreatePalette(&bad), HPALETTE{});
  EXPECT_EQ(CreatePalette(nullptr), HPALETTE{});
  DeleteObject(p.handle);
}

TEST(GdiPalette, RealizingOnAWindowTellsTheTopLevelWindows) {
  gditest::RegisterTestClass("GdiPaletteWindow", 0);
  HWND hwnd = CreateWindow("GdiPaletteWindow", "", WS_POPUP, 0, 0, 50, 50, HWND{}, HMENU{},
                           HINSTANCE{}, nullptr);
  ASSERT_NE(hwnd, HWND{});
  HDC dc = GetDC(hwnd);
  Palette p({{11, 22, 33, 0}});
  SelectPalette(dc, p.handle, FALSE);
  EXPECT_EQ(RealizePalette(dc), 1u);
  MSG msg{};
  // PM_REMOVE matters: a message left in the queue would be found by the second PeekMessage, which
  // has to show that nothing new came.
  ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_PALETTECHANGED, WM_PALETTECHANGED, PM_REMOVE));
  // wParam names the window whose DC realized the palette, so a window can recognise its own
  // change.
  EXPECT_EQ(msg.wParam, HandleValue(hwnd));
  // Realizing again changes nothing in the system palette: no message.
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_PALETTECHANGED, WM_PALETTECHANGED, PM_REMOVE));
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
  ReleaseDC(hwnd, dc);
  DeleteObject(p.handle);
  DestroyWindow(hwnd);
}

TEST(GdiPalette, TrueColourScreenTakesEveryColour) {
  // Set before CreateDC, so that the DC is made for a screen of this depth.
  platform::gdi::SetScreenDepth(24);
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
  // -1 stands for more colours than the capability counts.
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
  EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
  EXPECT_EQ(GetNearestColor(dc, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(GetNearestColor(dc, PALETTERGB(10, 20, 30)), RGB(10, 20, 30));
  Palette p({{1, 2, 3, 0}});
  SelectPalette(dc, p.handle, FALSE);
  // There is no system palette to change at this depth, so realizing counts nothing. A palette
  // index still works, as it is looked up directly in the logical palette.
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(0)), RGB(1, 2, 3));
  PALETTEENTRY e{};
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 1, &e), 0u);
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(p.handle);
  DeleteDC(dc);
}

TEST(GdiPalette, FourBitScreenHasSixteenColours) {
  platform::gdi::SetScreenDepth(4);
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 4);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 16);
  // Light grey 192 is only 8, 2 and 12 away. Below, a blue of 100 is 28 from dark blue at 128 but
  // 100 from black.
  EXPECT_EQ(GetNearestColor(dc, RGB(200, 190, 180)), RGB(192, 192, 192));
  EXPECT_EQ(GetNearestColor(dc, RGB(0, 0, 100)), RGB(0, 0, 128));
  DeleteDC(dc);
}

}  // namespace
