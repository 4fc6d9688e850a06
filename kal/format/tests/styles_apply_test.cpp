// Applying and recording styles as a host does: a paragraph or character style re-layers only
// what still carries the old style, a recording changes every user of the style in place when
// it ends, word wrap gives a paragraph's fonts its style, and a click ends a recording.
#include <gtest/gtest.h>

#include "format/tests/styles_fixture.h"
#include "kal.h"
#include "vlplatform/input.h"

namespace {

// Each constant is one bit, and the tests compare a font's bits for equality against an OR of
// them. Italic, bold and underline together must therefore read exactly 0x0007, and a stray extra
// bit fails as surely as a missing one.
constexpr uint16_t kBold = 0x0002, kItalic = 0x0004, kUnderline = 0x0001;

// The tests share one pattern: set some formatting directly, record a style between Begin or Open
// and End, apply it to a selection or at the caret, then read paragraphs and fonts back. While a
// recording is open the formatting calls change the style item and not the text, so their order
// relative to End matters.
class ApplyStyles : public styles::StylesTest {
 protected:
  void SetUp() override { w.Set({"first para\x15", "second para\x15", "third\x15"}); }

  // "Indented": a paragraph style with a left indent of 720 and 240 twips before.
  int16_t MakeIndented() {
    // A new style copies the font and paragraph at the caret, so the caret goes to a line that is
    // still unformatted. In a directly indented paragraph the 720 below would be added to that
    // indent.
    EXPECT_EQ(SETKALCURSORPOS(h, 2, 0, 0), 1);
    const int16_t index = Begin("Indented", 2);
    // Items 0 and 1 are the standing "Normal" and "Default Paragraph Font", so a new style lands
    // at 2 or higher.
    EXPECT_GE(index, 2);
    EXPECT_EQ(PARAINDENTTWIPS(h, 720, 0, 0, 0), 1);
    EXPECT_EQ(KALSETPARASPACING(h, 240, 0, 0, 0), 1);
    EXPECT_EQ(End(), index);
    return index;
  }
  // Only makes a font slot and returns its id. Text shows the font once SetFonts assigns that id
  // to a range of columns, whose end column is not included.
  int16_t Font(const char* face, int16_t size, uint16_t bits, COLORREF color = 0) const {
    return KALCREATEFONT(h, -1, 1, face, size, bits, color, 0x00FFFFFF, 0, 0);
  }
};

TEST_F(ApplyStyles, AParagraphStyleKeepsWhatTheUserSetDirectly) {
  const int16_t indented = MakeIndented();
  EXPECT_EQ(ParaOf(2).left, 0) << "recording changed no text";
  ASSERT_EQ(SETKALCURSORPOS(h, 1, 0, 0), 1);
  Indents(360, 0);
  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 1, 3, 0), 1);
  // Read after the direct indent, so that the difference below comes from the style call alone:
  // two paragraphs changed, one modification counted.
  const int16_t modified = Fields().modifyCount;
  EXPECT_EQ(KALSELECTPARASTYLE(h, indented, 1), 1);
  EXPECT_EQ(Fields().modifyCount, modified + 1);
  const struct {
    int32_t line;
    int16_t style, left, before;
  } applied[] = {{0, indented, 720, 240}, {1, indented, 360, 240}, {2, 0, 0, 0}};
  for (const auto& c : applied) {
    const styles::Para p = ParaOf(c.line);
    EXPECT_EQ(p.style, c.style) << "line " << c.line;
    EXPECT_EQ(p.left, c.left) << "line " << c.line;
    EXPECT_EQ(p.before, c.before) << "line " << c.line;
  }
  // Back to "Normal": the style's values go, the user's indent stays.
  EXPECT_EQ(KALSELECTPARASTYLE(h, 0, 1), 1);
  EXPECT_EQ(ParaOf(0).left, 0);
  EXPECT_EQ(ParaOf(1).left, 360);
  EXPECT_EQ(ParaOf(0).before, 0);
  EXPECT_EQ(ParaOf(1).style, 0);
}

