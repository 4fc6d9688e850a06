// What a metafile DC records, byte for byte: the header, each call's record with its
// parameters in Windows' order, the objects' creation records and their slots, and what
// EnumMetaFile hands its callback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/handle_table.h"
#include "gdi/metafile_record.h"
#include "metafiles_test_support.h"

namespace {

using mftest::Bits;
using mftest::Rec;
using mftest::Records;
using platform::HandleKind;
using platform::LiveHandleCount;
using Recs = std::vector<Rec>;

WORD Lo(DWORD v) { return LOWORD(v); }
WORD Hi(DWORD v) { return HIWORD(v); }
WORD U(int v) { return static_cast<WORD>(v); }

TEST(MetafilesLayout, SmallMetafileMatchesItsRecordList) {
  HDC dc = CreateMetaFile(nullptr);
  ASSERT_NE(dc, HDC{});
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrg(dc, -5, 7);
  SetWindowExt(dc, 100, 200);
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  SelectObject(dc, pen);
  Rectangle(dc, 1, 2, 3, 4);
  SetBkColor(dc, RGB(0x10, 0x20, 0x30));
  TextOut(dc, 5, -6, "abc", 3);
  const POINT points[] = {{1, 2}, {3, 4}, {-5, 6}};
  Polyline(dc, points, 3);
  PatBlt(dc, 10, 20, 30, 40, PATINVERT);
  SaveDC(dc);
  RestoreDC(dc, -1);
  DeleteObject(pen);
  HMETAFILE mf = CloseMetaFile(dc);
  ASSERT_NE(mf, HMETAFILE{});

  const COLORREF bk = RGB(0x10, 0x20, 0x30);
  const Recs expected = {
      {META_SETMAPMODE, {MM_ANISOTROPIC}},
      {META_SETWINDOWORG, {7, U(-5)}},
      {META_SETWINDOWEXT, {200, 100}},
      {META_CREATEPENINDIRECT, {PS_DASH, 3, 0, Lo(RGB(1, 2, 3)), Hi(RGB(1, 2, 3))}},
      {META_SELECTOBJECT, {0}},
      {META_RECTANGLE, {4, 3, 2, 1}},
      {META_SETBKCOLOR, {Lo(bk), Hi(bk)}},
      {META_TEXTOUT, {3, 'a' | ('b' << 8), 'c', U(-6), 5}},
      {META_POLYLINE, {3, 1, 2, 3, 4, U(-5), 6}},
      {META_PATBLT, {Lo(PATINVERT), Hi(PATINVERT), 40, 30, 20, 10}},
      {META_SAVEDC, {}},
      {META_RESTOREDC, {U(-1)}},
      {META_DELETEOBJECT, {0}},
      {0x0000, {}},
  };
  const mftest::Bytes bits = Bits(mf);
  EXPECT_EQ(Records(bits), expected);

  // The header: memory metafile, 9 words, version 0x300, the size in words, one object,
  // the largest record (the polyline's 10 words), no parameters.
  size_t words = 9;
  for (const Rec& r : expected) words += 3 + r.params.size();
  ASSERT_EQ(bits.size(), words * 2);
  EXPECT_EQ(mftest::W(bits, 0), 1);
  EXPECT_EQ(mftest::W(bits, 2), 9);
  EXPECT_EQ(mftest::W(bits, 4), 0x300);
  EXPECT_EQ(mftest::D(bits, 6), words);
  EXPECT_EQ(mftest::W(bits, 10), 1);
  EXPECT_EQ(mftest::D(bits, 12), 10u);
  EXPECT_EQ(mftest::W(bits, 16), 0);
  DeleteMetaFile(mf);
}

// Each object is created the first time a metafile uses it, in the lowest free slot; a
// deleted object frees its slot for the next one; mtNoObjects is the most slots in use.
TEST(MetafilesLayout, ObjectSlotsAreReusedLowestFirst) {
  HDC dc = CreateMetaFile(nullptr);
  HPEN a = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN b = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  SelectObject(dc, a);
  SelectObject(dc, b);
  SelectObject(dc, brush);
  DeleteObject(a);
  HPEN c = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc, c);  // takes slot 0
  SelectObject(dc, b);  // already recorded: no new creation
  DeleteObject(b);
  DeleteObject(brush);
  HPEN d = CreatePen(PS_SOLID, 4, RGB(9, 9, 9));
  SelectObject(dc, d);  // slot 1 again
  HMETAFILE mf = CloseMetaFile(dc);
  DeleteObject(c);
  DeleteObject(d);

