// Formatting a run: FORMATITEM and its dispatch, filling panels through the caller's
// callback, storing an entry with the check that it fits, and overflow panels laid out on
// continuation pages. Also the small calls a caller makes along the way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "format/formatting.h"
#include "forms/forms.h"
#include "pass_fixture.h"
#include "store/pages.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlrpt/format.h"

using namespace vlrpt;
using platform::faults::Fault;
using rpttest::Pass;

namespace {

constexpr int32_t kBoth1 = MAKELONG(1, 1);

// A block of `lines` empty lines, each 100 high.
struct Block {
  FONT font{};
  PARAGRAPH paragraph{&font, &font, 100};
  // Each line break adds one empty line, so Block(3) comes out 300 high; the positions expected
  // below rest on that.
  explicit Block(int lines) {
    for (int i = 0; i < lines; ++i) paragraph.AddToParagraph(kParaControl, kParaLineBreak, nullptr);
  }
};

FormatContext ContextOn(view_pass& pass, PanelDef* panel) {
  FormatContext context{};
  context.pass = &pass;
  context.panel = panel;
  context.firstDate = 0x07E60C1B;
  return context;
}

}  // namespace

TEST(FormatItem, FormatsWithoutAFormatterStoreNothingAndAnswerOne) {
  Pass p;
  PanelDef panel = p.pass.layout->panels[1];
  FormatContext context = ContextOn(p.pass, &panel);
  // 0 and anything outside 1 to 13 format nothing; so does a format whose formatter is
  // not in the table.
  for (int16_t format : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 300}) {
    // Formats that do have a formatter are skipped: it would take the string passed below for a
    // calendar entry and could read past its end.
    if (format >= 1 && format <= 13 && EntryFormatterFor(format)) continue;
    panel.format = format;
    EXPECT_EQ(FORMATITEM(&context, "entry"), kBoth1) << format;
  }
  EXPECT_EQ(p.pass.pageRecords.count, 0);
  EXPECT_EQ(context.fillY, 0);
  EXPECT_EQ(EntryFormatterFor(11), EntryFormatterFor(3));
  EXPECT_EQ(EntryFormatterFor(0), nullptr);
  EXPECT_EQ(EntryFormatterFor(14), nullptr);

  // Without a panel or a pass there is nothing to format into.
  EXPECT_EQ(FORMATITEM(nullptr, "entry"), kBoth1);
  FormatContext bare{};
  EXPECT_EQ(FORMATITEM(&bare, "entry"), kBoth1);
}

TEST(FormatItem, SmallCallsOfTheCaller) {
  Pass p;
  FormatContext context = ContextOn(p.pass, &p.pass.layout->panels[3]);
  EXPECT_EQ(GETPANELID(&context), 4);
  context.panel = nullptr;
  EXPECT_EQ(GETPANELID(&context), 0);
  EXPECT_EQ(GETPANELID(nullptr), 0);

  // The first argument fills the low word and the second the high word. -1 becomes 0xFFFF in the
  // low word, and its sign must not spread upwards, or the 3 would be lost.
  EXPECT_EQ(GETPAGESETUP(1, 2), 0x00020001);
  EXPECT_EQ(static_cast<uint32_t>(GETPAGESETUP(-1, 3)), 0x0003FFFFu);
  EXPECT_EQ(static_cast<uint32_t>(GETPAGESETUP(7, -2)), 0xFFFE0007u);

  HINSTANCE vlrpt = GetModuleHandle("VLRPT.DLL");
  EXPECT_EQ(GetProcAddress(vlrpt, "FORMATITEM"), platform::Export("", &FORMATITEM).proc);
  EXPECT_EQ(GetProcAddress(vlrpt, "COPYSTRINGS"), platform::Export("", &COPYSTRINGS).proc);
}

TEST(CopyStrings, JoinsUpToTheNullPointer) {
  // Taken before the table, whose initialisers already call COPYSTRINGS. The count has to be the
  // same at the end, so a join that fails may not leave a block behind.
  const size_t blocks = platform::GlobalLiveBlocks();
  struct Case {
    char* joined;
    const char* expected;
  } cases[] = {
      {COPYSTRINGS(), ""},
      {COPYSTRINGS(nullptr), ""},
      {COPYSTRINGS("one", nullptr), "one"},
      {COPYSTRINGS("a", "", "bc", "d", nullptr), "abcd"},
      {COPYSTRINGS("", nullptr, "not read", nullptr), ""},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.joined, nullptr) << c.expected;
    EXPECT_STREQ(c.joined, c.expected);
    // The result belongs to the caller and is released with VLFREE, an empty join included: it is
    // a block of its own, not null.
    VLFREE(c.joined);
  }
  platform::faults::FailAlways(Fault::GlobalAlloc);
  EXPECT_EQ(COPYSTRINGS("no", "memory", nullptr), nullptr);
  EXPECT_EQ(COPYSTRINGS(), nullptr);
  platform::faults::ClearAll();
  // A join that no block of the library's heap can hold.
  const std::string big(40000, 'x');
  EXPECT_EQ(COPYSTRINGS(big.c_str(), big.c_str(), nullptr), nullptr);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
}