TEST_F(ApplyStyles, TakingAStyleDropsTheAlignmentTheParagraphHad) {
  const int16_t indented = MakeIndented();
  ASSERT_EQ(SETKALCURSORPOS(h, 0, 0, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0001 | 0x4000, 1, 0), 1);  // centred, keep together
  EXPECT_EQ(KALSELECTPARASTYLE(h, indented, 0), 1);
  // The centring goes; the style brings its own explicit left alignment.
  EXPECT_EQ(Item(indented).paraFlags, 0x0400);
  // Only the alignment is replaced, keep together is not part of it: 0x4001 loses 0x0001, gains
  // 0x0400 and ends as 0x4400.
  EXPECT_EQ(ParaOf(0).flags, 0x4000 | 0x0400);
}

TEST_F(ApplyStyles, RecordingAParagraphStyleChangesEveryParagraphOfItInPlace) {
  const int16_t indented = MakeIndented();
  ASSERT_EQ(SETKALCURSORPOS(h, 1, 0, 0), 1);
  Indents(360, 0);
  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 1, 3, 0), 1);
  ASSERT_EQ(KALSELECTPARASTYLE(h, indented, 1), 1);
  // The ids are noted before the recording to tell a format changed in place from a paragraph
  // moved to another format.
  const int16_t id0 = ParaOf(0).id, id1 = ParaOf(1).id, id2 = ParaOf(2).id;
  // Counted after the style was applied, since applying it may itself add formats.
  const int16_t formats = FormatCount();

  ASSERT_EQ(Open("Indented"), indented);
  // The amount is a change to the style's own indent, not a new value: 720 + 360 = 1080.
  EXPECT_EQ(PARAINDENTTWIPS(h, 360, 0, 0, 0), 1);
  EXPECT_EQ(SETKALPARAFMT(h, 0x0001, 1, 0), 1);
  EXPECT_EQ(ParaOf(0).left, 720) << "the text waits for the end of the recording";
  EXPECT_EQ(End(), indented);

  EXPECT_EQ(ParaOf(0).left, 1080);
  // Had the recorded change been added here too, this would read 720. The paragraph's 360 differs
  // from the style's old 720, so it is left alone.
  EXPECT_EQ(ParaOf(1).left, 360) << "the user's own indent stays";
  EXPECT_EQ(ParaOf(0).flags & 0x0001, 0x0001);
  EXPECT_EQ(ParaOf(1).flags & 0x0001, 0x0001);
  EXPECT_EQ(ParaOf(2).left, 0);
  EXPECT_EQ(ParaOf(2).flags & 0x0001, 0);
  // No new formats: the shared entries changed.
  EXPECT_EQ(ParaOf(0).id, id0);
  EXPECT_EQ(ParaOf(1).id, id1);
  EXPECT_EQ(ParaOf(2).id, id2);
  EXPECT_EQ(FormatCount(), formats);
}

TEST_F(ApplyStyles, RecordingNormalChangesTheDefaultFontAndParagraph) {
  // Same face and size as the default font and bold besides, so the slot differs from Normal in
  // its bits alone.
  const int16_t bold = Font("Arial", s->pointSize, kBold);
  w.SetFonts(0, 0, 5, bold);
  ASSERT_EQ(Open("Normal"), 0);
  EXPECT_EQ(SETKALFONT(h, "Courier New", 0), 1);
  EXPECT_EQ(SETKALPOINTSIZE(h, 14, 0), 1);
  EXPECT_EQ(SETKALCOLOR(h, RGB(0, 0, 255), 0), 1);
  EXPECT_EQ(PARAINDENTTWIPS(h, 180, 0, 0, 0), 1);
  EXPECT_EQ(FontOf(0).face, "Arial") << "the text waits for the end of the recording";
  ASSERT_EQ(End(), 0);

  EXPECT_STREQ(s->fontName, "Courier New");
  EXPECT_EQ(s->pointSize, 14);
  const struct {
    // Slot 0 is the default font. The bold slot follows Normal in face, size and colour, where it
    // still matched, and keeps the bold that Normal never had.
    int16_t id;
    uint16_t bits;
  } fonts[] = {{0, 0}, {bold, kBold}};
  for (const auto& c : fonts) {
    const styles::Font f = FontOf(c.id);
    EXPECT_EQ(f.face, "Courier New") << "font " << c.id;
    EXPECT_EQ(f.size, 14) << "font " << c.id;
    EXPECT_EQ(f.bits, c.bits) << "font " << c.id;
    // Text whose character style sets no colour takes the style's new colour too.
    EXPECT_EQ(f.color, RGB(0, 0, 255)) << "font " << c.id;
  }
  EXPECT_EQ(FontIdAt(0, 0), bold) << "the font changed in place";
  // All three paragraphs still had Normal's indent of 0, so each of them moves to 180.
  for (int32_t line = 0; line < 3; ++line) EXPECT_EQ(ParaOf(line).left, 180) << line;
  // The window measures with the new default font.
  EXPECT_EQ(s->hDefaultFont, s->fontTable.items[0].hFont);
}

