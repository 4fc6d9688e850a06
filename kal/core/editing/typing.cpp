// The typing keys: characters, Enter, Tab and the insert/overtype toggle. Each changes the
// cursor line in place through the line store, records an undo entry, says how much must be
// rewrapped and repainted, and ends with the repaint driver, which rewraps.
#include "core/editing/typing.h"

#include <algorithm>
#include <cstring>

#include "format/format.h"
#include "core/blocks/block_delete.h"
#include "core/editing/line_commands.h"
#include "core/text/line_store.h"
#include "core/mouse/mouse.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/navigation/table_cells.h"
#include "core/editing/undo.h"
#include "core/library/utilities.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr uint8_t kEscape = 27;
constexpr uint16_t kBreakBeforeTable =
    LI_SECTION_BREAK | LI_PAGE_BREAK | LI_COLUMN_BREAK | LI_PAGE_HEADER | LI_PAGE_FOOTER;

int16_t Refuse() {
  MessageBeep(0);
  return 0;
}

int16_t SlotHeight(WindowState* state, int16_t id) {
  if (!state->fontTable.items || id < 0 || id >= state->fontTable.count) return 0;
  return state->fontTable.items[id].lineHeight;
}

int16_t TallestOnLine(WindowState* state, const LineRecord* rec) {
  if (!rec->fontIds) return SlotHeight(state, rec->lineFontId);
  int16_t tallest = 0;
  for (int16_t i = 0; i < rec->length; ++i)
    tallest = std::max(tallest, SlotHeight(state, rec->fontIds[i]));
  return tallest;
}

// Lengthens the line to `length` characters, the new ones spaces in the font of the line's
// last character (0 after a picture or protected character, or on an empty line).
void ExtendWithSpaces(WindowState* state, int32_t line, int16_t length) {
  LineRecord* rec = Line(state, line);
  if (!rec || length <= rec->length) return;
  const int16_t old = rec->length > 0 ? rec->length : 0;
  int16_t fill = old > 0 ? CharFontIdAt(state, line, static_cast<int16_t>(old - 1)) : 0;
  if (FontStyle(state, fill) & (CS_PICTURE | CS_PROTECTED)) fill = 0;
  LineAlloc(state, line, old, length);
  if (!rec->text || rec->length != length) return;
  std::memset(rec->text + old, ' ', static_cast<size_t>(length - old));
  if (old == 0 && IsCompact(*rec)) {
    rec->lineFontId = fill;
    return;
  }
  for (int16_t i = old; i < length; ++i) SetCharFontIds(state, line, i, 1, &fill);
}

// The font a typed character takes.
int16_t TypedFont(WindowState* state, bool pending) {
  if (pending) return state->pendingFontId;
  // The font of the text, not of a selection the character replaces.
  const int16_t mode = state->blockMode;
  state->blockMode = 0;
  const int16_t id = GetEffectiveFontId(state);
  state->blockMode = mode;
  return id;
}

}  // namespace

int16_t ToggleInsertMode(WindowState* state) {
  if (!state) return 0;
  state->insertMode = state->insertMode ? 0 : 1;
  if (state->showStatusRibbon) PaintStatusRibbon(state);
  return 1;
}

