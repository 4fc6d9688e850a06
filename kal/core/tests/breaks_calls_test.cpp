// The page, column and section break calls as a host makes them: the lines they put in front
// of the cursor line, where the cursor goes, what they refuse, and the keys and menu items
// that run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library/library_state.h"
#include "core/dispatch/commands.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
#include "vlplatform/user.h"
#include "testsupport/wndproc_fixture.h"
#include "core/library/message_codes.h"

using namespace kal::command_names;

namespace {

using platform::input::KeyPress;
using platform::input::Pump;
using wndproc::ControlWindow;
using wndproc::Options;

const std::string kParaEnd(1, kal::kParaEndChar);
const std::string kPage(1, kal::kPageBreakChar);
const std::string kColumn(1, kal::kColumnBreakChar);
const std::string kSection(1, kal::kSectionBreakChar);

Options Style(uint32_t bits) {
  Options o;
  o.kalStyle = bits;
  return o;
}

// A window holding the lines, the cursor on `cursor`, the document unmodified.
void Fill(ControlWindow& w, const std::vector<std::string>& lines, int32_t cursor) {
  w.SetLineCount(static_cast<int32_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) w.SetText(static_cast<int32_t>(i), lines[i]);
  kal::WindowState* s = w.state();
  // Every line continues its paragraph; tests end paragraphs where they need them.
  for (int32_t i = 0; i < s->lineCount; ++i) kal::Line(s, i)->lineFlags &= ~kal::LF_ENDS_PARAGRAPH;
  s->curLine = cursor;
  s->curCol = 0;
  s->topLine = 0;
  s->curRow = static_cast<int16_t>(cursor);
  w.MarkSaved();
  platform::user::ClearLog();
}

std::vector<std::string> Lines(const ControlWindow& w) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < w.state()->lineCount; ++i) out.push_back(w.Text(i));
  return out;
}

// "caption|text" of every message box since the log was cleared.
std::vector<std::string> Boxes() {
  std::vector<std::string> out;
  for (const auto& e : platform::user::LogOf(platform::user::Request::MessageBox))
    out.push_back(e.caption + "|" + e.text);
  return out;
}

// A paragraph format of page-header text, and the line put into it.
void MakeHeaderLine(ControlWindow& w, int32_t line) {
  kal::WindowState* s = w.state();
  ASSERT_LT(s->paraFormats.count, s->paraFormats.capacity);
  const int16_t id = s->paraFormats.count++;
  s->paraFormats.items[id] = s->paraFormats.items[0];
  s->paraFormats.items[id].flags |= kal::PF_PAGE_HEADER;
  kal::Line(s, line)->paraId = id;
}

int16_t Call(int which, HWND hwnd, int16_t repaint) {
  switch (which) {
    case 0:
      return KALPAGEBREAK(hwnd, repaint);
    case 1:
      return KALCOLBREAK(hwnd, repaint);
    default:
      return KALSECTBREAK(hwnd, repaint);
  }
}
const char* const kTags[] = {"KalPageBreak", "KalColBreak", "KalSectBreak"};

TEST(BreaksExports, FoundByNameAndOrdinal) {
  HINSTANCE lib = kal::Lib().hLibInstance;
  struct {
    const char* name;
    int ordinal;
    int16_t (*fn)(HWND, int16_t);
  } exports[] = {{"KALPAGEBREAK", 34, KALPAGEBREAK},
                 {"KALCOLBREAK", 35, KALCOLBREAK},
                 {"KALSECTBREAK", 36, KALSECTBREAK}};
  for (const auto& e : exports) {
    const FARPROC fn = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(e.fn));
    EXPECT_EQ(GetProcAddress(lib, e.name), fn) << e.name;
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(e.ordinal)), fn) << e.name;
  }
}

TEST(BreaksExports, HandleOfNoControlWindowAnswers0With129) {
  ControlWindow w;
  for (int which = 0; which < 3; ++which) {
    KALRESETLASTMESSAGE();
    EXPECT_EQ(Call(which, w.host(), 1), 0) << kTags[which];
    char text[200] = {}, tag[100] = {};
    EXPECT_EQ(KALGETLASTMESSAGE(text, tag), kal::kMsgInvalidWindowHandle) << kTags[which];
    EXPECT_EQ(Call(which, HWND{}, 1), 0);
  }
}

