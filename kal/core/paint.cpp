// The repaint driver's entry points. The pass draws the plain layout: the text area is
// cleared and the lines from topLine are drawn one per row in slot 0's font, so the window
// shows its text; wrapping, fonts per character, frames and pages come with the full
// painter. The end-of-pass bookkeeping (modes, snapshot, scroll bars, caret) is complete.
#include "paint.h"

#include <algorithm>

#include "../pages/pagination.h"
#include "caret.h"
#include "control_window.h"
#include "kal.h"
#include "line_store.h"
#include "paint_cache.h"
#include "report.h"
#include "typing.h"
#include "window_proc.h"
#include "wingdi.h"

namespace kal {

namespace {

constexpr int kShownChars = 301;  // a line holds at most 300 characters

// The line as the plain layout shows it: control characters (tab, paragraph end, breaks)
// take the room of a space. Answers the number of characters.
int ShownText(WindowState* state, int32_t line, char (&out)[kShownChars]) {
  const LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || rec->length <= 0) return 0;
  const int n = std::min<int>(rec->length, kShownChars - 1);
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(rec->text[i]);
    out[i] = c < 32 ? ' ' : static_cast<char>(c);
  }
  out[n] = 0;
  return n;
}

// Selects slot 0's font into the window's DC for the lifetime of the object.
class DefaultFont {
 public:
  explicit DefaultFont(WindowState* state) : dc_(state->hDC) {
    if (!!dc_ && !!state->hDefaultFont) old_ = SelectObject(dc_, state->hDefaultFont);
  }
  ~DefaultFont() {
    if (!!old_) SelectObject(dc_, old_);
  }
  DefaultFont(const DefaultFont&) = delete;
  DefaultFont& operator=(const DefaultFont&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HFONT old_{};
};

int16_t Extent(HDC dc, const char* text, int n) {
  if (!dc || n <= 0) return 0;
  return static_cast<int16_t>(LOWORD(GetTextExtent(dc, text, n)));
}

bool Pending(WindowState* state, UINT first, UINT last) {
  MSG msg;
  return PeekMessage(&msg, state->hWnd, first, last, PM_NOREMOVE | PM_NOYIELD) != 0;
}

// The selection block follows the cursor while selecting; an empty fixed block goes.
void UpdateBlock(WindowState* state) {
  if (state->blockMode && state->selecting) {
    state->blockEndLine = state->curLine;
    state->blockEndCol = state->curCol;
  }
  if (state->blockMode && !state->selecting && state->blockBeginLine == state->blockEndLine &&
      state->blockBeginCol == state->blockEndCol)
    state->blockMode = 0;
}

// Keeps the cursor on the document and its row in the window.
void PlaceCursorRow(WindowState* state) {
  const int32_t topBefore = state->topLine;
  state->curLine = std::clamp<int32_t>(state->curLine, 0, state->lineCount - 1);
  const int16_t maxCol = static_cast<int16_t>(std::max<int>(state->maxLineLength, 1) - 1);
  state->curCol = std::clamp<int16_t>(state->curCol, 0, maxCol);
  const int16_t rows = std::max<int16_t>(state->windowRows, 1);
  if (state->curRow >= rows) state->topLine = std::max<int32_t>(0, state->curLine - (rows - 1));
  if (state->topLine < 0) state->topLine = 0;
  int32_t row = state->curLine - state->topLine;
  if (row < 0) {
    state->topLine = state->curLine;
    row = 0;
  } else if (row >= rows) {
    state->topLine = state->curLine - (rows - 1);
    row = rows - 1;
  }
  state->curRow = static_cast<int16_t>(row);
  // A window that moved is drawn whole.
  if (state->topLine != topBefore) state->repaintMode = 3;
}

// Draws the rows of the plain layout; answers the number of lines drawn.
int32_t DrawRows(WindowState* state) {
  DefaultFont font(state);
  HDC dc = font.dc();
  const int16_t height = PlainRowHeight(state);
  const int16_t left = state->scrollX;
  const int16_t right = static_cast<int16_t>(state->scrollX + state->textWidth + 1);
  const int16_t top = state->scrollY;
  const int16_t bottom = static_cast<int16_t>(state->scrollY + state->textHeight);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, left, top, right, bottom);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, state->windowBackColor);

  int32_t drawn = 0;
  int y = top;
  const int16_t rows = std::max<int16_t>(state->windowRows, 1);
  for (int32_t row = 0; row < rows && state->topLine + row < state->lineCount; ++row) {
    // The screen-line arrays hold 4000 entries; a window taller than that many rows stops
    // here with one report instead of writing past them.
    if (row >= kScreenLines) {
      if (!state->screenLinesReported) {
        state->screenLinesReported = 1;
        ReportError(state, 88, "PaintWindow");
      }
      break;
    }
    char text[kShownChars];
    const int n = ShownText(state, state->topLine + row, text);
    RECT band{left, static_cast<int16_t>(y), right, static_cast<int16_t>(y + height)};
    ExtTextOut(dc, 0, y, ETO_OPAQUE, &band, text, static_cast<UINT>(n), nullptr);
    state->screenLineY[row] = static_cast<int16_t>(y);
    state->screenLineHeight[row] = height;
    state->screenLineX[row] = 0;
    y += height;
    ++drawn;
  }
  if (y < bottom) {
    RECT rest{left, static_cast<int16_t>(y), right, bottom};
    ExtTextOut(dc, 0, y, ETO_OPAQUE, &rest, "", 0, nullptr);
  }
  RestoreDC(dc, saved);
  return drawn;
}

}  // namespace

