// The page-mode frame loop: which frames are drawn in which order, frames outside the
// window, the screen-line entries each frame takes and their cap, and the page-end caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/tests/geometry_fixture.h"
#include "vlplatform/gdi.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace {

using geomtest::GeometryWindow;
using geomtest::TextFrame;

wndproc::Options PageOptions() {
  wndproc::Options o;
  o.kalStyle = KAL_PRINT_VIEW | KAL_PAGE_MODE | KAL_WORD_WRAP;
  return o;
}

std::vector<std::string> DrawnTexts(HWND hwnd) {
  std::vector<std::string> texts;
  for (const auto& e : platform::gdi::WindowLog(hwnd))
    if ((e.call == "ExtTextOut" || e.call == "TextOut") && !e.text.empty()) texts.push_back(e.text);
  return texts;
}

// A frame placed on the page (page layout leaves the page position; the pass derives the
// screen position from it).
kal::PageFrame Placed(int32_t first, int32_t last, int16_t x, int16_t y, int16_t w, int16_t h) {
  kal::PageFrame f = TextFrame(first, last, x, y, w, h);
  f.pageX = x;
  f.pageY = y;
  return f;
}

class RepaintPages : public ::testing::Test {
 protected:
  GeometryWindow w{PageOptions()};
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.s();
    ASSERT_TRUE(s->pageMode);
    w.SetLineCount(6);
    for (int32_t i = 0; i < 6; ++i) w.SetText(i, "text" + std::to_string(i));
    w.SetLayoutHeights({20, 20, 20, 20, 20, 20});
    s->framesBuilt = 1;
  }
  // Paragraph frame `id` with the frame flags.
  void ParaFrame(int16_t id, uint16_t flags) {
    ASSERT_LT(id, s->paraFrames.capacity);
    s->paraFrames.items[id] = kal::ParaFrame{};
    s->paraFrames.items[id].inUse = 1;
    s->paraFrames.items[id].frameFlags = flags;
    if (s->paraFrames.count <= id) s->paraFrames.count = static_cast<int16_t>(id + 1);
  }
  std::vector<std::string> Pass() {
    platform::gdi::StartWindowLog(w.hwnd());
    s->repaintMode = kal::kRepaintWindow;
    s->wrapScope = 0;  // the lines stand as laid out: no rewrap
    kal::PaintWindow(s);
    auto texts = DrawnTexts(w.hwnd());
    platform::gdi::StopWindowLog(w.hwnd());
    return texts;
  }
};

TEST_F(RepaintPages, BodyFirstThenOtherParagraphFramesThenTheEditedOne) {
  ParaFrame(1, 0);  // holds the cursor
  ParaFrame(2, 0);
  // In table order: the frame being edited, another paragraph frame, the body.
  kal::PageFrame edited = Placed(3, 3, 40, 30, 150, 40);
  edited.paraFrameId = 1;
  kal::PageFrame other = Placed(2, 2, 200, 30, 150, 40);
  other.paraFrameId = 2;
  kal::PageFrame body = Placed(0, 1, 0, 100, 300, 60);
  w.SetFrames({edited, other, body});
  s->curLine = 3;
  s->curCol = 0;
  s->caretInView = 0;
  const auto texts = Pass();
  EXPECT_EQ(texts, (std::vector<std::string>{"text0", "text1", "text2", "text3"}));
  // Entries: the body takes its lines plus one, then each frame in drawing order.
  EXPECT_EQ(s->pageFrames.items[2].firstScreenLine, 0);
  EXPECT_EQ(s->pageFrames.items[1].firstScreenLine, 3);
  EXPECT_EQ(s->pageFrames.items[0].firstScreenLine, 5);
  EXPECT_EQ(s->windowRows, 4) << "page mode: the screen lines drawn";
  EXPECT_EQ(s->curFrame, 0) << "between passes the cursor's frame";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s->pageFrames.items[i].flags & kal::kFrameDrawn);
  EXPECT_EQ(s->frameTransparent, 0);
}

TEST_F(RepaintPages, FramesOutsideTheWindowAreSkippedBeforeAnyLine) {
  kal::PageFrame shown = Placed(0, 1, 0, 0, 300, 60);
  kal::PageFrame below = Placed(2, 3, 0, static_cast<int16_t>(s->textHeight + 50), 300, 60);
  kal::PageFrame right = Placed(4, 5, static_cast<int16_t>(s->textWidth + 10), 0, 100, 60);
  w.SetFrames({shown, below, right});
  s->curLine = 0;
  s->caretInView = 0;
  EXPECT_EQ(Pass(), (std::vector<std::string>{"text0", "text1"}));
  EXPECT_TRUE(s->pageFrames.items[0].flags & kal::kFrameDrawn);
  EXPECT_FALSE(s->pageFrames.items[1].flags & kal::kFrameDrawn);
  EXPECT_FALSE(s->pageFrames.items[2].flags & kal::kFrameDrawn);
  EXPECT_EQ(s->topLine, 0);
}