namespace {

// The caller's side of a panel: how often it was asked, with what, and what it stores.
struct Feeder {
  // The callback is a plain function without room for user data, so what it feeds and sees is kept
  // in statics. They are shared by the tests: call Reset before a fill whose results are checked.
  static inline int calls = 0;
  static inline bool nullOthers = true;
  static inline int16_t indexSeen = -1;
  static inline int32_t startY = -1;
  static inline std::vector<int> entries;  // lines of each entry it stores
  static int16_t Fill(FormatContext* context, FormatContext* second, FormatContext* third) {
    ++calls;
    nullOthers = nullOthers && second == nullptr && third == nullptr;
    indexSeen = context->index;
    startY = context->fillY;
    for (int lines : entries) {
      // The block is gone after this round, so StoreEntry has to have written it out by the time
      // it returns.
      Block block(lines);
      StoreEntry(context, &block.paragraph, kTimedEntryRecord, nullptr, 0);
    }
    return 0;
  }
  static void Reset(std::vector<int> e) {
    calls = 0;
    nullOthers = true;
    indexSeen = -1;
    startY = -1;
    entries = std::move(e);
  }
};

}  // namespace

// A panel is recorded if something was stored or keepEmpty is set. Its bottom is the final fill
// position: 104 for the heading, plus 200 and 300 for entries of two and three lines, gives 604.
// An empty one that is kept ends at 104.
TEST(FillPanel, RecordsTheFilledPanelAndSkipsEmptyOnes) {
  struct Case {
    std::vector<int> entries;
    int16_t keepEmpty;
    bool recorded;
    int32_t filled;  // the record's bottom
  } cases[] = {
      {{}, 0, false, 0},
      {{}, 1, true, 104},
      {{2, 3}, 0, true, 104 + 500},
      {{1}, 1, true, 104 + 100},
  };
  for (const Case& c : cases) {
    Pass p;
    p.pass.pageCounter = 3;
    PanelDef* panel = &p.pass.layout->panels[1];  // the to-do panel of layout 25
    FormatContext context = ContextOn(p.pass, nullptr);
    // A leftover index: FillPanel has to set it back to 0 before the callback sees it, or the
    // codes would be those of a continuation.
    context.index = 5;
    context.panelFill = &Feeder::Fill;
    Feeder::Reset(c.entries);
    FillPanel(&context, panel, c.keepEmpty);
    EXPECT_EQ(Feeder::calls, 1);
    EXPECT_TRUE(Feeder::nullOthers);
    EXPECT_EQ(Feeder::indexSeen, 0);
    EXPECT_EQ(Feeder::startY, p.pass.layout->headingHeight);
    EXPECT_EQ(context.panel, panel);
    EXPECT_EQ(p.pass.pageRecords.count, static_cast<int32_t>(c.entries.size()));
    const auto index = p.Index();
    ASSERT_EQ(index.size(), c.recorded ? 1u : 0u);
    if (!c.recorded) continue;
    // A code is the panel's kind times 1000, plus 20 for each continuation, plus the layout's id
    // modulo 20: 3000 + 0 + 5 = 3005 here.
    EXPECT_EQ(index[0].code, 3 * 1000 + 25 % 20);
    EXPECT_EQ(index[0].panel, panel->number);
    EXPECT_EQ(+index[0].bottom, c.filled);
    EXPECT_EQ(+index[0].firstDate, context.firstDate);
    EXPECT_EQ(index[0].pageCounter, 3);
    EXPECT_EQ(+index[0].top, 0);
  }
}

