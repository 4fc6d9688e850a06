#include "user/ui_drawing.h"

#include <algorithm>

namespace platform::uidraw {

std::string WindowTextOf(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  if (n <= 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowText(hwnd, text.data(), n + 1);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

namespace {

HBRUSH ColorBrush(int sysColor) { return static_cast<HBRUSH>(static_cast<uint16_t>(sysColor + 1)); }

}  // namespace

RECT Inset(const RECT& r, int dx, int dy) {
  return MakeRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

void Fill(HDC dc, int left, int top, int right, int bottom, int sysColor) {
  if (right <= left || bottom <= top) return;
  RECT r = MakeRect(left, top, right, bottom);
  FillRect(dc, &r, ColorBrush(sysColor));
}

void Fill(HDC dc, const RECT& r, int sysColor) {
  Fill(dc, r.left, r.top, r.right, r.bottom, sysColor);
}

void Frame(HDC dc, const RECT& r, int sysColor) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(dc, r.left, r.top, r.right, r.top + 1, sysColor);
  Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, sysColor);
  Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, sysColor);
  Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, sysColor);
}

void RaisedFace(HDC dc, const RECT& r, int highlight, int shadow) {
  const int left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  Fill(dc, r, COLOR_BTNFACE);
  for (int i = 0; i < shadow; ++i) {
    Fill(dc, left + i, bottom - 1 - i, right - i, bottom - i, COLOR_BTNSHADOW);
    Fill(dc, right - 1 - i, top + i, right - i, bottom - i, COLOR_BTNSHADOW);
  }
  for (int i = 0; i < highlight; ++i) {
    Fill(dc, left, top + i, right - 1 - i, top + i + 1, COLOR_BTNHIGHLIGHT);
    Fill(dc, left + i, top, left + i + 1, bottom - 1 - i, COLOR_BTNHIGHLIGHT);
  }
}

void PressedFace(HDC dc, const RECT& r) {
  Fill(dc, r, COLOR_BTNFACE);
  Fill(dc, r.left, r.top, r.right, r.top + 1, COLOR_BTNSHADOW);
  Fill(dc, r.left, r.top, r.left + 1, r.bottom, COLOR_BTNSHADOW);
}

void DrawArrow(HDC dc, const RECT& box, Arrow dir, int sysColor, int size) {
  const int w = box.right - box.left, h = box.bottom - box.top;
  const int height = size > 0 ? size : std::max(1, std::min(w, h) / 4);
  const int cx = box.left + (w - 1) / 2, cy = box.top + (h - 1) / 2;
  for (int i = 0; i < height; ++i) {
    // Row i counts from the tip; the tip sits so the triangle is centred along its height.
    const int along = i - height / 2;
    switch (dir) {
      case Arrow::Up:
        Fill(dc, cx - i, cy + along, cx + i + 1, cy + along + 1, sysColor);
        break;
      case Arrow::Down:
        Fill(dc, cx - i, cy - along, cx + i + 1, cy - along + 1, sysColor);
        break;
      case Arrow::Left:
        Fill(dc, cx + along, cy - i, cx + along + 1, cy + i + 1, sysColor);
        break;
      case Arrow::Right:
        Fill(dc, cx - along, cy - i, cx - along + 1, cy + i + 1, sysColor);
        break;
    }
  }
}

}  // namespace platform::uidraw
