// Pages of a run: placements, pages the caller writes itself, the layout queries, and the
// splitting of a panel's records when the panel goes on on another page.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "forms/forms.h"
#include "store/pages.h"
#include "pass_fixture.h"
#include "store/record_store.h"
#include "vlrpt/view_pass.h"

using namespace vlrpt;

using rpttest::Pass;

// Checks how a run's pages are recorded and how records move when a panel continues on another
// page. SETPAGEDATA writes placements by position, while STARTAPAGE and COMPLETEAPAGE bracket a
// page the caller writes and add its record, index entry and placement. The layout queries read
// fixed layout tables. The split tests fill a store with records, pass the old and the continued
// panel to SplitRecordAcrossPanels, and follow codes, tops, bottoms and first lines. Record order
// matters there, because moved records are stacked in turn from the new panel's top.
TEST(PagePlacements, SetPageDataReplacesOrFillsUpToThePosition) {
  Pass p;
  // SETPAGEDATA isn't passed these two; it copies them from the pass into the placement.
  p.pass.pageCounter = 4;
  p.pass.firstDate = 0x12345678;
  EXPECT_EQ(SETPAGEDATA(&p.pass, 0, 25, 1, 0), 0);
  // With one placement stored, position 3 first needs zero records at 1 and 2, which makes the
  // count 4. The return value is the position written.
  EXPECT_EQ(SETPAGEDATA(&p.pass, 3, 25, 2, 3), 3);
  EXPECT_EQ(p.pass.pagePlacements.count, 4);
  EXPECT_EQ(p.Placement(1).layoutId, 0);  // the gap holds zero records
  const PagePlacement third = p.Placement(3);
  EXPECT_EQ(third.position, 3);
  EXPECT_EQ(third.pageCounter, 4);
  EXPECT_EQ(third.layoutId, 25);
  EXPECT_EQ(third.kind, 3);
  // The unary plus hands EXPECT_EQ a plain value, as the macro would otherwise bind a reference to
  // the record's field.
  EXPECT_EQ(+third.firstDate, 0x12345678u);
  EXPECT_EQ(third.sequence, 2);
  // A position below the count is overwritten in place, so the filler record disappears and the
  // count stays 4.
  EXPECT_EQ(SETPAGEDATA(&p.pass, 1, 300, 5, 2), 1);
  EXPECT_EQ(p.pass.pagePlacements.count, 4);
  EXPECT_EQ(p.Placement(1).layoutId, 300);
}

TEST(CallerPages, StartAndCompleteAPage) {
  Pass p(262);
  FormatContext context{};
  context.pass = &p.pass;
  context.index = 2;
  context.firstDate = 777;
  // Seven bytes already in the page file make the body position 7, so a position that was merely
  // left at zero would be noticed.
  ASSERT_EQ(_lwrite(p.pass.pageFile, "earlier", 7), 7u);
  data_entry* header = STARTAPAGE(&context);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(context.panel, &p.pass.layout->panels[0]);
  EXPECT_EQ(header->panel, 1);
  // The context's index enters the code times 20: 12000 + 40 + 2 = 12042. The same code later ties
  // the stored record to its index entry.
  EXPECT_EQ(header->code, 12 * 1000 + 2 * 20 + 2);
  EXPECT_EQ(header->kind, 12);
  EXPECT_EQ(header->pageCounter, 1);
  EXPECT_EQ(+header->bodyPosition, 7);
  EXPECT_EQ(header->bodyLength, 0);
  EXPECT_EQ(p.pass.pageCounter, 1);
  EXPECT_EQ(COMPLETEAPAGE(&context, header), 0);
  // The page took sequence 1, and completing it moved the pass on to 2 for the next page.
  EXPECT_EQ(p.pass.sequence, 2);
  auto* record = static_cast<data_entry*>(GetStoredRecord(&p.pass.pageRecords, 0));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->code, 12042);
  auto* index = static_cast<PageIndexRecord*>(GetStoredRecord(&p.pass.pageIndex, 0));
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->sequence, 1);
  EXPECT_EQ(index->code, 12042);
  EXPECT_EQ(+index->firstDate, 777u);
  EXPECT_EQ(index->pageCounter, 1);
  const PagePlacement placed = p.Placement(0);
  EXPECT_EQ(placed.layoutId, 262);
  EXPECT_EQ(placed.sequence, 1);
  EXPECT_EQ(placed.kind, 0);
  // A second page goes after the first.
  data_entry* next = STARTAPAGE(&context);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(COMPLETEAPAGE(&context, next), 1);
  EXPECT_EQ(p.Placement(1).sequence, 2);
  // A null context gives a null header and no page.
  EXPECT_EQ(STARTAPAGE(nullptr), nullptr);
}

