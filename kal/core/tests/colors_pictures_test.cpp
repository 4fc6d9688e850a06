// Picture characters: bitmaps and metafiles drawn at their slot's size (drawing log and
// pixels), metafiles kept isotropic, picture runs through the painted-segment cache, and
// embedded control windows moved to their place or outlined while the page view scrolls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "format/fonts/font_slots.h"
#include "core/render/draw_colors.h"
#include "core/render/frames_draw.h"
#include "core/render/paint_cache.h"
#include "core/window/window_proc.h"
#include "kal.h"
#include "vlplatform/gdi.h"
#include "testsupport/test_pictures.h"
#include "testsupport/wndproc_fixture.h"

namespace {

using kaltest::MakeDib;
using platform::gdi::DrawLogEntry;

// A metafile of 100 x 50 units: a red rectangle over all of it.
HMETAFILE MakeMetafile() {
  // CreateMetaFile with no file name records in memory; CloseMetaFile ends the recording and
  // returns the handle, which the caller then owns. The recorded calls draw nothing until the
  // metafile is played.
  HDC mf = CreateMetaFile(nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(mf, static_cast<HGDIOBJ>(red));
  // The null pen keeps the default black outline out of the recording, so the pixel probes near
  // the edges meet red.
  SelectObject(mf, GetStockObject(NULL_PEN));
  Rectangle(mf, 0, 0, 100, 50);
  // The brush is taken out of the DC before the recording closes and is deleted last, because GDI
  // doesn't delete an object that is still selected.
  SelectObject(mf, old);
  HMETAFILE made = CloseMetaFile(mf);
  DeleteObject(red);
  return made;
}

// Shared fixture: one control window, its state and its DC. The helpers build picture slots in the
// window's font table, and the tests then check the calls logged for the window and the pixels in
// its DC. ColorsControls below extends it with a child button.
class ColorsPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // s_ and dc_ are borrowed from window_ and are valid only while it lives; nothing here frees
    // them. The fatal check on s_ comes before it is dereferenced.
    s_ = window_.state();
    ASSERT_NE(s_, nullptr);
    dc_ = s_->hDC;
  }

  // A picture slot of `kind`, `width` x `height` pixels on the screen.
  int16_t PictureSlot(int16_t kind, int16_t width, int16_t height) {
    const int16_t slot = kal::AllocFontSlot(s_);
    EXPECT_GT(slot, 0);
    kal::FontEntry& f = s_->fontTable.items[slot];
    f.inUse = 1;
    f.styleBits = 0x0080;
    f.pictKind = kind;
    // The setter takes the height before the width, the reverse of this helper's own parameters:
    // DibSlot(30, 20) ends here as 20, 30.
    kal::SetPictEntrySize(s_, slot, height, width);
    return slot;
  }
  int16_t DibSlot(int16_t width, int16_t height) {
    const int16_t slot = PictureSlot(0, width, height);
    kal::FontEntry& f = s_->fontTable.items[slot];
    // The bitmap is kept as two global handles, header and bits, both filled by MakeDib. The tests
    // expect a source of 2 x 2 pixels, one colour in each.
    MakeDib(&f.hDibInfo, &f.hDibBits);
    return slot;
  }
  int16_t MetafileSlot(int16_t kind, int16_t width, int16_t height) {
    const int16_t slot = PictureSlot(kind, width, height);
    kal::FontEntry& f = s_->fontTable.items[slot];
    f.hMetafile = MakeMetafile();
    // These must agree with the 100 x 50 rectangle recorded by MakeMetafile: the scale is worked
    // out from them, so other numbers would make the picture miss the edges of its slot.
    f.pictWords1[0] = 100;  // the stored size
    f.pictWords1[1] = 50;
    return slot;
  }
  // The device point of a logical text point.
  POINT Device(int x, int y) {
    // The result depends on the origins dc_ has at this moment, so a test that scrolls must call
    // SetWindowOrg first, or the expected point belongs to another view.
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    LPtoDP(dc_, &p, 1);
    return p;
  }
  // Picks the logged calls of one name in the order they were made. The log itself is left as it
  // is, so one drawing can be asked for several names in turn.
  std::vector<DrawLogEntry> Calls(const char* name) {
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : platform::gdi::WindowLog(window_.hwnd()))
      if (e.call == name) out.push_back(e);
    return out;
  }
  void StartLog() {
    // Stopping and starting again leaves an empty log. Tests that draw twice rely on this: their
    // second check must not find the entries of the first drawing.
    platform::gdi::StopWindowLog(window_.hwnd());
    platform::gdi::StartWindowLog(window_.hwnd());
  }

  wndproc::ControlWindow window_;
  kal::WindowState* s_ = nullptr;
  HDC dc_{};
};

