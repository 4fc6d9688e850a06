// The line commands of the plain-text editor through their keys and commands: Insert Line
// After and Before, Delete Line, Split Line and Join Line, with the selection block, the
// cursor and the window rows they move, and what they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/commands.h"
#include "core/library/library_state.h"
#include "core/editing/line_commands.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "vlplatform/input.h"
#include "vlplatform/user.h"
#include "testsupport/wndproc_fixture.h"

using namespace kal::command_names;

namespace {

using platform::input::kAlt;
using platform::input::kCtrl;
using platform::input::KeyPress;
using platform::input::kShift;
using platform::input::Pump;
using wndproc::ControlWindow;
using wndproc::Options;
using Strings = std::vector<std::string>;

Options Style(uint32_t bits) {
  Options o;
  o.kalStyle = bits;
  return o;
}

void Fill(ControlWindow& w, const Strings& lines, int32_t cursor, int16_t col = 0) {
  w.SetLineCount(static_cast<int32_t>(lines.size()));
  kal::WindowState* s = w.state();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t line = static_cast<int32_t>(i);
    w.SetText(line, lines[i]);
    // With word wrap every line is a paragraph of its own, so that rewrapping keeps them.
    kal::LineRecord* rec = kal::Line(s, line);
    if (s->wordWrap && !lines[i].empty() && lines[i].back() == kal::kParaEndChar)
      rec->lineFlags |= kal::LF_ENDS_PARAGRAPH;
  }
  w.Place(0, 0);
  w.MoveTo(cursor, col);
  w.MarkSaved();
  platform::user::ClearLog();
}

Strings Lines(const ControlWindow& w) {
  Strings out;
  for (int32_t i = 0; i < w.state()->lineCount; ++i) out.push_back(w.Text(i));
  return out;
}

Strings Boxes() {
  Strings out;
  for (const auto& e : platform::user::LogOf(platform::user::Request::MessageBox))
    out.push_back(e.caption + "|" + e.text);
  return out;
}

void Key(BYTE vk, unsigned shift = 0) {
  KeyPress(vk, shift);
  Pump();
}

void SetBlock(kal::WindowState* s, int16_t mode, int32_t begin, int32_t end) {
  s->blockMode = mode;
  s->blockBeginLine = begin;
  s->blockEndLine = end;
  // Ends that meet leave no block after a repaint: the columns differ.
  s->blockBeginCol = 0;
  s->blockEndCol = 1;
}

// Per-character font ids of a line, spread out.
std::vector<int16_t> Ids(ControlWindow& w, int32_t line) {
  std::vector<int16_t> out;
  for (int16_t c = 0; c < static_cast<int16_t>(w.Text(line).size()); ++c)
    out.push_back(KALGETCURFONT(w.hwnd(), line, c));
  return out;
}

void SetIds(ControlWindow& w, int32_t line, const std::vector<int16_t>& ids) {
  kal::WindowState* s = w.state();
  kal::ExpandLineCfmt(s, line);
  kal::LineRecord* rec = kal::Line(s, line);
  ASSERT_NE(rec->fontIds, nullptr);
  for (size_t i = 0; i < ids.size(); ++i) rec->fontIds[i] = ids[i];
  rec->fontIds[ids.size()] = ids.back();
}

// Two fonts besides slot 0, for ids that show where characters went.
std::pair<int16_t, int16_t> TwoFonts(ControlWindow& w) {
  const int16_t bold = KALCREATEFONT(w.hwnd(), -1, 1, "Arial", 12, kal::CS_BOLD, 0, 0xFFFFFF, 0, 0);
  const int16_t italic =
      KALCREATEFONT(w.hwnd(), -1, 1, "Arial", 12, kal::CS_ITALIC, 0, 0xFFFFFF, 0, 0);
  EXPECT_GT(bold, 0);
  EXPECT_GT(italic, 0);
  return {bold, italic};
}