TEST_F(RepaintPages, ACursorLineInNoFrameDrawsNothingButThePassEnds) {
  w.SetFrames({Placed(0, 1, 0, 0, 300, 60)});
  s->curLine = 4;
  s->caretInView = 0;
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(s->repaintMode, kal::kRepaintWindow);
  EXPECT_EQ(s->wrapScope, 3);
}

TEST_F(RepaintPages, ModeTwoRedrawsTheCursorLineInItsFrameOnly) {
  // Rows as tall as their font, so that a drawn line keeps its height.
  int16_t ascent = 0, leading = 0;
  const int16_t font = kal::LineMetrics(s, 0, &ascent, &leading);
  w.SetLayoutHeights({font, font, font, font, font, font});
  w.SetFrames({Placed(0, 2, 0, 0, 300, 80), Placed(3, 5, 0, 100, 300, 80)});
  s->curLine = 4;
  s->caretInView = 0;
  Pass();
  // Flushed first, so that the pass draws all that mode 2 covers.
  kal::FlushPaintCache(s, 0);
  platform::gdi::StartWindowLog(w.hwnd());
  s->repaintMode = kal::kRepaintCursorLine;
  s->wrapScope = 0;
  kal::PaintWindow(s);
  EXPECT_EQ(DrawnTexts(w.hwnd()), (std::vector<std::string>{"text4"}));
  platform::gdi::StopWindowLog(w.hwnd());
  // A line drawn with another height than its font has now brings the whole window back.
  const kal::PageFrame& second = s->pageFrames.items[1];
  s->screenLineHeight[second.firstScreenLine + 4 - second.firstLineShown] += 6;
  kal::FlushPaintCache(s, 0);
  platform::gdi::StartWindowLog(w.hwnd());
  s->repaintMode = kal::kRepaintCursorLine;
  s->wrapScope = 0;
  kal::PaintWindow(s);
  EXPECT_EQ(DrawnTexts(w.hwnd()).size(), 6u);
  platform::gdi::StopWindowLog(w.hwnd());
}

TEST_F(RepaintPages, SoftPageBreakFollowsTheLastLaidOutFrameWhenMorePagesFollow) {
  for (const bool morePages : {true, false}) {
    kal::PageFrame last = Placed(0, 1, 0, 0, 300, 100);
    last.flags = kal::kFramePageEnd;
    w.SetFrames({last});
    s->pageCount = 3;
    s->lastFramedPage = morePages ? 0 : 2;
    s->curLine = 0;
    s->caretInView = 0;
    const auto texts = Pass();
    const bool caption = std::find(texts.begin(), texts.end(), "Soft Page Break") != texts.end();
    EXPECT_EQ(caption, morePages);
  }
  s->pageCount = 1;
}

TEST_F(RepaintPages, FullScreenLineArraysEndThePassWithOneReport) {
  // 2100 one-line frames take two entries each: the arrays are full after 2000.
  const int32_t lines = 2100;
  w.SetLineCount(lines, "x");
  std::vector<kal::PageFrame> frames;
  for (int32_t i = 0; i < lines; ++i) frames.push_back(Placed(i, i, 0, 0, 300, 20));
  w.SetFrames(frames);
  s->flags |= 0x4;  // record messages instead of showing them
  s->curLine = 0;
  s->caretInView = 0;
  KALRESETLASTMESSAGE();
  Pass();
  char tag[100] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, tag), kal::kMsgMaxLineExceeded);
  EXPECT_STREQ(tag, "PaintWindow");
  EXPECT_TRUE(s->pageFrames.items[1999].flags & kal::kFrameDrawn);
  EXPECT_FALSE(s->pageFrames.items[2000].flags & kal::kFrameDrawn) << "not reached";
  KALRESETLASTMESSAGE();
  Pass();
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError)
      << "reported once per window";
  EXPECT_TRUE(IsWindow(w.hwnd()));
}

TEST_F(RepaintPages, TheWindowTopSnapsToALineOfTheCursorsFrame) {
  // Lines 20 pixels high from y 0; the cursor on line 3 (60..80) lies in the window.
  const struct {
    int16_t scrollY, snapped;
    const char* what;
  } cases[] = {
      {25, 20, "a cut through the upper half snaps up to the line's top"},
      {35, 40, "a cut through the lower half snaps down to the next line"},
      {40, 40, "a top on a line boundary stays"},
  };
  for (const auto& c : cases) {
    w.SetFrames({Placed(0, 5, 0, 0, 300, 200)});
    s->curLine = 3;
    s->caretInView = 1;
    s->scrollShiftLine = -1;
    s->scrollY = c.scrollY;
    kal::SetTextArea(s);
    Pass();
    EXPECT_EQ(s->scrollY, c.snapped) << c.what;
    EXPECT_EQ(s->cursorLineOffset + s->scrollY, 60) << c.what << ": the cursor line as drawn";
  }
  s->scrollY = 0;
  s->caretInView = 0;
}

}  // namespace
