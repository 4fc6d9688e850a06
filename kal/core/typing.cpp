// The typing keys. Each changes the cursor line in place through the line store, says how
// much must be rewrapped and repainted, and ends with the repaint driver. Undo records, the
// effective font of the selection and block deletion are not kept here yet: typing over a
// block is refused until blocks can be deleted, and a new character takes the font of the
// character before it.
#include "typing.h"

#include <algorithm>
#include <cstring>

#include "line_store.h"
#include "mouse.h"
#include "paint.h"
#include "report.h"
#include "utilities.h"

namespace kal {

namespace {

constexpr uint8_t kEscape = 27;

bool InHeaderOrFooter(WindowState* state, const LineRecord* rec) {
  if (rec->lineInfo && (rec->lineInfo->lineInfoFlags & (LI_PAGE_HEADER | LI_PAGE_FOOTER))) return true;
  if (!state->pageMode || state->hdrFtrEditing || !state->paraFormats.items) return false;
  if (rec->paraId < 0 || rec->paraId >= state->paraFormats.count) return false;
  return (state->paraFormats.items[rec->paraId].flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) != 0;
}

int16_t SlotHeight(WindowState* state, int16_t id) {
  if (!state->fontTable.items || id < 0 || id >= state->fontTable.count) return 0;
  return state->fontTable.items[id].lineHeight;
}

int16_t TallestOnLine(WindowState* state, const LineRecord* rec) {
  if (!rec->fontIds) return SlotHeight(state, rec->lineFontId);
  int16_t tallest = 0;
  for (int16_t i = 0; i < rec->length; ++i) tallest = std::max(tallest, SlotHeight(state, rec->fontIds[i]));
  return tallest;
}

// Stores the character and its font at a column the line already holds.
void PutChar(WindowState* state, int32_t line, int16_t col, uint8_t c, int16_t fontId) {
  LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || col < 0 || col >= rec->length) return;
  rec->text[col] = static_cast<char>(c);
  if (!rec->fontIds && rec->lineFontId != fontId) {
    if (rec->length == 1) {
      rec->lineFontId = fontId;
      return;
    }
    ExpandLineCfmt(state, line);
  }
  if (rec->fontIds) rec->fontIds[col] = fontId;
  CompactLineCfmt(state, line);
}

// Lengthens the line to `length` characters, the new ones spaces in the font of the line's
// last character (0 after a picture or protected character, or on an empty line).
void ExtendWithSpaces(WindowState* state, int32_t line, int16_t length) {
  LineRecord* rec = Line(state, line);
  if (!rec || length <= rec->length) return;
  const int16_t old = rec->length;
  int16_t fill = old > 0 ? CharFontIdAt(state, line, static_cast<int16_t>(old - 1)) : 0;
  if (FontStyle(state, fill) & (CS_PICTURE | CS_PROTECTED)) fill = 0;
  const bool wasEmpty = old == 0;
  LineAlloc(state, line, old, length);
  if (!rec->text || rec->length != length) return;
  std::memset(rec->text + old, ' ', static_cast<size_t>(length - old));
  if (wasEmpty && !rec->fontIds) {
    rec->lineFontId = fill;
  } else {
    if (!rec->fontIds && rec->lineFontId != fill) ExpandLineCfmt(state, line);
    if (rec->fontIds)
      for (int16_t i = old; i < length; ++i) rec->fontIds[i] = fill;
  }
}

// Joins the line after `line` to it (word wrap off); 0 when the two do not fit in one line.
int16_t JoinWithNext(WindowState* state, int32_t line) {
  LineRecord* first = Line(state, line);
  LineRecord* second = Line(state, line + 1);
  if (!first || !second) return 0;
  const int16_t a = first->length;
  const int16_t b = second->length;
  if (a + b > state->maxLineLength) return 0;
  if (b > 0) {
    const bool sameFont = !first->fontIds && !second->fontIds &&
                          (a == 0 || first->lineFontId == second->lineFontId);
    LineAlloc(state, line, a, static_cast<int16_t>(a + b));
    if (!first->text || first->length != a + b) return 0;
    std::memcpy(first->text + a, second->text, static_cast<size_t>(b));
    if (sameFont) {
      first->lineFontId = second->lineFontId;
    } else {
      ExpandLineCfmt(state, line);
      for (int16_t i = 0; i < b; ++i)
        if (first->fontIds) first->fontIds[a + i] = CharFontIdAt(state, line + 1, i);
      CompactLineCfmt(state, line);
    }
  }
  MoveLineSlots(state, line + 1, 1, 'D');
  return 1;
}

// Splits the cursor line at the cursor (word wrap off); the new line is indented by the
// spaces that begin the cursor line, at most the cursor column. 0 when no line can be added.
int16_t SplitAtCursor(WindowState* state) {
  const int32_t line = state->curLine;
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  const int32_t before = state->lineCount;
  MoveLineSlots(state, line, 1, 'A');
  if (state->lineCount != before + 1) return ReportError(state, 88, "KeyEnter");
  rec = Line(state, line);
  LineRecord* next = Line(state, line + 1);
  if (!rec || !next) return 0;

  const int16_t length = rec->length;
  const int16_t col = std::min<int16_t>(state->curCol, length);
  int16_t indent = 0;
  while (indent < length && indent < state->curCol && rec->text[indent] == ' ') ++indent;
  const int16_t tail = static_cast<int16_t>(length - col);
  next->paraId = rec->paraId;
  next->cellId = rec->cellId;
  next->paraFrameId = rec->paraFrameId;
  const int16_t newLength = static_cast<int16_t>(std::min<int>(indent + tail, state->maxLineLength));
  const int16_t kept = static_cast<int16_t>(newLength - indent);
  if (newLength > 0) {
    LineAlloc(state, line + 1, 0, newLength);
    if (next->text && next->length == newLength) {
      std::memset(next->text, ' ', static_cast<size_t>(indent));
      std::memcpy(next->text + indent, rec->text + col, static_cast<size_t>(kept));
      const int16_t lead = tail > 0 ? CharFontIdAt(state, line, col) : CharFontIdAt(state, line, 0);
      next->lineFontId = lead;
      if (rec->fontIds) {
        ExpandLineCfmt(state, line + 1);
        for (int16_t i = 0; i < newLength && next->fontIds; ++i)
          next->fontIds[i] = i < indent ? lead : CharFontIdAt(state, line, static_cast<int16_t>(col + i - indent));
        CompactLineCfmt(state, line + 1);
      }
    }
  } else {
    next->lineFontId = CharFontIdAt(state, line, col > 0 ? static_cast<int16_t>(col - 1) : 0);
  }
  if (tail > 0) LineAlloc(state, line, length, col);
  state->curLine = line + 1;
  state->curRow = static_cast<int16_t>(state->curRow + 1);
  state->curCol = indent;
  state->frameHandlesWanted = 0;
  PaintWindow(state);
  return 1;
}

int16_t Refuse() {
  MessageBeep(0);
  return 0;
}

}  // namespace

