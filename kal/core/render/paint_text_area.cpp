// The page-mode frame loop: the frames that meet the window are drawn in four passes
// (body frames, paragraph frames without the cursor, the one with it, line objects), each
// taking its entries of the screen-line arrays, so paragraph frames lie over the body text
// and the frame being edited lies over the others.
#include <algorithm>

#include "pages/pages.h"
#include "core/render/draw_colors.h"
#include "core/render/frames_draw.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/render/line_drawing.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/render/screen_line.h"
#include "wingdi.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

// Settles the scroll position around the cursor line, then draws the page's frames and records
// where their lines stand in the screen-line arrays. PaintTextArea scrolls first, because a scroll
// moves the device origin and empties the paint cache; only then does it hide the caret, set the
// clip and start the passes. DrawFrame turns each frame's layout position into its visible part
// and takes entries from a count that runs on through the passes. State such as curFrame,
// frameShade and frameTransparent carries the current frame to the drawing calls.
constexpr uint32_t kLineFlagSpacer = 0x0800;  // line flag: a spacer line at a page start
constexpr uint16_t kCellMergedAway = 0x0010;
constexpr uint16_t kTextBox = 0x0080;  // ParaFrame frameFlags
constexpr uint16_t kLineObject = 0x0100;
constexpr uint16_t kRectObject = 0x0200;
constexpr int32_t kLastRow = 99;

PageFrame* FrameAt(WindowState* state, int16_t index) {
  Table<PageFrame>& t = state->pageFrames;
  if (!t.items || index < 0 || index >= t.count || index >= t.capacity) return nullptr;
  return &t.items[index];
}

bool HasLines(const PageFrame& frame) { return frame.kind == 0; }

bool MergedAwayCell(WindowState* state, const PageFrame& frame) {
  // A cellId of 0 or less means no cell, and an id outside the table counts as not merged, so such
  // a frame is still drawn.
  const Table<CellRecord>& t = state->cells;
  if (frame.cellId <= 0 || !t.items || frame.cellId >= t.count || frame.cellId >= t.capacity)
    return false;
  return (t.items[frame.cellId].cellFlags & kCellMergedAway) != 0;
}

// Which of the four passes draws the frame.
int FramePass(WindowState* state, const PageFrame& frame) {
  const ParaFrame* para = FrameParaFrame(state, frame);
  if (!para) return 0;
  // Tested before the cursor, so a line object stays in pass 3 even when the cursor is in it. A
  // body frame has already answered 0, with or without the cursor.
  if (para->frameFlags & kLineObject) return 3;
  const bool holdsCursor = HasLines(frame) && frame.firstLine <= frame.lastLine &&
                           state->curLine >= frame.firstLine && state->curLine <= frame.lastLine;
  return holdsCursor ? 2 : 1;
}

// A frame without lines counts as not holding the cursor and is drawn in pass 2 again.
bool DrawnInPass(WindowState* state, const PageFrame& frame, int pass) {
  const int own = FramePass(state, frame);
  if (own == pass) return true;
  // The second drawing costs no screen-line entries, since DrawFrame advances the count only for
  // frames with lines.
  return pass == 2 && own == 1 && FrameParaFrame(state, frame) && !HasLines(frame);
}

// The cursor line's top in frame terms, and whether it does not fit in the window.
struct CursorSpot {
  int top = 0;
  int bottom = 0;
  bool tooTall = false;
};

CursorSpot CursorLineSpot(WindowState* state, const PageFrame& frame) {
  CursorSpot spot;
  int y = frame.pageY + frame.topOffset;
  // Sums the heights of the frame's lines before the cursor line. With pageY 100, topOffset 10 and
  // two lines of 20 pixels before it, top is 150; a cursor line of 20 gives bottom 170.
  for (int32_t l = std::max<int32_t>(frame.firstLine, 0); l < state->curLine; ++l)
    y += LineHeightPix(state, l);
  spot.top = y;
  const int height = LineHeightPix(state, state->curLine);
  spot.bottom = y + height;
  // True when the line's bottom lies below the window's. With scrollY 0, textHeight 160 and the
  // line at 150 to 170, 140 < 150 sets it.
  spot.tooTall = state->scrollY + state->textHeight - height < spot.top;
  return spot;
}

