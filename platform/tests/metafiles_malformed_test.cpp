// Metafiles made of hostile bits: record sizes past the end, zero sizes, huge object counts
// and indexes, counts larger than their records, and bits cut at every point. They are
// refused or played only as far as their data go, never read past (the sanitizers watch),
// and leave no objects behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/handle_table.h"
#include "metafiles_test_support.h"

namespace {

using mftest::Build;
using mftest::Bytes;
using mftest::Canvas;
using mftest::kEnd;
using mftest::Rec;
using platform::HandleKind;
using platform::LiveHandleCount;

const Rec kBlackPen{META_CREATEPENINDIRECT, {PS_SOLID, 1, 0, 0, 0}};
const Rec kFill{META_PATBLT, {LOWORD(BLACKNESS), HIWORD(BLACKNESS), 4, 4, 0, 0}};

size_t GdiObjects() {
  size_t n = 0;
  for (HandleKind k : {HandleKind::Pen, HandleKind::Brush, HandleKind::Font, HandleKind::Palette,
                       HandleKind::Region, HandleKind::Bitmap}) {
    n += LiveHandleCount(k);
  }
  return n;
}

class MetafilesMalformed : public testing::Test {
 protected:
  void SetUp() override {
    platform::gdi::SetScreenDepth(24);
    canvas_ = std::make_unique<Canvas>(8, 8);
    objects_ = GdiObjects();
  }
  void TearDown() override {
    EXPECT_EQ(GdiObjects(), objects_) << "objects left behind";
    EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);
    canvas_.reset();
  }
  // Plays the bits (when SetMetaFileBits takes them): the answer, and whether the first
  // record's PatBlt reached the canvas.
  BOOL Play(const Bytes& bits, bool* drew = nullptr) {
    PatBlt(canvas_->dc, 0, 0, 8, 8, WHITENESS);
    HMETAFILE mf = mftest::FromBits(bits);
    if (mf == HMETAFILE{}) return -1;
    BOOL played = PlayMetaFile(canvas_->dc, mf);
    EXPECT_EQ(EnumMetaFile(canvas_->dc, mf, Replay, 0), played);
    if (drew) *drew = GetPixel(canvas_->dc, 1, 1) == RGB(0, 0, 0);
    DeleteMetaFile(mf);
    return played;
  }
  static int Replay(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM) {
    PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
    return 1;
  }
  std::unique_ptr<Canvas> canvas_;
  size_t objects_ = 0;
};

// Records whose sizes do not fit: the walk stops there, what came before is played.
TEST_F(MetafilesMalformed, RecordSizesAreCheckedAgainstTheData) {
  const Bytes good = Build({kFill, kEnd}, 0);
  bool drew = false;
  EXPECT_EQ(Play(good, &drew), TRUE);
  EXPECT_TRUE(drew);

  struct Case {
    const char* name;
    DWORD size;  // the second record's rdSize
  } cases[] = {
      {"zero", 0}, {"two", 2}, {"past the end", 40}, {"huge", 0xFFFFFFFF}, {"half", 0x80000000}};
  for (const Case& c : cases) {
    Bytes bits = Build({kFill, {META_RECTANGLE, {4, 4, 0, 0}}, kEnd}, 0);
    const size_t second = 18 + (3 + kFill.params.size()) * 2;
    for (int i = 0; i < 4; ++i) bits[second + i] = static_cast<uint8_t>(c.size >> (8 * i));
    EXPECT_EQ(Play(bits, &drew), FALSE) << c.name;
    EXPECT_TRUE(drew) << c.name;
  }

  // Data that end without the closing record end the playing there.
  EXPECT_EQ(Play(Build({kFill}, 0), &drew), TRUE);
  EXPECT_TRUE(drew);
}

// The object table has mtNoObjects slots whatever the records want: objects beyond it are
// dropped, indexes outside it passed over, a huge table is no harm.
TEST_F(MetafilesMalformed, ObjectIndexesAndCountsAreNotTrusted) {
  const Rec select0{META_SELECTOBJECT, {0}};
  const std::vector<Rec> records = {kBlackPen,
                                    kBlackPen,
                                    select0,
                                    {META_SELECTOBJECT, {1}},
                                    {META_SELECTOBJECT, {0xFFFF}},
                                    {META_DELETEOBJECT, {7}},
                                    {META_FILLREGION, {0, 9}},
                                    {META_SELECTPALETTE, {500}},
                                    {META_SELECTCLIPREGION, {3}},
                                    kFill,
                                    kEnd};
  for (WORD objects : {0, 1, 2, 0xFFFF}) {
    bool drew = false;
    EXPECT_EQ(Play(Build(records, objects), &drew), TRUE) << objects;
    EXPECT_TRUE(drew) << objects;
  }
}

