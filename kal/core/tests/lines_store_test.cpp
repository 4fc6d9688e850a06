// Line records: defaults of a new line, the free list, layout records, character flags and
// the sizing of line texts.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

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

// Emptying a run of lines gives each exactly what resetting them one after the other gives
// (paragraph id 0, only the kept flag bits), whether a line held text, font ids, a layout
// record or nothing, and the chain of positions and ids runs on through all of them.
TEST(LineRecords, EmptyingARunEqualsResettingItsLinesInTurn) {
  struct Start {
    const char* text;  // null: no text
    bool ids, info;
    int16_t paraId, cellId, frameId, y, x, height;
    uint32_t flags;
  };
  const Start lines[] = {
      {"kept", false, false, 2, 1, 1, 100, 7, 40, 0x0001},  // before the run: only read
      {nullptr, false, false, 3, 2, 1, 900, 9, 11, 0x1021},
      {"text", true, false, 1, 1, 1, 5, 7, 40, 0x0020},
      {nullptr, false, true, 0, 0, 0, 3, 3, 3, 0x0004},
      {nullptr, false, false, 0, 0, 0, 0, 0, 0, 0},
      {"more", false, true, 2, 3, 2, 77, 1, 60, 0x1000},
      {nullptr, false, false, 9, 9, 9, 1, 1, 1, 0x0800},     // ids no longer valid
      {"after", false, false, 1, 1, 1, 500, 4, 30, 0x0001},  // past the run: untouched
  };
  constexpr uint32_t kKept = 0x0020 | 0x1000;
  auto build = [&](BareState& s) {
    s->paraFormats.count = 3;
    s->cells.count = 3;
    s->paraFrames.count = 3;
    std::vector<std::string> texts;
    for (const Start& l : lines) texts.push_back(l.text ? l.text : "");
    s.SetLines(texts);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(lines)); ++i) {
      const Start& l = lines[i];
      LineRecord* rec = Line(s.get(), i);
      if (l.ids) s.SetIds(i, std::vector<int16_t>(rec->length, 4));
      if (l.info) {
        ASSERT_EQ(kal::AllocLineInfo(s.get(), i), 1);
      }
      rec->paraId = l.paraId;
      rec->cellId = l.cellId;
      rec->paraFrameId = l.frameId;
      rec->lineY = l.y;
      rec->lineX = l.x;
      rec->lineHeight = l.height;
      rec->lineFlags = l.flags;
    }
  };
  // What every line holds after the run from `from` is emptied at once or line by line (one
  // state at a time: the fixture checks the heap when it ends).
  struct Seen {
    std::string text;
    std::vector<int16_t> ids;
    bool info;
    int16_t fontId, paraId, cellId, frameId, y, x, height;
    uint32_t flags;
    bool operator==(const Seen&) const = default;
  };
  const int32_t last = static_cast<int32_t>(std::size(lines)) - 2;
  auto run = [&](int32_t from, bool atOnce, bool& heldText) {
    BareState s;
    build(s);
    heldText = false;
    if (atOnce) {
      heldText = kal::EmptyLineRange(s.get(), from, last, kKept);
    } else {
      for (int32_t l = from; l <= last; ++l) {
        const LineRecord* old = Line(s.get(), l);
        heldText |= kal::LineLength(old) > 0;
        const uint32_t kept = old->lineFlags & kKept;
        EXPECT_EQ(kal::ResetLineRecord(s.get(), l), 1);
        Line(s.get(), l)->paraId = 0;
        Line(s.get(), l)->lineFlags = kept;
      }
    }
    std::vector<Seen> seen;
    for (int32_t l = 0; l < s->lineCount; ++l) {
      const LineRecord& r = *Line(s.get(), l);
      seen.push_back({s.Text(l), s.Ids(l), r.lineInfo != nullptr, r.lineFontId, r.paraId, r.cellId,
                      r.paraFrameId, r.lineY, r.lineX, r.lineHeight, r.lineFlags});
    }
    return seen;
  };
  for (int32_t from = 1; from <= last; ++from) {
    bool fastHeld = false, slowHeld = false;
    const std::vector<Seen> fast = run(from, true, fastHeld);
    const std::vector<Seen> slow = run(from, false, slowHeld);
    EXPECT_EQ(fastHeld, slowHeld) << from;
    ASSERT_EQ(fast.size(), slow.size());
    for (size_t l = 0; l < fast.size(); ++l) EXPECT_TRUE(fast[l] == slow[l]) << from << " " << l;
    EXPECT_EQ(fast[1].y, from == 1 ? 140 : 900) << from;  // chained below the kept line
  }
  // Lines outside the document are left alone.
  BareState s;
  EXPECT_FALSE(kal::EmptyLineRange(s.get(), -3, -1, kKept));
  EXPECT_FALSE(kal::EmptyLineRange(s.get(), 1, 5, kKept));
}