TEST_F(ColorsPictures, BitmapIsStretchedToTheSlotSizeForEachCopy) {
  const int16_t slot = DibSlot(30, 20);
  StartLog();
  // The last argument is a repeat count: two copies of a 30 pixel wide slot start at x = 10 and x
  // = 40, on the same y.
  ASSERT_EQ(kal::DrawPicture(s_, dc_, 10, 4, slot, 2), 1);
  const auto calls = Calls("StretchDIBits");
  ASSERT_EQ(calls.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const POINT at = Device(10 + 30 * i, 4);
    // The logged arguments run target x, y, width, height, then source x, y, width, height, then
    // the raster operation. The target is the slot's 30 x 20 and the source the whole 2 x 2
    // bitmap.
    EXPECT_EQ(calls[i].args, (std::vector<int>{at.x, at.y, 30, 20, 0, 0, 2, 2, int(SRCCOPY)}));
  }
  // Each quarter of the slot shows one source pixel.
  struct Probe {
    // Logical points, as GetPixel takes them. The first copy covers x 10 to 39 and y 4 to 23, so
    // its quarters meet at x = 25 and y = 14: (17, 8) is upper left and (32, 20) lower right. The
    // second copy's quarters meet at x = 55.
    int x, y;
    COLORREF color;
  } probes[] = {{17, 8, RGB(0, 0, 255)},  {32, 8, RGB(255, 255, 0)}, {17, 20, RGB(255, 0, 0)},
                {32, 20, RGB(0, 255, 0)}, {47, 8, RGB(0, 0, 255)},   {62, 20, RGB(0, 255, 0)}};
  for (const Probe& p : probes) EXPECT_EQ(GetPixel(dc_, p.x, p.y), p.color) << p.x << "," << p.y;
  EXPECT_EQ(GetStretchBltMode(dc_), BLACKONWHITE) << "the DC's stretch mode is put back";
}

TEST_F(ColorsPictures, MetafileIsScaledFromItsStoredSize) {
  // The slot has the proportions of the stored size: 100 to 40 and 50 to 20 are both a factor of
  // 0.4, so the recorded rectangle fills the slot exactly.
  const int16_t slot = MetafileSlot(1, 40, 20);
  StartLog();
  ASSERT_EQ(kal::DrawPicture(s_, dc_, 8, 6, slot, 1), 1);
  const auto calls = Calls("Rectangle");
  ASSERT_EQ(calls.size(), 1u);
  const POINT at = Device(8, 6);
  EXPECT_EQ(calls[0].args, (std::vector<int>{at.x, at.y, at.x + 40, at.y + 20}));
  // The picture covers x 8 to 47 and y 6 to 25. The first two points lie just inside opposite
  // corners, the third just right of the picture, where the white background must be untouched.
  EXPECT_EQ(GetPixel(dc_, 10, 8), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 46, 24), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 50, 8), RGB(255, 255, 255));
  // The window DC keeps its mapping.
  EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
  // Playing a metafile needs another mapping for a while. If an origin or extent stayed changed,
  // the same logical point would now give another device x.
  EXPECT_EQ(Device(8, 6).x, at.x);
}

TEST_F(ColorsPictures, IsotropicMetafileKeepsItsAspect) {
  // Kind 3 takes the smaller of the two scales for both directions: 40 / 100 = 0.4 across and 40 /
  // 50 = 0.8 down. With 0.4 the height becomes 20, so the lower half of the 40 pixel high slot
  // stays empty.
  const int16_t slot = MetafileSlot(3, 40, 40);
  StartLog();
  kal::DrawPicture(s_, dc_, 8, 6, slot, 1);
  const auto calls = Calls("Rectangle");
  ASSERT_EQ(calls.size(), 1u);
  const POINT at = Device(8, 6);
  EXPECT_EQ(calls[0].args, (std::vector<int>{at.x, at.y, at.x + 40, at.y + 20}));
}

