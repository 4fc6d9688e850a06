// The field exchange and the font information calls through the exports: a snapshot read and
// written back, the signature check, the caret, block and line actions of a write, and a
// selection deleted as a host deletes it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/library/library_state.h"
#include "core/library/message_codes.h"
#include "testsupport/typing_fixture.h"

namespace {

using typing::kPara;
using typing::Window;

using typing::HostLineText;

std::vector<std::string> Lines(HWND w) {
  std::vector<std::string> out;
  for (int32_t l = 0; HostLineText(w, l) != "<none>"; ++l) out.push_back(HostLineText(w, l));
  return out;
}

TEST(HostFields, AReadRecordWrittenBackChangesNothing) {
  Window w(KAL_WORD_WRAP);
  w.Set({std::string("abc") + kPara, std::string("def") + kPara});
  w.At(1, 2);
  FieldExchange r{};
  ASSERT_EQ(GETKALFIELDSALT(w.hwnd(), &r, -1), 1);
  EXPECT_EQ(r.signature, 786);
  // The braces make a temporary copy, so EXPECT_EQ binds its reference to that copy and not to the
  // field itself.
  EXPECT_EQ(int32_t{r.curLine}, 1);
  // Three letters and the paragraph mark: the mark counts in the length and is part of the text.
  EXPECT_EQ(r.lineLength, 4);
  EXPECT_EQ(std::string(r.lineText), std::string("def") + kPara);
  EXPECT_EQ(r.lineAction, 0);
  EXPECT_EQ(int32_t{r.fieldWord}, 200);
  EXPECT_EQ(r.wordWrap, 1);
  EXPECT_EQ(int32_t{r.lineCount}, 2);
  EXPECT_EQ(r.hWnd, w.hwnd());
  // Text and modify count are taken just before the write, since a write with line action 0 must
  // leave both as they are, and the caret too.
  const auto before = Lines(w.hwnd());
  const int16_t modified = KALISMODIFY(w.hwnd());
  ASSERT_EQ(SETKALFIELDS(w.hwnd(), &r), 1);
  EXPECT_EQ(Lines(w.hwnd()), before);
  EXPECT_EQ(KALISMODIFY(w.hwnd()), modified);
  EXPECT_EQ(w.s()->curLine, 1);
  EXPECT_EQ(w.s()->curCol, 2);
  // A line past the end has no record; an empty line gives 300 zero ids.
  EXPECT_EQ(GETKALFIELDSALT(w.hwnd(), &r, 2), 0);
  Window plain;
  plain.Set({""});
  ASSERT_EQ(GETKALFIELDS(plain.hwnd(), &r), 1);
  EXPECT_EQ(r.lineText[0], 0);
  EXPECT_EQ(r.wrapScope, 0) << "no word wrap";
  for (uint8_t id : r.lineFontIds) EXPECT_EQ(id, 0);
}

TEST(HostFields, AWrongSignatureIsRefusedWithMessage130) {
  Window w;
  FieldExchange r{};
  GETKALFIELDS(w.hwnd(), &r);
  // One below the 786 that a read puts in the record. A near miss must be refused like any other
  // value, because the signature is compared for equality.
  r.signature = 785;
  r.curCol = 3;
  KALSETFLAGS(w.hwnd(), 1, 0x4);
  EXPECT_EQ(SETKALFIELDS(w.hwnd(), &r), 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgInvalidDllVersion);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "SetKalField");
  EXPECT_EQ(w.s()->curCol, 0);
  EXPECT_EQ(SETKALFIELDS(HWND{}, &r), 0);
}

TEST(HostFields, WritesKeepTheCaretAndBlockInsideTheDocument) {
  Window w;
  w.Set({"abcd", "efgh"});
  FieldExchange r{};
  GETKALFIELDS(w.hwnd(), &r);
  r.curLine = -5;
  r.curCol = -2;
  r.blockMode = 2;
  r.blockBeginLine = 9;
  r.blockBeginCol = 40;
  r.blockEndLine = -1;
  r.blockEndCol = 1;
  ASSERT_EQ(SETKALFIELDS(w.hwnd(), &r), 1);
  EXPECT_EQ(w.s()->curLine, 0);
  EXPECT_EQ(w.s()->curCol, 0);
  EXPECT_EQ(w.s()->blockBeginLine, 1);
  EXPECT_EQ(w.s()->blockBeginCol, 4);
  EXPECT_EQ(w.s()->blockEndLine, 0) << "the order given stays";
  EXPECT_EQ(w.s()->blockEndCol, 1);
}

