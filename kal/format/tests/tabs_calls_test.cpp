// The tab-stop calls as a host makes them: setting with the insertion rule, clearing, reading,
// the 20-stop limit, shared tables, the style being recorded, and bad input.
#include <gtest/gtest.h>

#include <vector>

#include "format/tests/tabs_fixture.h"
#include "core/library/library_state.h"
#include "format/tabs/tab_stops.h"
#include "kal.h"
#include "core/library/message_codes.h"

namespace {

using tabs::Stop;

class TabCalls : public tabs::TabsTest {
 protected:
  void SetUp() override { w.Set({"one\x15", "two\x15", "three\x15"}); }

  int16_t TabIdOf(int32_t line) const { return kal::LineTabId(s, line); }
};

TEST_F(TabCalls, TheInsertionRule) {
  const struct {
    const char* name;
    int16_t position;
    std::vector<int16_t> expected;
  } cases[] = {
      {"within 30 twips replaces", 1460, {720, 1460}},
      {"exactly 30 before replaces", 1410, {720, 1410}},
      {"31 before inserts", 1409, {720, 1409, 1440}},
      {"between two stops inserts", 1000, {720, 1000, 1440}},
      {"past the last appends", 2000, {720, 1440, 2000}},
      {"before the first inserts", 100, {100, 720, 1440}},
      {"at 0", 0, {0, 720, 1440}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(CLEARALLTABS(h, 0), 1);
    ASSERT_EQ(SETTAB(h, 0, 720, 0), 1);
    ASSERT_EQ(SETTAB(h, 0, 1440, 0), 1);
    EXPECT_EQ(SETTAB(h, 0, c.position, 0), 1) << c.name;
    EXPECT_EQ(PositionsOf(0), c.expected) << c.name;
    EXPECT_TRUE(PositionsOf(1).empty()) << "only the cursor paragraph: " << c.name;
  }
}

TEST_F(TabCalls, TypesAndLeaders) {
  EXPECT_EQ(KALSETTAB(h, 3, 720, 0x0201, 0), 1);  // the leader's low byte
  EXPECT_EQ(KALSETTAB(h, 7, 1440, 2, 1), 1);      // an unknown type is left
  EXPECT_EQ(KALSETTAB(h, -1, 2160, 4, 0), 1);
  EXPECT_EQ(KALSETTAB(h, 2, 1450, 0, 0), 1);  // replacing takes the new type and leader
  EXPECT_EQ(StopsOf(0), (std::vector<Stop>{{720, 3, 1}, {1450, 2, 0}, {2160, 0, 4}}));
}

TEST_F(TabCalls, TwentyStopsAtMost) {
  for (int16_t i = 1; i <= 20; ++i) ASSERT_EQ(SETTAB(h, 0, i * 300, 0), 1) << i;
  ASSERT_EQ(PositionsOf(0).size(), 20u);
  const int16_t modified = s->modifyCount;
  EXPECT_EQ(SETTAB(h, 0, 7000, 0), 0);
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"Set Tab|No more tab settings allowed"}));
  EXPECT_EQ(PositionsOf(0).size(), 20u);
  EXPECT_EQ(PositionsOf(0).back(), 6000);
  EXPECT_EQ(s->modifyCount, modified);
  // Clearing still works on a full table.
  EXPECT_EQ(CLEARTAB(h, 6000, 0), 1);
  EXPECT_EQ(SETTAB(h, 0, 7000, 0), 1);
  EXPECT_EQ(PositionsOf(0).back(), 7000);
}

TEST_F(TabCalls, AFullParagraphLaterInTheBlockStopsTheCall) {
  w.At(1, 0);
  for (int16_t i = 1; i <= 20; ++i) ASSERT_EQ(SETTAB(h, 0, i * 300, 0), 1) << i;
  w.At(0, 0);
  s->blockMode = 1;
  s->blockBeginLine = 0;
  s->blockEndLine = 2;
  s->blockEndCol = 2;
  s->linesPaginated = 3;
  const int16_t modified = s->modifyCount;
  EXPECT_EQ(SETTAB(h, 0, 7000, 1), 0);
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"Set Tab|No more tab settings allowed"}));
  // The paragraph before the full one has its stop, and the document counts as changed.
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{7000}));
  EXPECT_EQ(PositionsOf(1).size(), 20u);
  EXPECT_TRUE(PositionsOf(2).empty());
  EXPECT_EQ(s->modifyCount, modified + 1);
  EXPECT_EQ(s->linesPaginated, 0);
}

