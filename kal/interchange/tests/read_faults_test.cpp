// Damaged native documents: what each damage costs, and that no count, size or id taken from
// a document indexes or sizes anything it does not fit. The messages come as a user sees them.
#include <gtest/gtest.h>

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "testsupport/hosted_control.h"
#include "testsupport/native_fixtures.h"
#include "vlplatform/kernel.h"
#include "vlplatform/user.h"

namespace {

using kaltest::FixtureDoc;

// Two paragraphs in slot 1 and a plain one, two formats.
FixtureDoc Doc() {
  FixtureDoc d;
  d.lines = {"One two\x15", "three\x15", "four\x15"};
  d.lineFont = {1, 1, 0};
  d.lineIds = {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  kaltest::FixtureSlot bold;
  bold.styleBits = 0x0002;
  d.slots = {kaltest::FixtureSlot{}, bold};
  kaltest::FixturePara indented;
  indented.left = 720;
  d.paras = {kaltest::FixturePara{}, indented};
  d.sections = {kaltest::FixtureSection{}};
  d.sections[0].lastLine = 2;
  return d;
}

std::vector<std::string> BoxTexts() {
  std::vector<std::string> out;
  for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
    out.push_back(box.text);
  return out;
}
std::string Text(int16_t code) { return kal::MessageText(code); }

class ReadFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearLog();
    blocks_ = platform::GlobalLiveBlocks();
  }
  void TearDown() override {
    window_.reset();
    EXPECT_EQ(platform::GlobalLiveBlocks(), blocks_);
  }
  HWND Read(const std::string& bytes, uint32_t style = KAL_WORD_WRAP) {
    kaltest::HostedOptions o;
    o.kalStyle = style;
    o.text = bytes;
    window_ = std::make_unique<kaltest::HostedControl>(o);
    return window_->hwnd();
  }
  kal::WindowState* State() { return window_->state(); }
  int16_t FontOf(int32_t line, int16_t col = 0) {
    int16_t ids[400] = {};
    return KALGETLINE(window_->hwnd(), line, nullptr, ids) > col ? ids[col] : -1;
  }
  std::unique_ptr<kaltest::HostedControl> window_;
  size_t blocks_ = 0;
};

TEST_F(ReadFaults, AMisplacedPartGivesItsMessageThenTheFontTablesAndKeepsTheText) {
  FixtureDoc d = Doc();
  d.fontIds = {{1, 1, 1}};  // three ids for a line of eight characters
  HWND w = Read(kaltest::BuildNative(d, 15));
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{Text(kal::kMsgCharFormatMissing),
                                      Text(kal::kMsgFontTableIncomplete)}));
  EXPECT_EQ(window_->Lines(), (std::vector<std::string>{"One two\x15", "three\x15", "four\x15"}));
  for (int32_t l = 0; l < 3; ++l) EXPECT_EQ(FontOf(l), 0) << l;
  EXPECT_EQ(State()->inputFormat, 0);
}