TEST_F(ColorsPictures, ScrolledViewDrawsPicturesAtTheirViewPosition) {
  const int16_t slot = MetafileSlot(1, 40, 20);
  s_->scrollX = 30;
  s_->scrollY = 12;
  // The DC's origin has to follow the scroll fields. Logical x 50 then lies 50 - 30 = 20 pixels
  // into the text area, which is what the check on at.x expects.
  SetWindowOrg(dc_, s_->scrollX, s_->scrollY);
  StartLog();
  kal::DrawPicture(s_, dc_, 50, 20, slot, 1);
  const auto calls = Calls("Rectangle");
  ASSERT_EQ(calls.size(), 1u);
  const POINT at = Device(50, 20);
  EXPECT_EQ(at.x, s_->textRect.left + 20);
  EXPECT_EQ(calls[0].args, (std::vector<int>{at.x, at.y, at.x + 40, at.y + 20}));
}

TEST_F(ColorsPictures, DrawnPicturesDropTheWindowPalette) {
  kal::SetDrawColors(
      s_, dc_, 'T',
      KALCREATEFONT(window_.hwnd(), -1, 1, "Arial", 12, 0, RGB(201, 77, 133), 0x00FFFFFF, 0, 0));
  // A fatal check, because without a palette at this point the later check that it is gone would
  // pass without proving anything.
  ASSERT_TRUE(!!s_->hPalette);
  kal::DrawPicture(s_, dc_, 0, 0, DibSlot(4, 4), 1);
  EXPECT_FALSE(!!s_->hPalette);
  kal::SetDrawColors(s_, dc_, 'T', 0);
  EXPECT_TRUE(!!s_->hPalette) << "the next colour selection makes it again";
}

TEST_F(ColorsPictures, BrokenPicturesDrawNothing) {
  const int16_t dib = DibSlot(30, 20);
  // A header block too small for its header, and a metafile without a stored size.
  kal::FontEntry& f = s_->fontTable.items[dib];
  // Eight bytes hold only the first two fields of a BITMAPINFOHEADER, while the size field written
  // into them claims the full 40. Drawing must compare the claim with the size of the block
  // instead of reading past its end.
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  const DWORD size = sizeof(BITMAPINFOHEADER);
  std::memcpy(GlobalLock(small), &size, sizeof size);
  GlobalUnlock(small);
  // The good header block is freed before its handle is overwritten, as nothing else would still
  // know the handle.
  GlobalFree(f.hDibInfo);
  f.hDibInfo = small;
  const int16_t mf = MetafileSlot(1, 40, 20);
  // Only the width is cleared and the height stays 50, so one missing side is enough to leave the
  // metafile without a usable scale.
  s_->fontTable.items[mf].pictWords1[0] = 0;
  const int16_t text = 0;
  StartLog();
  // Beside the two damaged pictures the loop passes slot 0, which got no picture here, and the ids
  // -1 and 400, which the test never allocated. All five calls answer 1, so that answer doesn't
  // tell a caller that something was drawn.
  for (int16_t slot : {dib, mf, text, int16_t{-1}, int16_t{400}})
    EXPECT_EQ(kal::DrawPicture(s_, dc_, 0, 0, slot, 1), 1);
  EXPECT_TRUE(Calls("StretchDIBits").empty());
  EXPECT_TRUE(Calls("Rectangle").empty());
  EXPECT_EQ(kal::DrawPictureRun(s_, dc_, 0, 0, nullptr, dib, 1), 1);
}

