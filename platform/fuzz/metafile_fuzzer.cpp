// Metafile bits from outside (a pasted picture, a file): made into a metafile, played onto a
// small bitmap and onto a printer page, and read back.
#include <cstring>

#include "drivinit.h"
#include "fuzz_blocks.h"
#include "vlplatform/gdi.h"

namespace {

// A metafile recorded with the calls a host makes, as the platform writes it.
vlfuzz::Bytes Recorded(void (*draw)(HDC)) {
  HDC dc = CreateMetaFile(nullptr);
  draw(dc);
  // Ends the recording and uses up the DC, so no DeleteDC follows.
  HMETAFILE mf = CloseMetaFile(dc);
  // The metafile's handle is given up for the block of its bits, so only the block is freed below.
  HGLOBAL bits = GetMetaFileBits(mf);
  vlfuzz::Bytes bytes = platformfuzz::BlockBytes(bits);
  GlobalFree(bits);
  return bytes;
}

void Shapes(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrg(dc, 0, 0);
  SetWindowExt(dc, 100, 100);
  // Window 100 onto viewport 64: a logical 50 lands on device 32.
  SetViewportExt(dc, 64, 64);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
  HPEN wide = CreatePen(PS_SOLID, 7, RGB(0, 0, 200));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
  SelectObject(dc, pen);
  SelectObject(dc, hatch);
  Rectangle(dc, 5, 5, 60, 40);
  RoundRect(dc, 10, 10, 90, 90, 20, 20);
  Ellipse(dc, 20, 20, 80, 70);
  SelectObject(dc, wide);
  // Start and end lie at the left and right middle of the box; arcs run counterclockwise by
  // default, so this is the lower half.
  Arc(dc, 0, 0, 100, 100, 0, 50, 100, 50);
  Pie(dc, 10, 10, 90, 90, 90, 0, 0, 0);
  Chord(dc, 10, 10, 90, 90, 0, 90, 90, 90);
  POINT points[] = {{1, 1}, {50, 90}, {99, 1}, {10, 60}, {90, 60}};
  Polyline(dc, points, 5);
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, points, 5);
  // Splits the same five points into a polygon of 3 and one of 2; the counts must add up to no
  // more than the array holds.
  int counts[] = {3, 2};
  PolyPolygon(dc, points, counts, 2);
  MoveTo(dc, 0, 99);
  LineTo(dc, 99, 0);
  SetPixel(dc, 3, 3, RGB(1, 2, 3));
  SetROP2(dc, R2_XORPEN);
  // Uses the hatch brush, which is still selected.
  PatBlt(dc, 0, 0, 50, 50, PATINVERT);
  // Done before Recorded closes the metafile, so the deletions can still become records.
  DeleteObject(pen);
  DeleteObject(wide);
  DeleteObject(hatch);
}

void Text(HDC dc) {
  LOGFONT lf{};
  // Negative asks for a character height of 14 rather than a cell height.
  lf.lfHeight = -14;
  // Tenths of a degree: the text runs at 30 degrees.
  lf.lfEscapement = 300;
  lf.lfUnderline = TRUE;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  SetTextColor(dc, RGB(10, 20, 30));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(250, 240, 230));
  SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  TextOut(dc, 30, 30, "Fuzzing", 7);
  RECT clip{0, 0, 40, 20};
  // One advance for each of the four characters of "Text", 26 units in all.
  int dx[] = {5, 6, 7, 8};
  ExtTextOut(dc, 2, 2, ETO_CLIPPED | ETO_OPAQUE, &clip, "Text", 4, dx);
  SetTextCharacterExtra(dc, 2);
  // Shares 10 extra units among 1 break character; "a b" has a single space, which gets them all.
  SetTextJustification(dc, 10, 1);
  TextOut(dc, 0, 40, "a b", 3);
  DeleteObject(font);
}

