// Area repaints: a WM_PAINT for a band of the window and KALREPAINTAREA draw only inside the
// text area part of the rectangle asked for, with ruler, tool bar and border margin present.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/window/window_state.h"
#include "kal.h"
#include "vlplatform/fonts.h"
#include "vlplatform/gdi.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
#include "windows.h"
#include "core/library/message_codes.h"

namespace {

// A child control window with a ruler, a tool bar and a border margin over a document of
// numbered lines, painted once.
class FramedWindow {
 public:
  // Leaves a painted document of 40 lines, "row0" to "row39". With margins false the ruler, tool
  // bar and border margin are left out.
  explicit FramedWindow(bool margins = true) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = platform::ProgramInstance();
    wc.lpszClassName = "RepaintAreaHost";
    // Each test builds its own FramedWindow, so later calls find the class already registered. The
    // result is not checked, as the first registration still serves.
    RegisterClass(&wc);
    host_ = CreateWindow("RepaintAreaHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                         480, HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    CreateArgs args{};
    args.width = 400;
    args.height = 300;
    args.initLine = 1;
    args.inputType = 'B';
    args.lineDelimiter = 13;
    args.outputFormat = 4;
    args.hInstance = platform::ProgramInstance();
    args.hParent = host_;
    args.style = WS_CHILD | WS_VISIBLE;
    args.showRuler = margins;
    args.showToolBar = margins;
    args.borderMargin = margins;
    std::strcpy(args.fontName, "Arial");
    args.pointSize = 12;
    hwnd_ = CREATEKALWINDOW(&args);
    platform::input::Pump();
    kal::WindowState* s = state();
    // A constructor cannot report a failed creation, so it stops here and the tests check state()
    // before they use it.
    if (!s) return;
    kal::GrowLineTable(s, 41);
    // The count tops the document up to 40 lines: one that starts with 1 line asks for 39 more.
    kal::MoveLineSlots(s, s->lineCount - 1, 40 - s->lineCount, 'A');
    for (int32_t i = 0; i < s->lineCount; ++i) {
      const std::string text = "row" + std::to_string(i);
      kal::LineRecord* rec = kal::Line(s, i);
      kal::LineAlloc(s, i, rec->length, static_cast<int16_t>(text.size()));
      // The text pointer is read only after LineAlloc has sized the line. No terminating zero is
      // copied; the length given to LineAlloc bounds the text.
      std::memcpy(rec->text, text.data(), text.size());
    }
    // Paints everything now, so that a log started by a test holds only what that test caused.
    KALREPAINT(hwnd_, 0);
    platform::input::Pump();
  }
  ~FramedWindow() {
    if (IsWindow(hwnd_)) {
      // Zeroed so that the lines written by the constructor do not count as unsaved changes when
      // the window closes.
      if (kal::WindowState* s = state()) s->modifyCount = 0;
      CLOSEKAL(hwnd_, 0);
    }
    // The control goes first, because destroying the host would destroy its child window along
    // with it.
    if (IsWindow(host_)) DestroyWindow(host_);
    platform::input::Pump();
  }
  HWND hwnd() const { return hwnd_; }
  // Looked up by handle on each call instead of being stored.
  kal::WindowState* state() const { return kal::GetWindowState(hwnd_); }

