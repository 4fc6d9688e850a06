// Table cells and paragraph frames on the page: shared cell borders, spanning cells, rows
// moved beside frames, where frames' lines belong, the room frames leave a wrapped line,
// deleting a selected frame, and the view switches that keep the caret in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "core/layout/geometry.h"
#include "core/layout/word_wrap.h"
#include "core/text/line_store.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "pages/page_layout.h"
#include "pages/pages.h"
#include "pages/tests/pages_fixture.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/user.h"

namespace {

// Frames block text only in print view, so the tests here start from these two styles and add page
// mode where they need it.
constexpr uint32_t kPrintView = KAL_WORD_WRAP | KAL_PRINT_VIEW;

class CellsOnPage : public ::testing::Test {
 protected:
  // The printer is chosen once for the suite, before any control exists, so that the geometry the
  // controls read is that of a known printer.
  static void SetUpTestSuite() { pagestest::UsePostScriptPrinter(); }
  static kaltest::HostedOptions Options(uint32_t style, int lines) {
    kaltest::HostedOptions o;
    o.kalStyle = kPrintView | style;
    for (int i = 0; i < lines; ++i)
      o.text += (i ? "\r\n" : "") + std::string("Text line ") + std::to_string(i);
    o.width = 600;
    o.height = 400;
    return o;
  }
  // A table of rows x columns after line 1; its cell ids in document order.
  static std::vector<int16_t> MakeTable(kaltest::HostedControl& w, int16_t rows, int16_t columns) {
    w.Place(1, 0);
    EXPECT_EQ(KALCREATETABLE(w.hwnd(), rows, columns, 0), 1);
    std::vector<int16_t> cells;
    kal::WindowState* s = w.state();
    for (int32_t l = 0; l < s->lineCount; ++l) {
      const int16_t id = kal::Line(s, l)->cellId;
      // Comparing with the last id is enough to list a cell once when it holds several lines,
      // since those lines are adjacent. Lines outside a table have id 0 and are skipped.
      if (id > 0 && (cells.empty() || cells.back() != id)) cells.push_back(id);
    }
    EXPECT_EQ(cells.size(), static_cast<size_t>(rows * columns));
    return cells;
  }
  // The pointer is dereferenced unchecked, so the id must name an existing cell. Tests therefore
  // assert the size of the cell list before using its entries.
  static kal::CellRecord& Cell(kal::WindowState* s, int16_t id) { return *kal::CellAt(s, id); }
  // A plain paragraph frame on page 0 (twips).
  static kal::ParaFrame* NewFrame(kal::WindowState* s, int x, int width, int yOnPage, int height) {
    // A usable slot is above 0, because 0 in a line's paraFrameId means that the line is in no
    // frame.
    const int16_t slot = kal::GetParaFrameSlot(s);
    EXPECT_GT(slot, 0);
    if (slot <= 0) return nullptr;
    kal::ParaFrame& f = s->paraFrames.items[slot];
    f.inUse = 1;
    f.page = 0;
    f.x = static_cast<int16_t>(x);
    f.width = static_cast<int16_t>(width);
    f.yOnPage = static_cast<int16_t>(yOnPage);
    f.heightOnPage = static_cast<int16_t>(height);
    return &f;
  }
  // In the side bits 1 is top, 2 bottom, 4 left and 8 right. Sides and widths are set apart, so a
  // test can have one without the other.
  static void Borders(kal::CellRecord& c, int16_t sides, int16_t top, int16_t bottom,
                      int16_t left, int16_t right) {
    c.borderSides = sides;
    c.borderTop = top;
    c.borderBottom = bottom;
    c.borderLeft = left;
    c.borderRight = right;
  }
};

// Two neighbours share one border, and each shows half of the wider one: 30 beside 10 gives 15 on
// both sides, none beside 40 gives 20.
TEST_F(CellsOnPage, NeighbouringCellsShowASharedBorderOnce) {
  kaltest::HostedControl w(Options(0, 3));
  kal::WindowState* s = w.state();
  const std::vector<int16_t> cells = MakeTable(w, 2, 2);
  ASSERT_EQ(cells.size(), 4u);
  const int16_t a = cells[0], b = cells[1], below = cells[2];
  const struct {
    const char* what;
    int16_t aSides, aRight, bSides, bLeft;
    int16_t aShows, bShows;
  } cases[] = {
      {"30 beside 10", 8, 30, 4, 10, 15, 15},
      {"none beside 40", 0, 0, 4, 40, 20, 20},
      {"neither", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Borders(Cell(s, a), c.aSides, 0, 0, 0, c.aRight);
    Borders(Cell(s, b), c.bSides, 0, 0, c.bLeft, 0);
    // The border functions write the side bits back through the pointer, so they get copies and
    // the cell records stay as the case set them.
    int16_t aSides = Cell(s, a).borderSides, bSides = Cell(s, b).borderSides;
    EXPECT_EQ(kal::CellRightBorder(s, a, &aSides), c.aShows) << c.what;
    EXPECT_EQ(kal::CellLeftBorder(s, b, &bSides), c.bShows) << c.what;
    EXPECT_EQ((aSides & 8) != 0, c.aShows > 0) << c.what << ": the side bit follows the width";
    EXPECT_EQ((bSides & 4) != 0, c.bShows > 0) << c.what;
  }
  // Across rows of the same layout: the bottom of the cell above meets the top below.
  Borders(Cell(s, a), 2, 0, 40, 0, 0);
  // The lower cell has no border of its own, so the 20 it shows at the top can come only from the
  // 40 above it.
  Borders(Cell(s, below), 0, 0, 0, 0, 0);
  int16_t sides = 0;
  EXPECT_EQ(kal::CellTopBorder(s, below, &sides), 20);
  EXPECT_EQ(sides, 1);
  sides = 0;
  EXPECT_EQ(kal::CellBottomBorder(s, a, &sides), 20);
  // An outer edge has no neighbour: the cell's own width.
  Borders(Cell(s, a), 4 | 1, 30, 0, 30, 0);
  // Both calls below add to the same variable: the left border sets 4 and the top border sets 1,
  // which makes the 5 checked after them.
  sides = 0;
  EXPECT_EQ(kal::CellLeftBorder(s, a, &sides), 30);
  EXPECT_EQ(kal::CellTopBorder(s, a, &sides), 30);
  EXPECT_EQ(sides, 5);
  EXPECT_EQ(kal::CellLeftBorder(s, 999, &sides), 0) << "an id naming no cell";
}

// An edge on the table's outside gets more than one between cells: 30 instead of 10 at the sides
// and the top, 40 instead of 20 at the bottom. The third cell starts in the second row and spans
// two, so its bottom edge counts as the table's.
TEST_F(CellsOnPage, HtmlTablesWidenTheOuterEdges) {
  const struct {
    const char* what;
    int16_t rows, columns, cell, span;
    int16_t left, right, top, bottom;
  } cases[] = {
      {"a one-cell table", 1, 1, 0, 1, 30, 30, 30, 40},
      {"the middle row's last cell", 3, 2, 3, 1, 10, 30, 10, 20},
      {"a cell spanning the last two rows", 3, 2, 2, 2, 30, 10, 10, 40},
  };
  for (const auto& c : cases) {
    // Each case needs a table of its own size, so it gets a fresh control instead of clearing up
    // after the last one.
    kaltest::HostedControl w(Options(0, 3));
    kal::WindowState* s = w.state();
    const std::vector<int16_t> cells = MakeTable(w, c.rows, c.columns);
    ASSERT_EQ(cells.size(), static_cast<size_t>(c.rows * c.columns));
    s->htmlTables = 1;
    for (int16_t id : cells) Borders(Cell(s, id), 0, 10, 10, 0, 0);
    const int16_t id = cells[static_cast<size_t>(c.cell)];
    Cell(s, id).rowSpan = c.span;
    int16_t sides = 0;
    EXPECT_EQ(kal::CellLeftBorder(s, id, &sides), c.left) << c.what;
    EXPECT_EQ(kal::CellRightBorder(s, id, &sides), c.right) << c.what;
    EXPECT_EQ(kal::CellTopBorder(s, id, &sides), c.top) << c.what;
    EXPECT_EQ(kal::CellBottomBorder(s, id, &sides), c.bottom) << c.what;
    EXPECT_EQ(sides, 0) << c.what << ": the sides are not changed";
    // With all four sides switched on but no width given, the widening must not invent a border.
    Borders(Cell(s, id), 0xF, 0, 0, 0, 0);
    EXPECT_EQ(kal::CellTopBorder(s, id, &sides), 0) << c.what << ": a width of 0 stays 0";
  }
}

TEST_F(CellsOnPage, PageLayoutShowsTheSharedBorders) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  const std::vector<int16_t> cells = MakeTable(w, 1, 2);
  ASSERT_EQ(cells.size(), 2u);
  Borders(Cell(s, cells[0]), 8, 0, 0, 0, 30);
  Borders(Cell(s, cells[1]), 4, 0, 0, 10, 0);
  // The pages must be laid out before CreateFrames can build the frames of one, so these two calls
  // keep this order throughout the tests.
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  kal::CreateFrames(s, 1, 0, 0);
  int found = 0;
  for (int16_t i = 0; i < s->pageFrames.count; ++i) {
    const kal::PageFrame& f = s->pageFrames.items[i];
    // The page's frames include ones for text outside the table; only frames that carry a cell id
    // are compared.
    if (f.kind != 0 || f.cellId <= 0) continue;
    ++found;
    if (f.cellId == cells[0]) {
      EXPECT_EQ(f.borderRight, 15);
      EXPECT_EQ(f.borderSides & 8, 8);
    } else {
      EXPECT_EQ(f.borderLeft, 15);
      EXPECT_EQ(f.borderSides & 4, 4);
    }
  }
  // Without this count the test would also pass if the layout had produced no cell frames and the
  // loop had compared nothing.
  EXPECT_EQ(found, 2);
}

// The frames of a table's cells on a laid-out page (printer pixels), in order.
std::vector<const kal::PageFrame*> CellFrames(kal::WindowState* s) {
  // The pointers lead into the control's own frame table, which the next CreateFrames fills anew.
  // Copy what is needed before laying out again, and fetch the list afresh afterwards.
  std::vector<const kal::PageFrame*> frames;
  for (int16_t i = 0; i < s->pageFrames.count; ++i)
    if (s->pageFrames.items[i].kind == 0 && s->pageFrames.items[i].cellId > 0)
      frames.push_back(&s->pageFrames.items[i]);
  return frames;
}

TEST_F(CellsOnPage, PageLayoutMovesARowBesideAFrame) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  const std::vector<int16_t> cells = MakeTable(w, 1, 1);
  ASSERT_EQ(cells.size(), 1u);
  const int ppx = s->printerPxPerInchX, ppy = kal::PrinterPxPerInchY(s);
  Cell(s, cells[0]).width = 2 * 1440;
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  kal::CreateFrames(s, 1, 0, 0);
  std::vector<const kal::PageFrame*> before = CellFrames(s);
  ASSERT_EQ(before.size(), 1u);
  // The position is copied out now because the second layout overwrites the frame it is read from.
  const int32_t rowX = before[0]->pageX, rowY = before[0]->pageY;
  // A frame one inch wide at the column's left, across the row's band.
  ASSERT_NE(NewFrame(s, 0, 1440, MulDiv(rowY, 1440, ppy), 720), nullptr);
  kal::CreateFrames(s, 1, 0, 0);
  std::vector<const kal::PageFrame*> after = CellFrames(s);
  ASSERT_EQ(after.size(), 1u);
  // The frame is 1440 twips wide, one inch, so the row moves by one inch of printer pixels. The
  // tolerance of 1 absorbs the rounding from twips to pixels.
  EXPECT_NEAR(after[0]->pageX, rowX + ppx, 1) << "the row starts right of the frame";
}