  auto pen = [](int style, int width, COLORREF color) {
    return Rec{META_CREATEPENINDIRECT, {U(style), U(width), 0, Lo(color), Hi(color)}};
  };
  const Recs expected = {
      pen(PS_SOLID, 1, RGB(255, 0, 0)),
      {META_SELECTOBJECT, {0}},
      pen(PS_SOLID, 2, RGB(0, 255, 0)),
      {META_SELECTOBJECT, {1}},
      {META_CREATEBRUSHINDIRECT, {BS_HATCHED, Lo(RGB(0, 0, 255)), Hi(RGB(0, 0, 255)), HS_CROSS}},
      {META_SELECTOBJECT, {2}},
      {META_DELETEOBJECT, {0}},
      pen(PS_DOT, 1, RGB(0, 0, 0)),
      {META_SELECTOBJECT, {0}},
      {META_SELECTOBJECT, {1}},
      {META_DELETEOBJECT, {1}},
      {META_DELETEOBJECT, {2}},
      pen(PS_SOLID, 4, RGB(9, 9, 9)),
      {META_SELECTOBJECT, {1}},
      {0x0000, {}},
  };
  const mftest::Bytes bits = Bits(mf);
  EXPECT_EQ(Records(bits), expected);
  EXPECT_EQ(mftest::W(bits, 10), 3);  // three objects at most at once
  DeleteMetaFile(mf);
}

// An object deleted after its metafile was closed writes nothing anywhere; one used by two
// open metafiles is deleted from both.
TEST(MetafilesLayout, DeletionReachesEveryOpenMetafile) {
  HDC one = CreateMetaFile(nullptr), two = CreateMetaFile(nullptr);
  HBRUSH shared = CreateSolidBrush(RGB(1, 1, 1));
  HBRUSH early = CreateSolidBrush(RGB(2, 2, 2));
  SelectObject(two, early);  // slot 0 of the second
  SelectObject(one, shared);
  SelectObject(two, shared);  // slot 1 of the second
  HMETAFILE first = CloseMetaFile(one);
  DeleteObject(shared);
  HMETAFILE second = CloseMetaFile(two);
  DeleteObject(early);

  const Recs firstRecords = Records(Bits(first));
  ASSERT_EQ(firstRecords.size(), 3u);  // create, select, end
  const Recs secondRecords = Records(Bits(second));
  ASSERT_EQ(secondRecords.size(), 6u);
  EXPECT_EQ(secondRecords[4], (Rec{META_DELETEOBJECT, {1}}));
  DeleteMetaFile(first);
  DeleteMetaFile(second);
}