TEST_F(ApplyStyles, ACharacterStyleKeepsEachTextsFaceAndWhatTheUserAdded) {
  // Columns 0 to 4 get another face at the default size. The selection below then spans two fonts
  // that one style has to serve.
  const int16_t courier = Font("Courier New", s->pointSize, 0);
  w.SetFonts(0, 0, 5, courier);
  // With the caret in the Courier text the style would have taken that face and forced it on
  // everything it is applied to.
  ASSERT_EQ(SETKALCURSORPOS(h, 1, 1, 0), 1);  // in the default font
  const int16_t emphasis = Begin("Emphasis", 1);
  ASSERT_GE(emphasis, 2);
  EXPECT_EQ(Item(emphasis).face[0], 0) << "a style at the default face sets no face";
  EXPECT_EQ(SETKALCHARSTYLE(h, kItalic, 1, 0), 1);
  EXPECT_EQ(SETKALCOLOR(h, RGB(255, 0, 0), 0), 1);
  ASSERT_EQ(End(), emphasis);
  EXPECT_EQ(FontAt(1, 0).bits, 0) << "recording changed no text";

  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 0, 10, 0), 1);
  EXPECT_EQ(KALSELECTCHARSTYLE(h, emphasis, 1), 1);
  const struct {
    int16_t col;
    // One column from each font: the face stays as it was, while italic, colour and style id come
    // from the style.
    const char* face;
  } cols[] = {{0, "Courier New"}, {7, "Arial"}};
  for (const auto& c : cols) {
    const styles::Font f = FontAt(0, c.col);
    EXPECT_EQ(f.face, c.face) << c.col;
    EXPECT_EQ(f.bits, kItalic) << c.col;
    EXPECT_EQ(f.color, RGB(255, 0, 0)) << c.col;
    EXPECT_EQ(f.charStyle, emphasis) << c.col;
  }
  EXPECT_EQ(FontAt(1, 0).charStyle, 1);

  // Underline added by hand to one word, then the style recorded anew.
  ASSERT_EQ(SELECTKALTEXT(h, 0, 6, 0, 10, 0), 1);
  ASSERT_EQ(SETKALCHARSTYLE(h, kUnderline, 1, 0), 1);
  ASSERT_EQ(DESELECTKALTEXT(h, 0), 1);
  // The two slots differ in face and underline, so the new recording has to update both and keep
  // them apart.
  const int16_t plainId = FontIdAt(0, 0), underlinedId = FontIdAt(0, 7);
  ASSERT_EQ(Open("Emphasis"), emphasis);
  EXPECT_EQ(SETKALCHARSTYLE(h, kBold, 1, 0), 1);
  EXPECT_EQ(SETKALCOLOR(h, RGB(0, 128, 0), 0), 1);
  ASSERT_EQ(End(), emphasis);
  EXPECT_EQ(FontIdAt(0, 0), plainId) << "changed in place";
  EXPECT_EQ(FontIdAt(0, 7), underlinedId);
  EXPECT_EQ(FontAt(0, 0).bits, kItalic | kBold);
  EXPECT_EQ(FontAt(0, 0).face, "Courier New");
  // Bold joins the style's italic, 0x0004 | 0x0002, and the underline added by hand stays on top,
  // giving 0x0007.
  EXPECT_EQ(FontAt(0, 7).bits, kItalic | kBold | kUnderline);
  EXPECT_EQ(FontAt(0, 7).color, RGB(0, 128, 0));
  EXPECT_EQ(FontAt(1, 0).bits, 0);

  // "Default Paragraph Font" takes the style off again: the text is as it was.
  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 0, 5, 0), 1);
  EXPECT_EQ(KALSELECTCHARSTYLE(h, 1, 1), 1);
  // With italic, bold and colour gone the font equals the slot made at the start, and the text
  // returns to that id instead of a new one.
  EXPECT_EQ(FontIdAt(0, 0), courier);
}

