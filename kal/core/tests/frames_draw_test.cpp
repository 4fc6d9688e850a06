// Line and rectangle drawing objects of the page layout and the box lines of bordered
// paragraphs, drawn into a memory DC and read back from its pixels and its drawing log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render/frames_draw.h"
#include "core/render/paint_cache.h"
#include "kal.h"
#include "pages/page_records.h"
#include "pages/pages.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/gdi.h"

namespace {

using platform::gdi::DrawLogEntry;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class FramesDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = w_.state();
    ASSERT_NE(s_, nullptr);
    dc_ = CreateCompatibleDC(HDC{});
    bitmap_ = CreateCompatibleBitmap(s_->hDC, 300, 300);
    before_ = SelectObject(dc_, bitmap_);
    Clear();
  }
  // A white DC, a new log and an empty painted-segment cache, so that what is asked for is
  // drawn.
  void Clear() {
    kal::FlushPaintCache(s_, 0);
    const RECT all{0, 0, 300, 300};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    platform::gdi::StartDCLog(dc_);
  }
  void TearDown() override {
    SelectObject(dc_, before_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // Twips of `pixels` at the window's resolution.
  int16_t Twips(int pixels) const {
    return static_cast<int16_t>(MulDiv(pixels, 1440, s_->pxPerInchX));
  }
  // Page frame 0 showing a drawing object at (20, 30), 100 x 60 pixels.
  kal::ParaFrame& Object(uint16_t flags) {
    const int16_t slot = kal::GetParaFrameSlot(s_);
    EXPECT_GT(slot, 0);
    kal::ParaFrame& p = s_->paraFrames.items[slot];
    p.inUse = 1;
    p.frameFlags = flags;
    EXPECT_EQ(kal::NewPageFrame(s_, 0), 1);
    kal::PageFrame& f = s_->pageFrames.items[0];
    f.kind = 0;
    f.pageX = f.screenX = 20;
    f.pageY = f.screenY = 30;
    f.width = 100;
    f.height = 60;
    f.paraFrameId = slot;
    s_->pageFrames.count = 1;
    return p;
  }
  std::vector<std::vector<int>> Lines() const {
    std::vector<std::vector<int>> out;
    for (const DrawLogEntry& e : platform::gdi::DCLog(dc_))
      if (e.call == "LineTo") out.push_back(e.args);
    return out;
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  kaltest::HostedControl w_{kaltest::HostedOptions{}};
  kal::WindowState* s_ = nullptr;
  HDC dc_{};
  HBITMAP bitmap_{};
  HBITMAP before_{};
};

TEST_F(FramesDraw, RectanglesAreFilledAndOutlinedAsTheirAttributesSay) {
  const struct {
    const char* what;
    uint16_t flags;
    int16_t fillOn;
    int lineWidthPx;
    COLORREF inside, leftEdge;
    size_t lines;
  } cases[] = {
      {"filled, a line of 0 twips", kal::PFR_OUTLINE, 1, 0, kRed, kRed, 0},
      {"transparent, outlined", kal::PFR_OUTLINE, 0, 3, kWhite, kBlue, 4},
      {"filled, border not drawn", 0, 1, 3, kRed, kRed, 0},
      {"dotted", kal::PFR_OUTLINE | kal::PFR_DOTTED, 0, 3, kWhite, kBlue, 4},
  };
  for (const auto& c : cases) {
    Clear();
    kal::ParaFrame& p = Object(kal::PFR_RECTANGLE | c.flags);
    p.fillOn = c.fillOn;
    p.fillColor = kRed;
    p.lineColor = kBlue;
    p.lineWidth = Twips(c.lineWidthPx);
    EXPECT_EQ(kal::DrawFrameObject(s_, dc_, 0), 1) << c.what;
    EXPECT_EQ(At(70, 60), c.inside) << c.what;
    EXPECT_EQ(At(20, 61), c.leftEdge) << c.what;
    EXPECT_EQ(Lines().size(), c.lines) << c.what;
    if (c.flags & kal::PFR_DOTTED) {
      // Dotted left side: not every pixel down it is drawn; the top stays solid and thick.
      int gaps = 0;
      for (int y = 35; y < 85; ++y) gaps += At(20, y) == kWhite;
      EXPECT_GT(gaps, 0) << c.what;
      for (int x = 30; x < 110; ++x) EXPECT_EQ(At(x, 31), kBlue) << c.what << " x " << x;
    }
  }
}

TEST_F(FramesDraw, LinesRunAlongTheirDirectionInTheirPen) {
  const struct {
    int16_t direction;
    std::vector<int> ends;  // from x, y to x, y
  } cases[] = {
      {0, {20, 30, 120, 30}},
      {1, {20, 30, 20, 90}},
      {2, {20, 90, 120, 30}},
      {3, {20, 30, 120, 90}},
  };
  for (const auto& c : cases) {
    Clear();
    kal::ParaFrame& p = Object(kal::PFR_LINE);
    p.lineDirection = c.direction;
    p.lineColor = kRed;
    p.lineWidth = Twips(1);
    EXPECT_EQ(kal::DrawLineObject(s_, dc_, 0), 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << c.direction;
    EXPECT_EQ(lines[0], c.ends) << c.direction;
    EXPECT_EQ(At((c.ends[0] + c.ends[2]) / 2, (c.ends[1] + c.ends[3]) / 2), kRed) << c.direction;
  }
  Clear();
  // A frame that holds a rectangle draws no line, and a rectangle call on a line draws nothing.
  Object(kal::PFR_RECTANGLE | kal::PFR_OUTLINE).lineWidth = Twips(2);
  EXPECT_EQ(kal::DrawLineObject(s_, dc_, 0), 1);
  EXPECT_EQ(kal::DrawLineObject(s_, dc_, 5), 1);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(FramesDraw, ParagraphBoxesAreDrawnPieceBySegment) {
  s_->paraBoxLeft = 50;
  s_->paraBoxRight = 250;
  const int w1 = std::max(1, s_->pxPerInchY / 72);
  const RECT whole{40, 100, 260, 120};
  const RECT between{100, 100, 200, 120};
  const int16_t all = 0x10 | 0x20 | 0x40 | 0x80;
  const int outer = w1 + w1;  // double lines of one point: outside the box by W + w1
  const struct {
    const char* what;
    uint16_t bits;
    RECT segment;
    std::vector<std::vector<int>> lines;
  } cases[] = {
      {"a whole boxed line",
       all,
       whole,
       {{50, 100 + w1, 250, 100 + w1},
        {50, 120 - 2 * w1, 250, 120 - 2 * w1},
        {50, 100 + w1, 50, 120 - 2 * w1},
        {250, 100 + w1, 250, 120 - 2 * w1}}},
      {"a segment between the sides", all, between,
       {{100, 100 + w1, 200, 100 + w1}, {100, 120 - 2 * w1, 200, 120 - 2 * w1}}},
      {"sides only, between them", 0x40 | 0x80, between, {}},
      {"a middle line: its sides", 0x40 | 0x80, whole, {{50, 100, 50, 120}, {250, 100, 250, 120}}},
      {"double lines",
       all | 0x100,
       whole,
       {{50 - outer, 100 + w1, 250 + outer, 100 + w1},
        {50 - outer, 120 - 2 * w1, 250 + outer, 120 - 2 * w1},
        {50 - outer, 100 + w1, 50 - outer, 120 - 2 * w1},
        {250 + outer, 100 + w1, 250 + outer, 120 - 2 * w1},
        {50, 100 + 3 * w1, 250, 100 + 3 * w1},
        {50, 120 - 4 * w1, 250, 120 - 4 * w1},
        {50, 100 + 3 * w1, 50, 120 - 4 * w1},
        {250, 100 + 3 * w1, 250, 120 - 4 * w1}}},
  };
  for (const auto& c : cases) {
    platform::gdi::StartDCLog(dc_);
    s_->lineBorderBits = c.bits;
    EXPECT_EQ(kal::DrawParaBorders(s_, dc_, &c.segment, 1), 1) << c.what;
    EXPECT_EQ(Lines(), c.lines) << c.what;
  }
  // Thick lines are two points wide.
  Clear();
  s_->lineBorderBits = all | 0x200;
  kal::DrawParaBorders(s_, dc_, &whole, 1);
  int black = 0;
  for (int y = 100; y < 110; ++y) black += At(150, y) == RGB(0, 0, 0);
  EXPECT_EQ(black, 2 * w1);
}

}  // namespace
