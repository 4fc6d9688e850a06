// Page layout: the page-frame table built from the paginated pages. One frame per body
// column of each section area, per header and footer area, per table cell and per paragraph
// frame, and blank frames for the space the page keeps free. Layout runs in printer pixels
// and keeps the matching screen heights beside them; FinishPageFrames converts the rest.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/layout/geometry.h"
#include "core/layout/line_widths.h"
#include "core/library/message_codes.h"
#include "core/library/narrowing.h"
#include "core/library/report.h"
#include "core/render/page_number_field.h"
#include "core/text/line_store.h"
#include "core/window/repaint_modes.h"
#include "format/format.h"
#include "pages/page_layout.h"
#include "pages/printer.h"

namespace kal {

// Prepares slot `index`, growing the table when needed, but leaves `count` to the caller:
// Layout::Add and CreateFrames raise it only after a 1. Capacity runs 20, 40, 60, 80, 100, 150 and
// so on, so index 100 in a table of 100 leads to 150. Growth moves the entries to a new block, so
// a PageFrame reference taken before the call must not be used after it. On 0 the old table is
// untouched.
int16_t NewPageFrame(WindowState* state, int16_t index) {
  if (index < 0) return 0;
  Table<PageFrame>& t = state->pageFrames;
  if (!t.items || index >= t.capacity) {
    // Grows by 20 while below 100 entries, by 50 from there, until the index fits.
    int32_t capacity = t.items ? t.capacity : 0;
    while (capacity <= index) capacity += capacity < 100 ? 20 : 50;
    // The capacity is kept in an int16_t, so a table that would need more entries than that is
    // refused before anything is allocated.
    if (capacity + 1 > 0x7FFF) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                static_cast<DWORD>(capacity + 1) * sizeof(PageFrame));
    if (!block) return 0;
    auto* items = static_cast<PageFrame*>(GlobalLock(block));
    if (!items) {
      GlobalFree(block);
      return 0;
    }
    if (t.items) {
      // Each block is allocated with one entry more than its capacity, which is why capacity + 1
      // entries can be read from the old one.
      std::memcpy(items, t.items, static_cast<size_t>(t.capacity + 1) * sizeof(PageFrame));
      GlobalUnlock(t.block);
      GlobalFree(t.block);
    }
    t.items = items;
    t.block = block;
    t.capacity = static_cast<int16_t>(capacity);
  }
  PageFrame& frame = t.items[index];
  // CreateFrames empties the table by setting the count to 0, so the slot may still hold a frame
  // of an earlier layout; flags, ids and borders must start from zero.
  std::memset(&frame, 0, sizeof frame);
  // The layout overwrites this width. The single frame CreateFrames makes outside page mode keeps
  // it, together with the text height below.
  frame.width = frame.visibleWidth = 9999;
  frame.height = frame.visibleHeight = state->textHeight;
  frame.background = 0x00FFFFFF;
  return 1;
}

// Printer pixels left between the top of the shown page and its header: the top margin less the
// section's offsetY and less 40 twips. At 600 pixels per inch a margin of 0.5 inch is 300; with an
// offsetY of 100 and 17 for the 40 twips, 183 remain. The result can be negative, and Page places
// a band only for a positive one.
int16_t HeaderTopSpace(WindowState* state, int16_t section) {
  if (!SectionIndexOk(state, section)) return 0;
  const int32_t top = InchesToPrinterY(state, state->sections.items[section].topMargin);
  const int32_t twips40 = MulDiv(40, PrinterPxPerInchY(state), 1440);
  return Saturate16(top - state->sectionPages.items[section].offsetY - twips40);
}

namespace {

// A cell with this flag never raises its row's height and ends with a height of 0 itself.
constexpr uint16_t kCellIgnoresHeight = 0x0010;
// When a row carries both flags, centring wins: the free space is computed for either flag and
// halved whenever the centred one is set.
constexpr uint16_t kRowCentred = 0x0001, kRowRight = 0x0002;

// Thrown nowhere: a failed frame slot ends the layout through this flag.
struct FrameTableFull {};

// Page sets up one page's measures and calls Pass for header, body and footer; Pass splits its
// lines at section breaks and calls Area for each piece. All of them append frames at the cursor
// y_ (printer) and sy_ (screen) and move it down. False means no frame slot could be had, and it
// is passed straight up to CreateFrames.
class Layout {
 public:
  Layout(WindowState* state) : s_(*state), state_(state) {
    // Without a printer resolution the screen's is used. FinishPageFrames makes the same choice
    // and has to, since it converts back what is laid out here.
    ppx_ = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : ZoomedPxPerInchX(state);
    ppy_ = PrinterPxPerInchY(state);
    spx_ = ZoomedPxPerInchX(state);
    spy_ = ZoomedPxPerInchY(state);
  }
  bool Pages(int16_t first, int16_t last);

