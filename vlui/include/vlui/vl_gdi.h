// Drawing helpers: the disabled form of a bitmap, pastel brushes, 3-D rectangles, rectangle
// and point conversions, combo box sizing.
#pragma once

#include "vlui_export.h"
#include "windows.h"

class VLUI_API VLGdi {
 public:
  // A new bitmap of the same size: dark pixels grey, all others light grey; 0 on failure.
  static HBITMAP CreateDisabledBitmap(HBITMAP bitmap);
  // A solid brush, or on displays of fewer than 256 colours a pattern of VLUI's pastel
  // bitmaps for the pastels that have one.
  static HBRUSH CreatePastelBrush(HDC dc, COLORREF color);
  // Sunken (1): right and bottom white, left and top button shadow; raised (0) the reverse.
  static void Draw3DRect(HDC dc, RECT rect, int sunken);
  static void FillRectWithBackgnd(HDC dc, RECT rect);
  static void ScreenToClientRect(HWND hwnd, RECT& rect);
  static void ClientToScreenRect(HWND hwnd, RECT& rect);
  static void ClientToParent(HWND hwnd, POINT& point);
  static void ParentToClient(HWND hwnd, POINT& point);
  static void SetCBToExactSize(HWND dialog, int comboId, int items);
};