TEST_F(ColorsPictures, PictureRunFillsAroundTheBitmapAndIsCached) {
  const int16_t slot = DibSlot(30, 20);
  // Selecting the colours of slot 0 first gives the fills the white background that is checked
  // below.
  kal::SetDrawColors(s_, dc_, 'T', 0);
  s_->paintCacheValid = 1;
  RECT rect{10, 0, 40, 30};  // 6 pixels above the picture, 4 below
  StartLog();
  ASSERT_EQ(kal::DrawPictureRun(s_, dc_, 10, 6, &rect, slot, 1), 1);
  EXPECT_EQ(s_->fontTable.items[slot].pictX, 10);
  EXPECT_EQ(s_->fontTable.items[slot].pictY, 6);
  EXPECT_EQ(Calls("StretchDIBits").size(), 1u);
  const auto fills = Calls("ExtTextOut");
  // The rectangle is as wide as the picture, 10 to 40, so nothing is left over at the sides. Down
  // it runs from 0 to 30 and the picture from 6 to 26, which leaves one strip above and one below.
  ASSERT_EQ(fills.size(), 2u);
  for (const DrawLogEntry& e : fills) {
    // An ExtTextOut without characters serves as a solid fill: only its rectangle is painted, in
    // the background colour.
    EXPECT_TRUE(e.text.empty());
    EXPECT_EQ(e.bkColor, RGB(255, 255, 255));
  }
  // A run the cache answers as on the screen (an empty rectangle always is) draws nothing,
  // and the pass's foreground palette selection is spent.
  StartLog();
  s_->paletteForeground = 1;
  RECT empty{10, 6, 10, 26};
  ASSERT_EQ(kal::DrawPictureRun(s_, dc_, 10, 6, &empty, slot, 1), 1);
  EXPECT_TRUE(platform::gdi::WindowLog(window_.hwnd()).empty());
  EXPECT_EQ(s_->paletteForeground, 0);
}

TEST_F(ColorsPictures, MetafileRunFillsItsWholeRectangle) {
  const int16_t slot = MetafileSlot(1, 40, 20);
  kal::SetDrawColors(s_, dc_, 'T', 0);
  // The picture stands at y = 6 and is 20 high, so the rectangle ends at its lower edge, 26.
  RECT rect{0, 0, 40, 26};
  StartLog();
  kal::DrawPictureRun(s_, dc_, 0, 6, &rect, slot, 1);
  const auto fills = Calls("ExtTextOut");
  // Unlike the bitmap run, which fills only the strips around its picture, a metafile run clears
  // its whole rectangle in one call and plays the picture over it.
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].text, " ");
  EXPECT_EQ(Calls("Rectangle").size(), 1u);
}

TEST_F(ColorsPictures, RunLeftOfTheWindowOnlyRecordsItsPosition) {
  const int16_t slot = DibSlot(30, 20);
  // The run ends at x = 50 and the view begins at 100, so no part of it can show.
  s_->scrollX = 100;
  RECT rect{20, 0, 50, 20};
  StartLog();
  kal::DrawPictureRun(s_, dc_, 20, 0, &rect, slot, 1);
  // The recorded position is relative to the view: 20 - 100 = -80. It is stored even though the
  // run is skipped.
  EXPECT_EQ(s_->fontTable.items[slot].pictX, -80);
  EXPECT_TRUE(platform::gdi::WindowLog(window_.hwnd()).empty());
}