// Counts inside records larger than the record: each such record is passed over.
TEST_F(MetafilesMalformed, CountsLargerThanTheirRecordsArePassedOver) {
  const std::vector<Rec> records = {
      {META_POLYGON, {0xFFFF, 1, 2}},
      {META_POLYLINE, {3, 1, 2, 3, 4}},
      {META_POLYPOLYGON, {2, 3, 0xFFFF, 0, 0}},
      {META_POLYPOLYGON, {0xFFFF}},
      {META_TEXTOUT, {40, 'a', 0, 0}},
      {META_EXTTEXTOUT, {0, 0, 9, ETO_OPAQUE, 0, 0}},
      {META_EXTTEXTOUT, {0, 0, 200, 0, 'x'}},
      {META_ESCAPE, {MFCOMMENT, 0xFFFF, 0}},
      {META_CREATEPALETTE, {0x300, 0xFFFF, 0, 0}},
      {META_SETPALENTRIES, {0, 0xFFFF}},
      {META_CREATEREGION, {0, 6, 0, 0, 0, 0xFFFF, 4, 0, 0, 1, 1, 4}},
      {META_CREATEREGION, {0, 6, 0, 0, 0, 1, 4, 0, 0, 1, 1, 0xFFFF, 0, 1}},
      {META_CREATEFONTINDIRECT, {1, 2}},
      {META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, DIB_RGB_COLORS, 40, 0, 8, 0, 8, 0, 1, 24}},
      {META_STRETCHDIB,
       {0x20, 0xCC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0, 0x7FFF, 0, 0x7FFF, 0, 1, 24}},
      {META_DIBBITBLT, {0x20, 0xCC, 0, 0, 1, 1, 0, 0, 12, 0, 2, 0, 2, 1, 8}},
      {META_SETDIBTODEV, {0, 0xFFFF, 0, 0, 0, 1, 1, 0, 0, 40, 0, 1, 0, 1, 0, 1, 24}},
      {META_CREATEPATTERNBRUSH, {0, 0x7FFF, 0x7FFF, 0x1000, 0x0101}},
      kFill,
      kEnd};
  bool drew = false;
  EXPECT_EQ(Play(Build(records, 8), &drew), TRUE);
  EXPECT_TRUE(drew);
}