// ---- Insert Line After (F9) and Before (Ctrl+F5) ----

TEST(LinecmdInsert, F9OpensALineAfterAndMovesLaterBounds) {
  ControlWindow w;
  Fill(w, {"a", "b", "c"}, 1);
  kal::WindowState* s = w.state();
  SetBlock(s, 1, 1, 2);
  Key(VK_F9);
  EXPECT_EQ(Lines(w), (Strings{"a", "b", "", "c"}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->blockBeginLine, 1) << "a bound on the cursor line stays";
  EXPECT_EQ(s->blockEndLine, 3);
  EXPECT_GT(s->modifyCount, 0);
}

// A line block that begins on the cursor line moves down with the text.
TEST(LinecmdInsert, CtrlF5OpensALineBeforeAndTheBlockMovesWithTheText) {
  ControlWindow w;
  Fill(w, {"a", "b", "c"}, 1);
  kal::WindowState* s = w.state();
  SetBlock(s, 1, 1, 2);
  Key(VK_F5, kCtrl);
  EXPECT_EQ(Lines(w), (Strings{"a", "", "b", "c"}));
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curRow, 2);
  EXPECT_EQ(s->blockMode, 1);
  EXPECT_EQ(s->blockBeginLine, 2);
  EXPECT_EQ(s->blockEndLine, 3);
}

// With no room for a line the document stays unchanged and unmodified.
TEST(LinecmdInsert, FullLineTableLeavesTheDocumentUnmodified) {
  for (int16_t (*insert)(kal::WindowState*) : {kal::InsertLineAfter, kal::InsertLineBefore}) {
    ControlWindow w;
    Fill(w, {"a", "b"}, 1);
    kal::WindowState* s = w.state();
    s->maxLines = s->lineCount;
    EXPECT_EQ(insert(s), 1);
    EXPECT_EQ(Lines(w), (Strings{"a", "b"}));
    EXPECT_EQ(s->curLine, 1);
    EXPECT_EQ(s->modifyCount, 0);
    Pump();
    EXPECT_EQ(wndproc::CountOf(wndproc::HostLog(), KAL_NOTIFY_MODIFIED), 0u);
  }
}

// The cursor line leaving the window centres the window on it.
TEST(LinecmdInsert, CursorLeavingTheWindowCentresIt) {
  ControlWindow w;
  Fill(w, Strings(40, "x"), 0);
  kal::WindowState* s = w.state();
  ASSERT_GT(s->windowRows, 2);
  s->curLine = s->windowRows - 1;
  s->curRow = static_cast<int16_t>(s->curLine);
  ASSERT_EQ(kal::InsertLineBefore(s), 1);
  EXPECT_EQ(s->topLine, s->curLine - s->windowRows / 2);
  EXPECT_EQ(s->curRow, s->curLine - s->topLine);
}

// ---- Delete Line (Shift+F9) ----