bool InParaFrame(WindowState* state, int32_t line) {
  const PageFrame* f = FrameAt(state, FrameOfLine(state, line));
  return f && FrameParaFrame(state, *f);
}

// Step 7: the window top snaps to a line boundary of the cursor's frame.
void SnapWindowTop(WindowState* state, const PageFrame& frame, const CursorSpot& spot) {
  const int textTop = frame.pageY + frame.topOffset;
  // Snapping makes sense only while the window top cuts through this frame: its text begins above
  // the top and the frame ends below it.
  if (!(textTop < state->scrollY && state->scrollY < frame.pageY + frame.height)) return;
  int t = textTop;
  const int32_t end = std::min<int32_t>(frame.lastLine, state->lineCount - 1);
  // Rounds scrollY to the nearer line boundary. With text from 100 and lines of 20, scrollY 127
  // gives 120 and 135 gives 140. When the cursor line runs past the window bottom, the half-line
  // test is dropped and 127 gives 140, which brings that line further up. The walk stops at the
  // cursor line, so the window top is not moved beyond it.
  for (int32_t l = std::max<int32_t>(frame.firstLine, 0); l <= end; ++l) {
    if (l == state->curLine || t > state->scrollY) break;
    const int h = LineHeightPix(state, l);
    if (!spot.tooTall && state->scrollY < t + h / 2) break;
    t += h;
  }
  if (t == state->scrollY) return;
  // Must run before scrollY changes. Offset plus scrollY stays the same: 50 + 127 becomes 57 +
  // 120.
  state->cursorLineOffset = static_cast<int16_t>(state->cursorLineOffset + state->scrollY - t);
  state->scrollY = static_cast<int16_t>(t);
  // This also empties the paint cache, which sets repaintMode to the whole window, so a pass begun
  // for one line goes on to draw the frames in full.
  RefreshScrollOrigin(state);
  // The flush inside RefreshScrollOrigin does not redraw the background picture, so a second one
  // draws it at the new origin.
  if (state->bkPictId > 0) FlushPaintCache(state, 1);
}

// Step 12b: the band between the frame's top border and its text.
void PaintTopBand(WindowState* state, const PageFrame& frame) {
  const int ppi = ZoomedPxPerInchY(state);
  // Border widths are in 1440ths of an inch: 30 at 96 pixels per inch is 2 pixels. With topOffset
  // 10 the band then covers the 8 pixels below the border.
  const int border = (frame.borderSides & 1) ? MulDiv(frame.borderTop, ppi, 1440) : 0;
  if (border >= frame.topOffset) return;
  if (frame.pageY >= state->scrollY + state->textHeight ||
      frame.pageY + frame.height <= state->scrollY)
    return;
  // The band ends at screenY, which must still be the top of the text here; SkipLinesAbove moves
  // it later.
  RECT band{frame.screenX, static_cast<int16_t>(frame.pageY + border),
            static_cast<int16_t>(frame.screenX + frame.visibleWidth), frame.screenY};
  SetDrawColors(state, state->hDC, 'T', 0);
  DrawTextSegment(state, state->hDC, band.left, band.top, &band, nullptr, 0);
}

// Step 12d: lines scrolled off above the window are skipped by their heights.
void SkipLinesAbove(WindowState* state, PageFrame& frame) {
  if (frame.screenY >= state->scrollY) return;
  int y = frame.screenY;
  int32_t line = frame.firstLineShown;
  // With screenY 100, scrollY 145 and lines of 20, two lines are skipped and screenY becomes 140;
  // the line cut by the window top stays first. Stopping before the last line keeps at least one
  // line in the frame.
  while (line < frame.lastLineShown) {
    const int h = LineHeightPix(state, line);
    if (y + h > state->scrollY) break;
    y += h;
    ++line;
  }
  frame.visibleHeight = static_cast<int16_t>(frame.visibleHeight - (y - frame.screenY));
  frame.screenY = static_cast<int16_t>(y);
  frame.firstLineShown = line;
  // The first frame drawn whose text begins above the window top supplies topLine; later ones
  // leave it alone.
  if (state->topLine == -1) state->topLine = line;
  // The top border has scrolled off with the text. PaintTopBand needs this bit and therefore runs
  // earlier.
  frame.borderSides = static_cast<uint16_t>(frame.borderSides & ~1u);
}

