// The selection block: its canonical order and range, the widening over footnotes, the
// checks that refuse a deletion, and the deletion of line and character blocks.
#include "core/blocks/block_delete.h"

#include <algorithm>
#include <vector>

#include "core/window/control_window.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr uint32_t kNoDeleteChecks = 0x0100;   // window flag: deletions are not checked
constexpr uint32_t kTrimHiddenEdges = 0x4000;  // window flag: blocks leave hidden edges out
constexpr uint16_t kHdrFtrParagraph = PF_PAGE_HEADER | PF_PAGE_FOOTER;

// A place in the text. The column can lie outside the line: INT16_MAX stands for "the last
// character" when a backward search starts there, and a block's end may sit at the line length.
struct Pos {
  int32_t line;
  int16_t col;
};

uint16_t StyleAt(WindowState* state, Pos p) {
  return FontStyle(state, CharFontIdAt(state, p.line, p.col));
}

// Gives 0 when the line has no paragraph format, so a test for a flag simply fails and callers
// need no null check.
uint16_t ParaFlagsOf(WindowState* state, const LineRecord* rec) {
  const ParaFormat* format = ParaFormatOf(state, rec);
  return format ? format->flags : 0;
}

// Lines without a paragraph format give 0, so two such lines compare as equal in the check on
// joining HTML table lines.
int16_t AuxIdOf(WindowState* state, const LineRecord* rec) {
  const ParaFormat* format = ParaFormatOf(state, rec);
  return format ? format->auxId : 0;
}

uint16_t InfoFlagsOf(const LineRecord* rec) {
  return rec && rec->lineInfo ? rec->lineInfo->lineInfoFlags : 0;
}

// Searches from p (included) forward to the end or backward to the start for the first
// character whose style has one of the bits (with) or none of them (!with); picture slots
// have a bit only when the bits name pictures. Empty lines are passed over.
bool FindStyle(WindowState* state, uint16_t bits, bool with, Pos* p, bool forward) {
  // The result is written to p only on success, so after a false return the caller's position is
  // still the starting one. The column is held in 32 bits and clamped anew on each line.
  int32_t l = p->line;
  int32_t c = p->col;
  while (l >= 0 && l < state->lineCount) {
    const int16_t length = LineLength(state, l);
    if (forward) {
      for (c = std::max<int32_t>(c, 0); c < length; ++c) {
        uint16_t style = StyleAt(state, {l, static_cast<int16_t>(c)});
        // A picture slot loses the searched bits here. It therefore never matches a search with
        // the bits, and it ends a search for a character without them.
        if ((style & CS_PICTURE) && !(bits & CS_PICTURE)) style &= ~bits;
        if (((style & bits) != 0) == with) {
          *p = {l, static_cast<int16_t>(c)};
          return true;
        }
      }
      ++l;
      c = 0;
    } else {
      // An empty line makes the start column -1, so the loop is skipped and the search goes on to
      // the line before.
      for (c = std::min<int32_t>(c, length - 1); c >= 0; --c) {
        uint16_t style = StyleAt(state, {l, static_cast<int16_t>(c)});
        if ((style & CS_PICTURE) && !(bits & CS_PICTURE)) style &= ~bits;
        if (((style & bits) != 0) == with) {
          *p = {l, static_cast<int16_t>(c)};
          return true;
        }
      }
      --l;
      // Too large on purpose: the clamp at the start of the next round turns it into the last
      // column of the line above.
      c = INT16_MAX;
    }
  }
  return false;
}

// The last selected character of a character block: the one before the end column, or the
// last character of the nearest earlier line that has one. False when there is none.
bool LastSelected(WindowState* state, Pos* p) {
  // The end column is exclusive, so an end column of 0 selects nothing on the end line and the
  // last character must be found further up.
  if (state->blockEndCol > 0) {
    *p = {state->blockEndLine, static_cast<int16_t>(state->blockEndCol - 1)};
    return true;
  }
  for (int32_t l = state->blockEndLine - 1; l >= 0; --l) {
    const int16_t length = LineLength(state, l);
    if (length > 0) {
      *p = {l, static_cast<int16_t>(length - 1)};
      return true;
    }
  }
  return false;
}

// The position after p: the next column, or column 0 of the next line after a line's last.
Pos After(WindowState* state, Pos p) {
  // On the document's last line there is no next line to go to, so the result may be the column
  // just past the last character.
  if (p.col + 1 >= LineLength(state, p.line) && p.line + 1 < state->lineCount)
    return {p.line + 1, 0};
  return {p.line, static_cast<int16_t>(p.col + 1)};
}

