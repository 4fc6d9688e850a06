// The width available to a line's text and the width of its text, tab stops for word wrap,
// the layout comparison of two lines, and the line number the status ribbon shows.
#include "core/layout/line_widths.h"
#include "format/tables/table_records.h"

#include <algorithm>

#include "pages/pages.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

// The page width less the section's side margins, in pixels.
int PageTextPixels(WindowState* state, int16_t section, int dpi) {
  // Widths and margins here are in inches. A section without a usable record keeps the 1.25 inch
  // margins, so an 8.5 inch page at 96 dpi leaves 6 inches, or 576 pixels.
  float pageWidth = state->defPageWidth;
  float left = 1.25f, right = 1.25f;
  const Table<SectionRecord>& sections = state->sections;
  if (sections.items && section >= 0 && section < sections.count && section <= sections.capacity) {
    left = sections.items[section].leftMargin;
    right = sections.items[section].rightMargin;
  }
  // The section's own page width replaces the default only when it is above zero, so an entry not
  // filled in yet cannot make the text width negative.
  const Table<SectionPageInfo>& pages = state->sectionPages;
  if (pages.items && section >= 0 && section < pages.count && section <= pages.capacity &&
      pages.items[section].pageWidth > 0)
    pageWidth = pages.items[section].pageWidth;
  return static_cast<int>((pageWidth - left - right) * static_cast<float>(dpi));
}

constexpr int kDefaultTabTwips = 720;

const TabTable* TabsOf(const WindowState* state, int16_t tabId) {
  const Table<TabTable>& tabs = state->tabTables;
  if (!tabs.items || tabId < 0 || tabId >= tabs.count || tabId > tabs.capacity) return nullptr;
  return &tabs.items[tabId];
}

// Lines of a header or footer run; a run that is not there (-1) has none.
int64_t RunLines(int32_t first, int32_t last) {
  return first < 0 || last < first ? 0 : static_cast<int64_t>(last) - first + 1;
}

bool InRun(int32_t line, int32_t first, int32_t last) {
  return first >= 0 && first <= line && line <= last;
}

}  // namespace

// The containers are tried from the innermost outwards, and the first match decides: a line in a
// cell is measured by the cell even when it also has a paragraph frame.
int16_t LineTextWidth(WindowState* state, int32_t line) {
  const int dpi = ZoomedPxPerInchX(state);
  if (!state->wordWrap || !state->printView)
    return Saturate16(std::max<int>(state->textWidth, dpi));
  const LineRecord* rec = Line(state, line);
  if (const CellRecord* found = rec ? CellAt(state, rec->cellId) : nullptr) {
    // The margin as the cell stores it: table creation gives a new table 60 twips, and a
    // table read with no gap keeps 0, as its page frames do.
    const CellRecord& cell = *found;
    // Cell and frame sizes are twips, 1440 to the inch, with the margin taken off both sides: a
    // cell 1440 wide with margin 60 gives 1320 twips, 88 pixels at 96 dpi.
    return Saturate16(MulDiv(cell.width - 2 * cell.textMargin, dpi, 1440));
  }
  if (rec && rec->paraFrameId > 0 && state->paraFrames.items &&
      rec->paraFrameId < state->paraFrames.count &&
      rec->paraFrameId <= state->paraFrames.capacity) {
    const ParaFrame& frame = state->paraFrames.items[rec->paraFrameId];
    return Saturate16(MulDiv(frame.width - 2 * frame.textBoxMargin, dpi, 1440));
  }
  const int16_t section = GetLineSection(state, line);
  // Header and footer lines leave here with the full page text width, before the fitted view and
  // the section's columns can narrow it.
  const ParaFormat* format = LineParaFormat(state, line);
  if (format && (format->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)))
    return Saturate16(PageTextPixels(state, section, dpi));
  int width = PageTextPixels(state, section, dpi);
  if (state->fittedView && state->textWidth >= 1) width = state->textWidth;
  int16_t columns = 1;
  float spacing = 0.5f;
  const Table<SectionRecord>& sections = state->sections;
  if (sections.items && section >= 0 && section < sections.count && section <= sections.capacity) {
    columns = std::max<int16_t>(sections.items[section].columns, 1);
    spacing = sections.items[section].columnSpacing;
  }
  // The gaps between columns come off before the division: 576 pixels in two columns with 0.5 inch
  // spacing at 96 dpi gives (576 - 48) / 2 = 264. The one-inch minimum applies to the columns
  // together, so a single column can be narrower.
  width -= static_cast<int>(spacing * static_cast<float>(columns - 1) * static_cast<float>(dpi));
  width = std::max(width, dpi);
  return Saturate16(width / columns);
}

