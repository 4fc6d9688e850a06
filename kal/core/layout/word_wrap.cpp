// Word wrap: rewrapping a range of lines paragraph by paragraph, gathering a paragraph into
// the wrap buffer, and opening or closing line slots while a paragraph grows or shrinks.
#include "core/layout/word_wrap.h"

#include <algorithm>

#include "format/format.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/layout/line_widths.h"
#include "core/text/offsets.h"
#include "core/library/utilities.h"
#include "core/library/narrowing.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

// A shrinking paragraph leaves up to this many surplus lines empty for the next one.
constexpr int32_t kReusedSurplusLines = 25;
// Line-info bits that make the cursor line too complex for the typing quick check: tabs,
// breaks, cells, rows, headers, footers, frame gaps and spacers.
constexpr uint16_t kQuickCheckBlockers = 0x0F2F;
// Line flags page layout sets, which a removed line hands on to the line after it.
constexpr uint32_t kLayoutMarks = 0x0020 | 0x1000;

bool HasText(const LineRecord* rec) { return rec && rec->text && rec->length > 0; }

char LastChar(const LineRecord* rec) { return HasText(rec) ? rec->text[rec->length - 1] : 0; }

bool IsFixedSpacer(const LineRecord* rec) {
  return rec && rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_FIXED_HEIGHT);
}

bool BeginsParagraph(WindowState* state, int32_t line) {
  if (line <= 0) return true;
  const LineRecord* prev = Line(state, line - 1);
  return prev && (prev->lineFlags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK));
}

// Step 4 of the rewrap: the cursor line takes the typed character without any line break
// changing. The line's text (without its paragraph end, whose width the breaker never adds)
// must still end before the right indent, measured as the breaker measures it.
bool CursorLineStillFits(WindowState* state) {
  const int32_t line = state->curLine;
  const LineRecord* rec = Line(state, line);
  if (!rec) return false;
  if (rec->lineInfo && (rec->lineInfo->lineInfoFlags & kQuickCheckBlockers)) return false;
  if (IsHdrFtrText(state, rec) && rec->length >= 2 && rec->lineHeight == 0) return false;
  if (!HasText(rec)) return true;
  if (IsWindowBreakChar(state, LastChar(rec))) return false;
  int16_t measured = rec->length;
  if (LastChar(rec) == kParaEndChar || LastChar(rec) == kCellEndChar) --measured;
  const int textWidth = ColToPix(state, measured, line, 0) - ColToPix(state, -1, line, 0);
  const ParaFormat* format = ParaFormatOf(state, rec->paraId);
  int start = format ? format->leftPx : 0;
  if (format && BeginsParagraph(state, line)) start += format->firstPx;
  const int right = format ? format->rightPx : 0;
  return start + textWidth < LineTextWidth(state, line) - right;
}

// A rewrap that changes more than the cursor line widens a repaint of that line alone to the
// window.
void WidenCursorLineRepaint(WindowState* state) {
  if (state->repaintMode == kRepaintCursorLine) state->repaintMode = kRepaintWindow;
}

// Appends an empty line at the end of the document; false when the table cannot hold it.
bool AppendLine(WindowState* state) {
  if (state->lineCount >= state->lineCapacity && !GrowLineTable(state, state->lineCount + 1))
    return false;
  if (state->lineCount >= state->lineCapacity) return false;
  const int32_t before = state->lineCount;
  MoveLineSlots(state, before - 1, 1, 'A');
  return state->lineCount == before + 1;
}

