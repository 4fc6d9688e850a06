// Formatting as the user sees it: what the window draws after the user or the host formats
// the text, read from the window's drawing log.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "kal.h"
#include "testsupport/typing_fixture.h"
#include "vlplatform/fonts.h"
#include "vlplatform/gdi.h"

namespace {

using kal::command_names::kCmdBold;
using platform::gdi::DrawLogEntry;
using typing::kPara;
using typing::Window;

constexpr uint16_t kCentred = 0x0001, kRight = 0x0002;
constexpr int16_t kLeftTab = 0;
constexpr int16_t kDotLeader = 1;

// Everything the window draws when it is painted again.
std::vector<DrawLogEntry> Painted(const Window& w) {
  platform::gdi::StartWindowLog(w.hwnd());
  KALREPAINT(w.hwnd(), 1);
  platform::input::Pump();
  std::vector<DrawLogEntry> log = platform::gdi::WindowLog(w.hwnd());
  platform::gdi::StopWindowLog(w.hwnd());
  return log;
}

// The first text call that draws `text`.
std::optional<DrawLogEntry> TextCall(const std::vector<DrawLogEntry>& log,
                                     const std::string& text) {
  for (const DrawLogEntry& e : log)
    if (platform::gdi::ReadTextRun(e) && e.text.find(text) != std::string::npos) return e;
  return std::nullopt;
}

// Where a text call starts and how wide it is drawn.
struct Span {
  int x = 0, width = 0;
};
Span SpanOf(const DrawLogEntry& e) {
  const platform::gdi::TextLogRun run = *platform::gdi::ReadTextRun(e);
  return {run.x, run.Width()};
}

// Text selected with the keyboard and made bold with the command is drawn in a bold face;
// the rest of the line stays in the normal weight.
TEST(FormatDrawn, ABoldSelectionIsDrawnBold) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("plain bold") + kPara});
  w.Key(VK_HOME);
  for (int i = 0; i < 6; ++i) w.Key(VK_RIGHT);
  for (int i = 0; i < 4; ++i) w.Key(VK_RIGHT, platform::input::kShift);
  w.Command(kCmdBold);
  w.Key(VK_END);
  const std::vector<DrawLogEntry> log = Painted(w);
  const std::optional<DrawLogEntry> bold = TextCall(log, "bold");
  const std::optional<DrawLogEntry> plain = TextCall(log, "plain");
  ASSERT_TRUE(bold && plain);
  EXPECT_EQ(bold->fontWeight, FW_BOLD);
  EXPECT_EQ(plain->fontWeight, FW_NORMAL);
  EXPECT_EQ(bold->text.find("plain"), std::string::npos) << "one run for both weights";
}

// A centred paragraph is drawn halfway between where it starts left-aligned and where it
// starts right-aligned.
TEST(FormatDrawn, ACentredParagraphIsDrawnCentred) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("middle") + kPara});
  const auto drawnAt = [&](uint16_t align) {
    EXPECT_EQ(SETKALPARAFMT(w.hwnd(), kCentred | kRight, 0, 0), 1);
    if (align) {
      EXPECT_EQ(SETKALPARAFMT(w.hwnd(), align, 1, 1), 1);
    }
    const std::optional<DrawLogEntry> e = TextCall(Painted(w), "middle");
    EXPECT_TRUE(e.has_value());
    return e ? SpanOf(*e) : Span{};
  };
  const Span left = drawnAt(0);
  const Span right = drawnAt(kRight);
  const Span centred = drawnAt(kCentred);
  EXPECT_GT(right.x, left.x + 100) << "the window is wide enough to tell them apart";
  EXPECT_EQ(centred.width, left.width);
  EXPECT_NEAR(centred.x, (left.x + right.x) / 2, 1);
}

// A tab with a dot leader is drawn as dots on the baseline from the text before it to the
// text after it; without a leader nothing is drawn in the gap.
TEST(FormatDrawn, TabLeadersAreDrawnAcrossTheGap) {
  for (int16_t leader : {int16_t{0}, kDotLeader}) {
    SCOPED_TRACE(leader);
    Window w(KAL_WORD_WRAP);
    w.Set({std::string("a\tb") + kPara});
    ASSERT_EQ(KALSETTAB(w.hwnd(), kLeftTab, 2880, leader, 1), 1);
    const std::vector<DrawLogEntry> log = Painted(w);
    const std::optional<DrawLogEntry> a = TextCall(log, "a");
    const std::optional<DrawLogEntry> b = TextCall(log, "b");
    ASSERT_TRUE(a && b);
    const platform::gdi::TextLogRun runA = *platform::gdi::ReadTextRun(*a);
    const int gapFrom = runA.x + runA.advances.at(0);
    const int gapTo = platform::gdi::ReadTextRun(*b)->x;
    ASSERT_GT(gapTo - gapFrom, 100) << "two inches from the margin";
    std::vector<int> dots;
    for (const DrawLogEntry& e : log)
      if (e.call == "SetPixel" && e.args.size() >= 2 && e.args[0] >= gapFrom && e.args[0] < gapTo)
        dots.push_back(e.args[0]);
    if (leader == 0) {
      EXPECT_TRUE(dots.empty());
      continue;
    }
    // Every third pixel of the gap, all on one row.
    ASSERT_GE(dots.size(), static_cast<size_t>((gapTo - gapFrom) / 3 - 1));
    for (size_t i = 1; i < dots.size(); ++i) EXPECT_EQ(dots[i] - dots[i - 1], 3);
    int row = -1;
    for (const DrawLogEntry& e : log)
      if (e.call == "SetPixel" && e.args[0] >= gapFrom && e.args[0] < gapTo) {
        if (row < 0) row = e.args[1];
        EXPECT_EQ(e.args[1], row);
      }
    EXPECT_LT(row, runA.y + 2) << "on the baseline";
    EXPECT_GT(row, runA.y - 2) << "on the baseline";
  }
}

}  // namespace