int16_t LineTextExtent(WindowState* state, int32_t line, int16_t keepTrailing, int16_t screen) {
  const LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || rec->length <= 0) return 0;
  int16_t count = rec->length;
  if (!keepTrailing) {
    // The order matters: a section break stands after the paragraph end, so it must go first for
    // the end before it to be seen, and only then are blanks stripped. The text "ab", a space, a
    // paragraph end and a section break counts as 2 characters.
    if (count > 0 && rec->text[count - 1] == kSectionBreakChar) --count;
    if (count > 0 && (rec->text[count - 1] == kParaEndChar || rec->text[count - 1] == kCellEndChar))
      --count;
    while (count > 0 && (rec->text[count - 1] == ' ' || rec->text[count - 1] == 9)) --count;
    if (count == 0) return 0;
  }
  const bool printer = state->printView && !screen && state->fontExtra;
  const int screenDpi = ZoomedPxPerInchX(state);
  const int printerDpi = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : screenDpi;
  auto widthsOf = [&](int16_t id) -> const int16_t* {
    const FontEntry* font = GeometryFont(state, id);
    if (!font) return nullptr;
    if (printer) {
      // fontExtra runs parallel to fontTable, so the slot comes from the entry GeometryFont
      // answered and not from the id. Printer widths then belong to the same font as the screen
      // widths.
      const int16_t slot = static_cast<int16_t>(font - state->fontTable.items);
      return state->fontExtra[slot].widths;
    }
    return font->widths;
  };
  const LineInfo* info = rec->lineInfo;
  int x = 0;
  int16_t tabIndex = 0, spaceIndex = 0;
  int16_t lastId = -1;
  const int16_t* widths = nullptr;
  bool hidden = false;
  for (int16_t i = 0; i < count; ++i) {
    const int16_t id = IsCompact(*rec) ? rec->lineFontId : rec->fontIds[i];
    // Widths and the hidden state are looked up again only where the font id changes, which on a
    // compact line is once.
    if (id != lastId) {
      lastId = id;
      widths = widthsOf(id);
      const FontEntry* font = GeometryFont(state, id);
      hidden = font && (font->styleBits & CS_HIDDEN) && !state->showHidden;
    }
    // The cast keeps characters above 127 from becoming negative indexes into the width table.
    const auto c = static_cast<uint8_t>(rec->text[i]);
    if (!IsCompact(*rec) && c == 9) {
      // Tabs are measured on the screen; printer units convert there and back.
      const int sx = printer ? MulDiv(x, screenDpi, printerDpi) : x;
      // TabWidth needs both the tab's ordinal in the line and the pen position, so tabIndex must
      // advance on every tab and x must already hold everything to its left.
      const int w = TabWidth(state, line, tabIndex++, Saturate16(sx));
      x += printer ? MulDiv(w, printerDpi, screenDpi) : w;
      continue;
    }
    int w = widths ? widths[c] : 0;
    if (!IsCompact(*rec) && c == ' ' && info && (info->lineInfoFlags & LI_JUSTIFIED) && !hidden) {
      // spaceIndex counts only the visible spaces that take part in justification, since
      // JustifyExtra answers by that ordinal.
      const int extra = JustifyExtra(state, line, spaceIndex++);
      w += printer ? MulDiv(extra, printerDpi, screenDpi) : extra;
    }
    x += w;
  }
  return Saturate16(x);
}

