// The compact and expanded forms of a line's font ids.
#include <gtest/gtest.h>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/tests/lines_fixture.h"

namespace {

using kal::Line;
using kaltest::BareState;

TEST(FontIds, ExpandingGivesEveryCharacterTheLinesFont) {
  BareState s;
  s.SetText(0, "abc");
  Line(s.get(), 0)->lineFontId = 4;
  int16_t count = s->modifyCount;
  EXPECT_EQ(kal::ExpandLineCfmt(s.get(), 0), 1);
  const kal::LineRecord* rec = Line(s.get(), 0);
  ASSERT_FALSE(kal::IsCompact(*rec));
  for (int i = 0; i <= 3; i++) EXPECT_EQ(rec->fontIds[i], 4) << i;  // length + 1 entries
  EXPECT_EQ(s->modifyCount, count);
}

TEST(FontIds, AnEmptyCompactLineStaysCompactWhenExpanded) {
  BareState s;
  EXPECT_EQ(kal::ExpandLineCfmt(s.get(), 0), 1);
  EXPECT_TRUE(kal::IsCompact(*Line(s.get(), 0)));
  EXPECT_EQ(kal::ExpandLineCfmt(s.get(), 3), 0);
}

TEST(FontIds, UniformIdsCompactAgainWithoutCountingAModification) {
  BareState s;
  s.SetText(0, "abc");
  s.SetIds(0, {5, 5, 5});
  // Taken after the setup, since SetText goes through LineAlloc, which counts modifications
  // itself.
  int16_t count = s->modifyCount;
  EXPECT_EQ(kal::CompactLineCfmt(s.get(), 0), 1);
  const kal::LineRecord* rec = Line(s.get(), 0);
  EXPECT_TRUE(kal::IsCompact(*rec));
  EXPECT_EQ(rec->lineFontId, 5);
  EXPECT_EQ(s->modifyCount, count);
}

TEST(FontIds, MixedIdsStayExpanded) {
  BareState s;
  s.SetText(0, "abc");
  s.SetIds(0, {5, 6, 5});
  kal::CompactLineCfmt(s.get(), 0);
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{5, 6, 5}));
  EXPECT_FALSE(kal::IsCompact(*Line(s.get(), 0)));
}

TEST(FontIds, WhenALineKeepsItsArray) {
  struct Case {
    const char* name;
    int16_t wordWrap;
    std::string text;
    bool withInfo;
    uint32_t lineFlags;
    bool compacts;
  };
  // The ids are uniform in every case, so only the text, the wrap setting, the layout record and
  // the flags decide. A tab holds the array only without wrap; a layout record or one of the two
  // flags holds it only with wrap.
  const Case cases[] = {
      {"plain, no wrap", 0, "abc", false, 0, true},
      {"tab, no wrap", 0, "a\tc", false, 0, false},
      {"tab, wrap", 1, "a\tc", false, 0, true},
      {"layout record, wrap", 1, "abc", true, 0, false},
      {"layout record, no wrap", 0, "abc", true, 0, true},
      {"non-breaking space, wrap", 1, "abc", false, 0x0040, false},
      {"non-breaking dash, wrap", 1, "abc", false, 0x2000, false},
      {"non-breaking dash, no wrap", 0, "abc", false, 0x2000, true},
  };
  for (const Case& c : cases) {
    BareState s;
    // A bare state without a window: the field stands in for the creation style
    s->wordWrap = c.wordWrap;
    s.SetText(0, c.text);
    s.SetIds(0, {3, 3, 3});
    if (c.withInfo) {
      ASSERT_EQ(kal::AllocLineInfo(s.get(), 0), 1);
    }
    Line(s.get(), 0)->lineFlags = c.lineFlags;
    kal::CompactLineCfmt(s.get(), 0);
    EXPECT_EQ(kal::IsCompact(*Line(s.get(), 0)), c.compacts) << c.name;
    EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{3, 3, 3})) << c.name;
  }
}

TEST(FontIds, AnEmptiedLineIsCompactWithIdZero) {
  for (int16_t wrap : {0, 1}) {
    BareState s;
    // A bare state without a window: the field stands in for the creation style
    s->wordWrap = wrap;
    s.SetText(0, "ab");
    s.SetIds(0, {7, 8});
    // The ids 7 and 8 differ, so the 0 expected below comes from emptying the line and not from
    // either character.
    kal::LineAlloc(s.get(), 0, 2, 0);
    const kal::LineRecord* rec = Line(s.get(), 0);
    EXPECT_TRUE(kal::IsCompact(*rec)) << wrap;
    EXPECT_EQ(rec->lineFontId, 0) << wrap;
  }
}

TEST(FontIds, FmtAllocResizesTheArrayAndCountsAModification) {
  BareState s;
  s.SetText(0, "abc");
  Line(s.get(), 0)->lineFontId = 2;
  int16_t count = s->modifyCount;
  // A compact line first gets an array of its old length.
  EXPECT_EQ(kal::FmtAlloc(s.get(), 0, 3, 3), 1);
  EXPECT_EQ(s->modifyCount, count + 1);
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{2, 2, 2}));
  // A negative new size and a line that is not there are both refused with 0.
  EXPECT_EQ(kal::FmtAlloc(s.get(), 0, 3, -1), 0);
  EXPECT_EQ(kal::FmtAlloc(s.get(), 9, 0, 1), 0);
}

}  // namespace