TEST_F(CellsOnPage, AnHtmlCellSpanningRowsReachesDownOverThem) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  const std::vector<int16_t> cells = MakeTable(w, 2, 2);
  ASSERT_EQ(cells.size(), 4u);
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  s->htmlTables = 1;
  Cell(s, cells[0]).rowSpan = 2;
  kal::CreateFrames(s, 1, 0, 0);
  kal::CreateFrames(s, 1, 0, 0);  // the second layout knows the rows' heights
  const std::vector<const kal::PageFrame*> frames = CellFrames(s);
  ASSERT_EQ(frames.size(), 4u);
  // cells[2] is the first cell of the second row, so this is the height that the spanning cell
  // must gain over its neighbour in the first row.
  const int16_t second = kal::RowAt(s, Cell(s, cells[2]).row)->layoutHeight;
  ASSERT_GT(second, 0);
  // The frames come in document order: 0 and 1 are the first row, 2 and 3 the second.
  EXPECT_EQ(frames[0]->height, frames[1]->height + second) << "the spanning cell";
  EXPECT_EQ(frames[2]->height, second);
}

TEST_F(CellsOnPage, ASpanningCellCoversTheRowsBelowIt) {
  kaltest::HostedControl w(Options(0, 3));
  kal::WindowState* s = w.state();
  const std::vector<int16_t> cells = MakeTable(w, 3, 1);
  ASSERT_EQ(cells.size(), 3u);
  const int16_t first = Cell(s, cells[0]).row;
  // The rows below get heights of 100 and 200, so the sum shows which were counted: 100 for a span
  // of 2, 300 for a span of 3. The cell's own row is not part of the result.
  kal::RowAt(s, kal::RowAt(s, first)->nextRow)->layoutHeight = 100;
  kal::RowAt(s, Cell(s, cells[2]).row)->layoutHeight = 200;
  const int spy = kal::ZoomedPxPerInchY(s), ppy = kal::PrinterPxPerInchY(s);
  const struct {
    int16_t span, printer;
  } cases[] = {{1, 0}, {2, 100}, {3, 300}, {9, 300}};  // never past the table's last row
  for (const auto& c : cases) {
    Cell(s, cells[0]).rowSpan = c.span;
    int16_t screen = -1;
    EXPECT_EQ(kal::RowHeightOnPage(s, cells[0], &screen), c.printer) << c.span;
    // Each row is converted to screen pixels before adding, as converting the sum of 300 in one
    // step could round to a different pixel.
    const int expected = c.span >= 2 ? MulDiv(100, spy, ppy) + (c.span >= 3 ? MulDiv(200, spy, ppy) : 0) : 0;
    EXPECT_EQ(screen, expected) << c.span;
  }
  EXPECT_EQ(kal::RowHeightOnPage(s, cells[0], nullptr), 300) << "the screen height may be absent";
}

