// The window's undo list. Each entry keeps the text and font ids a step removed or replaced
// (global blocks), the absolute offsets of its range, its type and its group; the repaint
// driver advances the group once per pass, so one Undo reverses the steps of one pass.
#include "core/editing/undo.h"

#include <algorithm>
#include <vector>

#include "format/format.h"
#include "core/blocks/block_delete.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/text_insert.h"
#include "core/editing/typing.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

int16_t HeldEntries(const WindowState* state) {
  return std::clamp<int16_t>(state->undoCount, 0, kUndoEntries);
}

void FreeEntry(WindowState* state, int i) {
  if (!!state->undoText[i]) GlobalFree(state->undoText[i]);
  if (!!state->undoFontIds[i]) GlobalFree(state->undoFontIds[i]);
  state->undoText[i] = HGLOBAL{};
  state->undoFontIds[i] = HGLOBAL{};
}

// Fills a new block with the bytes; null after message 108 (tag "SaveUndo" for the
// allocation, "SaveUndo(a)" for the lock).
HGLOBAL SavedBlock(WindowState* state, const void* bytes, size_t size, size_t blockSize) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(blockSize));
  if (!block) {
    ReportError(state, kMsgOutOfMemory, "SaveUndo");
    return HGLOBAL{};
  }
  auto* p = static_cast<uint8_t*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    ReportError(state, kMsgOutOfMemory, "SaveUndo(a)");
    return HGLOBAL{};
  }
  std::copy_n(static_cast<const uint8_t*>(bytes), size, p);
  GlobalUnlock(block);
  return block;
}

// Writes the saved character and font id back over the position.
void RestoreChar(WindowState* state, char c, int16_t fontId) {
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec || state->curCol < 0 || state->curCol >= rec->length) return;
  PutCharAt(state, state->curLine, state->curCol, c, fontId);
}

// Puts the saved font ids back over the range, in order, lines without characters left out.
void RestoreFormats(WindowState* state, int32_t begin, int32_t end, const int16_t* ids,
                    size_t count) {
  int32_t firstLine = 0, lastLine = 0;
  int16_t firstCol = 0, lastCol = 0;
  OffsetToLineCol(state, begin, &firstLine, &firstCol);
  OffsetToLineCol(state, end, &lastLine, &lastCol);
  size_t k = 0;
  for (int32_t l = firstLine; l <= lastLine && k < count; ++l) {
    const int16_t length = LineLength(state, l);
    if (length == 0) continue;
    const int16_t from = l == firstLine ? firstCol : 0;
    const int16_t to = l == lastLine ? std::min<int16_t>(lastCol, length - 1) : length - 1;
    int16_t* lineIds = GetLineCfmtArray(state, l);
    if (!lineIds) continue;
    for (int16_t c = from; c <= to && k < count; ++c) lineIds[c] = ids[k++];
    ReleaseLineCfmtArray(state, l);
  }
}

// Reverses one entry whose blocks are locked.
void ReverseEntry(WindowState* state, int i, char* text, size_t textBytes, int16_t* ids,
                  size_t idCount) {
  const int32_t begin = state->undoBeginOffset[i];
  const int32_t end = state->undoEndOffset[i];
  switch (state->undoType[i]) {
    case 'D': {
      // A saved text and its ids, each ending in 0 within their blocks.
      if (!text || !ids) break;  // only plain text is recorded: RTF entries are never made
      const size_t length = std::find(text, text + textBytes, '\0') - text;
      if (length >= textBytes || length >= idCount) break;
      InsertTextBuffer(state, text, ids, nullptr, 1);
      break;
    }
    case 'F':
      if (ids) RestoreFormats(state, begin, end, ids, idCount);
      break;
    case 'I': {
      int32_t endLine = 0;
      int16_t endCol = 0;
      OffsetToLineCol(state, end, &endLine, &endCol);
      state->blockMode = 2;
      state->blockBeginLine = state->curLine;
      state->blockBeginCol = state->curCol;
      state->blockEndLine = endLine;
      state->blockEndCol = static_cast<int16_t>(endCol + 1);
      DeleteCharBlock(state, 0);
      state->blockMode = 0;
      break;
    }
    case 'R':
      if (text && ids && textBytes > 0 && idCount > 0) RestoreChar(state, text[0], ids[0]);
      break;
    default:
      break;
  }
}

}  // namespace

