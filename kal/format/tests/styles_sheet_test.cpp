// The style sheet as a host builds it: the two standing styles, new styles made from the
// font and paragraph at the caret, names, the calls that are refused, and the table's growth
// up to its cap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/library/message_codes.h"
#include "format/tests/styles_fixture.h"
#include "kal.h"
#include "vlplatform/faults.h"
#include "vlplatform/user.h"

namespace {

using platform::faults::Fault;

class StyleSheet : public styles::StylesTest {
 protected:
  void SetUp() override { w.Set({"plain text\x15", "second\x15"}); }

  // Messages are recorded instead of shown; the code and tag of the last one.
  void Silence() { KALSETFLAGS(h, 1, 0x4); }
  std::pair<int16_t, std::string> LastMessage() const {
    char text[200] = {}, tag[200] = {};
    const int16_t code = KALGETLASTMESSAGE(text, tag);
    return {code, tag};
  }
  // A new style recorded with nothing changed; its index.
  int16_t Make(const std::string& name, int16_t kind) {
    const int16_t index = Begin(name.c_str(), kind);
    if (index >= 0) {
      EXPECT_EQ(End(), index);
    }
    return index;
  }
};

TEST_F(StyleSheet, ANewWindowHasNormalAndDefaultParagraphFont) {
  EXPECT_EQ(StyleCount(), 2);
  EXPECT_EQ(s->styleItems.capacity, 5);
  const kal::StyleItem& normal = Item(0);
  EXPECT_EQ(normal.inUse, 1);
  EXPECT_STREQ(normal.name, "Normal");
  EXPECT_EQ(normal.kind, 2);
  EXPECT_STREQ(normal.face, s->fontName);
  EXPECT_EQ(normal.pointSize, s->pointSize);
  EXPECT_EQ(COLORREF{normal.bkColor}, 0x00FFFFFFu);
  const kal::StyleItem& font = Item(1);
  EXPECT_EQ(font.inUse, 1);
  EXPECT_STREQ(font.name, "Default Paragraph Font");
  EXPECT_EQ(font.kind, 1);
  EXPECT_EQ(COLORREF{font.bkColor}, 0x00FFFFFFu);
  // Text starts in both.
  EXPECT_EQ(FontAt(0, 0).charStyle, 1);
  EXPECT_EQ(ParaOf(0).style, 0);
}

TEST_F(StyleSheet, ANewStyleTakesTheFontAndParagraphAtTheCaret) {
  // Courier New 14 bold, boxed, red on yellow, in an indented, centred, spaced paragraph.
  const int16_t courier = KALCREATEFONT(h, -1, 1, "Courier New", 14, 0x0002 | 0x2000 | 0x0800,
                                        RGB(255, 0, 0), RGB(255, 255, 0), 0, 0);
  const int16_t arialBold =
      KALCREATEFONT(h, -1, 1, "Arial", s->pointSize, 0x0002, 0, 0x00FFFFFF, 0, 0);
  ASSERT_GT(courier, 0);
  ASSERT_GT(arialBold, 0);
  ASSERT_STREQ(s->fontName, "Arial");
  w.SetFonts(0, 0, 5, courier);
  w.SetFonts(0, 6, 10, arialBold);
  Indents(720, -360);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0001 | 0x1000, 1, 0), 1);  // centred, page header
  ASSERT_EQ(KALSETPFLAGS(h, 0x0020, 1, 0), 1);
  ASSERT_EQ(KALSETPARASPACING(h, 120, 60, -300, 0), 1);
  ASSERT_EQ(SETTAB(h, 0, 1440, 0), 1);
  const styles::Para shown = ParaOf(0);

  const struct {
    const char* name;
    int16_t kind;
    int16_t col;
    const char* face;  // "" for none
    int16_t size;      // 0 for none
    uint16_t bits;
    uint32_t color, back;
  } cases[] = {
      // A character style at another face takes it; the footnote and boxed bits never.
      {"Code", 1, 2, "Courier New", 14, 0x0002, RGB(255, 0, 0), RGB(255, 255, 0)},
      // At the default face and size it takes neither, so each text keeps its own.
      {"Strong", 1, 8, "", 0, 0x0002, 0, 0x00FFFFFF},
      // Any kind but 1 is a paragraph style, which always takes face and size.
      {"Heading", 7, 8, "Arial", s->pointSize, 0x0002, 0, 0x00FFFFFF},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(SETKALCURSORPOS(h, 0, c.col, 0), 1);
    const int16_t index = Begin(c.name, c.kind);
    ASSERT_GE(index, 2) << c.name;
    ASSERT_EQ(End(), index);
    const kal::StyleItem& item = Item(index);
    const bool para = c.kind != 1;
    EXPECT_EQ(item.inUse, 1) << c.name;
    EXPECT_STREQ(item.name, c.name);
    EXPECT_EQ(item.kind, para ? 2 : 1) << c.name;
    EXPECT_STREQ(item.face, c.face) << c.name;
    // Without a face of its own the style takes the default font's character set.
    const int16_t charsetFrom = (para || *c.face) ? FontIdAt(0, c.col) : 0;
    EXPECT_EQ(item.charSetPitch, s->fontTable.items[charsetFrom].familyByte) << c.name;
    EXPECT_EQ(item.pointSize, c.size) << c.name;
    EXPECT_EQ(item.styleBits, c.bits) << c.name;
    EXPECT_EQ(COLORREF{item.textColor}, c.color) << c.name;
    EXPECT_EQ(COLORREF{item.bkColor}, c.back) << c.name;
    EXPECT_EQ(item.styleFlags, 0x0001) << c.name << ": additive";
    EXPECT_EQ(item.createdAsChar, para ? 0 : 1) << c.name;
    // Only a paragraph style takes the paragraph, without the page-header bit.
    EXPECT_EQ(item.leftIndent, para ? 720 : 0) << c.name;
    EXPECT_EQ(item.firstIndent, para ? -360 : 0) << c.name;
    EXPECT_EQ(item.paraFlags, para ? (shown.flags & ~0x1000) : 0) << c.name;
    EXPECT_EQ(item.paraFlags2, para ? 0x0020 : 0) << c.name;
    EXPECT_EQ(item.spaceBefore, para ? 120 : 0) << c.name;
    EXPECT_EQ(item.spaceAfter, para ? 60 : 0) << c.name;
    EXPECT_EQ(item.lineSpacing, para ? -300 : 0) << c.name;
    EXPECT_EQ(item.tabId, para ? s->paraFormats.items[shown.id].tabId : 0) << c.name;
  }
  EXPECT_EQ(StyleCount(), 5);
}

