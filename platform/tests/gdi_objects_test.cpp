// GDI objects and DC state: selection answers, what may be deleted, descriptions, handle
// counts, bitmap selection rules, SaveDC/RestoreDC and device capabilities.
#include <gtest/gtest.h>

#include <cstring>

#include "core/handle_table.h"
#include "gdi/gdi_objects.h"
#include "gdi_test_support.h"

namespace {

using platform::HandleKind;
using platform::LiveHandleCount;

// Adds up the live handles of six kinds; fonts are not among them. The counts cover every live
// handle, not just one test's, so only the difference between two calls means anything.
size_t Objects() {
  return LiveHandleCount(HandleKind::DC) + LiveHandleCount(HandleKind::Pen) +
         LiveHandleCount(HandleKind::Brush) + LiveHandleCount(HandleKind::Region) +
         LiveHandleCount(HandleKind::Palette) + LiveHandleCount(HandleKind::Bitmap);
}

// A device bitmap as the bitmap code makes them, for the selection rules.
HBITMAP TestBitmap(int w, int h, int bits) {
  // The handle table takes the bitmap over through the moved pointer, so a test gives it back with
  // DeleteObject, which works only once no DC holds it.
  auto bm = std::make_unique<platform::gdi::Bitmap>();
  bm->bitsPixel = bits;
  bm->surface = std::make_shared<platform::gdi::Surface>(w, h);
  return platform::NewHandle<HBITMAP>(HandleKind::Bitmap, std::move(bm));
}

TEST(GdiObjects, SelectionAnswersThePreviousObjectAndGuardsDeletion) {
  HDC dc = CreateCompatibleDC(HDC{});
  // Counted with the DC already made but before the pen and brush, which is why the closing check
  // expects one less than this.
  size_t before = Objects();
  HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  // A fresh DC holds the stock black pen and white brush, so those are the first answers.
  EXPECT_EQ(SelectObject(dc, red), static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(SelectObject(dc, hatch), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_FALSE(DeleteObject(red));  // selected
  EXPECT_FALSE(DeleteObject(hatch));
  // Selecting another pen is what releases `red`. The hatch brush stays selected on purpose, for
  // the DeleteDC step below.
  EXPECT_EQ(SelectObject(dc, static_cast<HPEN>(GetStockObject(NULL_PEN))), red);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_FALSE(DeleteObject(red));  // already gone
  // A selection that fails changes nothing.
  EXPECT_EQ(SelectObject(dc, static_cast<HGDIOBJ>(0x1234)), HGDIOBJ{});
  EXPECT_EQ(SelectObject(HDC{}, static_cast<HGDIOBJ>(hatch)), HGDIOBJ{});
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), GetStockObject(BLACK_BRUSH));
  // Neither index names a stock object, so the answer is a null handle.
  EXPECT_EQ(GetStockObject(9), HGDIOBJ{});
  EXPECT_EQ(GetStockObject(17), HGDIOBJ{});
  // Deleting the DC gives up what it held.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // The brush was never selected out; this succeeds only because deleting the DC released it. The
  // same call failed above.
  EXPECT_TRUE(DeleteObject(hatch));
  EXPECT_EQ(Objects(), before - 1);  // everything made here is gone, and the DC
}

TEST(GdiObjects, GetObjectDescribesWithinTheGivenSize) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof(lp), &lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, PS_DASH);
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(COLORREF{lp.lopnColor}, RGB(1, 2, 3));
  // The 0xEE fill shows where copying stops: with a size of 4, bytes 0 to 3 are written and byte 4
  // must keep its filler.
  unsigned char part[10];
  std::memset(part, 0xEE, sizeof part);
  EXPECT_EQ(GetObject(pen, 4, part), 4);
  EXPECT_EQ(part[4], 0xEE);
  // A null buffer asks for the full size, while a real buffer with size 0 gets nothing copied and
  // answers 0.
  EXPECT_EQ(GetObject(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(GetObject(pen, 0, part), 0);

  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(9, 8, 7));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(brush, sizeof(lb), &lb), static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(lb.lbHatch, HS_BDIAGONAL);

  LOGFONT lf{};
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof(lf), &lf),
            static_cast<int>(sizeof(LOGFONT)));
  EXPECT_STREQ(lf.lfFaceName, "System");
  EXPECT_EQ(lf.lfHeight, 16);

  // A palette describes itself only by its entry count, one WORD, hence the answer of 2 bytes and
  // not the size of its entries.
  WORD entries = 0;
  EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof(entries), &entries), 2);
  EXPECT_EQ(entries, 20);
  EXPECT_EQ(GetObject(static_cast<HGDIOBJ>(0x1234), sizeof(lp), &lp), 0);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(GdiObjects, CreationRefusesUnknownStyles) {
  // Both values lie one past the last known style: PS_INSIDEFRAME is 6 and HS_DIAGCROSS is 5.
  EXPECT_EQ(CreatePen(7, 1, 0), HPEN{});
  EXPECT_EQ(CreateHatchBrush(6, 0), HBRUSH{});
  // BS_HOLLOW and BS_NULL are two names for one value. A hollow brush is still a real object with
  // a handle, so it is deleted at the end.
  LOGBRUSH hollow{BS_HOLLOW, 0, 0};
  HBRUSH none = CreateBrushIndirect(&hollow);
  ASSERT_NE(none, HBRUSH{});
  LOGBRUSH got{};
  GetObject(none, sizeof got, &got);
  EXPECT_EQ(got.lbStyle, BS_NULL);
  // For BS_PATTERN, lbHatch carries a bitmap handle, so creation fails when that handle names no
  // bitmap.
  LOGBRUSH pattern{BS_PATTERN, 0, 0x1234};  // no such bitmap
  EXPECT_EQ(CreateBrushIndirect(&pattern), HBRUSH{});
  LOGBRUSH odd{9, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&odd), HBRUSH{});
  EXPECT_EQ(CreatePenIndirect(nullptr), HPEN{});
  DeleteObject(none);
}