TEST(LayoutQueries, BodyBottomColumnTopsAndPanelNumbers) {
  // Daily: the lowest panel; monthly two pages: six week rows; one-page monthly: whole lines.
  EXPECT_EQ(LayoutBodyBottom(FindLayout(25)), 3754 + 936);
  const PageLayout* month = FindLayout(85);
  EXPECT_EQ(LayoutBodyBottom(month),
            month->rightTops[0] + month->headingHeight + 6 * month->panels[0].height);
  const PageLayout* one = FindLayout(285);
  const int d = one->form->pageHeight - one->form->marginBottom;
  const int top = one->continuationTops[0];
  // The division drops a part line: if 1000 units were free, 9 lines of 104 would fit and the
  // bottom would lie 936 below the top.
  EXPECT_EQ(LayoutBodyBottom(one), top + (d - top) / 104 * 104);

  const PageLayout* daily = FindLayout(25);
  // The answer is two words in one value. Down to 530 the low word is 1 and the high word 0; one
  // unit lower, at 531, they change places.
  EXPECT_EQ(IsColumnTop(daily, 530), MAKELONG(1, 0));
  EXPECT_EQ(IsColumnTop(daily, 500), MAKELONG(1, 0));
  EXPECT_EQ(IsColumnTop(daily, 531), MAKELONG(0, 1));
  const PageLayout* wide = FindLayout(20);
  EXPECT_EQ(HIWORD(IsColumnTop(wide, 1)), 2);

  EXPECT_EQ(FindPanelByNumber(daily, 4), &daily->panels[3]);
  // Number 100 stands for the overdue panel, which is held apart from the numbered panels.
  EXPECT_EQ(FindPanelByNumber(daily, 100), daily->overdue);
  EXPECT_EQ(FindPanelByNumber(daily, 6), nullptr);
  const PageLayout* one43 = FindLayout(43);
  // The search also covers panels outside the main array: here the extras, and for layout 63 the
  // groups.
  EXPECT_EQ(FindPanelByNumber(one43, 3), &one43->extras[1]);
  const PageLayout* week = FindLayout(63);
  EXPECT_EQ(FindPanelByNumber(week, 12), &week->groups[0][2].panels[0]);
}

TEST(LayoutQueries, NextPageIndexOfTheCurrentPage) {
  Pass p;
  for (int16_t counter : {1, 2, 1, 2}) {
    PageIndexRecord r{};
    r.pageCounter = counter;
    // Each record carries its own position, 0 to 3, so the test can tell which of the two records
    // for page 2 was returned.
    r.panel = static_cast<int16_t>(p.pass.pageIndex.count);
    InsertStoredRecord(&p.pass.pageIndex, -1, &r);
  }
  p.pass.pageCounter = 2;
  int32_t at = 0;
  ASSERT_NE(NextPageIndexOfPage(&p.pass, &at), nullptr);
  EXPECT_EQ(at, 1);
  // The position is both input and output: it says where to start and receives the hit. Without
  // the step the same record would be found again.
  ++at;
  PageIndexRecord* r = NextPageIndexOfPage(&p.pass, &at);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->panel, 3);
  ++at;
  EXPECT_EQ(NextPageIndexOfPage(&p.pass, &at), nullptr);
}

