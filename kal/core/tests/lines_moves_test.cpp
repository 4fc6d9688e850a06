// Opening and deleting lines and characters.
#include <gtest/gtest.h>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/tests/lines_fixture.h"

namespace {

using kal::Line;
using kaltest::BareState;

// Runs MoveLineSlots and MoveLineChars on small documents and compares the texts, font ids and
// state fields left behind. Mode 'A' opens room after the given line or column, 'B' opens it
// before, and 'D' deletes from there on. Opened lines come out empty, while the characters in an
// opened gap are not checked, so those tests compare the text on either side of it. SetLines
// itself works through MoveLineSlots, so state fields a test depends on are set after it.
std::vector<std::string> Lines(const BareState& s) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < s->lineCount; i++) out.push_back(s.Text(i));
  return out;
}

using Texts = std::vector<std::string>;

TEST(MoveLineSlots, OpensAfterAndBeforeALine) {
  BareState s;
  s.SetLines({"a", "b", "c"});
  kal::MoveLineSlots(s.get(), 0, 2, 'A');
  EXPECT_EQ(Lines(s), (Texts{"a", "", "", "b", "c"}));
  kal::MoveLineSlots(s.get(), 4, 1, 'B');
  EXPECT_EQ(Lines(s), (Texts{"a", "", "", "b", "", "c"}));
  kal::MoveLineSlots(s.get(), 0, 1, 'B');  // before line 0 moves them all
  EXPECT_EQ(Lines(s), (Texts{"", "a", "", "", "b", "", "c"}));
  kal::MoveLineSlots(s.get(), 6, 1, 'A');  // after the last line moves none
  EXPECT_EQ(Lines(s), (Texts{"", "a", "", "", "b", "", "c", ""}));
  EXPECT_EQ(s->lineCount, 8);
}

TEST(MoveLineSlots, DeletesLinesAndKeepsAtLeastOne) {
  BareState s;
  s.SetLines({"a", "b", "c", "d"});
  kal::MoveLineSlots(s.get(), 1, 2, 'D');
  EXPECT_EQ(Lines(s), (Texts{"a", "d"}));
  // A mode that is neither 'A' nor 'B' deletes too. The count covers both remaining lines, so what
  // is left is one line in its empty starting form.
  kal::MoveLineSlots(s.get(), 0, 2, 'x');
  EXPECT_EQ(s->lineCount, 1);
  const kal::LineRecord* rec = Line(s.get(), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->length, 0);
  EXPECT_TRUE(kal::IsCompact(*rec));
  EXPECT_EQ(rec->lineFontId, 0);
}

TEST(MoveLineSlots, ADeletePastTheEndDeletesOnlyTheLinesThatExist) {
  BareState s;
  s.SetLines({"a", "b", "c"});
  kal::MoveLineSlots(s.get(), 1, 1000, 'D');
  EXPECT_EQ(Lines(s), (Texts{"a"}));
  // Slots behind the last line must be null up to the capacity, or a released record could still
  // be reached through the table.
  for (int32_t i = 1; i < s->lineCapacity; i++) ASSERT_EQ(s->lineTable[i], nullptr) << i;
  kal::MoveLineSlots(s.get(), 5, 1, 'D');  // no such line
  kal::MoveLineSlots(s.get(), -1, 1, 'D');
  kal::MoveLineSlots(s.get(), 0, 0, 'D');
  EXPECT_EQ(Lines(s), (Texts{"a"}));
}

TEST(MoveLineSlots, OpeningPastTheEndOrBeforeTheStartChangesNothing) {
  BareState s;
  s.SetLines({"a", "b"});
  kal::MoveLineSlots(s.get(), 2, 1, 'A');
  kal::MoveLineSlots(s.get(), 3, 1, 'B');
  kal::MoveLineSlots(s.get(), -2, 1, 'B');
  EXPECT_EQ(Lines(s), (Texts{"a", "b"}));
  kal::MoveLineSlots(s.get(), 2, 1, 'B');   // before the end: appends
  kal::MoveLineSlots(s.get(), -1, 1, 'A');  // after line -1: at the start
  EXPECT_EQ(Lines(s), (Texts{"", "a", "b", ""}));
}

