// Drawing helpers shared by the library's controls.
#include "vlui/vl_gdi.h"

#include "vlui/library.h"

// Supplies GDI helpers that keep no state between calls: a greyed copy of a bitmap, pastel
// brushes, 3-D edges, coordinate conversion and combo box sizing. Bitmaps and brushes that are
// returned belong to the caller, while temporary DCs, pens and masks are released before
// returning. The greyed copy is made by masking out light colours and then colouring the mask in
// two greys; it is null when the source cannot be read or a GDI object cannot be created.
HBITMAP VLGdi::CreateDisabledBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (bitmap == HBITMAP{} || !GetObject(bitmap, sizeof bm, &bm)) return HBITMAP{};
  const int w = bm.bmWidth, h = bm.bmHeight;
  HDC screen = GetDC(HWND{});
  HDC src = CreateCompatibleDC(screen);
  HDC maskDC = CreateCompatibleDC(screen);
  HDC matchDC = CreateCompatibleDC(screen);
  HDC outDC = CreateCompatibleDC(screen);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HBITMAP match = CreateBitmap(w, h, 1, 1, nullptr);
  HBITMAP out = CreateCompatibleBitmap(screen, w, h);
  // The results are tested together so that success and failure share the cleanup below.
  bool ok = src != HDC{} && maskDC != HDC{} && matchDC != HDC{} && outDC != HDC{} &&
            mask != HBITMAP{} && match != HBITMAP{} && out != HBITMAP{};
  if (ok) {
    HBITMAP o1 = SelectObject(src, bitmap);
    HBITMAP o2 = SelectObject(maskDC, mask);
    HBITMAP o3 = SelectObject(matchDC, match);
    HBITMAP o4 = SelectObject(outDC, out);
    // The mask starts as all ones because the loop can merely clear bits.
    PatBlt(maskDC, 0, 0, w, h, WHITENESS);
    // The light colours leave the mask; what stays is the dark drawing.
    for (COLORREF light : {RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 255, 0)}) {
      SetBkColor(src, light);
      BitBlt(matchDC, 0, 0, w, h, src, 0, 0, SRCCOPY);      // 1 where the colour is
      BitBlt(maskDC, 0, 0, w, h, matchDC, 0, 0, 0x00220326);  // mask AND NOT match
    }
    // Mask bits 1 (dark) become grey, 0 light grey.
    SetBkColor(outDC, RGB(128, 128, 128));
    SetTextColor(outDC, RGB(192, 192, 192));
    // Copying one-bit data to a colour DC gives ones the background colour and zeros the text
    // colour. A black pixel matched no light colour, kept its 1 and becomes 128 grey; a white one
    // was cleared and becomes 192 grey.
    BitBlt(outDC, 0, 0, w, h, maskDC, 0, 0, SRCCOPY);
    // The bitmaps are taken out of their DCs before deletion, and the result must be free for the
    // caller to select.
    SelectObject(outDC, o4);
    SelectObject(matchDC, o3);
    SelectObject(maskDC, o2);
    SelectObject(src, o1);
  }
  for (HDC dc : {src, maskDC, matchDC, outDC})
    if (dc != HDC{}) DeleteDC(dc);
  if (mask != HBITMAP{}) DeleteObject(mask);
  if (match != HBITMAP{}) DeleteObject(match);
  if (screen != HDC{}) ReleaseDC(HWND{}, screen);
  if (!ok) {
    if (out != HBITMAP{}) DeleteObject(out);
    return HBITMAP{};
  }
  return out;
}

// Depth is bits per pixel times planes, so a 4-plane, 1-bit display counts as 4. From 8 bits up a
// solid brush will do; below that, listed colours use a pattern bitmap and others stay solid.
HBRUSH VLGdi::CreatePastelBrush(HDC dc, COLORREF color) {
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  if (bits >= 8) return CreateSolidBrush(color);
  struct Pastel {
    COLORREF colour;
    int bitmap;
  };
  static constexpr Pastel kPastels[] = {
      {RGB(192, 223, 192), vlui::kBmpPastelGreen},  {RGB(164, 200, 240), vlui::kBmpPastelBlue},
      {RGB(159, 159, 191), vlui::kBmpPastelBlue},   {RGB(255, 255, 127), vlui::kBmpPastelYellow},
      {RGB(240, 202, 166), vlui::kBmpPastelYellow}, {RGB(225, 159, 191), vlui::kBmpPastelYellow},
  };
  const COLORREF rgb = color & 0x00FFFFFF;  // a palette-relative colour names the same pastel
  for (const Pastel& p : kPastels) {
    if (p.colour != rgb) continue;
    HBITMAP pattern = LoadBitmap(vlui::Instance(), MAKEINTRESOURCE(p.bitmap));
    // A pattern that cannot be loaded falls through to the solid brush.
    if (pattern == HBITMAP{}) break;
    HBRUSH brush = CreatePatternBrush(pattern);
    // The brush keeps its own copy of the pattern, so the bitmap can go.
    DeleteObject(pattern);
    return brush;
  }
  return CreateSolidBrush(color);
}

// Right and bottom are exclusive, and LineTo omits its end point. For 0,0,10,5 the top line covers
// x 0 to 8, the right edge lies at x = 9, and the bottom line runs from 9 back to 1, leaving the
// bottom-left pixel to the first pen.
void VLGdi::Draw3DRect(HDC dc, RECT r, int sunken) {
  HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN topLeft = sunken ? shadow : white;
  HPEN bottomRight = sunken ? white : shadow;
  HPEN old = SelectObject(dc, topLeft);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, bottomRight);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(white);
  DeleteObject(shadow);
}

void VLGdi::FillRectWithBackgnd(HDC dc, RECT r) {
  HBRUSH b = CreateSolidBrush(GetBkColor(dc));
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// Converts the two corners separately and overwrites the caller's rectangle.
void VLGdi::ScreenToClientRect(HWND hwnd, RECT& r) {
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(hwnd, &a);
  ScreenToClient(hwnd, &b);
  r = RECT{a.x, a.y, b.x, b.y};
}

void VLGdi::ClientToScreenRect(HWND hwnd, RECT& r) {
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ClientToScreen(hwnd, &a);
  ClientToScreen(hwnd, &b);
  r = RECT{a.x, a.y, b.x, b.y};
}

// Goes through screen coordinates, so borders and captions need no arithmetic. If the child's
// client area starts at 20,30 in the parent, 5,5 becomes 25,35.
void VLGdi::ClientToParent(HWND hwnd, POINT& p) {
  ClientToScreen(hwnd, &p);
  ScreenToClient(GetParent(hwnd), &p);
}

void VLGdi::ParentToClient(HWND hwnd, POINT& p) {
  ClientToScreen(GetParent(hwnd), &p);
  ScreenToClient(hwnd, &p);
}

void VLGdi::SetCBToExactSize(HWND dialog, int comboId, int items) {
  HWND combo = GetDlgItem(dialog, comboId);
  if (combo == HWND{}) return;
  RECT r{};
  GetWindowRect(combo, &r);
  const int item = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  // An item index of -1 asks for the height of the selection field instead of a list row.
  const int field = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  // A combo box's height includes its dropped list. Five items of 16 pixels and a field of 18 give
  // 16 * 6 + 18 = 114, one row being spare; width and position stay.
  SetWindowPos(combo, HWND{}, 0, 0, r.right - r.left, item * (items + 1) + field,
               SWP_NOMOVE | SWP_NOZORDER);
}