// A bitmap is in one memory DC at a time; it fits when it is monochrome or of the depth of
// the device the DC was made for. A memory DC answers for its bitmap's depth.
TEST(GdiObjects, BitmapSelectionRules) {
  HDC one = CreateCompatibleDC(HDC{});
  HDC two = CreateCompatibleDC(HDC{});
  EXPECT_EQ(GetDeviceCaps(one, BITSPIXEL), 1);  // the stock 1x1 monochrome bitmap
  HBITMAP colour = TestBitmap(16, 8, 8);
  HBITMAP mono = TestBitmap(16, 8, 1);
  HBITMAP deep = TestBitmap(16, 8, 24);
  // Kept because selecting it back is how a DC lets go of its bitmap. `two` answers the same
  // handle below: the stock bitmap sits in both DCs at once, unlike the bitmaps made here.
  HBITMAP stock = SelectObject(one, colour);
  ASSERT_NE(stock, HBITMAP{});
  BITMAP info{};
  EXPECT_EQ(GetObject(stock, sizeof info, &info), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  // Rows are padded to whole 16-bit words, so a single 1-bit pixel still takes 2 bytes.
  EXPECT_EQ(info.bmWidthBytes, 2);
  EXPECT_EQ(GetDeviceCaps(one, BITSPIXEL), 8);
  EXPECT_EQ(SelectObject(two, colour), HBITMAP{});  // already in `one`
  EXPECT_EQ(SelectObject(two, deep), HBITMAP{});    // the screen has 8 bits
  EXPECT_EQ(SelectObject(two, mono), stock);
  EXPECT_FALSE(DeleteObject(colour));
  // Drawing goes to the selected bitmap.
  PatBlt(one, 0, 0, 16, 8, BLACKNESS);
  // (15, 7) is the last pixel of the 16 x 8 bitmap; x = 16 is the first column outside it and has
  // no colour to answer.
  EXPECT_EQ(GetPixel(one, 15, 7), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(one, 16, 0), CLR_INVALID);
  // A window or display DC takes no bitmap.
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(SelectObject(screen, deep), HBITMAP{});
  DeleteDC(screen);
  EXPECT_TRUE(DeleteDC(one));
  EXPECT_TRUE(DeleteObject(colour));  // free once its DC is gone
  // The other way to free a bitmap: the stock one goes back in, `mono` comes out as the answer,
  // and the DC lives on.
  EXPECT_EQ(SelectObject(two, stock), mono);
  EXPECT_TRUE(DeleteObject(mono));
  EXPECT_TRUE(DeleteObject(deep));
  EXPECT_FALSE(DeleteObject(stock));
  DeleteDC(two);
}

TEST(GdiObjects, SaveAndRestoreDC) {
  HDC dc = CreateCompatibleDC(HDC{});
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SetTextColor(dc, RGB(1, 1, 1));
  // SaveDC answers the level it saved, counting from 1. This first level holds the state before
  // the pen, the mapping mode and the second text colour.
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, pen);
  SetMapMode(dc, MM_TWIPS);
  SetTextColor(dc, RGB(2, 2, 2));
  EXPECT_EQ(SaveDC(dc), 2);
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, R2_XORPEN);
  EXPECT_EQ(SaveDC(dc), 3);
  // With three levels saved, only 1 to 3 and -1 to -3 name one. The refused calls drop no level,
  // or the -2 below would land elsewhere.
  EXPECT_FALSE(RestoreDC(dc, 4));
  EXPECT_FALSE(RestoreDC(dc, -4));
  EXPECT_FALSE(RestoreDC(dc, 0));
  // A negative level counts back from the newest: -1 is level 3 and -2 is level 2. Restoring drops
  // that level and those above it, so only level 1 is left.
  EXPECT_TRUE(RestoreDC(dc, -2));  // back to the state level 2 saved
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetMapMode(dc), MM_TWIPS);
  EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
  EXPECT_FALSE(RestoreDC(dc, 2));  // that level is gone
  // Level 2 was saved with the pen selected, so restoring it keeps the pen in use. Level 1 is
  // older than the selection and frees it.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_TRUE(DeleteObject(pen));  // no longer selected
  EXPECT_FALSE(RestoreDC(dc, -1));
  DeleteDC(dc);
}

