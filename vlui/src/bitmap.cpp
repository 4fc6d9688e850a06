// Bitmaps drawn plainly, disabled or with a transparent key colour, through the palette
// manager.
#include <algorithm>

#include "vlui/bitmap.h"
#include "vlui/vl_gdi.h"

namespace {

BITMAP InfoOf(HBITMAP b) {
  BITMAP bm{};
  if (b != HBITMAP{}) GetObject(b, sizeof bm, &bm);
  return bm;
}

POINT Centered(const RECT& r, int w, int h, int offset) {
  int x = std::max<int>(r.left, r.left + (r.right - r.left - w) / 2 + offset);
  int y = std::max<int>(r.top, r.top + (r.bottom - r.top - h) / 2 + offset);
  return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// A memory context with the target's window origin and map mode.
HDC MemoryLike(HDC target, bool withOrigin) {
  HDC mem = CreateCompatibleDC(target);
  if (mem == HDC{}) return mem;
  SetMapMode(mem, GetMapMode(target));
  if (withOrigin) {
    DWORD org = GetWindowOrg(target);
    SetWindowOrg(mem, static_cast<int16_t>(LOWORD(org)), static_cast<int16_t>(HIWORD(org)));
  }
  return mem;
}

// Size and source point from device to logical units of the target.
void ToLogical(HDC target, int& w, int& h) {
  POINT p[2] = {{0, 0}, {static_cast<int16_t>(w), static_cast<int16_t>(h)}};
  DPtoLP(target, p, 2);
  w = p[1].x - p[0].x;
  h = p[1].y - p[0].y;
}

}  // namespace

UIQMBitmap::UIQMBitmap(int resourceId, HINSTANCE instance, QMPaletteMgr* mgr, unsigned long rop)
    : bitmap_(LoadBitmap(instance, MAKEINTRESOURCE(resourceId))), mgr_(mgr), rop_(rop) {
  if (bitmap_ == HBITMAP{}) error_ = kBmpNoMemory;
}

UIQMBitmap::UIQMBitmap(HBITMAP bitmap, QMPaletteMgr* mgr, unsigned long rop)
    : bitmap_(bitmap), mgr_(mgr), rop_(rop) {}

UIQMBitmap::~UIQMBitmap() {
  if (palette_ != HPALETTE{} && mgr_) mgr_->UnregisterPalette(palette_);
  if (bitmap_ != HBITMAP{}) DeleteObject(bitmap_);
}

int UIQMBitmap::Width() const { return InfoOf(bitmap_).bmWidth; }
int UIQMBitmap::Height() const { return InfoOf(bitmap_).bmHeight; }

void UIQMBitmap::DrawWith(HBITMAP bitmap, HDC dc, int x, int y, int srcX, int srcY, int w,
                          int h) {
  if (bitmap == HBITMAP{} || dc == HDC{}) return;
  COLORREF bk = SetBkColor(dc, RGB(255, 255, 255));
  COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  HPALETTE previous = mgr_ ? mgr_->Realize(dc, palette_) : HPALETTE{};
  HDC mem = MemoryLike(dc, true);
  if (mem != HDC{}) {
    HBITMAP old = SelectObject(mem, bitmap);
    ToLogical(dc, w, h);
    POINT src{static_cast<int16_t>(srcX), static_cast<int16_t>(srcY)};
    DPtoLP(dc, &src, 1);
    BitBlt(dc, x, y, w, h, mem, src.x, src.y, rop_);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  SetBkColor(dc, bk);
  SetTextColor(dc, text);
  if (mgr_) SelectPalette(dc, previous, TRUE);
}

void UIQMBitmap::DrawPartialBitmap(HDC dc, int x, int y, int srcX, int srcY, int w, int h) {
  DrawWith(bitmap_, dc, x, y, srcX, srcY, w, h);
}

void UIQMBitmap::DrawBitmap(HDC dc, int x, int y) {
  DrawPartialBitmap(dc, x, y, 0, 0, Width(), Height());
}

void UIQMBitmap::DrawBitmapCentered(HDC dc, const RECT& rect, int offset) {
  POINT p = Centered(rect, Width(), Height(), offset);
  DrawBitmap(dc, p.x, p.y);
}

void UIQMBitmap::DrawDisabledPartialBitmap(HDC dc, int x, int y, int srcX, int srcY, int w,
                                           int h) {
  if (bitmap_ == HBITMAP{}) return;
  HBITMAP grey = VLGdi::CreateDisabledBitmap(bitmap_);
  if (grey == HBITMAP{}) return;
  DrawWith(grey, dc, x, y, srcX, srcY, w, h);
  DeleteObject(grey);
}

void UIQMBitmap::DrawDisabledBitmap(HDC dc, int x, int y) {
  DrawDisabledPartialBitmap(dc, x, y, 0, 0, Width(), Height());
}

void UIQMBitmap::DrawDisabledBitmapCentered(HDC dc, const RECT& rect, int offset) {
  POINT p = Centered(rect, Width(), Height(), offset);
  DrawDisabledBitmap(dc, p.x, p.y);
}

void UIQMBitmap::DrawTransparentPartialBitmap(HDC dc, int x, int y, int srcX, int srcY, int w,
                                              int h, unsigned long key) {
  if (bitmap_ == HBITMAP{} || dc == HDC{} || w <= 0 || h <= 0) return;
  HDC mem = MemoryLike(dc, true);
  HDC maskDC = MemoryLike(dc, false);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  if (mem == HDC{} || maskDC == HDC{} || mask == HBITMAP{}) {
    if (mem != HDC{}) DeleteDC(mem);
    if (maskDC != HDC{}) DeleteDC(maskDC);
    if (mask != HBITMAP{}) DeleteObject(mask);
    return;
  }
  HBITMAP oldBmp = SelectObject(mem, bitmap_);
  HBITMAP oldMask = SelectObject(maskDC, mask);
  HPALETTE previous = mgr_ ? mgr_->Realize(dc, palette_) : HPALETTE{};
  COLORREF bk = SetBkColor(dc, RGB(255, 255, 255));
  COLORREF text = SetTextColor(dc, RGB(0, 0, 0));

  // The mask: 1 where the bitmap has the key colour.
  SetBkColor(mem, key);
  BitBlt(maskDC, 0, 0, w, h, mem, srcX, srcY, SRCCOPY);
  // Key pixels of the bitmap to black.
  SetBkColor(mem, RGB(0, 0, 0));
  SetTextColor(mem, RGB(255, 255, 255));
  BitBlt(mem, srcX, srcY, w, h, maskDC, 0, 0, SRCAND);
  // Clear the opaque area on the target, then OR the bitmap in.
  BitBlt(dc, x, y, w, h, maskDC, 0, 0, SRCAND);
  BitBlt(dc, x, y, w, h, mem, srcX, srcY, SRCPAINT);
  // The key pixels back into the bitmap.
  SetBkColor(mem, key);
  SetTextColor(mem, RGB(0, 0, 0));
  BitBlt(mem, srcX, srcY, w, h, maskDC, 0, 0, SRCPAINT);

  SetBkColor(dc, bk);
  SetTextColor(dc, text);
  if (mgr_) SelectPalette(dc, previous, TRUE);
  SelectObject(maskDC, oldMask);
  SelectObject(mem, oldBmp);
  DeleteDC(maskDC);
  DeleteDC(mem);
  DeleteObject(mask);
}

void UIQMBitmap::DrawTransparentBitmap(HDC dc, int x, int y, unsigned long key) {
  DrawTransparentPartialBitmap(dc, x, y, 0, 0, Width(), Height(), key);
}

void UIQMBitmap::DrawTransparentBitmapCentered(HDC dc, const RECT& rect, unsigned long key,
                                               int offset) {
  POINT p = Centered(rect, Width(), Height(), offset);
  DrawTransparentBitmap(dc, p.x, p.y, key);
}

UIQMArrayBitmap::UIQMArrayBitmap(int resourceId, HINSTANCE instance, QMPaletteMgr* mgr, int rows,
                                 int columns)
    : UIQMBitmap(resourceId, instance, mgr, SRCCOPY) {
  Measure(rows, columns);
}

UIQMArrayBitmap::UIQMArrayBitmap(HBITMAP bitmap, QMPaletteMgr* mgr, int rows, int columns)
    : UIQMBitmap(bitmap, mgr, SRCCOPY) {
  Measure(rows, columns);
}

void UIQMArrayBitmap::Measure(int rows, int columns) {
  cellHeight_ = rows > 0 ? Height() / rows : 0;
  cellWidth_ = columns > 0 ? Width() / columns : 0;
}