// The row is 600 pixels high in a column 5000 wide, and the frame covers 2000 by 800 at its top
// left. Cells of 2500 fit after the frame, so the indent is 2000. Cells of 3500 do not, and the
// indent is 5000 - 3500 = 1500.
TEST_F(CellsOnPage, ARowBesideAFrameMovesRightOfIt) {
  kaltest::HostedControl w(Options(0, 3));
  kal::WindowState* s = w.state();
  const std::vector<int16_t> cells = MakeTable(w, 1, 1);
  ASSERT_EQ(cells.size(), 1u);
  const int ppx = s->printerPxPerInchX, ppy = kal::PrinterPxPerInchY(s);
  ASSERT_GT(ppx, 0);
  const int16_t row = Cell(s, cells[0]).row;
  kal::RowAt(s, row)->layoutHeight = 600;
  kal::ParaFrame* frame = NewFrame(s, 0, MulDiv(2000, 1440, ppx), 0, MulDiv(800, 1440, ppy));
  ASSERT_NE(frame, nullptr);
  kal::ParaFrame& f = *frame;
  const struct {
    const char* what;
    int cellsPx;
    int16_t page, y;
    uint16_t flags;
    int16_t indent;
  } cases[] = {
      {"the row fits right of the frame", 2500, 0, 0, 0, 2000},
      {"too wide: it ends at the column's edge", 3500, 0, 0, 0, 1500},
      {"a frame of another page", 2500, 1, 0, 0, 0},
      {"a band below the frame", 2500, 0, 2000, 0, 0},
      {"a drawing object", 2500, 0, 0, kal::PFR_RECTANGLE, 0},
  };
  for (const auto& c : cases) {
    // Widths are stored in twips, so the case's pixels are converted on the way in. The round trip
    // can be off by a pixel, hence the tolerance in the check.
    Cell(s, cells[0]).width = static_cast<int16_t>(MulDiv(c.cellsPx, 1440, ppx));
    f.frameFlags = c.flags;
    EXPECT_NEAR(kal::FrameBandRoom(s, row, 0, 0, c.y, c.page, 5000), c.indent, 1) << c.what;
  }
  // A frame far enough right leaves the row where it is.
  f.frameFlags = 0;
  // The frame now starts at 3000 and the row needs 2500 from the left edge, so the two do not
  // meet.
  f.x = static_cast<int16_t>(MulDiv(3000, 1440, ppx));
  Cell(s, cells[0]).width = static_cast<int16_t>(MulDiv(2500, 1440, ppx));
  EXPECT_EQ(kal::FrameBandRoom(s, row, 0, 0, 0, 0, 5000), 0);
  // A row not laid out yet has no band to compare with frames. The result is then 1 rather than 0,
  // even though the frame is out of the way.
  kal::RowAt(s, row)->layoutHeight = 0;
  EXPECT_EQ(kal::FrameBandRoom(s, row, 0, 0, 0, 0, 5000), 1) << "a row without height yet";
}

