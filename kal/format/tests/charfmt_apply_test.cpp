// Character format changes over the selection and for the next typed character, through the
// host calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/tests/charfmt_fixture.h"
#include "format/charfmt/char_format.h"
#include "core/library/message_codes.h"

namespace {

using kal::CS_BOLD;
using kal::CS_ITALIC;
using kal::CS_PICTURE;
using kal::CS_SUBSCRIPT;
using kal::CS_SUPERSCRIPT;

class CharFormat : public charfmt::CharFormatTest {
 protected:
  // A picture slot: a font slot marked as a picture.
  int16_t Picture() const {
    int16_t id = w_.Font(CS_ITALIC, 11);
    s()->fontTable.items[id].styleBits = CS_PICTURE | CS_ITALIC;
    return id;
  }
};

TEST_F(CharFormat, WithoutSelectionTheNextTypedCharacterTakesTheFormat) {
  w_.Set({"abc"});
  w_.At(0, 3);
  const int16_t modified = s()->modifyCount;
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_BOLD, 1, 1), 1);
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, 0, 0}));
  EXPECT_EQ(s()->modifyCount, modified + 1);
  const int16_t pending = s()->pendingFontId;
  ASSERT_GT(pending, 0);
  EXPECT_EQ(Bits(pending), CS_BOLD);
  EXPECT_EQ(KALGETEFFECTIVEFONT(hwnd()), pending);
  // A second change builds on the pending font.
  EXPECT_EQ(SETKALPOINTSIZE(hwnd(), 20, 0), 1);
  const int16_t both = s()->pendingFontId;
  EXPECT_EQ(Bits(both), CS_BOLD);
  EXPECT_EQ(Slot(both).pointSize, 20);
  w_.Type("d");
  EXPECT_EQ(w_.Text(0), "abcd");
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, 0, 0, both}));
}

TEST_F(CharFormat, CharacterBlockChangesItsColumnsAndUndoRestoresThem) {
  w_.Set({"abcdef"});
  CharBlock(0, 1, 0, 4);
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_BOLD, 1, 1), 1);
  const int16_t bold = Id(0, 1);
  EXPECT_EQ(Bits(bold), CS_BOLD);
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, bold, bold, bold, 0, 0}));
  EXPECT_LT(s()->pendingFontId, 0);
  kal::Undo(s());
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, 0, 0, 0, 0, 0}));
}

TEST_F(CharFormat, BlockOverSeveralLinesInEitherDirection) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "end before begin" : "begin before end");
    w_.Set({"abc", "def", "ghi"});
    if (reversed)
      CharBlock(2, 2, 0, 1);
    else
      CharBlock(0, 1, 2, 2);
    EXPECT_EQ(SETKALCOLOR(hwnd(), RGB(200, 0, 0), 0), 1);
    const int16_t red = Id(0, 1);
    ASSERT_NE(red, 0);
    EXPECT_EQ(Slot(red).textColor, RGB(200, 0, 0));
    EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, red, red}));
    EXPECT_EQ(Ids(1), (std::vector<int16_t>{red, red, red}));
    EXPECT_EQ(Ids(2), (std::vector<int16_t>{red, red, 0}));
  }
}

TEST_F(CharFormat, LineBlockChangesWholeLinesAndEqualFormatsShareOneSlot) {
  w_.Set({"abc", "de", "fgh"});
  const int16_t italic = w_.Font(CS_ITALIC);
  w_.SetFonts(1, 0, 1, italic);
  LineBlock(0, 1);
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_BOLD, 1, 0), 1);
  const int16_t bold = Id(0, 0);
  const int16_t boldItalic = Id(1, 0);
  EXPECT_EQ(Bits(bold), CS_BOLD);
  EXPECT_EQ(Bits(boldItalic), CS_BOLD | CS_ITALIC);
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{bold, bold, bold}));
  EXPECT_EQ(Ids(1), (std::vector<int16_t>{boldItalic, bold}));
  EXPECT_EQ(Ids(2), (std::vector<int16_t>{0, 0, 0}));
  // The same change elsewhere finds the slots already made.
  const int16_t slots = s()->fontTable.count;
  CharBlock(2, 0, 2, 2);
  SETKALCHARSTYLE(hwnd(), CS_BOLD, 1, 0);
  EXPECT_EQ(Ids(2), (std::vector<int16_t>{bold, bold, 0}));
  EXPECT_EQ(s()->fontTable.count, slots);
  // Turning the bit off again goes back to the default slot.
  LineBlock(0, 2);
  SETKALCHARSTYLE(hwnd(), CS_BOLD, 0, 0);
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, 0, 0}));
  EXPECT_EQ(Ids(1), (std::vector<int16_t>{italic, 0}));
}

