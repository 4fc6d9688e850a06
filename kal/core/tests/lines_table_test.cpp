// Growing the line-pointer array, and the section references that follow opened and
// deleted lines.
#include <gtest/gtest.h>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/tests/lines_fixture.h"
#include "vlplatform/faults.h"

namespace {

using kaltest::BareState;

// Tests how the line-pointer array grows and how section line references follow inserted and
// deleted lines. Growth runs on a bare state whose capacity is set by hand, and checks the
// returned flag, the new capacity, the kept records and the failure path. The reference tests fill
// section and page tables, then go through MoveLineSlots, whose shifts also set sectionsDirty; the
// last one calls ShiftSectionLines directly.
TEST(GrowLineTable, TheDocumentedSteps) {
  struct Case {
    int32_t capacity, maxLines, wanted;
    int16_t answer;
    int32_t grown;
  };
  const Case cases[] = {
      {200, 0, 199, 1, 200},                                                    // room already
      {200, 0, 200, 1, 250},   {200, 0, 400, 1, 401}, {200, 300, 301, 0, 200},  // past the maximum
      {260, 300, 280, 1, 300},  // cut to the maximum
      {300, 300, 300, 1, 300},  // at the maximum it holds the wanted lines already
  };
  for (const Case& c : cases) {
    BareState s(c.capacity);
    s->maxLines = c.maxLines;
    EXPECT_EQ(kal::GrowLineTable(s.get(), c.wanted), c.answer) << c.capacity << " " << c.wanted;
    EXPECT_EQ(s->lineCapacity, c.grown) << c.capacity << " " << c.wanted;
  }
}

TEST(GrowLineTable, KeepsTheLinesAndClearsTheNewSlots) {
  BareState s(8);
  s.SetLines({"a", "b", "c"});
  kal::LineRecord* first = kal::Line(s.get(), 0);
  ASSERT_EQ(kal::GrowLineTable(s.get(), 20), 1);
  EXPECT_EQ(s->lineCapacity, 21);
  // Only the pointer array may be reallocated; pointers to the records themselves stay valid
  // across a growth.
  EXPECT_EQ(kal::Line(s.get(), 0), first);
  EXPECT_EQ(s.Text(2), "c");
  // The bound is inclusive because the array has one entry beyond lineCapacity, and that must be
  // null too.
  for (int32_t i = 3; i <= s->lineCapacity; i++) EXPECT_EQ(s->lineTable[i], nullptr) << i;
  EXPECT_EQ(GlobalHandle(s->lineTable), s->lineTableBlock);
  EXPECT_EQ(GlobalSize(s->lineTableBlock), 22 * sizeof(void*) + 1);  // one spare entry
}

TEST(GrowLineTable, OutOfMemoryKeepsTheOldTable) {
  BareState s(8);
  s.SetLines({"a", "b"});
  kal::LineRecord** table = s->lineTable;
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(kal::GrowLineTable(s.get(), 100), 0);
  // The fault stays on until cleared, so it is lifted before anything else allocates.
  platform::faults::ClearAll();
  EXPECT_EQ(s->lineTable, table);
  EXPECT_EQ(s->lineCapacity, 8);
  EXPECT_EQ(s.Text(1), "b");
}

// A section table of `count` sections in use, each with line references.
class Sections {
 public:
  explicit Sections(BareState& s) : s_(s) {
    s_->sections.items =
        static_cast<kal::SectionRecord*>(kal::OurAlloc(sizeof(kal::SectionRecord) * 101));
    s_->sections.capacity = 100;
    s_->sectionPages.items =
        static_cast<kal::SectionPageInfo*>(kal::OurAlloc(sizeof(kal::SectionPageInfo) * 101));
    s_->sectionPages.capacity = 100;
  }
  ~Sections() {
    kal::OurFree(s_->sections.items);
    kal::OurFree(s_->sectionPages.items);
    s_->sections.items = nullptr;
    s_->sectionPages.items = nullptr;
  }
  kal::SectionRecord& operator[](int i) { return s_->sections.items[i]; }
  kal::SectionPageInfo& Page(int i) { return s_->sectionPages.items[i]; }

