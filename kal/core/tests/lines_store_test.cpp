// Line records: defaults of a new line, the free list, layout records, character flags and
// the sizing of line texts.
#include <gtest/gtest.h>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/tests/lines_fixture.h"

namespace {

using kal::Line;
using kal::LineRecord;
using kaltest::BareState;

TEST(LineRecords, ANewLineIsEmptyCompactAndTwelvePointsHigh) {
  BareState s;
  const LineRecord* rec = Line(s.get(), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->text, nullptr);
  EXPECT_TRUE(kal::IsCompact(*rec));
  EXPECT_EQ(rec->lineFontId, 0);
  EXPECT_EQ(rec->length, 0);
  EXPECT_EQ(rec->lineInfo, nullptr);
  EXPECT_EQ(rec->lineHeight, 50);  // 300 pixels per inch x 12 / 72
  EXPECT_EQ(rec->lineFlags, 0u);
  EXPECT_EQ(Line(s.get(), 1), nullptr);
  EXPECT_EQ(Line(s.get(), -1), nullptr);
  EXPECT_EQ(Line(nullptr, 0), nullptr);
}

TEST(LineRecords, LengthAndLayoutFlagsOfALineThatIsNotThereAreZero) {
  BareState s;
  kal::LineAlloc(s.get(), 0, 0, 5);
  EXPECT_EQ(kal::LineLength(s.get(), 0), 5);
  for (int32_t line : {-1, 1, 1000}) {
    EXPECT_EQ(kal::LineLength(s.get(), line), 0) << line;
    EXPECT_EQ(kal::LineInfoFlags(s.get(), line), 0) << line;
  }
  EXPECT_EQ(kal::LineLength(nullptr, 0), 0);
  EXPECT_EQ(kal::LineLength(static_cast<const LineRecord*>(nullptr)), 0);
  EXPECT_EQ(kal::LineInfoFlags(static_cast<const LineRecord*>(nullptr)), 0);
  // A record without text counts no characters, whatever its length says.
  LineRecord empty{};
  empty.length = 3;
  EXPECT_EQ(kal::LineLength(&empty), 0);
}

TEST(LineRecords, IdsComeFromThePreviousLineOnlyWhileValid) {
  BareState s;
  s->paraFormats.count = 3;
  s->cells.count = 4;
  s->paraFrames.count = 2;
  struct Case {
    int16_t paraId, cellId, frameId;
    int16_t wantPara, wantCell, wantFrame;
  };
  const Case cases[] = {
      {2, 3, 1, 2, 3, 1},    {5, 3, 1, 0, 3, 1},  // paragraph id 5 with three formats
      {1, 4, 0, 1, 0, 0},                         // cell id at the cell count
      {1, 1, 2, 1, 1, 0},                         // frame id at the frame count
      {-1, -2, -3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LineRecord* prev = Line(s.get(), 0);
    prev->paraId = c.paraId;
    prev->cellId = c.cellId;
    prev->paraFrameId = c.frameId;
    kal::MoveLineSlots(s.get(), 0, 1, 'A');
    const LineRecord* rec = Line(s.get(), 1);
    EXPECT_EQ(rec->paraId, c.wantPara) << c.paraId;
    EXPECT_EQ(rec->cellId, c.wantCell) << c.cellId;
    EXPECT_EQ(rec->paraFrameId, c.wantFrame) << c.frameId;
    kal::MoveLineSlots(s.get(), 1, 1, 'D');
  }
}

TEST(LineRecords, ALineInTheSameFrameStartsBelowThePreviousOne) {
  BareState s;
  s->paraFrames.count = 3;
  LineRecord* first = Line(s.get(), 0);
  first->paraFrameId = 2;
  first->lineY = 100;
  first->lineHeight = 40;
  first->lineX = 7;
  kal::MoveLineSlots(s.get(), 0, 2, 'A');
  EXPECT_EQ(Line(s.get(), 1)->lineY, 140);
  EXPECT_EQ(Line(s.get(), 1)->lineX, 7);
  EXPECT_EQ(Line(s.get(), 2)->lineY, 140 + 50);  // the new line's own height follows
  // A frame id that is not valid any more starts a new frame at the top.
  first->paraFrameId = 9;
  kal::MoveLineSlots(s.get(), 0, 1, 'A');
  EXPECT_EQ(Line(s.get(), 1)->paraFrameId, 0);
  EXPECT_EQ(Line(s.get(), 1)->lineY, 0);
}

TEST(LineRecords, ReleasedRecordsAreReusedLastInFirstOut) {
  BareState s;
  kal::MoveLineSlots(s.get(), 0, 2, 'A');
  LineRecord* a = Line(s.get(), 1);
  LineRecord* b = Line(s.get(), 2);
  kal::MoveLineSlots(s.get(), 1, 2, 'D');
  EXPECT_EQ(s->freeLineRecCount, 2);
  kal::MoveLineSlots(s.get(), 0, 1, 'A');
  EXPECT_EQ(Line(s.get(), 1), b);  // the last one released
  kal::MoveLineSlots(s.get(), 1, 1, 'A');
  EXPECT_EQ(Line(s.get(), 2), a);
  EXPECT_EQ(s->freeLineRecCount, 0);
}

TEST(LineRecords, TheFreeListHolds150AndFreesTheRest) {
  BareState s;
  kal::MoveLineSlots(s.get(), 0, 151, 'A');
  size_t heap = kal::HeapLiveBlocks();
  kal::MoveLineSlots(s.get(), 1, 150, 'D');
  EXPECT_EQ(s->freeLineRecCount, 150);
  EXPECT_EQ(kal::HeapLiveBlocks(), heap);  // listed, not freed
  kal::MoveLineSlots(s.get(), 1, 1, 'D');
  EXPECT_EQ(s->freeLineRecCount, 150);
  EXPECT_EQ(kal::HeapLiveBlocks(), heap - 1);  // the 151st is freed
}

TEST(LineRecords, FreeingASectionBreakLineMarksTheSections) {
  BareState s;
  kal::MoveLineSlots(s.get(), 0, 2, 'A');
  ASSERT_EQ(kal::AllocLineInfo(s.get(), 1), 1);
  Line(s.get(), 1)->lineInfo->lineInfoFlags = kal::LI_PAGE_HEADER;
  ASSERT_EQ(kal::AllocLineInfo(s.get(), 2), 1);
  Line(s.get(), 2)->lineInfo->lineInfoFlags = kal::LI_SECTION_BREAK;
  ASSERT_EQ(kal::AllocCharFlags(s.get(), 2), 1);
  s->sectionsDirty = 0;  // opening the lines marked them
  EXPECT_EQ(kal::FreeLineRecord(s.get(), 1), 1);
  EXPECT_EQ(s->hdrFtrLayoutDue, 0);
  EXPECT_EQ(s->sectionsDirty, 0);
  EXPECT_EQ(kal::FreeLineRecord(s.get(), 2), 1);
  EXPECT_EQ(s->hdrFtrLayoutDue, 1);
  EXPECT_EQ(s->sectionsDirty, 1);
  EXPECT_EQ(kal::FreeLineRecord(s.get(), 2), 1);  // an empty slot
  ASSERT_EQ(kal::InitLineRecord(s.get(), 1), 1);
  ASSERT_EQ(kal::InitLineRecord(s.get(), 2), 1);
}

TEST(LineRecords, LayoutRecordsAndCharacterFlags) {
  BareState s;
  s.SetText(0, "boxed");
  EXPECT_EQ(kal::AllocCharFlags(s.get(), 0), 1);  // makes the layout record too
  kal::LineInfo* info = Line(s.get(), 0)->lineInfo;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->charFlagCount, 5);
  for (int i = 0; i < 5; i++) EXPECT_EQ(info->charFlags[i], 0);
  info->tabCount = 3;
  EXPECT_EQ(kal::AllocLineInfo(s.get(), 0), 1);  // cleared in place
  EXPECT_EQ(Line(s.get(), 0)->lineInfo, info);
  EXPECT_EQ(info->tabCount, 0);
  EXPECT_EQ(info->charFlags, nullptr);
  EXPECT_EQ(kal::FreeLineInfo(s.get(), 0), 1);
  EXPECT_EQ(Line(s.get(), 0)->lineInfo, nullptr);
  EXPECT_EQ(kal::AllocLineInfo(s.get(), 5), 0);
  EXPECT_EQ(kal::AllocCharFlags(s.get(), -1), 0);
}

TEST(LineAlloc, SizesTheTextAndKeepsTheKeptPart) {
  BareState s;
  s.SetText(0, "hello");
  const LineRecord* rec = Line(s.get(), 0);
  EXPECT_EQ(rec->length, 5);
  EXPECT_EQ(rec->text[5], 0);
  EXPECT_EQ(rec->text[6], 0);  // length + 2 bytes
  kal::LineAlloc(s.get(), 0, 5, 3);
  EXPECT_EQ(s.Text(0), "hel");
  kal::LineAlloc(s.get(), 0, 3, 200);
  EXPECT_EQ(rec->length, 200);
  EXPECT_EQ(std::string(rec->text, 3), "hel");
}

TEST(LineAlloc, EqualLengthsChangeOnlyTheModifyCount) {
  BareState s;
  s.SetText(0, "abc");
  const LineRecord* rec = Line(s.get(), 0);
  const char* text = rec->text;
  int16_t count = s->modifyCount;
  kal::LineAlloc(s.get(), 0, 3, 3);
  EXPECT_EQ(s->modifyCount, count + 1);
  EXPECT_EQ(rec->text, text);
  EXPECT_EQ(s.Text(0), "abc");
  kal::LineAlloc(s.get(), 0, 3, 0);
  kal::LineAlloc(s.get(), 0, 0, 0);
  EXPECT_EQ(s->modifyCount, count + 3);
}

TEST(LineAlloc, EmptyingALineFreesItsTextAndLayoutRecord) {
  BareState s;
  s.SetText(0, "abc");
  ASSERT_EQ(kal::AllocCharFlags(s.get(), 0), 1);
  kal::LineAlloc(s.get(), 0, 3, 0);
  const LineRecord* rec = Line(s.get(), 0);
  EXPECT_EQ(rec->text, nullptr);
  EXPECT_EQ(rec->length, 0);
  EXPECT_EQ(rec->lineInfo, nullptr);
}

TEST(LineAlloc, RefusesLengthsTheLineCannotHold) {
  BareState s;
  s.SetText(0, "abc");
  int16_t count = s->modifyCount;
  kal::LineAlloc(s.get(), 0, 3, -1);
  kal::LineAlloc(s.get(), 0, 3, 32767);  // its font ids would not fit 16-bit sizes
  EXPECT_EQ(s.Text(0), "abc");
  EXPECT_EQ(s->modifyCount, count);
  kal::LineAlloc(s.get(), 0, 3, kal::kMaxStoredLineLength);
  EXPECT_EQ(Line(s.get(), 0)->length, kal::kMaxStoredLineLength);
  kal::LineAlloc(s.get(), 7, 0, 3);  // no such line
}

TEST(LineAlloc, AnExpandedLineResizesItsFontIdsToo) {
  BareState s;
  s.SetText(0, "abcd");
  s.SetIds(0, {1, 2, 3, 4});
  kal::LineAlloc(s.get(), 0, 4, 6);
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{1, 2, 3, 4, 4, 4}));
  kal::LineAlloc(s.get(), 0, 6, 2);
  EXPECT_EQ(s.Ids(0), (std::vector<int16_t>{1, 2}));
  kal::LineAlloc(s.get(), 0, 2, 0);
  const LineRecord* rec = Line(s.get(), 0);
  EXPECT_TRUE(kal::IsCompact(*rec));
  EXPECT_EQ(rec->lineFontId, 0);
}

}  // namespace
