// Native documents of every format version, built by hand in each version's own forms, read
// into a window as a host hands one over; what each version stored differently comes out as
// today's records.
#include <gtest/gtest.h>

#include "testsupport/hosted_control.h"
#include "testsupport/native_fixtures.h"
#include "vlplatform/user.h"

namespace {

using kaltest::FixtureDoc;

// Two text lines in two fonts, a bold second slot, an indented paragraph with a tab table,
// one section, a table row with a cell, a paragraph frame and a third style.
// Before version 9 the paragraph end was stored as 0xB6.
FixtureDoc Sample(int version = 15) {
  FixtureDoc d;
  d.lines = {version < 9 ? "Plain \xB6" : "Plain \x15", "Bold text\x15"};
  d.lineFont = {0, 1};
  d.lineIds = {{0, 0, 0}, {1, 1, 1}};
  kaltest::FixtureSlot bold;
  bold.styleBits = 0x0002;
  bold.pointSize = 14;
  bold.face = "Times New Roman";
  bold.textColor = 0x000000FF;
  bold.bkColor = 0x0000FF00;
  bold.charStyleId = 2;
  bold.paraStyleId = 2;  // the style of its paragraph
  d.slots = {kaltest::FixtureSlot{}, bold};
  kaltest::FixturePara indented;
  indented.left = 720;
  indented.right = 360;
  indented.first = -360;
  indented.flags = 0;  // none of centre, right, justify: read as left
  indented.tabId = 1;
  indented.oldCellId = 1;  // older versions kept the line's cell and frame here
  indented.flags2 = 1;
  indented.spaceBefore = 120;
  indented.styleId = 2;
  d.paras = {kaltest::FixturePara{}, indented};
  d.tabs = {kaltest::FixtureTab{}, kaltest::FixtureTab{{{1440, 1, 1}, {2880, 3, 2}}}};
  kaltest::FixtureSection section;
  section.lastLine = 1;
  section.orientation = 2;
  section.flags = 0x0001;
  d.sections = {section};
  kaltest::FixtureRow row;
  row.firstCell = row.lastCell = 1;
  row.leftPos = 100;
  row.height = 300;
  d.rows = {kaltest::FixtureRow{}, row};
  kaltest::FixtureCell cell;
  cell.row = 1;
  cell.x = 100;
  cell.width = 2000;
  cell.background = 0x00123456;
  d.cells = {kaltest::FixtureCell{}, cell};
  kaltest::FixtureFrame frame;
  frame.x = 1440;
  frame.width = 2880;
  d.frames = {kaltest::FixtureFrame{}, frame};
  d.styles.push_back(kaltest::FixtureStyle{"Heading", 2, 16, 0x20});
  return d;
}

kaltest::HostedOptions Options(const std::string& bytes) {
  kaltest::HostedOptions o;
  o.kalStyle = KAL_WORD_WRAP;
  o.text = bytes;
  return o;
}

// Slot 1 as the host calls show it: face, size, style bits, colours, character style.
struct ShownFont {
  std::string face;
  int16_t size = 0;
  uint16_t bits = 0;
  uint32_t text = 0, back = 0;
  int16_t charStyle = 0;
  bool operator==(const ShownFont&) const = default;
};
void PrintTo(const ShownFont& f, std::ostream* os) {
  *os << f.face << " " << f.size << " bits " << f.bits << " colours " << f.text << "/" << f.back
      << " style " << f.charStyle;
}
ShownFont Shown(HWND w, int16_t id) {
  ShownFont f;
  char face[32] = {};
  GETFONTINFO(w, id, face, &f.size, &f.bits);
  f.face = face;
  KALGETTEXTCOLOR(w, id, &f.text, &f.back);
  f.charStyle = KALGETFONTSTYLEID(w, id);
  return f;
}

class ReadVersions : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { platform::user::ClearLog(); }
};

