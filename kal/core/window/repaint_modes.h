// The repaint modes: how much of the window the next pass of PaintWindow draws. A routine that
// changes what the window shows sets `repaintMode` and calls PaintWindow; every pass leaves the
// mode at kRepaintWindow.
#pragma once

#include <cstdint>

namespace kal {

// No text: the caret, ruler, status ribbon and scroll bars only (cursor moves that change
// nothing on screen).
constexpr int16_t kRepaintCaret = 1;
// The cursor line only; a pass falls back to kRepaintBelowCursor (page mode: the whole window)
// when the line's height changed.
constexpr int16_t kRepaintCursorLine = 2;
// The whole window: the default, and the mode every pass leaves behind.
constexpr int16_t kRepaintWindow = 3;
// From the screen row above the cursor row to the end (page mode: the whole window).
constexpr int16_t kRepaintBelowCursor = 5;
// Page mode: the lines from dragLineFrom to dragLineTo.
constexpr int16_t kRepaintLineRange = 6;
// The whole window after flushing the painted-segment cache.
constexpr int16_t kRepaintFlushed = 7;

}  // namespace kal
