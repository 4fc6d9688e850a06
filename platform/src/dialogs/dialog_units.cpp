// Dialog base units: the pixels of four horizontal and eight vertical dialog units are the
// dialog font's average character width and height. Until fonts exist the faces a template
// may name measure as Windows 3.1 measured them on a VGA screen, from the table below.
#include <strings.h>

#include <cstdlib>

#include "dialogs/dialog_state.h"

namespace platform::dialogs {

namespace {

struct RasterSize {
  int points;
  int width;   // average character width, pixels
  int height;  // character height, pixels
};

// "MS Sans Serif" (and "Helv", its older name) comes in fixed raster sizes; a size between
// them takes the nearest.
constexpr RasterSize kSansSerif[] = {{8, 6, 13}, {10, 7, 16}, {12, 8, 20},
                                     {14, 10, 24}, {18, 12, 29}, {24, 16, 37}};

// The System font at VGA resolution.
constexpr SIZE kSystem{8, 16};

SIZE Nearest(int points) {
  const RasterSize* best = &kSansSerif[0];
  for (const RasterSize& r : kSansSerif)
    if (std::abs(r.points - points) < std::abs(best->points - points)) best = &r;
  return SIZE{static_cast<int16_t>(best->width), static_cast<int16_t>(best->height)};
}

// Any other face scales with its size: 96 pixels an inch plus leading, about 6/13 as wide.
SIZE Scaled(int points) {
  int height = MulDiv(points, 4, 3) + 2;
  if (height < 4) height = 4;
  int width = MulDiv(height, 6, 13);
  if (width < 1) width = 1;
  return SIZE{static_cast<int16_t>(width), static_cast<int16_t>(height)};
}

}  // namespace

SIZE BaseUnitsOfFace(const char* face, int pointSize) {
  if (!face || !*face || strcasecmp(face, "System") == 0) return kSystem;
  if (pointSize <= 0) pointSize = 8;
  if (pointSize > 0x7FFF) pointSize = 0x7FFF;
  if (strcasecmp(face, "MS Sans Serif") == 0 || strcasecmp(face, "Helv") == 0) return Nearest(pointSize);
  return Scaled(pointSize);
}

HFONT DialogFont(const char*, int) { return HFONT{}; }

int UnitsToPixelsX(const DialogState& st, int x) { return MulDiv(x, st.baseUnits.cx, 4); }
int UnitsToPixelsY(const DialogState& st, int y) { return MulDiv(y, st.baseUnits.cy, 8); }

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  if (!st || !rect) return FALSE;
  rect->left = static_cast<int16_t>(UnitsToPixelsX(*st, rect->left));
  rect->right = static_cast<int16_t>(UnitsToPixelsX(*st, rect->right));
  rect->top = static_cast<int16_t>(UnitsToPixelsY(*st, rect->top));
  rect->bottom = static_cast<int16_t>(UnitsToPixelsY(*st, rect->bottom));
  return TRUE;
}

DWORD GetDialogBaseUnits() {
  SIZE s = BaseUnitsOfFace(nullptr, 0);
  return static_cast<DWORD>(MAKELONG(s.cx, s.cy));
}

}  // extern "C"