int16_t NextTabStop(WindowState* state, int16_t paraId, int16_t tabId, int16_t x, int16_t* position,
                    int16_t* type, int16_t screen) {
  int unit = screen ? ZoomedPxPerInchX(state) : state->printerPxPerInchX;
  if (unit <= 0) unit = ZoomedPxPerInchX(state);
  // The search starts one pixel past x so that a tab always advances. At 96 dpi a stop at 725
  // twips lies at pixel 48; from x = 48, c is 735 and the stop is passed, where plain x would give
  // 720 and find it again.
  const int c = MulDiv(x + 1, 1440, unit);
  const ParaFormat* format = ParaFormatOf(state, paraId);
  const int left = format ? format->leftIndent : 0;
  int stop = -1;
  int16_t kind = kTabLeft;
  if (const TabTable* tabs = TabsOf(state, tabId)) {
    const int count = std::clamp<int>(tabs->count, 0, 20);
    for (int i = 0; i < count && stop < 0; ++i) {
      const int at = tabs->positions[i];
      // The first entry beyond c wins, which relies on positions in ascending order. The indent
      // acts as an extra left stop between them: with indent 720 and stops 360 and 1440, a tab
      // from c = 15 goes to 360, and one from c = 375 goes to 720.
      if (at > left && c < left) {
        stop = left;
      } else if (at > c) {
        stop = at;
        // A type outside 0..3 (a damaged table) counts as a left stop, as setting one does.
        const int16_t t = tabs->types[i];
        kind = t >= kTabLeft && t <= kTabDecimal ? t : kTabLeft;
      }
    }
  }
  if (stop < 0) {
    if (c < left) {
      stop = left;
    } else {
      // The default grid; a width never set counts as 720 so the grid never divides by 0.
      const int step = state->defTabWidth > 0 ? state->defTabWidth : kDefaultTabTwips;
      // c is at or past the indent here, so the first multiple beyond c is past it too.
      stop = (c / step + 1) * step;
    }
  }
  if (position) *position = Saturate16(MulDiv(stop, unit, 1440));
  if (type) *type = kind;
  return 1;
}

int16_t IsSameParaLayout(WindowState* state, int32_t a, int32_t b) {
  const LineRecord* ra = Line(state, a);
  const LineRecord* rb = Line(state, b);
  if (!ra || !rb) return 0;
  const ParaFormat* fa = ParaFormatOf(state, ra->paraId);
  const ParaFormat* fb = ParaFormatOf(state, rb->paraId);
  // Any cell id below 1 means "in no cell".
  const int16_t cellA = std::max<int16_t>(ra->cellId, 0);
  const int16_t cellB = std::max<int16_t>(rb->cellId, 0);
  // Without both formats the lines match only if neither has one and their cells agree.
  if (!fa || !fb) return fa == fb && cellA == cellB ? 1 : 0;
  constexpr uint16_t kLayoutBits = 0x03F0 | PF_PAGE_HEADER | PF_PAGE_FOOTER;
  // A hanging first line moves the left edge out, while a positive first-line indent does not
  // count: leftPx 48 with firstPx -24 equals leftPx 24 with firstPx 10.
  auto effectiveLeft = [](const ParaFormat* f) { return f->leftPx + std::min<int>(f->firstPx, 0); };
  return (fa->flags & kLayoutBits) == (fb->flags & kLayoutBits) &&
                 effectiveLeft(fa) == effectiveLeft(fb) && fa->rightPx == fb->rightPx &&
                 cellA == cellB
             ? 1
             : 0;
}

int32_t LineNumberInPage(WindowState* state) {
  const int64_t first = PageFirstLine(state, state->curPage);
  const int64_t line = state->curLine;
  int64_t n = line - first + 1;
  int64_t answer = n;
  if (state->pageMode) {
    const int64_t h = RunLines(state->hdrFirstLine, state->hdrLastLine);
    if (!state->hdrFtrMode) {
      answer = n - h;
    } else {
      const int64_t f = RunLines(state->ftrFirstLine, state->ftrLastLine);
      const int16_t count = std::min(state->pageCount, state->pageCapacity);
      const int64_t next =
          state->curPage + 1 < count ? PageFirstLine(state, state->curPage + 1) : state->lineCount;
      int64_t b = next - first;
      // A run on this page stands among its lines with its two marker lines.
      if (state->hdrFirstLine >= first) {
        b -= h + 2;
        n -= h + 2;
      }
      if (state->ftrFirstLine >= first) {
        b -= f + 2;
        n -= f + 2;
      }
      if (InRun(state->curLine, state->hdrFirstLine, state->hdrLastLine))
        answer = line - state->hdrFirstLine + 1;
      else if (InRun(state->curLine, state->ftrFirstLine, state->ftrLastLine))
        answer = h + b + (line - state->ftrFirstLine + 1);
      else
        answer = n + h;
    }
  }
  return static_cast<int32_t>(std::clamp<int64_t>(answer, INT32_MIN, INT32_MAX));
}

}  // namespace kal