// The cursor on line 0: the paragraph is ended in front of it, then the page break, and the
// cursor stays on its text, now line 2.
TEST(PageBreak, OnLine0InsertsParagraphEndAndBreak) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc", "def"}, 0);
  kal::WindowState* s = w.state();
  s->blockMode = 2;
  EXPECT_EQ(KALPAGEBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{kParaEnd, kPage, "abc", "def"}));
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curRow, 2);
  EXPECT_EQ(s->blockMode, 0);
  EXPECT_GT(s->modifyCount, 0);
  EXPECT_TRUE(kal::Line(s, 0)->lineFlags & kal::LF_ENDS_PARAGRAPH);
  EXPECT_EQ(kal::Line(s, 1)->lineInfo, nullptr);
  // One insertion from the paragraph end to the page break is the only undo step.
  ASSERT_EQ(s->undoCount, 1);
  EXPECT_EQ(s->undoType[0], 'I');
  EXPECT_EQ(s->undoBeginOffset[0], 0);
  EXPECT_EQ(s->undoEndOffset[0], 1);
}

// On the second line of a wrapped paragraph the paragraph ends after its first line; after
// a line that ends its paragraph only the break goes in.
TEST(PageBreak, EndsAWrappedParagraphAtTheLineBoundary) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"first part of it ", "second part", "next"}, 1);
  kal::WindowState* s = w.state();
  kal::Line(s, 1)->lineFlags |= kal::LF_ENDS_PARAGRAPH;
  ASSERT_EQ(KALPAGEBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"first part of it ", kParaEnd, kPage, "second part",
                                                "next"}));
  EXPECT_EQ(s->curLine, 3);

  s->curLine = 4;  // "next" follows a line that ends its paragraph
  ASSERT_EQ(KALPAGEBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"first part of it ", kParaEnd, kPage, "second part",
                                                kPage, "next"}));
  EXPECT_EQ(s->curLine, 5);
}

// The page break and the paragraph end take the font typed text would take.
TEST(PageBreak, TakesTheFontOfTypedText) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc"}, 0);
  const int16_t bold = KALCREATEFONT(w.hwnd(), -1, 1, "Arial", 12, kal::CS_BOLD, 0, 0xFFFFFF, 0, 0);
  ASSERT_GT(bold, 0);
  kal::WindowState* s = w.state();
  kal::ExpandLineCfmt(s, 0);
  for (int i = 0; i <= 3; ++i) kal::Line(s, 0)->fontIds[i] = bold;
  ASSERT_EQ(KALPAGEBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(KALGETCURFONT(w.hwnd(), 0, 0), bold);
  EXPECT_EQ(KALGETCURFONT(w.hwnd(), 1, 0), bold);
}

TEST(PageBreak, RepaintedBreakKeepsTheCursorOnItsText) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc"}, 0);
  ASSERT_EQ(KALPAGEBREAK(w.hwnd(), 1), 1);
  kal::WindowState* s = w.state();
  EXPECT_EQ(w.Text(s->curLine).substr(0, 3), "abc");
  bool sawBreak = false;
  for (int32_t i = 0; i < s->curLine; ++i) sawBreak |= w.Text(i).find(kPage) != std::string::npos;
  EXPECT_TRUE(sawBreak);
}

TEST(ColumnBreak, OneLineWithFont0AndNoParagraphEnd) {
  ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
  Fill(w, {"abc", "def"}, 1);
  ASSERT_EQ(KALCOLBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", kColumn, "def"}));
  kal::WindowState* s = w.state();
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(KALGETCURFONT(w.hwnd(), 1, 0), 0);
  EXPECT_GT(s->modifyCount, 0);
}

// Refused in a table cell and in page-header text: answer 0, the document unchanged.
TEST(Breaks, RefusedInACellAndInHeaderText) {
  for (int which = 0; which < 3; ++which) {
    for (bool cell : {true, false}) {
      SCOPED_TRACE(std::string(kTags[which]) + (cell ? " cell" : " header"));
      ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
      Fill(w, {"abc", "def"}, 1);
      kal::WindowState* s = w.state();
      if (cell)
        kal::Line(s, 1)->cellId = 1;
      else
        MakeHeaderLine(w, 1);
      const int16_t sections = s->sections.count;
      EXPECT_EQ(Call(which, w.hwnd(), 1), 0);
      EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", "def"}));
      EXPECT_EQ(s->curLine, 1);
      EXPECT_EQ(s->modifyCount, 0);
      EXPECT_EQ(s->sections.count, sections);
      EXPECT_TRUE(Boxes().empty());
    }
  }
}

// No room for a line: 0 and "Max Line Exceeded!" under the call's tag, nothing changed.
TEST(Breaks, NoRoomForALineAnswers0WithMessage88) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(kTags[which]);
    ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
    Fill(w, {"abc", "def"}, 1);
    kal::WindowState* s = w.state();
    s->maxLines = s->lineCount;
    EXPECT_EQ(Call(which, w.hwnd(), 1), 0);
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", "def"}));
    EXPECT_EQ(s->modifyCount, 0);
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{std::string(kTags[which]) + "|Max Line Exceeded!"}));
  }
}

