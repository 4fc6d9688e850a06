// Pagination as far as the window procedure and the repaint driver need it. The pages are
// found by stacking the lines' heights (their layout height, else the default font's height
// in printer pixels) into the text height of section 0's page and breaking after a hard page
// break; frames, tables, columns, headers and footers and keep rules come with the page
// layout. Sections: section 0 spans the document; section-break lines are read by the page
// layout as well.
#include "pages/pages.h"

#include <algorithm>
#include <cstdlib>

#include "core/navigation/caret.h"
#include "core/text/line_store.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "format/tables/table_records.h"

namespace kal {

namespace {

// Long documents look for waiting input every this many lines.
constexpr int32_t kInputCheckLines = 256;
constexpr int32_t kLongDocument = 5000;

int32_t AbsFirstLine(const WindowState* state, int16_t page) {
  return std::abs(state->pageFirstLines[page]);
}

// The text height of a page in printer pixels.
int32_t PageTextHeight(WindowState* state) {
  float height = state->defPageHeight > 0 ? state->defPageHeight : 11.0f;
  float margins = 2.0f;
  if (state->sections.items && state->sections.count > 0) {
    const SectionRecord& s = state->sections.items[0];
    margins = s.topMargin + s.bottomMargin;
    if (state->sectionPages.items && state->sectionPages.items[0].pageHeight > 0)
      height = state->sectionPages.items[0].pageHeight;
  }
  const int ppi = state->printerPxPerInchY > 0  ? state->printerPxPerInchY
                  : state->screenPxPerInchY > 0 ? state->screenPxPerInchY
                                                : 96;
  const int32_t text = static_cast<int32_t>((height - margins) * static_cast<float>(ppi));
  return std::max<int32_t>(text, 1);
}

int32_t DefaultLineHeight(WindowState* state) {
  const int h = state->defaultMetrics.tmHeight + state->defaultMetrics.tmExternalLeading;
  const int screen = state->screenPxPerInchY > 0 ? state->screenPxPerInchY : 96;
  const int printer = state->printerPxPerInchY > 0 ? state->printerPxPerInchY : screen;
  return std::max(MulDiv(std::max(h, 1), printer, screen), 1);
}

int16_t PageOfLine(const WindowState* state, int32_t line) {
  int16_t page = 0;
  const int16_t count = std::min(state->pageCount, state->pageCapacity);
  for (int16_t p = 1; p < count; ++p) {
    if (AbsFirstLine(state, p) > line) break;
    page = p;
  }
  return page;
}

}  // namespace

int32_t PageFirstLine(const WindowState* state, int32_t page) {
  if (!state->pageFirstLines || page < 0 || page >= state->pageCount || page >= state->pageCapacity)
    return 0;
  return std::abs(state->pageFirstLines[page]);
}

// Finds the pages by line heights (see above).
int16_t Repaginate(WindowState* state, int16_t background, int16_t, int32_t untilLine,
                   int16_t repaint) {
  if (!state->printView) return 0;
  if (!state->pageFirstLines || !state->pageNumbers || state->pageCapacity < 1) return 0;
  if (background) {
    if (state->modifyCount == state->paginationModifyCount &&
        state->linesPaginated >= state->lineCount)
      return 0;
    if (InputPending(state)) return 0;
  }
  // Tables are laid out from their records: their links are rebuilt from the lines first.
  RelinkTables(state);
  HCURSOR previous{};
  if (!background && !(state->flags & 0x200) && !!state->waitCursor)
    previous = SetCursor(state->waitCursor);

  // Resume at the page that holds the first line not yet paginated.
  const int32_t resume = std::clamp<int32_t>(state->linesPaginated, 0, state->lineCount);
  if (state->pageCount < 1) state->pageCount = 1;
  int16_t page = PageOfLine(state, resume);
  state->pageFirstLines[0] = 0;
  state->pageNumbers[0] = 1;
  int32_t line = AbsFirstLine(state, page);
  const int32_t textHeight = PageTextHeight(state);
  const int32_t fallback = DefaultLineHeight(state);
  const int32_t stop = untilLine > 0 ? std::min(untilLine, state->lineCount) : state->lineCount;
  const bool checkInput = background && state->lineCount >= kLongDocument;
  int32_t used = 0;
  bool breakBefore = false;
  for (; line < stop; ++line) {
    if (checkInput && line > resume && (line - resume) % kInputCheckLines == 0 &&
        InputPending(state))
      break;
    const LineRecord* rec = Line(state, line);
    const int32_t height = rec && rec->lineHeight > 0 ? rec->lineHeight : fallback;
    const bool full = used > 0 && used + height > textHeight;
    if ((breakBefore || full) && page + 1 < state->pageCapacity &&
        line > AbsFirstLine(state, page)) {
      ++page;
      state->pageFirstLines[page] = breakBefore ? -line : line;
      state->pageNumbers[page] = static_cast<int16_t>(page + 1);
      used = 0;
    }
    used += height;
    breakBefore = rec && rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_PAGE_BREAK);
  }
  const int16_t oldPage = state->curPage;
  state->pageCount = static_cast<int16_t>(page + 1);
  state->linesPaginated = line;
  if (line >= state->lineCount) state->paginationModifyCount = state->modifyCount;
  state->curPage = PageOfLine(state, state->curLine);
  if (!!previous) SetCursor(previous);
  if (repaint && (state->curPage != oldPage || !background)) PaintWindow(state);
  return 1;
}

// Keeps section 0 over the whole document; the section-break scan comes with page layout.
int16_t RebuildSectionTable(WindowState* state) {
  if (!state->wordWrap) return 0;
  state->sectionsDirty = 0;
  if (!state->sections.items || state->sections.count < 1) return 0;
  SectionRecord& whole = state->sections.items[0];
  const int32_t last = state->lineCount - 1;
  if (whole.firstLine == 0 && whole.lastLine == last) return 0;
  whole.firstLine = 0;
  whole.lastLine = last;
  return 1;
}

// Brings the sections up to date and ends the block; header and footer lines are not moved
// yet.
int16_t ArrangeHdrFtrLines(WindowState* state, int16_t) {
  if (state->wordWrap) RebuildSectionTable(state);
  state->blockMode = 0;
  state->hdrFtrLayoutDue = 0;
  return 1;
}

int16_t GetLineSection(WindowState* state, int32_t line) {
  if (!state->wordWrap || !state->sections.items) return 0;
  for (int16_t i = 1; i < state->sections.count; ++i) {
    const SectionRecord& s = state->sections.items[i];
    if (s.inUse && s.firstLine <= line && line <= s.lastLine) return i;
  }
  return 0;
}

// Shows the thumb's page from its top; scrolling within a page comes with page layout.
int16_t VertThumbToPage(WindowState* state, int16_t position) {
  const int16_t count = std::max<int16_t>(state->pageCount, 1);
  const int32_t page = std::clamp<int32_t>(count * (position - 1) / 100, 0, count - 1);
  state->curPage = static_cast<int16_t>(page);
  const int32_t first = state->pageFirstLines ? AbsFirstLine(state, state->curPage) : 0;
  // The view shows the page from its top.
  GoToLine(state, first + 1);
  if (state->curLine != state->topLine) {
    state->topLine = state->curLine;
    state->curRow = 0;
    PaintWindow(state);
  }
  return 1;
}

}  // namespace kal