TEST_F(CellsOnPage, PageBorderModeAddsTheMarginAndBorder) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  EXPECT_EQ(kal::PageLeftMarginPix(s, 0), 0) << "outside page-border mode";
  s->pageBorder = 1;
  // Setting pageBorder alone changes nothing yet: the layout decides whether the border is shown
  // and works out its width and height, which are read below.
  kal::CreateFrames(s, 1, 0, 0);
  ASSERT_EQ(s->pageBorderShown, 1);
  const int expected = kal::InchesToPrinterX(s, s->sections.items[0].leftMargin) + s->pageBorderWidth;
  EXPECT_EQ(kal::PageLeftMarginPix(s, 0), expected);
  // A negative argument names a line instead of a section. This line lies in section 0, so the
  // margin must equal the one above.
  EXPECT_EQ(kal::PageLeftMarginPix(s, -2), expected) << "minus a line";
  EXPECT_EQ(s->pageTextTop, s->pageBorderHeight) << "the page's text begins below the top band";
  // Switching back and laying out again shows that the text's top offset is taken away with the
  // border.
  s->pageBorder = 0;
  kal::CreateFrames(s, 1, 0, 0);
  EXPECT_EQ(s->pageTextTop, 0);
}

TEST_F(CellsOnPage, ABlockHoldsACellEndWhenALineEndsWithIt) {
  kaltest::HostedControl w(Options(0, 3));
  kal::WindowState* s = w.state();
  ASSERT_TRUE(w.SetLines({"plain\x15", "cell\x13", "more"}));
  s->blockMode = 0;
  EXPECT_EQ(kal::HasCellEndInRange(s, 0, 0, 0, 3), 1) << "no block";
  s->blockMode = 2;
  const struct {
    int32_t first, last;
    int16_t lastCol, result;
  } cases[] = {{0, 0, 99, 0}, {0, 1, 4, 0}, {0, 1, 5, 1}, {1, 2, 0, 1}, {2, 2, 4, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(kal::HasCellEndInRange(s, c.first, 0, c.last, c.lastCol), c.result)
        << c.first << ".." << c.last << " up to " << c.lastCol;
}

// Adds a fixed text with one two-line frame between body paragraphs, so that the cases can name
// lines by number.
class FrameLines : public CellsOnPage {
 protected:
  // Lines with their frames: 0 body, 1 body, 2 body, 3..4 frame 1, 5 body.
  static void Arrange(kaltest::HostedControl& w) {
    ASSERT_TRUE(w.SetLines({"Para one a", "Para one b\x15", "Para two\x15", "Framed a",
                            "Framed b\x15", "After\x15"}));
    kal::WindowState* s = w.state();
    // The table must count frame 1 before lines refer to it. The count is only raised, so frames
    // already present remain.
    s->paraFrames.count = std::max<int16_t>(s->paraFrames.count, 2);
    for (int32_t l = 0; l < s->lineCount; ++l) kal::Line(s, l)->paraFrameId = l == 3 || l == 4;
  }
};

TEST_F(FrameLines, ANewParagraphMayBeginAfterAFinishedOne) {
  kaltest::HostedControl w(Options(0, 1));
  kal::WindowState* s = w.state();
  Arrange(w);
  const struct {
    int32_t line;
    int16_t frame, result;
    const char* what;
  } cases[] = {
      {0, 0, 0, "the paragraph goes on"},
      {1, 0, 1, "a paragraph end before body text"},
      {2, 1, 0, "the next line is in the given frame"},
      {2, 0, 1, "before another frame"},
      {4, 1, 1, "the frame's run ends"},
      {5, 0, 0, "the last line"},
      {9, 0, 0, "outside the document"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kal::IsFrameRunBoundary(s, c.line, c.frame), c.result) << c.what;
  // A line in a cell that does not end its row, and a header marker next.
  kal::Line(s, 1)->cellId = 1;
  EXPECT_EQ(kal::IsFrameRunBoundary(s, 1, 0), 0);
  kal::Line(s, 1)->cellId = 0;
  // The marker flag is kept in the line info, which a plain line may lack, so it is allocated
  // before the flag is written.
  ASSERT_EQ(kal::AllocLineInfo(s, 2), 1);
  kal::Line(s, 2)->lineInfo->lineInfoFlags = kal::LI_PAGE_HEADER;
  EXPECT_EQ(kal::IsFrameRunBoundary(s, 1, 0), 0);
}

TEST_F(FrameLines, AFramesLinesBelongBeforeTheParagraph) {
  kaltest::HostedControl w(Options(0, 1));
  kal::WindowState* s = w.state();
  Arrange(w);
  KALREPAGINATE(w.hwnd(), 0);
  // The arrangement is set again after repagination, so the line numbers and frame ids are those
  // the cases below were written for.
  Arrange(w);
  const struct {
    int32_t line, anchor;
  } cases[] = {{0, 0}, {2, 2}, {3, 5}, {5, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(kal::FrameAnchorLine(s, c.line), c.anchor)
        << c.line;
}

// Replaces the real layout with lines of 100 pixels each, so line n covers n * 100 to n * 100 +
// 100 and the expected values can be worked out by hand.
class WrapRoom : public CellsOnPage {
 protected:
  void SetUp() override {
    w_ = std::make_unique<kaltest::HostedControl>(Options(0, 12));
    s_ = w_->state();
    // Repagination has to come before the loop below, since it computes the very positions and
    // heights that the loop overwrites.
    ASSERT_EQ(KALREPAGINATE(w_->hwnd(), 0), 1);
    ppx_ = s_->printerPxPerInchX;
    ppy_ = kal::PrinterPxPerInchY(s_);
    ASSERT_GT(ppx_, 0);
    for (int32_t l = 0; l < s_->lineCount; ++l) {
      kal::LineRecord* r = kal::Line(s_, l);
      r->lineY = static_cast<int16_t>(l * 100);
      r->lineHeight = 100;
      r->lineX = 0;
      r->lineFlags &= ~kal::LF_FRAME_FIRST;
    }
    slot_ = kal::GetParaFrameSlot(s_);
    ASSERT_GT(slot_, 0);
  }
  // The frame is looked up by its slot at each use, so no reference is held across calls that
  // might change the table.
  kal::ParaFrame& Frame() { return s_->paraFrames.items[slot_]; }
  // A frame on page 0 from x over w inches, across the band of lines 3 and 4.
  void Place(double x, double width) {
    kal::ParaFrame& f = Frame();
    f.inUse = 1;
    f.page = 0;
    f.x = static_cast<int16_t>(x * 1440);
    f.width = static_cast<int16_t>(width * 1440);
    f.yOnPage = static_cast<int16_t>(MulDiv(300, 1440, ppy_));
    f.heightOnPage = static_cast<int16_t>(MulDiv(200, 1440, ppy_));
  }
  std::unique_ptr<kaltest::HostedControl> w_;
  kal::WindowState* s_ = nullptr;
  int ppx_ = 0, ppy_ = 0;
  int16_t slot_ = 0;
};

TEST_F(WrapRoom, AFrameBlocksTheSpanItCovers) {
  const int column = 6 * ppx_;  // letter paper less 1.25-inch margins
  const struct {
    const char* what;
    double x, width;
    int32_t line;
    int left, blocked;
  } cases[] = {
      {"two inches at the left", 0, 2, 3, 0, 2 * ppx_},
      {"less than an inch before it", 0.5, 2, 3, 0, 5 * ppx_ / 2},
      {"in the middle", 2, 2, 4, 2 * ppx_, 2 * ppx_},
      {"less than an inch after it", 0, 5.5, 3, 0, column},
      {"a line above the frame", 0, 2, 1, 0, 0},
      {"a line below it", 0, 2, 6, 0, 0},
  };
  for (const auto& c : cases) {
    Place(c.x, c.width);
    // Both start at -1, so a 0 in the results shows that the call wrote it.
    int16_t left = -1, width = -1;
    EXPECT_EQ(kal::FrameWrapRoom(s_, c.line, nullptr, &left, &width, nullptr), 1);
    EXPECT_NEAR(left, c.left, 1) << c.what;
    EXPECT_NEAR(width, c.blocked, 1) << c.what;
    // Place does not touch the flags, so in the last two cases the mark set by the earlier ones
    // has to be removed by the call itself.
    EXPECT_EQ((Frame().frameFlags & 0x1000) != 0, c.blocked > 0) << c.what << ": the overlap mark";
  }
  // Nothing blocks a line in a frame, of another page, or outside print view.
  Place(0, 2);
  int16_t left = 0, width = 0;
  Frame().page = 1;
  kal::FrameWrapRoom(s_, 3, nullptr, &left, &width, nullptr);
  EXPECT_EQ(width, 0);
  // Each condition is put back before the next one is tried, so every 0 has a single cause.
  Frame().page = 0;
  Frame().frameFlags = kal::PFR_LINE;
  kal::FrameWrapRoom(s_, 3, nullptr, &left, &width, nullptr);
  EXPECT_EQ(width, 0) << "drawing objects do not block";
  Frame().frameFlags = 0;
  s_->printView = 0;
  kal::FrameWrapRoom(s_, 3, nullptr, &left, &width, nullptr);
  EXPECT_EQ(width, 0);
  s_->printView = 1;
}

// With only half an inch left beside the frame, the line is not wrapped but made tall enough for
// the text to land below the frame. The push runs from the line's top at 300 to the frame's bottom
// at about 500, plus 50 twips.
TEST_F(WrapRoom, NoUsefulRoomPushesTheLineBelowTheFrame) {
  Place(0, 5.5);
  int16_t left = -1, width = -1, push = -1;
  ASSERT_EQ(kal::FrameWrapRoom(s_, 3, nullptr, &left, &width, &push), 1);
  // The bottom is computed from the stored twips and not taken as 500, so it carries the same
  // rounding as the frame itself.
  const int bottom = MulDiv(Frame().yOnPage + Frame().heightOnPage, ppy_, 1440);
  const int expected = MulDiv(50, ppy_, 1440) + bottom - 300;
  EXPECT_EQ(push, expected) << "the frame bottom + 50 twips";
  EXPECT_EQ(kal::Line(s_, 3)->lineHeight, expected);
  EXPECT_EQ(kal::Line(s_, 4)->lineY, 300 + expected) << "the lines after it move down";
  EXPECT_EQ(kal::Line(s_, 5)->lineY, 300 + expected + 100);
  // A line after one already pushed below a frame is not pushed again.
  ASSERT_TRUE(kal::Line(s_, 3)->lineInfo || kal::AllocLineInfo(s_, 3));
  kal::Line(s_, 3)->lineInfo->lineInfoFlags |= kal::LI_FIXED_HEIGHT;
  kal::Line(s_, 4)->lineY = 400;
  ASSERT_EQ(kal::FrameWrapRoom(s_, 4, nullptr, &left, &width, &push), 1);
  EXPECT_EQ(push, 0);
  EXPECT_EQ(width, 0);
}

TEST_F(WrapRoom, APushPlacesFramesWithoutAYBelowTheirAnchorLine) {
  Place(0, 5.5);
  kal::Line(s_, 11)->paraFrameId = slot_;  // keeps the blocking frame's slot in use
  const int16_t pending = kal::GetParaFrameSlot(s_);
  // The second slot must differ from the first, or the settings below would overwrite the frame
  // that does the blocking.
  ASSERT_GT(pending, slot_);
  kal::ParaFrame& f = s_->paraFrames.items[pending];
  f.inUse = 1;
  f.page = 5;  // blocks nothing here
  f.y = -1;
  kal::Line(s_, 8)->paraFrameId = pending;
  kal::Line(s_, 9)->lineHeight = 120;
  int16_t left = 0, width = 0, push = 0;
  kal::FrameWrapRoom(s_, 3, nullptr, &left, &width, &push);
  ASSERT_GT(push, 0);
  EXPECT_EQ(f.y, MulDiv(121, 1440, ppy_)) << "the first line after its own, plus a pixel";
}

TEST_F(CellsOnPage, DeletingASelectedFrameAsksFirst) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 6));
  kal::WindowState* s = w.state();
  const int16_t slot = kal::GetParaFrameSlot(s);
  ASSERT_GT(slot, 0);
  s->paraFrames.items[slot].inUse = 1;
  kal::Line(s, 2)->paraFrameId = slot;
  kal::Line(s, 3)->paraFrameId = slot;
  const struct {
    uint16_t flags;
    int answer;
    const char* text;
    int32_t linesAfter;
  } cases[] = {
      {kal::PFR_RECTANGLE, IDNO, "Delete current drawing object?", 0},
      {0, IDYES, "Delete current frame and its contents?", -2},
  };
  for (const auto& c : cases) {
    s->paraFrames.items[slot].frameFlags = c.flags;
    s->frameHandlesWanted = 1;
    s->curLine = 3;
    const int32_t before = s->lineCount;
    const std::string after = w.Text(4);
    platform::user::Script script;
    script.Box(c.answer);
    // The responder has to be in place before the question is asked. It is taken out right after
    // the call, before any assertion can leave the loop, since it points at a local object.
    platform::user::SetResponder(&script);
    // The log is emptied for each case, so the single entry expected below is this case's own box.
    platform::user::ClearLog();
    EXPECT_EQ(kal::ConfirmDeleteObject(s), 1);
    platform::user::SetResponder(nullptr);
    const auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Irreversible Delete");
    EXPECT_EQ(boxes[0].text, c.text);
    // The low four bits of the flags hold the set of buttons; icon and default-button bits are
    // left out of the comparison.
    EXPECT_EQ(boxes[0].flags & 0xF, static_cast<uint32_t>(MB_YESNO));
    EXPECT_EQ(s->lineCount, before + c.linesAfter);
    if (c.linesAfter) {
      EXPECT_EQ(w.Text(2), after) << "the frame's lines are gone";
    }
  }
  // Nothing is asked without a selected frame, or on a caret line in no frame.
  platform::user::ClearLog();
  s->frameHandlesWanted = 0;
  EXPECT_EQ(kal::ConfirmDeleteObject(s), 1);
  s->frameHandlesWanted = 1;
  s->curLine = 0;
  EXPECT_EQ(kal::ConfirmDeleteObject(s), 1);
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty());
}

// A y beyond the first page's bottom means the page after the first one shown. With pages 0 to 3,
// a y of 600 gives 3 when page 2 is first and stays at 3 when page 3 is. A y of exactly 500 still
// belongs to the first page.
TEST_F(CellsOnPage, TheCurrentPageFollowsAYOfThePageView) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 3));
  kal::WindowState* s = w.state();
  s->pageCount = 4;
  s->firstPageBottom = 500;
  const struct {
    int16_t firstShown, y, page;
  } cases[] = {{2, 100, 2}, {2, 600, 3}, {3, 600, 3}, {0, 500, 0}};
  for (const auto& c : cases) {
    s->firstShownPage = c.firstShown;
    EXPECT_EQ(kal::SetCurrentPageFromY(s, c.y), 1);
    EXPECT_EQ(s->curPage, c.page) << c.firstShown << " " << c.y;
  }
  s->pageMode = 0;
  s->curPage = 1;
  kal::SetCurrentPageFromY(s, 600);
  EXPECT_EQ(s->curPage, 1) << "page mode only";
  // Page mode is restored so that the control is torn down in the mode it was created with.
  s->pageMode = 1;
}

