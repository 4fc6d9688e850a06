// The line commands of the plain-text editor: an empty line after or before the cursor line,
// deleting the cursor line, splitting it at the cursor and joining it with the next line; and
// what the command table runs and greys for them and the three break commands.
#include "core/editing/line_commands.h"

#include <cstring>

#include "core/dispatch/command_routines.h"
#include "core/dispatch/commands.h"
#include "kal.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/undo.h"
#include "pages/pages.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The layout flags a line keeps when its end moves to the new line of a split.
constexpr uint16_t kKeptInfoFlags = LI_TABS | LI_JUSTIFIED;

bool CursorLineExists(WindowState* state) { return Line(state, state->curLine) != nullptr; }

// Room for one more line, and the opening of it at the cursor ('A' after, 'B' before).
bool OpenLineAtCursor(WindowState* state, char mode) {
  if (!CursorLineExists(state) || !GrowLineTable(state, state->lineCount + 1)) return false;
  const int32_t before = state->lineCount;
  MoveLineSlots(state, state->curLine, 1, mode);
  return state->lineCount == before + 1;
}

// Block bounds after `line` (at or after it with `atLine`) move down by one.
void ShiftBlockDown(WindowState* state, int32_t line, bool atLine) {
  auto shift = [&](int32_t& bound) {
    if (bound > line || (atLine && bound == line)) ++bound;
  };
  shift(state->blockBeginLine);
  shift(state->blockEndLine);
}

int16_t FontIdAt(const LineRecord* rec, int16_t col) {
  if (IsCompact(*rec)) return rec->lineFontId;
  return col >= 0 && col < rec->length ? rec->fontIds[col] : 0;
}

int16_t LeadingSpaces(const LineRecord* rec) {
  int16_t n = 0;
  while (rec->text && n < rec->length && rec->text[n] == ' ') ++n;
  return n;
}

// Gives the line per-character font ids (also when it is still empty); false when it has
// no characters to give them to.
bool ExpandIds(WindowState* state, int32_t line) {
  ExpandLineCfmt(state, line);
  const LineRecord* rec = Line(state, line);
  return rec && rec->length > 0 && !IsCompact(*rec);
}

}  // namespace

// ---- What the command table runs and greys ----

bool NoWrapLineEdit(const WindowState* state) { return EditNotOnNote(state) && !state->wordWrap; }
bool PageBreakEnabled(const WindowState* state) { return EditNotOnNote(state) && state->wordWrap; }
bool SectBreakEnabled(const WindowState* state) {
  return EditNotOnNote(state) && state->printView && !state->hdrFtrEditing;
}
bool ColBreakEnabled(const WindowState* state) {
  if (!EditNotOnNote(state) || !state->printView || !state->sections.items) return false;
  auto* s = const_cast<WindowState*>(state);
  const int16_t section = GetLineSection(s, s->curLine);
  return section >= 0 && section < state->sections.count &&
         state->sections.items[section].columns > 1;
}

int16_t PageBreakCommand(WindowState* state) { return KALPAGEBREAK(state->hWnd, 1); }
int16_t ColBreakCommand(WindowState* state) { return KALCOLBREAK(state->hWnd, 1); }
int16_t SectBreakCommand(WindowState* state) { return KALSECTBREAK(state->hWnd, 1); }
int16_t SplitLineCommand(WindowState* state) { return KalSplitLine(state, 0); }

int16_t KeepCursorInWindow(WindowState* state) {
  const int32_t row = state->curLine - state->topLine;
  if (row < 0 || row >= state->windowRows) {
    state->topLine = state->curLine - state->windowRows / 2;
    if (state->topLine < 0) state->topLine = 0;
  }
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  return 1;
}