// Step 12g: the mark at a page end.
void PageEndMark(WindowState* state, int16_t index, const PageFrame& frame) {
  const int y = frame.pageY + frame.height - 2;
  if (y < state->scrollY || y >= state->scrollY + state->textHeight) return;
  const bool lastFrame = index == state->pageFrames.count - 1;
  // Pages count from 0: with lastFramedPage 2 and pageCount 5, 3 < 5 means more pages follow. This
  // test comes first, so the caption wins over both dotted lines.
  if (lastFrame && state->lastFramedPage + 1 < state->pageCount) {
    DrawCaptionLine(state, "Soft Page Break", state->scrollX, static_cast<int16_t>(y),
                    state->textWidth, HPEN{});
  } else if (index == state->pageEndFrame && frame.height > 0 && !state->pageBorderShown) {
    DrawDottedLine(state, state->hDC, frame.screenX, static_cast<int16_t>(y),
                   static_cast<int16_t>(frame.screenX + frame.width), static_cast<int16_t>(y),
                   RGB(0, 0, 0));
  } else if (state->hdrFtrEditing) {
    DrawSparseDottedLine(state, state->hDC, frame.screenX, static_cast<int16_t>(y),
                         static_cast<int16_t>(frame.screenX + frame.width),
                         static_cast<int16_t>(y));
  }
}

