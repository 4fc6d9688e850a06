// Shared by the GDI tests: pictures of a DC's pixels as text, and a plain window to draw on.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vlplatform/gdi.h"
#include "windows.h"

namespace gditest {

// Pixels of a device rectangle as rows of characters: each colour of the legend as its
// character, any other colour as '?'.
inline std::vector<std::string> Picture(HDC dc, int left, int top, int width, int height,
                                        const std::map<COLORREF, char>& legend) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      auto it = legend.find(GetPixel(dc, x, y));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// Black as '#', white as '.'.
inline std::vector<std::string> Ink(HDC dc, int left, int top, int width, int height) {
  return Picture(dc, left, top, width, height, {{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}});
}

// A display DC of a true-colour screen, so that every colour is drawn as asked; cleared to
// white. The screen's depth must be set before the first DC, so each test that uses this
// runs in a process of its own (as every test here does).
inline HDC TrueColorScreen() {
  platform::gdi::SetScreenDepth(24);
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  PatBlt(dc, 0, 0, 640, 480, WHITENESS);
  return dc;
}

inline int CountColor(HDC dc, int left, int top, int width, int height, COLORREF color) {
  int n = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) n += GetPixel(dc, x, y) == color ? 1 : 0;
  }
  return n;
}

inline LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers a window class of the given style (and background) once per name.
inline void RegisterTestClass(const char* name, UINT style, HBRUSH background = HBRUSH{},
                              WNDPROC proc = PlainProc) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace gditest