TEST_F(StyleSheet, ANameIsCutTo63CharactersInACopy) {
  const std::string longName(70, 'n');
  std::vector<char> callers(longName.begin(), longName.end());
  callers.push_back(0);
  const int16_t index = Begin(callers.data(), 2);
  ASSERT_GE(index, 2);
  ASSERT_EQ(End(), index);
  EXPECT_EQ(std::string(Item(index).name), longName.substr(0, 63));
  EXPECT_EQ(std::string(callers.data()), longName) << "the caller's string is left whole";
  // The same long name opens the style it made.
  EXPECT_EQ(Begin(callers.data(), 2), index);
  EXPECT_EQ(End(), index);
  EXPECT_EQ(StyleCount(), 3);
}

TEST_F(StyleSheet, CreatingANameInUseOpensThatStyle) {
  // Case does not count; the item's own kind decides what is recorded.
  EXPECT_EQ(Begin("nORMAL", 1), 0);
  EXPECT_EQ(s->styleEditMode, 1);
  EXPECT_EQ(End(), 0);
  EXPECT_EQ(Begin("default paragraph font", 2), 1);
  EXPECT_EQ(s->styleEditMode, 0);
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(StyleCount(), 2);
  // Opening without creating finds the item the same way.
  EXPECT_EQ(Open("NORMAL"), 0);
  EXPECT_EQ(End(), 0);
}