void ClampBlockLines(WindowState* state) {
  // With no lines at all, last is -1; the max keeps the upper bound at 0, because std::clamp needs
  // a lower bound that is not above the upper one.
  const int32_t last = state->lineCount - 1;
  state->blockBeginLine = std::clamp<int32_t>(state->blockBeginLine, 0, std::max(last, 0));
  state->blockEndLine = std::clamp<int32_t>(state->blockEndLine, 0, std::max(last, 0));
}

// Leaves hidden text out at both edges of the block (window flag 0x4000, hidden not shown).
void TrimHiddenEdges(WindowState* state) {
  // Each edge moves only if visible text is found inside the block, so a block that is hidden
  // throughout keeps its edges. For example, columns 2 to 9 with 2-4 and 7-8 hidden become 5 to 7.
  const Pos begin{state->blockBeginLine, state->blockBeginCol};
  const Pos end{state->blockEndLine, state->blockEndCol};
  if (StyleAt(state, begin) & CS_HIDDEN) {
    Pos p = begin;
    if (FindStyle(state, CS_HIDDEN, false, &p, true) &&
        (p.line < end.line || (p.line == end.line && p.col < end.col))) {
      // A caret that sat exactly on the old edge moves with it, so caret and block edge stay
      // together; a caret elsewhere is left alone.
      if (state->curLine == begin.line && state->curCol == begin.col) {
        state->curLine = p.line;
        state->curCol = p.col;
      }
      state->blockBeginLine = p.line;
      state->blockBeginCol = p.col;
    }
  }
  Pos last{};
  if (LastSelected(state, &last) && (StyleAt(state, last) & CS_HIDDEN)) {
    Pos p = last;
    // Read again from the state, since the begin edge may just have moved; the end must not be
    // pulled back in front of the new begin.
    const Pos b{state->blockBeginLine, state->blockBeginCol};
    if (FindStyle(state, CS_HIDDEN, false, &p, false) &&
        (p.line > b.line || (p.line == b.line && p.col >= b.col))) {
      if (state->curLine == end.line && state->curCol == end.col) {
        state->curLine = p.line;
        state->curCol = static_cast<int16_t>(p.col + 1);
      }
      state->blockEndLine = p.line;
      // p is the last visible character and the end column is exclusive, hence one more.
      state->blockEndCol = static_cast<int16_t>(p.col + 1);
    }
  }
}

bool HasProtected(WindowState* state, int32_t line, int16_t from, int16_t to) {
  for (int16_t c = from; c < to; ++c)
    if (StyleAt(state, {line, c}) & CS_PROTECTED) return true;
  return false;
}

// Returns 1, which CheckBlockDeletion passes on as "refused". The message is shown only when
// report is set, so a caller can also ask silently.
int16_t Refused(WindowState* state, int16_t report, int16_t code) {
  if (report) ReportError(state, code, MessageText(kMsgTextProtectionError));
  return 1;
}

}  // namespace

void RecentreOnCaret(WindowState* state) {
  if (state->curLine >= state->lineCount) state->curLine = state->lineCount - 1;
  if (state->curLine < 0) state->curLine = 0;
  if (state->curLine < state->topLine || state->curLine >= state->topLine + state->windowRows)
    state->topLine = std::max<int32_t>(state->curLine - state->windowRows / 2, 0);
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
}

// Returns 0 only for a character block whose two ends coincide, and drops that block; having no
// block at all gives 1. Callers that need a block must therefore test blockMode as well as the
// result.
int16_t NormalizeBlock(WindowState* state) {
  if (!state || !state->blockMode) return 1;
  ClampBlockLines(state);
  if (state->blockMode == 2) {
    if (state->blockBeginLine == state->blockEndLine &&
        state->blockBeginCol == state->blockEndCol) {
      state->blockMode = 0;
      return 0;
    }
    if (state->blockBeginLine > state->blockEndLine) {
      std::swap(state->blockBeginLine, state->blockEndLine);
      std::swap(state->blockBeginCol, state->blockEndCol);
    } else if (state->blockBeginLine == state->blockEndLine &&
               state->blockEndCol < state->blockBeginCol) {
      std::swap(state->blockBeginCol, state->blockEndCol);
    }
    const int16_t beginLength = LineLength(state, state->blockBeginLine);
    if (state->blockBeginCol >= beginLength)
      state->blockBeginCol = static_cast<int16_t>(std::max(beginLength - 1, 0));
    if (state->blockBeginCol < 0) state->blockBeginCol = 0;
    // The end column is exclusive and may equal the line length, while the begin column is held on
    // a character, or at 0 on an empty line.
    const int16_t endLength = LineLength(state, state->blockEndLine);
    if (state->blockEndCol > endLength) state->blockEndCol = endLength;
    if (state->blockEndCol < 0) state->blockEndCol = 0;
  } else {
    if (state->blockBeginLine > state->blockEndLine)
      std::swap(state->blockBeginLine, state->blockEndLine);
    if (state->blockEndCol < state->blockBeginCol)
      std::swap(state->blockBeginCol, state->blockEndCol);
  }
  ClampBlockLines(state);
  state->selecting = 0;
  // Only a character block has edges inside lines: a line block keeps its whole lines.
  if ((state->flags & kTrimHiddenEdges) && !state->showHidden && state->blockMode == 2) {
    TrimHiddenEdges(state);
    state->lastMoveKind = 1;
  }
  return 1;
}

