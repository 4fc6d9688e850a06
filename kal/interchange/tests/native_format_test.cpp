// The stored forms of the native document format: every field at its offset, little-endian,
// in both directions, and the size of the formatting part.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "interchange/native_format.h"
#include "testsupport/hosted_control.h"

namespace {

using namespace kal;

// A record filled with arbitrary bytes.
template <class Record>
Record Scrambled(uint32_t seed) {
  // The generator is seeded with a fixed number and its sequence is set by the C++ standard, so a
  // record that fails once fails the same way on the next run.
  std::mt19937 random(seed);
  uint8_t bytes[sizeof(Record)];
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  Record r;
  // Copying raw bytes fills padding too and may leave a float field holding a NaN pattern, so
  // these records are compared by bytes and not by fields.
  std::memcpy(&r, bytes, sizeof r);
  return r;
}

template <class Record>
std::vector<uint8_t> RawBytes(const Record& r) {
  std::vector<uint8_t> out(sizeof r);
  std::memcpy(out.data(), &r, sizeof r);
  return out;
}

// Records stored as they are: the bytes written are the record's own, every byte of it, and
// reading them gives the record back.
template <class Record>
void ExpectStoredAsHeld(void (*encode)(const Record&, uint8_t*), Record (*decode)(const uint8_t*),
                        const char* name) {
  // A byte the encoder skips stays 0 in the zero-filled buffer and could match a random 0 by
  // chance; four different records make that very unlikely.
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const Record r = Scrambled<Record>(seed);
    // The buffer is exactly as long as the record in memory, so this check only suits records
    // whose stored size equals their sizeof.
    std::vector<uint8_t> stored(sizeof r);
    encode(r, stored.data());
    EXPECT_EQ(stored, RawBytes(r)) << name;
    const Record back = decode(stored.data());
    EXPECT_EQ(RawBytes(back), RawBytes(r)) << name;
  }
}

TEST(NativeFormat, RecordsAreStoredByteForByte) {
  ExpectStoredAsHeld<TabTable>(EncodeTabTable, DecodeTabTable, "TabTable");
  ExpectStoredAsHeld<SectionRecord>(EncodeSectionRecord, DecodeSectionRecord, "SectionRecord");
  ExpectStoredAsHeld<RowRecord>(EncodeRowRecord, DecodeRowRecord, "RowRecord");
  ExpectStoredAsHeld<CellRecord>(EncodeCellRecord, DecodeCellRecord, "CellRecord");
  ExpectStoredAsHeld<ParaFrame>(EncodeParaFrame, DecodeParaFrame, "ParaFrame");
  ExpectStoredAsHeld<StyleItem>(EncodeStyleItem, DecodeStyleItem, "StyleItem");
  ExpectStoredAsHeld<FileInfoTrailer>(EncodeFileInfoTrailer, DecodeFileInfoTrailer, "Trailer");
}

// Fields at the offsets documents give them.
TEST(NativeFormat, StoredFieldsSitAtTheirOffsets) {
  // One buffer serves all the records below, sized for the longest: a style item takes 158 bytes
  // by the size rule in the last test, a tab table 102. Bytes past a shorter record are left from
  // the one before.
  uint8_t b[kStoredStyleItemSize];
  SectionRecord section{};
  // 1.25 is exact in binary: 0x3F800000 is 1.0, and a quarter of the 23-bit fraction adds
  // 0x200000.
  section.leftMargin = 1.25f;  // 0x3FA00000
  // Four different bytes show the order: they must lie as 04 03 02 01 from offset 24.
  section.firstLine = 0x01020304;
  section.orientation = 2;
  section.firstPageNo = 7;
  EncodeSectionRecord(section, b);
  EXPECT_EQ(GetLe32(b + 2), 0x3FA00000u);
  EXPECT_EQ(GetLe32(b + 24), 0x01020304u);
  EXPECT_EQ(GetLe16(b + 32), 2);
  EXPECT_EQ(GetLe16(b + 40), 7);

  CellRecord cell{};
  cell.cellX = 100;
  cell.firstLine = -1;
  cell.background = 0x00FFFFFF;
  cell.htmlWidth = 55;
  EncodeCellRecord(cell, b);
  EXPECT_EQ(GetLe16(b + 8), 100);
  EXPECT_EQ(GetLe32(b + 26), 0xFFFFFFFFu);
  EXPECT_EQ(GetLe32(b + 42), 0x00FFFFFFu);
  EXPECT_EQ(GetLe16(b + 46), 55);

  RowRecord row{};
  row.leftPos = -30;
  row.height = 400;
  EncodeRowRecord(row, b);
  // The stored word is read unsigned, so -30 comes back as 0xFFE2, or 65506, until it is cast.
  EXPECT_EQ(static_cast<int16_t>(GetLe16(b + 16)), -30);
  EXPECT_EQ(GetLe16(b + 38), 400);

  ParaFrame frame{};
  frame.frameFlags = 0x200;
  frame.fillColor = 0x123456;
  frame.lineColor = 0xABCDEF;
  EncodeParaFrame(frame, b);
  EXPECT_EQ(GetLe16(b + 20), 0x200);
  EXPECT_EQ(GetLe32(b + 28), 0x123456u);
  EXPECT_EQ(GetLe32(b + 38), 0xABCDEFu);

  TabTable tabs{};
  tabs.count = 1;
  tabs.positions[0] = 720;
  tabs.types[0] = 3;
  tabs.leaders[0] = 1;
  EncodeTabTable(tabs, b);
  // Positions fill 20 words from 2, types 20 words from 42, and leaders start at 82, which leaves
  // 20 bytes of the 102.
  EXPECT_EQ(GetLe16(b + 2), 720);
  EXPECT_EQ(GetLe16(b + 42), 3);
  EXPECT_EQ(b[82], 1);

  StyleItem style{};
  std::strcpy(style.name, "Normal");
  style.kind = 2;
  style.pointSize = 12;
  style.tabId = 4;
  style.rtfNumber = -1;
  style.paraFlags2 = 0x20;
  EncodeStyleItem(style, b);
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 2), "Normal");
  EXPECT_EQ(GetLe16(b + 66), 2);
  EXPECT_EQ(GetLe16(b + 100), 12);
  EXPECT_EQ(GetLe16(b + 128), 4);
  EXPECT_EQ(GetLe16(b + 136), 0xFFFF);
  EXPECT_EQ(GetLe16(b + 138), 0x20);
}