int16_t FreeUndo(WindowState* state) {
  if (!state) return 0;
  for (int i = 0; i < kUndoEntries; ++i) FreeEntry(state, i);
  state->undoCount = 0;
  return 1;
}

int16_t DropOldestUndo(WindowState* state) {
  if (!state) return 0;
  const int16_t count = HeldEntries(state);
  if (count == 0) return 1;
  FreeEntry(state, 0);
  for (int i = 1; i < count; ++i) {
    state->undoText[i - 1] = state->undoText[i];
    state->undoFontIds[i - 1] = state->undoFontIds[i];
    state->undoBeginOffset[i - 1] = state->undoBeginOffset[i];
    state->undoEndOffset[i - 1] = state->undoEndOffset[i];
    state->undoType[i - 1] = state->undoType[i];
    state->undoEntryGroup[i - 1] = state->undoEntryGroup[i];
  }
  state->undoText[count - 1] = HGLOBAL{};
  state->undoFontIds[count - 1] = HGLOBAL{};
  state->undoCount = static_cast<int16_t>(count - 1);
  return 1;
}

int32_t AppendLineEnd(WindowState* state, int32_t position, char* text, int16_t* fontIds) {
  int16_t id = 0;
  if (position > 0 && fontIds) {
    id = fontIds[position - 1];
    if (FontStyle(state, id) & CS_PICTURE) id = 0;
  }
  text[position] = 13;
  text[position + 1] = 10;
  if (fontIds) fontIds[position] = fontIds[position + 1] = id;
  return position + 2;
}

void SaveUndo(WindowState* state, int32_t beginLine, int16_t beginCol, int32_t endLine,
              int16_t endCol, char type) {
  if (!state || state->undoOff) return;
  const LineRecord* endRec = Line(state, endLine);
  if (!Line(state, beginLine) || !endRec || endLine < beginLine || beginCol < 0 ||
      (beginLine == endLine && endCol < beginCol)) {
    // A step that cannot be recorded empties the list, so that no older entry is replayed
    // at offsets this step moves.
    FreeUndo(state);
    return;
  }
  const int16_t count = HeldEntries(state);
  if (count > 0 && type == 'I' && state->undoType[count - 1] == 'I' && beginLine == endLine &&
      beginCol == endCol &&
      LineColToOffset(state, beginLine, beginCol) == state->undoEndOffset[count - 1] + 1) {
    // Consecutive typing collects into one entry.
    state->undoEndOffset[count - 1] += 1;
    return;
  }
  const int16_t endLength = LineLength(state, endLine);
  if (type == 'D' && (beginLine != endLine ||
                      ((endRec->lineFlags & LF_ENDS_PARAGRAPH) && endCol >= endLength - 1))) {
    // Such a deletion is kept as RTF of its range, which restores paragraph formats on Undo.
    // The RTF writer is not part of the control yet: the list is emptied instead of keeping
    // an entry that Undo could not reverse truthfully.
    FreeUndo(state);
    return;
  }
  if (count == kUndoEntries) DropOldestUndo(state);

  // The counted size of the blocks.
  int16_t lastCol = endCol;
  bool lineEnd = false;
  int32_t counted = 0;
  if (endCol >= endLength) {
    counted += 2;
    lineEnd = true;
    lastCol = static_cast<int16_t>(std::max(endLength - 1, 0));
  }
  for (int32_t l = beginLine; l <= endLine; ++l)
    counted += (beginLine != endLine ? LineLength(state, l) : lastCol - beginCol + 1) + 2;
  counted += 1;
  if (type != 'D' && type != 'F') counted = 2;

  std::vector<char> text;
  std::vector<int16_t> ids;
  if (type == 'D') {
    const LineRecord* rec = endRec;
    for (int16_t c = beginCol; c <= lastCol && c < endLength; ++c) {
      text.push_back(rec->text[c]);
      ids.push_back(CharFontIdAt(state, endLine, c));
    }
    if (lineEnd) {
      text.resize(text.size() + 2);
      ids.resize(ids.size() + 2);
      AppendLineEnd(state, static_cast<int32_t>(text.size() - 2), text.data(), ids.data());
    }
  } else if (type == 'F') {
    for (int32_t l = beginLine; l <= endLine; ++l) {
      const int16_t length = LineLength(state, l);
      const int16_t from = l == beginLine ? beginCol : 0;
      const int16_t to = l == endLine ? std::min<int16_t>(lastCol, length - 1) : length - 1;
      for (int16_t c = from; c <= to; ++c) ids.push_back(CharFontIdAt(state, l, c));
    }
  } else if (type == 'R') {
    const LineRecord* rec = endRec;
    const bool inside = beginCol < endLength;
    text.push_back(inside ? rec->text[beginCol] : ' ');
    ids.push_back(inside ? CharFontIdAt(state, endLine, beginCol) : 0);
  }
  text.push_back(0);
  ids.push_back(0);

  const size_t textBlock = std::max<size_t>(static_cast<size_t>(counted), text.size());
  const size_t idBlock = std::max<size_t>(static_cast<size_t>(counted) * 2, ids.size() * 2);
  HGLOBAL hText{};
  if (type != 'F') {
    hText = SavedBlock(state, text.data(), text.size(), textBlock);
    if (!hText) {
      // The edit goes on unrecorded: the older entries would replay at shifted offsets.
      FreeUndo(state);
      return;
    }
  }
  HGLOBAL hIds = SavedBlock(state, ids.data(), ids.size() * 2, idBlock);
  if (!hIds) {
    if (!!hText) GlobalFree(hText);
    FreeUndo(state);
    return;
  }
  const int16_t i = HeldEntries(state);
  state->undoText[i] = hText;
  state->undoFontIds[i] = hIds;
  state->undoType[i] = type;
  state->undoEntryGroup[i] = state->undoGroup;
  state->undoBeginOffset[i] = LineColToOffset(state, beginLine, beginCol);
  state->undoEndOffset[i] = LineColToOffset(state, endLine, lastCol);
  state->undoCount = static_cast<int16_t>(i + 1);
}

