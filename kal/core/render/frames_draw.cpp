// Drawing objects of the page layout (lines and rectangles held by paragraph frames), the box
// lines of bordered paragraphs and the background picture of the text area. The same code
// draws on the screen and, in the hidden window that merge prints, on the printer: twips then
// convert with the printer's resolution, else with the zoomed screen's.
#include "core/render/frames_draw.h"

#include <algorithm>

#include "core/layout/geometry.h"
#include "core/layout/line_objects.h"
#include "core/render/draw_colors.h"
#include "core/render/line_drawing.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "pages/page_records.h"
#include "wingdi.h"

namespace kal {

namespace {

constexpr uint16_t kBoxTop = 0x10, kBoxBottom = 0x20, kBoxLeft = 0x40, kBoxRight = 0x80;
constexpr uint16_t kBoxDouble = 0x100, kBoxThick = 0x200;
constexpr int16_t kPictMetafile = 1;
constexpr int16_t kModeStretched = 1, kModeTiled = 2;

int ResX(const WindowState* state) {
  return state->mergePrinting ? state->printerPxPerInchX : ZoomedPxPerInchX(state);
}
int ResY(const WindowState* state) {
  return state->mergePrinting ? PrinterPxPerInchY(state) : ZoomedPxPerInchY(state);
}

// The drawing object a laid-out frame with lines shows, when its paragraph frame has `kind`.
const ParaFrame* ObjectOf(WindowState* state, int16_t index, uint16_t kind,
                          const PageFrame** frame) {
  const PageFrame* f = LaidOutFrame(state, index);
  if (!f || f->kind != 0) return nullptr;
  const ParaFrame* para = FrameParaFrame(state, *f);
  if (!para || !(para->frameFlags & kind)) return nullptr;
  *frame = f;
  return para;
}

// A pen of the object's line: solid of the width, or dotted of width 1.
HPEN ObjectPen(int width, bool dotted, COLORREF color) {
  return dotted ? CreatePen(PS_DOT, 1, color) : CreatePen(PS_SOLID, width, color);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return;
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

RECT Rect(int left, int top, int right, int bottom) {
  return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom)};
}

}  // namespace

const ParaFrame* FrameParaFrame(const WindowState* state, const PageFrame& frame) {
  const Table<ParaFrame>& t = state->paraFrames;
  if (frame.paraFrameId <= 0 || !t.items || frame.paraFrameId >= t.count ||
      frame.paraFrameId >= t.capacity)
    return nullptr;
  return &t.items[frame.paraFrameId];
}

int16_t DrawLineObject(WindowState* state, HDC dc, int16_t index) {
  const PageFrame* frame = nullptr;
  const ParaFrame* object = state && !!dc ? ObjectOf(state, index, PFR_LINE, &frame) : nullptr;
  if (!object) return 1;
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetFrameLineEnds(state, index, &x1, &y1, &x2, &y2);
  HPEN pen = ObjectPen(MulDiv(object->lineWidth, ResX(state), 1440),
                       (object->frameFlags & PFR_DOTTED) != 0, object->lineColor);
  if (!pen) return 1;
  DrawShadowLine(state, dc, x1, y1, x2, y2, pen, HPEN{});
  DeleteObject(pen);
  return 1;
}

int16_t DrawFrameObject(WindowState* state, HDC dc, int16_t index) {
  const PageFrame* frame = nullptr;
  const ParaFrame* object = state && !!dc ? ObjectOf(state, index, PFR_RECTANGLE, &frame) : nullptr;
  if (!object) return 1;
  const RECT r = Rect(frame->pageX, frame->pageY, frame->pageX + frame->width,
                      frame->pageY + frame->height);
  if (!state->mergePrinting) {
    // On the screen an unchanged rectangle is not drawn again: it is looked up as an empty
    // segment in its own colours.
    const COLORREF text = state->dcTextColor, back = state->dcBackColor;
    state->dcTextColor = RGB(255, 255, 255);
    state->dcBackColor = object->fillColor;
    RECT query = r;
    const int16_t hit = CachePaintedSegment(state, r.left, r.top, &query, 0, "");
    state->dcTextColor = text;
    state->dcBackColor = back;
    if (hit) return 1;
  }
  if (object->fillOn) Fill(dc, r, object->fillColor);
  if (object->lineWidth <= 0 || !(object->frameFlags & PFR_OUTLINE)) return 1;

  const int sideWidth = MulDiv(object->lineWidth, ResX(state), 1440);
  const int edgeWidth = MulDiv(object->lineWidth, ResY(state), 1440);
  const bool dotted = (object->frameFlags & PFR_DOTTED) != 0;
  const int16_t right = static_cast<int16_t>(r.right - 1), bottom = static_cast<int16_t>(r.bottom - 1);
  if (sideWidth > 0 || dotted) {
    if (HPEN pen = ObjectPen(sideWidth, dotted, object->lineColor); !!pen) {
      DrawShadowLine(state, dc, r.left, r.top, r.left, bottom, pen, HPEN{});
      DrawShadowLine(state, dc, right, r.top, right, bottom, pen, HPEN{});
      DeleteObject(pen);
    }
  }
  if (edgeWidth > 0) {
    if (HPEN pen = ObjectPen(edgeWidth, false, object->lineColor); !!pen) {
      DrawShadowLine(state, dc, r.left, r.top, right, r.top, pen, HPEN{});
      DrawShadowLine(state, dc, r.left, bottom, right, bottom, pen, HPEN{});
      DeleteObject(pen);
    }
  }
  return 1;
}