// Draws one frame of a pass. Answers false when the screen-line arrays are full.
bool DrawFrame(WindowState* state, int16_t index, int32_t line, int* entries, bool* passDone) {
  PageFrame& frame = state->pageFrames.items[index];
  // Read again for each frame, because a flush of the paint cache can change the mode after
  // PaintTextArea took its own copy.
  const int16_t mode = state->repaintMode;
  const bool lineModes = mode == kRepaintCursorLine || mode == kRepaintLineRange;
  state->curFrame = index;
  state->frameTransparent = (frame.flags & kFrameTransparent) ? 1 : 0;
  frame.screenX = frame.pageX;
  frame.screenY = static_cast<int16_t>(frame.pageY + frame.topOffset);
  frame.visibleWidth = frame.width;
  frame.visibleHeight = static_cast<int16_t>(frame.height - frame.topOffset);
  frame.firstLineShown = -1;
  // The line modes keep the value the field already holds and use it below as the last line they
  // may redraw.
  if (!lineModes) frame.lastLineShown = -1;
  frame.flags = static_cast<uint16_t>(frame.flags & ~kFrameDrawn);
  // A frame outside the window, or a merged-away cell, answers true with kFrameDrawn left clear;
  // false would end the whole pass loop.
  if (frame.screenX >= state->scrollX + state->textWidth ||
      state->scrollX >= frame.pageX + frame.visibleWidth ||
      frame.screenY >= state->scrollY + state->textHeight ||
      state->scrollY >= frame.pageY + frame.visibleHeight || MergedAwayCell(state, frame))
    return true;
  frame.flags = static_cast<uint16_t>(frame.flags | kFrameDrawn);
  const ParaFrame* para = FrameParaFrame(state, frame);

  if (HasLines(frame) && (frame.flags & kFrameDrawingObject)) {
    // A line or rectangle object takes two entries.
    frame.firstLineShown = frame.lastLineShown = frame.firstLine;
    // Both entries must fit before either is written.
    if (*entries + 2 > kScreenLines) return false;
    frame.firstScreenLine = static_cast<int16_t>(*entries);
    state->screenLineY[*entries] = frame.screenY;
    state->screenLineHeight[*entries] = state->screenLineX[*entries] = 0;
    state->screenLineY[*entries + 1] = state->screenLineHeight[*entries + 1] =
        state->screenLineX[*entries + 1] = 0;
    *entries += 2;
    if (para && (para->frameFlags & kLineObject))
      DrawLineObject(state, state->hDC, index);
    else if (para && (para->frameFlags & kRectObject))
      DrawFrameObject(state, state->hDC, index);
    return true;
  }

  state->frameShade = frame.shading;
  state->frameBackColor = frame.background;
  if (para && (para->frameFlags & kTextBox)) {
    state->frameShade = -1;
    // Without a fill of its own, the text box keeps the background of the page frame.
    if (para->fillOn) state->frameBackColor = para->fillColor;
  }
  PaintTopBand(state, frame);
  frame.firstLineShown = frame.firstLine;
  if (!lineModes) frame.lastLineShown = frame.lastLine;
  if (HasLines(frame)) SkipLinesAbove(state, frame);
  // Clipped at the window bottom; frames at a row's end reach the window's edges.
  const int bottom = state->scrollY + state->textHeight;
  // With screenY 300, visibleHeight 400 and the window bottom at 600, the height becomes 300. The
  // bottom border is then out of sight, so its bit is cleared.
  if (frame.screenY + frame.visibleHeight > bottom) {
    frame.visibleHeight = static_cast<int16_t>(bottom - frame.screenY);
    frame.borderSides = static_cast<uint16_t>(frame.borderSides & ~2u);
  }
  const bool lastFrame = index == state->pageFrames.count - 1;
  // The right edge is carried one pixel past the window: scrollX 0, textWidth 800 and screenX 500
  // give a width of at least 301.
  if ((frame.flags & kFrameNotLast) || lastFrame)
    frame.visibleWidth = static_cast<int16_t>(
        std::max<int>(frame.visibleWidth, state->scrollX + state->textWidth + 1 - frame.screenX));
  // The last frame also takes the space down to the window bottom, where no other frame follows.
  if (lastFrame)
    frame.visibleHeight =
        static_cast<int16_t>(std::max<int>(frame.visibleHeight, bottom - frame.screenY));

  if (mode == kRepaintCursorLine) {
    if (HasLines(frame) && line >= frame.firstLineShown && line <= frame.lastLineShown) {
      DrawScreenLine(state, line - frame.firstLineShown, line - frame.firstLineShown);
      *passDone = true;
    }
  } else if (mode == kRepaintLineRange) {
    if (HasLines(frame)) {
      // Only the overlap is drawn: a range of 10 to 20 in a frame showing 15 to 30 gives 15 to 20,
      // and no overlap gives an empty loop. The pass ends at the frame that holds the range's last
      // line.
      const int32_t from = std::max(state->dragLineFrom, frame.firstLineShown);
      const int32_t to = std::min(state->dragLineTo, frame.lastLineShown);
      for (int32_t l = from; l <= to; ++l)
        DrawScreenLine(state, l - frame.firstLineShown, l - frame.firstLineShown);
      if (state->dragLineTo >= frame.firstLineShown && state->dragLineTo <= frame.lastLineShown)
        *passDone = true;
    }
  } else {
    if (*entries >= kScreenLines) return false;
    frame.firstScreenLine = static_cast<int16_t>(*entries);
    DrawScreenLine(state, 0, kLastRow);
    if (frame.cellId > 0 && !(state->blockMode && state->selecting)) {
      AddColumnBorderHandle(state, 9, frame.cellId,
                            static_cast<int16_t>(frame.screenX + frame.width), frame.screenY,
                            static_cast<int16_t>(frame.screenY + frame.visibleHeight));
    }
    if (HasLines(frame) && frame.lastLineShown >= frame.firstLineShown)
      *entries += frame.lastLineShown - frame.firstLineShown + 2;
    else if (HasLines(frame))
      *entries += 1;
    // Reaching the limit exactly counts as full, even though this frame's lines are drawn.
    if (*entries >= kScreenLines) return false;
  }
  if (frame.flags & kFramePageEnd) PageEndMark(state, index, frame);
  if (frame.flags & kFrameRules) DrawFrameRules(state, state->hDC, index);
  if (HasLines(frame) && frame.lastLineShown >= frame.firstLineShown)
    state->windowRows =
        static_cast<int16_t>(state->windowRows + frame.lastLineShown - frame.firstLineShown + 1);
  return true;
}

}  // namespace