 private:
  HWND host_{};
  HWND hwnd_{};
};

struct Drawn {
  std::string text;
  int top, bottom, left, right;  // client pixels of the call's rectangle
  int pixels;
};

// The text and fill calls of the log that changed pixels.
std::vector<Drawn> VisibleRuns(HWND hwnd) {
  std::vector<Drawn> out;
  for (const auto& e : platform::gdi::WindowLog(hwnd)) {
    const auto run = platform::gdi::ReadTextRun(e);
    // Entries that are no text run, and runs clipped away entirely, are left out. A row the driver
    // tried to draw outside the clip therefore does not count as drawn.
    if (!run || e.pixels <= 0) continue;
    out.push_back({e.text, run->top, run->bottom, run->left, run->right, e.pixels});
  }
  return out;
}

// Compares whole strings, so "row1" does not match "row10". A row counts only if it was drawn in a
// single run.
bool DrewText(const std::vector<Drawn>& runs, const std::string& text) {
  for (const Drawn& d : runs)
    if (d.text == text) return true;
  return false;
}

TEST(RepaintArea, APaintedBandRedrawsExactlyTheRowsItCrosses) {
  FramedWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  const RECT text = s->textRect;
  ASSERT_GT(text.top, 0) << "ruler and tool bar push the text down";
  ASSERT_GT(text.left, 0) << "the border margin insets the text";
  // The first line's height serves for every row, since all lines share one font and size.
  const int row = s->screenLineHeight[0];
  ASSERT_GT(row, 0);
  // A band across rows 3 and 4 of the text area, in client pixels, reaching into the margins.
  const int top = text.top + 3 * row + 2;
  const int bottom = text.top + 4 * row + 2;
  RECT band{0, static_cast<int16_t>(top), 400, static_cast<int16_t>(bottom)};
  platform::gdi::StartWindowLog(w.hwnd());
  InvalidateRect(w.hwnd(), &band, FALSE);
  platform::input::Pump();
  const auto runs = VisibleRuns(w.hwnd());
  platform::gdi::StopWindowLog(w.hwnd());
  EXPECT_TRUE(DrewText(runs, "row3"));
  EXPECT_TRUE(DrewText(runs, "row4"));
  EXPECT_FALSE(DrewText(runs, "row2"));
  EXPECT_FALSE(DrewText(runs, "row5"));
  for (const Drawn& d : runs) {
    // Bottom edges are exclusive, so a run that merely touches the band does not overlap it; hence
    // the strict comparisons.
    EXPECT_LT(d.top, bottom) << d.text;
    EXPECT_GT(d.bottom, top) << d.text;
  }
  EXPECT_EQ(s->paintRequested, 0) << "an area lives for one pass";
  EXPECT_EQ(s->repaintRgn, HRGN{});
}

TEST(RepaintArea, ThePaintRectangleIsClampedToTheTextArea) {
  FramedWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  // A null rectangle invalidates the whole client area, margins included.
  InvalidateRect(w.hwnd(), nullptr, FALSE);
  platform::input::Pump();
  // The whole client area was asked for: the rectangle kept is the text area's.
  const RECT r = s->repaintRect;
  const RECT t = s->textRect;
  EXPECT_EQ(r.left, t.left);
  EXPECT_EQ(r.top, t.top);
  EXPECT_EQ(r.right, t.right);
  EXPECT_EQ(r.bottom, t.bottom);
}

TEST(RepaintArea, KalRepaintAreaDrawsOnlyThePartInsideTheTextArea) {
  FramedWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  // For a row height of 16 the area below spans 17 to 47, inside rows 1 and 2 (16 to 48). It
  // misses rows 0 and 3 by one pixel at each end.
  const int row = s->screenLineHeight[0];
  // Logical text coordinates: rows 1 and 2, starting left of the text area.
  RECT area{-50, static_cast<int16_t>(row + 1), 60, static_cast<int16_t>(3 * row - 1)};
  platform::gdi::StartWindowLog(w.hwnd());
  EXPECT_EQ(KALREPAINTAREA(w.hwnd(), &area), 1);
  // The log is read without pumping messages in between, so the drawing has to happen inside the
  // call.
  const auto runs = VisibleRuns(w.hwnd());
  platform::gdi::StopWindowLog(w.hwnd());
  EXPECT_TRUE(DrewText(runs, "row1"));
  EXPECT_TRUE(DrewText(runs, "row2"));
  EXPECT_FALSE(DrewText(runs, "row0"));
  EXPECT_FALSE(DrewText(runs, "row3"));
  const RECT t = s->textRect;
  // The area's right edge of 60 counts from the left of the text, as the view is not scrolled; one
  // more pixel is allowed for rounding.
  const int clientRight = t.left + 60 + 1;
  for (const Drawn& d : runs) {
    EXPECT_GE(d.right, t.left) << d.text;
    EXPECT_LT(d.left, clientRight) << d.text;
  }
}

TEST(RepaintArea, ARectangleWhollyOutsideDrawsNothing) {
  FramedWindow w;
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  const struct {
    RECT area;
    const char* what;
  } cases[] = {
      {{-300, 0, -200, 40}, "left of the text"},
      {{0, -400, 200, -300}, "above the text"},
      {{0, 5000, 200, 5100}, "below the text"},
      {{900, 0, 1000, 40}, "right of the text"},
  };
  for (const auto& c : cases) {
    platform::gdi::StartWindowLog(w.hwnd());
    // Having nothing to draw is no failure: the answer is still 1, and each case misses the text
    // area on a different side.
    EXPECT_EQ(KALREPAINTAREA(w.hwnd(), &c.area), 1) << c.what;
    const auto runs = VisibleRuns(w.hwnd());
    platform::gdi::StopWindowLog(w.hwnd());
    EXPECT_TRUE(runs.empty()) << c.what << ": " << (runs.empty() ? "" : runs[0].text);
  }
  // An ordinary whole-window repaint afterwards draws everything again.
  platform::gdi::StartWindowLog(w.hwnd());
  // Shows that the empty clip of the last case does not linger into the next repaint.
  KALREPAINT(w.hwnd(), 0);
  EXPECT_TRUE(DrewText(VisibleRuns(w.hwnd()), "row0"));
  platform::gdi::StopWindowLog(w.hwnd());
}

TEST(RepaintArea, HandlesOfNoControlWindowAndNullRectanglesFail) {
  FramedWindow w;
  RECT area{0, 0, 10, 10};
  // Clears any earlier code, so that the one read below must come from the null handle call.
  KALRESETLASTMESSAGE();
  EXPECT_EQ(KALREPAINTAREA(HWND{}, &area), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
  EXPECT_EQ(KALREPAINT(HWND{}, 1), 0);
  EXPECT_EQ(KALREPAINTAREA(w.hwnd(), nullptr), 0);
  EXPECT_EQ(w.state()->paintRequested, 0);
}

TEST(RepaintArea, RepaintRectInvalidatesWithoutErasing) {
  FramedWindow w(false);
  kal::WindowState* s = w.state();
  ASSERT_NE(s, nullptr);
  RECT part{10, 20, 60, 40};
  EXPECT_EQ(kal::RepaintRect(s, &part, 0), 1);
  RECT update{};
  // GetUpdateRect succeeds only while an area is still waiting to be painted, so this also shows
  // that RepaintRect did not paint at once.
  ASSERT_TRUE(GetUpdateRect(w.hwnd(), &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 20);
  EXPECT_EQ(update.right, 60);
  EXPECT_EQ(update.bottom, 40);
  // Lets the pending paint run and empties the update area, which would otherwise merge with the
  // next request.
  platform::input::Pump();
  // With erase, the background is cleared first, clipped to the rectangle.
  platform::gdi::StartWindowLog(w.hwnd());
  EXPECT_EQ(kal::RepaintRect(s, &part, 1), 1);
  int pixels = 0;
  for (const auto& e : platform::gdi::WindowLog(w.hwnd())) pixels += e.pixels;
  platform::gdi::StopWindowLog(w.hwnd());
  EXPECT_GT(pixels, 0);
  // The part is 50 wide and 20 high, so 1000 pixels is the most a single clearing can change. No
  // messages are pumped before the log is read, so the later paint is not counted.
  EXPECT_LE(pixels, 50 * 20) << "only the rectangle is erased";
  EXPECT_EQ(kal::RepaintRect(s, nullptr, 0), 1);
  ASSERT_TRUE(GetUpdateRect(w.hwnd(), &update, FALSE));
  // Without a rectangle the whole client width is invalidated.
  EXPECT_EQ(update.right - update.left, s->clientRect.right - s->clientRect.left);
  platform::input::Pump();
}

}  // namespace