TEST_F(ColorsPictures, BackgroundPicturesTileStretchOrSitOnce) {
  const int16_t slot = DibSlot(30, 20);
  s_->bkPictId = slot;
  const int tw = s_->textWidth, th = s_->textHeight;
  // More than one tile must fit each way; otherwise pictures[1] would not exist or would not be
  // the right-hand neighbour of the first.
  ASSERT_GT(tw, 30);
  ASSERT_GT(th, 20);
  // The expected tile count rounds up, so that cut tiles at the right and lower edges count too. A
  // text area of 100 x 50 would need (100 + 29) / 30 = 4 columns and (50 + 19) / 20 = 3 rows, 12
  // pictures.
  const struct {
    const char* what;
    int16_t mode;
    size_t pictures;
    size_t fills;  // the window's background round a picture placed once
  } cases[] = {
      {"stretched", 1, 1, 0},
      {"tiled", 2, static_cast<size_t>(((tw + 29) / 30) * ((th + 19) / 20)), 0},
      {"placed once", 0, 1, 2},
  };
  for (const auto& c : cases) {
    s_->bkPictMode = c.mode;
    StartLog();
    EXPECT_EQ(kal::DrawBackgroundTiles(s_, dc_, 0, 0), 1) << c.what;
    const auto pictures = Calls("StretchDIBits");
    ASSERT_EQ(pictures.size(), c.pictures) << c.what;
    const POINT origin = Device(0, 0);
    EXPECT_EQ(pictures[0].args[0], origin.x) << c.what;
    EXPECT_EQ(pictures[0].args[1], origin.y) << c.what;
    if (c.mode == 2) {
      EXPECT_EQ(pictures[1].args[0], origin.x + 30) << c.what;
      // Top of the last row. For a height of 50 it is (49 / 20) * 20 = 40; for exactly 40 it is
      // (39 / 20) * 20 = 20, as no row begins on the edge itself.
      EXPECT_EQ(pictures.back().args[1], origin.y + ((th - 1) / 20) * 20) << c.what;
    }
    // A single picture in the corner leaves an L-shaped rest, which two rectangles cover.
    // Stretched and tiled pictures leave no rest, so they need no fill.
    EXPECT_EQ(Calls("FillRect").size(), c.fills) << c.what;
  }
  // Without a background picture nothing is drawn.
  s_->bkPictId = 0;
  StartLog();
  EXPECT_EQ(kal::DrawBackgroundPicture(s_, dc_), 1);
  EXPECT_TRUE(platform::gdi::WindowLog(window_.hwnd()).empty());
}

TEST_F(ColorsPictures, AMetafileBackgroundIsComposedOffScreenAndCopiedInOnePiece) {
  s_->bkPictId = MetafileSlot(1, 40, 20);
  s_->bkPictMode = 0;
  s_->scrollX = 30;
  s_->scrollY = 12;
  SetWindowOrg(dc_, s_->scrollX, s_->scrollY);
  // Held by value, since the drawing works on the same state and the comparison at the end needs
  // the rectangle from before.
  const RECT textRect = s_->textRect;
  StartLog();
  EXPECT_EQ(kal::DrawBackgroundPicture(s_, dc_), 1);
  const auto copies = Calls("BitBlt");
  ASSERT_EQ(copies.size(), 1u);
  // With the window origin at the scroll position, this logical point is the upper left corner of
  // the visible text area.
  const POINT at = Device(s_->scrollX, s_->scrollY);
  EXPECT_EQ(copies[0].args[0], at.x);
  EXPECT_EQ(copies[0].args[1], at.y);
  EXPECT_EQ(copies[0].args[2], s_->textWidth);
  EXPECT_EQ(copies[0].args[3], s_->textHeight);
  EXPECT_TRUE(Calls("Rectangle").empty()) << "the metafile is played into the copy";
  // What the composition changed is put back.
  EXPECT_EQ(s_->scrollX, 30);
  EXPECT_EQ(s_->scrollY, 12);
  EXPECT_EQ(s_->textRect.left, textRect.left);
  EXPECT_EQ(s_->textRect.right, textRect.right);
}

// Adds a child button owned by a picture slot of kind 2. Drawing such a slot doesn't paint the
// picture but moves and shows the window, so these tests look at the button's place and
// visibility.
class ColorsControls : public ColorsPictures {
 protected:
  void SetUp() override {
    ColorsPictures::SetUp();
    // Made without WS_VISIBLE and at 0, 0, so a later visible button at another place can only
    // come from the drawing.
    button_ = CreateWindow("BUTTON", "Go", WS_CHILD, 0, 0, 30, 20, window_.hwnd(), HMENU{},
                           platform::ProgramInstance(), nullptr);
    ASSERT_TRUE(!!button_);
    slot_ = PictureSlot(2, 30, 20);
    s_->fontTable.items[slot_].controlWnd = button_;  // the slot destroys it when freed
  }
  POINT Placed() {
    RECT r;
    // GetWindowRect answers in screen coordinates; they are turned into client coordinates of the
    // control to be comparable with Device.
    GetWindowRect(button_, &r);
    POINT p{r.left, r.top};
    ScreenToClient(window_.hwnd(), &p);
    return p;
  }
  HWND button_{};
  int16_t slot_ = 0;
};

