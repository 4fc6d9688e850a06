// Scrolling pixels: ScrollDC on any DC, and USER's ScrollWindow, which also moves the
// window's children and invalidates what the move uncovered.
#include <algorithm>
#include <optional>

#include "gdi/paint.h"
#include "gdi/screen.h"
#include "gdi/window_surfaces.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Moves the pixels of `area` (limited to `clip` and what the DC may draw on) by (dx, dy)
// device pixels; pixels land only inside the clip. Answers the part of the area, within the
// clip, that no moved pixel covers: what must be drawn again.
RegionShape ScrollPixels(DC& d, int dx, int dy, const IRect& area,
                         const std::optional<IRect>& clip) {
  RegionShape drawable = DrawableArea(d);
  RegionShape limit =
      clip ? RegionShape::Combine(drawable, RegionShape::FromRect(*clip), RGN_AND) : drawable;
  RegionShape scrolled = RegionShape::Combine(RegionShape::FromRect(area), limit, RGN_AND);
  RegionShape landed = scrolled;
  landed.Offset(dx, dy);
  landed = RegionShape::Combine(landed, limit, RGN_AND);
  if (!landed.Empty() && (dx != 0 || dy != 0)) {
    std::vector<uint32_t> before = d.surface->pixels;
    int stride = d.surface->width;
    for (const IRect& r : landed.Rects()) {
      for (int32_t y = r.top; y < r.bottom; ++y) {
        uint32_t* row = d.surface->Row(y + d.originY) + d.originX;
        const uint32_t* from =
            before.data() + static_cast<size_t>(y - dy + d.originY) * stride + d.originX;
        for (int32_t x = r.left; x < r.right; ++x) row[x] = from[x - dx];
      }
    }
  }
  return RegionShape::Combine(scrolled, landed, RGN_DIFF);
}

RECT ToRect(const IRect& r) {
  return RECT{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
              static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom)};
}

}  // namespace

extern "C" {

// dx, dy and the rectangles are logical; the update region and rectangle come back in device
// (client) units, whatever the mapping mode. A null scroll rectangle scrolls everything the
// DC draws on.
BOOL ScrollDC(HDC dc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update,
              LPRECT updateRect) {
  DC* d = LookupDC(dc);
  if (!d || !d->surface) return FALSE;
  int ddx = LogicalToDeviceX(*d, dx), ddy = LogicalToDeviceY(*d, dy);
  IRect area = scroll ? DeviceRect(*d, scroll->left, scroll->top, scroll->right, scroll->bottom)
                      : DrawableArea(*d).Bounds();
  std::optional<IRect> clipRect;
  if (clip) clipRect = DeviceRect(*d, clip->left, clip->top, clip->right, clip->bottom);
  RegionShape uncovered = ScrollPixels(*d, ddx, ddy, area, clipRect);
  if (Region* r = LookupGdi<Region>(update, HandleKind::Region)) r->shape = uncovered;
  if (updateRect) *updateRect = ToRect(uncovered.Bounds());
  LogCall(*d, "ScrollDC", {ddx, ddy, area.left, area.top, area.right, area.bottom});
  return TRUE;
}

// Everything is in client coordinates. Without a scroll rectangle the whole client area
// moves, children and the pending update area with it.
void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip) {
  if (!IsWindow(hwnd)) return;
  DC temp;  // the client area with no mapping or clipping of a program's
  temp.kind = DCKind::Window;
  temp.window = hwnd;
  temp.caps = ScreenCaps();
  RefreshWindowDC(temp);
  temp.logging = false;
  if (!temp.surface) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  IRect area = scroll ? IRect{scroll->left, scroll->top, scroll->right, scroll->bottom}
                      : IRect{client.left, client.top, client.right, client.bottom};
  std::optional<IRect> clipRect;
  if (clip) clipRect = IRect{clip->left, clip->top, clip->right, clip->bottom};

  RECT pending{};
  bool hadUpdate = GetUpdateRect(hwnd, &pending, FALSE) && !scroll;
  RegionShape uncovered = ScrollPixels(temp, dx, dy, area, clipRect);

  if (!scroll) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c != HWND{}; c = GetWindow(c, GW_HWNDNEXT)) {
      children.push_back(c);
    }
    for (HWND c : children) {
      RECT r{};
      GetWindowRect(c, &r);
      POINT topLeft{r.left, r.top};
      ScreenToClient(hwnd, &topLeft);
      SetWindowPos(c, HWND{}, topLeft.x + dx, topLeft.y + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (hadUpdate) {
    ValidateRect(hwnd, &pending);
    RECT moved = pending;
    OffsetRect(&moved, dx, dy);
    if (IntersectRect(&moved, &moved, &client)) InvalidateRect(hwnd, &moved, TRUE);
  }
  for (const IRect& r : uncovered.Rects()) {
    RECT rect = ToRect(r);
    InvalidateRect(hwnd, &rect, TRUE);
  }
}

}  // extern "C"