 private:
  int32_t TwX(int32_t twips) const { return MulDiv(twips, ppx_, 1440); }
  int32_t TwY(int32_t twips) const { return MulDiv(twips, ppy_, 1440); }
  // Rounds to the nearest pixel, so converted parts need not add up to the converted whole: at 600
  // and 96 pixels per inch, 10 becomes 2 twice over, but 20 becomes 3. That is why sy_ is carried
  // beside y_ and not derived from it.
  int32_t ScreenY(int32_t printer) const { return MulDiv(printer, spy_, ppy_); }
  // The reference lasts only until the next Add, Lines or Blank, which may move the table. Code
  // that needs a frame later keeps its index.
  PageFrame& F(int16_t i) { return s_.pageFrames.items[i]; }
  // A prepared frame slot at the end of the table.
  bool Add(int16_t* index) {
    if (!NewPageFrame(state_, s_.pageFrames.count)) {
      full_ = true;
      return false;
    }
    *index = s_.pageFrames.count;
    s_.pageFrames.count = static_cast<int16_t>(s_.pageFrames.count + 1);
    return true;
  }
  // Adds a frame without text: kind 1 and line numbers of -1 tell readers such as LastBodyLine to
  // pass it by. Width or height may be 0 at first, to be filled in through the index given back in
  // `out`. The cursor is not moved; that is the caller's part.
  bool Blank(int32_t x, int32_t y, int32_t sy, int32_t w, int32_t h, uint16_t flags,
             int16_t* out = nullptr) {
    int16_t i = 0;
    if (!Add(&i)) return false;
    PageFrame& f = F(i);
    f.kind = 1;
    f.firstLine = f.lastLine = -1;
    f.pageX = x;
    f.pageY = y;
    f.screenY = Saturate16(sy);
    f.width = w;
    f.height = h;
    f.visibleHeight = Saturate16(ScreenY(h));
    f.flags = flags;
    f.section = sec_;
    if (out) *out = i;
    return true;
  }
  // A frame that shows the lines first..last of the current section.
  bool Lines(int32_t first, int32_t last, int16_t* index) {
    // Only the line range and section are set here; position and size keep the defaults of
    // NewPageFrame until Area fills them in.
    if (!Add(index)) return false;
    PageFrame& f = F(*index);
    f.kind = 0;
    f.section = sec_;
    f.firstLine = first;
    f.lastLine = last;
    return true;
  }
  bool Page(int16_t p);
  bool Pass(int16_t p, int32_t first, int32_t last, int kind);
  bool Area(int16_t p, int32_t first, int32_t last, int kind, int32_t areaHeight, bool pageEnds);
  bool PlaceBorderBands();
  bool BottomBand(int16_t p);

