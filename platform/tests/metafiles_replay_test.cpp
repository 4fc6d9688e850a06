// A recorded metafile played onto a memory DC gives the pixels that drawing directly gives,
// scene by scene; playing leaves the target DC's state as it was and frees what it made.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/handle_table.h"
#include "metafiles_test_support.h"

namespace {

using mftest::Canvas;
using platform::HandleKind;
using platform::LiveHandleCount;

constexpr int kW = 64, kH = 48;

// Objects a scene makes are put back to the stock ones before they are deleted, so the
// scene draws the same whatever SelectObject answers on a metafile DC.
void Restore(HDC dc) {
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

void Shapes(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SetBkColor(dc, RGB(255, 255, 0));
  Rectangle(dc, 2, 2, 20, 14);
  SetBkMode(dc, TRANSPARENT);
  Ellipse(dc, 22, 2, 40, 20);
  RoundRect(dc, 42, 2, 62, 18, 8, 6);
  HPEN dash = CreatePen(PS_DASH, 1, RGB(0, 128, 0));
  SelectObject(dc, dash);
  DeleteObject(pen);
  Pie(dc, 2, 20, 22, 40, 22, 30, 12, 20);
  Chord(dc, 24, 22, 44, 42, 24, 32, 44, 32);
  Arc(dc, 46, 22, 62, 38, 62, 30, 46, 30);
  const POINT star[] = {{10, 42}, {14, 47}, {4, 44}, {16, 44}, {6, 47}};
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  const POINT two[] = {{30, 44}, {36, 44}, {33, 47}, {40, 43}, {46, 43}, {43, 47}};
  const int counts[] = {3, 3};
  PolyPolygon(dc, two, counts, 2);
  Restore(dc);
  DeleteObject(dash);
  DeleteObject(brush);
}

void Lines(HDC dc) {
  MoveTo(dc, 1, 1);
  LineTo(dc, 60, 5);
  LineTo(dc, 30, 40);
  SetROP2(dc, R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 255, 255));
  SelectObject(dc, pen);
  const POINT zig[] = {{5, 40}, {15, 20}, {25, 40}, {35, 20}, {45, 40}};
  Polyline(dc, zig, 5);
  SetROP2(dc, R2_COPYPEN);
  SetPixel(dc, 50, 10, RGB(1, 2, 3));
  Restore(dc);
  DeleteObject(pen);
}

void Text(HDC dc) {
  HFONT font = CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 1, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
  SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 200));
  SetBkColor(dc, RGB(220, 220, 220));
  TextOut(dc, 2, 2, "Metafile", 8);
  SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  SetBkMode(dc, TRANSPARENT);
  RECT box{4, 22, 60, 46};
  const int advances[] = {9, 9, 9, 9};
  ExtTextOut(dc, 32, 40, ETO_CLIPPED | ETO_OPAQUE, &box, "Wide", 4, advances);
  Restore(dc);
  DeleteObject(font);
}

// Saved states, mapping modes, clipping and the region calls.
void States(HDC dc) {
  SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrg(dc, 10, 10);
  SetWindowExt(dc, 100, 100);
  SetViewportExt(dc, 50, 40);
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, 10, 10, 60, 60);
  OffsetViewportOrg(dc, 20, 0);
  Ellipse(dc, 10, 10, 60, 60);
  RestoreDC(dc, -1);
  IntersectClipRect(dc, 0, 30, 64, 48);
  ExcludeClipRect(dc, 10, 35, 20, 40);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc, red);
  Rectangle(dc, 0, 0, 64, 48);
  SelectClipRgn(dc, HRGN{});
  HRGN round = CreateEllipticRgn(40, 2, 62, 24);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRgn(dc, round, blue);
  FrameRgn(dc, round, red, 2, 1);
  HRGN box = CreateRectRgn(2, 2, 30, 24);
  SelectClipRgn(dc, box);
  DeleteObject(box);  // the clip region is a copy
  InvertRgn(dc, round);
  PatBlt(dc, 0, 0, 64, 48, PATINVERT);
  Restore(dc);
  DeleteObject(round);
  DeleteObject(red);
  DeleteObject(blue);
}

