// The pagination driver: rewraps the lines that need it, keeps the caret on its character,
// rebuilds the table links and the section table and runs the pagination pass. The host's
// KALREPAGINATE and the page-thumb move come here too.
#include <algorithm>
#include <cstdlib>

#include "core/layout/word_wrap.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/window/control_window.h"
#include "kal.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr int32_t kLongDocument = 5000;
constexpr int32_t kLookAhead = 50;
constexpr int32_t kReusedSurplus = 25;

bool Queued(HWND hwnd, UINT first, UINT last) {
  MSG msg;
  return PeekMessage(&msg, hwnd, first, last, PM_NOREMOVE | PM_NOYIELD) != 0;
}

// Long documents: queued repagination ticks are dropped, and the rewrap gives way to keys,
// hit tests and mouse messages of any window of the task.
bool LongDocumentInput(WindowState* state) {
  MSG msg;
  while (PeekMessage(&msg, state->hWnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD)) {
  }
  const HWND w = state->hWnd;
  return Queued(w, WM_CHAR, WM_CHAR) || Queued(w, WM_KEYDOWN, WM_KEYDOWN) ||
         Queued(w, WM_NCHITTEST, WM_NCHITTEST) || Queued(w, WM_SETCURSOR, WM_SETCURSOR) ||
         Queued(w, WM_NCMOUSEMOVE, WM_NCMOUSEMOVE) ||
         Queued(HWND{}, WM_MOUSEMOVE, WM_MBUTTONDBLCLK);
}

}  // namespace

int32_t PageFirstLine(const WindowState* state, int32_t page) {
  if (!state->pageFirstLines || page < 0 || page >= state->pageCount || page >= state->pageCapacity)
    return 0;
  return std::abs(state->pageFirstLines[page]);
}

