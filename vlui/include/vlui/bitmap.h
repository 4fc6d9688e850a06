// Bitmaps with their palette and raster operation, drawn whole, centred or in part, plainly,
// disabled (grey) or with one colour transparent; loaded from a resource, adopted from a
// handle or read from a .BMP file.
#pragma once

#include "vlui/palette.h"
#include "vlui_export.h"
#include "windows.h"

// ReadFromDisk's answers.
enum : int {
  kBmpReadError = 107,    // the file could not be read
  kBmpNoMemory = 111,     // out of memory, or no screen context; also a failed resource load
  kBmpNotUsable = 113,    // not a bitmap file this reader can use
};

class VLUI_API UIQMBitmap {
 public:
  UIQMBitmap(int resourceId, HINSTANCE instance, QMPaletteMgr* mgr, unsigned long rop);
  UIQMBitmap(HBITMAP bitmap, QMPaletteMgr* mgr, unsigned long rop);
  virtual ~UIQMBitmap();
  UIQMBitmap(const UIQMBitmap&) = delete;
  UIQMBitmap& operator=(const UIQMBitmap&) = delete;

  void DrawBitmap(HDC dc, int x, int y);
  void DrawBitmapCentered(HDC dc, const RECT& rect, int offset);
  void DrawPartialBitmap(HDC dc, int x, int y, int srcX, int srcY, int width, int height);
  void DrawDisabledBitmap(HDC dc, int x, int y);
  void DrawDisabledBitmapCentered(HDC dc, const RECT& rect, int offset);
  void DrawDisabledPartialBitmap(HDC dc, int x, int y, int srcX, int srcY, int width,
                                 int height);
  void DrawTransparentBitmap(HDC dc, int x, int y, unsigned long key);
  void DrawTransparentBitmapCentered(HDC dc, const RECT& rect, unsigned long key, int offset);
  void DrawTransparentPartialBitmap(HDC dc, int x, int y, int srcX, int srcY, int width,
                                    int height, unsigned long key);

  // 0, or kBmpReadError / kBmpNoMemory / kBmpNotUsable; the old bitmap stays on failure.
  int ReadFromDisk(char* path);

  HBITMAP Handle() const { return bitmap_; }
  HPALETTE Palette() const { return palette_; }
  int Error() const { return error_; }
  int Width() const;
  int Height() const;

 protected:
  void DrawWith(HBITMAP bitmap, HDC dc, int x, int y, int srcX, int srcY, int w, int h);
  HBITMAP bitmap_{};
  HPALETTE palette_{};
  int16_t error_ = 0;
  QMPaletteMgr* mgr_;
  unsigned long rop_;
};

// A strip of equal cells.
class VLUI_API UIQMArrayBitmap : public UIQMBitmap {
 public:
  UIQMArrayBitmap(int resourceId, HINSTANCE instance, QMPaletteMgr* mgr, int rows, int columns);
  UIQMArrayBitmap(HBITMAP bitmap, QMPaletteMgr* mgr, int rows, int columns);
  int CellHeight() const { return cellHeight_; }
  int CellWidth() const { return cellWidth_; }

 private:
  void Measure(int rows, int columns);
  int cellHeight_ = 0;
  int cellWidth_ = 0;
};
