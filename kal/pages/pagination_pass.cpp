// The pagination pass: one walk over every line that fills the page tables, the sections'
// page scratch, header and footer ranges and heights, paragraph-frame pages, row heights and
// cells' line ranges. Everything is measured in printer pixels: a line's height is its
// print-view height, twips convert with the printer's vertical resolution.
#include <algorithm>
#include <cstdlib>

#include "core/layout/geometry.h"
#include "core/library/narrowing.h"
#include "core/mouse/mouse.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "pages/pages.h"
#include "pages/page_layout.h"

namespace kal {

namespace {

// A line with one of these flags takes the break branch of Run. Header and footer flags are left
// out, since HdrFtrRuns handles those lines.
constexpr uint16_t kBreakFlags = LI_SECTION_BREAK | LI_PAGE_BREAK | LI_COLUMN_BREAK | LI_ROW_END;
// FindPageBreak accepts a break at such a line at once. LI_ROW_END is absent because there it only
// marks where a table row stops.
constexpr uint16_t kBreakLineFlags =
    LI_SECTION_BREAK | LI_PAGE_BREAK | LI_COLUMN_BREAK | LI_PAGE_HEADER | LI_PAGE_FOOTER;
constexpr uint16_t kCellIgnoresHeight = 0x0010;

// There are 1440 twips to the inch, so 720 twips at 600 pixels per inch give 300. MulDiv rounds
// and keeps a 64-bit product, so large values do not overflow midway.
int32_t TwipsToPrinterY(const WindowState* state, int32_t twips) {
  return MulDiv(twips, PrinterPxPerInchY(state), 1440);
}

class Pass {
 public:
  explicit Pass(WindowState* state) : s_(*state), state_(state) {}
  int16_t Run();

 private:
  SectionRecord& Sec(int16_t i) { return s_.sections.items[i]; }
  SectionPageInfo& Info(int16_t i) { return s_.sectionPages.items[i]; }
  const LineRecord* Rec(int32_t l) { return Line(state_, l); }
  uint16_t Kind(int32_t l) { return HdrFtrKind(state_, l); }
  int32_t Height(int32_t l) {
    const LineRecord* r = Rec(l);
    return r ? r->lineHeight : 0;
  }
  // Lowest y_ that body text may reach. It is worked out on each call because footerHeight changes
  // once the section's footer run has been measured.
  int32_t FooterRoom() { return textH_ - Info(sec_).footerHeight; }
  void NewSection(int16_t section) {
    sec_ = SectionIndexOk(state_, section) ? section : 0;
    textH_ = SectionTextHeightPx(state_, sec_);
  }
  // row_ == 0 means outside a table row, and page, column and section breaks are taken only then.
  // y_ and secH_ stay as they are, so the caller must settle them.
  void ClearRow() {
    row_ = 0;
    cell_ = 0;
    rowH_ = 0;
    cellRun_ = 0;
  }
  bool RoomForPage() const { return page_ < s_.pageCapacity - 1; }
  void ClosePage(int32_t first, bool hard);
  void FrameRuns(int32_t l);
  void HdrFtrRuns(int32_t l);
  // Answers the line the walk goes on with.
  int32_t SectionEnd(int32_t l);