// Ids that name nothing the document holds become 0: font ids of 450 or more and beyond its
// slots, paragraph, cell and frame ids beyond their tables, tab-table and style ids.
TEST_F(ReadFaults, IdsThatNameNothingBecomeZero) {
  FixtureDoc d = Doc();
  d.lineFont = {450, 5, -1};
  d.fontIds = {{}, {}, {1, 449, 2, 1, 9}};
  d.lineIds = {{2, 7, 9}, {-3, 1, 1}, {1, 0, 0}};
  d.paras[1].tabId = 12;
  d.paras[1].styleId = 40;
  HWND w = Read(kaltest::BuildNative(d, 15));
  ASSERT_TRUE(IsWindow(w));
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(FontOf(0), 0);
  EXPECT_EQ(FontOf(1), 0);
  EXPECT_EQ(FontOf(2, 0), 1);
  EXPECT_EQ(FontOf(2, 1), 0);
  EXPECT_EQ(FontOf(2, 2), 0);
  EXPECT_EQ(FontOf(2, 4), 0);
  for (int32_t l = 0; l < 2; ++l) {
    int16_t para = -1, cell = -1, frame = -1;
    ASSERT_EQ(KALGETLINEINFO(w, l, &para, &cell, &frame, nullptr, nullptr, nullptr, nullptr,
                             nullptr),
              1);
    EXPECT_EQ(para, 0) << l;
    EXPECT_EQ(cell, 0) << l;
    EXPECT_EQ(frame, 0) << l;
  }
  int16_t tab = -1, style = -1;
  ASSERT_EQ(KALGETPARAINFO(w, -1, nullptr, nullptr, nullptr, &tab, &style, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(tab, 0);
  EXPECT_EQ(style, 0);
}

// A table whose count claims more records than the document holds stops the reading with its
// own message; the text and what was read before it stay.
TEST_F(ReadFaults, ACountBeyondTheDataStopsWithThatTablesMessage) {
  struct Case {
    char table;
    int16_t message;
    bool parasRead;  // the paragraph formats were read before it
  };
  const Case cases[] = {
      {'b', kal::kMsgFontTableIncomplete, false}, {'d', kal::kMsgParaTableMissing, false},
      {'e', kal::kMsgTabTableMissing, true},       {'f', kal::kMsgSectionTableMissing, true},
      {'g', kal::kMsgTableArrayMissing, true},     {'h', kal::kMsgCellTableMissing, true},
      {'i', kal::kMsgParaFrameTableMissing, true}, {'j', kal::kMsgStyleSheetMissing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    platform::user::ClearLog();
    FixtureDoc d = Doc();
    d.claimed[static_cast<size_t>(c.table - 'b')] = 30000;
    HWND w = Read(kaltest::BuildNative(d, 15));
    ASSERT_TRUE(IsWindow(w));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Text(c.message)});
    EXPECT_EQ(window_->Text(2), "four\x15");
    int16_t left = -1;
    ASSERT_EQ(KALGETPARAINFO(w, 0, &left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(left, c.parasRead ? 720 : 0);
    window_.reset();
  }
}

// Records beyond what a table can hold are read past, and the tables after them still read.
TEST_F(ReadFaults, RecordsBeyondATablesRoomAreSkipped) {
  FixtureDoc d = Doc();
  d.slots.resize(452);
  d.slots[451].face = "Courier New";
  d.tabs.resize(305);
  d.sections.resize(102, d.sections[0]);
  d.frames.resize(2003);
  d.styles.push_back(kaltest::FixtureStyle{"Last", 2});
  HWND w = Read(kaltest::BuildNative(d, 15));
  ASSERT_TRUE(IsWindow(w));
  EXPECT_TRUE(BoxTexts().empty());
  kal::WindowState* s = State();
  EXPECT_LE(s->fontTable.count, 450);
  EXPECT_EQ(s->tabTables.count, 300);
  EXPECT_EQ(s->sections.count, 100);
  EXPECT_EQ(s->paraFrames.count, 2000);
  ASSERT_EQ(s->styleItems.count, 3);
  EXPECT_STREQ(s->styleItems.items[2].name, "Last");
  EXPECT_EQ(FontOf(0), 1);
}

// A picture slot whose data sizes claim more than the document holds: the slot keeps no
// picture, the reading stops at the font table, and nothing is left allocated.
TEST_F(ReadFaults, APictureLargerThanItsDocumentIsNoPicture) {
  for (uint32_t claimed : {0x7FFFFFFFu, 0xFFFFFFFFu, 5000u}) {
    SCOPED_TRACE(claimed);
    platform::user::ClearLog();
    FixtureDoc d = Doc();
    kaltest::Bytes tail;
    tail.Word(72);          // display height, points
    tail.Word(72);          // display width
    tail.Dword(16);         // first block: 16 bytes, there
    tail.Dword(claimed);    // second block: not there
    tail.Zeros(16);
    d.slots[1].styleBits = 0x0080;
    d.slots[1].after = tail.out;
    HWND w = Read(kaltest::BuildNative(d, 15));
    ASSERT_TRUE(IsWindow(w));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Text(kal::kMsgFontTableIncomplete)});
    uint16_t bits = 0xFFFF;
    if (GETFONTINFO(w, FontOf(0), nullptr, nullptr, &bits)) {
      EXPECT_EQ(bits & 0x0080, 0);
    }
    window_.reset();
  }
}

// A picture slot in the current form: its two blocks come back into the slot.
TEST_F(ReadFaults, APictureSlotTakesItsBlocks) {
  FixtureDoc d = Doc();
  kaltest::Bytes tail;
  tail.Word(36);
  tail.Word(72);
  tail.Dword(4);
  tail.Dword(40);
  tail.Dword(0x00FFFFFF);
  tail.Dword(40);  // a BITMAPINFOHEADER of a 1 x 1 DIB of 32 bits
  tail.Dword(1);
  tail.Dword(1);
  tail.Word(1);
  tail.Word(32);
  tail.Zeros(24);
  d.slots[1].styleBits = 0x0080;
  d.slots[1].after = tail.out;
  d.lines[0] = "_";
  d.lines[1] = "\x15";
  HWND w = Read(kaltest::BuildNative(d, 15));
  ASSERT_TRUE(IsWindow(w));
  EXPECT_TRUE(BoxTexts().empty());
  const kal::FontEntry& slot = State()->fontTable.items[1];
  EXPECT_EQ(slot.styleBits, 0x0080);
  EXPECT_EQ(slot.pictHeight, 36);
  EXPECT_EQ(slot.pictWidth, 72);
  EXPECT_EQ(GlobalSize(slot.hDibBits), 4u);
  EXPECT_EQ(GlobalSize(slot.hDibInfo), 40u);
  EXPECT_GT(slot.lineHeight, 0);
}

TEST_F(ReadFaults, ADamagedTrailerMakesTheDocumentPlainText) {
  std::string bytes = kaltest::BuildNative(Doc(), 15);
  bytes[bytes.size() - 602] = 'x';
  HWND w = Read(bytes, 0);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(State()->inputFormat, 1);
  // The separator line and what follows it are text lines.
  ASSERT_GT(State()->lineCount, 4);
  EXPECT_EQ(window_->Text(3), kaltest::kSeparatorLine);
  EXPECT_EQ(FontOf(0), 0);
}

TEST_F(ReadFaults, ATrailerWithoutItsSignatureIsReported) {
  std::string bytes = kaltest::BuildNative(Doc(), 15);
  // The part marker before the trailer stays; the trailer's own first byte is 0xBC as well,
  // so a document is recognised by it: damage the marker instead.
  bytes[bytes.size() - 603] = 'x';
  HWND w = Read(bytes);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{Text(kal::kMsgFileInfoMissing)});
  EXPECT_EQ(FontOf(0), 1);
}

