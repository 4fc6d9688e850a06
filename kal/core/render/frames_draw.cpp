// Drawing objects, paragraph boxes and the background picture. Not drawn yet: frames hold
// no drawing objects and windows no background picture until the page layout and the
// picture commands make them, so each call draws nothing; the background answers 0 when a
// picture is set (it was not drawn).
#include "core/render/frames_draw.h"

namespace kal {

// Draws nothing yet; 1 as for a frame that is no drawing object.
int16_t DrawLineObject(WindowState*, HDC, int16_t) { return 1; }

// Draws nothing yet; 1 as for a frame that is no drawing object.
int16_t DrawFrameObject(WindowState*, HDC, int16_t) { return 1; }

// Draws no box lines yet; 1.
int16_t DrawParaBorders(WindowState*, HDC, const RECT*, int16_t) { return 1; }

// Nothing to draw without a background picture (1); one that is set is not drawn yet (0).
int16_t DrawBackgroundPicture(WindowState* state, HDC) {
  return state && state->bkPictId > 0 ? 0 : 1;
}

// Draws no tiles yet; 1.
int16_t DrawBackgroundTiles(WindowState*, HDC, int16_t, int16_t) { return 1; }

}  // namespace kal