  WindowState& s_;
  WindowState* state_;
  int16_t page_ = 0;
  int16_t sec_ = 0;
  int32_t textH_ = 0;
  // y_ is the position on the page, header included; colTop_ is where the current columns begin.
  // secH_ is the section's height on this page and runs on through its columns.
  int32_t y_ = 0, secH_ = 0, colTop_ = 0;
  int16_t colIndex_ = 0;
  // First lines of the current column and of the section's part on this page. A break must lie
  // after colFirst_, or the walk would not advance.
  int32_t colFirst_ = 0, secFirstOnPage_ = 0;
  int16_t row_ = 0, cell_ = 0;
  int32_t rowH_ = 0, cellRun_ = 0, rowFirst_ = 0;
  // The first is reset at each new page, the second holds for the whole pass.
  bool pageHasFrames_ = false, anyFrames_ = false;
  // Page number waiting for the next page to open; -1 when none waits.
  int32_t pendingNo_ = -1;
  int16_t prevFrame_ = 0;
  uint16_t prevKind_ = 0;
  int32_t hfSaved_[3] = {0, 0, 0};
  int32_t frSaved_[4] = {0, 0, 0, 0};
};

// Opens the page that begins at the given line and resets all measuring to its top. With the page
// table full or no line left it changes nothing, and the remaining text stays on the current page.
void Pass::ClosePage(int32_t first, bool hard) {
  if (!RoomForPage() || first >= s_.lineCount) return;
  s_.pageFirstLines[page_ + 1] = hard ? -first : first;
  s_.pageNumbers[page_ + 1] =
      static_cast<int16_t>(pendingNo_ >= 0 ? pendingNo_ : s_.pageNumbers[page_] + 1);
  pendingNo_ = -1;
  s_.pageCount = static_cast<int16_t>(page_ + 2);
  // This must come before page_ moves on, as the flag and the index still belong to the page being
  // closed.
  if (pageHasFrames_) CreateFrames(state_, 0, page_, page_);
  ++page_;
  y_ = colTop_ = Info(sec_).headerHeight;
  colFirst_ = secFirstOnPage_ = first;
  secH_ = 0;
  colIndex_ = 0;
  ClearRow();
  pageHasFrames_ = false;
  textH_ = SectionTextHeightPx(state_, sec_);
  // A frame, header or footer cut by the break counts as a new run on the new page. Otherwise its
  // end would restore a position saved on the old page.
  prevFrame_ = 0;
  prevKind_ = 0;
  // The pointer follows the mouse during a long pass.
  MSG msg;
  if (PeekMessage(&msg, s_.hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE | PM_NOYIELD) &&
      s_.hyperlinkCursor)
    TrackMouseCursor(state_, static_cast<int16_t>(LOWORD(msg.lParam)),
                     static_cast<int16_t>(HIWORD(msg.lParam)), 0);
}

// Measures a frame's lines aside from the body: the position is saved on entry and put back at the
// first line after it. With y_ at 900, a frame of 200 runs to 1100 and the text goes on from 900.
void Pass::FrameRuns(int32_t l) {
  const LineRecord* r = Rec(l);
  const int16_t frame = r ? r->paraFrameId : 0;
  if (frame == prevFrame_) return;
  // Restoring comes before saving, so when one frame follows another directly, both start from the
  // body's position and not from the first frame's end.
  if (prevFrame_ != 0) {
    y_ = frSaved_[0];
    secH_ = frSaved_[1];
    colTop_ = frSaved_[2];
    colIndex_ = static_cast<int16_t>(frSaved_[3]);
  }
  if (frame != 0) {
    frSaved_[0] = y_;
    frSaved_[1] = secH_;
    frSaved_[2] = colTop_;
    frSaved_[3] = colIndex_;
    if (ParaFrame* f = ParaFrameAt(state_, frame)) f->page = page_;
    ClearRow();
    colIndex_ = 0;
  }
  prevFrame_ = frame;
}

// A run's height is known only at the first line of another kind, so it is stored there. Run must
// call this before it tests a line against the page, since that test uses both heights.
void Pass::HdrFtrRuns(int32_t l) {
  const uint16_t kind = Kind(l);
  if (kind != prevKind_) {
    SectionPageInfo& info = Info(sec_);
    if (prevKind_ == PF_PAGE_HEADER) info.headerHeight = Saturate16(y_);
    if (prevKind_ == PF_PAGE_FOOTER) info.footerHeight = Saturate16(y_);
    if (prevKind_ != 0 && kind == 0) {
      // In a section without a predecessor, or one that starts a page, the body begins right under
      // the header just measured.
      if (info.prevSection < 0 || (Sec(sec_).sectFlags & SECT_NEW_PAGE)) {
        y_ = colTop_ = info.headerHeight;
        secH_ = 0;
      } else {
        // A header or footer met in mid-page takes no room there.
        y_ = hfSaved_[0];
        secH_ = hfSaved_[1];
        colTop_ = hfSaved_[2];
      }
    }
    // Saved only when coming from body text. A footer directly after a header must not replace the
    // body's position with the header's height.
    if (prevKind_ == 0 && kind != 0) {
      hfSaved_[0] = y_;
      hfSaved_[1] = secH_;
      hfSaved_[2] = colTop_;
    }
    colIndex_ = 0;
    ClearRow();
    if (kind != 0) y_ = secH_ = colTop_ = 0;  // a run is measured from 0
    prevKind_ = kind;
  }
  if (kind == PF_PAGE_HEADER) {
    SectionPageInfo& info = Info(sec_);
    if (info.hdrFirstLine < 0 || info.hdrLastLine != l - 1) info.hdrFirstLine = l;
    info.hdrLastLine = l;
  } else if (kind == PF_PAGE_FOOTER) {
    SectionPageInfo& info = Info(sec_);
    if (info.ftrFirstLine < 0 || info.ftrLastLine != l - 1) info.ftrFirstLine = l;
    info.ftrLastLine = l;
  }
}

// Closes the section at its break line, whose height is already counted. Several columns are
// balanced first; if they do not fit, the page is closed early and the walk returns to the lines
// left over, meeting the same section break again later.
int32_t Pass::SectionEnd(int32_t l) {
  const int32_t remaining = FooterRoom() - colTop_;
  const int16_t columns = std::max<int16_t>(Sec(sec_).columns, 1);
  bool ends = true;
  int32_t keep = l;
  if (columns > 1) {
    // The first try is the average column height plus one, and each further try adds a quarter
    // inch up to the room left. With 1000 in two columns at 600 pixels per inch the tries are 501,
    // 651, 801 and so on.
    int32_t h = secH_ / columns + 1;
    int32_t balanced = secH_;
    while (h <= remaining) {
      // Reset for each try, because BalanceColumns lowers it when the lines do not fit.
      keep = l;
      balanced = BalanceColumns(state_, columns, Saturate16(h), secFirstOnPage_, &keep);
      if (keep >= l || h >= remaining) break;
      h = std::min(h + PrinterPxPerInchY(state_) / 4, remaining);
    }
    // A move back to the column's first line or before is ignored.
    if (keep < l && keep > secFirstOnPage_)
      ends = false;
    else
      secH_ = balanced;
  }
  if (!ends) {
    // The page holds the section up to K; the next page begins after K and is measured from
    // there, so that no line is on two pages.
    ClosePage(keep + 1, false);
    colTop_ = y_;
    secH_ = 0;
    colIndex_ = 0;
    ClearRow();
    return keep + 1;
  }
  Sec(sec_).lastPage = page_;
  Sec(sec_).lastPageHeight = Saturate16(secH_);
  const int16_t next = l + 1 < s_.lineCount ? GetLineSection(state_, l + 1) : 0;
  const int16_t ending = sec_;
  // The new section takes over the measured heights until its own header or footer lines replace
  // them. This has to precede ClosePage, which starts the body at headerHeight.
  if (SectionIndexOk(state_, next) && next != ending) {
    Sec(next).lastPage = -1;
    Info(next).headerHeight = Info(ending).headerHeight;
    Info(next).footerHeight = Info(ending).footerHeight;
    // The number is used by the next page opened, so a section that begins in mid-page leaves the
    // current page's number alone.
    if (Sec(next).sectFlags & SECT_RESTART_NUMBERS) pendingNo_ = Sec(next).firstPageNo;
  }
  // The next section starts under the tallest column; y_ itself may stand at the end of a shorter
  // last one.
  y_ = colTop_ + secH_;
  colFirst_ = secFirstOnPage_ = l + 1;
  colTop_ = y_;
  secH_ = 0;
  colIndex_ = 0;
  ClearRow();
  // ClosePage measures with sec_, so the new section must be current before the page is opened.
  NewSection(next);
  if ((Sec(sec_).sectFlags & SECT_NEW_PAGE) && next != ending && l + 1 < s_.lineCount) {
    ClosePage(l + 1, true);
  }
  return l + 1;
}

// Answers 0 when the caret's page is the same, no frame was met and the following page starts
// within the lines already paginated; otherwise frames are created again and it answers 1.
// Repaginate takes that as a reason to repaint.
int16_t Pass::Run() {
  s_.paginating = 1;
  const int32_t oldPaginated = s_.linesPaginated;
  // Taken before curPage is set to 0 below, for the comparison after the walk.
  const int16_t rememberedPage = s_.curPage;
  const int16_t laidFirst = s_.firstShownPage, laidLast = s_.lastFramedPage;
  NewSection(GetLineSection(state_, 0));
  s_.pageFirstLines[0] = 0;
  s_.pageNumbers[0] = static_cast<int16_t>(
      (Sec(sec_).sectFlags & SECT_RESTART_NUMBERS) ? Sec(sec_).firstPageNo : 1);
  s_.pageCount = 1;
  s_.curPage = 0;
  Sec(sec_).lastPage = -1;
  for (int16_t i = 0; i < s_.sectionPages.capacity && i < kMaxSections; ++i) {
    SectionPageInfo& info = Info(i);
    info.hdrFirstLine = info.ftrFirstLine = -1;
    info.hdrLastLine = info.ftrLastLine = -1;
    info.headerHeight = info.footerHeight = 0;
  }
  SectionPageSizes(state_);
  for (int16_t i = 1; i < s_.paraFrames.count && i <= s_.paraFrames.capacity; ++i)
    s_.paraFrames.items[i].page = -1;
  // Marks of the last pass would otherwise remain as column starts where no column begins any
  // more.
  for (int32_t l = 0; l < s_.lineCount; ++l)
    if (LineRecord* r = Line(state_, l)) r->lineFlags &= ~LF_COLUMN_START;

  // The loop has no step of its own: a break can send the walk back to an earlier line, which is
  // then measured again on the new page or column.
  for (int32_t l = 0; l < s_.lineCount;) {
    const LineRecord* rec = Rec(l);
    FrameRuns(l);
    HdrFtrRuns(l);
    const uint16_t info = LineInfoFlags(rec);
    const bool body = IsBodyText(state_, l);
    const int32_t h = Height(l);
    const int16_t columns = std::max<int16_t>(Sec(sec_).columns, 1);

    if (info & kBreakFlags) {
      y_ += h;
      secH_ += h;
      if ((info & LI_SECTION_BREAK) && body && row_ == 0) {
        l = SectionEnd(l);
        continue;
      }
      bool pageBreak = false;
      int32_t next = l + 1;
      bool hard = true;
      if ((info & LI_COLUMN_BREAK) && row_ == 0) {
        // The next column starts again at colTop_. In the last column the same break closes the
        // page.
        if (colIndex_ + 1 < columns) {
          y_ = colTop_;
          colFirst_ = l + 1;
          ++colIndex_;
          ClearRow();
          ++l;
          continue;
        }
        pageBreak = true;
      } else if ((info & LI_ROW_END) && row_ != 0) {
        // The cells' heights were taken off y_ again, so the row is added here as a whole. With y_
        // at 5800, a row of 400 and room to 6000, it does not fit. It stays all the same at the
        // top of a page or column, where moving it would repeat without end.
        const bool fits = y_ + rowH_ <= FooterRoom();
        if (fits || y_ <= Info(sec_).headerHeight || !body || !RoomForPage() ||
            rowFirst_ <= colFirst_) {
          y_ += rowH_;
          secH_ += rowH_;
          // BalanceColumns counts the row by this value, so it must be set before the section
          // break is reached.
          if (RowRecord* r = RowAt(state_, row_)) r->layoutHeight = Saturate16(rowH_);
          ClearRow();
          ++l;
          continue;
        }
        // The row moves whole to the next page.
        next = rowFirst_;
        hard = false;
        pageBreak = true;
        // Without this the test below would see an open row and refuse the page break.
        ClearRow();
      } else if (info & LI_PAGE_BREAK) {
        pageBreak = true;
      }
      // A break in a header, footer or open row, or with no further page or line available, only
      // adds its height.
      if (pageBreak && body && row_ == 0 && RoomForPage() && next < s_.lineCount) {
        ClosePage(next, hard);
        l = next;
        continue;
      }
      ++l;
      continue;
    }

    // An ordinary line. (A break that is forced closes its page where it is met.)
    const bool overflow = y_ + h > FooterRoom();
    // A line taller than the page is still placed when it comes first, as a break before it would
    // gain nothing. Inside a row no line breaks; the row is judged at its end.
    if (overflow && body && row_ == 0 && y_ > Info(sec_).headerHeight && colFirst_ < l &&
        RoomForPage()) {
      // The result lies after colFirst_ and not after l, so each break moves the column's start
      // forward and the walk ends.
      const int32_t b = FindPageBreak(state_, l, colFirst_);
      if (colIndex_ < columns - 1) {
        if (LineRecord* r = Line(state_, b)) r->lineFlags |= LF_COLUMN_START;
        y_ = colTop_;
        ++colIndex_;
        colFirst_ = b;
        prevFrame_ = 0;
        prevKind_ = 0;
      } else {
        ClosePage(b, false);
      }
      l = b;
      continue;
    }
    if (rec && rec->cellId > 0 && body) {
      CellRecord* cell = CellAt(state_, rec->cellId);
      if (cell && rec->cellId != cell_) {
        if (row_ == 0) {
          row_ = cell->row;
          const RowRecord* r = RowAt(state_, row_);
          // The sign of the height is a rule: 720 twips at 600 pixels per inch is a minimum of 300
          // that taller cells raise, while -720 stays at 300.
          rowH_ = r ? TwipsToPrinterY(state_, std::abs(r->height)) : 0;
          rowFirst_ = l;
        }
        cell_ = rec->cellId;
        cell->firstLine = cell->lastLine = l;
        const int32_t borders = TwipsToPrinterY(state_, cell->borderTop + cell->borderBottom);
        // While a cell is open, y_ and secH_ include exactly cellRun_, borders too, so that its
        // end can take the same amount off.
        y_ += borders;
        secH_ += borders;
        cellRun_ = borders;
      }
    }
    if (rec && rec->paraFrameId > 0) pageHasFrames_ = anyFrames_ = true;
    y_ += h;
    secH_ += h;
    if (cell_ != 0) cellRun_ += h;
    if ((info & LI_CELL_END) && row_ != 0 && cell_ != 0) {
      CellRecord* cell = CellAt(state_, cell_);
      const RowRecord* r = RowAt(state_, row_);
      const int32_t cellH = cell && (cell->cellFlags & kCellIgnoresHeight) ? 0 : cellRun_;
      if (cellH > rowH_ && r && r->height >= 0) rowH_ = cellH;
      if (cell) cell->lastLine = l;
      // Cells stand side by side, so each is measured from the row's top. From 1000, borders of 40
      // and three lines of 60 lead to 1220, and the next cell starts at 1000 again.
      y_ -= cellRun_;
      secH_ -= cellRun_;
      cell_ = 0;
      cellRun_ = 0;
    }
    ++l;
  }

  s_.pageCount = static_cast<int16_t>(page_ + 1);
  // End mark: the last page's lines stop before this entry, as with any page and its successor.
  s_.pageFirstLines[page_ + 1] = s_.lineCount;
  // The last page is not closed by ClosePage, so its frames are created here.
  if (pageHasFrames_) CreateFrames(state_, 0, page_, page_);
  GetLinePage(state_, s_.curLine);
  int16_t result = 1;
  const int32_t nextFirst =
      s_.curPage + 1 < s_.pageCount ? std::abs(s_.pageFirstLines[s_.curPage + 1]) : s_.lineCount;
  if (s_.curPage == rememberedPage && !anyFrames_ && nextFirst <= oldPaginated) {
    result = 0;
  } else if (s_.curPage >= laidFirst && s_.curPage <= laidLast && laidFirst <= laidLast) {
    // If the caret's page lies in the range laid out before the pass, that whole range is laid
    // again, else the caret's page alone.
    CreateFrames(state_, 0, laidFirst, laidLast);
  } else {
    CreateFrames(state_, 0, s_.curPage, s_.curPage);
  }
  s_.paginating = 0;
  return result;
}

}  // namespace

// Answers 0 both when the tables are missing or there are no lines and when the pass found nothing
// to lay again.
int16_t PaginateText(WindowState* state) {
  if (!state->pageFirstLines || !state->pageNumbers || state->pageCapacity < 1 ||
      !state->sections.items || !state->sectionPages.items || state->lineCount < 1)
    return 0;
  return Pass(state).Run();
}

// Moves a proposed break upwards until no rule moves it further, and answers the line that begins
// the next page or column. If the rules would push it back to the first line, the proposed line is
// used unchanged, so the answer lies after that line whenever the proposal does.
int32_t FindPageBreak(WindowState* state, int32_t line, int32_t first) {
  const int32_t candidate = line;
  const int32_t f = first < 0 ? -first : first;
  int32_t l = line;
  auto inTable = [state](int32_t k) {
    const LineRecord* r = Line(state, k);
    return r && r->cellId > 0;
  };
  auto begins = [state](int32_t k) {
    const LineRecord* r = Line(state, k);
    return !r || (r->lineFlags & LF_BEGINS_PARAGRAPH);
  };
  auto ends = [state](int32_t k) {
    const LineRecord* r = Line(state, k);
    return r && (r->lineFlags & LF_ENDS_PARAGRAPH);
  };
  auto paraFlags = [state](int32_t k) -> uint16_t {
    const ParaFormat* p = LineParaFormat(state, k);
    return p ? p->flags : 0;
  };
  auto frameOf = [state](int32_t k) -> int16_t {
    const LineRecord* r = Line(state, k);
    return r ? r->paraFrameId : 0;
  };
  // One rule can put the break where another forbids it, so all are tried again after a move. The
  // line only goes down, which ends the loop.
  for (;;) {
    const int32_t start = l;
    // Keep with next: the break moves before a paragraph that must stay with this one.
    while (l > f + 1 && (paraFlags(l - 1) & PF_KEEP_WITH_NEXT) && begins(l)) {
      if (LineInfoFlags(state, l) & kBreakLineFlags) return l;
      if (!inTable(l)) {
        --l;
      } else {
        // Goes to the first line of the row before. With rows at 20..24 and 25..29 and text above,
        // 25 becomes 23, runs down to 19 and steps forward to 20.
        l -= 2;
        while (l > f && inTable(l) && !(LineInfoFlags(state, l) & LI_ROW_END)) --l;
        ++l;
        if (l <= f + 1) return candidate;
      }
    }
    if (l <= f) return candidate;
    // A paragraph frame's lines stay together.
    while (l > f && frameOf(l) != 0 && frameOf(l) == frameOf(l - 1)) --l;
    // Keep together.
    while (!inTable(l) && (paraFlags(l) & PF_KEEP_TOGETHER) && l > f && !begins(l)) --l;
    // Widow and orphan control.
    if (!inTable(l) && l > f && !begins(l)) {
      const ParaFormat* p = LineParaFormat(state, l);
      if (p && (p->flags2 & PF2_WIDOW_CONTROL) && (ends(l) || begins(l - 1))) --l;
    }
    if (l <= f) return candidate;
    if (l == start) return l;
  }
}

// Fills columns of the given height from the first line on and answers the tallest. Ten lines of
// 100 in two columns of 501 give 500. If the last column overflows, *last is lowered to the last
// line that fits.
int16_t BalanceColumns(WindowState* state, int16_t columns, int16_t height, int32_t first,
                       int32_t* last) {
  if (!last) return 0;
  const int32_t end = std::min(*last, state->lineCount - 1);
  for (int32_t l = std::max<int32_t>(first, 0); l <= end; ++l)
    if (LineRecord* r = Line(state, l)) r->lineFlags &= ~LF_COLUMN_START;
  int32_t sum = 0, tallest = 0, colStart = std::max<int32_t>(first, 0);
  int16_t column = 0;
  for (int32_t l = colStart; l <= end;) {
    const LineRecord* rec = Line(state, l);
    int32_t h = 0;
    if (rec && IsBodyText(state, l)) {
      // Lines inside cells count nothing; the row's height is added once, at its end line.
      if (rec->cellId > 0) {
        if (LineInfoFlags(rec) & LI_ROW_END) {
          const CellRecord* cell = CellAt(state, rec->cellId);
          const RowRecord* row = cell ? RowAt(state, cell->row) : nullptr;
          h = row ? row->layoutHeight : 0;
        }
      } else {
        h = rec->lineHeight;
      }
    }
    const bool afterColumnBreak = l > colStart && (LineInfoFlags(state, l - 1) & LI_COLUMN_BREAK);
    // A column takes at least one line even if that is too tall, so the walk moves on.
    const bool tooTall = l > colStart && sum + h > height;
    if (rec && IsBodyText(state, l) && (afterColumnBreak || tooTall)) {
      if (column == columns - 1) {
        *last = FindPageBreak(state, l, colStart) - 1;
        return Saturate16(tallest);
      }
      tallest = std::max(tallest, sum);
      ++column;
      int32_t next = l;
      // After a column break the new column starts right there and needs no mark; an overflow
      // start may be pulled back by the keep rules and is marked.
      if (!afterColumnBreak) {
        next = FindPageBreak(state, l, colStart);
        if (LineRecord* r = Line(state, next)) r->lineFlags |= LF_COLUMN_START;
      }
      colStart = next;
      sum = 0;
      l = next;
      continue;
    }
    sum += h;
    ++l;
  }
  return Saturate16(std::max(tallest, sum));
}

}  // namespace kal