// A page break that needs a paragraph end checks room for both lines before either goes in.
TEST(PageBreak, RoomForOneOfTwoLinesInsertsNeither) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc", "def"}, 1);
  kal::WindowState* s = w.state();
  s->maxLines = s->lineCount + 1;
  EXPECT_EQ(KALPAGEBREAK(w.hwnd(), 0), 0);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"KalPageBreak|Max Line Exceeded!"}));

  // After a paragraph end one line is enough.
  kal::Line(s, 0)->lineFlags |= kal::LF_ENDS_PARAGRAPH;
  EXPECT_EQ(KALPAGEBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", kPage, "def"}));
}

// The section before the break is a copy of the one after it; the one after it has no
// header or footer lines of its own and refers to the new one.
TEST(SectionBreak, CopiesTheSectionAndEndsItAtTheBreak) {
  ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
  Fill(w, {"abc", "def", "ghi"}, 1);
  kal::WindowState* s = w.state();
  ASSERT_EQ(s->sections.count, 1);
  kal::SectionRecord& whole = s->sections.items[0];
  whole.leftMargin = 2.0f;
  whole.columns = 2;
  whole.orientation = 2;
  kal::SectionPageInfo& info = s->sectionPages.items[0];
  info.hdrFirstLine = info.hdrLastLine = 0;
  info.ftrFirstLine = info.ftrLastLine = 2;
  info.pageHeight = 14.0f;
  s->curCol = 2;
  s->linesPaginated = s->lineCount;

  ASSERT_EQ(KALSECTBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", kSection, "def", "ghi"}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 2);
  ASSERT_EQ(s->sections.count, 2);
  const kal::SectionRecord& before = s->sections.items[1];
  const kal::SectionRecord& after = s->sections.items[0];
  EXPECT_EQ(before.inUse, 1);
  EXPECT_EQ(+before.leftMargin, 2.0f);
  EXPECT_EQ(before.columns, 2);
  EXPECT_EQ(before.orientation, 2);
  EXPECT_EQ(before.lastLine, 1);
  EXPECT_EQ(after.firstLine, 2);
  EXPECT_EQ(+after.leftMargin, +before.leftMargin);
  EXPECT_EQ(after.columns, before.columns);

  const kal::SectionPageInfo& beforeInfo = s->sectionPages.items[1];
  const kal::SectionPageInfo& afterInfo = s->sectionPages.items[0];
  EXPECT_EQ(beforeInfo.hdrFirstLine, 0);
  EXPECT_EQ(+beforeInfo.pageHeight, 14.0f);
  EXPECT_EQ(afterInfo.hdrFirstLine, -1);
  EXPECT_EQ(afterInfo.ftrFirstLine, -1);
  EXPECT_EQ(afterInfo.prevSection, 1);
  EXPECT_EQ(+afterInfo.pageHeight, 14.0f);

  const kal::LineRecord* brk = kal::Line(s, 1);
  ASSERT_NE(brk->lineInfo, nullptr);
  EXPECT_EQ(brk->lineInfo->lineInfoFlags, kal::LI_SECTION_BREAK);
  EXPECT_EQ(brk->lineInfo->sectionId, 1);
  EXPECT_EQ(KALGETCURFONT(w.hwnd(), 1, 0), 0);
  EXPECT_EQ(s->sectionsDirty, 1);
  EXPECT_LE(s->linesPaginated, 1);
  EXPECT_GT(s->modifyCount, 0);
}

// The break line continues the paragraph of the line before it unless that one ends it.
TEST(SectionBreak, ParagraphIdOfTheBreakLine) {
  ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
  Fill(w, {"abc", "def", "ghi"}, 1);
  kal::WindowState* s = w.state();
  ASSERT_LT(s->paraFormats.count, s->paraFormats.capacity);
  const int16_t id = s->paraFormats.count++;
  s->paraFormats.items[id] = s->paraFormats.items[0];
  kal::Line(s, 0)->paraId = id;
  ASSERT_EQ(KALSECTBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(kal::Line(s, 1)->paraId, id);

  kal::Line(s, 2)->lineFlags |= kal::LF_ENDS_PARAGRAPH;
  kal::Line(s, 2)->paraId = id;
  s->curLine = 3;
  ASSERT_EQ(KALSECTBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(kal::Line(s, 3)->paraId, 0);
}

// With 100 sections a further break is refused with "Section Table Full!" and leaves no
// empty line behind; a slot no longer in use is taken again.
TEST(SectionBreak, FullTableRefusedWithoutALineAndFreeSlotsReused) {
  ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
  Fill(w, {"abc", "def"}, 1);
  kal::WindowState* s = w.state();
  for (int i = 1; i < kal::kMaxSections; ++i) {
    s->sections.items[i] = s->sections.items[0];
    s->sections.items[i].firstLine = s->sections.items[i].lastLine = 100 + i;
    s->sectionPages.items[i] = s->sectionPages.items[0];
  }
  s->sections.count = kal::kMaxSections;
  EXPECT_EQ(KALSECTBREAK(w.hwnd(), 1), 0);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(s->modifyCount, 0);
  EXPECT_EQ(s->sections.count, kal::kMaxSections);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"KalSectBreak|Section Table Full!"}));

  s->sections.items[7].inUse = 0;
  EXPECT_EQ(KALSECTBREAK(w.hwnd(), 0), 1);
  EXPECT_EQ(s->sections.count, kal::kMaxSections);
  EXPECT_EQ(s->sections.items[7].inUse, 1);
  EXPECT_EQ(kal::Line(s, 1)->lineInfo->sectionId, 7);
}