// The variable records: a font's LOGFONT, a palette, a region with its scans, ExtTextOut
// with rectangle and advances, PolyPolygon, an escape, a pattern brush's DIB.
TEST(MetafilesLayout, VariableRecordsKeepTheirData) {
  HDC dc = CreateMetaFile(nullptr);
  HFONT font = CreateFont(-20, 0, 900, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
  SelectObject(dc, font);
  struct {
    WORD version = 0x300, count = 2;
    PALETTEENTRY entries[2] = {{1, 2, 3, 0}, {4, 5, 6, PC_NOCOLLAPSE}};
  } log;
  HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&log));
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  HRGN region = CreateRectRgn(0, 0, 10, 5);
  HRGN second = CreateRectRgn(20, 0, 30, 5);
  CombineRgn(region, region, second, RGN_OR);
  SelectClipRgn(dc, region);
  RECT r{1, 2, 30, 40};
  const int advances[] = {7, 8};
  ExtTextOut(dc, 3, 4, ETO_OPAQUE, &r, "xy", 2, advances);
  ExtTextOut(dc, 5, 6, 0, nullptr, "z", 1, nullptr);
  const POINT points[] = {{0, 0}, {4, 0}, {4, 4}, {10, 10}, {12, 10}, {12, 12}};
  const int counts[] = {3, 3};
  PolyPolygon(dc, points, counts, 2);
  Escape(dc, MFCOMMENT, 3, "abc", nullptr);
  SelectClipRgn(dc, HRGN{});
  HMETAFILE mf = CloseMetaFile(dc);

  const Recs records = Records(Bits(mf));
  ASSERT_GE(records.size(), 11u);
  // The font: height, width, escapement, orientation, weight, then the bytes and the face.
  EXPECT_EQ(records[0].function, META_CREATEFONTINDIRECT);
  ASSERT_EQ(records[0].params.size(), 25u);
  EXPECT_EQ(records[0].params[0], U(-20));
  EXPECT_EQ(records[0].params[2], 900);
  EXPECT_EQ(records[0].params[4], FW_BOLD);
  EXPECT_EQ(records[0].params[5], 1);  // italic 1, underline 0
  EXPECT_EQ(records[0].params[8], PROOF_QUALITY | ((VARIABLE_PITCH | FF_SWISS) << 8));
  EXPECT_EQ(records[0].params[9], 'A' | ('r' << 8));
  EXPECT_EQ(records[1], (Rec{META_SELECTOBJECT, {0}}));
  EXPECT_EQ(records[2], (Rec{META_CREATEPALETTE, {0x300, 2, 0x0201, 0x0003, 0x0504, U(0x0406)}}));
  EXPECT_EQ(records[3], (Rec{META_SELECTPALETTE, {1}}));
  EXPECT_EQ(records[4], (Rec{META_REALIZEPALETTE, {}}));
  // Two rectangles in one scan: header, box, then count 4, top, bottom, pairs, count.
  EXPECT_EQ(records[5], (Rec{META_CREATEREGION,
                             {0, 6, 0, 0, 22 + 16, 1, 4, 0, 0, 30, 5, 4, 0, 5, 0, 10, 20, 30, 4}}));
  EXPECT_EQ(records[6], (Rec{META_SELECTCLIPREGION, {2}}));
  EXPECT_EQ(records[7],
            (Rec{META_EXTTEXTOUT, {4, 3, 2, ETO_OPAQUE, 1, 2, 30, 40, 'x' | ('y' << 8), 7, 8}}));
  EXPECT_EQ(records[8], (Rec{META_EXTTEXTOUT, {6, 5, 1, 0, 'z'}}));
  EXPECT_EQ(records[9],
            (Rec{META_POLYPOLYGON, {2, 3, 3, 0, 0, 4, 0, 4, 4, 10, 10, 12, 10, 12, 12}}));
  EXPECT_EQ(records[10], (Rec{META_ESCAPE, {MFCOMMENT, 3, 'a' | ('b' << 8), 'c'}}));
  EXPECT_EQ(records[11], (Rec{META_SELECTCLIPREGION, {0xFFFF}}));
  DeleteMetaFile(mf);
  DeleteObject(font);
  DeleteObject(palette);
  DeleteObject(region);
  DeleteObject(second);
}