TEST(NativeFormat, FontSlotsHaveASavedFormOfTheirOwn) {
  SavedFontEntry e{};
  e.styleBits = 0x4082;
  e.pointSize = 14;
  std::strcpy(e.face, "Times New Roman");
  e.familyByte = 0x12;
  e.pictKind = 1;
  e.textColor = 0x0000FF;
  e.naturalWidth = 64;
  e.naturalHeight = 32;
  e.objectKind = 1;
  // A size above 16 bits: an encoder that wrote just the low word would store 0 here.
  e.objectDataSize = 0x10000;
  e.bkColor = 0xFFFFFF;
  e.fieldKind = 1;
  e.pictAlign = 2;
  e.charAuxId = 5;
  e.charStyleId = 1;
  e.paraStyleId = 3;
  e.linkNameSize = 9;
  uint8_t b[kSavedFontEntrySize];
  // The fill makes unwritten bytes visible. The bytes from 68 on are expected to be 0, so the
  // encoder has to clear them itself.
  std::memset(b, 0xEE, sizeof b);
  EncodeSavedFontEntry(e, b);
  struct Field {
    size_t offset;
    uint32_t value;
    int width;
  };
  const Field fields[] = {{0, 0x4082, 2},  {2, 14, 2},       {35, 0x12, 1}, {36, 1, 2},
                          {38, 0xFF, 4},   {42, 64, 2},      {44, 32, 2},   {46, 1, 2},
                          {48, 0x10000, 4}, {52, 0xFFFFFF, 4}, {56, 1, 2},    {58, 2, 2},
                          {60, 5, 2},      {62, 1, 2},       {64, 3, 2},    {66, 9, 2}};
  for (const Field& f : fields) {
    // The width matters: reading two bytes at 35 would take in the low byte of the picture kind at
    // 36 and give 0x0112 instead of 0x12.
    const uint32_t got = f.width == 1 ? b[f.offset] : f.width == 2 ? GetLe16(b + f.offset)
                                                                   : GetLe32(b + f.offset);
    EXPECT_EQ(got, f.value) << "offset " << f.offset;
  }
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 4), "Times New Roman");
  for (size_t i = 68; i < kSavedFontEntrySize; ++i) EXPECT_EQ(b[i], 0) << i;
  const SavedFontEntry back = DecodeSavedFontEntry(b);
  uint8_t again[kSavedFontEntrySize];
  // Encoding again and comparing bytes leaves padding inside the struct out of the comparison.
  EncodeSavedFontEntry(back, again);
  EXPECT_EQ(std::memcmp(b, again, sizeof b), 0);

  // A slot's saved form; a temporary object is saved as none.
  FontEntry slot{};
  std::strcpy(slot.face, "Arial");
  slot.familyByte = 0x22;
  slot.pointSize = 10;
  slot.objectKind = 3;
  slot.pictWords1[0] = 11;
  slot.pictWords1[1] = 22;
  slot.charStyleId = 1;
  const SavedFontEntry saved = SavedFromFontEntry(slot);
  // WriteFontSlots stops the save on a nonzero saved object kind, so this 0 is what lets a slot
  // with a temporary object be written.
  EXPECT_EQ(saved.objectKind, 0);
  EXPECT_EQ(saved.naturalWidth, 11);
  EXPECT_EQ(saved.naturalHeight, 22);
  FontEntry read{};
  FontEntryFromSaved(saved, &read);
  EXPECT_STREQ(read.face, "Arial");
  EXPECT_EQ(read.familyByte, 0x22);
  EXPECT_EQ(read.pointSize, 10);
  EXPECT_EQ(read.charStyleId, 1);
}