TEST(MoveLineSlots, LowersLinesPaginatedToTheFirstChangedLine) {
  struct Case {
    char mode;
    int32_t line, count, paginated, want;
  };
  const Case cases[] = {
      {'A', 3, 1, 10, 4}, {'A', 3, 1, 4, 4},  {'A', 3, 1, 2, 2},
      {'B', 3, 1, 10, 3}, {'B', 3, 1, 3, 3},  {'D', 3, 1, 10, 2},
      {'D', 3, 1, 1, 1},  {'D', 0, 2, 10, 0},  // never below 0
  };
  for (const Case& c : cases) {
    BareState s;
    s.SetLines({"0", "1", "2", "3", "4", "5"});
    // Set after SetLines, whose own calls to MoveLineSlots could lower it.
    s->linesPaginated = c.paginated;
    kal::MoveLineSlots(s.get(), c.line, c.count, c.mode);
    EXPECT_EQ(s->linesPaginated, c.want) << c.mode << " " << c.line << " " << c.paginated;
  }
}

TEST(MoveLineSlots, GrowsATableWithoutRoom) {
  BareState s(4);
  s.SetLines({"a", "b", "c", "d"});
  // Four lines and three new ones need seven slots.
  kal::MoveLineSlots(s.get(), 1, 3, 'A');
  EXPECT_EQ(Lines(s), (Texts{"a", "b", "", "", "", "c", "d"}));
  EXPECT_GE(s->lineCapacity, 7);
}

TEST(MoveLineSlots, AFullLineTableChangesNothing) {
  BareState s(3);
  // The limit is inclusive: SetLines still gets its third line, and only a fourth is refused.
  s->maxLines = 3;
  s.SetLines({"a", "b", "c"});
  kal::MoveLineSlots(s.get(), 0, 1, 'A');
  EXPECT_EQ(Lines(s), (Texts{"a", "b", "c"}));
}

TEST(MoveLineChars, OpensAGapAfterAColumnWithTheFollowingFont) {
  BareState s;
  s.SetText(0, "abcd");
  s.SetIds(0, {1, 2, 3, 4});
  // The gap takes columns 2 and 3, and both get id 3 from "c", the character that followed column
  // 1.
  kal::MoveLineChars(s.get(), 0, 1, 2, 'A');
  ASSERT_EQ(Line(s.get(), 0)->length, 6);
  EXPECT_EQ(s.Text(0).substr(0, 2), "ab");
  EXPECT_EQ(s.Text(0).substr(4), "cd");
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{1, 2, 3, 3, 3, 4}));
}

TEST(MoveLineChars, OpensAGapAtAColumnWithThatColumnsFont) {
  BareState s;
  s.SetText(0, "abcd");
  s.SetIds(0, {1, 2, 3, 4});
  // The gap takes columns 1 and 2, and both get id 2 from "b", which moves to column 3.
  kal::MoveLineChars(s.get(), 0, 1, 2, 'B');
  EXPECT_EQ(s.Text(0).substr(0, 1), "a");
  EXPECT_EQ(s.Text(0).substr(3), "bcd");
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{1, 2, 2, 2, 3, 4}));
}

TEST(MoveLineChars, AGapAtTheEndMovesNothing) {
  BareState s;
  s.SetText(0, "abc");
  s.SetIds(0, {1, 2, 3});
  kal::MoveLineChars(s.get(), 0, 2, 2, 'A');
  EXPECT_EQ(s.Text(0).substr(0, 3), "abc");
  kal::MoveLineChars(s.get(), 0, 5, 1, 'B');
  EXPECT_EQ(s.Text(0).substr(0, 3), "abc");
  EXPECT_EQ(Line(s.get(), 0)->length, 6);
  EXPECT_EQ(s.Ids(0).size(), 6u);
  for (int16_t id : s.Ids(0)) EXPECT_GE(id, 1);  // only fonts the line had
}

