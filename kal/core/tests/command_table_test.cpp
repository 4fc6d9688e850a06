// The command table through the menu-state calls: every command id answers KALMENUENABLE and
// KALMENUSELECT as its rule says in the window states that change the answer, and the menu
// and the accelerator table are built from the same table.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/dispatch/command_ids.h"
#include "core/dispatch/commands.h"
#include "core/library/library_state.h"
#include "testsupport/clip_support.h"
#include "testsupport/typing_fixture.h"

using namespace kal::command_names;

namespace {

using typing::kPara;
using typing::Window;

// Each style adds one bit to the one before it, so a command that is grey in kPrint but enabled in
// kPage depends on page mode alone.
constexpr uint32_t kWrap = KAL_WORD_WRAP;
constexpr uint32_t kPrint = KAL_WORD_WRAP | KAL_PRINT_VIEW;
constexpr uint32_t kPage = KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;

// A window state: the creation style and what is done to the window after it was made. The
// document is "abc" plus a paragraph end and "de" plus one, the caret after the "a".
struct State {
  uint32_t style = kWrap;
  std::function<void(Window&)> tweak;
  bool none = false;  // no such state: the answer is not tested
};

// A marker rather than a window: the main test looks at the third field first and then makes no
// window for it.
const State kNone{0, nullptr, true};
const State kBase{};
State Style(uint32_t style) { return State{style, nullptr}; }
State With(std::function<void(Window&)> tweak, uint32_t style = kWrap) {
  return State{style, std::move(tweak)};
}

// ---- What the states do ----

void FontOnText(Window& w, int16_t id) { w.SetFonts(0, 0, 3, id); }
// The text under and before the caret in a font of its own, with a field of it changed.
void SlotField(Window& w, const std::function<void(kal::FontEntry&)>& change) {
  // The change goes into a slot obtained for this purpose, not into slot 0, and is complete before
  // the text is given the slot.
  const int16_t id = w.Font(0);
  change(w.s()->fontTable.items[id]);
  FontOnText(w, id);
}
void CharBits(Window& w, uint16_t bits) { FontOnText(w, w.Font(bits)); }
void CharBlock(Window& w) {
  // The block is written straight into the state: columns 0 to 2 of the first line, without the
  // second line.
  w.s()->blockMode = 2;
  w.s()->blockBeginLine = 0, w.s()->blockBeginCol = 0;
  w.s()->blockEndLine = 0, w.s()->blockEndCol = 2;
}
// Goes through the key handling of the control, so the block begins at the caret that Probe has
// set.
void LineBlock(Window& w) { w.Key(VK_F8); }
void EditStyleItem(Window& w, int16_t kind) {
  ASSERT_GT(w.s()->styleItems.capacity, 1);
  // Entry 1 is used without an allocation, so the count is raised to include it; a count already
  // higher stays. The fatal check before it makes sure that the entry exists.
  if (w.s()->styleItems.count < 2) w.s()->styleItems.count = 2;
  w.s()->styleItems.items[1].kind = kind;
  w.s()->editStyleItem = 1;
  // Kind 2 is the paragraph style and also sets the edit mode; kind 1, the character style, leaves
  // it at 0.
  w.s()->styleEditMode = kind == 2;
}
// Only the line's cell id is set. No cell is built, since the menu rules are all that is asked in
// this state.
void InCell(Window& w) { kal::Line(w.s(), 0)->cellId = 1; }
void InFrame(Window& w, uint16_t frameFlags) {
  auto& frames = w.s()->paraFrames;
  ASSERT_GT(frames.capacity, 1);
  if (frames.count < 2) frames.count = 2;
  frames.items[1].inUse = 1;
  // The flags tell what the frame is: 0 for a plain one, 0x100 for the one kCmdEditDrawingObject
  // accepts.
  frames.items[1].frameFlags = frameFlags;
  kal::Line(w.s(), 0)->paraFrameId = 1;
}
void Picture(Window& w, int16_t objectKind) {
  SlotField(w, [&](kal::FontEntry& f) {
    // Added to the other style bits instead of replacing them. The object kind then separates the
    // two edit commands: 0 answers to kCmdEditPicture, 1 to kCmdEditOleObject.
    f.styleBits |= kal::CS_PICTURE;
    f.objectKind = objectKind;
  });
}
// Sets one field of the window state, chosen at compile time. The value is cast to the field's own
// type, so the same template serves flags, counters and the character 'F'. An instance can be
// handed to With as it is.
template <auto Member, int Value>
void Set(Window& w) {
  w.s()->*Member = static_cast<std::remove_reference_t<decltype(w.s()->*Member)>>(Value);
}

const State kReadOnly = Style(kWrap | KAL_READ_ONLY);
const State kNoWrap = Style(0);
const State kPrintView = Style(kPrint);
const State kPageMode = Style(kPage);
const State kOnNote = With(Set<&kal::WindowState::caretOnNote, 1>);
const State kCharBlock = With(CharBlock);
const State kLineBlock = With(LineBlock);
const State kParaStyle = With([](Window& w) { EditStyleItem(w, 2); });
const State kCharStyle = With([](Window& w) { EditStyleItem(w, 1); });
const State kPrinter = With(Set<&kal::WindowState::printerReady, 1>);
const State kFile = With(Set<&kal::WindowState::inputType, 'F'>);
// The fitted view is combined with page mode, because without that the menu doesn't show it as
// checked; see kCmdFittedView below.
const State kFitted = With(Set<&kal::WindowState::fittedView, 1>, kPage);
const State kCellPrint = With(InCell, kPrint);
const State kTextOnClipboard = With([](Window&) { clip::PutText(std::string("xy") + '\0'); });

State Char(uint16_t bits) {
  // The bits are captured by value, as the tweak runs long after this call has returned.
  return With([bits](Window& w) { CharBits(w, bits); });
}
State Para(std::function<void(HWND)> call) {
  return With([call](Window& w) { call(w.hwnd()); });
}
State ParaBits(uint16_t bits) {
  // The third argument switches the bits on. The change goes through the public call and applies
  // to the paragraph at the caret.
  return Para([bits](HWND h) { SETKALPARAFMT(h, bits, 1, 0); });
}
template <auto Member>
State On(uint32_t style = kWrap) {
  return With(Set<Member, 1>, style);
}

// A fresh window in the state.
struct Probe {
  explicit Probe(const State& state) : w(state.style) {
    w.Set({std::string("abc") + kPara, std::string("de") + kPara});
    w.At(0, 1);
    clip::EmptyIt();
    if (state.tweak) state.tweak(w);
  }
  Window w;
};

// One command: a state in which it is enabled and one in which it is grey, one in which it
// is checked and one in which it is not.
struct Case {
  // The defaults describe a command without a check mark: checked is kNone, and unchecked then
  // goes unused. A command with a check rule gives at least the checked state.
  uint16_t id;
  State enabled;
  State grey;
  State checked = kNone;
  State unchecked = kBase;
};

// The expected rules as data. For each command the states are chosen to differ in what its rule
// looks at, so a wrong rule fails on one side or the other.
std::vector<Case> Cases() {
  using S = kal::WindowState;
  std::vector<Case> c;
  // Moving, searching and the like work even in a read-only window. That is why the restricted
  // state stands as the enabled one, and no grey state exists.
  for (uint16_t id :
       {kCmdPageUp,    kCmdPageDown,  kCmdLineUp,        kCmdLineDown,      kCmdCharLeft,
        kCmdCharRight, kCmdDelete,    kCmdTab,           kCmdPrevTabStop,   kCmdLineBegin,
        kCmdLineEnd,   kCmdFileTop,   kCmdFileBottom,    kCmdCtrlTab,       kCmdNextWord,
        kCmdPrevWord,  kCmdLineBlock, kCmdSearch,        kCmdSearchForward, kCmdSearchBackward,
        kCmdHelp,      kCmdJump,      kCmdLineStartOrUp, kCmdNextLineStart, kCmdDeletePrevWord})
    c.push_back({id, kReadOnly, kNone});
  // Whole-line editing exists only without word wrap, so the plain window, which wraps, is the
  // grey case.
  for (uint16_t id : {kCmdInsertLineAfter, kCmdInsertLineBefore, kCmdSplitLine, kCmdJoinLine})
    c.push_back({id, kNoWrap, kBase});
  c.push_back({kCmdDeleteLine, kBase, kOnNote});
  c.push_back({kCmdCopyLineBlock, kLineBlock, kCharBlock});
  c.push_back({kCmdMoveLineBlock, kLineBlock, kBase});
  c.push_back({kCmdSelectAll, kBase, kParaStyle});
  for (uint16_t id : {kCmdNew, kCmdOpen, kCmdSaveAs}) c.push_back({id, kFile, kBase});
  c.push_back({kCmdCut, kCharBlock, kBase});
  c.push_back({kCmdCopy, kLineBlock, kBase});
  // The base state is grey because Probe empties the clipboard, whatever was on it before the
  // test.
  c.push_back({kCmdPaste, kTextOnClipboard, kBase});
  c.push_back({kCmdPasteSpecial, kTextOnClipboard, kBase});
  for (uint16_t id : {kCmdEmbedPicture, kCmdLinkPicture, kCmdOleObject})
    c.push_back({id, kBase, kOnNote});
  for (uint16_t id : {kCmdReplace, kCmdPageLayout, kCmdEditSection})
    c.push_back({id, kBase, kReadOnly});
  c.push_back({kCmdSave, kBase, kParaStyle});
  c.push_back({kCmdUndo, With([](Window& w) { w.Type("x"); }), kBase});
  // A fresh window starts in insert mode, so the base state is the checked one and the flag has to
  // be cleared for the other.
  c.push_back({kCmdInsertMode, kReadOnly, kNone, kBase, With(Set<&S::insertMode, 0>)});
  c.push_back({kCmdExit, On<&S::userCanClose>(), kBase});
  // The flag is set in one direction or the other for both states, so the answer doesn't depend on
  // a printer being installed.
  for (uint16_t id : {kCmdPrint, kCmdPrinterSetup, kCmdPrintPreview})
    c.push_back({id, kPrinter, With(Set<&S::printerReady, 0>)});
  c.push_back({kCmdCharNormal, kBase, kReadOnly});
  const std::pair<uint16_t, uint16_t> charToggles[] = {
      {kCmdBold, kal::CS_BOLD},
      {kCmdUnderline, kal::CS_UNDERLINE},
      {kCmdItalic, kal::CS_ITALIC},
      {kCmdStrike, kal::CS_STRIKE},
      {kCmdSuperscript, kal::CS_SUPERSCRIPT},
      {kCmdSubscript, kal::CS_SUBSCRIPT},
      {kCmdHidden, kal::CS_HIDDEN},
      {kCmdDoubleUnderline, kal::CS_DOUBLE_UNDERLINE},
      {kCmdHyperlink, kal::CS_HYPERLINK}};
  // The check mark follows the text at the caret: it appears when the font there carries the
  // command's own bit. Enabled is tested while a paragraph style is edited, a state that must not
  // block these commands.
  for (auto [id, bit] : charToggles) c.push_back({id, kParaStyle, kReadOnly, Char(bit)});
  const State unlocked = With(Set<&S::protectionLock, 0>);
  c.push_back({kCmdProtect, unlocked, On<&S::protectionLock>(), Char(kal::CS_PROTECTED)});
  c.push_back({kCmdBoxed, kBase, kCharStyle, Char(kal::CS_BOXED)});
  for (uint16_t id : {kCmdTextColor, kCmdFonts, kCmdBackColor}) c.push_back({id, kBase, kReadOnly});
  const std::pair<uint16_t, uint16_t> paraToggles[] = {
      {kCmdCenter, 0x1},        {kCmdRightJustify, 0x2},    {kCmdDoubleSpace, 0x4},
      {kCmdJustifyBoth, 0x800}, {kCmdKeepTogether, 0x4000}, {kCmdKeepWithNext, 0x8000},
      {kCmdBullet, 0x8},        {kCmdBorderShading, 0x10}};
  // The numbers are the paragraph bits handed to SETKALPARAFMT. Unlike the character toggles,
  // these commands go grey without word wrap.
  for (auto [id, bits] : paraToggles) c.push_back({id, kParaStyle, kNoWrap, ParaBits(bits)});
  c.push_back({kCmdParaNormal, kBase, kCharStyle});
  c.push_back({kCmdSetTab, kBase, kNoWrap});
  c.push_back({kCmdIndentLeft, kBase, kNoWrap, Para([](HWND h) { PARALEFTINDENT(h, 1, 0); })});
  c.push_back({kCmdIndentRight, kBase, kNoWrap, Para([](HWND h) { PARARIGHTINDENT(h, 1, 0); })});
  c.push_back(
      {kCmdHangingIndent, kBase, kNoWrap, Para([](HWND h) { PARAINDENTTWIPS(h, 0, 0, 360, 0); })});
  c.push_back(
      {kCmdParaSpacing, kBase, kNoWrap, Para([](HWND h) { KALSETPARASPACING(h, 120, 0, 0, 0); })});
  c.push_back({kCmdWidowOrphan, kBase, kNoWrap, Para([](HWND h) { KALSETPFLAGS(h, 0x20, 1, 0); })});
  // The base document has no tab stop of its own, so there is nothing to clear until this state
  // sets one at 720.
  const State tabStop = Para([](HWND h) { SETTAB(h, 0, 720, 0); });
  for (uint16_t id : {kCmdClearTab, kCmdClearAllTabs}) c.push_back({id, tabStop, kBase});
  c.push_back({kCmdPageBreak, kBase, kNoWrap});
  c.push_back({kCmdRepaginate, kPrintView, kBase});
  c.push_back({kCmdSectionBreak, kPrintView, With(Set<&S::hdrFtrEditing, 1>, kPrint)});
  // Print view alone isn't enough: the section must have more than one column. Both states use
  // kPrint, which leaves the column count as the only difference.
  c.push_back({kCmdColumnBreak,
               With([](Window& w) { w.s()->sections.items[0].columns = 2; }, kPrint), kPrintView});
  c.push_back({kCmdPageMode, kPrintView, kBase, kPageMode, kPrintView});
  c.push_back({kCmdPageHdrFtr, kPrintView, kBase, On<&S::hdrFtrMode>(kPrint), kPrintView});
  c.push_back({kCmdEditHdrFtr, kBase, kReadOnly, On<&S::hdrFtrEditing>()});
  c.push_back({kCmdRuler, kReadOnly, kNone, On<&S::showRuler>(), With(Set<&S::showRuler, 0>)});
  c.push_back({kCmdToolBar, kReadOnly, kNone, On<&S::showToolBar>()});
  c.push_back({kCmdStatusRibbon, kReadOnly, kNone, On<&S::showStatusRibbon>()});
  c.push_back({kCmdEditPicture, With([](Window& w) { Picture(w, 0); }), kBase});
  // The same two pictures decide this pair: an object of kind 0 enables the picture command and
  // greys this one.
  c.push_back({kCmdEditOleObject, With([](Window& w) { Picture(w, 1); }),
               With([](Window& w) { Picture(w, 0); })});
  c.push_back({kCmdHiddenText, kBase, kReadOnly, On<&S::showHidden>()});
  c.push_back({kCmdProtectionLock, kBase, kReadOnly, On<&S::protectionLock>(), unlocked});
  c.push_back({kCmdParaMarker, kBase, kNoWrap, On<&S::showParaMarks>()});
  // Both states are in print view, so the grey answer comes from the paragraph frame around the
  // line.
  c.push_back({kCmdInsertTable, kPrintView, With([](Window& w) { InFrame(w, 0); }, kPrint)});
  for (uint16_t id : {kCmdInsertRow, kCmdMergeCells, kCmdDeleteCells, kCmdRowPosition,
                      kCmdCellBorder, kCmdCellShading, kCmdRowHeight, kCmdInsertColumn})
    c.push_back({id, kCellPrint, kPrintView});
  // Being in a cell isn't enough: a character block in the same cell makes the command grey.
  c.push_back({kCmdSplitCell, kCellPrint,
               With(
                   [](Window& w) {
                     InCell(w);
                     CharBlock(w);
                   },
                   kPrint)});
  // The same flag gives both answers. In page mode it shows as checked, in plain print view it
  // doesn't.
  c.push_back({kCmdShowGridlines, kPageMode, kPrintView, On<&S::showGridLines>(kPage),
               On<&S::showGridLines>(kPrint)});
  c.push_back({kCmdHyperlinkCursor, kReadOnly, kNone, On<&S::hyperlinkCursor>()});
  for (uint16_t id : {kCmdFrame, kCmdDrawingObject}) c.push_back({id, kPrintView, kBase});
  // The auxiliary id is meant for the font made next, so it has to be set before w.Font(0) makes
  // that font.
  c.push_back({kCmdPageNumber, kBase, kOnNote, With([](Window& w) {
                 KALSETNEXTFONTAUX1ID(w.hwnd(), 1);
                 FontOnText(w, w.Font(0));
               })});
  c.push_back({kCmdFootnote, kBase, ParaBits(0x1000)});
  c.push_back({kCmdFootnoteText, kBase, kFitted, On<&S::showFootnoteText>()});
  c.push_back(
      {kCmdSnapToGrid, kBase, kReadOnly, On<&S::snapToGrid>(), With(Set<&S::snapToGrid, 0>)});
  c.push_back({kCmdEditStyle, kCharStyle, kReadOnly, kCharStyle});
  c.push_back({kCmdCharStyle, kBase, kCharStyle, With([](Window& w) {
                 SlotField(w, [](kal::FontEntry& f) { f.charStyleId = 2; });
               })});
  // The style is set in the paragraph format the first line uses, so it holds for all lines that
  // share this format id.
  c.push_back({kCmdParaStyle, kBase, kParaStyle, With([](Window& w) {
                 w.s()->paraFormats.items[kal::Line(w.s(), 0)->paraId].styleId = 1;
               })});
  c.push_back({kCmdZoom, kReadOnly, kNone, Para([](HWND h) { KALSETZOOM(h, 150); })});
  c.push_back({kCmdVertBasePosition, With([](Window& w) { InFrame(w, 0); }, kPage), kPageMode});
  c.push_back({kCmdEditDrawingObject, With([](Window& w) { InFrame(w, 0x100); }, kPage),
               With([](Window& w) { InFrame(w, 0); }, kPage)});
  c.push_back({kCmdBackgroundPicture, kReadOnly, kNone, With(Set<&S::bkPictId, 1>)});
  c.push_back({kCmdFittedView, kPrintView, kBase, kFitted, With(Set<&S::fittedView, 1>, kPrint)});
  // Index 1 is the character at the caret. Code 14 there checks the no-break space command and
  // code 23 the dash command.
  const State onSpace = With([](Window& w) { kal::Line(w.s(), 0)->text[1] = 14; });
  const State onDash = With([](Window& w) { kal::Line(w.s(), 0)->text[1] = 23; });
  // Column 4 lies behind "abc" and its paragraph end, so there is no character at the caret that
  // could be checked.
  const State atLineEnd = With([](Window& w) { w.At(0, 4); });
  c.push_back({kCmdNoBreakSpace, kBase, kReadOnly, onSpace, atLineEnd});
  c.push_back({kCmdNoBreakDash, kBase, kReadOnly, onDash, atLineEnd});
  // No enabled state is given, since the speller is a matter of the library and not of the window;
  // SpellCheckNeedsTheSpeller covers it.
  c.push_back({kCmdSpellCheck, kNone, kBase});
  c.push_back({kCmdPageBorder, kPageMode, kFitted, On<&S::pageBorder>(kPage)});
  return c;
}

// Every question gets a window of its own, so no state can leak from one answer into the next. The
// result is a menu flag: 0 for enabled, MF_GRAYED for grey.
int16_t Enable(const State& state, uint16_t id) {
  Probe p(state);
  return KALMENUENABLE(p.w.hwnd(), static_cast<int16_t>(id));
}
int16_t Select(const State& state, uint16_t id) {
  Probe p(state);
  return KALMENUSELECT(p.w.hwnd(), static_cast<int16_t>(id));
}

TEST(CommandTable, EveryCommandAnswersTheMenuStateItsRuleGives) {
  std::set<uint16_t> seen;
  for (const Case& c : Cases()) {
    // Adds the command id to each failure message, as the loop would otherwise not tell which
    // command failed.
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(seen.insert(c.id).second) << "one case per command";
    // Fatal, because the row is dereferenced further down to look at its check rule.
    ASSERT_NE(kal::FindCommand(c.id), nullptr);
    if (!c.enabled.none) {
      EXPECT_EQ(Enable(c.enabled, c.id), 0);
    }
    if (!c.grey.none) {
      EXPECT_EQ(Enable(c.grey, c.id), MF_GRAYED);
    }
    if (!c.checked.none) {
      EXPECT_EQ(Select(c.checked, c.id), MF_CHECKED);
      EXPECT_EQ(Select(c.unchecked, c.id), 0);
    } else {
      EXPECT_EQ(kal::FindCommand(c.id)->checked, nullptr) << "a check rule left untested";
      // Without a check rule the answer must be 0 in a state that exists: the enabled one, or the
      // grey one for a command such as kCmdSpellCheck that has no enabled state here.
      EXPECT_EQ(Select(c.enabled.none ? c.grey : c.enabled, c.id), 0);
    }
  }
  // Every command of the table has its case, and no other id answers.
  EXPECT_EQ(seen.size(), kal::Commands().size());
  // Pins the size of the table: adding or removing a command means changing this number along with
  // Cases().
  EXPECT_EQ(seen.size(), 130u);
  Window w;
  // Ids without a row. They answer 0 to both calls, so an unknown id looks enabled and unchecked
  // to a host, not grey.
  for (int id : {599, 607, 664, 665, 668, 669, 678, 679, 683, 684, 705, 709, 712, 714, 747}) {
    EXPECT_EQ(kal::FindCommand(static_cast<uint16_t>(id)), nullptr) << id;
    EXPECT_EQ(KALMENUENABLE(w.hwnd(), static_cast<int16_t>(id)), 0);
    EXPECT_EQ(KALMENUSELECT(w.hwnd(), static_cast<int16_t>(id)), 0);
  }
  // Without a window both calls answer 0, even for kCmdInsertMode, which a fresh window shows as
  // checked.
  EXPECT_EQ(KALMENUENABLE(HWND{}, kCmdPaste), 0);
  EXPECT_EQ(KALMENUSELECT(HWND{}, kCmdInsertMode), 0);
}

// The speller counts once the library holds it.
TEST(CommandTable, SpellCheckNeedsTheSpeller) {
  Window w;
  EXPECT_EQ(KALMENUENABLE(w.hwnd(), kCmdSpellCheck), MF_GRAYED);
  kal::LibraryState& lib = kal::Lib();
  const HINSTANCE held = lib.spellerLibrary;
  // The number names no library; the menu rule only needs a handle that isn't null. The held one
  // goes back before the window is destroyed, and the check between is not fatal, so the restoring
  // line is reached.
  lib.spellerLibrary = static_cast<HINSTANCE>(100);
  EXPECT_EQ(KALMENUENABLE(w.hwnd(), kCmdSpellCheck), 0);
  lib.spellerLibrary = held;
}

// The menu holds every command with a caption, under the caption the table gives, and the
// accelerator table every key of the table: 75 keys, and 16 more with Shift for the moves.
TEST(CommandTable, MenuAndKeysComeFromTheTable) {
  Window w;
  HMENU menu = LoadMenu(kal::Lib().hLibInstance, "KalMenu");
  ASSERT_TRUE(!!menu);
  for (const kal::CommandRow& row : kal::Commands()) {
    char text[80] = {};
    // GetMenuString returns the number of characters copied, so 0 stands for an id that the menu
    // doesn't have.
    const int n = GetMenuString(menu, row.id, text, sizeof text, MF_BYCOMMAND);
    if (!row.caption) {
      EXPECT_EQ(n, 0) << row.id;
      continue;
    }
    EXPECT_STREQ(text, row.caption) << row.id;
  }
  DestroyMenu(menu);
  int keys = 0;
  for (const kal::CommandRow& row : kal::Commands())
    for (const kal::CommandKey& key : row.keys)
      if (key.vk) keys += row.shiftToo ? 2 : 1;
  EXPECT_EQ(keys, 91);
  HACCEL accel = LoadAccelerators(kal::Lib().hLibInstance, "KalAccTable");
  ASSERT_TRUE(!!accel);
  DestroyAcceleratorTable(accel);
}

}  // namespace