// The DIB calls copy the caller's header, colour table and bits (SetDIBitsToDevice only the
// rows it draws); without bits a pattern-only operation is a PatBlt; bits shorter than their
// header says (in a block whose end is known) are not copied at all.
TEST(MetafilesLayout, DibRecordsCopyTheCallersDib) {
  struct {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    uint8_t bits[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  } dib;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(&dib.h);
  HDC dc = CreateMetaFile(nullptr);
  StretchDIBits(dc, 1, 2, 3, 4, 0, 0, 2, 2, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 5, 6, 2, 1, 0, 0, 1, 5, dib.bits, info, DIB_RGB_COLORS);
  StretchDIBits(dc, 1, 2, 3, 4, 0, 0, 2, 2, nullptr, info, DIB_RGB_COLORS, PATCOPY);
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 10);
  StretchDIBits(dc, 1, 2, 3, 4, 0, 0, 2, 2, GlobalLock(small), info, DIB_RGB_COLORS, SRCCOPY);
  GlobalUnlock(small);
  GlobalFree(small);
  HMETAFILE mf = CloseMetaFile(dc);
  const Recs records = Records(Bits(mf));
  ASSERT_EQ(records.size(), 4u);

  auto dibWords = [&](size_t bitsBytes) {
    std::vector<WORD> words(20 + bitsBytes / 2);
    std::memcpy(words.data(), &dib.h, 40);
    std::memcpy(words.data() + 20, dib.bits, bitsBytes);
    return words;
  };
  std::vector<WORD> stretch = {Lo(SRCCOPY), Hi(SRCCOPY), DIB_RGB_COLORS, 2, 2, 0, 0, 4, 3, 2, 1};
  for (WORD w : dibWords(16)) stretch.push_back(w);
  EXPECT_EQ(records[0], (Rec{META_STRETCHDIB, stretch}));
  std::vector<WORD> toDevice = {DIB_RGB_COLORS, 1, 1, 0, 0, 1, 2, 6, 5};
  for (WORD w : dibWords(8)) toDevice.push_back(w);
  EXPECT_EQ(records[1], (Rec{META_SETDIBTODEV, toDevice}));
  EXPECT_EQ(records[2], (Rec{META_PATBLT, {Lo(PATCOPY), Hi(PATCOPY), 4, 3, 2, 1}}));
  DeleteMetaFile(mf);
}

// Region fills record the region and brush by slot, creating them first.
TEST(MetafilesLayout, RegionFillsNameTheirObjectsBySlot) {
  HDC dc = CreateMetaFile(nullptr);
  HRGN region = CreateRectRgn(1, 1, 3, 3);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  FillRgn(dc, region, brush);
  FrameRgn(dc, region, brush, 2, 3);
  InvertRgn(dc, region);
  PaintRgn(dc, region);
  HMETAFILE mf = CloseMetaFile(dc);
  const Recs records = Records(Bits(mf));
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[0].function, META_CREATEREGION);
  EXPECT_EQ(records[1].function, META_CREATEBRUSHINDIRECT);
  EXPECT_EQ(records[2], (Rec{META_FILLREGION, {1, 0}}));
  EXPECT_EQ(records[3], (Rec{META_FRAMEREGION, {3, 2, 1, 0}}));
  EXPECT_EQ(records[4], (Rec{META_INVERTREGION, {0}}));
  EXPECT_EQ(records[5], (Rec{META_PAINTREGION, {0}}));
  DeleteMetaFile(mf);
  DeleteObject(region);
  DeleteObject(brush);
}

struct Seen {
  std::vector<WORD> functions;
  std::vector<HGDIOBJ> slot0;
  int objects = -1;
  size_t stopAfter = 1000;
};

int Collect(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data) {
  auto* seen = reinterpret_cast<Seen*>(data);
  seen->functions.push_back(record->rdFunction);
  seen->objects = objects;
  PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  seen->slot0.push_back(table->objectHandle[0]);
  return seen->functions.size() < seen->stopAfter ? 1 : 0;
}