// Steps 10 and 11: the cursor back on its character, and the document's end kept sound.
void PlaceCursor(WindowState* state, int32_t first, int32_t offset, int16_t lastParaId) {
  int32_t line = first;
  int32_t remaining = offset;
  while (line < state->lineCount) {
    const LineRecord* rec = Line(state, line);
    const int16_t length = LineLength(rec);
    if (length >= remaining) break;
    remaining -= length;
    ++line;
  }
  int32_t col = remaining - 1;
  if (line >= state->lineCount) {
    line = state->lineCount - 1;
    const LineRecord* last = Line(state, line);
    col += last ? last->length : 0;
  }
  LineRecord* rec = Line(state, line);
  if (rec && col >= rec->length && LastChar(rec) == kParaEndChar) {
    col -= rec->length;
    ++line;
  }

  // The cursor past the last line gets a line of its own.
  if (line >= state->lineCount) {
    if (!AppendLine(state)) {
      line = state->lineCount - 1;
      const LineRecord* last = Line(state, line);
      col = last ? last->length : 0;
    } else {
      line = state->lineCount - 1;
    }
  }
  // The last line is header or footer text or lies in a paragraph frame: body text goes on
  // in a line after it.
  rec = Line(state, line);
  if (line == state->lineCount - 1 && rec && (IsHdrFtrText(state, rec) || rec->paraFrameId > 0) &&
      AppendLine(state)) {
    line = state->lineCount - 1;
    col = 0;
    // The new line is body text: it takes nothing of the frame it follows.
    Line(state, line)->paraFrameId = 0;
  }
  rec = Line(state, line);
  if (rec && !HasText(rec)) {
    LineAlloc(state, line, rec->length, 1);
    if (rec->text && rec->length == 1) {
      rec->text[0] = kParaEndChar;
      if (rec->fontIds) rec->fontIds[0] = 0;
      rec->lineFontId = 0;
      CompactLineCfmt(state, line);
      const ParaFormat* remembered = ParaFormatOf(state, lastParaId);
      const bool special = remembered && (remembered->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER));
      rec->paraId =
          line == state->lineCount - 1 && (special || rec->paraFrameId > 0) ? 0 : lastParaId;
      rec->lineFlags |= LF_ENDS_PARAGRAPH;
    }
  }
  rec = Line(state, line);
  const int32_t length = LineLength(rec);
  state->curLine = line;
  state->curCol = static_cast<int16_t>(std::clamp<int32_t>(col, 0, length));
}

}  // namespace

void EmptyWrapLines(WindowState* state, int32_t from, int32_t to) {
  if (EmptyLineRange(state, from, to, kLayoutMarks)) WidenCursorLineRepaint(state);
}

int16_t AdjustWrapLines(WindowState* state, int32_t line, int32_t delta) {
  if (delta == 0 || !state->lineTable) return 0;
  if (delta > 0) {
    if (!GrowLineTable(state, state->lineCount + delta)) {
      // Cut to the room left under the limit, and grow to that if the table can.
      const int32_t limit = state->maxLines > 0 ? state->maxLines : state->lineCapacity;
      delta = std::min(delta, limit - state->lineCount);
      if (delta > 0) GrowLineTable(state, state->lineCount + delta);
    }
    delta = std::min(delta, state->lineCapacity - state->lineCount);
    if (delta <= 0) return 0;
    line = std::clamp<int32_t>(line, 0, state->lineCount);
    const int32_t before = state->lineCount;
    MoveLineSlots(state, line, delta, 'B');
    if (state->lineCount != before + delta) return 0;
    state->wrapLastLine += delta;
    if (delta == 1 && line + 1 < state->lineCount)
      Line(state, line)->lineY = Line(state, line + 1)->lineY;
    return 1;
  }
  // Removal of the lines just before `line`, which takes on their layout marks.
  const int32_t from = std::max<int32_t>(line + delta, 0);
  const int32_t removed = std::min(line, state->lineCount) - from;
  if (removed <= 0) return 0;
  if (LineRecord* next = Line(state, line)) {
    for (int32_t l = from; l < from + removed; ++l)
      if (const LineRecord* gone = Line(state, l))
        next->lineFlags |= gone->lineFlags & kLayoutMarks;
  }
  state->wrapLastLine -= removed;
  MoveLineSlots(state, from, removed, 'D');
  return 1;
}

