// The drag objects of page mode as far as focus changes and painting use them: freeing them
// by type, and showing or hiding the sizing handles of a picture or a frame by inversion.
// Dragging itself comes with the page layout.
#include <algorithm>

#include "pages/pages.h"
#include "wingdi.h"

namespace kal {

namespace {

constexpr int16_t kPictureHandles = 1;
constexpr int16_t kFrameHandles = 2;
constexpr int16_t kFrameMove = 3;

// Inverts the handle rectangles of the drag objects of the given types.
void InvertHandles(WindowState* state, int16_t firstType, int16_t lastType) {
  if (!state->dragObjects.items || !state->hDC) return;
  const int16_t count = std::max<int16_t>(state->dragObjects.count, 0);
  for (int16_t i = 0; i < count; ++i) {
    const DragObject& object = state->dragObjects.items[i];
    if (!object.inUse || object.type < firstType || object.type > lastType) continue;
    const int16_t handles = std::clamp<int16_t>(object.handleCount, 0, 4);
    for (int16_t h = 0; h < handles; ++h) InvertRect(state->hDC, &object.handles[h]);
  }
}

}  // namespace

int16_t ClearDragObjects(WindowState* state, int16_t firstType, int16_t lastType) {
  if (!state->dragObjects.items) return 1;
  const int16_t count = std::max<int16_t>(state->dragObjects.count, 0);
  for (int16_t i = 0; i < count; ++i) {
    DragObject& object = state->dragObjects.items[i];
    if (object.type >= firstType && object.type <= lastType) object.inUse = 0;
  }
  return 1;
}

int16_t TogglePictureHandles(WindowState* state) {
  InvertHandles(state, kPictureHandles, kPictureHandles);
  state->pictHandlesShown = state->pictHandlesShown ? 0 : 1;
  return 1;
}

int16_t ToggleFrameHandles(WindowState* state) {
  InvertHandles(state, kFrameHandles, kFrameMove);
  state->frameHandlesShown = state->frameHandlesShown ? 0 : 1;
  return 1;
}

// No drag is carried out yet: nothing was dragged.
int16_t TrackDrag(WindowState* state, int16_t, int16_t) {
  (void)state;
  return 0;
}

}  // namespace kal
