// Device contexts: a wrapper of an HDC with the drawing calls the classes use, and the kinds
// that get and release their DC: of a window, of its client area, of a paint, of memory, of
// the screen, and created for a device.
#pragma once

#include "vlowl_export.h"
#include "owl/gdiobject.h"
#include "owl/geometry.h"
#include "windows.h"

namespace owl {

class VLOWL_API TDC {
 public:
  // Wraps a DC the caller keeps; nothing is released at the end.
  explicit TDC(HDC handle);
  virtual ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  operator HDC() const { return Handle; }
  HDC GetHDC() const { return Handle; }
  bool IsOK() const { return !!Handle; }

  int SaveDC() const { return ::SaveDC(Handle); }
  bool RestoreDC(int saved = -1) const { return ::RestoreDC(Handle, saved); }

  // Selecting keeps the first object each kind replaced, for the Restore calls (and the
  // destructor) to put back.
  void SelectObject(const TPen& pen);
  void SelectObject(const TBrush& brush);
  void SelectObject(const TFont& font);
  void SelectObject(const TBitmap& bitmap);
  void SelectPalette(const TPalette& palette, bool forceBackground = false);
  void SelectStockObject(int index);
  void RestorePen();
  void RestoreBrush();
  void RestoreFont();
  void RestoreBitmap();
  void RestorePalette();
  void RestoreObjects();

  COLORREF SetBkColor(COLORREF c) const { return ::SetBkColor(Handle, c); }
  COLORREF SetTextColor(COLORREF c) const { return ::SetTextColor(Handle, c); }
  int SetBkMode(int mode) const { return ::SetBkMode(Handle, mode); }
  int SetMapMode(int mode) const { return ::SetMapMode(Handle, mode); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(Handle, index); }
  bool GetTextMetrics(TEXTMETRIC& tm) const { return ::GetTextMetrics(Handle, &tm); }
  TSize GetTextExtent(const char* text, int count) const;

  bool TextOut(int x, int y, const char* text, int count = -1) const;
  int DrawText(const char* text, int count, TRect& rect, UINT format) const {
    return ::DrawText(Handle, text, count, &rect, format);
  }
  bool ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text,
                  int count = -1) const;
  bool FillRect(const TRect& rect, const TBrush& brush) const {
    return ::FillRect(Handle, &rect, brush) != 0;
  }
  bool FrameRect(const TRect& rect, const TBrush& brush) const {
    return ::FrameRect(Handle, &rect, brush) != 0;
  }
  bool Rectangle(const TRect& r) const { return ::Rectangle(Handle, r.left, r.top, r.right, r.bottom); }
  bool RoundRect(const TRect& r, const TPoint& corner) const {
    return ::RoundRect(Handle, r.left, r.top, r.right, r.bottom, corner.x, corner.y);
  }
  bool Polygon(const TPoint* points, int count) const { return ::Polygon(Handle, points, count); }
  bool MoveTo(int x, int y) const { return ::MoveToEx(Handle, x, y, nullptr); }
  bool LineTo(int x, int y) const { return ::LineTo(Handle, x, y); }
  void DrawFocusRect(const TRect& r) const { ::DrawFocusRect(Handle, &r); }
  bool PatBlt(const TRect& r, DWORD rop = PATCOPY) const {
    return ::PatBlt(Handle, r.left, r.top, r.Width(), r.Height(), rop);
  }
  bool BitBlt(int x, int y, int w, int h, const TDC& src, int srcX, int srcY,
              DWORD rop = SRCCOPY) const {
    return ::BitBlt(Handle, x, y, w, h, src, srcX, srcY, rop);
  }

 protected:
  TDC();
  HDC Handle;

 private:
  HPEN OrgPen{};
  HBRUSH OrgBrush{};
  HFONT OrgFont{};
  HBITMAP OrgBitmap{};
  HPALETTE OrgPalette{};
};

// GetWindowDC / ReleaseDC
class VLOWL_API TWindowDC : public TDC {
 public:
  explicit TWindowDC(HWND hwnd);
  ~TWindowDC() override;

 protected:
  TWindowDC() = default;
  HWND Hwnd{};
};

// GetDC / ReleaseDC
class VLOWL_API TClientDC : public TWindowDC {
 public:
  explicit TClientDC(HWND hwnd);
};

// The whole screen: GetDC of the desktop.
class VLOWL_API TScreenDC : public TWindowDC {
 public:
  TScreenDC();
};

// BeginPaint / EndPaint
class VLOWL_API TPaintDC : public TDC {
 public:
  explicit TPaintDC(HWND hwnd);
  ~TPaintDC() override;
  PAINTSTRUCT Ps;

 private:
  HWND Hwnd;
};

// CreateDC / DeleteDC
class VLOWL_API TCreatedDC : public TDC {
 public:
  TCreatedDC(const char* driver, const char* device, const char* output,
             const void* initData = nullptr);
  ~TCreatedDC() override;

 protected:
  TCreatedDC() = default;
};

// CreateCompatibleDC / DeleteDC
class VLOWL_API TMemoryDC : public TCreatedDC {
 public:
  TMemoryDC();  // compatible with the screen
  explicit TMemoryDC(const TDC& dc);
};

}  // namespace owl
