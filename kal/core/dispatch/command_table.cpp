// The one table of the built-in commands: id, menu caption, keys, who may run it, the routine
// it runs, and the rules of the menu's grey and check state. The menu, the accelerator table,
// command dispatch, KALMENUENABLE and KALMENUSELECT read it.
#include "core/blocks/clipboard.h"
#include "core/dispatch/command_routines.h"
#include "core/dispatch/commands.h"
#include "core/editing/line_commands.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/library/library_state.h"
#include "core/mouse/mouse.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/window_proc.h"
#include "format/format.h"
#include "interchange/interchange.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

namespace {

// Builds the constant table of built-in commands, whose rows tie an id and its keys to a routine
// and to predicates for the menu. Routines take a writable window state and answer an int16_t,
// while the enabled and check rules take a const one and answer from its current fields, so the
// menu state follows the window without being stored. Mutable lifts the const for lookups such as
// Line that want a plain pointer; the rules must not use it to change anything. Ids must rise
// strictly down the table and the row count is fixed by an assertion, so adding a command means
// placing its row by id and raising that count.
WindowState* Mutable(const WindowState* state) { return const_cast<WindowState*>(state); }

// ---- Routines ----

int16_t ExitCommand(WindowState* state) {
  // The same flag greys the menu item through CanClose, but the routine tests it again, so that
  // running the command by another way cannot close a window whose user may not close it. The
  // window may be gone once CLOSEKAL returns, so state must not be touched after this call.
  if (state->userCanClose) CLOSEKAL(state->hWnd, 0);
  return 1;
}
int16_t HelpCommand(WindowState* state) {
  // HELP_INDEX opens the help file at its index and ignores the last argument, hence the 0. The
  // result of WinHelp is dropped, so the command answers 1 even when the help could not be shown.
  WinHelp(state->hWnd, state->helpFile, HELP_INDEX, 0);
  return 1;
}
// Saves under the name the window already has and passes on KalSave's own answer, where the
// neighbouring routines answer a constant 1.
int16_t SaveCommand(WindowState* state) { return KalSave(state, state->fileName); }
int16_t RepaginateCommand(WindowState* state) {
  // The pages are worked out before the repaint; in the other order the window would go on showing
  // the old page breaks.
  Repaginate(state, 0, 0, 0, 1);
  PaintWindow(state);
  return 1;
}
int16_t FlipHyperlinkCursor(WindowState* state) {
  // Any nonzero value counts as on and turns to 0, and 0 turns to 1, so after one run the field
  // holds exactly 0 or 1. Nothing is repainted here.
  state->hyperlinkCursor = state->hyperlinkCursor ? 0 : 1;
  return 1;
}
int16_t FlipSnapToGrid(WindowState* state) {
  // Flips in the same way as the hyperlink cursor, but its row carries the run rule E where that
  // one carries Any.
  state->snapToGrid = state->snapToGrid ? 0 : 1;
  return 1;
}

// ---- Enabled rules ----

bool CanClose(const WindowState* s) { return s->userCanClose != 0; }
// Weaker than Edit, which also refuses while a style is being edited (editStyleItem at 0 or
// above). Edit Style needs this weaker rule: with Edit its own item would turn grey as soon as
// style editing began, and the user could not use it to leave that state.
bool NotReadOnly(const WindowState* s) { return !s->readOnly; }
// New, Open and Save As ask for this; plain Save asks for Edit alone and so stays enabled when
// inputType is another letter.
bool EditFile(const WindowState* s) { return Edit(s) && s->inputType == 'F'; }
// The footnote text item uses this, so the display cannot be switched from the menu in fitted view
// even though the text is editable.
bool EditNotFitted(const WindowState* s) { return Edit(s) && !s->fittedView; }
// Does not ask for Edit, so printing, printer setup and the preview stay available in a read-only
// window.
bool PrinterIsReady(const WindowState* s) { return s->printerReady != 0; }
// Guards the items that switch between views; like the printer rule it leaves readOnly out, since
// changing the view changes no text.
bool InPrintView(const WindowState* s) { return s->printView != 0; }
bool InPageMode(const WindowState* s) { return s->pageMode != 0; }
bool EditWrapPrint(const WindowState* s) { return EditWrap(s) && s->printView; }
bool EditNotOnNotePrint(const WindowState* s) { return EditNotOnNote(s) && s->printView; }
bool SpellerLoaded(const WindowState* s) {
  // On 16-bit Windows a library load that fails gives an error code below 32, so a value of 2
  // means no speller, just as 0 does. The unsigned cast matters for high handles: 0x8001 read as a
  // signed 16-bit number would be negative and would look like a failure.
  return Edit(s) && static_cast<uint16_t>(Lib().spellerLibrary) >= 32;
}
bool PageBorderAllowed(const WindowState* s) {
  // Fitted view is a variant of page mode (FittedOn wants both flags), so testing pageMode alone
  // would let it through; it has to be excluded by name.
  return EditWrap(s) && s->pageMode && !s->fittedView;
}

// May be null when the store has no such line, so callers test the result before reading it.
const LineRecord* CursorLine(const WindowState* s) { return Line(Mutable(s), s->curLine); }
bool InCell(const WindowState* s, int32_t line) {
  // A line without a record counts as outside any cell. That lets EditTable pass the block's end
  // lines straight in without checking them against lineCount first.
  const LineRecord* rec = Line(Mutable(s), line);
  return rec && rec->cellId > 0;
}
// The cursor line, or a character block's first or last line, lies in a table cell.
bool EditTable(const WindowState* s) {
  // Table commands are refused outside print view, whatever cell ids the lines carry.
  if (!Edit(s) || !s->printView) return false;
  return InCell(s, s->curLine) ||
         (s->blockMode == 2 && (InCell(s, s->blockBeginLine) || InCell(s, s->blockEndLine)));
}
bool SplitCellAllowed(const WindowState* s) {
  // Stricter than EditTable: a block of either kind refuses the command, and the cursor line alone
  // decides, so there is no doubt which cell is to be split.
  return Edit(s) && s->printView && s->blockMode == 0 && InCell(s, s->curLine);
}
// A table goes on a line in no paragraph frame that ends no cell or row.
bool TableAllowed(const WindowState* s) {
  // Checked first, so a read-only window, a caret on a note or a view other than print view is
  // refused before the line is looked up.
  if (!EditNotOnNotePrint(s)) return false;
  const LineRecord* rec = CursorLine(s);
  if (!rec || rec->paraFrameId > 0) return false;
  // A line without a lineInfo record has no such flags and is allowed. With a record, any one of
  // the three bits is enough to refuse: a line with just LI_ROW_END set gives a nonzero result and
  // the item turns grey.
  return !rec->lineInfo || !(rec->lineInfo->lineInfoFlags & (LI_CELL_END | LI_ROW_END | 0x40));
}
// Answers less than its name says: the font table entry of the character at the caret if that
// entry is a picture, else null. Pictures share the font table with ordinary fonts, so a
// character's font id leads to either kind and the CS_PICTURE bit tells them apart.
const FontEntry* SlotAtCursor(const WindowState* s) {
  const FontEntry* slot = SlotOf(s, GetCharFontId(Mutable(s), s->curLine, s->curCol));
  return slot && (slot->styleBits & CS_PICTURE) ? slot : nullptr;
}
// The entry pointer serves as the truth value here; a null one means the caret is not on a
// picture.
bool PictureAtCursor(const WindowState* s) { return EditNotOnNote(s) && SlotAtCursor(s); }
bool ObjectAtCursor(const WindowState* s) {
  // The note check comes before the lookup. Since objects are picture entries with a nonzero
  // objectKind, wherever this rule holds PictureAtCursor holds too, but a plain picture with
  // objectKind 0 satisfies only the latter.
  const FontEntry* slot = EditNotOnNote(s) ? SlotAtCursor(s) : nullptr;
  return slot && slot->objectKind != 0;
}
// Footnotes go into body text, not into a page header or footer paragraph.
bool FootnoteAllowed(const WindowState* s) {
  if (!EditNotOnNote(s)) return false;
  const LineRecord* rec = CursorLine(s);
  // With no record, no paragraph table or a paraId outside 0 to count - 1 there is nothing to show
  // that the line belongs to a header or footer, so the footnote is allowed. These tests also keep
  // the index on the next step within the table.
  if (!rec || !s->paraFormats.items || rec->paraId < 0 || rec->paraId >= s->paraFormats.count)
    return true;
  // Either bit, 0x1000 or 0x2000, refuses: flags of 0x2001 leave 0x2000 and answer false, while
  // 0x0801 leaves 0 and answers true. The other paragraph flags play no part.
  return (s->paraFormats.items[rec->paraId].flags & 0x3000) == 0;
}
// The paragraph frame of the cursor line, null when it is in none.
const ParaFrame* CursorFrame(const WindowState* s) {
  const LineRecord* rec = CursorLine(s);
  // Id 0 stands for no frame, so item 0 of the table is never returned, and the count is an
  // exclusive limit: with a count of 4 the ids 1 to 3 are accepted. A stale id beyond it is
  // treated as no frame.
  if (!rec || rec->paraFrameId <= 0 || !s->paraFrames.items ||
      rec->paraFrameId >= s->paraFrames.count)
    return nullptr;
  // Points into the window's own table, so the result should be used at once and not kept across a
  // change to the frames.
  return &s->paraFrames.items[rec->paraFrameId];
}
// Frames can be adjusted in page mode alone; the frame pointer is used here just as a yes or no.
bool FrameBaseAllowed(const WindowState* s) { return EditWrap(s) && s->pageMode && CursorFrame(s); }
bool DrawingObjectFrame(const WindowState* s) {
  // Going through FrameBaseAllowed first makes this a narrower form of that rule: Edit Drawing
  // Object is never enabled where Vertical Base Position is grey.
  const ParaFrame* frame = FrameBaseAllowed(s) ? CursorFrame(s) : nullptr;
  // Any of the bits 0x80, 0x100 and 0x200 marks the frame as a drawing object; a frame with none
  // of them is an ordinary one and is refused.
  return frame && (frame->frameFlags & 0x380);
}

// ---- Check rules ----

bool RulerShown(const WindowState* s) { return s->showRuler != 0; }
bool ToolBarShown(const WindowState* s) { return s->showToolBar != 0; }
bool RibbonShown(const WindowState* s) { return s->showStatusRibbon != 0; }
bool HiddenShown(const WindowState* s) { return s->showHidden != 0; }
bool MarksShown(const WindowState* s) { return s->showParaMarks != 0; }
bool FootnotesShown(const WindowState* s) { return s->showFootnoteText != 0; }
bool PageModeOn(const WindowState* s) { return s->pageMode != 0; }
bool HdrFtrShown(const WindowState* s) { return s->hdrFtrMode != 0; }
bool HdrFtrEdited(const WindowState* s) { return s->hdrFtrEditing != 0; }
// The setting can stay on while page mode is off, but the item then shows no check mark, in step
// with InPageMode, which greys it.
bool GridShown(const WindowState* s) { return s->showGridLines && s->pageMode; }
bool HyperlinkCursorOn(const WindowState* s) { return s->hyperlinkCursor != 0; }
bool SnapOn(const WindowState* s) { return s->snapToGrid != 0; }
// Item 0 is a valid style, so the test is for 0 or above and a negative value means that no style
// is being edited. A test for nonzero would get both cases wrong.
bool StyleEdited(const WindowState* s) { return s->editStyleItem >= 0; }
// Picture id 0 means none, unlike editStyleItem, where 0 is in use.
bool BackgroundShown(const WindowState* s) { return s->bkPictId > 0; }
// fittedView can remain set after page mode is left, so the check mark needs both flags.
bool FittedOn(const WindowState* s) { return s->pageMode && s->fittedView; }
bool PageBorderOn(const WindowState* s) { return s->pageBorder != 0; }

// ---- The table ----

constexpr uint8_t S = FSHIFT, C = FCONTROL, A = FALT;
// These run rules are separate from the enabled predicates later in a row. Copy, for example,
// carries Any but is greyed by AnyBlock when nothing is selected, and Delete carries E with no
// predicate at all. A new command that changes text needs E or W0 here; a predicate in the menu
// column does not replace it. The modifier letters above are bits and combine, as C | S does for
// Ctrl+Shift+F.
constexpr RunRule Any = RunRule::kAlways, E = RunRule::kEdit, W0 = RunRule::kEditNoWrap;

// clang-format off
constexpr CommandRow kCommands[] = {
  {kCmdPageUp, nullptr, {{VK_PRIOR, 0}}, true, Any, PageUpKey, nullptr, nullptr},
  {kCmdPageDown, nullptr, {{VK_NEXT, 0}}, true, Any, PageDownKey, nullptr, nullptr},
  {kCmdLineUp, nullptr, {{VK_UP, 0}}, true, Any, LineUp, nullptr, nullptr},
  {kCmdLineDown, nullptr, {{VK_DOWN, 0}}, true, Any, LineDown, nullptr, nullptr},
  {kCmdCharLeft, nullptr, {{VK_LEFT, 0}}, true, Any, CharLeft, nullptr, nullptr},
  {kCmdCharRight, nullptr, {{VK_RIGHT, 0}}, true, Any, CharRight, nullptr, nullptr},
  {kCmdDelete, nullptr, {{VK_DELETE, 0}}, false, E, KeyDelete, nullptr, nullptr},
  // Tab, Ctrl+Tab and Ctrl+Backspace change text: a read-only window refuses them too.
  {kCmdTab, nullptr, {{VK_TAB, 0}, {'T', C}}, false, E, KalInsertTab, nullptr, nullptr},
  {kCmdPrevTabStop, nullptr, {{VK_TAB, S}}, false, Any, PrevTabStop, nullptr, nullptr},
  {kCmdLineBegin, nullptr, {{VK_HOME, 0}}, true, Any, LineBegin, nullptr, nullptr},
  {kCmdLineEnd, nullptr, {{VK_END, 0}}, true, Any, LineEnd, nullptr, nullptr},
  {kCmdFileTop, nullptr, {{VK_PRIOR, C}, {VK_HOME, C}}, true, Any, FileTop, nullptr, nullptr},
  {kCmdFileBottom, nullptr, {{VK_NEXT, C}, {VK_END, C}}, true, Any, FileBottom, nullptr, nullptr},
  {kCmdCtrlTab, nullptr, {{VK_TAB, C}}, false, E, KalInsertTab, nullptr, nullptr},
  {kCmdInsertLineAfter, "Insert Line &After\tF9", {{VK_F9, 0}}, false, W0, InsertLineAfter, NoWrapLineEdit, nullptr},
  {kCmdInsertLineBefore, "Insert Line &Before\tCtrl+F5", {{VK_F5, C}}, false, W0, InsertLineBefore, NoWrapLineEdit, nullptr},
  {kCmdDeleteLine, "&Delete Line\tShift+F9", {{VK_F9, S}}, false, E, DeleteLine, EditNotOnNote, nullptr},
  {kCmdSplitLine, "&Split Line\tAlt+S", {}, false, W0, SplitLineCommand, NoWrapLineEdit, nullptr},
  {kCmdJoinLine, "&Join Line\tAlt+J", {{'J', A}}, false, W0, KalJoinLine, NoWrapLineEdit, nullptr},
  {kCmdNextWord, nullptr, {{VK_RIGHT, C}}, true, Any, NextWord, nullptr, nullptr},
  {kCmdPrevWord, nullptr, {{VK_LEFT, C}}, true, Any, PrevWordKey, nullptr, nullptr},
  {kCmdLineBlock, nullptr, {{VK_F8, 0}}, false, Any, ToggleLineBlock, nullptr, nullptr},
  // The keys copy and move character blocks too; the menu item names the line block.
  {kCmdCopyLineBlock, "Copy Line Block\tAlt+C", {{'C', A}}, false, E, CopyLineBlock, EditLineBlock, nullptr, false, true, EditAnyBlock},
  {kCmdMoveLineBlock, "Move Line Block\tAlt+M", {{'M', A}}, false, E, MoveLineBlock, EditLineBlock, nullptr, false, true, EditAnyBlock},
  {kCmdSelectAll, "Select All\tCtrl+A", {{'A', C}}, false, Any, SelectAll, Edit, nullptr},
  {kCmdNew, "New", {}, false, E, NewDocumentCommand, EditFile, nullptr},
  {kCmdOpen, "Open...", {}, false, E, OpenDocument, EditFile, nullptr},
  {kCmdCut, "Cut\tCtrl+X", {{'X', C}, {VK_DELETE, S}}, false, E, CutCommand, EditAnyBlock, nullptr},
  {kCmdCopy, "Copy\tCtrl+C", {{'C', C}, {VK_INSERT, C}}, false, Any, CopyCommand, AnyBlock, nullptr},
  {kCmdPaste, "Paste\tCtrl+V", {{'V', C}, {VK_INSERT, S}}, false, E, PasteCommand, PasteEnabled, nullptr},
  {kCmdPasteSpecial, "Paste Special...", {}, false, E, PasteSpecial, PasteSpecialEnabled, nullptr},
  {kCmdEmbedPicture, "Embed Picture...\tAlt+F8", {{VK_F8, A}}, false, E, EmbedPictureCommand, EditNotOnNote, nullptr},
  {kCmdSearch, "&Search...\tF5", {{VK_F5, 0}}, false, Any, SearchDialog, nullptr, nullptr},
  {kCmdSearchForward, "Search &Forward\tCtrl+F", {{'F', C}}, false, Any, SearchAgainForward, nullptr, nullptr},
  {kCmdSearchBackward, "Search &Backward\tCtrl+Shift+F", {{'F', C | S}}, false, Any, SearchAgainBackward, nullptr, nullptr},
  {kCmdReplace, "&Replace...\tF6", {{VK_F6, 0}}, false, E, ReplaceDialog, Edit, nullptr},
  {kCmdHelp, "&Help", {{VK_F1, 0}}, false, Any, HelpCommand, nullptr, nullptr},
  {kCmdUndo, "&Undo...\tShift+F8", {{VK_F8, S}, {VK_BACK, A}, {'Z', C}}, false, E, Undo, EditUndoable, nullptr},
  {kCmdInsertMode, nullptr, {{VK_INSERT, 0}}, false, E, ToggleInsertMode, nullptr, InsertOn},
  {kCmdSave, "&Save\tF3", {{VK_F3, 0}}, false, E, SaveCommand, Edit, nullptr},
  {kCmdSaveAs, "Save&As...\tShift+F3", {{VK_F3, S}}, false, E, SaveDocumentAsCommand, EditFile, nullptr},
  {kCmdExit, "&Exit\tCtrl+F3", {{VK_F3, C}}, false, Any, ExitCommand, CanClose, nullptr, false, false},
  {kCmdPrint, "&Print...\tF4", {{VK_F4, 0}}, false, Any, PrintCommand, PrinterIsReady, nullptr, true},
  {kCmdPageLayout, "Page &Layout...", {}, false, Any, PageLayoutDialog, Edit, nullptr},
  {kCmdPrinterSetup, "Printer &Setup...\tShift+F4", {{VK_F4, S}}, false, Any, PrinterSetupCommand, PrinterIsReady, nullptr},
  {kCmdJump, "&Jump...\tF10", {{VK_F10, 0}}, false, Any, JumpDialog, nullptr, nullptr},
  {kCmdCharNormal, "Normal\tAlt+0", {{'0', A}}, false, E, CharNormal, Fmt, nullptr},
  {kCmdBold, "Bold\tCtrl+B", {{'B', C}}, false, E, CharToggle<kCmdBold, CS_BOLD>, Fmt, CharHas<CS_BOLD>},
  {kCmdUnderline, "Underline\tCtrl+U", {{'U', C}}, false, E, CharToggle<kCmdUnderline, CS_UNDERLINE>, Fmt, CharHas<CS_UNDERLINE>},
  {kCmdItalic, "Italic\tCtrl+I", {{'I', C}}, false, E, CharToggle<kCmdItalic, CS_ITALIC>, Fmt, CharHas<CS_ITALIC>},
  {kCmdStrike, "Strike\tAlt+6", {{'6', A}}, false, E, CharToggle<kCmdStrike, CS_STRIKE>, Fmt, CharHas<CS_STRIKE>},
  {kCmdSuperscript, "Superscript\tAlt+4", {{'4', A}}, false, E, CharToggle<kCmdSuperscript, CS_SUPERSCRIPT>, Fmt, CharHas<CS_SUPERSCRIPT>},
  {kCmdSubscript, "Subscript\tAlt+5", {{'5', A}}, false, E, CharToggle<kCmdSubscript, CS_SUBSCRIPT>, Fmt, CharHas<CS_SUBSCRIPT>},
  {kCmdTextColor, "Text Color...", {{'7', A}}, false, E, TextColorCommand, Fmt, nullptr},
  {kCmdFonts, "Fonts...\tAlt+F10", {{VK_F10, A}}, false, E, SelectFontDialog, Fmt, nullptr},
  {kCmdParaNormal, "Normal", {}, false, E, ParaNormalCommand, Para, nullptr},
  {kCmdCenter, "Center\tAlt+8", {{'8', A}}, false, E, ParaToggle<kCmdCenter, 0x1>, Para, ParaHas<0x1>},
  {kCmdRightJustify, "Right Justify\tAlt+9", {{'9', A}}, false, E, ParaToggle<kCmdRightJustify, 0x2>, Para, ParaHas<0x2>},
  {kCmdIndentLeft, "Indent Left\tAlt+L", {{'L', A}}, false, E, IndentLeftCommand, Para, LeftIndented},
  {kCmdIndentRight, "Indent Right\tAlt+R", {{'R', A}}, false, E, IndentRightCommand, Para, RightIndented},
  {kCmdDoubleSpace, "Double Space", {}, false, E, ParaToggle<kCmdDoubleSpace, 0x4>, Para, ParaHas<0x4>},
  {kCmdHangingIndent, "Hanging Indent\tAlt+T", {{'T', A}}, false, E, HangingIndentCommand, Para, FirstIndented},
  {kCmdJustifyBoth, "Justify Both", {}, false, E, ParaToggle<kCmdJustifyBoth, 0x800>, Para, ParaHas<0x800>},
  {kCmdClearTab, "Clear Tab...", {}, false, E, ClearTabDialog, ParaTabStops, nullptr},
  {kCmdClearAllTabs, "Clear All Tabs", {}, false, E, ClearAllTabsCommand, ParaTabStops, nullptr},
  {kCmdPageBreak, "&Page Break\tCtrl+Enter", {{VK_RETURN, C}}, false, E, PageBreakCommand, PageBreakEnabled, nullptr},
  {kCmdRepaginate, "&Repaginate", {}, false, Any, RepaginateCommand, EditWrapPrint, nullptr},
  {kCmdSectionBreak, "&Section Break", {}, false, E, SectBreakCommand, SectBreakEnabled, nullptr},
  {kCmdEditSection, "&Edit Section...", {}, false, Any, EditSectionCommand, Edit, nullptr},
  {kCmdPageMode, "&Page Mode", {}, false, Any, TogglePageMode, InPrintView, PageModeOn, true},
  {kCmdColumnBreak, "&Column Break", {}, false, E, ColBreakCommand, ColBreakEnabled, nullptr},
  {kCmdPageHdrFtr, "Page Header/&Footer", {}, false, Any, ToggleHdrFtrDisplay, InPrintView, HdrFtrShown, true},
  {kCmdEditHdrFtr, "Edit Page Header/Footer", {}, false, Any, ToggleHdrFtrEditing, Edit, HdrFtrEdited},
  {kCmdRuler, "&Ruler", {}, false, Any, ToggleRuler, nullptr, RulerShown, true},
  {kCmdToolBar, "&Tool Bar", {}, false, Any, ToggleToolBar, nullptr, ToolBarShown, true},
  {kCmdStatusRibbon, "&Status Ribbon", {}, false, Any, ToggleStatusRibbon, nullptr, RibbonShown, true},
  {kCmdEditPicture, "Edit Picture...", {}, false, E, EditPicture, PictureAtCursor, nullptr},
  {kCmdHiddenText, "&Hidden Text", {}, false, Any, ToggleHiddenText, Edit, HiddenShown, true},
  {kCmdHidden, "Hidden\tCtrl+H", {{'H', C}}, false, E, CharToggle<kCmdHidden, CS_HIDDEN>, Fmt, CharHas<CS_HIDDEN>},
  {kCmdDoubleUnderline, "Double Underline\tCtrl+D", {{'D', C}}, false, E, CharToggle<kCmdDoubleUnderline, CS_DOUBLE_UNDERLINE>, Fmt, CharHas<CS_DOUBLE_UNDERLINE>},
  {kCmdProtect, "Protect", {{'3', A}}, false, E, CharToggle<kCmdProtect, CS_PROTECTED>, FmtUnlocked, CharHas<CS_PROTECTED>},
  {kCmdProtectionLock, "&Protection Lock", {}, false, E, FlipProtectionLock, Edit, Locked},
  {kCmdBorderShading, "Border and Shading...", {}, false, E, ParaBoxDialog, Para, ParaHas<0xF0>},
  {kCmdParaMarker, "Paragraph &Marker", {}, false, Any, ToggleParaMarker, EditWrap, MarksShown, true},
  {kCmdOleObject, "Ole Object...", {}, false, E, InsertObject, EditNotOnNote, nullptr},
  {kCmdInsertTable, "Insert &Table", {}, false, E, InsertTableCommand, TableAllowed, nullptr},
  {kCmdInsertRow, "&Insert Row", {}, false, E, InsertRowCommand, EditTable, nullptr},
  {kCmdSplitCell, "&Split Cell", {}, false, E, KalSplitCell, SplitCellAllowed, nullptr},
  {kCmdMergeCells, "&Merge Cells", {}, false, E, MergeCells, EditTable, nullptr},
  {kCmdDeleteCells, "&Delete Cells...", {}, false, E, DeleteCellsCommand, EditTable, nullptr},
  {kCmdShowGridlines, "Show &Gridlines", {}, false, Any, ToggleGridLines, InPageMode, GridShown},
  {kCmdRowPosition, "&Row Position...", {}, false, E, RowPositionCommand, EditTable, nullptr},
  {kCmdCellBorder, "Cell &Border...", {}, false, E, CellBorderCommand, EditTable, nullptr},
  {kCmdCellShading, "Cell S&hading...", {}, false, E, CellShadingCommand, EditTable, nullptr},
  {kCmdRowHeight, "&Row Height...", {}, false, E, RowHeightCommand, EditTable, nullptr},
  {kCmdInsertColumn, "&Insert Column", {}, false, E, InsertColumnCommand, EditTable, nullptr},
  {kCmdHyperlinkCursor, "Hyper&link Cursor", {}, false, Any, FlipHyperlinkCursor, nullptr, HyperlinkCursorOn, true},
  {kCmdBackColor, "Background Color...", {}, false, E, BackColorCommand, Fmt, nullptr},
  {kCmdLineStartOrUp, nullptr, {{VK_UP, C}}, true, Any, LineStartOrUp, nullptr, nullptr},
  {kCmdNextLineStart, nullptr, {{VK_DOWN, C}}, true, Any, NextLineStart, nullptr, nullptr},
  {kCmdPrintPreview, "&Print Preview", {}, false, Any, PrintPreviewCommand, PrinterIsReady, nullptr, true},
  {kCmdFrame, "Frame", {}, false, E, InsertFrameCommand, EditNotOnNotePrint, nullptr},
  {kCmdPageNumber, "Page Number", {}, false, E, InsertPageNumber, EditNotOnNote, OnPageNumberField},
  {kCmdParaSpacing, "Paragraph Spacing...", {}, false, E, ParaSpaceDialog, Para, Spaced},
  {kCmdFootnote, "Footnote...", {}, false, E, InsertFootnoteCommand, FootnoteAllowed, nullptr},
  {kCmdFootnoteText, "Edit Footnote text", {}, false, Any, ToggleFootnoteText, EditNotFitted, FootnotesShown, true},
  {kCmdKeepTogether, "Keep Together", {}, false, E, ParaToggle<kCmdKeepTogether, 0x4000>, Para, ParaHas<0x4000>},
  {kCmdKeepWithNext, "Keep with Next", {}, false, E, ParaToggle<kCmdKeepWithNext, 0x8000>, Para, ParaHas<0x8000>},
  {kCmdBoxed, "Boxed", {}, false, E, CharToggle<kCmdBoxed, CS_BOXED>, FmtNoStyle, CharHas<CS_BOXED>},
  {kCmdDrawingObject, "Drawing Object...", {}, false, E, InsertDrawObjectCommand, EditNotOnNotePrint, nullptr},
  {kCmdEditOleObject, "Edit Ole Object", {}, false, E, EditOleObjectCommand, ObjectAtCursor, nullptr},
  {kCmdSnapToGrid, "Snap to &Grid", {}, false, E, FlipSnapToGrid, Edit, SnapOn},
  {kCmdBullet, "Bullet", {{'B', A}}, false, E, BulletCommand, Para, ParaHas<0x8>},
  {kCmdEditStyle, "Edit Style...", {{'S', A}}, false, E, EditStyleCommand, NotReadOnly, StyleEdited},
  {kCmdCharStyle, "Style...", {{'1', A}}, false, E, SelectCharStyleCommand, FmtNoStyle, CharStyled},
  {kCmdParaStyle, "Style...", {{'2', A}}, false, E, SelectParaStyleCommand, FmtNoStyle, ParaStyled},
  {kCmdZoom, "Zoom...", {}, false, Any, ZoomCommand, nullptr, Zoomed},
  {kCmdSetTab, "Set Tab...", {}, false, E, SetTabCommand, Para, nullptr},
  {kCmdVertBasePosition, "Vertical Base Position...", {}, false, E, FrameYBaseCommand, FrameBaseAllowed, nullptr},
  {kCmdEditDrawingObject, "Edit Drawing Object...", {}, false, E, ObjectAttribCommand, DrawingObjectFrame, nullptr},
  {kCmdBackgroundPicture, "Background Picture", {}, false, Any, BackgroundPictureCommand, nullptr, BackgroundShown},
  {kCmdLinkPicture, "Link Picture...\tAlt+F8", {}, false, E, LinkPictureCommand, EditNotOnNote, nullptr},
  {kCmdFittedView, "Fitted View", {}, false, Any, ToggleFittedView, InPrintView, FittedOn},
  {kCmdNoBreakSpace, "Non-breaking Space", {}, false, E, InsertNoBreakSpace, EditInsertable, OnNoBreakSpace},
  {kCmdSpellCheck, "&Spell Check", {}, false, Any, CheckSpelling, SpellerLoaded, nullptr},
  {kCmdHyperlink, "Hyperlink\tAlt+H", {{'H', A}}, false, E, CharToggle<kCmdHyperlink, CS_HYPERLINK>, Fmt, CharHas<CS_HYPERLINK>},
  {kCmdWidowOrphan, "Widow/Orphan Control", {}, false, E, WidowOrphanCommand, Para, WidowControl},
  {kCmdPageBorder, "Page Border", {}, false, Any, TogglePageBorder, PageBorderAllowed, PageBorderOn},
  {kCmdDeletePrevWord, nullptr, {{VK_BACK, C}}, false, E, DeletePrevWord, nullptr, nullptr},
  {kCmdNoBreakDash, "Non-breaking Dash", {}, false, E, InsertNoBreakDash, EditInsertable, OnNoBreakDash},
};
// clang-format on

static_assert(std::size(kCommands) == 130);
// Evaluated while compiling, so it costs nothing at run time.
constexpr bool InIdOrder() {
  // Starts at 1 because each step looks back at the row before. The comparison refuses equal ids
  // as well as falling ones: ids 600, 601, 601 fail at i = 2, so passing also proves that no id
  // occurs twice.
  for (size_t i = 1; i < std::size(kCommands); ++i)
    if (kCommands[i - 1].id >= kCommands[i].id) return false;
  return true;
}
// Stops the build when a row is put in the wrong place or takes an id already in use.
static_assert(InIdOrder());

}  // namespace

// The table itself is private to this file, so its readers come through here. The span refers to
// constant data that lives as long as the program; nothing is copied, and callers may keep it or
// pointers to its rows.
std::span<const CommandRow> Commands() { return kCommands; }

}  // namespace kal