TEST(LinecmdDelete, ShiftF9RemovesTheCursorLineAndMovesLaterBounds) {
  ControlWindow w;
  Fill(w, {"a", "b", "c", "d"}, 1, 1);
  kal::WindowState* s = w.state();
  SetBlock(s, 1, 0, 2);
  Key(VK_F9, kShift);
  EXPECT_EQ(Lines(w), (Strings{"a", "c", "d"}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 1) << "with word wrap off the column stays";
  EXPECT_EQ(s->blockBeginLine, 0);
  EXPECT_EQ(s->blockEndLine, 1);
  EXPECT_EQ(s->blockMode, 1);
}

// On the last line the cursor goes to the new last line at column 0; only bounds at or
// after the removed line move, as everywhere else.
TEST(LinecmdDelete, OnTheLastLineMovesOnlyBoundsAtOrAfterIt) {
  ControlWindow w;
  Fill(w, {"a", "b", "c"}, 2, 1);
  kal::WindowState* s = w.state();
  SetBlock(s, 1, 1, 2);
  Key(VK_F9, kShift);
  EXPECT_EQ(Lines(w), (Strings{"a", "b"}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curRow, 1);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->blockMode, 1);
  EXPECT_EQ(s->blockBeginLine, 1) << "the bound on the remaining line stays";
  EXPECT_EQ(s->blockEndLine, 1);
}

TEST(LinecmdDelete, ABoundAboveLine0DropsTheBlock) {
  ControlWindow w;
  Fill(w, {"a", "b"}, 0);
  kal::WindowState* s = w.state();
  SetBlock(s, 1, 0, 0);
  Key(VK_F9, kShift);
  EXPECT_EQ(Lines(w), (Strings{"b"}));
  EXPECT_EQ(s->blockMode, 0);
  // The only line goes: an empty document of one line remains.
  Key(VK_F9, kShift);
  EXPECT_EQ(Lines(w), (Strings{""}));
  EXPECT_EQ(s->curLine, 0);
}

// Delete Line also runs with word wrap on, where the column is kept inside the line.
TEST(LinecmdDelete, WithWordWrapTheColumnStaysInTheLine) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abcdef\x15", "xy\x15", "z\x15"}, 0, 5);
  kal::WindowState* s = w.state();
  ASSERT_EQ(kal::DeleteLine(s), 1);
  EXPECT_EQ(w.Text(0), "xy\x15");
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 2);
}

TEST(LinecmdDelete, NothingInAReadOnlyWindow) {
  ControlWindow w(Style(KAL_READ_ONLY));
  Fill(w, {"a", "b"}, 0);
  Key(VK_F9, kShift);
  w.Send(WM_COMMAND, kCmdDeleteLine);
  EXPECT_EQ(Lines(w), (Strings{"a", "b"}));
}

// ---- Split Line ----