// Every function, known or not, with every short parameter count and words of every kind:
// played record by record into a table of four slots.
TEST_F(MetafilesMalformed, ShortAndRandomParametersOfEveryFunction) {
  const WORD functions[] = {META_SETBKCOLOR,
                            META_SETBKMODE,
                            META_SETMAPMODE,
                            META_SETROP2,
                            META_SETRELABS,
                            META_SETPOLYFILLMODE,
                            META_SETSTRETCHBLTMODE,
                            META_SETTEXTCHAREXTRA,
                            META_SETTEXTCOLOR,
                            META_SETTEXTJUSTIFICATION,
                            META_SETWINDOWORG,
                            META_SETWINDOWEXT,
                            META_SETVIEWPORTORG,
                            META_SETVIEWPORTEXT,
                            META_OFFSETWINDOWORG,
                            META_SCALEWINDOWEXT,
                            META_OFFSETVIEWPORTORG,
                            META_SCALEVIEWPORTEXT,
                            META_LINETO,
                            META_MOVETO,
                            META_EXCLUDECLIPRECT,
                            META_INTERSECTCLIPRECT,
                            META_ARC,
                            META_ELLIPSE,
                            META_FLOODFILL,
                            META_PIE,
                            META_RECTANGLE,
                            META_ROUNDRECT,
                            META_PATBLT,
                            META_SAVEDC,
                            META_SETPIXEL,
                            META_OFFSETCLIPRGN,
                            META_TEXTOUT,
                            META_BITBLT,
                            META_STRETCHBLT,
                            META_POLYGON,
                            META_POLYLINE,
                            META_ESCAPE,
                            META_RESTOREDC,
                            META_FILLREGION,
                            META_FRAMEREGION,
                            META_INVERTREGION,
                            META_PAINTREGION,
                            META_SELECTCLIPREGION,
                            META_SELECTOBJECT,
                            META_SETTEXTALIGN,
                            META_CHORD,
                            META_SETMAPPERFLAGS,
                            META_EXTTEXTOUT,
                            META_SETDIBTODEV,
                            META_SELECTPALETTE,
                            META_REALIZEPALETTE,
                            META_ANIMATEPALETTE,
                            META_SETPALENTRIES,
                            META_POLYPOLYGON,
                            META_RESIZEPALETTE,
                            META_DIBBITBLT,
                            META_DIBSTRETCHBLT,
                            META_DIBCREATEPATTERNBRUSH,
                            META_STRETCHDIB,
                            META_EXTFLOODFILL,
                            META_DELETEOBJECT,
                            META_CREATEPALETTE,
                            META_CREATEPATTERNBRUSH,
                            META_CREATEPENINDIRECT,
                            META_CREATEFONTINDIRECT,
                            META_CREATEBRUSHINDIRECT,
                            META_CREATEREGION,
                            0x0000,
                            0x1234,
                            0xFFFF};
  std::mt19937 random(7);
  // Small and all-ones words (counts past any record, -1 as a coordinate) and small random
  // ones (valid slots and counts); coordinates far off the canvas are left out, as drawing
  // them is a matter of the drawing code, not of reading records.
  const WORD fills[] = {0, 1, 0xFF, 0xFFFF};
  HGDIOBJ slots[4] = {};
  for (WORD function : functions) {
    for (size_t words = 0; words <= 24; ++words) {
      for (int kind = 0; kind < 5; ++kind) {
        std::vector<uint8_t> record(6 + 2 * words);
        const DWORD size = static_cast<DWORD>(3 + words);
        for (int i = 0; i < 4; ++i) record[i] = static_cast<uint8_t>(size >> (8 * i));
        record[4] = static_cast<uint8_t>(function);
        record[5] = static_cast<uint8_t>(function >> 8);
        for (size_t w = 0; w < words; ++w) {
          const WORD v = kind < 4 ? fills[kind] : static_cast<WORD>(random() % 24);
          record[6 + 2 * w] = static_cast<uint8_t>(v);
          record[7 + 2 * w] = static_cast<uint8_t>(v >> 8);
        }
        PlayMetaFileRecord(canvas_->dc, reinterpret_cast<HANDLETABLE*>(slots),
                           reinterpret_cast<METARECORD*>(record.data()), 4);
      }
    }
  }
  RestoreDC(canvas_->dc, 1);
  SelectObject(canvas_->dc, GetStockObject(BLACK_PEN));
  SelectObject(canvas_->dc, GetStockObject(WHITE_BRUSH));
  SelectObject(canvas_->dc, GetStockObject(SYSTEM_FONT));
  SelectPalette(canvas_->dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  for (HGDIOBJ& o : slots) {
    DeleteObject(o);
    o = HGDIOBJ{};
  }
  // With no table at all nothing is made or selected.
  std::vector<uint8_t> record = {4, 0, 0, 0, LOBYTE(META_SELECTOBJECT), HIBYTE(META_SELECTOBJECT),
                                 0, 0};
  PlayMetaFileRecord(canvas_->dc, nullptr, reinterpret_cast<METARECORD*>(record.data()), 4);
  PlayMetaFileRecord(canvas_->dc, nullptr, nullptr, 0);
}

// Bits cut at every point: refused while the header's size says more than there is; with
// the size mended to the cut, played as far as whole records go.
TEST_F(MetafilesMalformed, TruncatedAtEveryCutPoint) {
  HDC dc = CreateMetaFile(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
  SelectObject(dc, pen);
  Rectangle(dc, 0, 0, 6, 6);
  TextOut(dc, 0, 0, "cut", 3);
  const int advances[] = {2, 2};
  RECT r{0, 0, 4, 4};
  ExtTextOut(dc, 1, 1, ETO_CLIPPED, &r, "ab", 2, advances);
  HRGN region = CreateEllipticRgn(0, 0, 7, 7);
  FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  struct {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    uint8_t bits[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  } dib;
  StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, dib.bits, reinterpret_cast<BITMAPINFO*>(&dib.h),
                DIB_RGB_COLORS, SRCCOPY);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DeleteObject(region);
  HMETAFILE mf = CloseMetaFile(dc);
  const Bytes bits = mftest::Bits(mf);
  DeleteMetaFile(mf);

  for (size_t cut = 0; cut < bits.size(); ++cut) {
    const Bytes part(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(mftest::FromBits(part), HMETAFILE{}) << cut;
    if (cut < 18) continue;
    Bytes mended = part;
    const DWORD words = static_cast<DWORD>(cut / 2);
    for (int i = 0; i < 4; ++i) mended[6 + i] = static_cast<uint8_t>(words >> (8 * i));
    const BOOL played = Play(mended);
    EXPECT_NE(played, -1) << cut;
  }
  EXPECT_EQ(Play(bits), TRUE);
}

// Pens wider than any surface, as a pasted picture can carry them: a pen of 26626 units, and
// one of 32767 units with a 1 to 32767 mapping (more than a thousand million pixels across).
// Drawing costs what the canvas holds, not what the pen's width or the coordinates ask: each
// record covers the canvas and returns at once. The same for thousands of thin lines each
// longer than any surface, crossing the canvas on its diagonal.
TEST_F(MetafilesMalformed, PensAndLinesLargerThanAnySurface) {
  const WORD wide = 26626, widest = 32767;
  const Rec blackPen{META_CREATEPENINDIRECT, {PS_SOLID, wide, 0, 0, 0}};
  const Rec widestPen{META_CREATEPENINDIRECT, {PS_SOLID, widest, 0, 0, 0}};
  const Rec select{META_SELECTOBJECT, {0}};
  const Rec stretch[] = {{META_SETMAPMODE, {MM_ANISOTROPIC}},
                         {META_SETWINDOWEXT, {1, 1}},
                         {META_SETVIEWPORTEXT, {widest, widest}}};
  std::vector<Rec> polyline{{META_POLYLINE, {200}}};
  for (WORD i = 0; i < 200; ++i) {
    polyline[0].params.push_back(static_cast<WORD>(i * 97 % 20000));
    polyline[0].params.push_back(static_cast<WORD>(i * 31 % 20000));
  }
  Rec across{META_POLYGON, {4000}};
  for (int i = 0; i < 4000; ++i) {
    const auto end = static_cast<WORD>(static_cast<int16_t>(i % 2 ? 8000 : -8000));
    across.params.insert(across.params.end(), {end, end});
  }
  const Rec dashedPen{META_CREATEPENINDIRECT, {PS_DASH, 0, 0, 0, 0}};
  const struct {
    const char* what;
    std::vector<Rec> records;
    int black = 64;
  } cases[] = {
      {"a wide pen's line",
       {blackPen, select, {META_MOVETO, {0, 0}}, {META_LINETO, {100, 100}}, kEnd}},
      {"a wide pen's polyline", {blackPen, select, polyline[0], kEnd}},
      {"a wide pen's polygon", {blackPen, select, {META_POLYGON, polyline[0].params}, kEnd}},
      {"a wide pen's pie", {blackPen, select, {META_PIE, {0, 9, 9, 0, 30000, 30000, 0, 0}}, kEnd}},
      {"the widest pen stretched",
       {stretch[0], stretch[1], stretch[2], widestPen, select, {META_LINETO, {1, 1}}, kEnd}},
      {"an ellipse with the widest pen stretched",
       {stretch[0], stretch[1], stretch[2], widestPen, select, {META_ELLIPSE, {2, 2, 1, 1}}, kEnd}},
      {"long thin lines there and back", {across, kEnd}, 8},
      {"long dashed lines there and back",
       {{META_SETBKMODE, {TRANSPARENT}}, dashedPen, select, across, kEnd},
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PatBlt(canvas_->dc, 0, 0, 8, 8, WHITENESS);
    HMETAFILE mf = mftest::FromBits(Build(c.records, 1));
    ASSERT_NE(mf, HMETAFILE{});
    SaveDC(canvas_->dc);
    EXPECT_EQ(PlayMetaFile(canvas_->dc, mf), TRUE);
    RestoreDC(canvas_->dc, -1);
    DeleteMetaFile(mf);
    const std::vector<COLORREF> pixels = canvas_->Pixels();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), RGB(0, 0, 0)), c.black);
  }
}

}  // namespace