int16_t CharFontIdAt(WindowState* state, int32_t line, int16_t col) {
  const LineRecord* rec = Line(state, line);
  if (!rec || col < 0 || col >= rec->length) return 0;
  return rec->fontIds ? rec->fontIds[col] : rec->lineFontId;
}

uint16_t FontStyle(WindowState* state, int16_t fontId) {
  if (!state->fontTable.items || fontId < 0 || fontId >= state->fontTable.count) return 0;
  return state->fontTable.items[fontId].styleBits;
}

int16_t CanInsertAt(WindowState* state, int32_t line, int16_t col) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  if (col >= rec->length) return state->wordWrap ? 0 : 1;
  if (InHeaderOrFooter(state, rec)) return 0;
  if (rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_ROW_END)) return 0;
  // Text goes in before a protected run, never inside it.
  if (FontStyle(state, CharFontIdAt(state, line, col)) & CS_PROTECTED) {
    int16_t previous = 0;
    if (col > 0) {
      previous = CharFontIdAt(state, line, static_cast<int16_t>(col - 1));
    } else {
      for (int32_t l = line - 1; l >= 0; --l) {
        const LineRecord* earlier = Line(state, l);
        if (earlier && earlier->length > 0) {
          previous = CharFontIdAt(state, l, static_cast<int16_t>(earlier->length - 1));
          break;
        }
      }
    }
    if (FontStyle(state, previous) & CS_PROTECTED) return 0;
  }
  return 1;
}

