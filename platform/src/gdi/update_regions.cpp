// Window update regions as regions. The window core keeps one update rectangle per window,
// so a region invalidates (or validates) its rectangles one by one and the update region
// reads back as that rectangle.
#include "gdi/dc.h"

using namespace platform;
using namespace platform::gdi;

namespace {

RECT ToRect(const IRect& r) {
  return RECT{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
              static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom)};
}

}  // namespace

extern "C" {

// Null invalidates the whole client area.
void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (region == HRGN{}) {
    InvalidateRect(hwnd, nullptr, erase);
    return;
  }
  Region* r = LookupGdi<Region>(region, HandleKind::Region);
  if (!r) return;
  for (const IRect& part : r->shape.Rects()) {
    RECT rect = ToRect(part);
    InvalidateRect(hwnd, &rect, erase);
  }
}

void ValidateRgn(HWND hwnd, HRGN region) {
  if (region == HRGN{}) {
    ValidateRect(hwnd, nullptr);
    return;
  }
  Region* r = LookupGdi<Region>(region, HandleKind::Region);
  if (!r) return;
  for (const IRect& part : r->shape.Rects()) {
    RECT rect = ToRect(part);
    ValidateRect(hwnd, &rect);
  }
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
