// Shared by the drawing reference tests: one page that makes every drawing call a host makes
// (lines and styled pens, wide pens, every closed shape, solid, hatched and pattern brushes,
// the rectangle and region fills, the ROP2 modes, blits and DIBs, a metafile picture, clipped,
// opaque and rotated text), drawn at a scale so that the same page can be drawn on a screen
// surface and on a printer page; pixels read back and PNG files compared.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vltest_images.h"
#include "windows.h"

namespace drawpage {

// The page's size in units; a unit is `scale` device pixels.
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;

// An 8x8 monochrome pattern of a small checker with a corner mark, rows word-aligned.
inline HBITMAP PatternBitmap() {
  static const uint8_t kRows[8 * 2] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF3, 0,
                                       0x0F, 0, 0x0F, 0, 0x0F, 0, 0x3F, 0};
  return CreateBitmap(8, 8, 1, 1, kRows);
}

// A 4-bit DIB of 16x8 pixels with a 16-colour table, bottom row first: stripes and a diagonal.
inline std::vector<uint8_t> SmallDib() {
  const int w = 16, h = 8;
  std::vector<uint8_t> bytes(sizeof(BITMAPINFOHEADER) + 16 * 4 + (w / 2) * h);
  auto* info = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data());
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = w;
  info->biHeight = h;
  info->biPlanes = 1;
  info->biBitCount = 4;
  uint8_t* table = bytes.data() + sizeof(BITMAPINFOHEADER);
  static const uint8_t kColors[16][3] = {
      {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    table[i * 4 + 0] = kColors[i][2];
    table[i * 4 + 1] = kColors[i][1];
    table[i * 4 + 2] = kColors[i][0];
  }
  uint8_t* bits = table + 16 * 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int c = x == 2 * y ? 0 : (x / 2 + y) % 16;
      uint8_t& b = bits[y * (w / 2) + x / 2];
      b = static_cast<uint8_t>(x % 2 ? (b & 0xF0) | c : (b & 0x0F) | (c << 4));
    }
  }
  return bytes;
}

// A small picture recorded as a metafile: a filled ellipse, a cross and a word, in a 100x100
// space of its own.
inline HMETAFILE SmallMetafile() {
  HDC rec = CreateMetaFile(nullptr);
  HBRUSH fill = CreateSolidBrush(RGB(0, 160, 80));
  auto oldBrush = SelectObject(rec, fill);
  Ellipse(rec, 10, 10, 90, 70);
  MoveToEx(rec, 0, 0, nullptr);
  LineTo(rec, 100, 100);
  MoveToEx(rec, 100, 0, nullptr);
  LineTo(rec, 0, 100);
  SetTextColor(rec, RGB(0, 0, 160));
  SetBkMode(rec, TRANSPARENT);
  TextOut(rec, 20, 75, "meta", 4);
  SelectObject(rec, oldBrush);
  DeleteObject(fill);
  return CloseMetaFile(rec);
}

inline HFONT Font(const char* face, int pixels, int escapement = 0, int weight = FW_NORMAL,
                  bool italic = false, bool underline = false) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(-pixels);
  lf.lfEscapement = static_cast<int16_t>(escapement);
  lf.lfOrientation = static_cast<int16_t>(escapement);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Draws the page with its top-left at device (0, 0), every unit `scale` device pixels; the