TEST_F(TabCalls, ClearingByDistance) {
  ASSERT_EQ(SETTAB(h, 0, 1440, 0), 1);
  ASSERT_EQ(SETTAB(h, 0, 1480, 0), 1);  // 40 beyond: inserted, not within 30
  ASSERT_EQ(PositionsOf(0), (std::vector<int16_t>{1440, 1480}));
  EXPECT_EQ(CLEARALLTABS(h, 0), 1);
  for (int16_t p : {700, 740, 1440, 1500}) ASSERT_EQ(SETTAB(h, 0, p, 0), 1);
  ASSERT_EQ(PositionsOf(0), (std::vector<int16_t>{700, 740, 1440, 1500}));
  w.At(1, 0);
  ASSERT_EQ(SETTAB(h, 0, 1460, 0), 1);
  // Over both paragraphs, 1400: 1440 is 40 away and goes, 1460 is 60 away and stays, and so
  // does 1500.
  s->blockMode = 1;
  s->blockBeginLine = 0;
  s->blockEndLine = 1;
  s->blockEndCol = 2;
  EXPECT_EQ(CLEARTAB(h, 1400, 0), 1);
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{700, 740, 1500}));
  EXPECT_EQ(PositionsOf(1), (std::vector<int16_t>{1460}));
  w.At(0, 0);
  // One call removes both stops near 720.
  EXPECT_EQ(CLEARTAB(h, 720, 1), 1);
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{1500}));
  // 45 away is not near enough; 44 is.
  EXPECT_EQ(CLEARTAB(h, 1455, 0), 1);
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{1500}));
  EXPECT_EQ(CLEARTAB(h, 1456, 0), 1);
  EXPECT_TRUE(PositionsOf(0).empty());
  EXPECT_EQ(TabIdOf(0), 0) << "a paragraph without stops uses the empty table";
  // A negative position is 0; a paragraph without stops is left alone.
  ASSERT_EQ(SETTAB(h, 0, 30, 0), 1);
  EXPECT_EQ(CLEARTAB(h, -500, 0), 1);
  EXPECT_TRUE(PositionsOf(0).empty());
  EXPECT_EQ(CLEARTAB(h, 100, 0), 1);
}

TEST_F(TabCalls, EqualStopsShareOneTable) {
  ASSERT_EQ(SETTAB(h, 0, 720, 0), 1);
  ASSERT_EQ(SETTAB(h, 1, 2000, 0), 1);
  w.At(2, 0);
  ASSERT_EQ(SETTAB(h, 1, 2000, 0), 1);
  ASSERT_EQ(SETTAB(h, 0, 720, 0), 1);
  EXPECT_NE(TabIdOf(0), 0);
  EXPECT_EQ(TabIdOf(2), TabIdOf(0));
  EXPECT_EQ(TabIdOf(1), 0);
  EXPECT_EQ(s->tabTables.count, 4) << "the empty table, {720}, {2000} and {720, 2000}";
  // A block over the first two paragraphs changes both.
  s->blockMode = 1;
  s->blockBeginLine = 0;
  s->blockEndLine = 1;
  s->blockBeginCol = 0;
  s->blockEndCol = 2;
  EXPECT_EQ(CLEARTAB(h, 720, 0), 1);
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{2000}));
  EXPECT_TRUE(PositionsOf(1).empty());
  EXPECT_EQ(CLEARALLTABS(h, 0), 1);
  EXPECT_EQ(TabIdOf(0), 0);
  EXPECT_EQ(PositionsOf(2), (std::vector<int16_t>{720, 2000}));
}

TEST_F(TabCalls, ModificationAndPagination) {
  s->linesPaginated = 3;
  w.At(1, 0);
  const int16_t before = s->modifyCount;
  ASSERT_EQ(SETTAB(h, 0, 720, 0), 1);
  EXPECT_EQ(s->modifyCount, before + 1);
  EXPECT_EQ(s->linesPaginated, 1);
  s->linesPaginated = 3;
  ASSERT_EQ(CLEARTAB(h, 720, 0), 1);
  ASSERT_EQ(CLEARALLTABS(h, 0), 1);
  EXPECT_EQ(s->linesPaginated, 3) << "only setting a stop moves pagination back";
  EXPECT_EQ(s->modifyCount, before + 3);
}