TEST_F(ApplyStyles, RecordingDefaultParagraphFontChangesThePlainText) {
  const int16_t courier = Font("Courier New", s->pointSize, 0);
  w.SetFonts(0, 0, 5, courier);
  ASSERT_EQ(Open("Default Paragraph Font"), 1);
  EXPECT_EQ(SETKALCHARSTYLE(h, kBold, 1, 0), 1);
  ASSERT_EQ(End(), 1);
  // Both fonts carry character style 1, so both turn bold. The typed zero is needed: a plain 0 is
  // an int, and a braced list of int and int16_t does not deduce.
  for (int16_t id : {int16_t{0}, courier}) EXPECT_EQ(FontOf(id).bits, kBold) << "font " << id;
  EXPECT_EQ(FontOf(courier).face, "Courier New");
  // The window draws with the remade default font.
  EXPECT_EQ(s->hDefaultFont, s->fontTable.items[0].hFont);
  EXPECT_EQ(s->curFontObj, s->fontTable.items[0].hFont);
  w.Type("x");
  EXPECT_EQ(FontAt(0, 0).bits, kBold);
}

TEST_F(ApplyStyles, ACharacterStyleWithoutASelectionGoesToTheNextTypedCharacter) {
  ASSERT_EQ(SETKALCURSORPOS(h, 1, 2, 0), 1);
  const int16_t strong = Begin("Strong", 1);
  ASSERT_EQ(SETKALCHARSTYLE(h, kBold, 1, 0), 1);
  ASSERT_EQ(End(), strong);
  // Column 1 lies just left of the caret, text that a style chosen without a selection must leave
  // alone.
  const int16_t before = FontIdAt(1, 1);
  EXPECT_EQ(KALSELECTCHARSTYLE(h, strong, 0), 1);
  EXPECT_EQ(FontIdAt(1, 1), before);
  // The style waits in the font for the next typed character, which lands at column 2.
  EXPECT_EQ(KALGETFONTSTYLEID(h, KALGETEFFECTIVEFONT(h)), strong);
  w.Type("x");
  EXPECT_EQ(FontAt(1, 2).bits, kBold);
  EXPECT_EQ(FontAt(1, 2).charStyle, strong);
}

TEST_F(ApplyStyles, APictureKeepsItsSlot) {
  const int16_t strong = Begin("Strong", 1);
  ASSERT_EQ(SETKALCHARSTYLE(h, kBold, 1, 0), 1);
  ASSERT_EQ(End(), strong);
  const int16_t picture = Font("Arial", 9, 0);
  // Set straight in the table after the slot was made as an ordinary font.
  s->fontTable.items[picture].styleBits = 0x0080;  // the slot holds a picture
  // Covers column 3 only, so the selection from 2 to 5 has text on both sides of the picture.
  w.SetFonts(0, 3, 4, picture);
  ASSERT_EQ(SELECTKALTEXT(h, 0, 2, 0, 5, 0), 1);
  EXPECT_EQ(KALSELECTCHARSTYLE(h, strong, 1), 1);
  EXPECT_EQ(FontIdAt(0, 3), picture);
  EXPECT_EQ(KALGETFONTSTYLEID(h, picture), 1);
  EXPECT_EQ(s->fontTable.items[picture].styleBits, 0x0080);
  EXPECT_EQ(FontAt(0, 2).charStyle, strong);
  EXPECT_EQ(FontAt(0, 4).charStyle, strong);
}