// A break on the first line of a section splits that section, not the one before it.
TEST(SectionBreak, AtTheFirstLineOfASectionCopiesThatSection) {
  ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
  Fill(w, {"abc", "def", "ghi"}, 2);
  kal::WindowState* s = w.state();
  // Section 1 holds lines 2..2 with three columns.
  s->sections.items[1] = s->sections.items[0];
  s->sections.items[1].firstLine = 2;
  s->sections.items[1].lastLine = 2;
  s->sections.items[1].columns = 3;
  s->sectionPages.items[1] = s->sectionPages.items[0];
  s->sections.count = 2;
  ASSERT_EQ(KALSECTBREAK(w.hwnd(), 0), 1);
  ASSERT_EQ(s->sections.count, 3);
  EXPECT_EQ(s->sections.items[2].columns, 3);
  EXPECT_EQ(s->sections.items[2].firstLine, 2);
  EXPECT_EQ(s->sections.items[2].lastLine, 2);
  EXPECT_EQ(s->sections.items[1].firstLine, 3);
}

TEST(SectionBreak, RefusedWhileHeaderFooterEditing) {
  ControlWindow w(Style(KAL_WORD_WRAP | KAL_PRINT_VIEW));
  Fill(w, {"abc", "def"}, 1);
  w.state()->hdrFtrEditing = 1;
  EXPECT_EQ(KALSECTBREAK(w.hwnd(), 1), 0);
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"abc", "def"}));
}

// Ctrl+Enter is Page Break with word wrap on; without word wrap its menu item is grey.
TEST(BreakKeys, CtrlEnterPutsAPageBreakInFront) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc"}, 0);
  KeyPress(VK_RETURN, platform::input::kCtrl);
  Pump();
  kal::WindowState* s = w.state();
  EXPECT_EQ(w.Text(s->curLine).substr(0, 3), "abc");
  bool sawBreak = false;
  for (int32_t i = 0; i < s->curLine; ++i) sawBreak |= w.Text(i).find(kPage) != std::string::npos;
  EXPECT_TRUE(sawBreak);
}

TEST(BreakKeys, MenuItemsFollowTheirRules) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc"}, 0);
  HMENU menu = kal::Lib().hControlMenu;
  ASSERT_NE(menu, HMENU{});
  kal::WindowState* s = w.state();
  auto grey = [&](UINT id) {
    kal::InitControlMenu(s, menu);
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  EXPECT_FALSE(grey(kCmdPageBreak));
  EXPECT_TRUE(grey(kCmdSectionBreak)) << "section break needs print view";
  EXPECT_TRUE(grey(kCmdColumnBreak));
  // Print view is fixed when the window is made; no call, command or message switches it
  s->printView = 1;
  EXPECT_FALSE(grey(kCmdSectionBreak));
  EXPECT_TRUE(grey(kCmdColumnBreak)) << "one column";
  s->sections.items[0].columns = 2;
  EXPECT_FALSE(grey(kCmdColumnBreak));
  s->hdrFtrEditing = 1;
  EXPECT_TRUE(grey(kCmdSectionBreak));
  s->hdrFtrEditing = 0;
  s->caretOnNote = 1;
  EXPECT_TRUE(grey(kCmdPageBreak));
  EXPECT_TRUE(grey(kCmdSectionBreak));
  s->caretOnNote = 0;
  // Word wrap is fixed when the window is made; no call, command or message switches it
  s->wordWrap = 0;
  EXPECT_TRUE(grey(kCmdPageBreak));
  s->wordWrap = 1;
  KALSETREADONLY(w.hwnd(), 1);
  EXPECT_TRUE(grey(kCmdPageBreak));
  // A read-only window runs no break, even when the command is sent.
  w.Send(WM_COMMAND, kCmdPageBreak);
  EXPECT_EQ(s->lineCount, 1);
  KALSETREADONLY(w.hwnd(), 0);
  s->printView = 0;  // the window was made without print view's page frames
  w.Send(WM_COMMAND, kCmdColumnBreak);
  EXPECT_EQ(Lines(w)[0], kColumn);
}

}  // namespace