TEST_P(ReadVersions, EveryVersionReadsIntoTodaysRecords) {
  const int v = GetParam();
  kaltest::HostedControl c(Options(kaltest::BuildNative(Sample(v), v)));
  ASSERT_TRUE(IsWindow(c.hwnd()));
  const HWND w = c.hwnd();
  kal::WindowState* s = c.state();
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty()) << v;
  EXPECT_EQ(s->inputFormat, 0);
  EXPECT_EQ(s->fileInfo[2], v);
  EXPECT_EQ(s->modifyCount, 0);
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 0);

  ASSERT_EQ(c.Lines().size(), 2u);
  EXPECT_EQ(c.Text(0), "Plain \x15");
  EXPECT_EQ(c.Text(1), "Bold text\x15");

  // Fonts.
  int16_t ids[16] = {};
  ASSERT_EQ(KALGETLINE(w, 1, nullptr, ids), 10);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(Shown(w, 1), (ShownFont{"Times New Roman", 14, 0x0002, 0x000000FF,
                                    v < 1 ? 0x00FFFFFFu : 0x0000FF00u,
                                    static_cast<int16_t>(v < 8 ? 1 : 2)}));

  // The paragraph and the line's ids: before version 11 the cell and frame came from it.
  int16_t paraId = -1, cellId = -1, frameId = -1;
  ASSERT_EQ(KALGETLINEINFO(w, 1, &paraId, &cellId, &frameId, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            1);
  EXPECT_EQ(paraId, 1);
  EXPECT_EQ(cellId, 1);
  EXPECT_EQ(frameId, 1);
  int16_t left = 0, right = 0, first = 0, tabId = 0, styleId = 0, before = 0;
  uint16_t flags = 0, flags2 = 0;
  ASSERT_EQ(KALGETPARAINFO(w, 1, &left, &right, &first, &tabId, &styleId, nullptr, nullptr,
                           &flags2, &before, nullptr, nullptr, &flags),
            1);
  EXPECT_EQ(left, 720);
  EXPECT_EQ(right, 360);
  EXPECT_EQ(first, -360);
  EXPECT_EQ(flags, 0x0400);
  EXPECT_EQ(tabId, 1);
  EXPECT_EQ(flags2, 1);
  EXPECT_EQ(before, v < 5 ? 0 : 120);
  EXPECT_EQ(styleId, v < 8 ? 0 : 2);

  // Tab stops: before version 8 without leaders.
  ASSERT_EQ(s->tabTables.count, 2);
  const kal::TabTable& tabs = s->tabTables.items[1];
  EXPECT_EQ(tabs.count, 2);
  EXPECT_EQ(tabs.positions[1], 2880);
  EXPECT_EQ(tabs.types[1], 3);
  EXPECT_EQ(tabs.leaders[0], v < 8 ? 0 : 1);

  // The section: portrait before version 8, its new-page bit inverted before version 15.
  ASSERT_GE(s->sections.count, 1);
  EXPECT_EQ(s->sections.items[0].orientation, v < 8 ? 1 : 2);
  EXPECT_EQ(s->sections.items[0].sectFlags & 0x0001, v < 15 ? 0 : 1);

  // Row, cell, frame and style.
  ASSERT_EQ(s->rows.count, 2);
  EXPECT_EQ(s->rows.items[1].leftPos, 100);
  EXPECT_EQ(s->rows.items[1].height, v < 8 ? 0 : 300);
  ASSERT_EQ(s->cells.count, 2);
  EXPECT_EQ(s->cells.items[1].width, 2000);
  const uint32_t background = s->cells.items[1].background;  // packed records: copies
  // A 44-byte cell holds only the low word of its background.
  EXPECT_EQ(background, v < 11 ? 0x00003456u : v == 11 ? 0x00FFFFFFu : 0x00123456u);
  ASSERT_EQ(s->paraFrames.count, 2);
  EXPECT_EQ(s->paraFrames.items[1].width, 2880);
  const uint32_t fill = s->paraFrames.items[1].fillColor;
  EXPECT_EQ(fill, v < 7 ? 0x00FFFFFFu : 0x00C0C0C0u);
  EXPECT_EQ(s->paraFrames.items[1].fillOn, v < 7 ? 1 : 2);
  ASSERT_EQ(s->styleItems.count, 3);
  EXPECT_STREQ(s->styleItems.items[2].name, "Heading");
  EXPECT_EQ(s->styleItems.items[2].pointSize, 16);
  EXPECT_EQ(s->styleItems.items[2].paraFlags2, v < 14 ? 0 : 0x20);
}

INSTANTIATE_TEST_SUITE_P(Versions, ReadVersions, ::testing::Range(0, 16));

// Fonts and paragraph formats behind the old-form marker: a slot is style byte, size and
// face; a format is left and right indent and flags.
TEST(ReadOldForms, TablesBehindTheOldFormMarker) {
  FixtureDoc d = Sample();
  d.oldMarkers = true;
  kaltest::HostedControl c(Options(kaltest::BuildNative(d, 12)));
  ASSERT_TRUE(IsWindow(c.hwnd()));
  const HWND w = c.hwnd();
  // The other fields of the slot keep their defaults.
  EXPECT_EQ(Shown(w, 1), (ShownFont{"Times New Roman", 14, 0x0002, 0, 0x00FFFFFF, 1}));
  int16_t left = 0, right = 0, first = 7, tabId = 7;
  uint16_t flags = 0;
  ASSERT_EQ(KALGETPARAINFO(w, 1, &left, &right, &first, &tabId, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, &flags),
            1);
  EXPECT_EQ(left, 720);
  EXPECT_EQ(right, 360);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(tabId, 0);
  EXPECT_EQ(flags, 0x0400);
}

// A document that ends after its sections keeps the window's rows, cells, frames and styles.
TEST(ReadOldForms, ATrailerAfterTheSectionsEndsTheTables) {
  FixtureDoc d = Sample();
  d.withTables = false;
  d.lineIds = {{0, 0, 0}, {1, 0, 0}};
  platform::user::ClearLog();
  kaltest::HostedControl c(Options(kaltest::BuildNative(d, 15)));
  ASSERT_TRUE(IsWindow(c.hwnd()));
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty());
  kal::WindowState* s = c.state();
  EXPECT_EQ(s->rows.count, 1);
  EXPECT_EQ(s->cells.count, 1);
  EXPECT_EQ(s->styleItems.count, 2);
  EXPECT_EQ(s->paraFormats.count, 2);
}

}  // namespace