// Makes the block cover whole footnotes, which consist of a mark, its text and a rest of the mark.
// Returns 0 without touching the block when there is no character block or when the mark of a
// footnote cannot be found; the callers then give up the operation.
int16_t WidenBlockOverFootnotes(WindowState* state) {
  if (!state || state->blockMode != 2) return 0;
  Pos begin{state->blockBeginLine, state->blockBeginCol};
  // The begin lies behind the mark, inside the footnote, so the mark is looked for backward first;
  // the next step then goes to the start of its run.
  if (StyleAt(state, begin) & (CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST)) {
    if (!FindStyle(state, CS_FOOTNOTE_MARK, true, &begin, false)) return 0;
  }
  if (StyleAt(state, begin) & CS_FOOTNOTE_MARK) {
    // Back to the start of the mark's run. A run that begins the document starts at its
    // first character.
    Pos before = begin;
    bool found = false;
    if (before.col > 0) {
      before.col = static_cast<int16_t>(before.col - 1);
      found = FindStyle(state, CS_FOOTNOTE_MARK, false, &before, false);
    } else if (before.line > 0) {
      // The mark opens its line, so the run may continue from the line above; the search starts at
      // that line's last character.
      before = {before.line - 1, INT16_MAX};
      found = FindStyle(state, CS_FOOTNOTE_MARK, false, &before, false);
    }
    begin = found ? After(state, before) : Pos{0, 0};
  }
  state->blockBeginLine = begin.line;
  state->blockBeginCol = begin.col;

  Pos probe{};
  if (!LastSelected(state, &probe)) return 1;
  bool moved = false;
  bool atEnd = false;
  // The order of the bits matters: each search starts where the previous run ended. With the mark
  // in columns 4-5, the text in 6-20 and the rest in 21-22, a block ending on column 4 takes the
  // probe to 6, 21 and 23, and 23 is the new exclusive end.
  for (uint16_t bit : {CS_FOOTNOTE_MARK, CS_FOOTNOTE_TEXT, CS_FOOTNOTE_MARK_REST}) {
    if (atEnd || !(StyleAt(state, probe) & bit)) continue;
    Pos p = probe;
    if (FindStyle(state, bit, false, &p, true)) {
      probe = p;
    } else {
      // A footnote that ends the document is taken to the document's end.
      const int32_t last = state->lineCount - 1;
      probe = {last, LineLength(state, last)};
      // The probe is now past the last character, so there is no style left to test and the
      // remaining bits are skipped.
      atEnd = true;
    }
    moved = true;
  }
  // An unmoved probe is still the last selected character, not the position after it; storing it
  // would cut one character off the block.
  if (moved) {
    state->blockEndLine = probe.line;
    state->blockEndCol = probe.col;
  }
  return 1;
}