int16_t PlainRowHeight(WindowState* state) {
  const int h = state->defaultMetrics.tmHeight + state->defaultMetrics.tmExternalLeading;
  return static_cast<int16_t>(h > 0 ? h : 1);
}

int16_t PlainCharWidth(WindowState* state, char c) {
  DefaultFont font(state);
  const char shown = static_cast<unsigned char>(c) < 32 ? ' ' : c;
  const int16_t w = Extent(font.dc(), &shown, 1);
  if (w > 0) return w;
  return static_cast<int16_t>(std::max<int>(state->defaultMetrics.tmAveCharWidth, 1));
}

int16_t PlainLineWidth(WindowState* state, int32_t line) {
  char text[kShownChars];
  const int n = ShownText(state, line, text);
  DefaultFont font(state);
  return Extent(font.dc(), text, n);
}

int16_t PaintMessage(WindowState* state) {
  PAINTSTRUCT paint{};
  BeginPaint(state->hWnd, &paint);
  state->repaintRect = paint.rcPaint;
  state->paintRequested = 1;
  EndPaint(state->hWnd, &paint);
  state->rulerFullRepaint = 1;
  KALREPAINT(state->hWnd, 0);
  return 1;
}

int16_t PaintWindow(WindowState* state) {
  if (!state->refreshOn || state->lineCount < 1) return 1;
  if (state->repaintAll) state->repaintMode = 7;
  if (state->repaintMode == 7) {
    FlushPaintCache(state, 1);
    state->repaintMode = 3;
  }
  if (state->hdrFtrLayoutDue) {
    state->refreshOn = 0;
    ArrangeHdrFtrLines(state, 0);
    state->refreshOn = 1;
  }
  PlaceCursorRow(state);
  if (state->topLine != state->scrollShiftLine) state->scrollShiftLine = -1;
  if (state->scrollShiftLine == -1) state->scrollShift = 0;
  UpdateBlock(state);

  PageFrame* frame0 = state->pageFrames.items && state->pageFrames.count > 0
                          ? &state->pageFrames.items[0]
                          : nullptr;
  state->curFrame = 0;
  if (frame0) {
    frame0->firstLine = 0;
    frame0->lastLine = state->lineCount - 1;
    frame0->firstLineShown = state->topLine;
  }
  ClearDragObjects(state, 1, 3);
  state->paintPass = static_cast<int16_t>(state->paintPass + 1);

  if (!!state->hDC && state->repaintMode != 1) {
    const bool caretShown = state->caretCreated && !state->caretHidden;
    if (caretShown) HideCaret(state->hWnd);
    const int32_t drawn = DrawRows(state);
    if (frame0) frame0->lastLineShown = drawn > 0 ? state->topLine + drawn - 1 : -1;
    if (caretShown) ShowCaret(state->hWnd);
  } else if (frame0) {
    const int32_t rows = std::max<int16_t>(state->windowRows, 1);
    frame0->lastLineShown = std::min<int32_t>(state->topLine + rows, state->lineCount) - 1;
  }

  if (state->hScrollBar || state->vScrollBar) UpdateScrollBars(state);
  RepaintCaret(state);

  state->repaintMode = 3;
  state->wrapScope = 3;
  state->paintCacheValid = 1;
  state->lastPaintLine = state->curLine;
  state->lastPaintCol = state->curCol;
  state->lastPaintY = static_cast<int16_t>(state->cursorLineOffset + state->scrollY);
  state->lastPaintPage = state->curPage;
  state->lastMoveKind = 0;
  if (!!state->repaintRgn) {
    DeleteObject(state->repaintRgn);
    state->repaintRgn = HRGN{};
  }
  state->marginRepaint = 0;
  state->paletteForeground = 1;
  state->repaintAll = 0;
  state->paintRequested = 0;
  return 1;
}

