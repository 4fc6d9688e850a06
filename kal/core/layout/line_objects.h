// The two end points of a line drawing object: a paragraph frame with the drawing-object flag
// 0x100 whose lineDirection tells which diagonal of its rectangle the line follows.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// Paragraph-frame flag of a line drawing object.
constexpr uint16_t kLineObjectFlag = 0x0100;

// Directions of a line object.
constexpr int16_t kLineHorizontal = 0;
constexpr int16_t kLineVertical = 1;
constexpr int16_t kLineRising = 2;   // bottom-left to top-right
constexpr int16_t kLineFalling = 3;  // top-left to bottom-right

// The ends, in screen pixels, of the line object a laid-out page frame shows. A skipped
// frame, or one that shows no line object, leaves the outputs as they are. 1.
int16_t GetFrameLineEnds(WindowState* state, int16_t frame, int16_t* x1, int16_t* y1, int16_t* x2,
                         int16_t* y2);
// The ends, in twips, of a line object from its own rectangle; a frame that is no line
// object leaves the outputs as they are. 1.
int16_t GetLineObjectEnds(WindowState* state, int16_t paraFrameId, int16_t* x1, int16_t* y1,
                          int16_t* x2, int16_t* y2);
// Stores the ends (twips) as the frame's rectangle and direction; a frame that is no line
// object is left as it is. 1.
int16_t SetLineObjectRect(WindowState* state, int16_t paraFrameId, int16_t x1, int16_t y1,
                          int16_t x2, int16_t y2);

}  // namespace kal
