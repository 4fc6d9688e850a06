// The text-buffer insertion that paste, undo and the host's text calls share: the room of a
// line, paragraph ends, the fonts the characters take, paragraph ids, and font-id arrays
// read no further than their text.
#include <memory>
#include <string>

#include "format/fonts/font_slots.h"
#include "core/editing/text_insert.h"
#include "testsupport/typing_fixture.h"

namespace {

using typing::kPara;
using typing::Window;

TEST(ClipInsert, TheRoomOfALineWithoutWordWrap) {
  Window w;
  w.Set({"abc"});
  w.At(0, 3);
  const std::string text(400, 'k');
  kal::InsertTextBuffer(w.s(), text.c_str(), nullptr, nullptr, 0);
  // 298 less the line's three characters less one, then a whole line's room.
  EXPECT_EQ(w.Lines(),
            (std::vector<std::string>{"abc" + std::string(294, 'k'), std::string(106, 'k')}));
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 106);
}

TEST(ClipInsert, AParagraphEndInTheTextEndsItsLine) {
  Window w(KAL_WORD_WRAP);
  w.Set({""});
  const std::string text = std::string("a") + kPara + "b" + kPara + "\r\nc";
  kal::InsertTextBuffer(w.s(), text.c_str(), nullptr, nullptr, 0);
  // A mark followed by CR LF gets no second one.
  EXPECT_EQ(w.Lines(),
            (std::vector<std::string>{std::string("a") + kPara, std::string("b") + kPara, "c"}));
}

TEST(ClipInsert, NoParagraphMarkFlag) {
  Window w(KAL_WORD_WRAP);
  w.Set({""});
  kal::InsertTextBuffer(w.s(), "one\r\ntwo", nullptr, nullptr, 1);
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"one", "two"}));
}

TEST(ClipInsert, FontsOfInsertedCharacters) {
  Window w;
  kal::WindowState* s = w.s();
  const int16_t bold = w.Font(0x0002);
  const int16_t italic = w.Font(0x0004);
  const int16_t field = KALCREATEFONT(w.hwnd(), -1, 0, "Arial", 12, 0, 0, 0x00FFFFFF, 1, 0);
  ASSERT_GT(field, 0);
  ASSERT_EQ(s->fontTable.items[field].fieldKind, 1);
  struct Case {
    const char* what;
    int16_t before;  // font of the character before the caret
    int16_t pending;
    int16_t expected;
  } cases[] = {
      {"the character before", bold, -1, bold},
      {"the pending font", bold, italic, italic},
      {"no field font", field, -1, 0},
      {"no pending field font", bold, field, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Set({"ab"});
    w.SetFonts(0, 0, 2, c.before);
    w.At(0, 2);
    s->pendingFontId = c.pending;
    kal::InsertTextBuffer(s, "xy", nullptr, nullptr, 1);
    EXPECT_EQ(kal::CharFontIdAt(s, 0, 2), c.expected);
    EXPECT_EQ(kal::CharFontIdAt(s, 0, 3), c.expected);
    s->pendingFontId = -1;
  }
  // At column 0 without a pending font the text takes font 0.
  w.Set({"ab"});
  w.SetFonts(0, 0, 2, bold);
  kal::InsertTextBuffer(s, "x", nullptr, nullptr, 1);
  EXPECT_EQ(kal::CharFontIdAt(s, 0, 0), 0);
}

TEST(ClipInsert, ParagraphIdsPerLineAreKeptInRange) {
  Window w;
  kal::WindowState* s = w.s();
  w.Set({""});
  // One entry per line: a valid id, one past the formats, a negative one.
  ASSERT_GE(s->paraFormats.count, 1);
  const int16_t ids[] = {0, static_cast<int16_t>(s->paraFormats.count), -3};
  kal::InsertTextBuffer(s, "a\r\nb\r\nc", nullptr, ids, 1);
  ASSERT_EQ(s->lineCount, 3);
  for (int32_t l = 0; l < 3; ++l) EXPECT_EQ(kal::Line(s, l)->paraId, 0) << l;
}

TEST(ClipInsert, FontIdArrayWithoutAnEntryForTheEndingZero) {
  Window w;
  kal::WindowState* s = w.s();
  w.Set({""});
  const int16_t bold = w.Font(0x0002);
  // Exactly one id per character, on the heap so that a read beyond it is caught.
  auto ids = std::make_unique<int16_t[]>(3);
  ids[0] = bold;
  ids[1] = 444;  // not a slot of the table
  ids[2] = bold;
  kal::InsertTextBuffer(s, "abc", ids.get(), nullptr, 1);
  EXPECT_EQ(w.Text(0), "abc");
  EXPECT_EQ(ids[1], 0);
  EXPECT_EQ(kal::CharFontIdAt(s, 0, 0), bold);
  EXPECT_EQ(kal::CharFontIdAt(s, 0, 1), 0);
}

TEST(ClipInsert, AnEmptyTextRecordsNoUndo) {
  Window w;
  w.Set({"ab"});
  kal::InsertTextBuffer(w.s(), "", nullptr, nullptr, 0);
  kal::InsertTextBuffer(w.s(), "\x14", nullptr, nullptr, 0);
  EXPECT_EQ(w.Text(0), "ab");
  EXPECT_EQ(w.s()->undoCount, 0);
}

}  // namespace

namespace {

TEST(ClipInsert, AParagraphMarkAfterAPictureTakesTheDefaultFont) {
  Window w(KAL_WORD_WRAP);
  kal::WindowState* s = w.s();
  w.Set({""});
  const int16_t picture = kal::AllocFontSlot(s);
  ASSERT_GT(picture, 0);
  s->fontTable.items[picture].inUse = 1;
  s->fontTable.items[picture].styleBits = 0x0080;
  int16_t ids[] = {picture, 0, 0, 0};
  kal::InsertTextBuffer(s, "_\r\n", ids, nullptr, 0);
  EXPECT_EQ(w.Text(0), std::string("_") + kPara);
  EXPECT_EQ(kal::CharFontIdAt(s, 0, 0), picture);
  EXPECT_EQ(kal::CharFontIdAt(s, 0, 1), 0);
}

}  // namespace