// The rules of protected text, footnote marks, header and footer text and table marks;
// the rules of paragraph frames and HTML tables come with those features.
int16_t IsDeleteBlocked(WindowState* state, int32_t line, int16_t col) {
  LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || col < 0 || col >= rec->length) return 0;
  if (InHeaderOrFooter(state, rec)) return 1;
  const uint16_t style = FontStyle(state, CharFontIdAt(state, line, col));
  if (style & (CS_PROTECTED | CS_FOOTNOTE_MARK | CS_FOOTNOTE_MARK_REST)) return 1;
  const char c = rec->text[col];
  if (c == kCellEndChar || static_cast<uint8_t>(c) == kRowBreakChar) return 1;
  return 0;
}

int16_t InsertChar(WindowState* state, uint8_t c) {
  if (IsWindowBreakChar(state, static_cast<char>(c))) return 1;
  if (c == kEscape) return Refuse();
  const int32_t line = state->curLine;
  LineRecord* rec = Line(state, line);
  if (!rec) return Refuse();
  if (InHeaderOrFooter(state, rec)) return Refuse();

  const int16_t col = state->curCol;
  const bool atParaEnd = col < rec->length && rec->text[col] == kParaEndChar;
  // Overtyping a paragraph end inserts before it.
  const bool insert = state->insertMode || atParaEnd;
  if (!insert && (FontStyle(state, CharFontIdAt(state, line, col)) & CS_PROTECTED)) return Refuse();

  const bool pendingFont = state->pendingFontId >= 0;
  int16_t fontId = pendingFont ? state->pendingFontId
                               : CharFontIdAt(state, line, col > 0 ? static_cast<int16_t>(col - 1) : col);
  uint16_t style = FontStyle(state, fontId);
  if ((style & CS_PROTECTED) || (state->caretOnNote && !(style & CS_FOOTNOTE_TEXT))) {
    fontId = CharFontIdAt(state, line, col);
    style = FontStyle(state, fontId);
    if (style & (CS_PROTECTED | CS_FOOTNOTE_MARK | CS_FOOTNOTE_MARK_REST)) return Refuse();
  }
  if ((rec->lineFlags & LF_HARD_BREAK) && !(rec->lineFlags & (LF_ENDS_PARAGRAPH | LF_SECTION_BREAK)) &&
      c != static_cast<uint8_t>(kParaEndChar))
    return Refuse();
  if (rec->lineFlags & LF_NO_PARA_SPACING) return Refuse();
  if (style & CS_PICTURE) fontId = 0;
  // Deleting the selection is not built yet: typing over a block is refused.
  if (state->blockMode == 2) return Refuse();

  const int16_t tallest = TallestOnLine(state, rec);
  if (insert && col < rec->length) {
    // A full line ignores the character without a sound.
    if (rec->length >= state->maxLineLength) return 1;
    const int16_t before = rec->length;
    MoveLineChars(state, line, col, 1, 'B');
    rec = Line(state, line);
    if (!rec || rec->length != before + 1) return 1;
  } else {
    if (IsDeleteBlocked(state, line, col)) return Refuse();
    if (col >= rec->length) ExtendWithSpaces(state, line, static_cast<int16_t>(col + 1));
    rec = Line(state, line);
    if (!rec || col >= rec->length) return 1;
  }
  PutChar(state, line, col, c, fontId);

  const bool quick = c != static_cast<uint8_t>(kParaEndChar) && c != kLineBreakChar && c != 9 &&
                     c != kNoBreakSpaceChar && c != kNoBreakDashChar && !pendingFont &&
                     SlotHeight(state, fontId) <= tallest;
  if (quick) {
    state->wrapScope = 1;
    state->repaintMode = 2;
  }
  state->curCol = static_cast<int16_t>(std::min<int>(col + 1, state->maxLineLength - 1));
  if (state->wordWrap && state->curCol >= rec->length && line + 1 < state->lineCount) {
    state->curLine = line + 1;
    state->curCol = 0;
    state->curRow = static_cast<int16_t>(state->curRow + 1);
    state->wrapScope = 3;
    state->repaintMode = 3;
  }
  state->frameHandlesWanted = 0;
  PaintWindow(state);
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  state->pendingFontId = -1;
  return 1;
}

