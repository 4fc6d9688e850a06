// Copying and moving line blocks and character blocks to the caret.
#include "core/blocks/block_copy.h"

#include <algorithm>
#include <vector>

#include "core/blocks/block_delete.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The text and font ids of a stretch of a line, with the line's own ids.
struct Piece {
  std::vector<char> text;
  std::vector<int16_t> ids;
  int16_t paraId = 0;
  int16_t cellId = 0;
  int16_t frameId = 0;
  uint32_t lineFlags = 0;
};

// Columns from..to (exclusive, cut to the line) of a line.
Piece Take(WindowState* state, int32_t line, int16_t from, int16_t to) {
  Piece p;
  const LineRecord* rec = Line(state, line);
  if (!rec) return p;
  p.paraId = rec->paraId;
  p.cellId = rec->cellId;
  p.frameId = rec->paraFrameId;
  p.lineFlags = rec->lineFlags;
  const int16_t length = LineLength(state, line);
  from = std::clamp<int16_t>(from, 0, length);
  to = std::clamp<int16_t>(to, from, length);
  for (int16_t c = from; c < to; ++c) {
    p.text.push_back(rec->text[c]);
    p.ids.push_back(CharFontIdAt(state, line, c));
  }
  return p;
}

void Append(Piece* to, const Piece& from) {
  to->text.insert(to->text.end(), from.text.begin(), from.text.end());
  to->ids.insert(to->ids.end(), from.ids.begin(), from.ids.end());
}

// Replaces a line's characters and font ids; the line stays compact when its ids are one.
void Store(WindowState* state, int32_t line, const Piece& p) {
  LineRecord* rec = Line(state, line);
  if (!rec) return;
  const auto n = static_cast<int16_t>(std::min<size_t>(p.text.size(), kMaxStoredLineLength));
  LineAlloc(state, line, LineLength(state, line), n);
  if (n == 0 || !rec->text || rec->length != n) return;
  std::copy_n(p.text.begin(), n, rec->text);
  const bool uniform =
      std::all_of(p.ids.begin(), p.ids.begin() + n, [&](int16_t id) { return id == p.ids[0]; });
  if (uniform && IsCompact(*rec)) {
    rec->lineFontId = p.ids[0];
    return;
  }
  if (IsCompact(*rec)) ExpandLineCfmt(state, line);
  if (!rec->fontIds) return;
  std::copy_n(p.ids.begin(), n, rec->fontIds);
  CompactLineCfmt(state, line);
}

