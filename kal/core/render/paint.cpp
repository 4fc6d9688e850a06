// The repaint driver. A pass brings the derived state up to date (header and footer lines,
// hidden text, word wrap, current page, first line shown, selection block), draws what the
// repaint mode asks for through DrawScreenLine (the normal layout's frame 0, or the page
// frames through PaintTextArea), then refreshes the ruler, the status ribbon, the scroll
// bars and the caret, and leaves mode and wrap scope at 3.
#include "core/render/paint.h"

#include <algorithm>

#include "pages/pages.h"
#include "core/navigation/caret.h"
#include "core/window/control_window.h"
#include "core/layout/geometry.h"
#include "kal.h"
#include "core/text/line_store.h"
#include "core/render/paint_cache.h"
#include "core/library/report.h"
#include "core/render/ruler.h"
#include "core/render/screen_line.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/window/window_proc.h"
#include "wingdi.h"
#include "core/layout/word_wrap.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

int16_t DropSizingHandles(WindowState* state) {
  if (state->pictHandlesShown) {
    state->repaintMode = kRepaintWindow;
    TogglePictureHandles(state);
  }
  if (state->frameHandlesShown) {
    state->repaintMode = kRepaintWindow;
    ToggleFrameHandles(state);
  }
  ClearDragObjects(state, 1, 3);
  return 1;
}