void Bitmaps(HDC dc) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } info{};
  info.h.biSize = sizeof info.h;
  info.h.biWidth = 8;
  info.h.biHeight = 8;
  info.h.biPlanes = 1;
  info.h.biBitCount = 1;
  info.colors[1] = RGBQUAD{255, 255, 255, 0};
  // A DIB row is padded to 4 bytes, so 8 rows of 8 one-bit pixels take 32; the bytes not listed
  // are zero.
  const uint8_t bits[32] = {0xAA, 0, 0, 0, 0x55, 0, 0, 0, 0xF0, 0, 0, 0, 0x0F};
  auto* bi = reinterpret_cast<const BITMAPINFO*>(&info);
  StretchDIBits(dc, 0, 0, 16, 16, 0, 0, 8, 8, bits, bi, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 20, 20, 8, 8, 0, 0, 0, 8, bits, bi, DIB_RGB_COLORS);
  // CreateBitmap pads rows to 2 bytes, not 4, so it reads just the first 16 bytes and sees
  // different rows than the DIB calls do.
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  SelectObject(dc, brush);
  PatBlt(dc, 0, 0, 30, 30, PATCOPY);
  HRGN region = CreateEllipticRgn(0, 0, 30, 20);
  SelectClipRgn(dc, region);
  IntersectClipRect(dc, 2, 2, 28, 28);
  SaveDC(dc);
  OffsetClipRgn(dc, 1, 1);
  // Goes back to the state saved two lines up, undoing the shift of the clip region.
  RestoreDC(dc, -1);
  HDC mem = CreateCompatibleDC(HDC{});
  HBITMAP old = static_cast<HBITMAP>(SelectObject(mem, pattern));
  BitBlt(dc, 0, 0, 8, 8, mem, 0, 0, SRCINVERT);
  StretchBlt(dc, 0, 0, 16, 16, mem, 0, 0, 8, 8, SRCCOPY);
  // Takes the pattern out of the memory DC, since a bitmap still selected into a DC cannot be
  // deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  struct {
    WORD version, count;
    PALETTEENTRY entries[2];
  } pal{0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
  // The local struct has the layout of a LOGPALETTE with two entries, where the type itself
  // declares one.
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal));
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  DeleteObject(region);
  DeleteObject(brush);
  DeleteObject(pattern);
  DeleteObject(palette);
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() { return {Recorded(Shapes), Recorded(Text), Recorded(Bitmaps)}; }

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Sets the screen depth once, before the first screen DC is asked for.
  static bool ready = [] {
    platform::gdi::SetScreenDepth(24);
    return true;
  }();
  (void)ready;
  HGLOBAL block = platformfuzz::Block(data, size);
  if (block == HGLOBAL{}) return 0;
  // On success the metafile takes over the block, which is then released through DeleteMetaFile;
  // on failure the block is still ours to free.
  HMETAFILE mf = SetMetaFileBits(block);
  if (mf == HMETAFILE{}) {
    GlobalFree(block);
    return 0;
  }
  HDC screen = GetDC(HWND{});
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen and not from dc, because a new memory DC holds a one-bit bitmap and would
  // give a monochrome canvas.
  HBITMAP canvas = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(HWND{}, screen);
  HBITMAP old = static_cast<HBITMAP>(SelectObject(dc, canvas));
  SaveDC(dc);
  PlayMetaFile(dc, mf);
  // Level 1 is the state saved just above on this new DC, so levels that played records saved and
  // left open are dropped as well.
  RestoreDC(dc, 1);
  // Played onto a printer page, whose shapes and brushes become paths of its PDF: one printer
  // DC for every input, on a small page at a low resolution, so that what falls back to the
  // page's pixels stays quick.
  static HDC printer = [] {
    DEVMODE dm{};
    std::strcpy(dm.dmDeviceName, "PCL Laser Printer");
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
    dm.dmPaperSize = DMPAPER_ENV_MONARCH;
    // A positive quality is dots per inch: a Monarch envelope of 3.875 by 7.5 inches is then about
    // 290 by 562 pixels.
    dm.dmPrintQuality = 75;
    return CreateDC("HPPCL", "PCL Laser Printer", "LPT2:", &dm);
  }();
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "fuzz";
  if (printer != HDC{} && StartDoc(printer, &doc) > 0) {
    if (StartPage(printer) > 0) {
      SaveDC(printer);
      PlayMetaFile(printer, mf);
      RestoreDC(printer, -1);
      EndPage(printer);
    }
    // Drops the job instead of finishing it, and leaves the shared DC free for the next input's
    // StartDoc.
    AbortDoc(printer);
  }
  // Played again into a metafile: what playing records must be readable back.
  HDC copyDC = CreateMetaFile(nullptr);
  PlayMetaFile(copyDC, mf);
  HMETAFILE copy = CloseMetaFile(copyDC);
  DeleteMetaFile(copy);
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  // Comes last because the bitmap, the printer page and the copy are all played from it.
  DeleteMetaFile(mf);
  return 0;
}
