// The pages of a run put onto sheets: the page positions of every sheet side for each kind
// of imposition, the order pages are read in, and the order sheets are printed in for the
// printer's paper handling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "job/print_job.h"
#include "page_placements.h"
#include "store/record_store.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlrpt/print_job.h"

namespace {

using namespace vlrpt;
using namespace rpttest;

TEST(ImposePages, PlacesEveryPageOfEverySheetSide) {
  struct Case {
    int16_t type, down, across, pages, rounded;
    std::vector<int16_t> positions;  // in store order: sheet, then row, then column
  } cases[] = {
      // One side, cut and stack: form 3 (3 across, 2 down) with 13 pages.
      {1, 2, 3, 13, 18, {1, 4, 7, 10, 13, 16, 2, 5, 8, 11, 14, 17, 3, 6, 9, 12, 15, 18}},
      // Two sides, cut and stack: 2 across with 5 pages; fronts first, then all backs.
      {2, 1, 2, 5, 8, {1, 5, 3, 7, 6, 2, 8, 4}},
      // One-sided booklet, 2 by 2 with 8 pages: column 0 counts from the end.
      {3, 2, 2, 8, 8, {8, 1, 6, 3, 7, 2, 5, 4}},
      // Two-sided booklet, 2 by 2.
      {4, 2, 2, 8, 8, {8, 1, 6, 3, 2, 7, 4, 5}},
      {4, 2, 2, 5, 8, {8, 1, 6, 3, 2, 7, 4, 5}},
      // One page per sheet.
      {5, 1, 1, 3, 3, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    RecordStore store;
    InitRecordStore(&store, sizeof(PagePlacement));
    int16_t n = c.pages;
    ASSERT_EQ(ImposePages(&store, c.type, c.down, c.across, &n), 1) << c.type;
    EXPECT_EQ(n, c.rounded) << c.type;
    const std::vector<PagePlacement> all = Records(&store);
    ASSERT_EQ(all.size(), c.positions.size()) << c.type;
    const bool twoSides = c.type == 2 || c.type == 4;
    const int perSide = c.down * c.across;
    const int sheets = c.rounded / perSide / (twoSides ? 2 : 1);
    for (size_t i = 0; i < all.size(); ++i) {
      const int within = static_cast<int>(i) % (sheets * perSide);
      EXPECT_EQ(all[i].position, c.positions[i]) << c.type << " record " << i;
      EXPECT_EQ(all[i].sheet, within / perSide + 1) << c.type << " record " << i;
      EXPECT_EQ(all[i].side, static_cast<int>(i) < sheets * perSide ? 1 : 0);
      EXPECT_EQ(all[i].row, within % perSide / c.across);
      EXPECT_EQ(all[i].column, within % c.across);
      EXPECT_EQ(all[i].layoutId, 0);
    }
    FreeRecordStore(&store);
  }
}

TEST(ImposePages, DoesNothingWithoutPagesOrSheetsAndLeavesUnknownTypesAlone) {
  struct Case {
    int16_t type, down, across, pages, answer;
  } cases[] = {
      {1, 2, 3, 0, 0},
      // Pages per side that do not fit in 16 bits (a caller's form gone wrong).
      {1, -1, -1, 5, 0},
      {2, 256, 256, 5, 0},
      {0, 2, 3, 13, 1},
      {6, 2, 3, 13, 1},
  };
  for (const Case& c : cases) {
    RecordStore store;
    InitRecordStore(&store, sizeof(PagePlacement));
    int16_t n = c.pages;
    EXPECT_EQ(ImposePages(&store, c.type, c.down, c.across, &n), c.answer) << c.type;
    EXPECT_EQ(store.count, 0);
    EXPECT_EQ(n, c.pages);
    FreeRecordStore(&store);
  }
}

TEST(ImposePages, AStoreThatCannotGrowAnswersNothingDone) {
  RecordStore store;
  InitRecordStore(&store, sizeof(PagePlacement));
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  int16_t n = 13;
  EXPECT_EQ(ImposePages(&store, 1, 2, 3, &n), 0);
  platform::faults::ClearAll();
  FreeRecordStore(&store);
}

class Rearrange : public ::testing::Test {
 protected:
  void SetUp() override { blocks = platform::GlobalLiveBlocks(); }
  void TearDown() override {
    platform::faults::ClearAll();
    EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  }
  size_t blocks = 0;
};

TEST_F(Rearrange, ThirteenPagesOnFormThreeFillThreeSheetsAndLeaveBlanks) {
  Host host(0, 3);
  host.request.paperHandling.answer[0] = 1;  // sheets come out in order
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  ASSERT_EQ(run.pass->impositionType, 1);
  for (int i = 0; i < 13; ++i) AddPage(run.pass);
  EXPECT_EQ(REARRANGEPAGES(run.pass), 0);
  const std::vector<PagePlacement> sheets = Records(&run.pass->sheetPlacements);
  ASSERT_EQ(sheets.size(), 18u);
  const int16_t expected[18] = {1, 4, 7, 10, 13, 16, 2, 5, 8, 11, 14, 17, 3, 6, 9, 12, 15, 18};
  for (size_t i = 0; i < sheets.size(); ++i) {
    const PagePlacement& s = sheets[i];
    EXPECT_EQ(s.sheet, static_cast<int16_t>(i / 6 + 1)) << i;
    EXPECT_EQ(s.position, expected[i]) << i;
    // Pages 14 to 18 are blank; the others carry their page's layout, counter and sequence.
    EXPECT_EQ(s.layoutId, s.position <= 13 ? 23 : 0) << i;
    EXPECT_EQ(s.pageCounter, s.position <= 13 ? s.position : 0) << i;
    EXPECT_EQ(s.sequence, s.position <= 13 ? s.position : 0) << i;
  }

  // Run again without answer 1: the same pages, the last sheet first.
  host.request.paperHandling.answer[0] = 0;
  EXPECT_EQ(REARRANGEPAGES(run.pass), 0);
  const std::vector<PagePlacement> again = Records(&run.pass->sheetPlacements);
  ASSERT_EQ(again.size(), 18u);
  EXPECT_EQ(again[0].sheet, 3);
  EXPECT_EQ(again[0].position, 3);
  EXPECT_EQ(again[17].sheet, 1);
  EXPECT_EQ(again[17].position, 16);
}

TEST_F(Rearrange, ABookletOnFormFiveFoldsItsPagesAroundTheMiddle) {
  Host host(0, 5);
  host.request.paperHandling.answer[0] = 1;
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  ASSERT_EQ(run.pass->impositionType, 3);
  for (int i = 0; i < 8; ++i) AddPage(run.pass);
  REARRANGEPAGES(run.pass);
  const std::vector<PagePlacement> sheets = Records(&run.pass->sheetPlacements);
  ASSERT_EQ(sheets.size(), 8u);
  std::vector<int16_t> positions;
  for (const PagePlacement& s : sheets) positions.push_back(s.position);
  EXPECT_EQ(positions, (std::vector<int16_t>{8, 1, 6, 3, 7, 2, 5, 4}));
  EXPECT_EQ(sheets[3].sheet, 1);
  EXPECT_EQ(sheets[4].sheet, 2);
}

TEST_F(Rearrange, PagesAreReadByCounterThenKindThenPosition) {
  struct Case {
    int16_t onePage;  // 1: a layout of single pages, else two pages per spread
    std::vector<int16_t> kinds;
  } cases[] = {
      {1, {1, 0, 2, 3}},
      {0, {0, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    Host host(0, 3, c.onePage);
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    ASSERT_EQ(run.pass->layout->pagesPerSpread, c.onePage ? 1 : 2);
    // One page counter made of pages of every kind, in a made-up order, then one more.
    AddPage(run.pass, 2);
    AddPage(run.pass, 0, false);
    AddPage(run.pass, 3, false);
    AddPage(run.pass, 1, false);
    AddPage(run.pass, 0);
    REARRANGEPAGES(run.pass);
    const std::vector<PagePlacement> pages = Records(&run.pass->pagePlacements);
    ASSERT_EQ(pages.size(), 6u);
    std::vector<int16_t> kinds;
    for (size_t i = 1; i < 5; ++i) kinds.push_back(pages[i].kind);
    EXPECT_EQ(kinds, c.kinds);
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].position, static_cast<int16_t>(i));
    EXPECT_EQ(pages[5].pageCounter, 2);
  }
}

TEST_F(Rearrange, ManualTwoSidedSpreadsGetContinuationPagesInPairs) {
  struct Case {
    bool duplexLaser;
    int16_t bothSides;  // answer 4
    int16_t continuations;
    int16_t added;  // blank partners made
  } cases[] = {
      {false, 0, 3, 1},
      {false, 0, 2, 0},
      {false, 0, 1, 1},
      // The driver prints both sides: one pass, nothing to pair.
      {true, 1, 3, 0},
  };
  for (const Case& c : cases) {
    Host host(0, 3);
    if (c.duplexLaser)
      UsePrinter(host, kDuplexLaser);
    else
      UsePrinter(host, kLaser);
    host.settings.twoSided = host.printer.twoSided = 1;
    host.printer.paperHandling.answer[3] = c.bothSides;
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    ASSERT_EQ(run.pass->impositionType, 2);
    AddPage(run.pass, 0);
    AddPage(run.pass, 1, false);
    for (int i = 0; i < c.continuations; ++i)
      AddPage(run.pass, static_cast<int16_t>(i % 2 == 0 ? 2 : 3), false);
    AddPage(run.pass, 0);
    const size_t before = static_cast<size_t>(run.pass->pagePlacements.count);
    REARRANGEPAGES(run.pass);
    const std::vector<PagePlacement> pages = Records(&run.pass->pagePlacements);
    ASSERT_EQ(pages.size(), before + c.added) << c.continuations;
    if (c.added) {
      // The last continuation page's partner: the other kind, blank, right after it.
      const PagePlacement& last = pages[2 + c.continuations];
      const PagePlacement& blank = pages[3 + c.continuations];
      EXPECT_EQ(blank.pageCounter, 1);
      EXPECT_EQ(blank.kind, last.kind == 2 ? 3 : 2);
      EXPECT_EQ(blank.sequence, 0);
      EXPECT_NE(last.sequence, 0);
      EXPECT_EQ(blank.layoutId, last.layoutId);
    }
    // Right pages (kind 1) of a spread come last within their counter.
    EXPECT_EQ(pages[pages.size() - 2].kind, 1);
  }
}

TEST_F(Rearrange, SheetsComeInTheOrderThePrintersPaperHandlingNeeds) {
  struct Case {
    int16_t twoSided, bothSides, a1, a2, a3;
    const char* order;  // sheet number and F (front) or B (back) per sheet side
  } cases[] = {
      // One side: answer 1 alone decides.
      {0, 0, 1, 0, 0, "1F 2F"},
      {0, 0, 0, 1, 1, "2F 1F"},
      // The driver prints both sides.
      {1, 1, 1, 0, 0, "1F 1B 2F 2B"},
      {1, 1, 0, 0, 0, "2F 2B 1F 1B"},
      // Two passes, by answer 1 x 4 + answer 2 x 2 + answer 3.
      {1, 0, 0, 0, 0, "2F 1F 1B 2B"},
      {1, 0, 0, 0, 1, "1F 2F 1B 2B"},
      {1, 0, 0, 1, 0, "1F 2F 1B 2B"},
      {1, 0, 0, 1, 1, "2F 1F 1B 2B"},
      {1, 0, 1, 0, 0, "1B 2B 1F 2F"},
      {1, 0, 1, 0, 1, "2B 1B 1F 2F"},
      {1, 0, 1, 1, 0, "2B 1B 1F 2F"},
      {1, 0, 1, 1, 1, "1B 2B 1F 2F"},
  };
  for (const Case& c : cases) {
    // Form 1: 2 pages across; the duplex laser prints both sides when asked to.
    Host host(0, 1);
    UsePrinter(host, kDuplexLaser);
    host.settings.twoSided = host.printer.twoSided = c.twoSided;
    host.printer.paperHandling.answer[3] = c.bothSides;
    host.request.paperHandling.answer[0] = c.a1;
    host.request.paperHandling.answer[1] = c.a2;
    host.request.paperHandling.answer[2] = c.a3;
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    // Two sheets' worth of pages.
    while (run.pass->pagePlacements.count < (c.twoSided ? 7 : 5)) AddPage(run.pass);
    REARRANGEPAGES(run.pass);
    const std::vector<PagePlacement> sheets = Records(&run.pass->sheetPlacements);
    std::string order;
    for (size_t i = 0; i < sheets.size(); i += 2) {
      // Both pages of a sheet side stay together, row and column ascending.
      EXPECT_EQ(sheets[i].sheet, sheets[i + 1].sheet);
      EXPECT_EQ(sheets[i].side, sheets[i + 1].side);
      EXPECT_EQ(sheets[i].column, 0);
      EXPECT_EQ(sheets[i + 1].column, 1);
      if (!order.empty()) order += ' ';
      order += std::to_string(sheets[i].sheet) + (sheets[i].side ? "F" : "B");
    }
    EXPECT_EQ(order, c.order) << c.twoSided << c.bothSides << c.a1 << c.a2 << c.a3;
  }
}

TEST_F(Rearrange, ARunWithoutPagesHasNoSheets) {
  for (int16_t twoSided : {0, 1}) {
    Host host(0, 3, 1);
    host.settings.twoSided = twoSided;
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    EXPECT_EQ(REARRANGEPAGES(run.pass), 0);
    EXPECT_EQ(run.pass->sheetPlacements.count, 0);
  }
}

}  // namespace