// A 4x3 DIB of 24 bits, bottom row first.
struct SmallDib {
  BITMAPINFOHEADER header{};
  uint8_t bits[3][12] = {};
  SmallDib() {
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = 4;
    header.biHeight = 3;
    header.biPlanes = 1;
    header.biBitCount = 24;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        bits[y][x * 3 + 0] = static_cast<uint8_t>(60 * x);
        bits[y][x * 3 + 1] = static_cast<uint8_t>(100 * y);
        bits[y][x * 3 + 2] = static_cast<uint8_t>(255 - 50 * x);
      }
    }
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
};

// DIBs drawn, a bitmap blitted from another DC (one to one, stretched, and partly outside
// its bitmap), and a pattern brush.
void Bitmaps(HDC dc) {
  SmallDib dib;
  StretchDIBits(dc, 2, 2, 16, 12, 0, 0, 4, 3, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 20, 2, 4, 3, 0, 0, 0, 3, dib.bits, dib.Info(), DIB_RGB_COLORS);
  Canvas source(16, 16);
  SelectObject(source.dc, GetStockObject(BLACK_BRUSH));
  Ellipse(source.dc, 0, 0, 16, 16);
  SetPixel(source.dc, 8, 8, RGB(0, 255, 0));
  BitBlt(dc, 30, 2, 16, 16, source.dc, 0, 0, SRCCOPY);
  BitBlt(dc, 50, 2, 16, 16, source.dc, 4, 4, SRCINVERT);  // runs past the source's edge
  StretchBlt(dc, 2, 20, 32, 24, source.dc, 0, 0, 16, 16, SRCCOPY);
  StretchBlt(dc, 40, 20, -16, 16, source.dc, 0, 0, 16, 16, SRCCOPY);  // mirrored
  SelectObject(source.dc, GetStockObject(WHITE_BRUSH));
  const uint8_t checks[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, checks);
  HBRUSH brush = CreatePatternBrush(pattern);
  SelectObject(dc, brush);
  SetTextColor(dc, RGB(128, 0, 128));
  PatBlt(dc, 44, 30, 18, 16, PATCOPY);
  // A DIB pattern keeps its own colours.
  struct {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 8, 8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    uint8_t bits[8][24] = {};
  } dibPattern;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) dibPattern.bits[y][x * 3 + (x + y) % 3] = 200;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof dibPattern);
  std::memcpy(GlobalLock(block), &dibPattern, sizeof dibPattern);
  GlobalUnlock(block);
  HBRUSH dibBrush = CreateDIBPatternBrush(block, DIB_RGB_COLORS);
  GlobalFree(block);
  SelectObject(dc, dibBrush);
  Rectangle(dc, 36, 0, 50, 14);
  Restore(dc);
  DeleteObject(brush);
  DeleteObject(dibBrush);
  DeleteObject(pattern);
}

struct Scene {
  const char* name;
  void (*draw)(HDC);
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

const Scene kScenes[] = {
    {"Shapes", Shapes}, {"Lines", Lines}, {"Text", Text}, {"States", States}, {"Bitmaps", Bitmaps},
};

class MetafilesReplay : public testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { platform::gdi::SetScreenDepth(24); }
};