namespace {

constexpr uint32_t kAutoHideVScroll = 0x8000;  // window flag: the vertical bar hides itself
constexpr int32_t kLastRow = 99;               // as far as the frame goes

bool Pending(WindowState* state, UINT first, UINT last) {
  MSG msg;
  return PeekMessage(&msg, state->hWnd, first, last, PM_NOREMOVE | PM_NOYIELD) != 0;
}

PageFrame* Frame(WindowState* state, int16_t index) {
  Table<PageFrame>& t = state->pageFrames;
  if (!t.items || index < 0 || index >= t.count || index >= t.capacity) return nullptr;
  return &t.items[index];
}

uint16_t HdrFtrBits(WindowState* state, int32_t line) {
  const ParaFormat* pf = LineParaFormat(state, line);
  return pf ? static_cast<uint16_t>(pf->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) : 0;
}

// The cursor line's height as measured now equals the height it was drawn with.
bool CursorLineHeightUnchanged(WindowState* state) {
  int16_t ascent = 0;
  int16_t leading = 0;
  return LineMetrics(state, state->curLine, &ascent, &leading) ==
         ScreenLineTextHeight(state, state->curLine);
}

// Step 6 of a pass in page mode: the first line shown follows the cursor's frame.
void PageModeTopLine(WindowState* state, int32_t* wrapCount) {
  state->curFrame = FrameOfLine(state, state->curLine);
  PageFrame* frame = Frame(state, state->curFrame);
  if (!frame) return;
  *wrapCount = state->windowRows + 20;
  state->topLine = PagePixToLine(state, frame->screenX, state->scrollY);
  if (state->curLine < state->topLine) {
    state->topLine = PageFirstLine(state, state->curPage);
    if (state->curLine < state->topLine) state->topLine = state->curLine;
  }
  if ((frame->flags & kFrameDrawn) && frame->firstLineShown >= 0 &&
      frame->firstLineShown < state->topLine)
    state->topLine = frame->firstLineShown;
  // Moving between header or footer text and body text starts the view at the cursor.
  if (HdrFtrBits(state, state->topLine) != HdrFtrBits(state, state->curLine))
    state->topLine = state->curLine;
  if (state->wrapScope == 4) {
    state->topLine = PageFirstLine(state, state->curPage);
    const int32_t next = state->curPage + 1 < state->pageCount
                             ? PageFirstLine(state, static_cast<int16_t>(state->curPage + 1))
                             : state->lineCount;
    *wrapCount = next - state->topLine;
  }
}

// Step 12 in the normal layout: the cursor's row lies in the window.
void PlaceCursorRow(WindowState* state) {
  const int16_t rows = std::max<int16_t>(state->windowRows, 1);
  if (state->curRow >= rows) {
    state->topLine = std::max<int32_t>(0, state->curLine - (rows - 1));
    state->repaintMode = kRepaintWindow;
  }
  int32_t row = state->curLine - state->topLine;
  // A row beyond what the i16 row can hold would wrap around; such a cursor is placed on
  // the last row as for a row past the window.
  if (row > 0x7FFF) {
    state->topLine = std::max<int32_t>(0, state->curLine - (rows - 1));
    state->repaintMode = kRepaintWindow;
    row = state->curLine - state->topLine;
  }
  if (row < 0) {
    state->topLine = state->curLine;
    row = 0;
    state->repaintMode = kRepaintWindow;
  }
  state->curRow = static_cast<int16_t>(row);
}

// Step 14: the selection block follows the cursor while selecting; an empty fixed block goes.
void UpdateBlock(WindowState* state) {
  if (state->blockMode && state->selecting) {
    state->blockEndLine = state->curLine;
    state->blockEndCol = state->curCol;
    if (state->repaintMode != kRepaintWindow) state->repaintMode = kRepaintBelowCursor;
  }
  if (state->blockMode && !state->selecting && state->blockBeginLine == state->blockEndLine &&
      state->blockBeginCol == state->blockEndCol)
    state->blockMode = 0;
}

// Step 17 in the normal layout.
void DrawNormalLayout(WindowState* state) {
  const bool caretShown = state->caretCreated && !state->caretHidden;
  if (caretShown) HideCaret(state->hWnd);
  SetClipRegion(state);
  int16_t mode = state->repaintMode;
  // Mode 6 belongs to page mode; a caller that sets it here gets the whole window.
  if (mode == kRepaintLineRange) mode = kRepaintWindow;
  if (mode == kRepaintCursorLine) {
    if (CursorLineHeightUnchanged(state))
      DrawScreenLine(state, state->curRow, state->curRow);
    else
      mode = kRepaintBelowCursor;
  }
  state->repaintMode = mode;
  if (mode == kRepaintBelowCursor) DrawScreenLine(state, state->curRow - 1, kLastRow);
  if (mode == kRepaintWindow) DrawScreenLine(state, 0, kLastRow);
  UpdateStatusValues(state);
  ClearClipRegion(state);
  if (caretShown) ShowCaret(state->hWnd);
}

// Step 17 in page mode.
void DrawPageLayout(WindowState* state) {
  const int16_t mode = state->repaintMode;
  if (mode == kRepaintCursorLine || mode == kRepaintLineRange) {
    if (CursorLineHeightUnchanged(state)) {
      PaintTextArea(state, state->curLine);
    } else {
      state->repaintMode = kRepaintWindow;
      state->wrapScope = 3;
      PaintTextArea(state, -1);
    }
  } else if (mode == kRepaintWindow || mode == kRepaintBelowCursor) {
    PaintTextArea(state, -1);
  }
  UpdateStatusValues(state);
  ClearClipRegion(state);
}

// Steps 19: what every pass leaves behind.
void EndPass(WindowState* state) {
  state->repaintMode = kRepaintWindow;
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
  // Undo records of different passes never merge.
  state->undoGroup = static_cast<int16_t>(state->undoGroup + 1);
  state->paletteForeground = 1;
  state->repaintAll = 0;
  state->paintRequested = 0;
}

// Step 21: the self-hiding vertical scroll bar.
void AutoHideVScroll(WindowState* state) {
  if (!(state->flags & kAutoHideVScroll)) return;
  if (!(state->wordWrap && state->pageMode)) {
    const PageFrame* frame0 = Frame(state, 0);
    const int32_t lastShown = frame0 ? frame0->lastLineShown : state->lineCount - 1;
    ShowVScrollBar(state, (state->topLine != 0 || lastShown + 1 != state->lineCount) ? 1 : 0);
  }
  if (state->fittedView) {
    // The height of all pages is not kept yet: more than one page or a scrolled view shows it.
    ShowVScrollBar(state, (state->scrollY > 0 || state->pageCount > 1) ? 1 : 0);
  }
}

// One pass from step 5 to step 19; answers whether the cursor line was left below the
// lines shown, so that the caller scrolls one line and runs the pass again.
bool RunPass(WindowState* state) {
  const int16_t m0 = state->repaintMode;
  int32_t wrapCount = state->windowRows + 10;
  // Page mode draws from the page frames: the current page is laid out when none are.
  if (state->pageMode && !state->framesBuilt)
    CreateFrames(state, 0, state->curPage, state->curPage);
  if (state->pageMode) PageModeTopLine(state, &wrapCount);

  if (state->wordWrap && state->wrapScope != 0) {
    // While the user types ahead the rewrap waits for the first pass with an empty queue.
    if (state->curCommand <= 0 && Pending(state, WM_CHAR, WM_CHAR))
      state->wrapDeferred = 1;
    else
      WordWrap(state, state->topLine, wrapCount);
  }
  if (!!state->scrollBitmap) {
    state->repaintMode = kRepaintWindow;
    DeleteObject(state->scrollBitmap);
    state->scrollBitmap = HBITMAP{};
  }
  FollowCaretColumn(state);
  const int16_t pageBefore = state->curPage;
  GetLinePage(state, state->curLine);
  if (state->curPage != pageBefore) {
    state->wrapScope = 3;
    state->repaintMode = kRepaintWindow;
  }
  state->curLine = std::clamp<int32_t>(state->curLine, 0, state->lineCount - 1);
  const int16_t maxCol = static_cast<int16_t>(std::max<int>(state->maxLineLength, 1) - 1);
  state->curCol = std::clamp<int16_t>(state->curCol, 0, maxCol);
  if (!state->pageMode) PlaceCursorRow(state);

  if (state->topLine != state->scrollShiftLine) state->scrollShiftLine = -1;
  if (state->scrollShiftLine == -1) state->scrollShift = 0;
  UpdateBlock(state);

  PageFrame* frame0 = Frame(state, 0);
  if (!state->pageMode) {
    state->curFrame = 0;
    if (frame0) {
      frame0->firstLine = 0;
      frame0->lastLine = state->lineCount - 1;
      frame0->firstLineShown = state->topLine;
    }
  }
  DropSizingHandles(state);
  state->paintPass = static_cast<int16_t>(state->paintPass + 1);

  if (!!state->hDC) {
    if (state->pageMode)
      DrawPageLayout(state);
    else if (state->repaintMode != kRepaintCaret)
      DrawNormalLayout(state);
  }

  if (state->rulerDirty || GetLineSection(state, state->curLine) != state->rulerSection ||
      m0 == kRepaintWindow)
    PaintRuler(state, 1);
  if (state->hScrollBar || state->vScrollBar) UpdateScrollBars(state);
  RepaintCaret(state);
  if (state->marginRepaint) RepaintMargins(state);
  EndPass(state);

  if (state->pageMode || !frame0) return false;
  // Only a frame that showed lines tells where the window ends.
  if (frame0->lastLineShown < frame0->firstLineShown) return false;
  return state->curLine > frame0->lastLineShown && state->topLine < state->curLine;
}

}  // namespace

