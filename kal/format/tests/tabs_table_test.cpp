// The window's tab tables: equal tables shared, new ones appended, and a full array taking
// back a table that nothing names any more.
#include <gtest/gtest.h>

#include <initializer_list>

#include "testsupport/typing_fixture.h"
#include "format/tabs/tab_stops.h"

namespace {

kal::TabTable Stops(std::initializer_list<int16_t> positions, int16_t type = 0,
                    uint8_t leader = 0) {
  kal::TabTable t{};
  for (int16_t p : positions) {
    t.positions[t.count] = p;
    t.types[t.count] = type;
    t.leaders[t.count] = leader;
    ++t.count;
  }
  return t;
}

class TabTables : public ::testing::Test {
 protected:
  typing::Window w{KAL_WORD_WRAP};
  kal::WindowState* s = w.s();

  // A paragraph format that names the table; its id.
  int16_t FormatNaming(int16_t tabId) {
    kal::Table<kal::ParaFormat>& f = s->paraFormats;
    EXPECT_LT(f.count, f.capacity);
    f.items[f.count] = f.items[0];
    f.items[f.count].tabId = tabId;
    return f.count++;
  }
  // Fills the array up to `count` tables, table i holding one stop at i.
  void FillTables(int16_t count) {
    for (int16_t i = s->tabTables.count; i < count; ++i) s->tabTables.items[i] = Stops({i});
    s->tabTables.count = count;
  }
};

TEST_F(TabTables, EmptyEqualAndNew) {
  ASSERT_EQ(s->tabTables.count, 1);
  ASSERT_EQ(s->tabTables.items[0].count, 0);
  const kal::TabTable empty{};
  EXPECT_EQ(kal::FindOrMakeTabId(s, 5, &empty), 0);
  EXPECT_EQ(kal::FindOrMakeTabId(s, 5, nullptr), 0);
  EXPECT_EQ(s->tabTables.count, 1);

  kal::TabTable a = Stops({720, 1440});
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &a), 1);
  EXPECT_EQ(s->tabTables.count, 2);
  // Slots past the count carry no meaning.
  kal::TabTable same = a;
  same.positions[5] = 999;
  same.types[7] = 3;
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &same), 1);
  // Each of position, type and leader makes a table different.
  kal::TabTable other = a;
  other.types[1] = 1;
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &other), 2);
  other = a;
  other.leaders[0] = 2;
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &other), 3);
  other = a;
  other.positions[1] = 1441;
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &other), 4);
  EXPECT_EQ(s->tabTables.count, 5);
  EXPECT_EQ(s->tabTables.items[0].count, 0);
}

TEST_F(TabTables, CountsOutsideTheTableAreKeptInRange) {
  // A table copied from a document with a wild count uses its 20 slots only.
  kal::TabTable wild = Stops({100});
  wild.count = 500;
  const int16_t id = kal::FindOrMakeTabId(s, 0, &wild);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(s->tabTables.items[id].count, kal::kMaxTabStops);
  wild.count = -3;
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &wild), 0);
  EXPECT_EQ(kal::CopyTabTable(s, 299).count, 0) << "a table past the count";
  EXPECT_EQ(kal::CopyTabTable(s, -1).count, 0);
}

TEST_F(TabTables, AFullArrayReusesAnEmptiedTableFirst) {
  FillTables(kal::kTabTables);
  s->tabTables.items[0].count = 0;
  s->tabTables.items[40].count = 0;
  const kal::TabTable t = Stops({5000, 6000});
  EXPECT_EQ(kal::FindOrMakeTabId(s, 0, &t), 40);
  EXPECT_EQ(s->tabTables.count, kal::kTabTables);
  EXPECT_EQ(s->tabTables.items[40].count, 2);
}

TEST_F(TabTables, AFullArrayTakesBackATableNoFormatNames) {
  FillTables(kal::kTabTables);
  // Every table up to 7 is named: 1..3 by formats lines use, 4..6 by formats no line uses
  // (they let go of their tables), 7 by a style item.
  w.Set({"a\x15", "b\x15", "c\x15"});
  for (int32_t l = 0; l < 3; ++l)
    kal::Line(s, l)->paraId = FormatNaming(static_cast<int16_t>(l + 1));
  const int16_t unused = FormatNaming(4);
  FormatNaming(5);
  FormatNaming(6);
  s->styleItems.items[0].tabId = 7;
  // Tables 4..6 are named only by formats no line uses, table 8 upward by none at all:
  // table 4 comes first.
  const kal::TabTable t = Stops({3000});
  EXPECT_EQ(kal::FindOrMakeTabId(s, 2, &t), 4);
  EXPECT_EQ(s->paraFormats.items[unused].tabId, 0);
  EXPECT_EQ(s->tabTables.items[4].count, 1);
  EXPECT_EQ(s->tabTables.items[4].positions[0], 3000);
  // The tables that lines and the style item still name keep their stops.
  for (int16_t id : {1, 2, 3, 7}) {
    EXPECT_EQ(s->tabTables.items[id].count, 1) << id;
    EXPECT_EQ(s->tabTables.items[id].positions[0], id) << id;
  }
  EXPECT_EQ(s->tabTables.items[0].count, 0);
}

TEST_F(TabTables, AStyleItemKeepsItsTable) {
  // A table only a style item names is not taken back while the array is full.
  s->tabTables.capacity = 4;  // the array counts as full at 4 tables
  FillTables(4);
  w.Set({"a\x15", "b\x15"});
  kal::Line(s, 0)->paraId = FormatNaming(1);
  kal::Line(s, 1)->paraId = FormatNaming(2);
  s->styleItems.items[1].inUse = 1;
  s->styleItems.items[1].tabId = 3;
  const kal::TabTable t = Stops({3000});
  EXPECT_EQ(kal::FindOrMakeTabId(s, 1, &t), 1);
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"Error|Tab Table Exhausted!"}));
  EXPECT_EQ(s->tabTables.items[3].count, 1);
  EXPECT_EQ(s->tabTables.items[3].positions[0], 3);
  // Once the style lets go of it, the table is taken.
  s->styleItems.items[1].tabId = 0;
  EXPECT_EQ(kal::FindOrMakeTabId(s, 1, &t), 3);
  EXPECT_EQ(s->tabTables.items[3].positions[0], 3000);
}

TEST_F(TabTables, AnExhaustedArrayKeepsTheCurrentId) {
  s->tabTables.capacity = 4;
  FillTables(4);
  w.Set({"a\x15", "b\x15", "c\x15"});
  for (int32_t l = 0; l < 3; ++l)
    kal::Line(s, l)->paraId = FormatNaming(static_cast<int16_t>(l + 1));
  const kal::TabTable t = Stops({3000});
  EXPECT_EQ(kal::FindOrMakeTabId(s, 2, &t), 2);
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"Error|Tab Table Exhausted!"}));
  for (int16_t id = 1; id < 4; ++id) EXPECT_EQ(s->tabTables.items[id].positions[0], id);
  EXPECT_EQ(s->tabTables.count, 4);
}

}  // namespace