TEST_F(ColorsControls, ControlIsMovedToItsPlaceAndShown) {
  kal::DrawPicture(s_, dc_, 40, 10, slot_, 1);
  EXPECT_TRUE(IsWindowVisible(button_));
  const POINT at = Device(40, 10);
  EXPECT_EQ(Placed().x, at.x);
  EXPECT_EQ(Placed().y, at.y);
  EXPECT_EQ(s_->skipErase, 0);
  EXPECT_EQ(s_->marginRepaint, 0);
}

TEST_F(ColorsControls, ControlAcrossAnEdgeOfTheTextAreaRedrawsThatMargin) {
  // One bit for each margin: 1 left, 2 right, 4 top, 8 bottom. The slot is 30 x 20, so at
  // textWidth - 10 it sticks out 20 pixels to the right. A corner sets two bits: -10, -5 gives 1 +
  // 4 = 5.
  struct Case {
    int x, y;
    uint16_t bits;
  } cases[] = {
      {-10, 10, 1}, {s_->textWidth - 10, 10, 2}, {10, -5, 4}, {10, s_->textHeight - 5, 8},
      {-10, -5, 5},
  };
  for (const Case& c : cases) {
    // Cleared before each case so that the bits seen come from this drawing alone.
    s_->marginRepaint = 0;
    kal::DrawPicture(s_, dc_, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), slot_, 1);
    EXPECT_EQ(s_->marginRepaint, c.bits) << c.x << "," << c.y;
  }
}

TEST_F(ColorsControls, EarlierCacheEntriesGoWithoutHidingTheControl) {
  ASSERT_NE(s_->paintCache.items, nullptr);
  ASSERT_GE(s_->paintCache.capacity, 3);
  s_->paintCache.count = 3;
  for (int i = 0; i < 3; ++i) {
    kal::PaintCacheEntry& e = s_->paintCache.items[i];
    e = kal::PaintCacheEntry{};
    e.inUse = 1;
    // Entries 0 and 1 belong to the control's slot, entries 0 and 2 to an earlier pass. Only entry
    // 0 meets both conditions, so it alone may be dropped.
    e.fontSlot = i == 2 ? 0 : slot_;
    e.pass = static_cast<int16_t>(i == 1 ? s_->paintPass : s_->paintPass - 1);
    e.rect = RECT{0, 0, 30, 20};
  }
  kal::DrawPicture(s_, dc_, 40, 10, slot_, 1);
  EXPECT_EQ(s_->paintCache.items[0].inUse, 0) << "an earlier pass's entry of the slot";
  EXPECT_EQ(s_->paintCache.items[1].inUse, 1) << "this pass's entry stays";
  EXPECT_EQ(s_->paintCache.items[2].inUse, 1) << "another slot's entry stays";
  EXPECT_TRUE(IsWindowVisible(button_));
  EXPECT_EQ(s_->fontTable.items[slot_].controlWnd, button_);
}

TEST_F(ColorsControls, PendingBitmapScrollDrawsOnlyAnOutline) {
  kal::DrawPicture(s_, dc_, 40, 10, slot_, 1);
  const POINT before = Placed();
  // Its content doesn't matter; a handle in scrollBitmap is what marks a scroll as pending. The
  // drawing before it gave the control a place from which it must not move.
  s_->scrollBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  StartLog();
  kal::DrawPicture(s_, dc_, 80, 30, slot_, 1);
  // Deleted and cleared before the fatal check below, so that leaving the test early can't leave
  // the window with a dead handle.
  DeleteObject(s_->scrollBitmap);
  s_->scrollBitmap = HBITMAP{};
  EXPECT_EQ(Placed().x, before.x) << "the control stays where it was";
  const auto outlines = Calls("Rectangle");
  ASSERT_EQ(outlines.size(), 1u);
  const POINT at = Device(80, 30);
  EXPECT_EQ(outlines[0].args, (std::vector<int>{at.x, at.y, at.x + 30, at.y + 20}));
  EXPECT_EQ(GetPixel(dc_, 80, 30), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 90, 40), RGB(255, 255, 255)) << "not filled";
}

}  // namespace