// Split at column 6 of a line that begins with 4 spaces, with indent 4: the new line begins
// with 4 spaces and the rest of the text; the spaces take the font at the cursor.
TEST(LinecmdSplit, InsideTheLineWithAnIndent) {
  ControlWindow w;
  Fill(w, {"    abcdef", "next"}, 0, 6);
  auto [bold, italic] = TwoFonts(w);
  SetIds(w, 0, {0, 0, 0, 0, 0, 0, bold, bold, italic, italic});
  kal::WindowState* s = w.state();
  SetBlock(s, 1, 0, 1);
  ASSERT_EQ(kal::KalSplitLine(s, 4), 1);
  EXPECT_EQ(Lines(w), (Strings{"    ab", "    cdef", "next"}));
  EXPECT_EQ(Ids(w, 0), (std::vector<int16_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Ids(w, 1), (std::vector<int16_t>{bold, bold, bold, bold, bold, bold, italic, italic}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 0);
  EXPECT_EQ(s->curRow, 1);
  EXPECT_EQ(s->blockBeginLine, 0);
  EXPECT_EQ(s->blockEndLine, 2);
  EXPECT_GT(s->modifyCount, 0);
}

// A split at the end of such a line puts the cursor at column 4 of an empty new line.
TEST(LinecmdSplit, AtTheEndStartsAtTheIndentAbove) {
  ControlWindow w;
  Fill(w, {"    abc", "next"}, 0, 7);
  kal::WindowState* s = w.state();
  ASSERT_EQ(kal::KalSplitLine(s, 4), 1);
  EXPECT_EQ(Lines(w), (Strings{"    abc", "", "next"}));
  EXPECT_EQ(s->curLine, 1);
  EXPECT_EQ(s->curCol, 4);

  // From an empty line the indent comes from the nearest text above it.
  ASSERT_EQ(kal::KalSplitLine(s, 0), 1);
  EXPECT_EQ(Lines(w), (Strings{"    abc", "", "", "next"}));
  EXPECT_EQ(s->curLine, 2);
  EXPECT_EQ(s->curCol, 4);
}

// An indent that would make the new line reach the maximum line length is dropped.
TEST(LinecmdSplit, IndentDroppedWhenTheLineWouldBeTooLong) {
  ControlWindow w;
  const std::string tail(290, 'x');
  Fill(w, {"ab" + tail}, 0, 2);
  kal::WindowState* s = w.state();
  ASSERT_EQ(kal::KalSplitLine(s, 8), 1);
  EXPECT_EQ(Lines(w), (Strings{"ab", tail}));
  // A negative indent is no indent.
  ControlWindow v;
  Fill(v, {"abcd"}, 0, 2);
  ASSERT_EQ(kal::KalSplitLine(v.state(), -5), 1);
  EXPECT_EQ(Lines(v), (Strings{"ab", "cd"}));
}

// The layout record goes with the line's end; the cursor line keeps its tab and
// justification flags.
TEST(LinecmdSplit, TheLayoutRecordIsCopied) {
  ControlWindow w;
  Fill(w, {"abcdef"}, 0, 3);
  kal::WindowState* s = w.state();
  ASSERT_EQ(kal::AllocLineInfo(s, 0), 1);
  kal::Line(s, 0)->lineInfo->lineInfoFlags = kal::LI_TABS | kal::LI_PAGE_BREAK | kal::LI_JUSTIFIED;
  kal::Line(s, 0)->lineInfo->tabCount = 2;
  ASSERT_EQ(kal::KalSplitLine(s, 0), 1);
  const kal::LineInfo* kept = kal::Line(s, 0)->lineInfo;
  const kal::LineInfo* moved = kal::Line(s, 1)->lineInfo;
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(kept, moved);
  EXPECT_EQ(kept->lineInfoFlags, kal::LI_TABS | kal::LI_JUSTIFIED);
  EXPECT_EQ(moved->lineInfoFlags, kal::LI_TABS | kal::LI_PAGE_BREAK | kal::LI_JUSTIFIED);
  EXPECT_EQ(moved->tabCount, 2);
}

TEST(LinecmdSplit, FullLineTableReportsMessage88) {
  ControlWindow w;
  Fill(w, {"abcdef"}, 0, 3);
  kal::WindowState* s = w.state();
  s->maxLines = s->lineCount;
  EXPECT_EQ(kal::KalSplitLine(s, 0), 0);
  EXPECT_EQ(Lines(w), (Strings{"abcdef"}));
  EXPECT_EQ(s->modifyCount, 0);
  EXPECT_EQ(Boxes(), (Strings{"KalSplitLine|Max Line Exceeded!"}));
}

// Split Line is command 618; Alt+S, which its caption shows, is Edit Style's key.
TEST(LinecmdSplit, CommandSplitsAndAltSDoesNot) {
  ControlWindow w;
  Fill(w, {"abcdef"}, 0, 3);
  Key('S', kAlt);
  EXPECT_EQ(Lines(w), (Strings{"abcdef"}));
  w.Send(WM_COMMAND, kCmdSplitLine);
  EXPECT_EQ(Lines(w), (Strings{"abc", "def"}));
}

// The last window row: the cursor stays on it and the window scrolls.
TEST(LinecmdSplit, OnTheLastRowTheWindowScrolls) {
  ControlWindow w;
  Fill(w, Strings(40, "abcd"), 0);
  kal::WindowState* s = w.state();
  ASSERT_GT(s->windowRows, 2);
  s->curLine = s->windowRows - 1;
  s->curRow = static_cast<int16_t>(s->curLine);
  s->curCol = 2;
  const int32_t line = s->curLine;
  ASSERT_EQ(kal::KalSplitLine(s, 0), 1);
  EXPECT_EQ(s->curLine, line + 1);
  EXPECT_EQ(s->curRow, s->windowRows - 1);
  EXPECT_EQ(s->topLine, s->curLine - s->curRow);
}

// ---- Join Line (Alt+J) ----

// The joined line loses its leading spaces and keeps its font ids; the cursor stays.
TEST(LinecmdJoin, AltJAppendsTheNextLineWithoutLeadingSpaces) {
  ControlWindow w;
  Fill(w, {"abc", "   def", "ghi"}, 0, 1);
  auto [bold, italic] = TwoFonts(w);
  SetIds(w, 1, {0, 0, 0, bold, bold, italic});
  kal::WindowState* s = w.state();
  Key('J', kAlt);
  EXPECT_EQ(Lines(w), (Strings{"abcdef", "ghi"}));
  EXPECT_EQ(Ids(w, 0), (std::vector<int16_t>{0, 0, 0, bold, bold, italic}));
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->curCol, 1);
  EXPECT_EQ(s->curRow, 0);
  EXPECT_EQ(s->topLine, 0);
  EXPECT_GT(s->modifyCount, 0);
}

TEST(LinecmdJoin, TooLongReportsLineTooLong) {
  ControlWindow w;
  Fill(w, {std::string(200, 'a'), std::string(100, 'b')}, 0);
  kal::WindowState* s = w.state();
  Key('J', kAlt);
  EXPECT_EQ(Boxes(), (Strings{"KalJoinLine|Line Too Long!"}));
  EXPECT_EQ(Lines(w), (Strings{std::string(200, 'a'), std::string(100, 'b')}));
  EXPECT_EQ(s->modifyCount, 0);
}

// On the last line nothing happens; joining onto the last line keeps the cursor line and a
// block bound on it.
TEST(LinecmdJoin, LastLines) {
  ControlWindow w;
  Fill(w, {"abc", "def"}, 1);
  kal::WindowState* s = w.state();
  Key('J', kAlt);
  EXPECT_EQ(Lines(w), (Strings{"abc", "def"}));
  EXPECT_EQ(s->modifyCount, 0);

  s->curLine = 0;
  s->curRow = 0;
  SetBlock(s, 1, 0, 0);
  Key('J', kAlt);
  EXPECT_EQ(Lines(w), (Strings{"abcdef"}));
  EXPECT_EQ(s->curLine, 0);
  EXPECT_EQ(s->blockMode, 1);
  EXPECT_EQ(s->blockBeginLine, 0);
  EXPECT_EQ(s->blockEndLine, 0);
}

// ---- Word wrap on ----

// The plain-text line commands do nothing with word wrap on (their items are grey); Delete
// Line stays.
TEST(LinecmdWordWrap, OnlyDeleteLineRuns) {
  ControlWindow w(Style(KAL_WORD_WRAP));
  Fill(w, {"abc\x15", "   def\x15"}, 0, 1);
  kal::WindowState* s = w.state();
  Key(VK_F9);
  Key(VK_F5, kCtrl);
  Key('J', kAlt);
  for (WPARAM id : {kCmdInsertLineAfter, kCmdInsertLineBefore, kCmdSplitLine, kCmdJoinLine})
    w.Send(WM_COMMAND, id);
  EXPECT_EQ(Lines(w), (Strings{"abc\x15", "   def\x15"}));

  HMENU menu = kal::Lib().hControlMenu;
  ASSERT_NE(menu, HMENU{});
  kal::InitControlMenu(s, menu);
  for (UINT id : {kCmdInsertLineAfter, kCmdInsertLineBefore, kCmdSplitLine, kCmdJoinLine})
    EXPECT_TRUE(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  EXPECT_FALSE(GetMenuState(menu, kCmdDeleteLine, MF_BYCOMMAND) & MF_GRAYED);
  s->caretOnNote = 1;
  kal::InitControlMenu(s, menu);
  EXPECT_TRUE(GetMenuState(menu, kCmdDeleteLine, MF_BYCOMMAND) & MF_GRAYED);
  s->caretOnNote = 0;

  Key(VK_F9, kShift);
  EXPECT_EQ(Lines(w), (Strings{"   def\x15"}));
}

}  // namespace