TEST_F(TabCalls, ReadingStops) {
  ASSERT_EQ(KALSETTAB(h, 1, 900, 1, 0), 1);
  int16_t position = -7, type = -7;
  uint8_t leader = 0x77;
  // Index -1 answers the count and writes nothing.
  EXPECT_EQ(KALGETTABSTOP(h, 0, -1, &position, &type, &leader), 1);
  EXPECT_EQ(position, -7);
  EXPECT_EQ(type, -7);
  EXPECT_EQ(leader, 0x77);
  EXPECT_EQ(KALGETTABSTOP(h, 0, 1, &position, &type, &leader), -1);
  EXPECT_EQ(KALGETTABSTOP(h, 3, -1, nullptr, nullptr, nullptr), -1) << "at the end";
  EXPECT_EQ(KALGETTABSTOP(h, 1, -1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(KALGETTABSTOP(h, 1, 0, nullptr, nullptr, nullptr), -1);
  // Each out argument may be null; line -1 is the cursor line.
  EXPECT_EQ(KALGETTABSTOP(h, -1, 0, nullptr, &type, nullptr), 1);
  EXPECT_EQ(type, 1);
  w.At(1, 0);
  EXPECT_EQ(KALGETTABSTOP(h, -1, -1, nullptr, nullptr, nullptr), 0);
  // A line whose format id names no format has no stops.
  kal::Line(s, 2)->paraId = 9999;
  EXPECT_EQ(KALGETTABSTOP(h, 2, -1, nullptr, nullptr, nullptr), 0);
}

TEST_F(TabCalls, RefusedCalls) {
  const int16_t before = s->modifyCount;
  // A negative position asks with the Set Tab dialog; left unanswered it ends without a stop.
  EXPECT_EQ(SETTAB(h, 0, -1, 1), 0);
  EXPECT_EQ(s->tabTables.count, 1);
  EXPECT_EQ(s->modifyCount, before);

  const HWND none = GetParent(h);  // the host window: no control
  KALRESETLASTMESSAGE();
  EXPECT_EQ(KALSETTAB(none, 0, 720, 0, 0), 0);
  EXPECT_EQ(SETTAB(HWND{}, 0, 720, 0), 0);
  EXPECT_EQ(CLEARTAB(none, 720, 0), 0);
  EXPECT_EQ(CLEARALLTABS(none, 0), 0);
  EXPECT_EQ(KALGETTABSTOP(none, 0, -1, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);

  // Without word wrap the calls do nothing.
  // Word wrap is fixed when the window is made; no call, command or message switches it
  s->wordWrap = 0;
  EXPECT_EQ(SETTAB(h, 0, 720, 0), 0);
  EXPECT_EQ(CLEARTAB(h, 720, 0), 0);
  EXPECT_EQ(CLEARALLTABS(h, 0), 0);
  EXPECT_EQ(KALGETTABSTOP(h, 0, -1, nullptr, nullptr, nullptr), -1);
  s->wordWrap = 1;
  EXPECT_EQ(s->modifyCount, before);
}

TEST_F(TabCalls, TheRecordedParagraphStyle) {
  s->editStyleItem = 0;
  s->styleEditMode = 1;
  const int16_t before = s->modifyCount;
  EXPECT_EQ(SETTAB(h, 0, 720, 0), 1);
  EXPECT_EQ(SETTAB(h, 1, 1440, 1), 1);
  const int16_t styleTabs = s->styleItems.items[0].tabId;
  ASSERT_NE(styleTabs, 0);
  EXPECT_EQ(kal::CopyTabTable(s, styleTabs).count, 2);
  EXPECT_TRUE(PositionsOf(0).empty()) << "the text keeps its stops";
  EXPECT_EQ(s->modifyCount, before);
  EXPECT_EQ(CLEARTAB(h, 700, 0), 1);
  EXPECT_EQ(kal::CopyTabTable(s, s->styleItems.items[0].tabId).positions[0], 1440);
  EXPECT_EQ(CLEARALLTABS(h, 0), 1);
  EXPECT_EQ(s->styleItems.items[0].tabId, 0);
  s->editStyleItem = -1;
  s->styleEditMode = 0;
}

TEST(TabExports, FoundByName) {
  typing::Window w{KAL_WORD_WRAP};
  const HINSTANCE lib = kal::Lib().hLibInstance;
  const struct {
    const char* name;
    void (*fn)();
  } exports[] = {
      {"KALSETTAB", reinterpret_cast<void (*)()>(&KALSETTAB)},
      {"SETTAB", reinterpret_cast<void (*)()>(&SETTAB)},
      {"CLEARTAB", reinterpret_cast<void (*)()>(&CLEARTAB)},
      {"CLEARALLTABS", reinterpret_cast<void (*)()>(&CLEARALLTABS)},
      {"KALGETTABSTOP", reinterpret_cast<void (*)()>(&KALGETTABSTOP)},
  };
  for (const auto& e : exports)
    EXPECT_EQ(GetProcAddress(lib, e.name), reinterpret_cast<FARPROC>(e.fn)) << e.name;
}

}  // namespace
