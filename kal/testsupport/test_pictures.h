// Small pictures the tests put into picture slots.
#pragma once

#include <cstring>

#include "windows.h"
#include "wingdi.h"

namespace kaltest {

// A 2 x 2 bitmap, 24 bits: blue and yellow on top, red and green below.
inline void MakeDib(HGLOBAL* info, HGLOBAL* bits) {
  *info = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER));
  auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(*info));
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = 2;
  h->biHeight = 2;
  h->biPlanes = 1;
  h->biBitCount = 24;
  h->biCompression = BI_RGB;
  GlobalUnlock(*info);
  // Rows bottom-up, 8 bytes each (6 used), pixels blue, green, red.
  const BYTE rows[16] = {0,   0, 255, 0, 255, 0,   0, 0,   // red, green
                         255, 0, 0,   0, 255, 255, 0, 0};  // blue, yellow
  *bits = GlobalAlloc(GMEM_MOVEABLE, sizeof rows);
  std::memcpy(GlobalLock(*bits), rows, sizeof rows);
  GlobalUnlock(*bits);
}

}  // namespace kaltest