// Returns 1 when the deletion is refused and 0 when it may go on, which includes having no block.
// Unless the window flag turns the checks off, it also normalizes the block, so callers may find
// its edges swapped or the block dropped.
int16_t CheckBlockDeletion(WindowState* state, int16_t report) {
  if (!state) return 1;
  if ((state->flags & kNoDeleteChecks) || !NormalizeBlock(state) || !state->blockMode) return 0;
  const bool lineBlock = state->blockMode == 1;
  const int32_t first = state->blockBeginLine;
  const int32_t lastLine = state->blockEndLine;
  const int32_t docLast = state->lineCount - 1;
  const LineRecord* lastRec = Line(state, lastLine);
  const int16_t lastLength = LineLength(state, lastLine);
  const bool endsAtLineEnd = lineBlock || state->blockEndCol >= lastLength;
  const bool wholeDocument = first == 0 && lastLine == docLast &&
                             (lineBlock || (state->blockBeginCol == 0 && endsAtLineEnd));

  // At least one header or footer line stays above a section's end.
  const LineRecord* above = Line(state, first - 1);
  const LineRecord* afterLast = Line(state, lastLine + 1);
  if ((lineBlock || state->blockBeginCol == 0) && above &&
      (ParaFlagsOf(state, above) & kHdrFtrParagraph) &&
      !(ParaFlagsOf(state, lastRec) & kHdrFtrParagraph) && endsAtLineEnd &&
      (lastLine == docLast || (InfoFlagsOf(afterLast) & LI_SECTION_BREAK)))
    return Refused(state, report, kMsgHdrFtrLineKept);
  // A begin column above 0 leaves the head of the first line standing, and the deletion would join
  // it to the last line; their auxiliary ids must then agree.
  if (state->htmlTables && state->blockBeginCol > 0 &&
      AuxIdOf(state, Line(state, first)) != AuxIdOf(state, lastRec))
    return Refused(state, report, kMsgDissimilarHtmlJoin);

  for (int32_t l = first; l <= lastLine; ++l) {
    const LineRecord* rec = Line(state, l);
    if (!rec) continue;
    // Deleting the whole document takes headers and footers along with the body, so only partial
    // deletions are tested for them. The protection test below applies to both.
    if (!wholeDocument) {
      const bool hdrFtrText =
          state->pageMode && !state->hdrFtrEditing && (ParaFlagsOf(state, rec) & kHdrFtrParagraph);
      if (hdrFtrText || (InfoFlagsOf(rec) & (LI_PAGE_HEADER | LI_PAGE_FOOTER)))
        return Refused(state, report, kMsgHdrFtrDeleteWithBody);
    }
    const int16_t length = LineLength(state, l);
    if (length == 0) continue;
    // A compact line has one font for all its characters, so one test of that font is enough. The
    // last line is tested by character because the block may end before its protected part or take
    // in none of it.
    if (!IsCompact(*rec) || l == lastLine) {
      int16_t from = 0, to = length;
      if (!lineBlock && l == first) from = state->blockBeginCol;
      if (!lineBlock && l == lastLine) to = std::min(state->blockEndCol, length);
      if (HasProtected(state, l, from, to)) return Refused(state, report, kMsgProtectedSelection);
    } else if (FontStyle(state, rec->lineFontId) & CS_PROTECTED) {
      return Refused(state, report, kMsgProtectedSelection);
    }
  }
  return 0;
}

