// GDI objects: each kind's ways of making its handle.
#include "owl/dc.h"
#include "owl/gdiobject.h"

namespace owl {

// ShouldDelete marks ownership: the constructors that make a handle pass true, those that take one
// leave the choice to their caller.
TGdiObject::~TGdiObject() {
  if (ShouldDelete && Handle != HGDIOBJ{}) ::DeleteObject(Handle);
}

TPen::TPen(HPEN handle, bool autoDelete) : TGdiObject(handle, autoDelete) {}
// CreatePen takes style, width and colour, the reverse of this constructor's order.
TPen::TPen(COLORREF color, int width, int style)
    : TGdiObject(::CreatePen(style, width, color), true) {}
TPen::TPen(const LOGPEN* logPen) : TGdiObject(::CreatePenIndirect(logPen), true) {}

TBrush::TBrush(HBRUSH handle, bool autoDelete) : TGdiObject(handle, autoDelete) {}
TBrush::TBrush(COLORREF color) : TGdiObject(::CreateSolidBrush(color), true) {}
TBrush::TBrush(COLORREF color, int hatchStyle)
    : TGdiObject(::CreateHatchBrush(hatchStyle, color), true) {}
TBrush::TBrush(HBITMAP pattern) : TGdiObject(::CreatePatternBrush(pattern), true) {}

TFont::TFont(HFONT handle, bool autoDelete) : TGdiObject(handle, autoDelete) {}
TFont::TFont(const LOGFONT* logFont) : TGdiObject(::CreateFontIndirect(logFont), true) {}
// The arguments are reordered for CreateFont: the three style flags follow the weight, and pitch
// and face name go last.
TFont::TFont(const char* facename, int height, int width, int escapement, int orientation,
             int weight, BYTE pitchAndFamily, BYTE italic, BYTE underline, BYTE strikeout,
             BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality)
    : TGdiObject(::CreateFont(height, width, escapement, orientation, weight, italic, underline,
                              strikeout, charSet, outputPrecision, clipPrecision, quality,
                              pitchAndFamily, facename),
                 true) {}
bool TFont::GetObject(LOGFONT& logFont) const {
  return ::GetObject(Handle, sizeof logFont, &logFont) != 0;
}

TBitmap::TBitmap(HBITMAP handle, bool autoDelete) : TGdiObject(handle, autoDelete) {}
TBitmap::TBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
    : TGdiObject(::CreateBitmap(width, height, planes, bitCount, bits), true) {}
// The new bitmap takes its colour format from dc. A fresh memory DC holds a one-bit bitmap, so a
// bitmap made from it is monochrome.
TBitmap::TBitmap(const TDC& dc, int width, int height)
    : TGdiObject(::CreateCompatibleBitmap(dc, width, height), true) {}
TBitmap::TBitmap(HINSTANCE instance, TResId resId)
    : TGdiObject(::LoadBitmap(instance, resId), true) {}

namespace {
BITMAP InfoOf(HGDIOBJ h) {
  // Zeroed first, so that a null handle or a failed query gives 0 for width, height and depth.
  BITMAP bm{};
  if (h != HGDIOBJ{}) ::GetObject(h, sizeof bm, &bm);
  return bm;
}
}  // namespace

int TBitmap::Width() const { return InfoOf(Handle).bmWidth; }
int TBitmap::Height() const { return InfoOf(Handle).bmHeight; }
// Bits of a single plane; the full depth is this times bmPlanes.
int TBitmap::BitsPixel() const { return InfoOf(Handle).bmBitsPixel; }

TPalette::TPalette(HPALETTE handle, bool autoDelete) : TGdiObject(handle, autoDelete) {}
TPalette::TPalette(const LOGPALETTE* logPalette)
    : TGdiObject(::CreatePalette(logPalette), true) {}
UINT TPalette::GetNumEntries() const {
  // For a palette GetObject writes its entry count as a WORD; n stays 0 if the call fails.
  WORD n = 0;
  ::GetObject(Handle, sizeof n, &n);
  return n;
}

TRegion::TRegion(HRGN handle, bool autoDelete) : TGdiObject(handle, autoDelete) {}
// The right and bottom edges lie outside the region: one made from (0, 0, 10, 10) contains (9, 9)
// but not (10, 10).
TRegion::TRegion(const TRect& rect)
    : TGdiObject(::CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom), true) {}
bool TRegion::Contains(const TPoint& p) const { return ::PtInRegion(*this, p.x, p.y); }

}  // namespace owl