// A section that ends past the document fails the read with message 82; the block stays the
// caller's.
TEST_F(ReadFaults, ASectionPastTheDocumentFailsTheRead) {
  HWND w = Read("");
  ASSERT_TRUE(IsWindow(w));
  FixtureDoc d = Doc();
  d.sections.push_back(d.sections[0]);
  d.sections[1].firstLine = 3;
  d.sections[1].lastLine = 99;
  const std::string bytes = kaltest::BuildNative(d, 15);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  EXPECT_EQ(SETKALBUFFER(w, block, static_cast<int32_t>(bytes.size()), nullptr, 0, 13), 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{Text(kal::kMsgInvalidSectionData)});
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalFree(block), HGLOBAL{});
}

// A line table that cannot grow keeps the lines it has, after one message 86.
TEST_F(ReadFaults, AFullLineTableLosesTheRestAfterOneMessage) {
  platform::user::ClearLog();
  kaltest::HostedOptions o;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
  o.text = text;
  HWND host = kaltest::MakeHostWindow("KalReadHost");
  CreateArgs a = kaltest::ArgsFor(host, o);
  a.maxLines = 10;
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{Text(kal::kMsgLinesTruncated)});
  kal::WindowState* s = kal::GetWindowState(w);
  EXPECT_LE(s->lineCount, 10);
  EXPECT_EQ(kaltest::LineText(s, 0), "line 0");
  EXPECT_EQ(s->passToDefault, 0);
  CLOSEKAL(w, 0);
  DestroyWindow(host);
}

}  // namespace