TEST_F(ApplyStyles, AStyleOfTheWrongKindOrPastTheTableIsRefused) {
  typing::Window plain;  // no word wrap
  const struct {
    const char* what;
    // The calls run in order while the table is built, before any check. Refusals answer 0 and a
    // missing control -1. The window is new and has two styles, so index 2 is already past its
    // table.
    int16_t answer, expected;
  } cases[] = {
      {"character style past the table", KALSELECTCHARSTYLE(h, 99, 0), 0},
      {"a paragraph style as character style", KALSELECTCHARSTYLE(h, 0, 0), 0},
      {"character style on no control", KALSELECTCHARSTYLE(HWND{}, 1, 0), -1},
      {"paragraph style past the table", KALSELECTPARASTYLE(h, 2, 0), 0},
      {"a character style as paragraph style", KALSELECTPARASTYLE(h, 1, 0), 0},
      {"paragraph style on no control", KALSELECTPARASTYLE(HWND{}, 0, 0), -1},
      {"paragraph style without word wrap", KALSELECTPARASTYLE(plain.hwnd(), 0, 0), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
  EXPECT_EQ(FontAt(0, 0).charStyle, 1);
  EXPECT_EQ(ParaOf(0).style, 0);
}

TEST_F(ApplyStyles, AStyleADocumentBroughtKeepsItsPictureAndHeaderBitsToItself) {
  const int16_t strong = Begin("Strong", 1);
  ASSERT_EQ(End(), strong);
  const int16_t indented = MakeIndented();
  // As a document may bring them: bits no style keeps.
  s->styleItems.items[strong].styleBits = kBold | 0x0080 | 0x0800;
  // 0x0001 is the centring, which may reach the paragraph; 0x1000 is the page header, which may
  // not.
  s->styleItems.items[indented].paraFlags = 0x0001 | 0x1000;
  s->styleItems.items[indented].paraFlags2 = 0x0020 | 0x0003;
  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 0, 5, 0), 1);
  EXPECT_EQ(KALSELECTCHARSTYLE(h, strong, 1), 1);
  EXPECT_EQ(FontAt(0, 0).bits, kBold) << "the text stays text";
  EXPECT_EQ(KALSELECTPARASTYLE(h, indented, 1), 1);
  EXPECT_EQ(ParaOf(0).flags, 0x0001) << "no page header";
  uint16_t flags2 = 0;
  // Called directly because ParaOf reads the second flag word but does not return it. Of the
  // 0x0023 in the style only 0x0020 arrives.
  ASSERT_EQ(KALGETPARAINFO(h, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &flags2, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(flags2, 0x0020);
}

TEST_F(ApplyStyles, WrappingGivesTheFontsTheirParagraphsStyle) {
  const int16_t code10 = Font("Courier New", 10, 0);
  w.SetFonts(2, 0, 5, code10);
  ASSERT_EQ(SETKALCURSORPOS(h, 2, 2, 0), 1);
  // A paragraph style takes face and size from the caret's text, here Courier New 10, even though
  // the paragraph itself is plain.
  const int16_t code = Begin("Code", 2);
  ASSERT_EQ(End(), code);
  EXPECT_STREQ(Item(code).face, "Courier New");
  EXPECT_EQ(Item(code).pointSize, 10);

  // Bold on columns 0 to 4 only, so the two columns checked below start from different fonts and
  // must end the same.
  w.SetFonts(0, 0, 5, Font("Arial", s->pointSize, kBold));
  ASSERT_EQ(SETKALCURSORPOS(h, 0, 0, 0), 1);
  ASSERT_EQ(KALSELECTPARASTYLE(h, code, 1), 1);
  // The paragraph's style is forced onto its text: face and size, and the plain style bits go.
  for (int16_t col : {0, 7}) {
    const styles::Font f = FontAt(0, col);
    EXPECT_EQ(f.face, "Courier New") << col;
    EXPECT_EQ(f.size, 10) << col;
    EXPECT_EQ(f.bits, 0) << col;
    EXPECT_EQ(s->fontTable.items[FontIdAt(0, col)].paraStyleId, code) << col;
  }
  EXPECT_EQ(FontAt(1, 0).face, "Arial");
}

TEST_F(ApplyStyles, AClickInTheTextEndsTheRecording) {
  ASSERT_EQ(Open("Normal"), 0);
  ASSERT_EQ(PARAINDENTTWIPS(h, 360, 0, 0, 0), 1);
  // Two units inside the corner of the text rectangle, so that the click falls on the text and not
  // on its edge.
  const POINT inText{static_cast<int16_t>(s->textRect.left + 2),
                     static_cast<int16_t>(s->textRect.top + 2)};
  platform::input::Click(h, inText);
  // The click has to be delivered before the state is read.
  platform::input::Pump();
  EXPECT_EQ(KALMENUSELECT(h, 730), 0);
  EXPECT_EQ(s->editStyleItem, -1);
  // No End call is made here. The click finishes the recording in full, so the recorded indent
  // reaches every paragraph in Normal.
  for (int32_t line = 0; line < 3; ++line) EXPECT_EQ(ParaOf(line).left, 360) << line;
}

}  // namespace