TEST(NativeFormat, ParagraphFormatsHaveASavedFormOfTheirOwn) {
  ParaFormat f{};
  f.leftIndent = 720;
  f.rightIndent = 360;
  f.firstIndent = -180;
  f.flags = 0x8801;
  f.tabId = 3;
  f.reserved = 77;  // not stored: the word at 10 is written 0
  f.shading = 5000;
  f.flags2 = 0x20;
  f.spaceBefore = 120;
  f.spaceAfter = 240;
  f.lineSpacing = 300;
  f.auxId = 0x0600;
  f.styleId = 2;
  uint8_t b[kSavedParaFormatSize];
  std::memset(b, 0xEE, sizeof b);
  EncodeSavedParaFormat(SavedFromParaFormat(f), b);
  // The words stand in stored order, word i at byte 2 * i: -180 is word 2, at offset 4. Thirteen
  // words end at byte 26, where the zero tail begins. The cast turns 0x8801 into -30719, to match
  // the signed reads.
  const int16_t words[] = {720, 360, -180, static_cast<int16_t>(0x8801), 3, 0, 5000, 0x20,
                           120, 240, 300,  0x0600,                      2};
  for (size_t i = 0; i < std::size(words); ++i)
    EXPECT_EQ(static_cast<int16_t>(GetLe16(b + 2 * i)), words[i]) << "offset " << 2 * i;
  for (size_t i = 26; i < kSavedParaFormatSize; ++i) EXPECT_EQ(b[i], 0) << i;
  // Older documents kept the cell and frame ids at 10 and 14.
  PutLe16(b + 10, 9);
  // The encoder wrote 0 at 10, yet the decoder still hands that word on as the old cell id. Offset
  // 14, once the frame id, is word 7 above and now carries flags2.
  const SavedParaFormat back = DecodeSavedParaFormat(b);
  EXPECT_EQ(back.oldCellId, 9);
  ParaFormat read{};
  ParaFormatFromSaved(back, &read);
  EXPECT_EQ(read.leftIndent, 720);
  EXPECT_EQ(read.firstIndent, -180);
  EXPECT_EQ(read.flags, 0x8801);
  EXPECT_EQ(read.lineSpacing, 300);
  EXPECT_EQ(read.styleId, 2);
}

TEST(NativeFormat, TheTrailerIsMarkedCurrentAndKeepsItsReservedBytes) {
  kaltest::HostedControl control;
  WindowState* s = control.state();
  ASSERT_NE(s, nullptr);
  // Random reserved bytes show that they are carried over; zeros would also pass if they were
  // dropped.
  FileInfoTrailer read = Scrambled<FileInfoTrailer>(9);
  read.marker = kTrailerMarker;
  read.tag = kTrailerTag;
  read.version = 4;
  KeepTrailer(s, read);
  const FileInfoTrailer now = CurrentTrailer(s);
  // Literal numbers pin the stored values, so changing the constants in the header fails here. The
  // version goes in as 4 and comes out as 15, so it is not carried over from the trailer that was
  // read.
  EXPECT_EQ(now.marker, 0xBC);
  EXPECT_EQ(now.tag, 0x28);
  EXPECT_EQ(now.version, 15);
  EXPECT_EQ(std::memcmp(now.reserved, read.reserved, sizeof now.reserved), 0);
}

// The size of the formatting part: 10 bytes for a line in one font, 2 x length + 8 for one
// with its own ids, the records, and 628 for the markers, counts and trailer.
TEST(NativeFormat, TheFormattingPartSizeFollowsItsRule) {
  kaltest::HostedControl control;
  WindowState* s = control.state();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(control.SetLines({"plain", "", "mixed"}));
  LineRecord* mixed = Line(s, 2);
  // The line needs its own id array before ids can be set per character; a compact line has a
  // single font id. The ids 1 and 0 then differ, so the line cannot count as one font.
  ASSERT_EQ(ExpandLineCfmt(s, 2), 1);
  mixed->fontIds[1] = 0;
  mixed->fontIds[0] = 1;
  // Two bytes of count, two of font id and six for the paragraph, cell and frame ids; an empty
  // line costs the same.
  EXPECT_EQ(StoredLineFormatSize(s, 0), 10);
  EXPECT_EQ(StoredLineFormatSize(s, 1), 10);
  // Five characters take 10 bytes of ids, plus the 2-byte count and the 6 bytes of line ids: 18.
  EXPECT_EQ(StoredLineFormatSize(s, 2), 2 * 5 + 8);
  // Each factor is the stored size of one record. Picture slots would add their data behind the 88
  // bytes, so the sum holds for a font table without pictures.
  const int32_t records = 88 * s->fontTable.count + 44 * s->paraFormats.count +
                          102 * s->tabTables.count + 56 * s->sections.count +
                          64 * (s->rows.count + s->cells.count + s->paraFrames.count) +
                          158 * s->styleItems.count;
  // In the order WriteTables uses, ten one-byte markers and eight two-byte counts make 26 of the
  // 628 bytes; the rest is the trailer.
  EXPECT_EQ(NativeFormatSize(s), 10 + 10 + 18 + records + 628);
}

}  // namespace
