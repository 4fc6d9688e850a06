// Colours as a host sees them: a repainted window draws its text runs in their slot's
// colours, a selection inverted and a shaded paragraph mixed with grey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/line_store.h"
#include "kal.h"
#include "vlplatform/gdi.h"
#include "testsupport/wndproc_fixture.h"
#include "core/window/repaint_modes.h"

namespace {

using platform::gdi::DrawLogEntry;

// Fixture with one line of text. A test changes the state, repaints the window through the public
// call and reads the colours of the logged text runs.
class ColorsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = window_.state();
    ASSERT_NE(s_, nullptr);
    window_.SetLineCount(1);
    window_.SetText(0, "Hello");
  }
  // The text runs a whole repaint draws that contain `text`.
  std::vector<DrawLogEntry> Repaint(const std::string& text) {
    // Each repaint starts with an empty log, so runs of an earlier repaint can't answer for this
    // one.
    platform::gdi::StopWindowLog(window_.hwnd());
    platform::gdi::StartWindowLog(window_.hwnd());
    s_->repaintMode = kal::kRepaintFlushed;
    KALREPAINT(window_.hwnd(), 0);
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : platform::gdi::WindowLog(window_.hwnd()))
      if (e.call == "ExtTextOut" && e.text.find(text) != std::string::npos) out.push_back(e);
    return out;
  }

  wndproc::ControlWindow window_;
  kal::WindowState* s_ = nullptr;
};

TEST_F(ColorsWindow, TextIsDrawnInItsSlotColours) {
  auto runs = Repaint("Hello");
  ASSERT_FALSE(runs.empty());
  // The last matching run is the one left on the screen if the text was drawn more than once.
  EXPECT_EQ(runs.back().textColor, RGB(0, 0, 0));
  EXPECT_EQ(runs.back().bkColor, RGB(255, 255, 255));

  const int16_t red =
      KALCREATEFONT(window_.hwnd(), -1, 1, "Arial", 12, 0, RGB(255, 0, 0), RGB(255, 255, 0), 0, 0);
  ASSERT_GT(red, 0);
  kal::LineRecord* line = kal::Line(s_, 0);
  ASSERT_NE(line, nullptr);
  // Without an array of font ids for each character, lineFontId holds for the whole line, so the
  // one assignment below recolours all of "Hello".
  ASSERT_EQ(line->fontIds, nullptr) << "a compact line";
  line->lineFontId = red;
  runs = Repaint("Hello");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back().textColor, RGB(255, 0, 0));
  EXPECT_EQ(runs.back().bkColor, RGB(255, 255, 0));
}

TEST_F(ColorsWindow, SelectedTextIsInverted) {
  s_->blockMode = 2;
  s_->blockBeginLine = s_->blockEndLine = 0;
  s_->blockBeginCol = 0;
  // The end column is exclusive: 0 to 5 takes in the five characters. The expected colours are
  // those of the first test, exchanged.
  s_->blockEndCol = 5;
  auto runs = Repaint("Hello");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back().textColor, RGB(255, 255, 255));
  EXPECT_EQ(runs.back().bkColor, RGB(0, 0, 0));
}

}  // namespace