int16_t Repaginate(WindowState* state, int16_t incremental, int16_t fromCurrentPage, int32_t stop,
                   int16_t repaint) {
  WindowState& s = *state;
  if (!s.printView) return 0;
  if (!s.pageFirstLines || !s.pageNumbers || s.pageCapacity < 1 || s.lineCount < 1) return 0;
  const bool full = !incremental && !fromCurrentPage && stop == 0;
  if (s.fittedView && full) SetTextArea(state);
  HCURSOR previous{};
  if (!incremental && !(s.flags & 0x200) && !!s.waitCursor) previous = SetCursor(s.waitCursor);
  auto restoreCursor = [&]() {
    if (!!previous) SetCursor(previous);
  };
  // Nothing to do: the text is as last paginated and every line is placed; or input waits.
  if (incremental &&
      ((s.modifyCount == s.paginationModifyCount && s.linesPaginated >= s.lineCount) ||
       InputPending(state))) {
    restoreCursor();
    return 0;
  }
  // Tables are laid out from their records: their links come from the lines first.
  if (!incremental) {
    RelinkTables(state);
    PaginateText(state);
  }

  if (stop < 0) {
    const int32_t p = -stop;
    stop = p + 1 < s.pageCount ? PageFirstLine(state, p + 1) : 0;
  }
  const int32_t caret = LineColToOffset(state, s.curLine, s.curCol);
  const int16_t modifyBefore = s.modifyCount;
  const int32_t oldPaginated = s.linesPaginated;
  int32_t tail = 0;

  int32_t line = 0;
  if (incremental) {
    line = s.linesPaginated - 1;
  } else if (fromCurrentPage) {
    int16_t page = GetLinePage(state, s.curLine);
    const int16_t caretPage = page;
    while (page > 0 && s.pageFirstLines[page] >= 0) --page;
    line = PageFirstLine(state, page);
    for (int16_t p = static_cast<int16_t>(caretPage + 1); p < s.pageCount; ++p) {
      if (s.pageFirstLines[p] < 0) {
        tail = s.lineCount - PageFirstLine(state, p);
        break;
      }
    }
  }
  line = std::max<int32_t>(line, 0);

  // The rewrap, a paragraph at a time, giving way to input on incremental calls.
  if (s.wordWrap && s.wrapBuffer && s.wrapFontIds) {
    const bool longDocument = s.lineCount >= kLongDocument;
    int32_t extra = 0;  // more look-ahead for a paragraph whose step wrote a single line
    while (line < s.lineCount - tail && (stop <= 0 || line <= stop)) {
      if (incremental && (longDocument ? LongDocumentInput(state) : InputPending(state))) break;
      const int32_t step = std::max<int32_t>(s.wrapGrowLines, 1);
      const int32_t countBefore = s.lineCount;
      FillWrapBuffer(state, line, step + kLookAhead + extra);
      const bool consumedMore = s.wrapLastLine > line;
      WrapParseBuffer(state, line);
      if (s.wrapOutLine + step + kReusedSurplus < s.wrapLastLine || s.wrapLength == 0 ||
          s.wrapLastLine >= s.lineCount - 1) {
        AdjustWrapLines(state, s.wrapLastLine + 1, s.wrapOutLine - s.wrapLastLine);
        s.wrapLastLine = s.wrapOutLine;
      } else if (s.wrapOutLine < s.wrapLastLine) {
        EmptyWrapLines(state, s.wrapOutLine + 1, s.wrapLastLine);
      }
      int32_t next = std::max<int32_t>(s.wrapOutLine + 1, 1);
      // A paragraph longer than the look-ahead goes on from its last line written, so that
      // it is broken as one paragraph.
      const LineRecord* out = Line(state, s.wrapOutLine);
      const bool goesOn = out &&
                          !(out->lineFlags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK | LF_LINE_BREAK)) &&
                          s.wrapOutLine < s.lineCount - 1;
      if (goesOn && s.wrapOutLine > line) {
        next = s.wrapOutLine;
        extra = 0;
      } else if (goesOn && consumedMore && extra < s.lineCount) {
        // The whole step fitted on one line: the same line again with twice the look-ahead.
        next = line;
        extra = 2 * (extra + step + kLookAhead);
      } else {
        extra = 0;
        // Every step writes a line or removes one; one that did neither would never end.
        if (next <= line && s.lineCount >= countBefore) next = line + 1;
      }
      line = next;
    }
    AdjustWrapLines(state, s.wrapLastLine + 1, s.wrapOutLine - s.wrapLastLine);
  } else {
    line = s.lineCount - tail;
  }
  const bool reachedEnd = line >= s.lineCount - tail && tail == 0;

  // The caret back on its character, the view around it.
  int32_t caretLine = 0;
  int16_t caretCol = 0;
  OffsetToLineCol(state, caret, &caretLine, &caretCol);
  s.curLine = std::clamp<int32_t>(caretLine, 0, s.lineCount - 1);
  s.curCol = caretCol;
  s.topLine = std::clamp<int32_t>(s.topLine, 0, std::min(s.lineCount - 1, s.curLine));
  const int32_t rows = std::max<int16_t>(s.windowRows, 1);
  if (s.curLine - s.topLine >= rows) s.topLine = s.curLine - rows + 1;
  s.curRow = static_cast<int16_t>(s.curLine - s.topLine);

  RelinkTables(state);
  RebuildSectionTable(state);
  const int16_t laidAgain = PaginateText(state);
  if (reachedEnd) {
    s.modifyCount = modifyBefore;
    s.paginationModifyCount = s.modifyCount;
    s.wrapGrowLines = 1;
  }
  restoreCursor();
  s.linesPaginated = std::min(line, s.lineCount);
  if (repaint == 1) {
    const int32_t nextPage =
        s.curPage + 1 < s.pageCount ? PageFirstLine(state, s.curPage + 1) : s.lineCount;
    if (nextPage >= oldPaginated || laidAgain || !incremental) PaintWindow(state);
  }
  return 1;
}

// Shows the thumb's page from its top.
int16_t VertThumbToPage(WindowState* state, int16_t position) {
  const int16_t count = std::max<int16_t>(state->pageCount, 1);
  const int32_t page = std::clamp<int32_t>(count * (position - 1) / 100, 0, count - 1);
  state->curPage = static_cast<int16_t>(page);
  const int32_t first = PageFirstLine(state, state->curPage);
  GoToLine(state, first + 1);
  if (state->curLine != state->topLine) {
    state->topLine = state->curLine;
    state->curRow = 0;
    PaintWindow(state);
  }
  return 1;
}

}  // namespace kal

using namespace kal;

extern "C" int16_t KALREPAGINATE(HWND hwnd, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!state->printView) return KALREWRAP(hwnd);
  Repaginate(state, 0, 0, 0, 0);
  if (repaint) PaintWindow(state);
  return 1;
}