int16_t RepaintCaret(WindowState* state) {
  int32_t line = 0;
  int16_t col = 0;
  int16_t y = 0;
  int16_t height = 0;
  CaretTarget(state, &line, &col, &y, &height);
  if (state->caretCreated) {
    state->caretPlaced = 1;
    if (height != state->caretHeight) {
      PositionCaret(state);
    } else if (CaretPosVisible(state, line, col)) {
      PlaceSystemCaret(state, line, col, y);
    }
  }
  const uint16_t style = FontStyle(state, CharFontIdAt(state, line, col));
  state->caretOnNote = (style & (CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST)) ? 1 : 0;
  return 1;
}

bool KeyInputPending(WindowState* state) {
  if (Pending(state, WM_CHAR, WM_CHAR) || Pending(state, WM_KEYDOWN, WM_KEYDOWN)) return true;
  return state->blockMode && state->selecting && Pending(state, WM_MOUSEMOVE, WM_MOUSEMOVE);
}

bool InputPending(WindowState* state) {
  return KeyInputPending(state) || Pending(state, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK);
}

}  // namespace kal

using namespace kal;

extern "C" int16_t KALREPAINT(HWND hwnd, int16_t erase) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (erase) EraseBackground(state, state->hDC);
  if (state->paintRequested) {
    // The paint rectangle is logical; from here on it is in client pixels.
    const int16_t dx = static_cast<int16_t>(state->textRect.left - state->scrollX);
    const int16_t dy = static_cast<int16_t>(state->textRect.top - state->scrollY);
    state->repaintRect.left = static_cast<int16_t>(state->repaintRect.left + dx);
    state->repaintRect.right = static_cast<int16_t>(state->repaintRect.right + dx);
    state->repaintRect.top = static_cast<int16_t>(state->repaintRect.top + dy);
    state->repaintRect.bottom = static_cast<int16_t>(state->repaintRect.bottom + dy);
  }
  SetTextArea(state);
  if (state->curRow >= state->windowRows) {
    state->curRow = static_cast<int16_t>(std::max<int16_t>(state->windowRows, 1) - 1);
    state->topLine = std::max<int32_t>(0, state->curLine - state->curRow);
  }
  if (state->paintRequested) {
    // RECT is a packed record: its fields are copied, never bound by reference.
    RECT r = state->repaintRect;
    const RECT t = state->textRect;
    if (r.left < t.left) r.left = t.left;
    if (r.right > t.right) r.right = t.right;
    if (r.left > r.right) r.left = r.right;
    if (r.top < t.top) r.top = t.top;
    if (r.bottom > t.bottom) r.bottom = t.bottom;
    if (r.top > r.bottom) r.top = r.bottom;
    state->repaintRect = r;
    if (!!state->repaintRgn) DeleteObject(state->repaintRgn);
    state->repaintRgn = CreateRectRgnIndirect(&r);
  }
  FlushPaintCache(state, 1);
  PaintWindow(state);
  return 1;
}
