// What tests read of GDI that the calls themselves cannot show: the drawing log, pictures of
// windows, and the screen's settings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "windows.h"
#include "wingdi.h"

namespace platform {

// Writes the window with its children, as they were last drawn, as a PNG file.
VLPLATFORM_API bool SaveWindowImage(HWND hwnd, const std::string& pngPath);

namespace gdi {

// One logged drawing call, in device units of the DC it was made on.
struct DrawLogEntry {
  std::string call;       // "Rectangle", "ExtTextOut", "BitBlt", "PlayMetaFile" ...
  std::vector<int> args;  // the call's coordinates and sizes, in device units
  std::string text;       // text calls: the text drawn
  std::string face;       // the selected font's face as matched, and its height in pixels
  int fontHeight = 0;
  int escapement = 0;
  COLORREF textColor = 0, bkColor = 0;
  int bkMode = 0, rop2 = 0;
  int pixels = 0;  // pixels the call wrote
};

// Logs every call made on any DC of the window (and of its paints) from now on.
VLPLATFORM_API void StartWindowLog(HWND hwnd);
VLPLATFORM_API std::vector<DrawLogEntry> WindowLog(HWND hwnd);
VLPLATFORM_API void StopWindowLog(HWND hwnd);
// Logs the calls made on one DC (memory, printer, metafile playback targets ...).
VLPLATFORM_API void StartDCLog(HDC dc);
VLPLATFORM_API std::vector<DrawLogEntry> DCLog(HDC dc);

// The screen: 640x480 at 96 dpi, 8 bits per pixel (a palette device) unless a test asks
// for 4, 16 or 24 before the first DC is made.
VLPLATFORM_API void SetScreenDepth(int bitsPerPixel);
VLPLATFORM_API void SetScreenSize(int width, int height);

// Live GDI objects of every kind (DCs, pens, brushes, fonts, bitmaps, palettes, regions,
// metafiles), for leak checks.
VLPLATFORM_API size_t LiveObjects();

}  // namespace gdi
}  // namespace platform