// The callback gets every record with the object table the records fill; answering 0
// stops; the objects made are deleted afterwards either way.
TEST(MetafilesLayout, EnumMetaFileGivesEachRecordAndStopsOnZero) {
  platform::gdi::SetScreenDepth(24);
  HDC dc = CreateMetaFile(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  SelectObject(dc, pen);
  MoveTo(dc, 0, 0);
  LineTo(dc, 5, 5);
  HMETAFILE mf = CloseMetaFile(dc);
  DeleteObject(pen);
  mftest::Canvas canvas(8, 8);
  const size_t pens = LiveHandleCount(HandleKind::Pen);

  Seen all;
  EXPECT_TRUE(EnumMetaFile(canvas.dc, mf, Collect, reinterpret_cast<LPARAM>(&all)));
  EXPECT_EQ(all.functions, (std::vector<WORD>{META_CREATEPENINDIRECT, META_SELECTOBJECT,
                                              META_MOVETO, META_LINETO, 0x0000}));
  EXPECT_EQ(all.objects, 1);
  EXPECT_EQ(all.slot0.front() == HGDIOBJ{}, false);  // the pen, made by the first record
  EXPECT_EQ(LiveHandleCount(HandleKind::Pen), pens);
  EXPECT_EQ(GetPixel(canvas.dc, 2, 2), RGB(1, 2, 3));

  Seen some;
  some.stopAfter = 2;
  EXPECT_FALSE(EnumMetaFile(canvas.dc, mf, Collect, reinterpret_cast<LPARAM>(&some)));
  EXPECT_EQ(some.functions.size(), 2u);
  EXPECT_EQ(LiveHandleCount(HandleKind::Pen), pens);

  EXPECT_FALSE(EnumMetaFile(canvas.dc, mf, nullptr, 0));
  EXPECT_FALSE(EnumMetaFile(canvas.dc, HMETAFILE{}, Collect, reinterpret_cast<LPARAM>(&all)));
  DeleteMetaFile(mf);
}

// Recording answers: SaveDC 1, drawing TRUE, a bitmap cannot be selected; the metafile DC
// is no device to make compatible DCs for, and closing anything else gives no metafile.
TEST(MetafilesLayout, MetafileDCAnswersAsWindowsDoes) {
  HDC dc = CreateMetaFile(nullptr);
  EXPECT_EQ(SaveDC(dc), 1);
  EXPECT_TRUE(Rectangle(dc, 0, 0, 1, 1));
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  EXPECT_EQ(SelectObject(dc, bitmap), HBITMAP{});
  EXPECT_EQ(CreateCompatibleDC(dc), HDC{});
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(CloseMetaFile(screen), HMETAFILE{});
  DeleteDC(screen);
  HMETAFILE mf = CloseMetaFile(dc);
  EXPECT_NE(mf, HMETAFILE{});
  EXPECT_EQ(CloseMetaFile(dc), HMETAFILE{});  // the DC went with the first close
  EXPECT_TRUE(DeleteMetaFile(mf));
  EXPECT_FALSE(DeleteMetaFile(mf));
  DeleteObject(bitmap);
  EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);
}

// What the records have selected, for calls that select a brush for a moment and put the
// metafile's own back: the stock objects first, the last selected, the stock one again once
// that is deleted (as playing gives).
TEST(MetafilesLayout, SelectedObjectsAreKnownWhileRecording) {
  using platform::gdi::meta::SelectedInMetafile;
  HDC dc = CreateMetaFile(nullptr);
  EXPECT_EQ(SelectedInMetafile(dc, HandleKind::Brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectedInMetafile(dc, HandleKind::Pen), GetStockObject(BLACK_PEN));
  HBRUSH brush = CreateSolidBrush(RGB(5, 5, 5));
  HFONT font = CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(dc, brush);
  SelectObject(dc, font);
  EXPECT_EQ(SelectedInMetafile(dc, HandleKind::Brush), static_cast<HGDIOBJ>(brush));
  EXPECT_EQ(SelectedInMetafile(dc, HandleKind::Font), static_cast<HGDIOBJ>(font));
  DeleteObject(brush);
  EXPECT_EQ(SelectedInMetafile(dc, HandleKind::Brush), GetStockObject(WHITE_BRUSH));
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(SelectedInMetafile(screen, HandleKind::Brush), HGDIOBJ{});
  DeleteDC(screen);
  DeleteMetaFile(CloseMetaFile(dc));
  DeleteObject(font);
}

}  // namespace