// Without repaint the block mode stays set and the caret is only kept inside the document: the
// move command places the caret and drops the block itself afterwards.
int16_t DeleteLineBlock(WindowState* state, int16_t repaint) {
  if (!state) return 0;
  // A document's only line is not removed; the block is just dropped, and the result is still 1.
  if (state->lineCount < 2) {
    state->blockMode = 0;
    state->selecting = 0;
    return 1;
  }
  NormalizeBlock(state);
  const int32_t first = state->blockBeginLine;
  const int32_t last = state->blockEndLine;
  // The undo record comes first, because after the removal the same line numbers name other lines.
  // The end column is the full line length, which takes in the last line's end.
  SaveUndo(state, first, 0, last, LineLength(state, last), 'D');
  MoveLineSlots(state, first, last - first + 1, 'D');
  if (state->lineCount == 1) {
    state->hdrFtrMode = 0;
    state->hdrFtrEditing = 0;
  }
  if (!repaint) {
    if (state->curLine >= state->lineCount) state->curLine = state->lineCount - 1;
    return 1;
  }
  state->curLine = first;
  state->curCol = 0;
  RecentreOnCaret(state);
  state->blockMode = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

int16_t DeleteCharBlock(WindowState* state, int16_t repaint) {
  if (!state || state->blockMode != 2) return 1;
  // The widening needs ordered edges, so it follows the normalizing. The edges are read into
  // locals only after both steps.
  if (!NormalizeBlock(state) || state->blockMode != 2 || !WidenBlockOverFootnotes(state)) return 1;
  const int32_t first = state->blockBeginLine;
  const int16_t beginCol = state->blockBeginCol;
  const int32_t last = state->blockEndLine;
  const int16_t endCol = state->blockEndCol;
  // A line that the deletion empties goes with its line end, so the undo record takes the
  // line end too (as a line block's does).
  const int16_t firstLength = LineLength(state, first);
  // For a line of 5 characters selected from 0 to 5, the undo record ends at column 5 instead of
  // 4. In a one-line document the emptied line stays, so its line end is not recorded.
  const bool linePasses = first == last && beginCol == 0 && firstLength > 0 &&
                          endCol >= firstLength && state->lineCount > 1;
  SaveUndo(state, first, beginCol, last,
           linePasses ? firstLength : static_cast<int16_t>(endCol - 1), 'D');

  if (first == last) {
    const int16_t length = LineLength(state, first);
    if (length > 0 && beginCol < length) {
      const int16_t end = std::min(endCol, length);
      MoveLineChars(state, first, beginCol, static_cast<int16_t>(end - beginCol), 'D');
      // A line left empty goes, with or without word wrap; the document keeps one line.
      if (LineLength(state, first) == 0 && state->lineCount > 1) {
        MoveLineSlots(state, first, 1, 'D');
        // Lines below the removed one move up by one, and the caret line follows its text. The
        // move command relies on this, as it reads the caret line back after the deletion.
        if (state->curLine > first) state->curLine -= 1;
      }
    }
  } else {
    // The head of the first line and the tail of the last are joined on the first line. With begin
    // column 3, and a last line of 10 characters cut at column 4, 3 + 6 = 9 characters remain.
    LineRecord* begin = Line(state, first);
    const LineRecord* end = Line(state, last);
    if (!begin || !end) return 1;
    const int16_t beginLength = LineLength(state, first);
    const int16_t keep = std::min(beginCol, beginLength);
    const int16_t endLength = LineLength(state, last);
    const int16_t from = std::min(endCol, endLength);
    int16_t tail = static_cast<int16_t>(endLength - from);
    tail = static_cast<int16_t>(std::min<int>(tail, kMaxStoredLineLength - keep));
    std::vector<char> tailText(end->text ? end->text + from : nullptr,
                               end->text ? end->text + from + tail : nullptr);
    std::vector<int16_t> tailIds(static_cast<size_t>(tail));
    // Read through CharFontIdAt because a compact last line holds one font for the line instead of
    // an id for each character.
    for (int16_t i = 0; i < tail; ++i)
      tailIds[i] = CharFontIdAt(state, last, static_cast<int16_t>(from + i));
    const int16_t paraId = end->paraId, cellId = end->cellId, frameId = end->paraFrameId;

    bool uniform = true;
    for (int16_t i = 0; i < tail; ++i) uniform = uniform && tailIds[i] == tailIds[0];
    // A compact line cannot hold two fonts, so it gets ids per character before it grows if head
    // and tail differ. With no head kept, the tail alone decides the font and this is not needed.
    if (tail > 0 && keep > 0 && (!uniform || !IsCompact(*begin) || begin->lineFontId != tailIds[0]))
      ExpandLineCfmt(state, first);
    LineAlloc(state, first, beginLength, static_cast<int16_t>(keep + tail));
    if (tail > 0 && begin->text && begin->length == keep + tail) {
      std::copy(tailText.begin(), tailText.end(), begin->text + keep);
      if (IsCompact(*begin) && keep == 0 && uniform) {
        begin->lineFontId = tailIds[0];
      } else {
        if (IsCompact(*begin)) ExpandLineCfmt(state, first);
        if (begin->fontIds)
          for (int16_t i = 0; i < tail; ++i) begin->fontIds[keep + i] = tailIds[i];
      }
      CompactLineCfmt(state, first);
      // The line end that survives is the last line's, so the joined line takes over its
      // paragraph, cell and frame. If no tail is left, the first line keeps its own.
      begin->paraId = paraId;
      begin->cellId = cellId;
      begin->paraFrameId = frameId;
    }
    MoveLineSlots(state, first + 1, last - first, 'D');
  }
  if (state->lineCount == 1) {
    state->hdrFtrMode = 0;
    state->hdrFtrEditing = 0;
  }
  // The caret is not corrected here for the joined lines; the move command works that out from the
  // block edges it saved before the call.
  if (!repaint) return 1;
  state->curLine = first;
  state->curCol = beginCol;
  RecentreOnCaret(state);
  state->blockMode = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

// Returns 0 when the deletion is refused, with its message shown, or when no block is left after
// normalizing. The modification count rises only once a deletion is to be carried out.
int16_t DeleteBlock(WindowState* state, int16_t repaint) {
  if (!state || CheckBlockDeletion(state, 1)) return 0;
  if (state->blockMode == 1) {
    state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
    return DeleteLineBlock(state, repaint);
  }
  if (state->blockMode == 2) {
    state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
    return DeleteCharBlock(state, repaint);
  }
  return 0;
}

}  // namespace kal

extern "C" int16_t KALDELETEBLOCK(HWND hwnd, int16_t repaint) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  if (!state) return 0;
  return kal::DeleteBlock(state, repaint);
}

// A result of 0 means either that the window has no state or that the character block was empty
// and has been dropped.
extern "C" int16_t KALNORMALIZEBLOCK(HWND hwnd) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  if (!state) return 0;
  return kal::NormalizeBlock(state);
}
