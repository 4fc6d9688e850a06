// The offset host calls on a control window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/window/window_state.h"
#include "kal.h"
#include "core/tests/library_windows_fixture.h"

namespace {

using kaltest::KalWindow;

void SetLines(kal::WindowState* s, const std::vector<std::string>& lines) {
  ASSERT_EQ(kal::GrowLineTable(s, static_cast<int32_t>(lines.size()) + 1), 1);
  if (s->lineCount > 1) kal::MoveLineSlots(s, 1, s->lineCount - 1, 'D');
  for (size_t i = 0; i < lines.size(); i++) {
    if (i > 0) kal::MoveLineSlots(s, static_cast<int32_t>(i - 1), 1, 'A');
    kal::LineRecord* rec = kal::Line(s, static_cast<int32_t>(i));
    // Resizes from the record's current length, so the text pointer is read only afterwards.
    kal::LineAlloc(s, static_cast<int32_t>(i), rec->length, static_cast<int16_t>(lines[i].size()));
    if (!lines[i].empty()) std::memcpy(rec->text, lines[i].data(), lines[i].size());
  }
}

TEST(OffsetsOnAWindow, RowColumnAndOffsetBothWays) {
  KalWindow w;
  ASSERT_NE(w.state(), nullptr);
  SetLines(w.state(), {"ab", "c"});
  EXPECT_EQ(KALROWCOLTOABS(w.hwnd(), 1, 1), 5);
  EXPECT_EQ(KALROWCOLTOABS(w.hwnd(), 0, 3), 3);
  int32_t line = -1;
  int16_t col = -1;
  EXPECT_EQ(KALABSTOROWCOL(w.hwnd(), 4, &line, &col), 1);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(col, 0);
  // Past the end, the answer is held to the last valid column, length 1 plus 1.
  EXPECT_EQ(KALABSTOROWCOL(w.hwnd(), 10, &line, &col), 1);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(KALABSTOROWCOL(w.hwnd(), 3, nullptr, &col), 1);
  EXPECT_EQ(col, 3);
}

TEST(OffsetsOnAWindow, WordWrapCountsTheTextAlone) {
  KalWindow w(1);
  ASSERT_NE(w.state(), nullptr);
  ASSERT_EQ(w.state()->wordWrap, 1);
  const std::string end(1, kal::kParaEndChar);
  SetLines(w.state(), {"one ", "two" + end, end});
  EXPECT_EQ(KALROWCOLTOABS(w.hwnd(), 1, 0), 4);
  EXPECT_EQ(KALROWCOLTOABS(w.hwnd(), 2, 0), 8);
  int32_t line;
  int16_t col;
  KALABSTOROWCOL(w.hwnd(), 7, &line, &col);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(col, 3);
}

}  // namespace