namespace {

// The height of one line, used to turn a cut distance into a number of lines.
constexpr int16_t kStep = 50;
constexpr int16_t kOldCode = 4005, kNewCode = 4025;

data_entry Record(int32_t top, int32_t bottom, uint8_t kind = 0, int16_t code = kOldCode) {
  data_entry r{};
  r.panel = 4;
  r.code = code;
  r.kind = kind;
  r.top = top;
  r.bottom = bottom;
  r.firstLine = 3;
  r.pageCounter = 1;
  return r;
}

// Owns the store and holds both ends of a split: the old panel ends at the limit, and its
// continuation starts at 600 with a code 20 higher. Since next begins as a copy of old, its bottom
// and latest end are starting values that Run replaces.
struct Split {
  RecordStore store{};
  PageIndexRecord old{}, next{};
  Split(int16_t oldCode, int32_t limit) {
    InitRecordStore(&store, sizeof(data_entry));
    old.panel = 4;
    old.code = oldCode;
    old.pageCounter = 1;
    old.top = 0;
    old.bottom = limit;
    next = old;
    next.code = static_cast<int16_t>(oldCode + 20);
    next.top = 600;
  }
  ~Split() { FreeRecordStore(&store); }
  void Add(const data_entry& r) { InsertStoredRecord(&store, -1, &r); }
  // Returns a copy, so values read before Run don't change with the store.
  data_entry At(int32_t i) { return *static_cast<data_entry*>(GetStoredRecord(&store, i)); }
  void Run() { EXPECT_EQ(SplitRecordAcrossPanels(&store, &old, &next, kStep), 1); }
};

}  // namespace

TEST(SplitRecords, PlainSplitMovesCutsAndKeeps) {
  Split s(kOldCode, 1000);
  s.Add(Record(0, 400));     // stays
  s.Add(Record(500, 1500));  // ten steps above the limit: cut
  s.Add(Record(1100, 1200));  // below the limit: moves
  s.Add(Record(0, 50, 0, 3005));  // another panel's record is left alone
  s.Run();
  // Four records become five: the cut one leaves its remainder directly behind it.
  ASSERT_EQ(s.store.count, 5);
  EXPECT_EQ(+s.At(0).bottom, 400);
  const data_entry cut = s.At(1), rest = s.At(2), moved = s.At(3);
  EXPECT_EQ(+cut.bottom, 1000);
  EXPECT_EQ(cut.firstLine, 3);
  EXPECT_EQ(cut.code, kOldCode);
  EXPECT_EQ(rest.code, kNewCode);
  EXPECT_EQ(rest.firstLine, 13);
  EXPECT_EQ(+rest.top, 600);
  EXPECT_EQ(+rest.bottom, 600 + 1000 - 500);
  EXPECT_EQ(moved.code, kNewCode);
  // The remainder fills 600 to 1100 and this record is stacked below it. That equals its old top
  // only by the choice of numbers.
  EXPECT_EQ(+moved.top, 1100);
  EXPECT_EQ(+moved.bottom, 1200);
  EXPECT_EQ(s.At(4).code, 3005);
  EXPECT_EQ(+s.next.bottom, 1200);
}

TEST(SplitRecords, ARecordStartingAStepAboveTheLimitMovesWhole) {
  Split s(kOldCode, 1000);
  s.Add(Record(600, 980));
  s.Add(Record(950, 1100));
  s.Run();
  ASSERT_EQ(s.store.count, 2);
  // The bottom goes from 980 to 1000, so the old panel is filled down to its limit.
  EXPECT_EQ(+s.At(0).bottom, 1000);  // the record before is cut at the limit
  EXPECT_EQ(s.At(0).code, kOldCode);
  const data_entry moved = s.At(1);
  EXPECT_EQ(moved.code, kNewCode);
  EXPECT_EQ(+moved.top, 600);
  // The height of 150 is kept: 600 + (1100 - 950) = 750. No line stayed behind, so the first line
  // is still 3.
  EXPECT_EQ(+moved.bottom, 750);
  EXPECT_EQ(moved.firstLine, 3);
  EXPECT_EQ(+s.next.bottom, 750);
}

