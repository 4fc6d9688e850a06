// Documents through a native file and back: what a window holds comes back in a new window
// that reads what the first one saved, table by table, and a host's formatting survives its
// save and the next opening of the file.
#include <gtest/gtest.h>

#include "format/format.h"
#include "testsupport/create_support.h"
#include "testsupport/native_fixtures.h"
#include "vltest.h"

namespace {

using create::State;

// Fixtures that between them fill every table: fonts and pictures, paragraph formats, tab
// tables, sections, table rows and cells, paragraph frames and styles.
std::vector<std::pair<const char*, kaltest::FixtureDoc>> Fixtures() {
  std::vector<std::pair<const char*, kaltest::FixtureDoc>> out;
  {
    kaltest::FixtureDoc d;
    d.lines = {""};
    out.emplace_back("one empty line", d);
  }
  {
    kaltest::FixtureDoc d;
    d.lines = {"Bold and plain\x15", "x\x15"};
    // One font id for each of the line's 15 bytes, the closing \x15 included: the four letters of
    // "Bold" take slot 1 and the other eleven take slot 0. The second line has no such list and is
    // slot 2 throughout through lineFont.
    d.fontIds = {{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    d.lineFont = {0, 2};
    kaltest::FixtureSlot bold;
    bold.styleBits = 0x0002;
    bold.textColor = 0x000000FF;
    kaltest::FixtureSlot big;
    big.pointSize = 20;
    big.face = "Courier New";
    big.bkColor = 0x0000FFFF;
    d.slots = {kaltest::FixtureSlot{}, bold, big};
    d.sections[0].lastLine = 1;
    out.emplace_back("fonts", d);
  }
  {
    kaltest::FixtureDoc d;
    d.lines = {"Indented\tand tabbed\x15", "Spaced\x15", "\x14", "Next section\x15"};
    d.lineIds = {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    kaltest::FixturePara a;
    a.left = 720;
    a.first = -360;
    a.tabId = 1;
    kaltest::FixturePara b;
    b.flags = 0x0001 | 0x0010;
    b.spaceBefore = 240;
    b.spaceAfter = 120;
    b.flags2 = 0x20;
    d.paras = {kaltest::FixturePara{}, a, b};
    // A stop is position, type and leader. Entry 0 stays a default one, so the tabId of 1 set
    // above finds these two stops at index 1.
    d.tabs = {kaltest::FixtureTab{}, kaltest::FixtureTab{{{1440, 0, 1}, {2880, 2, 4}}}};
    kaltest::FixtureSection first;
    first.lastLine = 2;
    kaltest::FixtureSection second;
    second.firstLine = 3;
    second.lastLine = 3;
    second.columns = 2;
    second.flags = 0x0001;
    d.sections = {first, second};
    out.emplace_back("paragraphs, tabs and sections", d);
  }
  {
    kaltest::FixtureDoc d;
    d.lines = {"A1\x13", "\x13", "B1\x13", "\x13", "\x12", "After\x15"};
    d.lineIds = {{0, 1, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 1}};
    kaltest::FixtureRow row;
    row.firstCell = 1;
    row.lastCell = 2;
    row.leftPos = 108;
    row.height = -400;
    d.rows = {kaltest::FixtureRow{}, row};
    kaltest::FixtureCell a;
    a.row = 1;
    a.next = 2;
    a.width = 1500;
    a.shading = 20;
    kaltest::FixtureCell b = a;
    // The copy brought along next = 2, which is this cell's own index, so it has to be replaced or
    // the chain would lead back to itself. Row, width and shading stay as copied.
    b.next = -1;
    b.prev = 1;
    b.x = 1500;
    b.background = 0x00FF0000;
    d.cells = {kaltest::FixtureCell{}, a, b};
    d.frames = {kaltest::FixtureFrame{}, kaltest::FixtureFrame{1440, 720, 2880, 0x80}};
    d.styles.push_back(kaltest::FixtureStyle{"Table text", 2, 9, 0x20});
    d.sections[0].lastLine = 5;
    out.emplace_back("table, frame and style", d);
  }
  return out;
}

class RoundTrip : public create::HostedWindows {
 protected:
  HWND FromBlock(const std::string& bytes) {
    CreateArgs a = create::Args(host_, KAL_WORD_WRAP);
    a.hBuffer = create::Block(bytes);
    // The length is passed separately because native bytes may hold zeros, so the end of the
    // document cannot be found by looking for one.
    a.bufferLength = static_cast<int32_t>(bytes.size());
    a.outputFormat = 0;
    return Make(a);
  }
  // What a native save of the window gives.
  std::string Saved(HWND w) {
    // Format 0 is the native one, the same number inputFormat shows after a native document is
    // read. The modified mark is set by hand because these windows are read and saved without any
    // edit.
    KALSETOUTPUTFORMAT(w, 0);
    KALSETMODIFY(w, 1);
    int32_t length = 0;
    HGLOBAL block = GETKALBUFFER(w, &length);
    std::string out = create::BlockText(block, length);
    // The block belongs to the caller once it is handed over, so it is freed here after its bytes
    // are copied.
    if (!!block) GlobalFree(block);
    return out;
  }
};

template <class Entry>
void ExpectSameRecords(const kal::Table<Entry>& a, const kal::Table<Entry>& b, const char* what) {
  // A failed ASSERT leaves only this helper. The loop then cannot run past the shorter table,
  // while the calling test still goes on to its next table.
  ASSERT_EQ(a.count, b.count) << what;
  for (int16_t i = 0; i < a.count; ++i)
    EXPECT_EQ(std::memcmp(&a.items[i], &b.items[i], sizeof(Entry)), 0) << what << " " << i;
}

TEST_F(RoundTrip, EveryTableComesBackFromItsNativeFile) {
  for (const auto& [name, doc] : Fixtures()) {
    SCOPED_TRACE(name);
    // The hand-built bytes are only the starting point. What gets compared is the records of two
    // windows, one that read the fixture and one that read the first window's save, so the two
    // files need not match byte for byte.
    HWND first = FromBlock(kaltest::BuildNative(doc, 15));
    ASSERT_NE(first, HWND{});
    const std::string saved = Saved(first);
    ASSERT_FALSE(saved.empty());
    HWND second = FromBlock(saved);
    ASSERT_NE(second, HWND{});
    kal::WindowState* a = State(first);
    kal::WindowState* b = State(second);
    EXPECT_EQ(b->inputFormat, 0);
    // This must stop the test on a mismatch, since the loop below uses the first window's line
    // numbers in both windows.
    ASSERT_EQ(a->lineCount, b->lineCount);
    for (int32_t l = 0; l < a->lineCount; ++l) {
      SCOPED_TRACE(l);
      EXPECT_EQ(create::LineText(first, l), create::LineText(second, l));
      // Both arrays start zeroed so that all 400 entries can be compared: the part beyond the
      // line's length is equal unless one window returned more ids than the other.
      int16_t idsA[400] = {}, idsB[400] = {};
      KALGETLINE(first, l, nullptr, idsA);
      KALGETLINE(second, l, nullptr, idsB);
      EXPECT_EQ(std::memcmp(idsA, idsB, sizeof idsA), 0);
      const kal::LineRecord* la = kal::Line(a, l);
      const kal::LineRecord* lb = kal::Line(b, l);
      EXPECT_EQ(la->paraId, lb->paraId);
      EXPECT_EQ(la->cellId, lb->cellId);
      EXPECT_EQ(la->paraFrameId, lb->paraFrameId);
    }
    ASSERT_EQ(a->fontTable.count, b->fontTable.count);
    for (int16_t i = 0; i < a->fontTable.count; ++i) {
      const kal::FontEntry& fa = a->fontTable.items[i];
      const kal::FontEntry& fb = b->fontTable.items[i];
      EXPECT_EQ(fa.inUse, fb.inUse) << i;
      // A slot that is free in both windows counts as equal whatever its other fields hold.
      if (!fa.inUse) continue;
      EXPECT_STREQ(fa.face, fb.face) << i;
      EXPECT_EQ(fa.pointSize, fb.pointSize) << i;
      EXPECT_EQ(fa.styleBits, fb.styleBits) << i;
      EXPECT_EQ(fa.textColor, fb.textColor) << i;
      EXPECT_EQ(fa.bkColor, fb.bkColor) << i;
      EXPECT_EQ(fa.charStyleId, fb.charStyleId) << i;
      EXPECT_EQ(fa.paraStyleId, fb.paraStyleId) << i;
    }
    ASSERT_EQ(a->paraFormats.count, b->paraFormats.count);
    for (int16_t i = 0; i < a->paraFormats.count; ++i)
      EXPECT_EQ(std::memcmp(&a->paraFormats.items[i], &b->paraFormats.items[i],
                            sizeof(kal::ParaFormat)),
                0)
          << i;
    ExpectSameRecords(a->tabTables, b->tabTables, "tab table");
    ExpectSameRecords(a->rows, b->rows, "row");
    ExpectSameRecords(a->cells, b->cells, "cell");
    ExpectSameRecords(a->paraFrames, b->paraFrames, "frame");
    ExpectSameRecords(a->styleItems, b->styleItems, "style");
    // Sections are compared by chosen fields, not as whole records, so a new section field that
    // must survive a save needs its own line here.
    ASSERT_EQ(a->sections.count, b->sections.count);
    for (int16_t i = 0; i < a->sections.count; ++i) {
      EXPECT_EQ(a->sections.items[i].lastLine, b->sections.items[i].lastLine) << i;
      EXPECT_EQ(a->sections.items[i].columns, b->sections.items[i].columns) << i;
      EXPECT_EQ(a->sections.items[i].sectFlags, b->sections.items[i].sectFlags) << i;
    }
    // The trailer's reserved bytes come back as read.
    EXPECT_EQ(std::memcmp(a->fileInfo + 3, b->fileInfo + 3, 599), 0);
    // Byte 2 of the trailer is the format version. The second window read what the first one
    // saved, so this also pins the version a save writes.
    EXPECT_EQ(b->fileInfo[2], 15);
  }
}

// A host formats a note and closes its window with a save; the next window on the file shows
// the formatting.
TEST_F(RoundTrip, AHostsFormattingSurvivesItsSaveAndTheNextOpening) {
  const std::string path = vltest::MakeScratchDir("round_trip") + "/NOTE.KAL";
  create::WriteFileText(path, "Call the office today\r\nSecond line\r\n");
  CreateArgs a = create::Args(host_, KAL_WORD_WRAP);
  a.inputType = 'F';
  // The file starts as plain text; asking for native output is what lets the closing save keep
  // formatting. The same arguments serve both openings.
  a.outputFormat = 0;
  lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  // The end column is exclusive: columns 5, 6 and 7 hold the word.
  SELECTKALTEXT(w, 0, 5, 0, 8, 0);  // "the"
  ASSERT_EQ(SETKALCHARSTYLE(w, 0x0002, 1, 1), 1);
  ASSERT_EQ(PARAINDENTTWIPS(w, 720, 360, -360, 1), 1);
  // The second argument asks for the save. It has to finish before the next Make, which reads the
  // same path.
  ASSERT_EQ(CLOSEKAL(w, 1), 1);

  HWND again = Make(a);
  ASSERT_NE(again, HWND{});
  EXPECT_EQ(State(again)->inputFormat, 0);
  SELECTKALTEXT(again, 0, 5, 0, 8, 0);
  // The font is looked up through the selection, not by a remembered id, so the test does not
  // depend on how slots are numbered after reading.
  const int16_t font = KALGETEFFECTIVEFONT(again);
  uint16_t bits = 0;
  ASSERT_EQ(GETFONTINFO(again, font, nullptr, nullptr, &bits), 1);
  EXPECT_EQ(bits & 0x0002, 0x0002);
  SELECTKALTEXT(again, 0, 0, 0, 4, 0);  // "Call" stays plain
  ASSERT_EQ(GETFONTINFO(again, KALGETEFFECTIVEFONT(again), nullptr, nullptr, &bits), 1);
  EXPECT_EQ(bits & 0x0002, 0);
  int16_t left = 0, right = 0, first = 0;
  ASSERT_EQ(KALGETPARAINFO(again, 0, &left, &right, &first, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(left, 720);
  EXPECT_EQ(right, 360);
  EXPECT_EQ(first, -360);
  // The second paragraph was outside the selection, so a left indent of 0 shows that the indents
  // stayed with the first.
  ASSERT_EQ(KALGETPARAINFO(again, 1, &left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(left, 0);
}

}  // namespace