// page is white first. Without `destinationOps` the operations that read the page's pixels
// (XOR and inverting raster operations, flood fill) are left out.
inline void DrawPage(HDC dc, int scale, bool destinationOps = true) {
  auto u = [scale](int v) { return static_cast<int16_t>(v * scale); };
  SaveDC(dc);
  PatBlt(dc, 0, 0, u(kPageWidth), u(kPageHeight), WHITENESS);

  // Row 1: pens and lines.
  struct PenCase {
    int style, width;
    COLORREF color;
  };
  const PenCase pens[] = {{PS_SOLID, 0, RGB(0, 0, 0)},      {PS_DASH, 0, RGB(200, 0, 0)},
                          {PS_DOT, 0, RGB(0, 0, 200)},      {PS_DASHDOT, 0, RGB(0, 120, 0)},
                          {PS_DASHDOTDOT, 0, RGB(0, 0, 0)}, {PS_SOLID, 3, RGB(120, 0, 120)},
                          {PS_SOLID, 6, RGB(0, 100, 160)}};
  int x = 10;
  for (const PenCase& p : pens) {
    HPEN pen = CreatePen(p.style, u(p.width), p.color);
    auto old = SelectObject(dc, pen);
    MoveToEx(dc, u(x), u(10), nullptr);
    LineTo(dc, u(x + 40), u(60));
    MoveToEx(dc, u(x), u(60), nullptr);
    LineTo(dc, u(x + 40), u(60));
    SelectObject(dc, old);
    DeleteObject(pen);
    x += 50;
  }
  {
    HPEN pen = CreatePen(PS_SOLID, u(2), RGB(160, 80, 0));
    auto old = SelectObject(dc, pen);
    const POINT zig[] = {
        {u(370), u(10)}, {u(390), u(60)}, {u(410), u(10)}, {u(430), u(60)}, {u(450), u(10)}};
    Polyline(dc, zig, 5);
    SelectObject(dc, old);
    DeleteObject(pen);
  }

  // Row 2: closed shapes with a one-pixel pen and solid and hatched brushes.
  HBRUSH red = CreateSolidBrush(RGB(220, 40, 40));
  HBRUSH hatchBrushes[6];
  for (int h = 0; h < 6; ++h) hatchBrushes[h] = CreateHatchBrush(h, RGB(0, 0, 160));
  HBITMAP patternBits = PatternBitmap();
  HBRUSH pattern = CreatePatternBrush(patternBits);
  auto oldBrush = SelectObject(dc, red);
  Rectangle(dc, u(10), u(80), u(60), u(130));
  RoundRect(dc, u(70), u(80), u(130), u(130), u(20), u(16));
  SelectObject(dc, hatchBrushes[HS_DIAGCROSS]);
  Ellipse(dc, u(140), u(80), u(210), u(130));
  SelectObject(dc, hatchBrushes[HS_CROSS]);
  Pie(dc, u(220), u(80), u(280), u(140), u(280), u(80), u(220), u(80));
  SelectObject(dc, hatchBrushes[HS_FDIAGONAL]);
  Chord(dc, u(290), u(80), u(350), u(140), u(350), u(110), u(290), u(90));
  Arc(dc, u(360), u(80), u(420), u(140), u(420), u(80), u(360), u(140));
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, hatchBrushes[HS_BDIAGONAL]);
  const POINT star[] = {
      {u(460), u(80)}, {u(480), u(140)}, {u(430), u(100)}, {u(490), u(100)}, {u(440), u(140)}};
  Polygon(dc, star, 5);
  SetPolyFillMode(dc, WINDING);
  SelectObject(dc, hatchBrushes[HS_VERTICAL]);
  const POINT star2[] = {
      {u(530), u(80)}, {u(550), u(140)}, {u(500), u(100)}, {u(560), u(100)}, {u(510), u(140)}};
  Polygon(dc, star2, 5);
  SetPolyFillMode(dc, ALTERNATE);
  SetBkMode(dc, OPAQUE);
  SelectObject(dc, hatchBrushes[HS_HORIZONTAL]);
  const POINT two[] = {{u(570), u(80)},  {u(630), u(80)},  {u(600), u(110)},
                       {u(570), u(115)}, {u(630), u(115)}, {u(600), u(140)}};
  const int counts[] = {3, 3};
  PolyPolygon(dc, two, counts, 2);

  // Row 3: wide pens, no pen, inside-frame pens, the pattern brush.
  {
    HPEN wide = CreatePen(PS_SOLID, u(5), RGB(0, 0, 0));
    HPEN inside = CreatePen(PS_INSIDEFRAME, u(5), RGB(0, 120, 0));
    auto oldPen = SelectObject(dc, wide);
    SelectObject(dc, pattern);
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkColor(dc, RGB(255, 255, 200));
    Rectangle(dc, u(10), u(160), u(70), u(210));
    Ellipse(dc, u(80), u(160), u(150), u(210));
    SelectObject(dc, inside);
    RoundRect(dc, u(160), u(160), u(230), u(210), u(24), u(24));
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, red);
    Rectangle(dc, u(240), u(160), u(290), u(210));
    Ellipse(dc, u(300), u(160), u(350), u(210));
    SelectObject(dc, oldPen);
    DeleteObject(wide);
    DeleteObject(inside);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
  }

  // Row 3, right: the rectangle and region fills.
  {
    RECT r{u(360), u(160), u(400), u(210)};
    FillRect(dc, &r, hatchBrushes[HS_CROSS]);
    RECT f{u(410), u(160), u(450), u(210)};
    FrameRect(dc, &f, red);
    HRGN a = CreateEllipticRgn(u(460), u(160), u(520), u(210));
    HRGN b = CreateRectRgn(u(490), u(170), u(540), u(200));
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, a, b, RGN_XOR);
    FillRgn(dc, both, hatchBrushes[HS_DIAGCROSS]);
    FrameRgn(dc, both, red, u(2), u(2));
    HRGN round = CreateRoundRectRgn(u(550), u(160), u(630), u(210), u(20), u(20));
    SelectObject(dc, pattern);
    PaintRgn(dc, round);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(both);
    DeleteObject(round);
  }

  // Row 4: blits, DIBs and a metafile picture; a stretched bitmap from a memory DC.
  {
    std::vector<uint8_t> dib = SmallDib();
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER) + 16 * 4;
    StretchDIBits(dc, u(10), u(230), u(64), u(32), 0, 0, 16, 8, bits, info, DIB_RGB_COLORS,
                  SRCCOPY);
    SetDIBitsToDevice(dc, u(90), u(230), 16, 8, 0, 0, 0, 8, bits, info, DIB_RGB_COLORS);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP picture = CreateCompatibleBitmap(dc, 16, 8);
    auto oldBits = SelectObject(mem, picture);
    SetDIBitsToDevice(mem, 0, 0, 16, 8, 0, 0, 0, 8, bits, info, DIB_RGB_COLORS);
    StretchBlt(dc, u(120), u(230), u(48), u(48), mem, 0, 0, 16, 8, SRCCOPY);
    BitBlt(dc, u(180), u(230), 16, 8, mem, 0, 0, NOTSRCCOPY);
    SelectObject(dc, hatchBrushes[HS_FDIAGONAL]);
    PatBlt(dc, u(200), u(230), u(40), u(40), PATCOPY);
    PatBlt(dc, u(250), u(230), u(20), u(40), BLACKNESS);
    if (destinationOps) {
      BitBlt(dc, u(200), u(250), 16, 8, mem, 0, 0, SRCINVERT);
      StretchBlt(dc, u(210), u(232), u(30), u(30), mem, 0, 0, 16, 8, SRCAND);
      PatBlt(dc, u(215), u(255), u(50), u(10), DSTINVERT);
      PatBlt(dc, u(245), u(235), u(20), u(10), PATINVERT);
    }
    SelectObject(mem, oldBits);
    DeleteObject(picture);
    DeleteDC(mem);

    HMETAFILE meta = SmallMetafile();
    SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 100, 100);
    SetViewportOrg(dc, u(290), u(225));
    SetViewportExt(dc, u(80), u(60));
    PlayMetaFile(dc, meta);
    RestoreDC(dc, -1);
    DeleteMetaFile(meta);

    // Pixels and a flood fill inside a drawn frame.
    for (int i = 0; i < 20; ++i) SetPixel(dc, u(380 + i * 2), u(230 + i), RGB(200, 0, 200));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, u(430), u(225), u(480), u(275));
    if (destinationOps) {
      SelectObject(dc, red);
      FloodFill(dc, u(455), u(250), RGB(0, 0, 0));
    }
  }

  // Row 4, right: ROP2 modes over a striped background.
  {
    for (int i = 0; i < 5; ++i) {
      RECT stripe{u(490), u(225 + i * 10), u(630), u(230 + i * 10)};
      FillRect(dc, &stripe, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }
    const int modes[] = {R2_BLACK, R2_NOTCOPYPEN, R2_WHITE, R2_COPYPEN, R2_NOP};
    HPEN pen = CreatePen(PS_SOLID, u(3), RGB(0, 0, 200));
    auto oldPen = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int i = 0; i < 5; ++i) {
      SetROP2(dc, modes[i]);
      Ellipse(dc, u(492 + i * 27), u(228), u(515 + i * 27), u(272));
    }
    if (destinationOps) {
      SetROP2(dc, R2_XORPEN);
      SelectObject(dc, red);
      Rectangle(dc, u(500), u(240), u(620), u(260));
      SetROP2(dc, R2_NOT);
      MoveToEx(dc, u(490), u(275), nullptr);
      LineTo(dc, u(630), u(275));
    }
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }

  // Row 5: text. Opaque and transparent, clipped and opaqued rectangles, underline, bold and
  // italic, rotated text, DrawText and tabbed text.
  {
    HFONT serif = Font("Times New Roman", u(14));
    HFONT sans = Font("Arial", u(12), 0, FW_BOLD, false, true);
    HFONT mono = Font("Courier New", u(11), 0, FW_NORMAL, true);
    HFONT turned = Font("Arial", u(12), 900);
    HFONT slanted = Font("Times New Roman", u(12), 300);
    auto oldFont = SelectObject(dc, serif);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 160));
    TextOut(dc, u(10), u(300), "Opaque serif text, 14 units", 27);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 160));
    SelectObject(dc, sans);
    TextOut(dc, u(10), u(320), "Bold underlined sans", 20);
    SelectObject(dc, mono);
    SetTextColor(dc, RGB(160, 0, 0));
    TextOut(dc, u(10), u(340), "Italic mono: 0123456789", 23);
    SelectObject(dc, serif);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT clip{u(10), u(362), u(120), u(372)};
    ExtTextOut(dc, u(10), u(360), ETO_CLIPPED, &clip, "Clipped to a short box", 22, nullptr);
    RECT opaque{u(130), u(358), u(300), u(380)};
    SetBkColor(dc, RGB(200, 230, 255));
    ExtTextOut(dc, u(135), u(360), ETO_OPAQUE | ETO_CLIPPED, &opaque, "Opaque box", 10, nullptr);
    const int spaced[] = {u(14), u(14), u(14), u(14), u(14), u(14)};
    ExtTextOut(dc, u(310), u(360), 0, nullptr, "spaced", 6, spaced);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    TextOut(dc, u(630), u(320), "Right on the baseline", 21);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, turned);
    TextOut(dc, u(590), u(470), "Turned up", 9);
    SelectObject(dc, slanted);
    TextOut(dc, u(420), u(470), "At thirty degrees", 17);
    SelectObject(dc, serif);
    RECT box{u(10), u(390), u(200), u(470)};
    DrawText(dc, "DrawText wraps this sentence within its box, centred line by line.", -1, &box,
             DT_CENTER | DT_WORDBREAK);
    const int tabs[] = {u(80), u(160)};
    TabbedTextOut(dc, u(220), u(400), "Tab\tstops\tat 80 and 160", 23, 2, tabs, u(220));
    // Text through a clip region of two rectangles.
    HRGN a = CreateRectRgn(u(220), u(420), u(300), u(440));
    HRGN b = CreateRectRgn(u(320), u(420), u(400), u(440));
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(dc, a);
    TextOut(dc, u(215), u(420), "Seen through two windows of a region", 36);
    SelectClipRgn(dc, HRGN{});
    IntersectClipRect(dc, u(220), u(445), u(330), u(470));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, hatchBrushes[HS_DIAGCROSS]);
    Ellipse(dc, u(200), u(440), u(350), u(480));
    SelectObject(dc, oldFont);
    DeleteObject(serif);
    DeleteObject(sans);
    DeleteObject(mono);
    DeleteObject(turned);
    DeleteObject(slanted);
    DeleteObject(a);
    DeleteObject(b);
  }

  RestoreDC(dc, -1);
  SelectObject(dc, oldBrush);
  DeleteObject(red);
  for (HBRUSH h : hatchBrushes) DeleteObject(h);
  DeleteObject(pattern);
  DeleteObject(patternBits);
}

using vltest::Image;

// A memory DC's bitmap, read back through GetDIBits as a 24-bit DIB (rows bottom first).
inline Image ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  Image img;
  img.width = width;
  img.height = height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> bits(rowBytes * height);
  img.pixels.assign(static_cast<size_t>(width) * height, 0);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS) !=
      height)
    return img;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bits.data() + rowBytes * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      img.pixels[static_cast<size_t>(y) * width + x] =
          (uint32_t{row[x * 3 + 2]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3];
    }
  }
  return img;
}

}  // namespace drawpage