TEST_F(CellsOnPage, FittedViewKeepsTheCaretLineInPlace) {
  kaltest::HostedControl w(Options(KAL_PAGE_MODE, 120));
  kal::WindowState* s = w.state();
  ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
  // With a single page the caret could not be placed on a second one, and the layout above it
  // would not shrink.
  ASSERT_GE(s->pageCount, 2);
  // The caret on the second page, shown in the window: fitted view lays the pages out
  // shorter, so the line moves up in the layout.
  const int32_t line = kal::AbsPageStart(s, 1) + 3;
  w.Place(line, 0);
  w.Focus();
  // Down and then Up sends the caret through the control's own key handling and back to the same
  // line, which the assertion after it confirms.
  w.Key(VK_DOWN);
  w.Key(VK_UP);
  ASSERT_EQ(s->curLine, line);
  // The distance from the window's top is what must stay the same; the line's place in the layout
  // and the scroll position may both change.
  const int before = kal::ScreenLineY(s, s->curLine) - s->scrollY;
  ASSERT_GE(before, 0);
  ASSERT_LT(before, s->textHeight);
  // The command toggles: the first round turns fitted view on and the second turns it off, and the
  // caret line must hold its place both ways.
  for (int round = 0; round < 2; ++round) {
    const int layoutY = kal::ScreenLineY(s, s->curLine);
    w.Command(kal::kCmdFittedView);
    EXPECT_EQ(s->fittedView, round == 0 ? 1 : 0);
    EXPECT_EQ(s->curLine, line);
    if (round == 0) {
      // If the layout had not changed, keeping the line in place would prove nothing, so the first
      // round also requires that the line moved up.
      EXPECT_LT(kal::ScreenLineY(s, s->curLine), layoutY) << "the layout changed";
    }
    EXPECT_EQ(kal::ScreenLineY(s, s->curLine) - s->scrollY, before) << round;
  }
}

}  // namespace