int16_t DrawParaBorders(WindowState* state, HDC dc, const RECT* segment, int16_t first) {
  if (!state || !dc || !segment) return 1;
  const uint16_t bits = state->lineBorderBits;
  const int w1 = std::max(1, ResY(state) / 72);
  const int pen = (bits & kBoxThick) ? 2 * w1 : w1;
  const bool twoLines = (bits & kBoxDouble) != 0;
  // Double lines: the outer pair first, outside the box, then the inner one on it.
  const int top = twoLines && !first ? 2 * w1 + pen : w1;
  const int outside = twoLines && first ? pen + w1 : 0;
  const int bottomOffset = top + w1;
  const int leftX = state->paraBoxLeft - outside;
  const int rightX = state->paraBoxRight + outside;
  const bool hasTop = (bits & kBoxTop) != 0, hasBottom = (bits & kBoxBottom) != 0;
  const bool hasLeft = (bits & kBoxLeft) && leftX >= segment->left && leftX < segment->right;
  const bool hasRight = (bits & kBoxRight) && rightX >= segment->left && rightX < segment->right;
  if (!hasTop && !hasBottom && !hasLeft && !hasRight) return 1;

  HPEN black = CreatePen(PS_SOLID, pen, RGB(0, 0, 0));
  if (!black) return 1;
  const int from = std::max<int>(segment->left, leftX);
  const int to = std::min<int>(segment->right, rightX);
  const int topY = segment->top + top;
  const int bottomY = segment->bottom - bottomOffset;
  const auto line = [&](int x1, int y1, int x2, int y2) {
    DrawShadowLine(state, dc, static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                   static_cast<int16_t>(x2), static_cast<int16_t>(y2), black, HPEN{});
  };
  if (hasTop && from < to) line(from, topY, to, topY);
  if (hasBottom && from < to) line(from, bottomY, to, bottomY);
  const int sideTop = hasTop ? topY : segment->top;
  const int sideBottom = hasBottom ? bottomY : segment->bottom;
  if (hasLeft) line(leftX, sideTop, leftX, sideBottom);
  if (hasRight) line(rightX, sideTop, rightX, sideBottom);
  DeleteObject(black);
  if (twoLines && first) DrawParaBorders(state, dc, segment, 0);
  return 1;
}

int16_t DrawBackgroundTiles(WindowState* state, HDC dc, int16_t x, int16_t y) {
  int16_t width = 0, height = 0, kind = 0;
  if (!state || !dc || !PictureSlotSize(state, state->bkPictId, &width, &height, &kind)) return 1;
  const int16_t slot = state->bkPictId;
  if (state->bkPictMode == kModeStretched) {
    DrawPicture(state, dc, x, y, slot, 1);
    return 1;
  }
  const int right = x + state->textWidth, bottom = y + state->textHeight;
  if (state->bkPictMode == kModeTiled) {
    SetClipRegion(state);
    for (int ty = y; ty < bottom; ty += height) {
      for (int tx = x; tx < right; tx += width)
        DrawPicture(state, dc, static_cast<int16_t>(tx), static_cast<int16_t>(ty), slot, 1);
    }
    ClearClipRegion(state);
    return 1;
  }
  DrawPicture(state, dc, x, y, slot, 1);
  if (dc == state->hDC) {
    // The rest of the text area keeps the window's background.
    Fill(dc, Rect(x + width, y, right, std::min(bottom, y + height)), state->windowBackColor);
    Fill(dc, Rect(x, y + height, right, bottom), state->windowBackColor);
  }
  return 1;
}

namespace {

// The picture drawn into a DC other than the window's: from (0, 0) over a text area at the
// origin, the window's own text area and scroll position put back after.
void TilesOffScreen(WindowState* state, HDC dc, const RECT& area) {
  const RECT textRect = state->textRect;
  const int16_t scrollX = state->scrollX, scrollY = state->scrollY;
  state->textRect = area;
  state->scrollX = state->scrollY = 0;
  DrawBackgroundTiles(state, dc, 0, 0);
  state->textRect = textRect;
  state->scrollX = scrollX;
  state->scrollY = scrollY;
}

}  // namespace

int16_t DrawBackgroundPicture(WindowState* state, HDC dc) {
  int16_t width = 0, height = 0, kind = 0;
  if (!state || !dc || state->bkPictId <= 0 ||
      !PictureSlotSize(state, state->bkPictId, &width, &height, &kind))
    return 1;
  const bool caretShown = state->caretCreated && !state->caretHidden;
  const RECT area = Rect(0, 0, state->textWidth, state->textHeight);

  if (dc != state->hDC) {
    if (kind == kPictMetafile) Fill(dc, area, state->windowBackColor);
    TilesOffScreen(state, dc, area);
    return 1;
  }
  if (kind != kPictMetafile) {
    if (caretShown) HideCaret(state->hWnd);
    DrawBackgroundTiles(state, dc, state->scrollX, state->scrollY);
    if (caretShown) ShowCaret(state->hWnd);
    return 1;
  }

  // A metafile is played off-screen over the window's background and copied in one piece.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap =
      !!memory ? CreateCompatibleBitmap(dc, state->textWidth, state->textHeight) : HBITMAP{};
  if (!bitmap) {
    if (!!memory) DeleteDC(memory);
    return 0;
  }
  HBITMAP before = SelectObject(memory, bitmap);
  Fill(memory, area, state->windowBackColor);
  TilesOffScreen(state, memory, area);
  if (caretShown) HideCaret(state->hWnd);
  BitBlt(dc, state->scrollX, state->scrollY, state->textWidth, state->textHeight, memory, 0, 0,
         SRCCOPY);
  if (caretShown) ShowCaret(state->hWnd);
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return 1;
}

}  // namespace kal