int16_t PlainRowHeight(WindowState* state) {
  const int h = state->defaultMetrics.tmHeight + state->defaultMetrics.tmExternalLeading;
  return static_cast<int16_t>(h > 0 ? h : 1);
}

int16_t PlainCharWidth(WindowState* state, char c) {
  const char shown = static_cast<unsigned char>(c) < 32 ? ' ' : c;
  int16_t w = 0;
  if (!!state->hDC && !!state->hDefaultFont) {
    auto old = SelectObject(state->hDC, state->hDefaultFont);
    w = static_cast<int16_t>(LOWORD(GetTextExtent(state->hDC, &shown, 1)));
    if (!!old) SelectObject(state->hDC, old);
  }
  if (w > 0) return w;
  return static_cast<int16_t>(std::max<int>(state->defaultMetrics.tmAveCharWidth, 1));
}

int16_t PlainLineWidth(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || rec->length <= 0 || !state->hDC || !state->hDefaultFont) return 0;
  // Control characters (tab, paragraph end, breaks) take the room of a space.
  char text[kMaxLineLength + 3];
  const int n = std::min<int>(rec->length, static_cast<int>(sizeof text) - 1);
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(rec->text[i]);
    text[i] = c < 32 ? ' ' : static_cast<char>(c);
  }
  auto old = SelectObject(state->hDC, state->hDefaultFont);
  const int16_t w = static_cast<int16_t>(LOWORD(GetTextExtent(state->hDC, text, n)));
  if (!!old) SelectObject(state->hDC, old);
  return w;
}

int16_t ScreenLinesExceeded(WindowState* state) {
  if (!state->screenLinesReported) {
    state->screenLinesReported = 1;
    ReportError(state, kMsgMaxLineExceeded, "PaintWindow");
  }
  return 1;
}

int16_t PaintMessage(WindowState* state) {
  PAINTSTRUCT paint{};
  BeginPaint(state->hWnd, &paint);
  // The update rectangle comes in client pixels; the window's own DC maps it to the logical
  // text coordinates the area repaint works in.
  RECT area = paint.rcPaint;
  if (!!state->hDC) {
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    if (DPtoLP(state->hDC, corners, 2)) {
      area.left = static_cast<int16_t>(corners[0].x);
      area.top = static_cast<int16_t>(corners[0].y);
      area.right = static_cast<int16_t>(corners[1].x);
      area.bottom = static_cast<int16_t>(corners[1].y);
    }
  }
  state->repaintRect = area;
  state->paintRequested = 1;
  EndPaint(state->hWnd, &paint);
  state->rulerFullRepaint = 1;
  KALREPAINT(state->hWnd, 0);
  return 1;
}