int16_t InsertChar(WindowState* state, uint8_t c) {
  if (!state) return 0;
  if (IsWindowBreakChar(state, static_cast<char>(c))) return 1;
  if (c == kEscape) return Refuse();
  int32_t line = state->curLine;
  LineRecord* rec = Line(state, line);
  if (!rec) return Refuse();
  if (IsLockedHdrFtrText(state, line) || IsHdrFtrMarkerLine(state, line)) return Refuse();
  int16_t col = std::max<int16_t>(state->curCol, 0);
  if (!state->insertMode && (FontStyle(state, CharFontIdAt(state, line, col)) & CS_PROTECTED))
    return Refuse();

  const bool pending = state->pendingFontId >= 0;
  int16_t fontId = TypedFont(state, pending);
  uint16_t style = FontStyle(state, fontId);
  if ((style & CS_PROTECTED) || (state->caretOnNote && !(style & CS_FOOTNOTE_TEXT))) {
    fontId = CharFontIdAt(state, line, col);
    style = FontStyle(state, fontId);
    if (style & (CS_PROTECTED | CS_FOOTNOTE_MARK | CS_FOOTNOTE_MARK_REST)) return Refuse();
  }
  if ((rec->lineFlags & LF_HARD_BREAK) &&
      !(rec->lineFlags & (LF_ENDS_PARAGRAPH | LF_SECTION_BREAK)) &&
      c != static_cast<uint8_t>(state->paraEndChar))
    return Refuse();
  if (rec->lineFlags & LF_NO_PARA_SPACING) return Refuse();
  if (style & CS_PICTURE) fontId = 0;

  bool blockDeleted = false;
  if (state->blockMode == 2) {
    // The character replaces the selection. A refused deletion (its message shown) types
    // nothing either.
    if (!DeleteBlock(state, 0) && state->blockMode) return 0;
    state->curLine = std::clamp<int32_t>(state->blockBeginLine, 0, state->lineCount - 1);
    state->curCol = state->blockBeginCol;
    state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
    state->blockMode = 0;
    state->repaintMode = kRepaintWindow;
    blockDeleted = true;
    line = state->curLine;
    col = std::max<int16_t>(state->curCol, 0);
    rec = Line(state, line);
    if (!rec) return 1;
  }

  const int16_t length = rec->length > 0 ? rec->length : 0;
  // Overtyping a paragraph end inserts before it.
  const bool atParaEnd = col < length && rec->text[col] == state->paraEndChar;
  const bool insert = state->insertMode || atParaEnd;
  const int16_t tallest = TallestOnLine(state, rec);
  char type;
  if (insert && col < length) {
    // A full line ignores the character without a sound.
    if (length >= state->maxLineLength) return 1;
    MoveLineChars(state, line, col, 1, 'B');
    rec = Line(state, line);
    if (!rec || rec->length != length + 1) return 1;
    type = 'I';
  } else {
    if (col >= state->maxLineLength) return 1;
    if (IsDeleteBlocked(state, line, col)) return Refuse();
    if (col >= length) ExtendWithSpaces(state, line, static_cast<int16_t>(col + 1));
    rec = Line(state, line);
    if (!rec || col >= rec->length) return 1;
    type = insert ? 'I' : 'R';
  }
  SaveUndo(state, line, col, line, col, type);
  PutCharAt(state, line, col, static_cast<char>(c), fontId);
  ReleaseLineCfmtArray(state, line);

  // An ordinary character no taller than the line's fonts needs only the quick rewrap check
  // and a repaint of the cursor line.
  const bool quick = c != static_cast<uint8_t>(state->paraEndChar) && c != kLineBreakChar &&
                     c != kTabChar && c != kNoBreakSpaceChar && c != kNoBreakDashChar &&
                     !blockDeleted && !pending && SlotHeight(state, fontId) <= tallest;
  if (quick) {
    state->wrapScope = 1;
    state->repaintMode = kRepaintCursorLine;
  }
  state->curCol = static_cast<int16_t>(std::min<int>(col + 1, state->maxLineLength - 1));
  if (state->wordWrap && state->curCol >= rec->length && line + 1 < state->lineCount) {
    // Typing at the end of a wrapped line goes on at the start of the next.
    state->curLine = line + 1;
    state->curCol = 0;
    state->curRow = static_cast<int16_t>(state->curRow + 1);
    state->wrapScope = 3;
    state->repaintMode = kRepaintWindow;
  }
  state->frameHandlesWanted = 0;
  PaintWindow(state);
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  state->pendingFontId = -1;
  return 1;
}

int16_t KeyEnter(WindowState* state) {
  if (!state) return 0;
  if (!state->wordWrap) {
    // The new line is indented as the cursor line, at most to the cursor column.
    const LineRecord* rec = Line(state, state->curLine);
    int16_t indent = 0;
    if (rec && rec->text)
      while (indent < rec->length && indent < state->curCol && rec->text[indent] == ' ') ++indent;
    KalSplitLine(state, indent);
    return 1;
  }
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const LineRecord* rec = Line(state, state->curLine);
  if (!shift && rec && state->curCol == 0 && rec->cellId > 0) {
    // Enter at the start of a table that follows a break (or begins the document) opens a
    // paragraph before the table.
    const LineRecord* previous = Line(state, state->curLine - 1);
    const bool afterBreak =
        state->curLine == 0 ||
        (previous && previous->lineInfo &&
         (previous->lineInfo->lineInfoFlags & kBreakBeforeTable) && previous->cellId <= 0);
    // When the line table cannot take one more line, the paragraph end goes into the cell
    // line as usual.
    const int32_t before = state->lineCount;
    if (afterBreak && GrowLineTable(state, before + 1)) {
      MoveLineSlots(state, state->curLine, 1, 'B');
      if (LineRecord* opened =
              state->lineCount == before + 1 ? Line(state, state->curLine) : nullptr) {
        opened->paraId = 0;
        opened->cellId = 0;
      }
    }
  }
  InsertChar(state, shift ? static_cast<uint8_t>(kLineBreakChar)
                          : static_cast<uint8_t>(state->paraEndChar));
  return 1;
}

int16_t KalInsertTab(WindowState* state) {
  if (!state) return 0;
  // The font chosen for the next character survives the selection step.
  const int16_t pendingFont = state->pendingFontId;
  BeginShiftSelection(state);
  state->pendingFontId = pendingFont;
  if (state->wordWrap) {
    LineRecord* rec = Line(state, state->curLine);
    if (!rec) return 1;
    if (state->printView && rec->cellId > 0 && state->curCommand != 614 && FindNextCellLines(state))
      return 1;
    if (state->readOnly || state->htmlTables) return 1;
    // The line can hold tab widths before it is rewrapped.
    if (!rec->lineInfo && !AllocLineInfo(state, state->curLine))
      return ReportError(state, kMsgOutOfMemory, "KalInsertTab");
    if (!(rec->lineInfo->lineInfoFlags & LI_TABS)) {
      rec->lineInfo->lineInfoFlags |= LI_TABS;
      rec->lineInfo->tabCount = 0;
    }
  }
  if (state->readOnly) return 1;
  return InsertChar(state, kTabChar);
}

}  // namespace kal