  WindowState& s_;
  WindowState* state_;
  int ppx_, ppy_, spx_, spy_;
  bool full_ = false;
  // The section being laid out. Pass changes it for each body area and sets it back to the page's
  // own before the closing frame.
  int16_t sec_ = 0;
  // The cursor runs on from page to page; pageTop_ is its value where the current page began,
  // above the border bands when they are shown.
  int32_t y_ = 0, sy_ = 0, pageTop_ = 0;
  int32_t leftM_ = 0, rightM_ = 0, topM_ = 0, bottomM_ = 0, pageW_ = 0, pageH_ = 0;
  int32_t hdrSpace_ = 0, ftrSpace_ = 0, usable_ = 0, rightEdge_ = 0;
  int16_t leftBand_ = -1, rightBand_ = -1;
  // The lowest bottom edge of the page's paragraph frames, in printer pixels; 0 while there is
  // none.
  int32_t lowestParaFrame_ = 0;
  int32_t cutAt_ = -1;  // the body was cut short here: the next page begins at this line
};

bool Layout::PlaceBorderBands() {
  int32_t border = TwX(360);
  const int32_t area = MulDiv(s_.textWidth, ppx_, spx_);
  // When the window's text area is wider than page and borders, the side bands share the
  // difference. At 600 pixels per inch the border starts at 150; a page of 5100 in an area of 6000
  // needs more than 5400, so each side becomes 450.
  if (pageW_ + 2 * border < area) border = (area - pageW_) / 2;
  s_.pageBorderWidth = Saturate16(border);
  s_.pageBorderHeight = Saturate16(TwY(360));
  s_.pageGap = Saturate16(s_.pageBorderHeight / 4);
  // The page's text begins below the top band.
  s_.pageTextTop = s_.pageBorderHeight;
  const int32_t bh = s_.pageBorderHeight;
  if (!Blank(0, y_, sy_, pageW_ + 2 * border, bh, PGF_BORDER_TOP | PGF_TO_RIGHT_EDGE)) return false;
  const int32_t sideTop = y_ + bh, sSideTop = sy_ + ScreenY(bh);
  // The page height is only a first guess for both side bands; BottomBand stretches them to where
  // the page really ended, through the two indices kept here.
  if (!Blank(0, sideTop, sSideTop, border, pageH_, PGF_BORDER_LEFT, &leftBand_)) return false;
  if (!Blank(border + pageW_, sideTop, sSideTop, border, pageH_,
             PGF_BORDER_RIGHT | PGF_TO_RIGHT_EDGE, &rightBand_))
    return false;
  y_ += bh;
  sy_ += ScreenY(bh);
  return true;
}

bool Layout::BottomBand(int16_t p) {
  for (int16_t band : {leftBand_, rightBand_}) {
    if (band < 0) continue;
    // Content may have made the page taller than its nominal height, so the side bands are
    // measured from the cursor.
    F(band).height = y_ - F(band).pageY;
    F(band).visibleHeight = Saturate16(sy_ - F(band).screenY);
  }
  // Another page brings its own top band, so only the narrow gap goes between two pages; the last
  // page of the document gets the full border height.
  const int32_t h = p + 1 < s_.pageCount ? s_.pageGap : s_.pageBorderHeight;
  if (!Blank(0, y_, sy_, pageW_ + 2 * s_.pageBorderWidth, h,
             PGF_BETWEEN_PAGES | PGF_SEPARATOR | PGF_TO_RIGHT_EDGE))
    return false;
  y_ += h;
  sy_ += ScreenY(h);
  return true;
}

// One area: the lines first..last of one section, laid into its columns.
bool Layout::Area(int16_t p, int32_t first, int32_t last, int kind, int32_t areaHeight,
                  bool pageEnds) {
  // Walks the lines and closes a frame whenever the next line belongs to another cell, paragraph
  // frame or column. Paragraph frames are placed on their own and take no room in the flow, cells
  // are gathered until their row ends, and plain text stacks down its column. Afterwards the
  // column frames are evened out and the cursor moves below the area.
  const SectionRecord& sec = s_.sections.items[sec_];
  const int16_t columns = kind == 1 ? std::max<int16_t>(sec.columns, 1) : 1;
  const int32_t spacing = columns > 1 ? InchesToPrinterX(state_, sec.columnSpacing) : 0;
  int32_t textWidth = pageW_ - leftM_ - rightM_;
  if (s_.fittedView) textWidth = MulDiv(s_.textWidth, ppx_, spx_);
  // With a text width of 3900, two columns and a spacing of 300, each column is (3900 - 300) / 2 =
  // 1800 wide and the second starts 2100 right of the first. The minimum of 1 keeps wide margins
  // or spacing from giving a zero or negative width.
  const int32_t colWidth = std::max<int32_t>((textWidth - (columns - 1) * spacing) / columns, 1);
  const bool border = s_.pageBorderShown != 0;
  const int32_t areaTop = y_, sAreaTop = sy_;
  const int32_t baseX = border ? s_.pageBorderWidth + leftM_ : 0;
  int16_t column = 0;
  // Height used so far in the current column, in printer and in screen pixels; both return to 0
  // when the next column begins.
  int32_t stacked = 0, sStacked = 0;
  // Frames that have to end at the same height, held as indices because the table may move while
  // more are added.
  std::vector<int16_t> equal;
  int16_t lastPlain = -1;
  bool lastEndedColumn = false;
  int16_t rowFirstFrame = -1;
  int32_t rowX = 0, rowH = 0;
  std::vector<int16_t> rowCells;
  std::vector<int16_t> spanning;  // HTML cells spanning rows, taller by the rows below

  auto colX = [&](int16_t c) { return baseX + c * (colWidth + spacing); };
  int32_t start = first;
  // The loop goes one step past the last line: there `cur` is null, and the frame still open is
  // closed by the same code as the others.
  for (int32_t l = first; l <= last + 1; ++l) {
    const LineRecord* prev = Line(state_, l - 1);
    const LineRecord* cur = l <= last ? Line(state_, l) : nullptr;
    if (l <= last && l > start) {
      // A column break closes the frame only while a further column is left; in the last one the
      // text runs on in the same frame, unless the next line is marked as a column start.
      const bool close = !cur || !prev || cur->cellId != prev->cellId ||
                         cur->paraFrameId != prev->paraFrameId ||
                         (LineInfoFlags(prev) & LI_ROW_END) ||
                         ((LineInfoFlags(prev) & LI_COLUMN_BREAK) && column + 1 < columns) ||
                         (cur->lineFlags & LF_COLUMN_START);
      if (!close) continue;
    } else if (l <= last) {
      continue;
    }
    // Close the frame of start..l-1.
    const int32_t fEnd = l - 1;
    // The first line stands for the whole run, since a change of cell or paragraph frame would
    // have closed it earlier.
    const LineRecord* head = Line(state_, start);
    if (!head) break;
    int32_t textH = 0, screenH = 0;
    for (int32_t k = start; k <= fEnd; ++k) {
      LineRecord* r = Line(state_, k);
      if (!r) continue;
      // Cleared on every line of the run because lines may have moved within their frames since
      // the last layout; CreateFrames sets the flag again on the first line of each frame.
      r->lineFlags &= ~LF_FRAME_FIRST;
      if (r->lineInfo && (r->lineInfo->lineInfoFlags & LI_PAGE_NUMBER)) {
        // The pagination mark is put back after the update, so that refreshing a page number
        // during layout cannot change how far the document counts as paginated.
        const int32_t keep = s_.linesPaginated;
        UpdatePageNumberField(state_, k, p);
        s_.linesPaginated = keep;
      }
      // An embedded control window is drawn again once a scroll ends.
      if (r->lineFlags & LF_CONTROL_WINDOW) s_.repaintAll = 1;
      // The line that ends a table row takes no height and gets no position in the cell.
      if (LineInfoFlags(r) & LI_ROW_END) continue;
      r->lineY = Saturate16(textH);
      textH += r->lineHeight;
      screenH += LineHeightPix(state_, k);
    }
    int16_t i = 0;
    const bool endsColumn = !cur || (LineInfoFlags(prev) & LI_COLUMN_BREAK) ||
                            (cur && (cur->lineFlags & LF_COLUMN_START));
    if (head->paraFrameId > 0) {
      ParaFrame* pf = ParaFrameAt(state_, head->paraFrameId);
      if (!Lines(start, fEnd, &i)) return false;
      PageFrame& f = F(i);
      f.paraFrameId = head->paraFrameId;
      int32_t x = 0, y = 0, h = textH, w = colWidth;
      if (pf) {
        const ParaFormat* para = LineParaFormat(state_, start);
        int16_t bw = 0;
        if (pf->frameFlags & PFR_DRAWING_OBJECT) {
          if (pf->frameFlags & PFR_OUTLINE) {
            f.borderSides = 0xF;
            bw = std::max<int16_t>(pf->lineWidth, 1);
          }
          if (pf->frameFlags & (PFR_LINE | PFR_RECTANGLE)) f.flags |= PGF_DRAWING_OBJECT;
          if (!pf->fillOn) f.flags |= PGF_NO_FILL;
        } else if (para) {
          bw = (para->flags & 0x0300) ? 30 : 15;
          f.borderSides = static_cast<uint16_t>(
              ((para->flags & 0x10) ? 1 : 0) | ((para->flags & 0x20) ? 2 : 0) |
              ((para->flags & 0x40) ? 4 : 0) | ((para->flags & 0x80) ? 8 : 0));
          if (!f.borderSides) bw = 0;
        }
        // One width serves all four sides, and borderSides tells which exist. Text is then inset
        // by the box margin plus the border, where there is one: a margin of 90 twips and a top
        // border of 15 make 105, or 44 pixels at 600 per inch.
        f.borderTop = f.borderBottom = f.borderLeft = f.borderRight = bw;
        f.topOffset = TwY(pf->textBoxMargin + ((f.borderSides & 1) ? bw : 0));
        f.bottomInner = TwY(pf->textBoxMargin + ((f.borderSides & 2) ? bw : 0));
        f.textXOffset = TwX(pf->textBoxMargin + ((f.borderSides & 4) ? bw : 0));
        f.rightInner = TwX(pf->textBoxMargin + ((f.borderSides & 8) ? bw : 0));
        x = TwX(pf->x) + (border ? s_.pageBorderWidth + leftM_ : 0);
        const bool hidden = !s_.hdrFtrMode;
        // A frame hangs from the page edge, the top margin or the text around it. With headers
        // hidden and no border the laid-out page starts at the top margin, so the margin is
        // subtracted from a page position: 1440 twips at 600 per inch under a margin of 300 pixels
        // gives pageTop_ + 300. With a border, pageTop_ lies above the top band, whose height is
        // added instead.
        if (pf->frameFlags & PFR_Y_FROM_PAGE) {
          y = pageTop_ + TwY(pf->y) + (border ? s_.pageBorderHeight : 0) -
              (border   ? 0
               : hidden ? topM_
                        : s_.sectionPages.items[sec_].offsetY);
        } else if (pf->frameFlags & PFR_Y_FROM_MARGIN) {
          y = pageTop_ + TwY(pf->y) +
              (border   ? topM_ + s_.pageBorderHeight
               : hidden ? 0
                        : topM_ - s_.sectionPages.items[sec_].offsetY);
        } else {
          // Written into the record itself: a text frame placed relative to the text cannot stay
          // above it, while a drawing object may.
          if (pf->y < 0 && !(pf->frameFlags & PFR_DRAWING_OBJECT)) pf->y = 0;
          y = areaTop + stacked + TwY(pf->y);
        }
        pf->yOnPage = Saturate16(MulDiv(y - pageTop_, 1440, ppy_));
        // The width is measured once, for a frame of one line, and the flag is then cleared, so
        // later layouts keep it. Text of 96 pixels at 96 per inch is 1440 twips; box margins of 90
        // and the fixed 40 make 1660 without indents.
        if ((pf->frameFlags & PFR_WIDTH_FOLLOWS_TEXT) && start == fEnd) {
          const int indents = para ? para->leftIndent + para->rightIndent + para->firstIndent : 0;
          const int text = MulDiv(LineTextExtent(state_, start, 0, 1), 1440, spx_);
          pf->width = Saturate16(text + 2 * pf->textBoxMargin + indents + 40);
          pf->frameFlags &= static_cast<uint16_t>(~PFR_WIDTH_FOLLOWS_TEXT);
        }
        w = TwX(pf->width + ((f.borderSides & 4) ? bw : 0) + ((f.borderSides & 8) ? bw : 0));
        const int32_t asSet = TwY(pf->height);
        // Lines and rectangles keep exactly the height they were given; other frames take it as a
        // minimum and grow with their text.
        h = (pf->frameFlags & (PFR_LINE | PFR_RECTANGLE))
                ? asSet
                : std::max(textH + f.topOffset + f.bottomInner, asSet);
        const int16_t onPage = Saturate16(MulDiv(h, 1440, ppy_));
        // A frame taller than at the last layout changes what lies around it, so the whole window
        // is repainted. A frame with no earlier height asks for nothing.
        if (onPage > pf->heightOnPage && pf->heightOnPage > 0) s_.repaintMode = kRepaintWindow;
        pf->heightOnPage = onPage;
      }
      f.pageX = x;
      f.pageY = y;
      f.screenY = Saturate16(ScreenY(y));
      f.width = w;
      f.height = h;
      f.textHeight = Saturate16(screenH);
      f.visibleHeight = Saturate16(ScreenY(h));
      for (int32_t k = start; k <= fEnd; ++k)
        if (LineRecord* r = Line(state_, k)) r->lineX = Saturate16(x);
      lowestParaFrame_ = std::max(lowestParaFrame_, y + h);
      s_.pageHasParaFrames = 1;
    } else if (head->cellId > 0) {
      CellRecord* cell = CellAt(state_, head->cellId);
      RowRecord* row = cell ? RowAt(state_, cell->row) : nullptr;
      // No row is open, so this is its first cell: the indent is worked out, a blank frame of
      // height 0 is placed before the cell, and the row's running width and height start here.
      if (rowFirstFrame < 0 && row) {
        // The row's indent before its first cell.
        if (row->rowFlags & (kRowCentred | kRowRight)) {
          int32_t cells = 0;
          // The counter bounds the walk by the number of cells, so a chain that never reaches the
          // row's last cell still ends.
          for (int16_t c = row->firstCell, n = 0; c > 0 && n < s_.cells.count; ++n) {
            const CellRecord* k = CellAt(state_, c);
            if (!k) break;
            cells += k->width;
            if (c == row->lastCell) break;
            c = k->nextCell;
          }
          // In twips: a column of 3900 pixels at 600 per inch is 9360; cells of 7200 leave 2160,
          // so a row set right starts there and a centred one at 1080. A row wider than the column
          // starts at 0.
          int32_t left = MulDiv(colWidth, 1440, ppx_) - cells;
          if (row->rowFlags & kRowCentred) left /= 2;
          row->leftPos = Saturate16(std::max<int32_t>(left, 0));
        }
        // Beside paragraph frames the row moves right of the band they block.
        int32_t indent = TwX(row->leftPos);
        if (s_.paraFrames.count > 1)
          indent = std::max<int32_t>(
              indent, FrameBandRoom(state_, cell->row, Saturate16(indent), colX(column) - baseX,
                                    areaTop + stacked - pageTop_, p, colWidth));
        if (!Blank(colX(column), areaTop + stacked, sAreaTop + sStacked, indent, 0, 0,
                   &rowFirstFrame))
          return false;
        row->firstFrame = rowFirstFrame;
        rowX = colX(column) + indent;
        // The sign of the row height carries meaning: a positive height is a minimum that cells
        // may raise below, while a negative one fixes the row at its absolute value.
        rowH = TwY(std::abs(row->height));
        rowCells.clear();
      }
      if (!Lines(start, fEnd, &i)) return false;
      PageFrame& f = F(i);
      f.rowId = cell ? cell->row : 0;
      f.cellId = head->cellId;
      if (cell) {
        f.pageX = rowX;
        f.width = TwX(cell->width);
        f.textXOffset = f.rightInner = TwX(cell->textMargin);
        // Borders shared with the neighbouring cells are shown once.
        int16_t sides = cell->borderSides;
        f.borderTop = CellTopBorder(state_, head->cellId, &sides);
        f.borderBottom = CellBottomBorder(state_, head->cellId, &sides);
        f.borderLeft = CellLeftBorder(state_, head->cellId, &sides);
        f.borderRight = CellRightBorder(state_, head->cellId, &sides);
        f.borderSides = static_cast<uint16_t>(sides);
        if (s_.showGridLines) {
          // Each cell draws its bottom and right grid line; top and left are added only where no
          // cell above or before it supplies them, so no line is drawn twice.
          f.borderSides |= 2 | 8;
          if (CellAbove(state_, head->cellId, 1) < 0) f.borderSides |= 1;
          if (rowCells.empty()) f.borderSides |= 4;
        }
        f.topOffset = (f.borderSides & 1) ? TwY(f.borderTop) : 0;
        f.bottomInner = (f.borderSides & 2) ? TwY(f.borderBottom) : 0;
        f.shading = cell->shading;
        f.background = cell->background;
        rowX += f.width;
        // A cell spanning rows needs only what the rows below it leave uncovered.
        const int32_t spanned = cell->rowSpan > 1 ? RowHeightOnPage(state_, head->cellId, nullptr) : 0;
        if (cell->rowSpan > 1 && s_.htmlTables) spanning.push_back(i);
        // If text and borders need 500 and the rows below already cover 300, the cell asks only
        // 200 of its first row.
        const int32_t cellH = (cell->cellFlags & kCellIgnoresHeight)
                                  ? 0
                                  : textH + f.topOffset + f.bottomInner - spanned;
        if (row && row->height >= 0) rowH = std::max(rowH, cellH);
      }
      f.pageY = areaTop + stacked;
      f.screenY = Saturate16(sAreaTop + sStacked);
      f.height = textH;
      f.textHeight = Saturate16(screenH);
      for (int32_t k = start; k <= fEnd; ++k)
        if (LineRecord* r = Line(state_, k)) r->lineX = Saturate16(f.pageX);
      rowCells.push_back(i);
      // A row ends at its end mark, at the end of the area, or where the next line is outside the
      // table or in a cell of another row.
      const bool rowEnds =
          (LineInfoFlags(Line(state_, fEnd)) & LI_ROW_END) || !cur || cur->cellId == 0 ||
          (CellAt(state_, cur->cellId) && cell && CellAt(state_, cur->cellId)->row != cell->row);
      if (rowEnds) {
        // Only now is the row's height known, so every cell of it is set to that height and their
        // borders meet at the bottom.
        for (int16_t c : rowCells) {
          const CellRecord* k = CellAt(state_, F(c).cellId);
          const bool none = k && (k->cellFlags & kCellIgnoresHeight);
          F(c).height = none ? 0 : rowH;
          F(c).visibleHeight = none ? 0 : Saturate16(ScreenY(rowH));
        }
        if (row) row->layoutHeight = Saturate16(rowH);
        int16_t right = -1;
        // Fills the column to the right of the last cell; a row wider than the column gets a frame
        // of width 0, which still serves as the row's last frame.
        if (!Blank(rowX, areaTop + stacked, sAreaTop + sStacked,
                   std::max<int32_t>(colX(column) + colWidth - rowX, 0), rowH, 0, &right))
          return false;
        if (row) row->lastFrame = right;
        if (rowFirstFrame >= 0) {
          F(rowFirstFrame).height = rowH;
          F(rowFirstFrame).visibleHeight = Saturate16(ScreenY(rowH));
        }
        stacked += rowH;
        sStacked += ScreenY(rowH);
        rowFirstFrame = -1;
      }
    } else {
      if (!Lines(start, fEnd, &i)) return false;
      PageFrame& f = F(i);
      f.pageX = colX(column);
      f.pageY = areaTop + stacked;
      f.screenY = Saturate16(sAreaTop + sStacked);
      const bool lastColumn = column == columns - 1;
      // Every column but the last also covers the spacing after it, so no strip between columns is
      // left without a frame: with columns of 1800 and a spacing of 300 the first frame is 2100
      // wide.
      f.width = lastColumn ? colWidth : colWidth + spacing;
      if (lastColumn) {
        f.flags |= PGF_LAST_COLUMN;
        if (!border)
          f.flags |= PGF_TO_RIGHT_EDGE;
        else
          f.width = rightEdge_ - f.pageX;
      }
      // The first column's frame reaches back over the left margin to the border band, and
      // textXOffset moves the text in again by the same amount.
      if (border && column == 0) {
        f.pageX -= leftM_;
        f.width += leftM_;
        f.textXOffset = leftM_;
      }
      f.height = textH;
      f.textHeight = Saturate16(screenH);
      f.visibleHeight = Saturate16(screenH);
      for (int32_t k = start; k <= fEnd; ++k)
        if (LineRecord* r = Line(state_, k)) r->lineX = Saturate16(f.pageX);
      stacked += textH;
      sStacked += screenH;
      lastPlain = i;
      // The last column cannot take the line that follows: the page is cut before it, unless
      // a hard break or a running pagination decides where the page ends.
      if (pageEnds && cur && column == columns - 1 && stacked > 0 &&
          stacked + cur->lineHeight > areaHeight && !s_.paginating && p + 1 < s_.pageCount &&
          s_.pageFirstLines[p + 1] >= 0 && l > first) {
        // Page reads this entry when it lays out the next page, which therefore begins with the
        // line that did not fit. With an area of 1000, 980 used and a next line of 40, the cut
        // falls before that line.
        s_.pageFirstLines[p + 1] = l;
        if (s_.linesPaginated > l) s_.linesPaginated = l;
        // Stops the loop in Pass, so no further area of this page is laid out.
        cutAt_ = l;
        f.equalHeight = 1;
        equal.push_back(i);
        // This frame is already among the equal ones; the flag keeps the step after the loop from
        // adding it a second time.
        lastEndedColumn = true;
        break;
      }
      if (endsColumn) {
        f.equalHeight = 1;
        equal.push_back(i);
      }
    }
    lastEndedColumn = endsColumn && head->paraFrameId == 0 && head->cellId == 0;
    if (endsColumn && cur && (head->paraFrameId == 0) && column + 1 < columns &&
        rowFirstFrame < 0) {
      // The column ended in a table, so the text frame above it cannot be stretched; an empty
      // frame below that text takes its place among those evened out.
      if (head->cellId > 0 && lastPlain >= 0) {
        int16_t b = -1;
        if (!Blank(F(lastPlain).pageX, F(lastPlain).pageY + F(lastPlain).height, 0,
                   F(lastPlain).width, 0, 0, &b))
          return false;
        F(b).equalHeight = 1;
        equal.push_back(b);
      }
      ++column;
      stacked = sStacked = 0;
      lastPlain = -1;
    }
    start = l;
  }
  // Reached when the area ended in a cell or paragraph frame: the last text frame was not entered
  // as the end of its column yet.
  if (!lastEndedColumn && lastPlain >= 0) {
    F(lastPlain).flags |= PGF_TO_RIGHT_EDGE;
    F(lastPlain).equalHeight = 1;
    equal.push_back(lastPlain);
  }
  // Cells spanning rows get the height of the rows below only here, because those rows had none
  // until the loop was done.
  for (int16_t c : spanning) {
    if (F(c).height == 0) continue;
    int16_t screen = 0;
    F(c).height += RowHeightOnPage(state_, F(c).cellId, &screen);
    F(c).visibleHeight = Saturate16(F(c).visibleHeight + screen);
  }
  int32_t tallest = 0, sTallest = 0;
  for (int16_t e : equal) {
    tallest = std::max(tallest, F(e).height);
    sTallest = std::max<int32_t>(sTallest, F(e).visibleHeight);
  }
  // Columns of 800 and 600 both become 800, so they end together.
  for (int16_t e : equal) {
    F(e).height = tallest;
    F(e).visibleHeight = Saturate16(sTallest);
  }
  // The area ended before its last column; one blank frame covers the columns not reached.
  if (column + 1 < columns) {
    const int32_t x = colX(static_cast<int16_t>(column + 1));
    int16_t b = -1;
    if (!Blank(x, areaTop, sAreaTop, baseX + textWidth - x, tallest, PGF_TO_RIGHT_EDGE, &b))
      return false;
    F(b).equalHeight = 1;
  }
  // An area takes at least the height it was given, and more when its text is taller. The screen
  // cursor uses the larger of the converted and the summed height, so what follows cannot overlap
  // lines whose rounding added up.
  const int32_t used = std::max(areaHeight, std::max(tallest, stacked));
  y_ = areaTop + used;
  sy_ = sAreaTop + std::max<int32_t>(ScreenY(used), std::max(sTallest, sStacked));
  return true;
}

// One pass (kind 0 header, 1 body, 2 footer) over first..last, area by area.
bool Layout::Pass(int16_t p, int32_t first, int32_t last, int kind) {
  // Header and footer lines are laid out with the page's section; a body may run through several,
  // so the page's own is kept here to be restored.
  const int16_t pageSection = sec_;
  const SectionPageInfo& info = s_.sectionPages.items[sec_];
  const bool border = s_.pageBorderShown != 0;
  // Each pass's space reaches down this far from the page's top.
  const int32_t extra = border ? s_.pageBorderHeight + topM_ : 0;
  // Example with headers shown and no border: a page of 6600 with an offsetY of 100 has 6400
  // usable; a footer space of 500 ends the body at 5900 from the page's top.
  const int32_t bodyBottom = usable_ - (s_.hdrFtrMode ? ftrSpace_ : 0) + extra;
  for (int32_t a = first; a <= last && cutAt_ < 0;) {
    int32_t end = a;
    while (end < last && !(LineInfoFlags(state_, end) & LI_SECTION_BREAK)) ++end;
    if (kind == 1) sec_ = GetLineSection(state_, a);
    if (!SectionIndexOk(state_, sec_)) sec_ = 0;
    const SectionRecord& sec = s_.sections.items[sec_];
    int32_t h = 0;
    if (kind == 0)
      h = TwY(40) + info.headerHeight;
    else if (kind == 2)
      h = TwY(40) + info.footerHeight;
    else if (sec.lastPage == p && sec.lastPageHeight > 0)
      h = sec.lastPageHeight;
    else
      h = std::max<int32_t>(bodyBottom - (y_ - pageTop_), 0);
    // Only the last body area may be cut for the next page; a cut in an earlier one would leave
    // the areas after it unplaced.
    if (!Area(p, a, end, kind, h, kind == 1 && end == last)) return false;
    a = end + 1;
  }
  sec_ = pageSection;
  // The closing frame: what the pass leaves of its space.
  int32_t bottom = kind == 0 ? hdrSpace_ + extra : kind == 1 ? bodyBottom : usable_ + extra;
  int32_t h = bottom - (y_ - pageTop_);
  // In the fitted view, a page with another after it and paragraph frames on it is not filled to
  // its full height: the closing frame reaches just below the lowest of those frames.
  if (kind == 1 && s_.fittedView && p + 1 < s_.pageCount && s_.pageFirstLines[p + 1] > 0 &&
      lowestParaFrame_ > 0)
    h = std::max<int32_t>(lowestParaFrame_ - y_, 0);
  // The space left is negative when the text ran past it, so the closing frame keeps a height of
  // at least 40 twips, 17 pixels at 600 per inch.
  h = std::max(h, TwY(40));
  const uint16_t flags =
      static_cast<uint16_t>((border ? 0 : PGF_TO_RIGHT_EDGE | PGF_SEPARATOR) |
                            ((kind == 0 || (kind == 1 && s_.hdrFtrMode)) ? PGF_SEPARATOR : 0));
  if (!Blank(border ? s_.pageBorderWidth : 0, y_, sy_, pageW_, h, flags)) return false;
  y_ += h;
  sy_ += std::max<int32_t>(ScreenY(h), 1);
  return true;
}

// Lays out one page from the cursor down: border bands, header, body, footer and bottom band. It
// may also move the start of the next page, here for a split table row or in Area for text that
// does not fit, so pages have to be laid out in ascending order.
bool Layout::Page(int16_t p) {
  s_.lastFramedPage = p;
  const int32_t first = AbsPageStart(state_, p);
  int32_t next = p + 1 < s_.pageCount ? AbsPageStart(state_, p + 1) : s_.lineCount;
  // A page that ends inside a table row ends after the row before it.
  const LineRecord* end = Line(state_, next - 1);
  if (p + 1 < s_.pageCount && end && end->cellId > 0 && !(LineInfoFlags(end) & LI_ROW_END)) {
    int32_t r = next - 2;
    while (r >= first && !(LineInfoFlags(state_, r) & LI_ROW_END)) --r;
    if (r >= first) {
      next = r + 1;
      // A page start may be stored negative; the sign is a mark of its own and is kept when the
      // line changes.
      s_.pageFirstLines[p + 1] = s_.pageFirstLines[p + 1] < 0 ? -next : next;
      if (s_.linesPaginated > next) s_.linesPaginated = next;
    }
  }
  sec_ = GetLineSection(state_, first);
  if (!SectionIndexOk(state_, sec_)) sec_ = 0;
  const SectionRecord& sec = s_.sections.items[sec_];
  const SectionPageInfo& info = s_.sectionPages.items[sec_];
  leftM_ = InchesToPrinterX(state_, sec.leftMargin);
  rightM_ = InchesToPrinterX(state_, sec.rightMargin);
  topM_ = InchesToPrinterY(state_, sec.topMargin);
  bottomM_ = InchesToPrinterY(state_, sec.bottomMargin);
  pageW_ = InchesToPrinterX(state_, info.pageWidth > 0 ? info.pageWidth : 8.5f);
  pageH_ = InchesToPrinterY(state_, info.pageHeight > 0 ? info.pageHeight : 11.0f);
  const bool shown = s_.hdrFtrMode != 0;
  hdrSpace_ = shown ? info.headerHeight + topM_ - info.offsetY : 0;
  ftrSpace_ = shown ? info.footerHeight + bottomM_ - info.offsetY : 0;
  // With headers shown the page loses offsetY at both ends, otherwise both margins: 6600 with
  // margins of 600 leaves 5400.
  usable_ = shown ? pageH_ - 2 * info.offsetY : pageH_ - topM_ - bottomM_;
  const bool border = s_.pageBorderShown != 0;
  rightEdge_ = border ? pageW_ + 2 * s_.pageBorderWidth : pageW_ - leftM_ - rightM_;
  pageTop_ = y_;
  cutAt_ = -1;
  lowestParaFrame_ = 0;
  leftBand_ = rightBand_ = -1;
  s_.pageBorderWidth = s_.pageBorderHeight = s_.pageGap = 0;
  if (border && !PlaceBorderBands()) return false;
  // Computed again because the value above was taken before PlaceBorderBands set this page's
  // border width.
  if (border) rightEdge_ = pageW_ + 2 * s_.pageBorderWidth;
  if (p == s_.curPage) s_.hdrFirstLine = s_.hdrLastLine = s_.ftrFirstLine = s_.ftrLastLine = 0;

  // The header or footer run of the section or the nearest one before it that has one; the
  // current page records it as its own.
  auto run = [&](bool header, int32_t* a, int32_t* b) {
    *a = 0;
    *b = -1;
    // Follows prevSection back until a section has a run, with a limit in case the links form a
    // circle. The run's first and last line are left out: 5 to 9 gives 6 to 8, and 5 to 6 gives an
    // empty range, for which no pass is made.
    int16_t k = sec_;
    for (int guard = 0; SectionIndexOk(state_, k) && guard < kMaxSections; ++guard) {
      const SectionPageInfo& i = s_.sectionPages.items[k];
      if ((header ? i.hdrFirstLine : i.ftrFirstLine) >= 0) {
        *a = (header ? i.hdrFirstLine : i.ftrFirstLine) + 1;
        *b = (header ? i.hdrLastLine : i.ftrLastLine) - 1;
        break;
      }
      k = i.prevSection;
    }
    if (p == s_.curPage && *a <= *b) {
      (header ? s_.hdrFirstLine : s_.ftrFirstLine) = *a;
      (header ? s_.hdrLastLine : s_.ftrLastLine) = *b;
    }
  };
  // A blank band over the page's width at y.
  auto band = [&](int32_t h, uint16_t flags) {
    if (!Blank(0, y_, sy_, pageW_, h, flags)) return false;
    y_ += h;
    sy_ += ScreenY(h);
    return true;
  };
  int32_t a = 0, b = -1;
  if (shown) {
    run(true, &a, &b);
    const int16_t top = HeaderTopSpace(state_, sec_);
    if (!border && top > 0 && !band(top, PGF_TO_RIGHT_EDGE)) return false;
    if (a <= b && !Pass(p, a, b, 0)) return false;
  }
  // Body: header and footer lines at the start of the range are skipped.
  int32_t bodyFirst = first;
  while (bodyFirst < next && HdrFtrKind(state_, bodyFirst) != 0) ++bodyFirst;
  // With headers hidden the lines skipped at the top of the current page are still recorded as its
  // header lines.
  if (!shown && p == s_.curPage && bodyFirst > first) {
    s_.hdrFirstLine = first;
    s_.hdrLastLine = bodyFirst - 1;
  }
  // A page that holds nothing but header and footer lines gets one blank band in place of a body.
  if (bodyFirst <= next - 1) {
    if (!Pass(p, bodyFirst, next - 1, 1)) return false;
  } else if (!band(std::max(usable_, TwY(40)), PGF_TO_RIGHT_EDGE | PGF_SEPARATOR)) {
    return false;
  }
  if (shown) {
    run(false, &a, &b);
    if (a <= b && !Pass(p, a, b, 2)) return false;
  }
  if (border && !BottomBand(p)) return false;
  return true;
}

bool Layout::Pages(int16_t first, int16_t last) {
  for (int16_t p = std::max<int16_t>(first, 0); p <= last && p < s_.pageCount; ++p) {
    if (!Page(p)) return false;
    // Marks where the first pages end: after each page but the last of the range, or after the
    // only one. For pages 2 to 3 the mark stands after page 2. FinishPageFrames reads it to find
    // the first page's bottom.
    if (p < last || first == last) {
      s_.pageEndFrame = s_.pageFrames.count;
      s_.firstPageBottom = Saturate16(sy_);
    }
  }
  return true;
}

}  // namespace