namespace {

// Word wrap beside a frame: the text moves past the frame's band, or below the frame when it
// leaves no useful room.
class WrapBesideFrame : public CellsOnPage {};

TEST_F(WrapBesideFrame, TextFlowsPastOrBelowAFrame) {
  kaltest::HostedOptions o = Options(0, 6);
  std::string prose;
  for (int i = 0; i < 60; ++i) prose += "word ";
  o.text = "First\r\nSecond\r\nThird\r\n" + prose + "\r\nLast";
  const struct {
    const char* what;
    double x, width;
    bool gap, pushed;
  } cases[] = {
      {"a frame in the middle of the column", 2, 2, true, false},
      {"a frame that leaves no useful room", 0, 5.5, false, true},
  };
  for (const auto& c : cases) {
    // A fresh control for each case keeps the first case's frame from affecting the wrap in the
    // second.
    kaltest::HostedControl w(o);
    kal::WindowState* s = w.state();
    ASSERT_EQ(KALREPAGINATE(w.hwnd(), 0), 1);
    const int ppy = kal::PrinterPxPerInchY(s);
    const kal::LineRecord* line = kal::Line(s, 3);
    // The frame's position is derived from this value, so the line must have been given a place on
    // the page first.
    ASSERT_GT(line->lineY, 0);
    ASSERT_NE(NewFrame(s, static_cast<int>(c.x * 1440), static_cast<int>(c.width * 1440),
                       MulDiv(line->lineY, 1440, ppy), 720),
              nullptr);
    // Word wrap begins at the caret line.
    w.Place(3, 0);
    ASSERT_EQ(kal::WordWrap(s, 3, 1), 1) << c.what;
    const kal::LineInfo* info = kal::Line(s, 3)->lineInfo;
    ASSERT_NE(info, nullptr) << c.what;
    // A flowGapCol of 0 or more is the column where the text jumps over the frame; a negative one
    // means that the line has no gap.
    EXPECT_EQ(info->flowGapCol >= 0, c.gap) << c.what;
    if (c.gap) {
      EXPECT_NEAR(info->gapWidth, 2 * s->printerPxPerInchX, 2) << c.what;
    }
    // The pushed line is marked as having a fixed height, the same mark that keeps FrameWrapRoom
    // from pushing the next line again.
    EXPECT_EQ((info->lineInfoFlags & kal::LI_FIXED_HEIGHT) != 0, c.pushed) << c.what;
  }
}

}  // namespace
