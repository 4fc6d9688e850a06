// Window update regions as regions. The window core keeps one update rectangle per window;
// RedrawWindow takes a region's rectangles one by one, and the update region reads back as
// that rectangle.
#include "gdi/dc.h"
#include "gdi/window_dcs.h"

using namespace platform;
using namespace platform::gdi;

namespace platform::gdi {

bool RegionRects(HRGN region, std::vector<RECT>& rects) {
  Region* r = LookupGdi<Region>(region, HandleKind::Region);
  if (!r) return false;
  rects.clear();
  for (const IRect& part : r->shape.Rects()) {
    rects.push_back(RECT{static_cast<int16_t>(part.left), static_cast<int16_t>(part.top),
                         static_cast<int16_t>(part.right), static_cast<int16_t>(part.bottom)});
  }
  return true;
}

}  // namespace platform::gdi

extern "C" {

// Null invalidates the whole client area.
void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Null validates the whole client area; a null window validates nothing.
void ValidateRgn(HWND hwnd, HRGN region) {
  if (hwnd == HWND{}) return;
  RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Sets the region to the window's update area (client coordinates) and answers its kind.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  Region* r = LookupGdi<Region>(region, HandleKind::Region);
  if (!r || !IsWindow(hwnd)) return ERROR;
  RECT update{};
  GetUpdateRect(hwnd, &update, erase);
  r->shape = RegionShape::FromRect(IRect{update.left, update.top, update.right, update.bottom});
  return r->shape.Complexity();
}

}  // extern "C"