// Turns the frames into screen pixels in place, so it must run once for each layout; a second run
// would scale the converted widths and offsets again. CreateFrames leaves it out when the frames
// are wanted for printing.
int16_t FinishPageFrames(WindowState* state) {
  WindowState& s = *state;
  const int ppx = s.printerPxPerInchX > 0 ? s.printerPxPerInchX : ZoomedPxPerInchX(state);
  const int ppy = PrinterPxPerInchY(state);
  const int spx = ZoomedPxPerInchX(state), spy = ZoomedPxPerInchY(state);
  int deepest = 0;
  for (int16_t i = 0; i < s.pageFrames.count; ++i) {
    PageFrame& f = s.pageFrames.items[i];
    const PageFrame* prev = i > 0 ? &s.pageFrames.items[i - 1] : nullptr;
    int32_t x = MulDiv(f.pageX, spx, ppx);
    // A cell starts exactly where the one before it in its row ends; that frame has been converted
    // already, as the loop goes upward.
    if (prev && f.cellId > 0 && prev->cellId > 0 && prev->rowId == f.rowId)
      x = prev->pageX + prev->width;
    // The right edge is converted, not the width, so neighbours meet: at 600 and 96 pixels per
    // inch a frame at 10 of width 10 runs from 2 to 3, and the next, at 20, starts at 3. A
    // converted width of 2 would overlap it.
    const int32_t right = MulDiv(f.pageX + f.width, spx, ppx);
    f.width = std::max<int32_t>(right - x, 0);
    f.pageX = x;
    f.screenX = Saturate16(x);
    f.visibleWidth = Saturate16(f.width);
    // Vertical values are not converted: the layout kept the screen position and height beside the
    // printer ones, and these take over.
    f.pageY = f.screenY;
    f.height = f.visibleHeight;
    f.topOffset = MulDiv(f.topOffset, spy, ppy);
    f.bottomInner = MulDiv(f.bottomInner, spy, ppy);
    f.textXOffset = MulDiv(f.textXOffset, spx, ppx);
    f.rightInner = MulDiv(f.rightInner, spx, ppx);
    deepest = std::max<int>(deepest, f.pageY + f.height);
  }
  s.deepestFrame = Saturate16(deepest);
  if (s.pageFrames.count > 0) {
    const PageFrame& last = s.pageFrames.items[s.pageFrames.count - 1];
    s.layoutBottom = Saturate16(last.pageY + last.height);
    // The mark is still 0 when the layout failed before a page was complete, so it is held between
    // 1 and the number of frames.
    const int16_t firstEnd = std::clamp<int16_t>(s.pageEndFrame, 1, s.pageFrames.count);
    const PageFrame& firstLast = s.pageFrames.items[firstEnd - 1];
    s.firstPageBottom = Saturate16(firstLast.pageY + firstLast.height);
  }
  return 1;
}