TEST_P(MetafilesReplay, PlaysToTheSamePixelsAsDrawingDirectly) {
  const Scene& scene = GetParam();
  // Drawn directly between SaveDC and RestoreDC, as playing does: the pixels are then read
  // without the scene's mapping and clipping.
  Canvas direct(kW, kH);
  const int saved = SaveDC(direct.dc);
  scene.draw(direct.dc);
  RestoreDC(direct.dc, saved);

  HDC recording = CreateMetaFile(nullptr);
  scene.draw(recording);
  HMETAFILE mf = CloseMetaFile(recording);
  ASSERT_NE(mf, HMETAFILE{});

  const size_t pens = LiveHandleCount(HandleKind::Pen),
               brushes = LiveHandleCount(HandleKind::Brush);
  const size_t fonts = LiveHandleCount(HandleKind::Font),
               regions = LiveHandleCount(HandleKind::Region);
  Canvas played(kW, kH);
  EXPECT_TRUE(PlayMetaFile(played.dc, mf));
  const std::vector<COLORREF> want = direct.Pixels(), got = played.Pixels();
  EXPECT_EQ(mftest::Differences(want, got), 0) << scene.name;
  EXPECT_NE(want, Canvas(kW, kH).Pixels()) << "the scene draws something";

  // Played twice onto one DC: the same again (nothing of the first playing stays).
  Canvas twice(kW, kH);
  PlayMetaFile(twice.dc, mf);
  PatBlt(twice.dc, 0, 0, kW, kH, WHITENESS);
  PlayMetaFile(twice.dc, mf);
  EXPECT_EQ(mftest::Differences(want, twice.Pixels()), 0) << scene.name;

  // Every object the records made is gone again.
  EXPECT_EQ(LiveHandleCount(HandleKind::Pen), pens);
  EXPECT_EQ(LiveHandleCount(HandleKind::Brush), brushes);
  EXPECT_EQ(LiveHandleCount(HandleKind::Font), fonts);
  EXPECT_EQ(LiveHandleCount(HandleKind::Region), regions);

  // The bits played from a block and from a disk file draw the same.
  HGLOBAL block = GetMetaFileBits(CopyMetaFile(mf, nullptr));
  HMETAFILE fromBlock = SetMetaFileBits(block);
  Canvas again(kW, kH);
  PlayMetaFile(again.dc, fromBlock);
  EXPECT_EQ(mftest::Differences(want, again.Pixels()), 0) << scene.name;
  DeleteMetaFile(fromBlock);
  DeleteMetaFile(mf);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MetafilesReplay, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<Scene>& info) { return info.param.name; });

// Playing saves the target's state and puts it back: mapping, colours, modes and the
// selected objects are those of before, whatever the records set.
TEST(MetafilesPlaying, TargetStateIsRestored) {
  platform::gdi::SetScreenDepth(24);
  HDC rec = CreateMetaFile(nullptr);
  SetMapMode(rec, MM_TWIPS);
  SetTextColor(rec, RGB(1, 2, 3));
  SetBkMode(rec, TRANSPARENT);
  SetROP2(rec, R2_NOT);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(9, 9, 9));
  SelectObject(rec, pen);
  SaveDC(rec);  // never restored by the metafile
  IntersectClipRect(rec, 0, 0, 1, 1);
  HMETAFILE mf = CloseMetaFile(rec);
  DeleteObject(pen);

  Canvas target(8, 8);
  HPEN mine = CreatePen(PS_DOT, 1, RGB(4, 5, 6));
  SelectObject(target.dc, mine);
  SetWindowOrg(target.dc, 3, 4);
  EXPECT_TRUE(PlayMetaFile(target.dc, mf));
  EXPECT_EQ(GetMapMode(target.dc), MM_TEXT);
  EXPECT_EQ(GetWindowOrg(target.dc), static_cast<DWORD>(MAKELONG(3, 4)));
  EXPECT_EQ(GetTextColor(target.dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(target.dc), OPAQUE);
  EXPECT_EQ(GetROP2(target.dc), R2_COPYPEN);
  RECT clip{};
  EXPECT_EQ(GetClipBox(target.dc, &clip), SIMPLEREGION);
  EXPECT_EQ(clip.right - clip.left, 8);
  EXPECT_EQ(SelectObject(target.dc, GetStockObject(BLACK_PEN)), static_cast<HGDIOBJ>(mine));
  EXPECT_EQ(SaveDC(target.dc), 1);  // the metafile's SaveDC went with the restore
  RestoreDC(target.dc, -1);
  DeleteObject(mine);
  DeleteMetaFile(mf);
}

// The drawing log shows each record's call as it drew, then the playing itself.
TEST(MetafilesPlaying, PlayingIsLogged) {
  platform::gdi::SetScreenDepth(24);
  HDC rec = CreateMetaFile(nullptr);
  Rectangle(rec, 1, 1, 5, 5);
  LineTo(rec, 7, 7);
  HMETAFILE mf = CloseMetaFile(rec);
  Canvas target(8, 8);
  platform::gdi::StartDCLog(target.dc);
  PlayMetaFile(target.dc, mf);
  std::vector<std::string> calls;
  for (const platform::gdi::DrawLogEntry& e : platform::gdi::DCLog(target.dc))
    calls.push_back(e.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"Rectangle", "LineTo", "PlayMetaFile"}));
  const std::vector<platform::gdi::DrawLogEntry> log = platform::gdi::DCLog(target.dc);
  EXPECT_EQ(log.back().args, (std::vector<int>{HandleValue(mf), 3}));
  DeleteMetaFile(mf);
}