int16_t KeyBackspace(WindowState* state) {
  // Deleting the selection is not built yet: Backspace on a block is refused.
  if (state->blockMode) return Refuse();
  const int32_t startLine = state->curLine;
  const int16_t startCol = state->curCol;
  const int16_t startRow = state->curRow;
  if (state->curCol <= 0) {
    if (state->curLine <= 0) return 1;
    const LineRecord* previous = Line(state, state->curLine - 1);
    const int16_t previousLength = previous ? previous->length : 0;
    if (!state->wordWrap) {
      if (!JoinWithNext(state, state->curLine - 1)) return Refuse();
      state->curLine -= 1;
      state->curRow = static_cast<int16_t>(state->curRow - 1);
      state->curCol = previousLength;
      state->repaintMode = 3;
      state->frameHandlesWanted = 0;
      PaintWindow(state);
      return 1;
    }
    // The last character of the line above goes: its paragraph end joins the paragraphs.
    state->curLine -= 1;
    state->curRow = static_cast<int16_t>(state->curRow - 1);
    state->curCol = previousLength;
  }
  LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 1;
  if (state->curCol > rec->length) {
    // Virtual space: the cursor only moves.
    state->curCol = static_cast<int16_t>(state->curCol - 1);
    state->repaintMode = 1;
    PaintWindow(state);
    return 1;
  }
  if (rec->length > 0 && state->curCol > 0) {
    const int16_t victim = static_cast<int16_t>(state->curCol - 1);
    if (IsDeleteBlocked(state, state->curLine, victim)) {
      state->curLine = startLine;
      state->curCol = startCol;
      state->curRow = startRow;
      return Refuse();
    }
    MoveLineChars(state, state->curLine, victim, 1, 'D');
  }
  if (state->curCol > 0) state->curCol = static_cast<int16_t>(state->curCol - 1);
  rec = Line(state, state->curLine);
  const bool endsParagraph = rec && (rec->lineFlags & LF_ENDS_PARAGRAPH);
  state->wrapScope = endsParagraph && rec && state->curCol < rec->length - 1 ? 1 : 2;
  state->repaintMode = state->wrapScope == 1 ? 2 : 3;
  state->frameHandlesWanted = 0;
  PaintWindow(state);
  return 1;
}

int16_t KeyEnter(WindowState* state) {
  if (state->wordWrap) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    return InsertChar(state, shift ? kLineBreakChar : static_cast<uint8_t>(kParaEndChar));
  }
  if (state->readOnly) return 1;
  if (state->blockMode == 2) return Refuse();
  SplitAtCursor(state);
  return 1;
}

int16_t KalInsertTab(WindowState* state) {
  // The font chosen for the next character survives the selection step.
  const int16_t pendingFont = state->pendingFontId;
  BeginShiftSelection(state);
  state->pendingFontId = pendingFont;
  if (state->readOnly) return 1;
  if (state->wordWrap) {
    LineRecord* rec = Line(state, state->curLine);
    if (!rec) return 1;
    // The line can hold tab widths before it is rewrapped.
    if (!rec->lineInfo && !AllocLineInfo(state, state->curLine))
      FatalError("Ran out of memory(KalInsertTab)");
    if (rec->lineInfo && !(rec->lineInfo->lineInfoFlags & LI_TABS)) {
      rec->lineInfo->lineInfoFlags |= LI_TABS;
      rec->lineInfo->tabCount = 0;
    }
  }
  return InsertChar(state, 9);
}

}  // namespace kal