// Rebuilds the whole table for the pages firstPage to lastPage. With keepPrinterPixels the frames
// stay in printer pixels, as PrintLaidPage needs them; otherwise they are converted for the
// screen. When a frame slot cannot be had it reports the error and returns 0, yet still finishes
// the frames made so far.
int16_t CreateFrames(WindowState* state, int16_t keepPrinterPixels, int16_t firstPage,
                     int16_t lastPage) {
  WindowState& s = *state;
  s.pageFrames.count = 0;
  s.pageHasParaFrames = 0;
  s.firstPageBottom = 0;
  s.firstShownPage = std::max<int16_t>(firstPage, 0);
  s.pageBorderShown = s.pageBorder && !s.fittedView ? 1 : 0;
  s.pageTextTop = 0;
  s.pageEndFrame = 0;
  // Rows outside the pages laid out now must not point at frames of the previous layout; row ids
  // start at 1.
  for (int16_t r = 1; r < s.rows.count && r <= s.rows.capacity && s.rows.items; ++r)
    s.rows.items[r].firstFrame = s.rows.items[r].lastFrame = -1;
  int16_t result = 1;
  if (s.pageFirstLines && s.sections.items && s.sectionPages.items && s.pageCount > 0) {
    Layout layout(state);
    if (!layout.Pages(firstPage, lastPage)) {
      // A full frame table ends the layout with the frames made so far.
      ReportError(state, kMsgOutOfMemory, "CreateFrames");
      result = 0;
    }
  }
  // Runs after the layout, which cleared the first-line flag on every line it placed.
  for (int16_t i = 0; i < s.pageFrames.count; ++i) {
    PageFrame& f = s.pageFrames.items[i];
    f.firstLineShown = f.lastLineShown = -1;
    f.firstScreenLine = 0;
    if (f.kind == 0 && f.firstLine >= 0)
      if (LineRecord* r = Line(state, f.firstLine)) r->lineFlags |= LF_FRAME_FIRST;
  }
  s.screenLineY[0] = s.screenLineHeight[0] = s.screenLineX[0] = 0;
  if (!keepPrinterPixels) FinishPageFrames(state);
  s.framesBuilt = s.pageFrames.count > 0 ? 1 : 0;
  // Outside page mode the frames just built are dropped for a single one, and framesBuilt goes
  // back to 0.
  if (!s.pageMode) {
    // The normal layout's one frame shows every line.
    s.pageFrames.count = 0;
    if (NewPageFrame(state, 0)) {
      PageFrame& f = s.pageFrames.items[0];
      f.firstLine = 0;
      f.lastLine = s.lineCount - 1;
      f.firstLineShown = f.lastLineShown = s.topLine;
      s.pageFrames.count = 1;
    }
    s.framesBuilt = 0;
  }
  return result;
}

}  // namespace kal
