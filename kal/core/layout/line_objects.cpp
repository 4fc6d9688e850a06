// The end points of line drawing objects, read from and stored into their rectangles.
#include "core/layout/line_objects.h"

#include <algorithm>
#include <utility>

#include "core/layout/geometry.h"

namespace kal {

namespace {

// The paragraph frame of an id when it is a line object; slot 0 is "no frame".
ParaFrame* LineObject(WindowState* state, int16_t id) {
  Table<ParaFrame>& t = state->paraFrames;
  if (!t.items || id < 1 || id >= t.count || id > t.capacity) return nullptr;
  ParaFrame* frame = &t.items[id];
  return (frame->frameFlags & kLineObjectFlag) ? frame : nullptr;
}

// The ends of the rectangle's line for the direction, written where there is an output.
void PutEnds(int left, int top, int width, int height, int16_t direction, int16_t* x1, int16_t* y1,
             int16_t* x2, int16_t* y2) {
  int ax = left, bx = left + width;
  int ay = top, by = top + height;
  switch (direction) {
    case kLineHorizontal:
      by = ay;
      break;
    case kLineVertical:
      bx = ax;
      break;
    case kLineRising:
      std::swap(ay, by);
      break;
    default:
      break;  // falling: corner to corner as the rectangle lies
  }
  if (x1) *x1 = static_cast<int16_t>(ax);
  if (y1) *y1 = static_cast<int16_t>(ay);
  if (x2) *x2 = static_cast<int16_t>(bx);
  if (y2) *y2 = static_cast<int16_t>(by);
}

}  // namespace

int16_t GetFrameLineEnds(WindowState* state, int16_t frame, int16_t* x1, int16_t* y1, int16_t* x2,
                         int16_t* y2) {
  const PageFrame* page = LaidOutFrame(state, frame);
  if (!page || page->kind != 0) return 1;
  const ParaFrame* object = LineObject(state, page->paraFrameId);
  if (!object) return 1;
  PutEnds(page->screenX, page->screenY, page->width, page->height, object->lineDirection, x1, y1,
          x2, y2);
  return 1;
}

int16_t GetLineObjectEnds(WindowState* state, int16_t paraFrameId, int16_t* x1, int16_t* y1,
                          int16_t* x2, int16_t* y2) {
  const ParaFrame* object = LineObject(state, paraFrameId);
  if (!object) return 1;
  // The frame's own rectangle: x, its top y (`y`) and its size.
  PutEnds(object->x, object->y, object->width, object->height, object->lineDirection, x1, y1, x2,
          y2);
  return 1;
}

int16_t SetLineObjectRect(WindowState* state, int16_t paraFrameId, int16_t x1, int16_t y1,
                          int16_t x2, int16_t y2) {
  ParaFrame* object = LineObject(state, paraFrameId);
  if (!object) return 1;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Ends more than 32767 twips apart would not fit the size words: the size is kept there.
  const auto size = [](int a, int b) { return static_cast<int16_t>(std::min(b - a, 32767)); };
  object->x = x1;
  object->width = size(x1, x2);
  object->y = std::min(y1, y2);
  object->height = size(std::min(y1, y2), std::max(y1, y2));
  int16_t direction = y1 >= y2 ? kLineRising : kLineFalling;
  if (y1 == y2) direction = kLineHorizontal;
  if (x1 == x2) direction = kLineVertical;
  object->lineDirection = direction;
  // The second height word follows the height.
  object->heightOnPage = object->height;
  return 1;
}

}  // namespace kal
