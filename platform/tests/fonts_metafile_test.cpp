// Text calls on a metafile DC are recorded as Windows records them, and playing the metafile
// back draws what the calls would have drawn.
#include "fonts_test_support.h"

using namespace fonts_test;

namespace {

// A metafile record copied out of the enumeration: its function number and the parameter words
// after the header.
struct Record {
  WORD function;
  std::vector<WORD> params;
};

// EnumMetaFile callback that appends each record to the vector passed through data. rdSize counts
// 16-bit words including the header, which is three words (two of size, one of function), so a
// record of size 5 yields two parameters. Returning nonzero keeps the enumeration going.
int CALLBACK Collect(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data) {
  auto* out = reinterpret_cast<std::vector<Record>*>(data);
  const DWORD words = record->rdSize;
  Record r{record->rdFunction, {}};
  const WORD* p = reinterpret_cast<const WORD*>(record) + 3;
  for (DWORD i = 3; i < words; ++i) r.params.push_back(*p++);
  out->push_back(r);
  return 1;
}

std::vector<Record> Records(HMETAFILE mf) {
  std::vector<Record> out;
  HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  EnumMetaFile(dc, mf, Collect, reinterpret_cast<LPARAM>(&out));
  DeleteDC(dc);
  return out;
}

// Returns the nth record of a function, counting from 0, or null. nth only drops on a match,
// because the && skips the decrement otherwise. The pointer refers into records, so the vector
// must outlive it unchanged.
const Record* Find(const std::vector<Record>& records, WORD function, size_t nth = 0) {
  for (const Record& r : records)
    if (r.function == function && nth-- == 0) return &r;
  return nullptr;
}

TEST(TextInMetafiles, SettingsAndTextAreRecorded) {
  HDC meta = CreateMetaFile(nullptr);
  ASSERT_NE(meta, HDC{});
  HFONT font = MakeFont("Arial", -16);
  SelectObject(meta, font);
  SetTextAlign(meta, TA_BASELINE);
  SetTextCharacterExtra(meta, 2);
  SetTextJustification(meta, 6, 2);
  SetMapperFlags(meta, 0x00030001);
  EXPECT_TRUE(TextOut(meta, 10, 50, "Hello", 5));
  const int dx[2] = {10, 12};
  EXPECT_TRUE(ExtTextOut(meta, 10, 80, 0, nullptr, "ab", 2, dx));
  RECT r{0, 0, 200, 100};
  // A count of -1 takes the text up to its terminator; the line break makes it two lines, hence
  // two records.
  EXPECT_GT(DrawText(meta, "one\ntwo", -1, &r, DT_NOCLIP), 0);
  const int stops[1] = {40};
  TabbedTextOut(meta, 0, 120, "x\ty", 3, 1, stops, 0);
  // Closing ends the recording and uses up the DC, so there is no DeleteDC for meta.
  HMETAFILE mf = CloseMetaFile(meta);
  ASSERT_NE(mf, HMETAFILE{});
  std::vector<Record> records = Records(mf);

  const Record* align = Find(records, META_SETTEXTALIGN);
  ASSERT_TRUE(align);
  EXPECT_EQ(align->params, std::vector<WORD>({TA_BASELINE}));
  const Record* extra = Find(records, META_SETTEXTCHAREXTRA);
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->params, std::vector<WORD>({2}));
  const Record* justify = Find(records, META_SETTEXTJUSTIFICATION);
  ASSERT_TRUE(justify);
  // Parameters are stored last argument first.
  EXPECT_EQ(justify->params, std::vector<WORD>({2, 6}));  // count, then extra
  const Record* mapper = Find(records, META_SETMAPPERFLAGS);
  ASSERT_TRUE(mapper);
  EXPECT_EQ(mapper->params, std::vector<WORD>({1, 3}));  // the DWORD, low word first
  ASSERT_TRUE(Find(records, META_TEXTOUT));
  // ExtTextOut once, then one a line of DrawText.
  ASSERT_TRUE(Find(records, META_EXTTEXTOUT, 2));
  // TabbedTextOut: a TextOut for each piece between tabs.
  ASSERT_TRUE(Find(records, META_TEXTOUT, 2));
  DeleteMetaFile(mf);
  DeleteObject(font);
}

TEST(TextInMetafiles, PlayingBackDrawsTheSamePixels) {
  HDC dc = ScreenDC();
  HFONT font = MakeFont("Times New Roman", -20);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 20, 30, "Played back", 11);
  // Keeps the pixels of the direct drawing as the reference; the check that it is not empty stops
  // two blank results from comparing equal.
  std::set<std::pair<int, int>> direct = PixelsOf(dc, 0);
  ASSERT_FALSE(direct.empty());
  // With the System font back in the DC, playback has to select the Times font from the metafile
  // itself.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  // Without the wipe the first drawing would still be there, and the comparison would hold even if
  // playback drew nothing.
  Wipe(dc);

  HDC meta = CreateMetaFile(nullptr);
  SelectObject(meta, font);
  SetBkMode(meta, TRANSPARENT);
  TextOut(meta, 20, 30, "Played back", 11);
  HMETAFILE mf = CloseMetaFile(meta);
  ASSERT_TRUE(PlayMetaFile(dc, mf));
  EXPECT_EQ(PixelsOf(dc, 0), direct);
  DeleteMetaFile(mf);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
