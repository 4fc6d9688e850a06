// Shared by the painting tests: a window saved with SaveWindowImage and read back, with its
// pixels as COLORREFs, and where a child lies in that picture.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "vltest.h"
#include "vlplatform/gdi.h"
#include "windows.h"

namespace painttest {

class Picture {
 public:
  // Saves the window (with its children) and reads the PNG back.
  explicit Picture(HWND hwnd, const std::string& name = "window") {
    path_ = vltest::MakeScratchDir("painting_" + name) + "/" + name + ".png";
    if (!platform::SaveWindowImage(hwnd, path_)) return;
    png_ = cairo_image_surface_create_from_png(path_.c_str());
    if (cairo_surface_status(png_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(png_);
      png_ = nullptr;
    }
  }
  ~Picture() {
    if (png_) cairo_surface_destroy(png_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return png_ != nullptr; }
  const std::string& path() const { return path_; }
  int width() const { return png_ ? cairo_image_surface_get_width(png_) : 0; }
  int height() const { return png_ ? cairo_image_surface_get_height(png_) : 0; }

  // The pixel as a COLORREF; CLR_INVALID outside the picture.
  COLORREF At(int x, int y) const {
    if (!png_ || x < 0 || y < 0 || x >= width() || y >= height()) return CLR_INVALID;
    const unsigned char* data = cairo_image_surface_get_data(png_);
    const int stride = cairo_image_surface_get_stride(png_);
    uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Pixels of a colour in a rectangle.
  int Count(const RECT& r, COLORREF color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == color ? 1 : 0;
    return n;
  }

 private:
  std::string path_;
  cairo_surface_t* png_ = nullptr;
};

// A window's rectangle in the picture of `top` (window coordinates of `top`).
inline RECT PlaceIn(HWND top, HWND child) {
  RECT t{}, c{};
  GetWindowRect(top, &t);
  GetWindowRect(child, &c);
  return RECT{static_cast<int16_t>(c.left - t.left), static_cast<int16_t>(c.top - t.top),
              static_cast<int16_t>(c.right - t.left), static_cast<int16_t>(c.bottom - t.top)};
}

// A window's client area in the picture of `top`.
inline RECT ClientIn(HWND top, HWND child) {
  RECT t{}, c{};
  GetWindowRect(top, &t);
  GetClientRect(child, &c);
  POINT o{0, 0};
  ClientToScreen(child, &o);
  int x = o.x - t.left, y = o.y - t.top;
  return RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + c.right),
              static_cast<int16_t>(y + c.bottom)};
}

// The screen in true colour, so that every colour shows as asked (set before the first DC).
inline void TrueColor() { platform::gdi::SetScreenDepth(24); }

// Paints whatever waits to be painted, as the message loop would.
inline void PaintAll(HWND hwnd) {
  UpdateWindow(hwnd);
  MSG m;
  for (int i = 0; i < 1000 && PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

inline COLORREF Sys(int index) { return GetSysColor(index); }

}  // namespace painttest