TEST(FillPanel, StartsBelowTheColumnHeadingAtAColumnTop) {
  // The weekly layouts have a column heading over the first panel of each column.
  Pass p(64);
  const PageLayout* layout = p.pass.layout;
  // Without a heading height above 0 the two starts compared below would be the same and prove
  // nothing.
  ASSERT_GT(layout->columnHeadingHeight, 0);
  PanelDef atTop = layout->extras[0], below = layout->extras[0];
  ASSERT_EQ(atTop.top, layout->leftTops[0]);
  below.top = static_cast<int16_t>(atTop.top + 500);
  FormatContext context = ContextOn(p.pass, nullptr);
  context.panelFill = &Feeder::Fill;

  Feeder::Reset({});
  FillPanel(&context, &atTop, 1);
  EXPECT_EQ(Feeder::startY, layout->headingHeight + layout->columnHeadingHeight);
  Feeder::Reset({});
  FillPanel(&context, &below, 1);
  EXPECT_EQ(Feeder::startY, layout->headingHeight);
  EXPECT_EQ(PanelStartY(layout, &atTop), layout->headingHeight + layout->columnHeadingHeight);
}

TEST(FillPanel, FillsAnArrayAndRestartsTheToDoNumbers) {
  Pass p;
  FormatContext context = ContextOn(p.pass, nullptr);
  context.panelFill = &Feeder::Fill;
  Feeder::Reset({1});
  // A value other than 1 is needed here: FillPanels has to restart the numbering, while the
  // entries fed through StoreEntry do not count it up.
  RunState().todoNumber = 9;
  // Panels 2 to 5 of layout 25: to-do, upcoming, diary (kind 4), expenses.
  FillPanels(&context, &p.pass.layout->panels[1], 4, 0);
  EXPECT_EQ(Feeder::calls, 4);
  EXPECT_EQ(RunState().todoNumber, 1);
  const auto index = p.Index();
  ASSERT_EQ(index.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(index[i].panel, i + 2);
  // A callback-less context and null arrays are taken as nothing to feed.
  context.panelFill = nullptr;
  FillPanels(&context, nullptr, 3, 1);
  // With keepEmpty set, a panel without a callback is still recorded as empty, which makes it 4 +
  // 1 = 5.
  FillPanel(&context, &p.pass.layout->panels[0], 1);
  EXPECT_EQ(p.Index().size(), 5u);
}

TEST(StoreEntry, KeepsAnEntryThatEndsAtThePanelsHeightAndNotOneUnitMore) {
  // The block is 300 high and starts at height - 300 + over, so it ends exactly over units below
  // the panel's height. 0 still fits, 1 does not; without checkFit even 900 is stored.
  struct Case {
    int16_t checkFit;
    int32_t over;  // how far the entry ends below the panel's height
    int16_t stored;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {1, -50, 1}, {0, 1, 1}, {0, 900, 1}};
  for (const Case& c : cases) {
    Pass p;
    p.pass.pageCounter = 2;
    PanelDef* panel = &p.pass.layout->panels[3];  // diary: three column pairs
    FormatContext context = ContextOn(p.pass, panel);
    context.checkFit = c.checkFit;
    context.index = 1;
    Block block(3);
    const int32_t top = panel->height - 300 + c.over;
    context.fillY = top;
    // Seven bytes in front of the body, so that a body position of 0 would be noticed.
    ASSERT_EQ(_lwrite(p.pass.pageFile, "earlier", 7), 7u);
    const uint8_t extra[] = {1, 2, 3, 4};
    EXPECT_EQ(StoreEntry(&context, &block.paragraph, kTodoRecord, extra, 4, 7, 600), c.stored)
        << c.over;
    const auto records = p.Records();
    if (!c.stored) {
      EXPECT_TRUE(records.empty());
      EXPECT_EQ(context.fillY, top);
      // The fit is decided before the body is written: a refused entry leaves no bytes in the page
      // file for a later one to follow.
      EXPECT_EQ(_llseek(p.pass.pageFile, 0, 2), 7);  // nothing was written
      continue;
    }
    ASSERT_EQ(records.size(), 1u);
    const data_entry& r = records[0];
    EXPECT_EQ(r.panel, 4);
    EXPECT_EQ(r.code, 4 * 1000 + 1 * 20 + 5);
    EXPECT_EQ(r.kind, kTodoRecord);
    EXPECT_EQ(r.mark, 7);
    EXPECT_EQ(+r.left, PanelLeft(panel));
    EXPECT_EQ(+r.right, PanelRight(panel));
    EXPECT_EQ(+r.top, top);
    EXPECT_EQ(+r.bottom, top + 300);
    EXPECT_EQ(r.firstLine, 0);
    EXPECT_EQ(+r.bodyPosition, 7);
    EXPECT_EQ(r.pageCounter, 2);
    EXPECT_EQ(+r.endMinute, 600);
    EXPECT_EQ(context.fillY, top + 300);
    // The block's stored image, then the extra bytes, all counted in the body.
    const LONG end = _llseek(p.pass.pageFile, 0, 2);
    EXPECT_EQ(r.bodyLength, end - 7);
    uint8_t tail[4] = {};
    _llseek(p.pass.pageFile, end - 4, 0);
    ASSERT_EQ(_lread(p.pass.pageFile, tail, 4), 4u);
    EXPECT_EQ(std::memcmp(tail, extra, 4), 0);
  }
}

TEST(StoreEntry, AnEntryTheStoreCannotKeepIsNotStored) {
  Pass p;
  FormatContext context = ContextOn(p.pass, &p.pass.layout->panels[1]);
  context.fillY = 104;
  // Built before the fault is switched on, so the lack of memory strikes in StoreEntry. It has to
  // leave the record count and the fill position as they were, or a gap would stay in the panel.
  Block block(1);
  platform::faults::FailAlways(Fault::GlobalAlloc);
  EXPECT_EQ(StoreEntry(&context, &block.paragraph, kDatedEntryRecord, nullptr, 0), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(p.pass.pageRecords.count, 0);
  EXPECT_EQ(context.fillY, 104);
}

namespace {

// A layout of two slots 2000 wide whose body ends at 5000, with overflow panels 101 (one
// slot) and 102 (two slots), each with a heading of 200.
struct OverflowLayout {
  // layout points at form, panels and extras in this same object, so a copy would still refer to
  // the original's members. Use it in place.
  PaperForm form{};
  PanelDef panels[1]{};
  PanelDef extras[2]{};
  PageLayout layout{};
  OverflowLayout() {
    layout.id = 25;
    layout.pagesPerSpread = 1;
    layout.columnsPerPage = 2;
    layout.bodyWidth = 2000;
    layout.headingHeight = 100;
    layout.referenceHeight = 100;
    layout.continuationTops[0] = layout.continuationTops[1] = 500;
    layout.form = &form;
    panels[0] = PanelDef{2, 1, 4500, 0, 0, 500, 0, 1, {}, 4};
    extras[0] = PanelDef{13, 101, 2000, 0, 0, 500, 200, 1, {}, 12};
    extras[1] = PanelDef{13, 102, 2000, 0, 0, 500, 200, 2, {}, 12};
    layout.panelCount = 1;
    layout.panels = panels;
    layout.extraCount = 2;
    layout.extras = extras;
  }
};

struct Placed {
  int16_t panel, code, sequence;
  int32_t left, top, right, bottom;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{" << p.panel << ", " << p.code << ", seq " << p.sequence << ", " << p.left << "/"
            << p.top << " - " << p.right << "/" << p.bottom << "}";
}

}  // namespace

// First case: 500 + 1000 + 200 = 1700, where the second panel starts; as the last in its slot it
// is stretched to 5000. In the next two, 4000 high ends at 4700 and leaves 300, just enough to
// share; 4001 leaves 299, so that panel takes the slot down to 5000 and the next one starts in the
// slot at 2000.
TEST(OverflowPanels, ShareSlotsStretchAndGoOnInTheNextSlot) {
  struct Filled {
    int16_t panel;
    int32_t height;
  };
  // In the two-slot case panel 102 starts in the second slot at 2000 and is 2 * 2000 wide, so it
  // ends at 6000. No slot is left behind it, and the third panel opens a new page: sequence 4,
  // left 0, two pages in all.
  struct Case {
    const char* what;
    std::vector<Filled> filled;
    std::vector<Placed> placed;  // the overflow records afterwards, in store order
    int16_t pages;
  } cases[] = {
      {"two short panels share a slot; the last reaches the body's bottom",
       {{101, 1000}, {101, 1000}},
       {{101, 101, 3, 0, 500, 2000, 1700}, {101, 102, 3, 0, 1700, 2000, 5000}},
       1},
      {"room for heading, inset and two lines below it: shared",
       {{101, 4000}, {101, 100}},
       {{101, 101, 3, 0, 500, 2000, 4700}, {101, 102, 3, 0, 4700, 2000, 5000}},
       1},
      {"one unit less room: stretched, and the next goes to the next slot",
       {{101, 4001}, {101, 100}},
       {{101, 101, 3, 0, 500, 2000, 5000}, {101, 102, 3, 2000, 500, 4000, 5000}},
       1},
      {"a two-slot panel in the last slot ends the page",
       {{101, 4400}, {102, 4400}, {101, 1000}},
       {{101, 101, 3, 0, 500, 2000, 4900},
        {102, 102, 3, 2000, 500, 6000, 4900},
        {101, 103, 4, 0, 500, 2000, 5000}},
       2},
      {"nothing to place", {}, {}, 0},
  };
  for (const Case& c : cases) {
    OverflowLayout l;
    Pass p(&l.layout);
    p.pass.pageCounter = 1;
    p.pass.sequence = 3;
    p.pass.charHeight = 100;
    // A panel of the page itself, and one of an earlier page: both stay as they are.
    PageIndexRecord own{}, earlier{};
    // pageCounter picks the panels to place: earlier keeps 0 there, while the pass stands at 1.
    // own has the right counter but is not an overflow panel.
    own.panel = 1, own.code = 2005, own.pageCounter = 1, own.bottom = 777;
    earlier.panel = 101, earlier.code = 13005, earlier.bottom = 300;
    InsertStoredRecord(&p.pass.pageIndex, -1, &own);
    InsertStoredRecord(&p.pass.pageIndex, -1, &earlier);
    int16_t code = 101;
    for (const Filled& f : c.filled) {
      PageIndexRecord r{};
      // Before placement bottom holds the filled height, with top still 0; placing turns it into a
      // position on the page. The codes just count up from 101, to tell the panels apart.
      r.panel = f.panel, r.code = code++, r.pageCounter = 1, r.bottom = f.height;
      InsertStoredRecord(&p.pass.pageIndex, -1, &r);
    }
    EXPECT_EQ(PlaceOverflowPanels(&p.pass), c.pages) << c.what;
    const auto index = p.Index();
    ASSERT_EQ(index.size(), c.placed.size() + 2) << c.what;
    EXPECT_EQ(std::memcmp(&index[0], &own, sizeof own), 0) << c.what;
    EXPECT_EQ(std::memcmp(&index[1], &earlier, sizeof earlier), 0) << c.what;
    for (size_t i = 0; i < c.placed.size(); ++i) {
      const PageIndexRecord& r = index[i + 2];
      EXPECT_EQ((Placed{r.panel, r.code, r.sequence, r.left, r.top, r.right, r.bottom}),
                c.placed[i])
          << c.what;
    }
  }
}

TEST(OverflowPanels, APanelPastTheBodysBottomGoesOnWithItsEntries) {
  OverflowLayout l;
  Pass p(&l.layout);
  p.pass.pageCounter = 1;
  p.pass.sequence = 3;
  p.pass.charHeight = 100;
  PageIndexRecord panel{};
  // 5000 filled from a top of 500 would reach past the body's end at 5000, so 5000 - 500 = 4500 is
  // what fits and 500 have to go on elsewhere.
  panel.panel = 101, panel.code = 13005, panel.pageCounter = 1, panel.bottom = 5000;
  InsertStoredRecord(&p.pass.pageIndex, -1, &panel);
  // Two entries of the panel: the second crosses the cut 4500 below the panel's top.
  for (auto [top, bottom] : {std::pair{100, 3100}, std::pair{3100, 5100}}) {
    data_entry e{};
    e.panel = 101, e.code = 13005, e.pageCounter = 1, e.top = top, e.bottom = bottom;
    InsertStoredRecord(&p.pass.pageRecords, -1, &e);
  }
  EXPECT_EQ(PlaceOverflowPanels(&p.pass), 1);
  const auto index = p.Index();
  ASSERT_EQ(index.size(), 2u);
  const auto placed = [](const PageIndexRecord& r) {
    return Placed{r.panel, r.code, r.sequence, r.left, r.top, r.right, r.bottom};
  };
  EXPECT_EQ(placed(index[0]), (Placed{101, 13005, 3, 0, 500, 2000, 5000}));
  // The continuation (index + 1) takes the next slot and shares it with nothing more.
  EXPECT_EQ(placed(index[1]), (Placed{101, 13025, 3, 2000, 500, 4000, 5000}));
  EXPECT_EQ(index[1].code, ContinuationCode(13005));
  const auto records = p.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].code, 13005);
  EXPECT_EQ(+records[1].bottom, 4500);
  EXPECT_EQ(records[2].code, 13025);
  EXPECT_EQ(records[2].firstLine, 14);
  EXPECT_EQ(+records[2].top, 100);
  EXPECT_EQ(+records[2].bottom, 700);
}