TEST(HostFields, LineActionsReplaceOrInsertTheLine) {
  // The caret is on "one". Action 1 replaces that line, 2 inserts before it and 3 inserts after
  // it. An action outside these, here 7, changes no text, yet the call still returns 1.
  struct Case {
    int16_t action;
    int16_t length;
    std::vector<std::string> lines;
  } cases[] = {
      {1, 3, {"xyz", "two"}},     {2, 0, {"", "one", "two"}},
      {3, 0, {"one", "", "two"}}, {3, 400, {"one", std::string(299, 'q'), "two"}},
      {7, 3, {"one", "two"}},
  };
  for (const Case& c : cases) {
    Window w;
    w.Set({"one", "two"});
    FieldExchange r{};
    GETKALFIELDS(w.hwnd(), &r);
    r.lineAction = c.action;
    r.lineLength = c.length;
    // For length 400 the whole field is filled with q and holds no zero byte, so the 299
    // characters that arrive come from the limit on a line's length and not from an end of text.
    std::memset(r.lineText, c.length > 3 ? 'q' : 0, sizeof r.lineText);
    if (c.length == 3) std::memcpy(r.lineText, "xyz", 3);
    r.lineFontIds[0] = 200;  // no such font: 0
    ASSERT_EQ(SETKALFIELDS(w.hwnd(), &r), 1);
    EXPECT_EQ(Lines(w.hwnd()), c.lines) << c.action;
  }
}

TEST(HostFields, FontInformation) {
  Window w;
  // The size, style bits and two colours passed here are all different, so a swapped pair in the
  // read-back below would show.
  const int16_t id =
      KALCREATEFONT(w.hwnd(), -1, 0, "Times New Roman", 14, 0x2, RGB(1, 2, 3), RGB(4, 5, 6), 0, 0);
  ASSERT_GT(id, 0);
  char face[31] = {};
  int16_t size = 0;
  uint16_t bits = 0;
  ASSERT_EQ(GETFONTINFO(w.hwnd(), id, face, &size, &bits), 1);
  EXPECT_STREQ(face, "Times New Roman");
  EXPECT_EQ(size, 14);
  EXPECT_EQ(bits, 0x2);
  uint32_t text = 0, back = 0;
  ASSERT_EQ(KALGETTEXTCOLOR(w.hwnd(), id, &text, &back), 1);
  EXPECT_EQ(text, RGB(1, 2, 3));
  EXPECT_EQ(back, RGB(4, 5, 6));
  // Ids run from 0 to count - 1, which makes count the first invalid one. Callers must test for
  // different failures: the style id call answers -1, the other two answer 0.
  const int16_t count = w.s()->fontTable.count;
  EXPECT_EQ(GETFONTINFO(w.hwnd(), count, face, nullptr, nullptr), 0);
  EXPECT_EQ(KALGETFONTSTYLEID(w.hwnd(), count), -1);
  EXPECT_EQ(KALGETTEXTCOLOR(w.hwnd(), count, &text, nullptr), 0);
}

// Without word wrap, a selection of a line's whole text removes the emptied line.
TEST(HostFields, DeletingAWholeLineOfTextRemovesTheLine) {
  struct Case {
    int32_t beginLine;
    int16_t beginCol;
    int32_t endLine;
    int16_t endCol;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 0, 0, 3, {"def", "ghi"}},
      {1, 0, 1, 3, {"abc", "ghi"}},
      {0, 0, 1, 0, {"def", "ghi"}},
      {0, 1, 0, 3, {"a", "def", "ghi"}},
  };
  for (const Case& c : cases) {
    Window w;
    w.Set({"abc", "def", "ghi"});
    SELECTKALTEXT(w.hwnd(), c.beginLine, c.beginCol, c.endLine, c.endCol, 0);
    EXPECT_EQ(KALDELETEBLOCK(w.hwnd(), 1), 1);
    EXPECT_EQ(Lines(w.hwnd()), c.lines) << c.beginLine << "," << c.beginCol;
  }
  Window one;
  one.Set({"abc"});
  SELECTKALTEXT(one.hwnd(), 0, 0, 0, 3, 0);
  KALDELETEBLOCK(one.hwnd(), 1);
  EXPECT_EQ(Lines(one.hwnd()), std::vector<std::string>{""}) << "the document keeps a line";
}

}  // namespace
