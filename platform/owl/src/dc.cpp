// Device contexts: selection with restore, and the kinds that get and release their DC.
#include "owl/dc.h"

#include <cstring>

namespace owl {

// Wraps device contexts so that whatever was selected into one is put back before it is given up.
// The first selection of each kind records the object found in the DC, and RestoreObjects selects
// those originals again. The derived destructors restore, then release the DC in the way that
// matches how it was obtained, then clear Handle, which makes the base destructor's own
// RestoreObjects return at once.
TDC::TDC() : Handle() {}
TDC::TDC(HDC handle) : Handle(handle) {}

TDC::~TDC() { RestoreObjects(); }

namespace {
template <class H>
void Keep(H& org, HGDIOBJ previous) {
  // Only the first object replaced is the DC's original: after selecting pen A and then pen B, the
  // one kept is the pen from before A. A failed selection answers null and leaves the slot open.
  if (org == H{}) org = static_cast<H>(previous);
}
}  // namespace

// GDI objects must not be deleted while selected, so the pen has to outlive its selection.
// Declaring it before the DC does this, since locals are destroyed in reverse order.
void TDC::SelectObject(const TPen& pen) { Keep(OrgPen, ::SelectObject(Handle, pen.GetHandle())); }
void TDC::SelectObject(const TBrush& brush) {
  Keep(OrgBrush, ::SelectObject(Handle, brush.GetHandle()));
}
void TDC::SelectObject(const TFont& font) {
  Keep(OrgFont, ::SelectObject(Handle, font.GetHandle()));
}
void TDC::SelectObject(const TBitmap& bitmap) {
  Keep(OrgBitmap, ::SelectObject(Handle, bitmap.GetHandle()));
}
void TDC::SelectPalette(const TPalette& palette, bool forceBackground) {
  // Palettes need their own call because SelectObject does not accept them.
  HPALETTE previous = ::SelectPalette(Handle, palette, forceBackground);
  if (OrgPalette == HPALETTE{}) OrgPalette = previous;
}
void TDC::SelectStockObject(int index) {
  HGDIOBJ obj = GetStockObject(index);
  HGDIOBJ previous = ::SelectObject(Handle, obj);
  // The handle returned is untyped, so the index decides which slot keeps it.
  switch (index) {
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
      Keep(OrgPen, previous);
      break;
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case OEM_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      Keep(OrgFont, previous);
      break;
    default:
      Keep(OrgBrush, previous);
      break;
  }
}

void TDC::RestorePen() {
  if (OrgPen != HPEN{}) ::SelectObject(Handle, OrgPen);
  // Clearing the slot makes a second restore do nothing and lets the next selection record an
  // original afresh.
  OrgPen = HPEN{};
}
void TDC::RestoreBrush() {
  if (OrgBrush != HBRUSH{}) ::SelectObject(Handle, OrgBrush);
  OrgBrush = HBRUSH{};
}
void TDC::RestoreFont() {
  if (OrgFont != HFONT{}) ::SelectObject(Handle, OrgFont);
  OrgFont = HFONT{};
}
void TDC::RestoreBitmap() {
  if (OrgBitmap != HBITMAP{}) ::SelectObject(Handle, OrgBitmap);
  OrgBitmap = HBITMAP{};
}
void TDC::RestorePalette() {
  if (OrgPalette != HPALETTE{}) ::SelectPalette(Handle, OrgPalette, FALSE);
  OrgPalette = HPALETTE{};
}
void TDC::RestoreObjects() {
  if (Handle == HDC{}) return;
  RestorePen();
  RestoreBrush();
  RestoreFont();
  RestoreBitmap();
  RestorePalette();
}

TSize TDC::GetTextExtent(const char* text, int count) const {
  // Zeroed so that a call that fails without writing gives an empty size. A negative count means
  // the text is null-terminated and its length is measured.
  SIZE s{};
  ::GetTextExtentPoint(Handle, text, count < 0 ? static_cast<int>(std::strlen(text)) : count, &s);
  return TSize(s);
}

bool TDC::TextOut(int x, int y, const char* text, int count) const {
  return ::TextOut(Handle, x, y, text, count < 0 ? static_cast<int>(std::strlen(text)) : count);
}

bool TDC::ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text,
                     int count) const {
  // The null last argument leaves the spacing between characters to the font.
  return ::ExtTextOut(Handle, x, y, options, rect, text,
                      count < 0 ? static_cast<int>(std::strlen(text)) : count, nullptr);
}

TWindowDC::TWindowDC(HWND hwnd) : Hwnd(hwnd) { Handle = ::GetWindowDC(hwnd); }

TWindowDC::~TWindowDC() {
  // Restoring needs a live DC, so it comes before the release.
  RestoreObjects();
  if (Handle != HDC{}) ::ReleaseDC(Hwnd, Handle);
  Handle = HDC{};
}

TClientDC::TClientDC(HWND hwnd) {
  Hwnd = hwnd;
  Handle = ::GetDC(hwnd);
}

TScreenDC::TScreenDC() {
  Hwnd = HWND{};
  Handle = ::GetDC(HWND{});
}

// BeginPaint fills Ps, and EndPaint needs the same record back. It also validates the update
// region, so use one TPaintDC for each WM_PAINT.
TPaintDC::TPaintDC(HWND hwnd) : Ps(), Hwnd(hwnd) { Handle = ::BeginPaint(hwnd, &Ps); }

TPaintDC::~TPaintDC() {
  RestoreObjects();
  ::EndPaint(Hwnd, &Ps);
  Handle = HDC{};
}

TCreatedDC::TCreatedDC(const char* driver, const char* device, const char* output,
                       const void* initData) {
  Handle = ::CreateDC(driver, device, output, initData);
}

TCreatedDC::~TCreatedDC() {
  RestoreObjects();
  // A DC that was created is ended with DeleteDC; ReleaseDC is for those from GetDC or
  // GetWindowDC.
  if (Handle != HDC{}) ::DeleteDC(Handle);
  Handle = HDC{};
}

// A new memory DC holds a one-by-one monochrome bitmap, so select a TBitmap before drawing.
TMemoryDC::TMemoryDC() { Handle = ::CreateCompatibleDC(HDC{}); }

TMemoryDC::TMemoryDC(const TDC& dc) { Handle = ::CreateCompatibleDC(dc); }

}  // namespace owl