// A full line table changes nothing, and then the document counts as unchanged.
int16_t InsertLineAfter(WindowState* state) {
  if (!OpenLineAtCursor(state, 'A')) return 1;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  ShiftBlockDown(state, state->curLine, false);
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

int16_t InsertLineBefore(WindowState* state) {
  if (!OpenLineAtCursor(state, 'B')) return 1;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  // The cursor and a block on the cursor line move down with the text.
  ShiftBlockDown(state, state->curLine, true);
  ++state->curLine;
  KeepCursorInWindow(state);
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

int16_t DeleteLine(WindowState* state) {
  LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 1;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  const int32_t removed = state->curLine;
  const bool wasLast = removed == state->lineCount - 1;
  SaveUndo(state, removed, 0, removed, rec->length, 'D');
  MoveLineSlots(state, removed, 1, 'D');

  if (wasLast && removed != 0) {
    --state->curLine;
    --state->curRow;
    state->curCol = 0;
  }
  // Only bounds at or after the removed line move up, also when it was the last line; a
  // bound on the removed line goes to the line before it.
  auto shift = [&](int32_t& bound) {
    if (bound >= removed) --bound;
    if (bound < 0) state->blockMode = 0;
  };
  shift(state->blockBeginLine);
  shift(state->blockEndLine);

  if (state->curLine >= state->lineCount) state->curLine = state->lineCount - 1;
  if (state->curRow < 0) {
    state->curRow = 0;
    state->topLine = state->curLine;
  }
  if (state->wordWrap) {
    const LineRecord* now = Line(state, state->curLine);
    const int16_t length = now ? now->length : 0;
    if (state->curCol > length - 1) state->curCol = static_cast<int16_t>(length - 1);
  }
  if (state->curCol < 0) state->curCol = 0;
  state->repaintMode = kRepaintBelowCursor;
  PaintWindow(state);
  return 1;
}

int16_t KalSplitLine(WindowState* state, int16_t indent) {
  if (!CursorLineExists(state)) return 0;
  if (!RoomForLines(state, 1, "KalSplitLine")) return 0;
  if (!OpenLineAtCursor(state, 'A')) return 0;  // no line record (reported by the store)
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);

  const int32_t cur = state->curLine;
  const int32_t next = cur + 1;
  LineRecord* rec = Line(state, cur);
  LineRecord* out = Line(state, next);
  out->paraId = rec->paraId;
  ShiftBlockDown(state, cur, false);

  const int16_t length = rec->length;
  int16_t col = state->curCol < 0 ? 0 : state->curCol;
  const bool inside = col < length && rec->text;
  if (inside) {
    const int16_t tail = static_cast<int16_t>(length - col);
    if (indent < 0 || indent + tail >= state->maxLineLength || indent + tail > kMaxStoredLineLength)
      indent = 0;
    int16_t spaceFont = FontIdAt(rec, col);
    if (IsPictureSlot(state, spaceFont)) spaceFont = 0;

    const int16_t count = static_cast<int16_t>(indent + tail);
    LineAlloc(state, next, 0, count);
    std::memset(out->text, ' ', static_cast<size_t>(indent));
    std::memcpy(out->text + indent, rec->text + col, static_cast<size_t>(tail));
    if (ExpandIds(state, next)) {
      for (int16_t i = 0; i < indent; ++i) out->fontIds[i] = spaceFont;
      for (int16_t i = 0; i < tail; ++i) out->fontIds[indent + i] = FontIdAt(rec, col + i);
      out->fontIds[count] = out->fontIds[count - 1];
      CompactLineCfmt(state, next);
    }

    // The layout record goes with the line's end; the cursor line keeps only its tab and
    // justification flags. Character flags belong to one line and are rebuilt by wrapping.
    if (rec->lineInfo) {
      if (!AllocLineInfo(state, next)) FatalError("RAN OUT OF MEMORY (KalSplitLine)");
      LineInfo* copy = out->lineInfo;
      std::memcpy(copy, rec->lineInfo, sizeof(LineInfo));
      copy->charFlags = nullptr;
      copy->charFlagCount = 0;
      rec->lineInfo->lineInfoFlags &= kKeptInfoFlags;
    }
    LineAlloc(state, cur, length, col);
    if (rec->lineInfo && rec->lineInfo->charFlagCount > col) rec->lineInfo->charFlagCount = col;
  }

  state->curCol = 0;
  if (!inside) {
    // The cursor starts the empty line at the indent of the nearest text above, in virtual
    // space.
    int32_t source = 0;
    for (int32_t line = cur; line >= 0; --line) {
      const LineRecord* above = Line(state, line);
      if (above && above->length > 0) {
        source = line;
        break;
      }
    }
    state->curCol = LeadingSpaces(Line(state, source));
  }

  state->repaintMode = kRepaintBelowCursor;
  ++state->curLine;
  ++state->curRow;
  if (state->curRow >= state->windowRows) {
    state->curRow = static_cast<int16_t>(state->windowRows > 0 ? state->windowRows - 1 : 0);
    state->repaintMode = kRepaintWindow;
  }
  state->topLine = state->curLine - state->curRow;
  PaintWindow(state);
  return 1;
}

int16_t KalJoinLine(WindowState* state) {
  LineRecord* rec = Line(state, state->curLine);
  LineRecord* next = Line(state, state->curLine + 1);
  if (!rec || !next) return 1;  // nothing follows the last line
  if (rec->length + next->length > state->maxLineLength) {
    ReportError(state, kMsgLineTooLong, "KalJoinLine");
    return 1;
  }
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);

  const int32_t cur = state->curLine;
  const int16_t length = rec->length;
  const int16_t skip = LeadingSpaces(next);
  const int16_t added = static_cast<int16_t>(next->length - skip);
  if (added > 0) {
    const bool wasCompact = IsCompact(*rec);
    ExpandLineCfmt(state, cur);
    const int16_t joined = static_cast<int16_t>(length + added);
    LineAlloc(state, cur, length, joined);
    std::memcpy(rec->text + length, next->text + skip, static_cast<size_t>(added));
    if (ExpandIds(state, cur)) {
      for (int16_t i = 0; i < added; ++i) rec->fontIds[length + i] = FontIdAt(next, skip + i);
      rec->fontIds[joined] = rec->fontIds[joined - 1];
      if (wasCompact) CompactLineCfmt(state, cur);
    }
  }

  // The next line goes through Delete Line with the cursor on it for the call.
  const int32_t savedLine = state->curLine;
  const int16_t savedRow = state->curRow;
  const int16_t savedCol = state->curCol;
  const int32_t savedTop = state->topLine;
  state->curLine = cur + 1;
  state->curRow = static_cast<int16_t>(state->curRow + 1);
  if (state->curRow > state->windowRows - 1)
    state->curRow = static_cast<int16_t>(state->windowRows > 0 ? state->windowRows - 1 : 0);
  state->topLine = state->curLine - state->curRow;
  DeleteLine(state);
  state->curLine = savedLine;
  state->curRow = savedRow;
  state->curCol = savedCol;
  state->topLine = savedTop;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