int16_t FillWrapBuffer(WindowState* state, int32_t first, int32_t count) {
  WindowState& s = *state;
  s.wrapSectionNo = 0;
  s.wrapY = -1;
  const LineRecord* start = Line(state, first);
  if (first > 0 && start) {
    const LineRecord* prev = Line(state, first - 1);
    if (prev && prev->paraFrameId == start->paraFrameId && prev->lineY < start->lineY &&
        prev->lineX < start->lineX)
      s.wrapY = static_cast<int16_t>(prev->lineY + prev->lineHeight);
  }
  s.wrapFillLimit = static_cast<int16_t>(s.wrapCapacity - s.maxLineLength);
  s.wrapLength = 0;
  s.wrapLastLine = first;
  s.wrapFrameId = s.wrapCellId = s.wrapParaId = 0;
  if (!s.wrapBuffer || !s.wrapFontIds) {
    s.wrapLastLine = first - 1;
    return 1;
  }
  // Room in both buffers, less the paragraph end gathering may add at the document's end.
  const int32_t room = static_cast<int32_t>(s.wrapCapacity) + 2;

  // The first line is always gathered, so that every pass makes progress.
  while ((s.wrapLength == 0 || s.wrapLength <= s.wrapFillLimit) && s.wrapLastLine < s.lineCount) {
    const LineRecord* rec = Line(state, s.wrapLastLine);
    if (!rec) break;
    if (!HasText(rec) && !rec->lineInfo) {
      // A run of lines with neither text nor layout record (most often the spare lines a pass
      // to the document's end keeps ahead) adds nothing to the buffer and ends no paragraph:
      // it only counts, and the ids of its last line are the ones taken.
      const LineRecord* lastEmpty = rec;
      bool counted = false;
      for (;;) {
        ++s.wrapLastLine;
        if (--count <= 0) {
          counted = true;
          break;
        }
        const LineRecord* next = Line(state, s.wrapLastLine);
        if (!next || HasText(next) || next->lineInfo) break;
        lastEmpty = next;
      }
      s.wrapParaId = lastEmpty->paraId;
      s.wrapCellId = lastEmpty->cellId;
      s.wrapFrameId = lastEmpty->paraFrameId;
      if (counted) break;
      continue;
    }
    if (HasText(rec)) {
      const char lead = rec->text[0];
      if (s.wrapLength > 0 && (lead == kPageHeaderChar || lead == kPageFooterChar)) break;
      // A line that does not fit whole stays for the next paragraph pass.
      if (s.wrapLength + rec->length > room) break;
      std::copy(rec->text, rec->text + rec->length, s.wrapBuffer + s.wrapLength);
      int16_t* ids = s.wrapFontIds + s.wrapLength;
      if (IsCompact(*rec))
        std::fill(ids, ids + rec->length, rec->lineFontId);
      else
        std::copy(rec->fontIds, rec->fontIds + rec->length, ids);
      s.wrapLength = static_cast<int16_t>(s.wrapLength + rec->length);
      if (s.wrapY == -1) s.wrapY = rec->lineY;
    } else if (s.wrapY == -1 && IsFixedSpacer(rec)) {
      s.wrapY = rec->lineY;
    }
    s.wrapParaId = rec->paraId;
    s.wrapCellId = rec->cellId;
    s.wrapFrameId = rec->paraFrameId;
    ++s.wrapLastLine;

    const char last = s.wrapLength > 0 ? s.wrapBuffer[s.wrapLength - 1] : 0;
    if (last == kParaEndChar || last == kCellEndChar) {
      // A section break directly after the paragraph goes with it.
      const LineRecord* next = Line(state, s.wrapLastLine);
      if (HasText(next) && next->text[0] == kSectionBreakChar) continue;
      break;
    }
    if (last == kRowBreakChar || last == kPageBreakChar || last == kColumnBreakChar ||
        last == kPageHeaderChar || last == kPageFooterChar)
      break;
    if (last == kSectionBreakChar) {
      if (rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_SECTION_BREAK))
        s.wrapSectionNo = rec->lineInfo->sectionId;
      break;
    }
    if (--count <= 0 && !IsFixedSpacer(rec)) break;
  }

  // The document ends with a paragraph end.
  if (s.wrapLastLine >= s.lineCount &&
      (s.wrapLength == 0 || s.wrapBuffer[s.wrapLength - 1] != kParaEndChar)) {
    int16_t id = s.wrapLength > 0 ? s.wrapFontIds[s.wrapLength - 1] : 0;
    if (IsPictureSlot(state, id)) id = 0;
    s.wrapBuffer[s.wrapLength] = kParaEndChar;
    s.wrapFontIds[s.wrapLength] = id;
    ++s.wrapLength;
  }
  --s.wrapLastLine;
  return 1;
}