int16_t Undo(WindowState* state) {
  if (!state) return 0;
  if (HeldEntries(state) == 0) {
    ReportError(state, kMsgUndoEmpty, "");
    return 1;
  }
  const int16_t group = state->undoEntryGroup[HeldEntries(state) - 1];
  state->undoOff = 1;
  while (HeldEntries(state) > 0 && state->undoEntryGroup[HeldEntries(state) - 1] == group) {
    const int i = HeldEntries(state) - 1;
    HGLOBAL hText = state->undoText[i];
    HGLOBAL hIds = state->undoFontIds[i];
    char* text = !!hText ? static_cast<char*>(GlobalLock(hText)) : nullptr;
    auto* ids = !!hIds ? static_cast<int16_t*>(GlobalLock(hIds)) : nullptr;
    if ((!!hText && !text) || (!!hIds && !ids)) {
      if (text) GlobalUnlock(hText);
      if (ids) GlobalUnlock(hIds);
      ReportError(state, kMsgOutOfMemory, "Undo");
      break;
    }
    OffsetToLineCol(state, state->undoBeginOffset[i], &state->curLine, &state->curCol);
    ReverseEntry(state, i, text, text ? GlobalSize(hText) : 0, ids,
                 ids ? GlobalSize(hIds) / sizeof(int16_t) : 0);
    if (text) GlobalUnlock(hText);
    if (ids) GlobalUnlock(hIds);
    FreeEntry(state, i);
    state->undoCount = static_cast<int16_t>(i);
  }
  state->undoOff = 0;
  if (state->curLine >= state->lineCount) state->curLine = state->lineCount - 1;
  if (state->curLine < 0) state->curLine = 0;
  if (state->curLine < state->topLine || state->curLine >= state->topLine + state->windowRows)
    state->topLine = std::max<int32_t>(state->curLine - state->windowRows / 2, 0);
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