TEST_F(StyleSheet, RefusedCallsAnswerMinusOneAndRecordNothing) {
  const struct {
    const char* what;
    int16_t begin;
    const char* name;
    int16_t create;
    bool recording;  // a recording is open when the call is made
    bool noControl;  // the call names no control window
  } cases[] = {
      {"a window of no control", 1, "X", 1, false, true},
      {"a begin while recording", 1, "Other", 1, true, false},
      {"an end while not recording", 0, "Normal", 0, false, false},
      {"a name no style in use has", 1, "Missing", 0, false, false},
  };
  for (const auto& c : cases) {
    if (c.recording) {
      ASSERT_EQ(Begin("Normal", 2), 0);
    }
    const int16_t count = StyleCount();
    const int16_t recorded = s->editStyleItem;
    const int16_t modified = Fields().modifyCount;
    EXPECT_EQ(KALEDITSTYLE(c.noControl ? HWND{} : h, c.begin, c.name, c.create, 2, 1), -1)
        << c.what;
    EXPECT_EQ(StyleCount(), count) << c.what;
    EXPECT_EQ(s->editStyleItem, recorded) << c.what;
    EXPECT_EQ(Fields().modifyCount, modified) << c.what;
    if (c.recording) {
      ASSERT_EQ(End(), 0);
    }
  }
}

TEST_F(StyleSheet, BeginningDropsTheSelectionAndEndingCountsAModification) {
  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 0, 5, 0), 1);
  ASSERT_NE(Fields().blockMode, 0);
  const int16_t modified = Fields().modifyCount;
  ASSERT_EQ(Begin("Normal", 2), 0);
  EXPECT_EQ(Fields().blockMode, 0);
  EXPECT_EQ(Fields().modifyCount, modified);
  EXPECT_EQ(KALMENUSELECT(h, 730), MF_CHECKED);
  // Without a name the call toggles: here it ends, whatever `begin` says.
  EXPECT_EQ(KALEDITSTYLE(h, 1, "", 0, 0, 0), 0);
  EXPECT_EQ(Fields().modifyCount, modified + 1);
  EXPECT_EQ(KALMENUSELECT(h, 730), 0);
}

TEST_F(StyleSheet, TheTableGrowsByHalfTo225AndThe226thStyleFails) {
  Silence();
  std::vector<int16_t> capacities{s->styleItems.capacity};
  for (int i = 2; i < 225; ++i) {
    ASSERT_EQ(Make("Style " + std::to_string(i), i % 2 ? 1 : 2), i);
    if (s->styleItems.capacity != capacities.back()) capacities.push_back(s->styleItems.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<int16_t>{5, 7, 10, 15, 22, 33, 49, 73, 109, 163, 225}));
  EXPECT_EQ(StyleCount(), 225);
  KALRESETLASTMESSAGE();
  EXPECT_EQ(Begin("One too many", 2), -1);
  EXPECT_EQ(LastMessage(), (std::pair<int16_t, std::string>{kal::kMsgStyleSheetOutOfMemory, ""}));
  EXPECT_EQ(StyleCount(), 225);
  EXPECT_EQ(s->editStyleItem, -1);
  // Existing styles still open.
  EXPECT_EQ(Open("Style 224"), 224);
  EXPECT_EQ(End(), 224);
}

TEST_F(StyleSheet, ATableThatCannotGrowKeepsItsStyles) {
  Silence();
  for (int i = 2; i < 5; ++i) ASSERT_EQ(Make("S" + std::to_string(i), 2), i);
  const kal::StyleItem kept = Item(4);
  KALRESETLASTMESSAGE();
  platform::faults::FailAlways(Fault::GlobalAlloc);
  const int16_t answer = Begin("S5", 2);
  platform::faults::Clear(Fault::GlobalAlloc);
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(LastMessage().first, kal::kMsgStyleSheetOutOfMemory);
  EXPECT_EQ(StyleCount(), 5);
  EXPECT_EQ(s->styleItems.capacity, 5);
  EXPECT_EQ(std::memcmp(&Item(4), &kept, sizeof kept), 0);
  EXPECT_EQ(s->editStyleItem, -1);
  // Once memory is there again the table grows.
  EXPECT_EQ(Make("S5", 2), 5);
  EXPECT_EQ(s->styleItems.capacity, 7);
}

TEST_F(StyleSheet, AnItemNotInUseIsHandedOutAgain) {
  ASSERT_EQ(Make("A", 2), 2);
  ASSERT_EQ(Make("B", 1), 3);
  // An item a document left unused is taken before the table grows.
  s->styleItems.items[2].inUse = 0;
  EXPECT_EQ(Open("A"), -1);
  EXPECT_EQ(Make("C", 1), 2);
  EXPECT_STREQ(Item(2).name, "C");
  EXPECT_EQ(Item(2).kind, 1);
  EXPECT_EQ(StyleCount(), 4);
}

}  // namespace