TEST(GdiObjects, ModesRefuseUnknownValues) {
  HDC dc = CreateCompatibleDC(HDC{});
  EXPECT_EQ(SetBkMode(dc, 3), 0);
  EXPECT_EQ(SetPolyFillMode(dc, 0), 0);
  // A setter that accepts its value answers the previous one, here the mode a new DC starts with;
  // the refused modes above answer 0.
  EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
  EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
  // Colour calls fail with CLR_INVALID and not 0, since 0 is black, a valid colour.
  EXPECT_EQ(GetBkColor(HDC{}), CLR_INVALID);
  EXPECT_EQ(SetTextColor(HDC{}, 0), CLR_INVALID);
  DeleteDC(dc);
}

TEST(GdiObjects, DeviceCapsOfTheScreen) {
  // The driver name matches in any case; the other tests write it in capitals.
  HDC ic = CreateIC("display", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, HDC{});
  struct Cap {
    int index, value;
  };
  // The sizes in millimetres follow from 96 dpi: 640 / 96 * 25.4 is 169.3, and 480 / 96 * 25.4 is
  // 127. ASPECTXY is the diagonal of 36 by 36, about 50.9. NUMCOLORS counts the 20 static colours,
  // not the 256 palette entries.
  const Cap caps[] = {{TECHNOLOGY, DT_RASDISPLAY},
                      {HORZRES, 640},
                      {VERTRES, 480},
                      {LOGPIXELSX, 96},
                      {LOGPIXELSY, 96},
                      {BITSPIXEL, 8},
                      {PLANES, 1},
                      {NUMCOLORS, 20},
                      {SIZEPALETTE, 256},
                      {NUMRESERVED, 20},
                      {HORZSIZE, 169},
                      {VERTSIZE, 127},
                      {ASPECTX, 36},
                      {ASPECTY, 36},
                      {ASPECTXY, 51}};
  for (const Cap& c : caps) EXPECT_EQ(GetDeviceCaps(ic, c.index), c.value) << c.index;
  EXPECT_TRUE(GetDeviceCaps(ic, RASTERCAPS) & RC_PALETTE);
  EXPECT_TRUE(GetDeviceCaps(ic, RASTERCAPS) & RC_BITBLT);
  EXPECT_EQ(GetDeviceCaps(ic, 999), 0);
  // An information context answers questions but draws nothing.
  EXPECT_EQ(SetPixel(ic, 1, 1, 0), CLR_INVALID);
  EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), HDC{});
  EXPECT_EQ(CreateDC("NOSUCH", "Printer", "LPT1:", nullptr), HDC{});
  DeleteDC(ic);
}

// `data` is the address of the vector to fill. Calls 1 to 24 return 1 to go on; the 25th makes the
// size 25 and returns 0 to stop.
int CountPens(void* logPen, LPARAM data) {
  auto* seen = reinterpret_cast<std::vector<LOGPEN>*>(data);
  seen->push_back(*static_cast<LOGPEN*>(logPen));
  return seen->size() < 25 ? 1 : 0;
}

TEST(GdiObjects, EnumObjectsListsTheDevicePensAndBrushes) {
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  std::vector<LOGPEN> pens;
  // EnumObjects answers what the callback returned last, so 0 here means that it was stopped.
  EXPECT_EQ(
      EnumObjects(dc, OBJ_PEN, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(CountPens)),
                  reinterpret_cast<LPARAM>(&pens)),
      0);
  ASSERT_EQ(pens.size(), 25u);  // stopped by the callback
  EXPECT_EQ(pens[0].lopnStyle, PS_SOLID);
  // The limit of 25 is high enough to reach index 20, where a dashed pen is expected.
  EXPECT_EQ(pens[20].lopnStyle, PS_DASH);
  // Type 3 is neither OBJ_PEN nor OBJ_BRUSH. The callback must not run here at all: with 0 as its
  // data it would write through a null pointer.
  EXPECT_EQ(
      EnumObjects(dc, 3, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(CountPens)), 0), 0);
  DeleteDC(dc);
}

// Brushes can be unrealized but pens cannot. The palette tests cover the call on a palette.
TEST(GdiObjects, UnrealizeObject) {
  HBRUSH b = CreateSolidBrush(0);
  EXPECT_TRUE(UnrealizeObject(b));
  HPEN p = CreatePen(PS_SOLID, 1, 0);
  EXPECT_FALSE(UnrealizeObject(static_cast<HGDIOBJ>(p)));
  DeleteObject(b);
  DeleteObject(p);
}

}  // namespace