int16_t WordWrap(WindowState* state, int32_t first, int32_t count) {
  WindowState& s = *state;
  if (!s.wordWrap) return 1;
  if (!s.lineTable || s.lineCount <= 0 || !s.wrapBuffer || !s.wrapFontIds) {
    s.wrapDeferred = 0;
    return 1;
  }
  s.curLine = std::clamp<int32_t>(s.curLine, 0, s.lineCount - 1);

  // The range reaches from at most the cursor line to a window's height past it.
  if (first > s.curLine) first = s.curLine;
  if (first < 0) first = 0;
  if (first + count <= s.curLine) count = s.curLine + s.windowRows - first;
  if (count < 1) count = 1;
  // A range that reaches the document's end covers it to the end, however many lines the
  // paragraphs grow by on the way.
  const bool toEnd = first + count >= s.lineCount;

  int16_t scope = s.wrapScope;
  if (s.wrapDeferred) {
    if (scope == 2) scope = 3;
    if (scope == 1) scope = 2;
  }
  if (scope == 4 || scope == 0) scope = 3;  // direct callers rewrap whatever the scope says

  if (scope == 1 && CursorLineStillFits(state)) {
    // Only the cursor line changed and no break moved: only it is repainted. The pagination
    // mark stays where it is.
    if (s.blockMode == 0 &&
        (s.repaintMode == kRepaintWindow || s.repaintMode == kRepaintBelowCursor))
      s.repaintMode = kRepaintCursorLine;
    s.wrapDeferred = 0;
    return 1;
  }
  if (scope == 1) scope = 2;
  const int16_t modifyCount = s.modifyCount;
  const int32_t lineCountBefore = s.lineCount;
  const int32_t cursorLineBefore = s.curLine;
  const bool charBlock = s.blockMode == 2;
  int32_t blockBegin = 0, blockEnd = 0;
  if (charBlock) {
    blockBegin = LineColToOffset(state, s.blockBeginLine, s.blockBeginCol);
    blockEnd = LineColToOffset(state, s.blockEndLine, s.blockEndCol);
  }

  if (scope == 2) {
    first = s.curLine;
    const LineRecord* prev = Line(state, s.curLine - 1);
    if (HasText(prev) && LastChar(prev) != kParaEndChar) first = s.curLine - 1;
  }

  // The cursor as a character offset from the first line, counted from 1.
  int32_t offset = 1;
  for (int32_t l = first; l < s.curLine; ++l) offset += LineLength(state, l);
  const LineRecord* cursorRec = Line(state, s.curLine);
  if (s.curCol >= LineLength(cursorRec) && LastChar(cursorRec) == kParaEndChar)
    offset += LineLength(cursorRec);
  else
    offset += std::max<int16_t>(s.curCol, 0);
  const LineRecord* lastRec = Line(state, s.lineCount - 1);
  const int16_t lastParaId = lastRec ? lastRec->paraId : 0;

  // A pass to the document's end fills every emptied line with the following text, so it
  // also keeps the slots a growing paragraph took ahead (wrapGrowLines at a time) for the
  // paragraphs after it instead of closing them and opening new ones a paragraph later:
  // each open or close moves the whole rest of the line table.
  const int32_t reusedSurplus =
      kReusedSurplusLines + (toEnd ? std::max<int32_t>(s.wrapGrowLines, 1) - 1 : 0);
  int32_t done = 0;
  int32_t prevEnd = first - 1;  // the previous paragraph's last line
  while (done <= count && first + done < s.lineCount) {
    if (toEnd) count = std::max(count, s.lineCount - first);
    const int32_t linesBefore = s.lineCount;
    FillWrapBuffer(state, first + done, count - done + 1);
    WrapParseBuffer(state, first + done);

    if (s.wrapLastLine > s.wrapOutLine + reusedSurplus || s.wrapLength == 0 ||
        s.wrapLastLine >= s.lineCount - 1) {
      AdjustWrapLines(state, s.wrapLastLine + 1, s.wrapOutLine - s.wrapLastLine);
      s.wrapLastLine = s.wrapOutLine;
    } else if (s.wrapOutLine < s.wrapLastLine) {
      EmptyWrapLines(state, s.wrapOutLine + 1, s.wrapLastLine);
    }
    // Slots opened or closed shift every line below.
    if (s.lineCount != linesBefore) WidenCursorLineRepaint(state);

    if (s.wrapOutLine < 0) s.wrapOutLine = 0;
    // A paragraph cut off by the count is gathered again from its last line.
    const LineRecord* out = Line(state, s.wrapOutLine);
    if (out && !(out->lineFlags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK | LF_LINE_BREAK)) &&
        s.wrapOutLine > first && s.wrapOutLine < s.lineCount - 1 &&
        s.wrapOutLine < first + count - 1 && s.wrapOutLine > prevEnd + 1)
      --s.wrapOutLine;

    const int32_t next = s.wrapOutLine - first + 1;
    // Every pass writes a line or removes one; one that did neither would loop for ever.
    if (next <= done && s.lineCount >= linesBefore) break;
    done = std::max(next, done);
    prevEnd = s.wrapOutLine;
    if (scope == 2 && s.wrapOutLine >= s.curLine) break;
    if (toEnd) count = std::max(count, s.lineCount - first);
  }
  if (AdjustWrapLines(state, s.wrapLastLine + 1, s.wrapOutLine - s.wrapLastLine))
    WidenCursorLineRepaint(state);

  PlaceCursor(state, first, offset, lastParaId);
  // The line that was edited is no longer the cursor line that a narrow repaint would draw.
  if (s.curLine != cursorLineBefore) WidenCursorLineRepaint(state);

  s.curRow = Saturate16(s.curLine - s.topLine);
  if (!s.pageMode && s.windowRows > 0 && s.curRow >= s.windowRows) {
    s.curRow = static_cast<int16_t>(s.windowRows - 1);
    s.topLine = s.curLine - s.curRow;
  }

  s.modifyCount = modifyCount;  // rewrapping is no modification
  if (charBlock) {
    int16_t col = 0;
    OffsetToLineCol(state, blockBegin, &s.blockBeginLine, &col);
    s.blockBeginCol = col;
    OffsetToLineCol(state, blockEnd, &s.blockEndLine, &col);
    s.blockEndCol = col;
  }
  s.wrapDeferred = 0;
  if (s.lineCount != lineCountBefore && s.repaintMode != kRepaintWindow &&
      s.repaintMode != kRepaintFlushed)
    s.repaintMode = kRepaintWindow;
  return 1;
}

}  // namespace kal

namespace kal {

int16_t RewrapDocument(WindowState* state) {
  if (!state->wordWrap) return 0;
  state->wrapScope = 3;
  WordWrap(state, 0, state->lineCount);
  return 1;
}

}  // namespace kal
