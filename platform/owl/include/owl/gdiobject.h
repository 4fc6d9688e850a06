// GDI objects that delete their handle with them, unless they were given a handle they do not
// own.
#pragma once

#include "vlowl_export.h"
#include "owl/geometry.h"
#include "owl/resid.h"
#include "windows.h"

namespace owl {

// Gives pens, brushes, fonts, bitmaps, palettes and regions one base that stores the handle
// untyped beside an ownership flag. The derived classes cast the handle back to their own GDI type
// in a conversion operator, so an object can be passed straight to a Windows call. TDC takes the
// drawing objects by reference and selects what GetHandle answers.
class TDC;

// Copying is forbidden because two objects would then hold one handle with the same flag, and both
// could delete it.
class VLOWL_API TGdiObject {
 public:
  virtual ~TGdiObject();
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  HGDIOBJ GetHandle() const { return Handle; }
  // Tests only for a null handle, so it cannot tell that a handle was deleted elsewhere.
  bool IsOK() const { return !!Handle; }

 protected:
  // Any kind of GDI handle.
  template <class H>
  TGdiObject(H handle, bool autoDelete)
      : Handle(static_cast<HGDIOBJ>(handle)), ShouldDelete(autoDelete) {}
  // The casts in the derived classes are valid only while each class stores its own kind of handle
  // here.
  HGDIOBJ Handle;
  // The constructors that wrap a handle default this to false; pass true to hand the handle over.
  bool ShouldDelete;
};

class VLOWL_API TPen : public TGdiObject {
 public:
  explicit TPen(HPEN handle, bool autoDelete = false);
  TPen(COLORREF color, int width = 1, int style = PS_SOLID);
  explicit TPen(const LOGPEN* logPen);
  operator HPEN() const { return static_cast<HPEN>(Handle); }
};

class VLOWL_API TBrush : public TGdiObject {
 public:
  explicit TBrush(HBRUSH handle, bool autoDelete = false);
  explicit TBrush(COLORREF color);
  TBrush(COLORREF color, int hatchStyle);
  explicit TBrush(HBITMAP pattern);  // a pattern brush
  operator HBRUSH() const { return static_cast<HBRUSH>(Handle); }
};

class VLOWL_API TFont : public TGdiObject {
 public:
  explicit TFont(HFONT handle, bool autoDelete = false);
  explicit TFont(const LOGFONT* logFont);
  TFont(const char* facename, int height, int width = 0, int escapement = 0,
        int orientation = 0, int weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH,
        BYTE italic = FALSE, BYTE underline = FALSE, BYTE strikeout = FALSE,
        BYTE charSet = ANSI_CHARSET, BYTE outputPrecision = OUT_DEFAULT_PRECIS,
        BYTE clipPrecision = CLIP_DEFAULT_PRECIS, BYTE quality = DEFAULT_QUALITY);
  operator HFONT() const { return static_cast<HFONT>(Handle); }
  bool GetObject(LOGFONT& logFont) const;
};

class VLOWL_API TBitmap : public TGdiObject {
 public:
  explicit TBitmap(HBITMAP handle, bool autoDelete = false);
  // The defaults describe a monochrome bitmap: one plane of one bit per pixel.
  TBitmap(int width, int height, UINT planes = 1, UINT bitCount = 1, const void* bits = nullptr);
  TBitmap(const TDC& dc, int width, int height);  // compatible with the DC
  TBitmap(HINSTANCE instance, TResId resId);      // LoadBitmap
  operator HBITMAP() const { return static_cast<HBITMAP>(Handle); }
  int Width() const;
  int Height() const;
  TSize Size() const { return TSize(Width(), Height()); }
  int BitsPixel() const;
};

class VLOWL_API TPalette : public TGdiObject {
 public:
  explicit TPalette(HPALETTE handle, bool autoDelete = false);
  explicit TPalette(const LOGPALETTE* logPalette);
  operator HPALETTE() const { return static_cast<HPALETTE>(Handle); }
  UINT GetNumEntries() const;
};

class VLOWL_API TRegion : public TGdiObject {
 public:
  explicit TRegion(HRGN handle, bool autoDelete = false);
  explicit TRegion(const TRect& rect);
  operator HRGN() const { return static_cast<HRGN>(Handle); }
  bool Contains(const TPoint& p) const;
};

}  // namespace owl
