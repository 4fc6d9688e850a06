// Inserting a plain-text buffer at the caret. The buffer is cut into pieces that fit the
// caret line (three quarters of a line with word wrap, so that rewrapping has room); a CR LF,
// a paragraph end or a full line opens the next line.
#include "core/editing/text_insert.h"

#include <algorithm>
#include <vector>

#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/library/report.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

int16_t ValidFontId(WindowState* state, int16_t id) {
  if (!state->fontTable.items || id < 0 || id >= state->fontTable.count ||
      !state->fontTable.items[id].inUse)
    return 0;
  return id;
}

// The font of characters inserted without ids.
int16_t InsertedFont(WindowState* state) {
  const bool pending = state->pendingFontId >= 0;
  int16_t id = pending ? state->pendingFontId
                       : (state->curCol > 0 ? CharFontIdAt(state, state->curLine,
                                                           static_cast<int16_t>(state->curCol - 1))
                                            : 0);
  if (id < 0 || !state->fontTable.items || id >= state->fontTable.count) return 0;
  const FontEntry& f = state->fontTable.items[id];
  // Pictures are not repeated, and a field's font (the page number) is not typed into.
  if ((!pending && (f.styleBits & CS_PICTURE)) || f.fieldKind > 0) return 0;
  return id;
}

// Moves the characters after the caret to a new line after the caret line; false when the
// line table is full (reported).
bool OpenNextLine(WindowState* state, int16_t formerParaId) {
  const int32_t line = state->curLine;
  const int32_t before = state->lineCount;
  if (!RoomForLines(state, 1, MessageText(kMsgBlockSizeError))) return false;
  MoveLineSlots(state, line, 1, 'A');
  LineRecord* next = Line(state, line + 1);
  if (state->lineCount != before + 1 || !next) {
    ReportError(state, kMsgMaxLineExceeded, MessageText(kMsgBlockSizeError));
    return false;
  }
  next->paraId = formerParaId;
  const int16_t length = LineLength(state, line);
  const int16_t col = std::min(state->curCol, length);
  const int16_t tail = static_cast<int16_t>(length - col);
  if (tail > 0) {
    LineRecord* rec = Line(state, line);
    std::vector<int16_t> ids(static_cast<size_t>(tail));
    for (int16_t i = 0; i < tail; ++i)
      ids[i] = CharFontIdAt(state, line, static_cast<int16_t>(col + i));
    LineAlloc(state, line + 1, 0, tail);
    if (next->text && next->length == tail) {
      std::copy(rec->text + col, rec->text + length, next->text);
      SetCharFontIds(state, line + 1, 0, tail, ids.data());
    }
    LineAlloc(state, line, length, col);
  }
  return true;
}

}  // namespace

int16_t ScanTextPiece(WindowState* state, TextScan* scan) {
  scan->position += scan->pieceLength + (scan->lineBreak ? 2 : 0);
  scan->pieceLength = 0;
  scan->lineBreak = 0;
  scan->paraEnd = 0;
  scan->endOfBuffer = 0;
  const char* text = scan->text;
  for (;;) {
    const int32_t at = scan->position + scan->pieceLength;
    const char c = text[at];
    if (c == kSectionBreakChar) {
      // Section breaks never enter the document this way.
      if (scan->pieceLength == 0) {
        scan->position += 1;
        continue;
      }
      break;
    }
    if (c == 0) {
      scan->endOfBuffer = 1;
      break;
    }
    // The ids array has one entry per character: the ending 0 may have none.
    if (scan->fontIds) scan->fontIds[at] = ValidFontId(state, scan->fontIds[at]);
    if (c == 13 && text[at + 1] == 10) {
      scan->lineBreak = 1;
      break;
    }
    if (state->wordWrap && c == kParaEndChar && scan->pieceLength < scan->space) {
      scan->pieceLength += 1;
      if (text[at + 1] != 13) scan->paraEnd = 1;
      break;
    }
    if (scan->pieceLength < scan->room) {
      scan->pieceLength += 1;
      continue;
    }
    scan->room = 0;
    break;
  }
  return 1;
}