TEST(SplitRecords, ScheduleEntriesFollowTheirHourRows) {
  const int16_t code = 2005;
  Split s(code, 1000);
  s.old.latestEnd = 500;
  // Kind 8 marks an hour row and kind 1 an entry. Rows take store positions 0 to 6, entries 7 to
  // 10.
  auto row = [&](int32_t top) { s.Add(Record(top, top + 200, 8, code)); };
  auto entry = [&](int32_t top, int32_t bottom, uint8_t mark, int32_t end) {
    data_entry e = Record(top, bottom, 1, code);
    e.mark = mark;
    e.endMinute = end;
    s.Add(e);
  };
  row(0), row(200), row(400), row(600), row(800), row(1000), row(1200);
  entry(10, 100, 0, 540);     // stays: latest 540
  entry(1010, 1100, 1, 700);  // row at 1000 moves; entry one slot below its new top
  entry(1020, 1080, 0, 710);  // same hour: stacks under the first
  entry(1210, 1250, 0, 780);  // next row
  s.Run();
  // Hour rows: 800-1000 stays (ends at the limit), 1000 and 1200 move to 600 and 800.
  EXPECT_EQ(+s.At(5).top, 600);
  EXPECT_EQ(+s.At(6).top, 800);
  EXPECT_EQ(+s.next.bottom, 1000);
  const data_entry a = s.At(8), b = s.At(9), c = s.At(10);
  EXPECT_EQ(a.code, code + 20);
  EXPECT_EQ(+a.top, 600 + kStep);
  EXPECT_EQ(+a.bottom, 600 + kStep + 90);
  // The first entry ends at 740 and the second, 60 high, follows down to 800. Without stacking,
  // two entries of one hour would overlap.
  EXPECT_EQ(+b.top, +a.bottom);
  // This entry has mark 0 and starts at its row's new top, while the one with mark 1 was set a
  // step lower.
  EXPECT_EQ(+c.top, 800);
  EXPECT_EQ(s.At(7).code, code);
  // Only the entry that stays counts: its end of 540 replaces the 500 given, and the moved
  // entries' 700 to 780 are left out.
  EXPECT_EQ(+s.next.latestEnd, 540);
}

TEST(SplitRecords, AScheduleWithoutHourRowsSplitsPlainly) {
  const int16_t code = 2005;
  Split s(code, 1000);
  s.Add(Record(1100, 1200, 1, code));
  s.Run();
  // With no row to follow, the entry goes to the top of the new panel and keeps its height of 100.
  EXPECT_EQ(+s.At(0).top, 600);
  EXPECT_EQ(+s.next.bottom, 700);
}

TEST(SplitRecords, MoreHourRowsThanADayHasStillMove) {
  const int16_t code = 2005;
  Split s(code, 100);
  for (int i = 0; i < 40; ++i) s.Add(Record(200 + i * 10, 210 + i * 10, 8, code));
  data_entry late = Record(595, 600, 1, code);
  s.Add(late);
  s.Run();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(s.At(i).code, code + 20) << i;
  // The entry goes with the last row the table keeps.
  const data_entry e = s.At(40);
  EXPECT_EQ(e.code, code + 20);
  // The table holds 25 rows, so the last one kept has index 24 and its new top is 600 + 240 = 840.
  // The entry's own row, index 39, would have been at 990.
  EXPECT_EQ(+e.top, 600 + 24 * 10);
}