TEST_F(CharFormat, SuperscriptAndSubscriptExcludeEachOther) {
  struct Case {
    uint16_t before, turnedOn, after;
  } cases[] = {
      {CS_SUBSCRIPT | CS_BOLD, CS_SUPERSCRIPT, CS_SUPERSCRIPT | CS_BOLD},
      {CS_SUPERSCRIPT, CS_SUBSCRIPT, CS_SUBSCRIPT},
      {CS_SUBSCRIPT, CS_ITALIC, CS_SUBSCRIPT | CS_ITALIC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnedOn);
    w_.Set({"xy"});
    w_.SetFonts(0, 0, 2, w_.Font(c.before));
    LineBlock(0, 0);
    SETKALCHARSTYLE(hwnd(), c.turnedOn, 1, 0);
    EXPECT_EQ(Bits(Id(0, 0)), c.after);
    EXPECT_EQ(Id(0, 1), Id(0, 0));
  }
}

TEST_F(CharFormat, ThePictureBitNeverChangesAndPicturesKeepTheirIds) {
  w_.Set({"a*b"});
  const int16_t picture = Picture();
  w_.SetFonts(0, 1, 2, picture);
  LineBlock(0, 0);
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_PICTURE | CS_BOLD, 1, 0), 1);
  const int16_t bold = Id(0, 0);
  EXPECT_EQ(Bits(bold), CS_BOLD);  // text does not become a picture
  EXPECT_EQ(Id(0, 1), picture);    // the picture takes the bits in place
  EXPECT_EQ(Bits(picture), CS_PICTURE | CS_ITALIC | CS_BOLD);
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_PICTURE | CS_ITALIC, 0, 0), 1);
  EXPECT_EQ(Bits(picture), CS_PICTURE | CS_BOLD);  // nor does a picture stop being one
  EXPECT_EQ(Id(0, 1), picture);
  // Every other change leaves the picture alone.
  SETKALCOLOR(hwnd(), RGB(0, 0, 255), 0);
  SETKALBKCOLOR(hwnd(), RGB(0, 255, 0), 0);
  SETKALPOINTSIZE(hwnd(), 30, 0);
  SETKALFONT(hwnd(), "Courier New", 0);
  KALSETCHARAUXID(hwnd(), 7, 0);
  EXPECT_EQ(Id(0, 1), picture);
  const kal::FontEntry& text = Slot(Id(0, 0));
  EXPECT_EQ(text.textColor, RGB(0, 0, 255));
  EXPECT_EQ(text.bkColor, RGB(0, 255, 0));
  EXPECT_EQ(text.pointSize, 30);
  EXPECT_STREQ(text.face, "Courier New");
  EXPECT_EQ(text.charAuxId, 7);
  EXPECT_EQ(text.styleBits, CS_BOLD);
}

TEST_F(CharFormat, AnEditedStyleItemChangesInsteadOfTheText) {
  w_.Set({"abc"});
  ASSERT_GE(s()->styleItems.capacity, 1);
  if (s()->styleItems.count < 1) s()->styleItems.count = 1;
  kal::StyleItem& item = s()->styleItems.items[0];
  item.styleBits = 0;
  s()->editStyleItem = 0;
  LineBlock(0, 0);
  EXPECT_EQ(SETKALCOLOR(hwnd(), RGB(9, 8, 7), 1), 1);
  EXPECT_EQ(SETKALBKCOLOR(hwnd(), RGB(1, 2, 3), 1), 1);
  EXPECT_EQ(SETKALPOINTSIZE(hwnd(), 17, 1), 1);
  EXPECT_EQ(SETKALFONT(hwnd(), "Times New Roman", 1), 1);
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_BOLD | kal::CS_BOXED, 1, 1), 1);
  EXPECT_EQ(KALSETCHARAUXID(hwnd(), 5, 1), 0);
  EXPECT_EQ(item.textColor, RGB(9, 8, 7));
  EXPECT_EQ(item.bkColor, RGB(1, 2, 3));
  EXPECT_EQ(item.pointSize, 17);
  EXPECT_STREQ(item.face, "Times New Roman");
  EXPECT_EQ(item.styleBits, CS_BOLD);  // boxed text is no part of a style
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, 0, 0}));
  EXPECT_LT(s()->pendingFontId, 0);
  s()->editStyleItem = -1;
}

TEST_F(CharFormat, HyperlinkBitIsAddedToTheHyperlinkStyles) {
  w_.Set({"abc"});
  const uint16_t before = s()->hyperlinkStyles;
  SETKALCHARSTYLE(hwnd(), kal::CS_HYPERLINK, 0, 0);
  EXPECT_EQ(s()->hyperlinkStyles, before);
  SETKALCHARSTYLE(hwnd(), kal::CS_HYPERLINK, 1, 0);
  EXPECT_EQ(s()->hyperlinkStyles, static_cast<uint16_t>(before + kal::CS_HYPERLINK));
}

TEST_F(CharFormat, TurningHyperlinksOnTwiceMarksThemOnce) {
  w_.Set({"abc"});
  const uint16_t before = s()->hyperlinkStyles;
  SETKALCHARSTYLE(hwnd(), kal::CS_HYPERLINK, 1, 0);
  SETKALCHARSTYLE(hwnd(), kal::CS_HYPERLINK | CS_BOLD, 1, 0);
  EXPECT_EQ(s()->hyperlinkStyles, static_cast<uint16_t>(before | kal::CS_HYPERLINK));
}