 private:
  BareState& s_;
};

TEST(ShiftSectionLines, MovesTheReferencesAfterTheLine) {
  BareState s;
  s.SetLines(std::vector<std::string>(30, "x"));
  Sections sect(s);
  // The values are positional: the first is the in-use flag, the eighth and ninth are firstLine
  // and lastLine.
  sect[0] = {1, 1.25f, 1.25f, 1, 1, 1, 0.5f, 0, 29, 1, 1, -1, 0, 1, {}};
  sect[1] = {1, 1.25f, 1.25f, 1, 1, 1, 0.5f, 10, 19, 1, 1, -1, 0, 1, {}};
  sect[2] = {0, 1.25f, 1.25f, 1, 1, 1, 0.5f, 20, 25, 1, 1, -1, 0, 1, {}};  // not in use
  sect.Page(1) = {1, 12, 14, -1, -1, 0, 0, 0, 0, 11.0f, 8.5f};
  // Cleared so that the later check proves the move itself set it.
  s->sectionsDirty = 0;
  kal::MoveLineSlots(s.get(), 11, 3, 'A');  // three lines after line 11
  EXPECT_EQ(sect[1].firstLine, 10);
  EXPECT_EQ(sect[1].lastLine, 22);
  EXPECT_EQ(sect.Page(1).hdrFirstLine, 15);
  EXPECT_EQ(sect.Page(1).hdrLastLine, 17);
  EXPECT_EQ(sect.Page(1).ftrFirstLine, -1);  // none stays none
  EXPECT_EQ(sect[2].firstLine, 20);
  EXPECT_EQ(sect[0].firstLine, 0);
  EXPECT_EQ(sect[0].lastLine, 32);  // the document's last line
  EXPECT_EQ(s->sectionsDirty, 1);

  // 'B' also moves a reference equal to the given line, so 10 becomes 12, while 'A' moved only
  // those after it.
  kal::MoveLineSlots(s.get(), 10, 2, 'B');  // before the section's first line
  EXPECT_EQ(sect[1].firstLine, 12);
  EXPECT_EQ(sect[0].lastLine, 34);
}

TEST(ShiftSectionLines, ReferencesInADeletedRangeStayAtIt) {
  BareState s;
  s.SetLines(std::vector<std::string>(30, "x"));
  Sections sect(s);
  sect[0] = {1, 1, 1, 1, 1, 1, 0.5f, 0, 29, 1, 1, -1, 0, 1, {}};
  sect[1] = {1, 1, 1, 1, 1, 1, 0.5f, 12, 20, 1, 1, -1, 0, 1, {}};
  sect.Page(1) = {1, 14, 15, 25, 26, 0, 0, 0, 0, 11.0f, 8.5f};
  kal::MoveLineSlots(s.get(), 10, 5, 'D');  // lines 10..14
  EXPECT_EQ(sect[1].firstLine, 10);
  EXPECT_EQ(sect[1].lastLine, 15);
  EXPECT_EQ(sect.Page(1).hdrFirstLine, 10);
  EXPECT_EQ(sect.Page(1).hdrLastLine, 10);
  EXPECT_EQ(sect.Page(1).ftrFirstLine, 20);
  EXPECT_EQ(sect[0].lastLine, 24);
  // The count exceeds the lines left, so plain subtraction would give 24 - 100; references must
  // stop at 0 instead.
  kal::MoveLineSlots(s.get(), 0, 100, 'D');
  for (int i = 0; i < 2; i++) {
    EXPECT_GE(sect[i].firstLine, 0);
    EXPECT_GE(sect[i].lastLine, 0);
  }
  EXPECT_EQ(sect[0].lastLine, 0);
}

TEST(ShiftSectionLines, WithoutASectionTableOnlyMarksTheSections) {
  BareState s;
  // Success is reported even with no table to shift; only a null state returns 0.
  EXPECT_EQ(kal::ShiftSectionLines(s.get(), 0, 5), 1);
  EXPECT_EQ(s->sectionsDirty, 1);
  EXPECT_EQ(kal::ShiftSectionLines(nullptr, 0, 5), 0);
}

}  // namespace
