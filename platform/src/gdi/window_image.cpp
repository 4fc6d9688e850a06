// Pictures of windows: a window's surface with its visible children laid over it at their
// places (each clipped to its parent's client area), written as a PNG file.
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "gdi/window_surfaces.h"
#include "vlplatform/gdi.h"

namespace platform::gdi {

namespace {

// Copies the window at (x, y) of the canvas, within `clip` (canvas coordinates), then its
// children from the bottom of the z-order up.
void Compose(HWND hwnd, Surface& canvas, int x, int y, IRect clip) {
  WindowGeometry g = GeometryOf(hwnd);
  WindowPixels own = WindowSurface(hwnd);
  if (!g.valid || !own.surface) return;
  // Only the part of the window its surface holds is copied.
  IRect box =
      clip.And(IRect{x + own.area.left, y + own.area.top, x + own.area.right, y + own.area.bottom});
  for (int32_t cy = box.top; cy < box.bottom; ++cy) {
    if (box.Empty()) break;
    std::copy_n(own.surface->Row(cy - y - own.area.top) + (box.left - x - own.area.left),
                box.right - box.left, canvas.Row(cy) + box.left);
  }
  IRect client{x + g.clientX, y + g.clientY, x + g.clientX + g.clientWidth,
               y + g.clientY + g.clientHeight};
  IRect inner{std::max(clip.left, client.left), std::max(clip.top, client.top),
              std::min(clip.right, client.right), std::min(clip.bottom, client.bottom)};
  if (inner.Empty()) return;
  std::vector<HWND> children;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c != HWND{}; c = GetWindow(c, GW_HWNDNEXT)) {
    children.push_back(c);
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!(static_cast<DWORD>(GetWindowLong(*it, GWL_STYLE)) & WS_VISIBLE)) continue;
    WindowGeometry cg = GeometryOf(*it);
    if (!cg.valid) continue;
    Compose(*it, canvas, x + (cg.screenX - g.screenX), y + (cg.screenY - g.screenY), inner);
  }
}

bool WritePng(const Surface& image, const std::string& path) {
  int w = std::max(1, image.width), h = std::max(1, image.height);
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return false;
  }
  cairo_surface_flush(png);
  unsigned char* data = cairo_image_surface_get_data(png);
  int stride = cairo_image_surface_get_stride(png);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) row[x] = image.Get(x, y) | 0xFF000000u;
  }
  cairo_surface_mark_dirty(png);
  bool ok = cairo_surface_write_to_png(png, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(png);
  return ok;
}

}  // namespace

}  // namespace platform::gdi

namespace platform {

bool SaveWindowImage(HWND hwnd, const std::string& pngPath) {
  gdi::WindowGeometry g = gdi::GeometryOf(hwnd);
  // A picture larger than a surface may be cannot be had.
  if (!g.valid || pngPath.empty() || !gdi::SurfaceFits(g.width, g.height)) return false;
  gdi::Surface canvas(g.width, g.height, 0xFFFFFF);
  gdi::Compose(hwnd, canvas, 0, 0, gdi::IRect{0, 0, g.width, g.height});
  return gdi::WritePng(canvas, pngPath);
}

}  // namespace platform