// The caret at the insertion point, the block dropped, the window repainted.
int16_t Finish(WindowState* state) {
  RecentreOnCaret(state);
  state->blockMode = 0;
  state->selecting = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

int16_t Repaint(WindowState* state) {
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

int16_t MaxLength(const WindowState* state) {
  return state->maxLineLength > 0 ? std::min(state->maxLineLength, kMaxStoredLineLength)
                                  : kMaxStoredLineLength;
}

}  // namespace

int16_t CopyOrMoveLineBlock(WindowState* state, int16_t move) {
  if (!state || state->blockMode != 1) return 1;
  NormalizeBlock(state);
  // Moving deletes the source: a move is refused (with its message) where a deletion is.
  if (move && CheckBlockDeletion(state, 1)) return Repaint(state);
  const int32_t begin = state->blockBeginLine;
  const int32_t end = state->blockEndLine;
  const int32_t count = end - begin + 1;
  if (!RoomForLines(state, count, MessageText(kMsgBlockSizeError))) return Repaint(state);

  const int32_t caret = std::clamp<int32_t>(state->curLine, 0, state->lineCount - 1);
  const int32_t at = (caret >= begin && caret <= end) ? end : caret;
  std::vector<Piece> lines;
  for (int32_t l = begin; l <= end; ++l) lines.push_back(Take(state, l, 0, LineLength(state, l)));

  MoveLineSlots(state, at, count, 'A');
  const bool blockBelow = begin > at;
  if (blockBelow) {
    state->blockBeginLine += count;
    state->blockEndLine += count;
  }
  for (int32_t i = 0; i < count; ++i) {
    const int32_t line = at + 1 + i;
    Store(state, line, lines[i]);
    if (LineRecord* rec = Line(state, line)) {
      rec->paraId = lines[i].paraId;
      rec->lineFlags = lines[i].lineFlags;
    }
  }
  const int32_t lastNew = at + count;
  SaveUndo(state, at + 1, 0, lastNew, static_cast<int16_t>(LineLength(state, lastNew) - 1), 'I');

  int32_t first = at + 1;
  if (move) {
    DeleteLineBlock(state, 0);
    if (!blockBelow) first -= count;
  }
  state->curLine = first;
  return Finish(state);
}

int16_t CopyOrMoveCharBlock(WindowState* state, int16_t move) {
  if (!state || state->blockMode != 2) return 1;
  if (!NormalizeBlock(state) || state->blockMode != 2) return Repaint(state);
  // The copy holds whole footnotes, so that a move deletes no more than it copied.
  if (!WidenBlockOverFootnotes(state)) return Repaint(state);
  const int32_t begin = state->blockBeginLine;
  const int16_t beginCol = state->blockBeginCol;
  const int32_t end = state->blockEndLine;
  const int16_t endCol = std::min(state->blockEndCol, LineLength(state, end));

  const int32_t L = std::clamp<int32_t>(state->curLine, 0, state->lineCount - 1);
  const int16_t c = std::max<int16_t>(state->curCol, 0);
  const int16_t length = LineLength(state, L);
  const int32_t caretOffset = LineColToOffset(state, L, std::min(c, length));
  if (caretOffset >= LineColToOffset(state, begin, beginCol) &&
      caretOffset < LineColToOffset(state, end, endCol))
    return Repaint(state);
  if (move && CheckBlockDeletion(state, 1)) return Repaint(state);
  if (!RoomForLines(state, end - begin + 1, MessageText(kMsgBlockSizeError))) return Repaint(state);

  // The caret line as it will be: lengthened to the caret column + 1 when the caret lies in
  // virtual space, so that the caret always lies inside it.
  const int16_t padded = c >= length ? static_cast<int16_t>(c + 1) : length;
  const int16_t maxLength = MaxLength(state);
  const int32_t joined = end - begin;  // lines the copy adds
  if (joined == 0) {
    const int32_t n = LineLength(state, begin) > 0 ? endCol - beginCol : 0;
    if (n <= 0) return Finish(state);
    if (padded + n > maxLength) {
      ReportError(state, kMsgLineTooLong, "CopyOrMoveCharBlock");
      return Repaint(state);
    }
  } else {
    const int32_t head =
        c + (LineLength(state, begin) - std::min(beginCol, LineLength(state, begin)));
    const int32_t tail = endCol + (padded - c);
    if (head > maxLength || tail > maxLength) {
      ReportError(state, kMsgLineTooLong, "CopyOrMoveCharBlock");
      return Repaint(state);
    }
  }

  if (c >= length) {
    // The spaces take the font of the line's last character (0 for none or a picture slot).
    int16_t fontId = length > 0 ? CharFontIdAt(state, L, static_cast<int16_t>(length - 1)) : 0;
    if (FontStyle(state, fontId) & CS_PICTURE) fontId = 0;
    Piece line = Take(state, L, 0, length);
    line.text.resize(padded, ' ');
    line.ids.resize(padded, fontId);
    Store(state, L, line);
  }

  int32_t lastLine = L;
  int16_t lastCol = 0;
  if (joined == 0) {
    const Piece copy = Take(state, begin, beginCol, endCol);
    const auto n = static_cast<int16_t>(copy.text.size());
    Piece line = Take(state, L, 0, padded);
    line.text.insert(line.text.begin() + c, copy.text.begin(), copy.text.end());
    line.ids.insert(line.ids.begin() + c, copy.ids.begin(), copy.ids.end());
    Store(state, L, line);
    if (begin == L && c < beginCol) {
      state->blockBeginCol = static_cast<int16_t>(state->blockBeginCol + n);
      state->blockEndCol = static_cast<int16_t>(state->blockEndCol + n);
    }
    lastCol = static_cast<int16_t>(c + n - 1);
  } else {
    const Piece first = Take(state, begin, beginCol, LineLength(state, begin));
    std::vector<Piece> middle;
    for (int32_t l = begin + 1; l < end; ++l)
      middle.push_back(Take(state, l, 0, LineLength(state, l)));
    const Piece last = Take(state, end, 0, endCol);
    Piece head = Take(state, L, 0, c);
    const Piece tailPart = Take(state, L, c, padded);
    Append(&head, first);
    Piece tail = last;
    Append(&tail, tailPart);

    MoveLineSlots(state, L, joined, 'A');
    Store(state, L, head);
    if (LineRecord* rec = Line(state, L)) rec->lineFlags = first.lineFlags;
    for (int32_t i = 0; i < static_cast<int32_t>(middle.size()); ++i) {
      Store(state, L + 1 + i, middle[i]);
      if (LineRecord* rec = Line(state, L + 1 + i)) {
        rec->paraId = middle[i].paraId;
        rec->lineFlags = middle[i].lineFlags;
      }
    }
    lastLine = L + joined;
    Store(state, lastLine, tail);
    if (LineRecord* rec = Line(state, lastLine)) {
      // The tail keeps the caret line's paragraph and its line end.
      rec->paraId = tailPart.paraId;
      rec->cellId = tailPart.cellId;
      rec->paraFrameId = tailPart.frameId;
      rec->lineFlags = tailPart.lineFlags;
    }
    if (begin > L) {
      state->blockBeginLine += joined;
      state->blockEndLine += joined;
    } else if (begin == L && c < beginCol) {
      state->blockBeginLine = L + joined;
      state->blockBeginCol =
          static_cast<int16_t>(beginCol - c + static_cast<int16_t>(last.text.size()));
      state->blockEndLine += joined;
    }
    lastCol = static_cast<int16_t>(last.text.size() - 1);
    if (lastCol < 0) {
      // The copy ends with a line end: its last position is the end of the line before.
      lastLine -= 1;
      lastCol = LineLength(state, lastLine);
    }
  }
  SaveUndo(state, L, c, lastLine, lastCol, 'I');

  int32_t caretLine = L;
  int16_t caretCol = c;
  if (move) {
    const int32_t b = state->blockBeginLine;
    const int16_t bc = state->blockBeginCol;
    const int32_t e = state->blockEndLine;
    const int16_t ec = state->blockEndCol;
    const bool before = e < L || (e == L && ec <= c);
    state->curLine = L;
    state->curCol = c;
    DeleteCharBlock(state, 0);
    caretLine = state->curLine;
    if (before) {
      // The deletion joined the lines of the block and took its characters in front of the
      // insertion point on the block's last line.
      if (e == L) {
        caretLine = b;
        caretCol = static_cast<int16_t>(bc + (c - ec));
      } else {
        caretLine -= e - b;
      }
    }
  }
  state->curLine = caretLine;
  state->curCol = caretCol;
  return Finish(state);
}

}  // namespace kal