TEST_F(CharFormat, ALineBlockChangesTheFontOfAnEmptyLine) {
  w_.Set({"ab", "", "cd"});
  ASSERT_TRUE(kal::IsCompact(*kal::Line(s(), 1)));
  LineBlock(0, 2);
  EXPECT_EQ(SETKALCHARSTYLE(hwnd(), CS_BOLD, 1, 0), 1);
  const int16_t bold = Id(0, 0);
  EXPECT_EQ(Bits(bold), CS_BOLD);
  EXPECT_EQ(kal::Line(s(), 1)->lineFontId, bold);
  EXPECT_EQ(Ids(2), (std::vector<int16_t>{bold, bold}));
}

TEST_F(CharFormat, TheFontInEffectFollowsTheCaret) {
  const char para = typing::kPara;
  w_.Set({"abc", "def", "", std::string("gh") + para, "ij"});
  const int16_t bold = w_.Font(CS_BOLD);
  const int16_t italic = w_.Font(CS_ITALIC);
  const int16_t hidden = w_.Font(kal::CS_HIDDEN);
  const int16_t mark = w_.Font(kal::CS_FOOTNOTE_MARK);
  const int16_t note = w_.Font(kal::CS_FOOTNOTE_TEXT);
  w_.SetFonts(0, 1, 2, bold);
  w_.SetFonts(0, 2, 3, italic);  // "abc": 0 bold italic
  w_.SetFonts(1, 0, 3, bold);    // "def": bold
  w_.SetFonts(3, 0, 1, hidden);  // "gh": hidden 0
  w_.SetFonts(4, 0, 1, italic);  // "ij": italic 0
  kal::Line(s(), 4)->lineFlags |= kal::LF_BEGINS_PARAGRAPH;
  ASSERT_EQ(s()->showHidden, 0);
  struct Case {
    int32_t line;
    int16_t col;
    int16_t want;
  };
  const Case cases[] = {
      {0, 0, 0},       // the first character at column 0
      {0, 2, bold},    // the character before the caret
      {0, 3, italic},  // at the line's end: its last character
      {1, 0, italic},  // column 0 continues the line above
      {2, 0, bold},    // an empty line: the last character of the line above
      {3, 1, 0},       // hidden text not shown gives way to the character at the caret
      {4, 0, italic},  // a line that begins a paragraph keeps its own format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << ":" << c.col);
    w_.At(c.line, c.col);
    EXPECT_EQ(KALGETEFFECTIVEFONT(hwnd()), c.want);
  }
  // After a footnote reference mark the mark's format is not continued.
  w_.SetFonts(0, 2, 3, mark);
  w_.At(1, 0);
  EXPECT_EQ(KALGETEFFECTIVEFONT(hwnd()), bold);
  w_.SetFonts(1, 0, 1, note);
  EXPECT_EQ(KALGETEFFECTIVEFONT(hwnd()), 0);
  // A character block answers the font of its earlier end, in either direction; a picture 0.
  CharBlock(1, 1, 0, 1);
  EXPECT_EQ(KALGETEFFECTIVEFONT(hwnd()), bold);
  const int16_t picture = Picture();
  w_.SetFonts(0, 1, 2, picture);
  EXPECT_EQ(KALGETEFFECTIVEFONT(hwnd()), 0);
}

TEST_F(CharFormat, CallsOnAHandleOfNoControlWindowAnswerZero) {
  const HWND bad = static_cast<HWND>(0x7ABC);
  EXPECT_EQ(SETKALCHARSTYLE(bad, CS_BOLD, 1, 1), 0);
  EXPECT_EQ(SETKALFONT(bad, "Arial", 1), 0);
  EXPECT_EQ(SETKALPOINTSIZE(bad, 12, 1), 0);
  EXPECT_EQ(SETKALCOLOR(bad, 0, 1), 0);
  EXPECT_EQ(SETKALBKCOLOR(bad, 0, 1), 0);
  EXPECT_EQ(KALSETCHARAUXID(bad, 1, 1), 0);
  EXPECT_EQ(SETKALDEFAULTFONT(bad, "Arial", 12, 0, 0, 1), 0);
  EXPECT_EQ(KALGETEFFECTIVEFONT(bad), 0);
  EXPECT_EQ(KALSETZOOM(bad, 100), -1);
  char text[200] = {};
  char tag[100] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(text, tag), kal::kMsgInvalidWindowHandle);
  // A null face changes nothing.
  w_.Set({"abc"});
  LineBlock(0, 0);
  EXPECT_EQ(SETKALFONT(hwnd(), nullptr, 1), 0);
  EXPECT_EQ(Ids(0), (std::vector<int16_t>{0, 0, 0}));
}

}  // namespace
