// Helpers the output layer's files share.
#pragma once

#include "output/output_layer.h"

namespace vlrpt::output {

// The brush, pen and font selected in the context now (left selected).
MadeObjects SelectedObjects(HDC dc);
void SelectMadeObjects(HDC dc, const MadeObjects& made);
// Deselects and deletes every cached font.
void EmptyFontCache();
// Deletes the pen, the solid brush and the pattern brushes made by the layer.
void DeletePenAndBrushes();
// A point of the current page as drawn: turned to (y, page height - x) with the turn flag.
POINT Turned(int x, int y);
// A rectangle as drawn (corners turned, then ordered).
RECT TurnedRect(int left, int top, int right, int bottom);

}  // namespace vlrpt::output

namespace vlrpt::output {
// The pattern brush for pattern lines (by the device's resolution) and the all-ink brush
// for bar codes, made on first use; null when they cannot be made.
HBRUSH PatternBrush();
HBRUSH InkBrush();
}  // namespace vlrpt::output