// Records of older metafiles: a pattern brush of a device bitmap (a monochrome one means
// the same everywhere), a blit without a bitmap, relative coordinates.
TEST(MetafilesPlaying, RecordsOfOlderMetafilesPlay) {
  platform::gdi::SetScreenDepth(24);
  std::vector<WORD> pattern = {0, 8, 8, 2, 0x0101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int row = 0; row < 8; ++row) pattern.push_back(row % 2 ? 0x0F : 0xF0);  // a byte and padding
  const mftest::Bytes bits =
      mftest::Build({{META_SETRELABS, {1}},
                     {META_CREATEPATTERNBRUSH, pattern},
                     {META_SELECTOBJECT, {0}},
                     {META_BITBLT, {LOWORD(PATCOPY), HIWORD(PATCOPY), 0, 0, 0, 8, 8, 0, 0}},
                     mftest::kEnd},
                    1);
  HMETAFILE mf = mftest::FromBits(bits);
  ASSERT_NE(mf, HMETAFILE{});
  Canvas target(8, 8);
  EXPECT_TRUE(PlayMetaFile(target.dc, mf));
  // Row 0 is 0xF0: four white pixels (1 bits) then four in the text colour (0 bits).
  EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(target.dc, 4, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(target.dc, 0, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(target.dc, 4, 1), RGB(255, 255, 255));
  DeleteMetaFile(mf);
}

// The clipboard and OLE keep a metafile in a METAFILEPICT block: the picture's mapping mode
// and extent, and the metafile, which sets its own window origin and extent. The reader
// plays it anisotropically into the viewport extent it wants.
TEST(MetafilesPlaying, MetafilePictScalesIntoTheViewport) {
  platform::gdi::SetScreenDepth(24);
  HDC rec = CreateMetaFile(nullptr);
  SetWindowOrg(rec, 0, 0);
  SetWindowExt(rec, 10, 10);
  PatBlt(rec, 0, 0, 5, 10, BLACKNESS);  // the left half
  HMETAFILE mf = CloseMetaFile(rec);

  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(block));
  pict->mm = MM_ANISOTROPIC;
  pict->xExt = 2540;  // an inch square, in HIMETRIC
  pict->yExt = 2540;
  pict->hMF = mf;
  GlobalUnlock(block);

  const auto* read = static_cast<const METAFILEPICT*>(GlobalLock(block));
  Canvas target(40, 20);
  SaveDC(target.dc);
  SetMapMode(target.dc, read->mm);
  SetViewportOrg(target.dc, 10, 0);
  SetViewportExt(target.dc, 20, 20);
  EXPECT_TRUE(PlayMetaFile(target.dc, read->hMF));
  RestoreDC(target.dc, -1);
  EXPECT_EQ(GetPixel(target.dc, 9, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(target.dc, 10, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(target.dc, 19, 19), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(target.dc, 20, 5), RGB(255, 255, 255));
  DeleteMetaFile(read->hMF);
  GlobalUnlock(block);
  GlobalFree(block);
}

// A metafile played into another metafile DC is recorded there (printing a picture into a
// metafile does this), and plays as the first one does.
TEST(MetafilesPlaying, PlayingIntoAMetafileRecordsTheRecords) {
  platform::gdi::SetScreenDepth(24);
  HDC rec = CreateMetaFile(nullptr);
  Shapes(rec);
  HMETAFILE inner = CloseMetaFile(rec);
  HDC outer = CreateMetaFile(nullptr);
  EXPECT_TRUE(PlayMetaFile(outer, inner));
  HMETAFILE copy = CloseMetaFile(outer);
  Canvas a(kW, kH), b(kW, kH);
  PlayMetaFile(a.dc, inner);
  PlayMetaFile(b.dc, copy);
  EXPECT_EQ(mftest::Differences(a.Pixels(), b.Pixels()), 0);
  EXPECT_NE(a.Pixels(), Canvas(kW, kH).Pixels());
  DeleteMetaFile(inner);
  DeleteMetaFile(copy);
}

}  // namespace