TEST(MoveLineChars, ACompactLineStaysCompact) {
  BareState s;
  s.SetText(0, "abc");
  Line(s.get(), 0)->lineFontId = 7;
  kal::MoveLineChars(s.get(), 0, 1, 3, 'B');
  const kal::LineRecord* rec = Line(s.get(), 0);
  EXPECT_TRUE(kal::IsCompact(*rec));
  EXPECT_EQ(rec->lineFontId, 7);
  EXPECT_EQ(rec->length, 6);
  kal::MoveLineChars(s.get(), 0, 1, 3, 'D');
  EXPECT_EQ(s.Text(0), "abc");
  EXPECT_TRUE(kal::IsCompact(*rec));
  // An empty line takes a gap without a font-id array.
  kal::MoveLineChars(s.get(), 0, 0, 3, 'D');
  // Column -1 with 'A' means the gap starts at column 0, the only place an empty line has.
  kal::MoveLineChars(s.get(), 0, -1, 2, 'A');
  EXPECT_EQ(rec->length, 2);
  EXPECT_TRUE(kal::IsCompact(*rec));
}

TEST(MoveLineChars, DeletesCharactersWithTheirFonts) {
  BareState s;
  s.SetText(0, "abcdef");
  s.SetIds(0, {1, 2, 3, 4, 5, 6});
  kal::MoveLineChars(s.get(), 0, 1, 3, 'D');
  EXPECT_EQ(s.Text(0), "aef");
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{1, 5, 6}));
}

TEST(MoveLineChars, ADeletePastTheEndDeletesOnlyTheCharactersThatExist) {
  BareState s;
  s.SetText(0, "abcdef");
  s.SetIds(0, {1, 2, 3, 4, 5, 6});
  // Only columns 4 and 5 exist from there on, so the count of 100 comes down to 2.
  kal::MoveLineChars(s.get(), 0, 4, 100, 'D');
  EXPECT_EQ(s.Text(0), "abcd");
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{1, 2, 3, 4}));
  kal::MoveLineChars(s.get(), 0, 4, 1, 'D');  // at the end: nothing there
  kal::MoveLineChars(s.get(), 0, -1, 1, 'D');
  kal::MoveLineChars(s.get(), 3, 0, 1, 'D');  // no such line
  EXPECT_EQ(s.Text(0), "abcd");
}

TEST(MoveLineChars, DeletingASectionBreakMarksTheSections) {
  BareState s;
  s.SetText(0, std::string("ab") + kal::kSectionBreakChar + "c");
  // Takes "a" and "b" only, which leaves the break at column 0 for the second delete. The flags
  // start at 0 in the zero-filled state, so they show which delete raised them.
  kal::MoveLineChars(s.get(), 0, 0, 2, 'D');
  EXPECT_EQ(s->sectionsDirty, 0);
  kal::MoveLineChars(s.get(), 0, 0, 1, 'D');
  EXPECT_EQ(s->sectionsDirty, 1);
  EXPECT_EQ(s->hdrFtrLayoutDue, 1);
}

TEST(MoveLineChars, LowersLinesPaginatedToTheLine) {
  BareState s;
  s.SetLines({"abc", "def", "ghi"});
  s->linesPaginated = 3;
  kal::MoveLineChars(s.get(), 1, 0, 1, 'A');
  // The changed line itself counts as no longer paginated, so the value drops to 1 and not to 2,
  // even with mode 'A'.
  EXPECT_EQ(s->linesPaginated, 1);
}

TEST(MoveLineChars, RefusesAGapTheLineCannotHold) {
  BareState s;
  s.SetText(0, "abc");
  // The count alone equals the limit, but with the 3 characters already there the line would pass
  // it. The whole gap is refused, not shortened to fit.
  kal::MoveLineChars(s.get(), 0, 0, kal::kMaxStoredLineLength, 'B');
  EXPECT_EQ(s.Text(0), "abc");
  kal::MoveLineChars(s.get(), 0, 0, 0, 'B');
  kal::MoveLineChars(s.get(), 0, 0, -4, 'B');
  EXPECT_EQ(s.Text(0), "abc");
}

}  // namespace