int16_t PaintWindow(WindowState* state) {
  if (!state || !state->refreshOn || state->lineCount < 1) return 1;
  if (state->repaintAll) state->repaintMode = kRepaintFlushed;
  if (state->repaintMode == kRepaintFlushed ||
      (state->bkPictId > 0 && state->repaintMode == kRepaintWindow && !state->paintCacheValid))
    FlushPaintCache(state, 1);
  if (state->repaintMode == kRepaintFlushed) state->repaintMode = kRepaintWindow;
  if (state->hdrFtrLayoutDue) {
    // No pass may start from inside the arrangement.
    const int16_t refresh = state->refreshOn;
    state->refreshOn = 0;
    ArrangeHdrFtrLines(state, 0);
    state->refreshOn = refresh;
  }
  SkipHiddenChars(state);
  // The window scrolls one line per repeat until the cursor line is drawn; a document has no
  // more lines than that to scroll over.
  for (int32_t repeats = 0; RunPass(state) && repeats < state->lineCount; ++repeats)
    state->topLine += 1;
  AutoHideVScroll(state);
  return 1;
}

int16_t RepaintRect(WindowState* state, const RECT* rect, int16_t erase) {
  if (erase && !!state->hDC) {
    const int saved = SaveDC(state->hDC);
    if (rect) {
      // The rectangle is in client pixels: the DC's origins map logical text coordinates.
      SetViewportOrg(state->hDC, 0, 0);
      SetWindowOrg(state->hDC, 0, 0);
      IntersectClipRect(state->hDC, rect->left, rect->top, rect->right, rect->bottom);
    }
    EraseBackground(state, state->hDC);
    RestoreDC(state->hDC, saved);
  }
  InvalidateRect(state->hWnd, rect, FALSE);
  return 1;
}

int16_t SetClipRegion(WindowState* state) {
  if (!state->hDC) return 1;
  if (!!state->repaintRgn) {
    SelectClipRgn(state->hDC, state->repaintRgn);
  } else {
    const RECT t = state->textRect;
    HRGN region = CreateRectRgnIndirect(&t);
    if (!!region) {
      SelectClipRgn(state->hDC, region);
      DeleteObject(region);
    }
  }
  return 1;
}

int16_t ClearClipRegion(WindowState* state) {
  if (!!state->hDC) SelectClipRgn(state->hDC, HRGN{});
  return 1;
}

int16_t RepaintCaret(WindowState* state) {
  int32_t line = 0;
  int16_t col = 0;
  int16_t y = 0;
  int16_t height = 0;
  CaretTarget(state, &line, &col, &y, &height);
  const int16_t fontId = CharFontIdAt(state, line, col);
  const uint16_t style = FontStyle(state, fontId);
  if (state->caretCreated) {
    state->caretPlaced = 1;
    if (height != state->caretHeight) {
      PositionCaret(state);
    } else if (CaretPosVisible(state, line, col)) {
      PlaceSystemCaret(state, line, col, y);
    }
    if ((style & CS_PICTURE) && state->pictHandlesWanted) AddPictureHandles(state, fontId);
    if (state->frameHandlesWanted) {
      const int16_t frame = FrameOfLine(state, line);
      const PageFrame* f = Frame(state, frame);
      if (f && f->paraFrameId > 0) AddFrameHandles(state, frame);
    }
  }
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
  if (erase && !!state->hDC) EraseBackground(state, state->hDC);
  if (state->paintRequested) {
    // The paint rectangle is logical; from here on it is in client pixels.
    const int16_t dx = static_cast<int16_t>(state->textRect.left - state->scrollX);
    const int16_t dy = static_cast<int16_t>(state->textRect.top - state->scrollY);
    state->repaintRect.left = static_cast<int16_t>(state->repaintRect.left + dx);
    state->repaintRect.right = static_cast<int16_t>(state->repaintRect.right + dx);
    state->repaintRect.top = static_cast<int16_t>(state->repaintRect.top + dy);
    state->repaintRect.bottom = static_cast<int16_t>(state->repaintRect.bottom + dy);
  }
  const int16_t widthBefore = state->textWidth;
  SetTextArea(state);
  // Tables shown as input fields fit the text width: a new width lays them out again.
  if (state->htmlTables && state->cells.count > 1 && state->textWidth != widthBefore)
    KALADJUSTHTMLTABLE(hwnd);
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
  if (!StateAlive(hwnd, state)) return 1;
  if (state->showStatusRibbon) PaintStatusRibbon(state);
  if ((erase || state->textWidth != widthBefore) && !!state->toolBarWnd)
    InvalidateRect(state->toolBarWnd, nullptr, TRUE);
  return 1;
}

extern "C" int16_t KALREPAINTAREA(HWND hwnd, const RECT* rect) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !rect) return 0;
  state->repaintRect = *rect;
  state->paintRequested = 1;
  state->rulerFullRepaint = 1;
  return KALREPAINT(hwnd, 0);
}
