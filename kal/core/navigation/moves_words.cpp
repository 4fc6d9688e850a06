// Word moves, the previous tab and double-click word selection. A word boundary of the word
// moves is the space character only; tabs, paragraph ends and every other character count
// as word characters.
#include <algorithm>

#include "core/text/line_store.h"
#include "core/mouse/mouse.h"
#include "core/navigation/moves.h"
#include "core/render/paint.h"
#include "core/mouse/select_word_hooks.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

const char* TextOf(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec && rec->length > 0 ? rec->text : nullptr;
}

// Where a backward word scan starts on a line it enters at its end: the last character,
// the paragraph end left out. (A line without a paragraph end keeps its last character, so
// that a one-letter last word is found.)
int16_t LastScanColumn(WindowState* state, int32_t line) {
  const char* text = TextOf(state, line);
  const int16_t length = LineLength(state, line);
  if (!text) return -1;
  int16_t col = static_cast<int16_t>(length - 1);
  if (text[col] == kParaEndChar) --col;
  return col;
}

// A character that ends the word of a double click and is not taken with it.
bool EndsSelectedWord(char c) {
  return c == kTabChar || c == kParaEndChar || c == kCellEndChar || c == kPageBreakChar ||
         c == kColumnBreakChar || c == kSectionBreakChar;
}

bool Blank(char c) { return c == ' ' || c == kTabChar; }

}  // namespace

int16_t PrevTabStop(WindowState* state) {
  const char* text = TextOf(state, state->curLine);
  if (!text) return 1;
  const int16_t length = LineLength(state, state->curLine);
  int16_t col = std::clamp<int16_t>(state->curCol, 0, static_cast<int16_t>(length - 1));
  if (text[col] == kTabChar && col > 0) --col;
  while (col > 0 && text[col] != kTabChar) --col;
  state->curCol = col;
  state->repaintMode = kRepaintCaret;
  PaintWindow(state);
  return 1;
}

int16_t NextWord(WindowState* state) {
  BeginShiftSelection(state);
  const int32_t last = state->lineCount - 1;
  int32_t line = std::clamp<int32_t>(state->curLine, 0, std::max<int32_t>(last, 0));
  int16_t col = -1;
  // On the cursor line: the first non-space character after a space.
  if (const char* text = TextOf(state, line)) {
    const int16_t length = LineLength(state, line);
    bool afterSpace = false;
    for (int16_t i = std::max<int16_t>(state->curCol, 0); i < length && col < 0; ++i) {
      if (text[i] == ' ')
        afterSpace = true;
      else if (afterSpace)
        col = i;
    }
  }
  // The move to the next line counts as a space: its first non-space character.
  while (col < 0 && line < last) {
    ++line;
    const char* text = TextOf(state, line);
    const int16_t length = LineLength(state, line);
    for (int16_t i = 0; text && i < length && col < 0; ++i)
      if (text[i] != ' ') col = i;
  }
  if (col < 0) {
    // No word start up to the end: column 0 of the last line, or where the cursor was.
    if (state->curLine >= last) return 1;
    line = last;
    col = 0;
  }
  state->curCol = col;
  return GoToLine(state, line + 1);
}

int16_t PrevWord(WindowState* state, int16_t move) {
  if (state->lineCount <= 0) return 1;
  int32_t line = std::clamp<int32_t>(state->curLine, 0, state->lineCount - 1);
  const int16_t length = LineLength(state, line);
  int16_t i = state->curCol >= length ? LastScanColumn(state, line)
                                      : static_cast<int16_t>(state->curCol - 1);
  int16_t col = 0;
  bool seenWord = false;
  for (;;) {
    const char* text = TextOf(state, line);
    for (; text && i >= 0; --i) {
      if (text[i] != ' ') {
        seenWord = true;
      } else if (seenWord) {
        break;
      }
    }
    if (i >= 0) {  // a space ends the word before it
      col = static_cast<int16_t>(i + 1);
      break;
    }
    // Column 0: inside a word, or on line 0, the word starts there.
    if (seenWord || line == 0) {
      col = 0;
      break;
    }
    // Only spaces so far: on along the line before.
    --line;
    i = LastScanColumn(state, line);
  }
  state->curLine = line;
  state->curCol = col;
  if (move) GoToLine(state, line + 1);
  return 1;
}

int16_t SelectWord(WindowState* state) {
  if (state->mouseOnRuler) return 1;
  const char* text = TextOf(state, state->curLine);
  if (!text) return 1;
  if (EditOleObject(state, 0)) return 1;
  if (state->hyperlinkOnDoubleClick && NotifyHyperlink(state)) return 1;
  const int16_t length = LineLength(state, state->curLine);
  const int16_t col = std::clamp<int16_t>(state->curCol, 0, static_cast<int16_t>(length - 1));

  // Start: left over the word under (or before) the cursor, so that a click on the blanks
  // after a word takes that word.
  int16_t start = -1;
  bool inWord = false;
  for (int16_t i = col; i >= 0 && start < 0; --i) {
    if (!Blank(text[i]))
      inWord = true;
    else if (inWord)
      start = static_cast<int16_t>(i + 1);
  }
  if (inWord && start < 0) start = 0;
  if (!inWord) {
    // Only blanks up to the cursor: the word that follows.
    for (int16_t i = col; i < length && start < 0; ++i)
      if (!Blank(text[i])) start = i;
    if (start < 0) return 1;
  }
  // End: the word with its trailing spaces, before a tab or a mark that ends it.
  int16_t end = start;
  for (bool afterSpace = false; end < length; ++end) {
    const char c = text[end];
    if (EndsSelectedWord(c)) break;
    if (c == ' ')
      afterSpace = true;
    else if (afterSpace)
      break;
  }
  // The document's final paragraph end is not selected.
  if (state->curLine == state->lineCount - 1 && end == length) --end;
  if (end <= start) return 1;

  state->blockMode = 2;
  state->selecting = 0;
  state->blockBeginLine = state->curLine;
  state->blockBeginCol = start;
  state->blockEndLine = state->curLine;
  state->blockEndCol = end;
  state->curCol = end;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
