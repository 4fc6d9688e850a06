// Absolute character offsets.
#include <gtest/gtest.h>

#include <string>

#include "core/text/offsets.h"
#include "kal.h"
#include "core/tests/lines_fixture.h"
#include "core/library/message_codes.h"

namespace {

using kaltest::BareState;

struct Pos {
  int32_t line;
  int16_t col;
  bool operator==(const Pos&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pos& p) {
  return os << "(" << p.line << ", " << p.col << ")";
}

Pos At(BareState& s, int32_t offset) {
  Pos p{-9, -9};
  kal::OffsetToLineCol(s.get(), offset, &p.line, &p.col);
  return p;
}

TEST(Offsets, WithoutWordWrapEachLineCountsItsLineEndPair) {
  BareState s;
  s.SetLines({"ab", "c"});
  struct Case {
    int32_t offset;
    Pos pos;
  };
  const Case cases[] = {
      {0, {0, 0}}, {2, {0, 2}}, {3, {0, 3}},  {4, {1, 0}},
      {5, {1, 1}}, {6, {1, 2}}, {10, {1, 2}}, {-3, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(At(s, c.offset), c.pos) << c.offset;
  EXPECT_EQ(kal::LineColToOffset(s.get(), 1, 0), 4);
  EXPECT_EQ(kal::LineColToOffset(s.get(), 0, 3), 3);
  EXPECT_EQ(kal::LineColToOffset(s.get(), 0, 9), 3);  // past the end: the last valid column
  EXPECT_EQ(kal::LineColToOffset(s.get(), 0, -4), 0);
  EXPECT_EQ(kal::LineColToOffset(s.get(), -5, 1), 1);  // line 0
  EXPECT_EQ(kal::LineColToOffset(s.get(), 7, 1), 5);   // the last line
}

TEST(Offsets, WithWordWrapEmptyLinesArePassedOver) {
  BareState s;
  // A bare state without a window: the field stands in for the creation style
  s->wordWrap = 1;
  s.SetLines({"ab", "", "cd", ""});
  EXPECT_EQ(At(s, 1), (Pos{0, 1}));
  EXPECT_EQ(At(s, 2), (Pos{2, 0}));  // the empty line 1 counts nothing
  EXPECT_EQ(At(s, 3), (Pos{2, 1}));
  EXPECT_EQ(At(s, 4), (Pos{3, 0}));  // an empty last line: column 0
  EXPECT_EQ(At(s, 40), (Pos{3, 0}));
  EXPECT_EQ(kal::LineColToOffset(s.get(), 2, 1), 3);
  EXPECT_EQ(kal::LineColToOffset(s.get(), 2, 5), 3);  // the last valid column
  EXPECT_EQ(kal::LineColToOffset(s.get(), 1, 3), 2);
  s.SetLines({"ab", "cd"});
  EXPECT_EQ(At(s, 9), (Pos{1, 1}));  // the last valid column of the last line
}

TEST(Offsets, EveryValidColumnComesBack) {
  for (int16_t wrap : {0, 1}) {
    BareState s;
    // A bare state without a window: the field stands in for the creation style
    s->wordWrap = wrap;
    s.SetLines({"first line", "x", "", "last one"});
    for (int32_t line = 0; line < s->lineCount; line++) {
      int16_t length = kal::Line(s.get(), line)->length;
      if (length == 0) continue;
      int16_t last = static_cast<int16_t>(wrap ? length - 1 : length + 1);
      for (int16_t col = 0; col <= last; col++) {
        int32_t offset = kal::LineColToOffset(s.get(), line, col);
        EXPECT_EQ(At(s, offset), (Pos{line, col})) << "wrap " << wrap << " offset " << offset;
      }
    }
  }
}

// Offsets near the last one asked for are found from a remembered line start; every edit
// before that line (a length change, lines opened or removed) must make it count again.
TEST(Offsets, ARememberedLineStartFollowsEveryEdit) {
  for (int16_t wrap : {0, 1}) {
    BareState s(400);
    // A bare state without a window: the field stands in for the creation style
    s->wordWrap = wrap;
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(std::string(static_cast<size_t>(i % 7 + 1), 'a'));
    s.SetLines(lines);
    auto slowOffset = [&](int32_t line) {
      int32_t offset = 0;
      for (int32_t l = 0; l < line; ++l) offset += kal::Line(s.get(), l)->length + (wrap ? 0 : 2);
      return offset;
    };
    uint32_t seed = 7;
    auto next = [&](int n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int step = 0; step < 300; ++step) {
      const int32_t probe = next(s->lineCount);
      ASSERT_EQ(kal::LineColToOffset(s.get(), probe, 0), slowOffset(probe)) << step;
      // (With word wrap an empty line has no offset of its own: the walk passes over it.)
      if (kal::Line(s.get(), probe)->length > 0 || !wrap) {
        ASSERT_EQ(At(s, slowOffset(probe)), (Pos{probe, 0})) << step;
      }
      const int32_t at = next(s->lineCount);
      switch (next(3)) {
        case 0:
          s.SetText(at, std::string(static_cast<size_t>(next(9)), 'b'));
          break;
        case 1:
          kal::MoveLineSlots(s.get(), at, 1, 'A');
          break;
        default:
          if (s->lineCount > 2) kal::MoveLineSlots(s.get(), at, 1, 'D');
      }
    }
  }
}

TEST(Offsets, TheHostCallsAnswerZeroForAHandleOfNoControl) {
  int32_t line = 5;
  int16_t col = 5;
  EXPECT_EQ(KALABSTOROWCOL(static_cast<HWND>(0x2345), 10, &line, &col), 0);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(KALABSTOROWCOL(HWND{}, 10, nullptr, nullptr), 0);
  EXPECT_EQ(KALROWCOLTOABS(HWND{}, 1, 1), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
}

}  // namespace