void InsertTextBuffer(WindowState* state, const char* text, int16_t* fontIds,
                      const int16_t* paraIds, int16_t noParaMark) {
  if (!state || !text || !Line(state, state->curLine)) return;
  state->curCol = std::clamp<int16_t>(state->curCol, 0, LineLength(state, state->curLine));
  const int32_t startOffset = LineColToOffset(state, state->curLine, state->curCol);
  const bool oneParaId = paraIds && paraIds[1] == -1;
  int32_t linesProduced = 0;
  const int16_t limit =
      static_cast<int16_t>(state->wordWrap ? state->maxLineLength * 3 / 4 : state->maxLineLength);
  TextScan scan{text, fontIds, 0, 0, 0, 0, 0, 0, 0};
  for (;;) {
    const int32_t line = state->curLine;
    const int16_t length = LineLength(state, line);
    scan.room = static_cast<int16_t>(std::max(limit - length - 1, 0));
    scan.space = static_cast<int16_t>(std::max(state->maxLineLength - length, 0));
    ScanTextPiece(state, &scan);
    if (scan.endOfBuffer && scan.pieceLength == 0) break;
    LineRecord* rec = Line(state, line);
    const int16_t formerParaId = rec->paraId;
    const int16_t n = scan.pieceLength;
    if (n > 0) {
      const int16_t col = state->curCol;
      const int16_t fill = fontIds ? 0 : InsertedFont(state);
      MoveLineChars(state, line, col, n, 'B');
      rec = Line(state, line);
      if (!rec || rec->length != length + n) break;
      std::copy(text + scan.position, text + scan.position + n, rec->text + col);
      if (fontIds) {
        SetCharFontIds(state, line, col, n, fontIds + scan.position);
      } else {
        std::vector<int16_t> ids(static_cast<size_t>(n), fill);
        SetCharFontIds(state, line, col, n, ids.data());
      }
    }
    if (paraIds) {
      int16_t id = oneParaId ? paraIds[0] : paraIds[linesProduced];
      if (id < 0 || id >= state->paraFormats.count) id = 0;
      rec->paraId = id;
    }
    state->curCol = static_cast<int16_t>(state->curCol + n);
    if (!(scan.lineBreak || scan.room == 0 || scan.paraEnd)) continue;

    // A full line with nothing before the caret gains nothing by a split at the caret: its
    // text moves down whole and the caret stays, so the next piece has a whole line.
    const bool stay = !scan.lineBreak && !scan.paraEnd && n == 0 && state->curCol == 0;
    if (stay && length == 0) break;  // not even an empty line takes a character
    if (!OpenNextLine(state, formerParaId)) break;
    ++linesProduced;
    if (state->wordWrap && !noParaMark && scan.lineBreak) {
      const int16_t now = LineLength(state, line);
      rec = Line(state, line);
      if ((now == 0 || rec->text[now - 1] != kParaEndChar) && now < state->maxLineLength) {
        int16_t id = state->pendingFontId >= 0
                         ? state->pendingFontId
                         : (now > 0 ? CharFontIdAt(state, line, static_cast<int16_t>(now - 1)) : 0);
        // A paragraph mark after a picture takes the default font, not the picture's slot.
        if (FontStyle(state, id) & CS_PICTURE) id = 0;
        LineAlloc(state, line, now, static_cast<int16_t>(now + 1));
        if (rec->text && rec->length == now + 1) {
          rec->text[now] = kParaEndChar;
          SetCharFontIds(state, line, now, 1, &id);
        }
      }
    }
    if (!stay && state->curLine + 1 < state->lineCount) {
      state->curLine += 1;
      state->curCol = 0;
    }
  }
  const int32_t endOffset = LineColToOffset(state, state->curLine, state->curCol);
  if (endOffset > startOffset) {
    int32_t firstLine = 0, lastLine = 0;
    int16_t firstCol = 0, lastCol = 0;
    OffsetToLineCol(state, startOffset, &firstLine, &firstCol);
    OffsetToLineCol(state, endOffset - 1, &lastLine, &lastCol);
    SaveUndo(state, firstLine, firstCol, lastLine, lastCol, 'I');
  }
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
}

}  // namespace kal