int16_t PaintTextArea(WindowState* state, int32_t line) {
  if (!state || !state->hDC || !state->pageFrames.items) return 1;
  const int16_t mode = state->repaintMode;
  if (mode != kRepaintCursorLine && mode != kRepaintLineRange) {
    // Only a full pass asks for the column handles again in DrawFrame, so the line modes must
    // leave the existing ones in place.
    ClearDragObjects(state, 9, 10);
    if (state->wrapScope != 1) KeepPageInView(state);
  }
  if (state->paintRequested) {
    const int16_t pageWidth = PageWidthPix(state);
    if (pageWidth > 0 && state->scrollX + state->textWidth > pageWidth) {
      state->scrollX = static_cast<int16_t>(std::max(0, pageWidth - state->textWidth));
      SetWindowOrg(state->hDC, state->scrollX, state->scrollY);
    }
  }
  // A spacer line that starts a page belongs with the line before it.
  int32_t cursor = state->curLine;
  const LineRecord* rec = Line(state, cursor);
  if (cursor > 0 && rec && (rec->lineFlags & kLineFlagSpacer) && state->curPage > 0 &&
      state->pageFirstLines && state->curPage < state->pageCapacity &&
      std::abs(state->pageFirstLines[state->curPage]) == cursor)
    --cursor;
  state->curFrame = FrameOfLine(state, cursor);
  PageFrame* cf = FrameAt(state, state->curFrame);
  if (!cf) return 1;
  const CursorSpot spot = CursorLineSpot(state, *cf);
  const bool inPara = InParaFrame(state, state->curLine);
  // Scrolls only for a cursor line wholly above the window or with its bottom below it: with
  // scrollY 200 and textHeight 400, a bottom of 620 scrolls. Otherwise the scroll stays and the
  // line's present offset is noted for later passes.
  if (state->caretInView && !inPara && !state->scrollBitmap &&
      (spot.bottom <= state->scrollY || spot.bottom > state->scrollY + state->textHeight))
    KeepLineScreenOffset(state, state->curLine);
  else
    state->cursorLineOffset = static_cast<int16_t>(spot.bottom - state->scrollY);
  const int16_t cursorFrame = FrameOfLine(state, state->curLine);
  state->curFrame = cursorFrame;
  cf = FrameAt(state, cursorFrame);
  if (!cf) return 1;
  if (state->scrollShiftLine < 0 && state->caretInView && !inPara && !state->scrollBitmap)
    SnapWindowTop(state, *cf, spot);

  // Kept in a variable because hides of a caret add up: each HideCaret needs exactly one
  // ShowCaret.
  const bool caretShown = state->caretCreated && !state->caretHidden;
  if (caretShown) HideCaret(state->hWnd);
  SetClipRegion(state);
  state->topLine = -1;
  state->windowRows = 0;
  int entries = 0;
  bool full = false;
  for (int pass = 0; pass < 4 && !full; ++pass) {
    bool passDone = false;
    for (int16_t i = 0; i < state->pageFrames.count && i < state->pageFrames.capacity; ++i) {
      if (!DrawnInPass(state, state->pageFrames.items[i], pass)) continue;
      if (!DrawFrame(state, i, line, &entries, &passDone)) {
        full = true;
        break;
      }
      if (passDone) break;
    }
  }
  if (full) ScreenLinesExceeded(state);
  // DrawFrame left curFrame at the last frame it handled, so the cursor's own frame is put back.
  state->curFrame = cursorFrame;
  if (state->topLine == -1) state->topLine = state->curLine;
  // CachePaintedSegment saves the pixels under a segment while this is set, so it must not outlast
  // the frame loop.
  state->frameTransparent = 0;
  // The caret hidden for the drawing is shown again, as in the normal layout.
  if (caretShown) ShowCaret(state->hWnd);
  return 1;
}

}  // namespace kal
