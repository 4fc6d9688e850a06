// The host's text and line calls: text inserted at the caret or appended at the end, whole
// lines inserted, read and replaced with their font ids, and a line's layout values.
#include <cstring>

#include "core/library/message_codes.h"
#include "core/editing/text_insert.h"
#include "core/editing/typing.h"
#include "core/layout/word_wrap.h"
#include "core/library/report.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "kal.h"

namespace kal {

namespace {

constexpr int kInsertLineLimit = 300;  // KALINSERTLINE refuses texts this long
constexpr int kSetLineLimit = 299;     // KALSETLINE keeps at most this many characters

bool ValidFont(const WindowState* s, int16_t id) { return SlotInUse(s, id) != nullptr; }
bool ValidPara(const WindowState* s, int16_t id) { return id >= 0 && id < s->paraFormats.count; }
bool ValidCell(const WindowState* s, int16_t id) { return id >= 0 && id < s->cells.count; }
bool ValidFrame(const WindowState* s, int16_t id) { return id >= 0 && id < s->paraFrames.count; }

// Texts longer than this are appended through the text-buffer insertion.
int SingleLineLimit(const WindowState* s) {
  return s->wordWrap ? s->maxLineLength / 3 : s->maxLineLength - 2;
}

// What a line's text asks of the line: its length without the CR LF ending (in word wrap the
// CR becomes the paragraph end), whether it ends a paragraph, and its layout flags.
struct LineText {
  int length;
  bool crEnding;
};
LineText Ending(const WindowState* s, const char* text, int length) {
  if (length >= 2 && text[length - 2] == '\r') return {s->wordWrap ? length - 1 : length - 2, true};
  return {length, false};
}

// Fills a freshly made line with the characters, one font and the host's valid ids.
void FillLine(WindowState* s, int32_t line, const char* text, int length, bool crToParaEnd,
              int16_t fontId, int16_t paraId, int16_t cellId, int16_t frameId, uint16_t infoFlags,
              bool endsParagraph) {
  LineRecord* rec = Line(s, line);
  if (!rec) return;
  if (length > 0) {
    LineAlloc(s, line, 0, static_cast<int16_t>(length));
    if (rec->text) {
      std::memcpy(rec->text, text, static_cast<size_t>(length));
      if (crToParaEnd) rec->text[length - 1] = s->paraEndChar;
    }
  }
  rec->lineFontId =
      ValidFont(s, fontId) ? fontId : (ValidFont(s, s->pendingFontId) ? s->pendingFontId : 0);
  if (ValidPara(s, paraId)) rec->paraId = paraId;
  if (ValidCell(s, cellId)) rec->cellId = cellId;
  if (ValidFrame(s, frameId)) rec->paraFrameId = frameId;
  if (infoFlags && (rec->lineInfo || AllocLineInfo(s, line)))
    rec->lineInfo->lineInfoFlags |= infoFlags;
  if (endsParagraph) rec->lineFlags = LF_ENDS_PARAGRAPH;
}

}  // namespace

// The host asked for a repaint: the rows that fit at the default font's height, then a pass.
void RepaintForHost(WindowState* state) {
  const FontEntry* slot0 = state->fontTable.items;
  const int height = slot0 && slot0->lineHeight > 0 ? slot0->lineHeight : 0;
  if (height > 0)
    state->windowRows =
        static_cast<int16_t>((state->textRect.bottom - state->textRect.top) / height);
  PaintWindow(state);
}

}  // namespace kal

using kal::GetWindowState;
using kal::WindowState;

namespace {

// Inserts the text at the caret with the pending font, the paragraph id given to every line.
void InsertAtCaret(WindowState* state, const char* text, int16_t paraId, int16_t repaint) {
  int16_t paraIds[2] = {paraId, -1};
  kal::InsertTextBuffer(state, text, nullptr, kal::ValidPara(state, paraId) ? paraIds : nullptr, 0);
  if (repaint) {
    kal::RepaintForHost(state);
  } else {
    kal::RewrapDocument(state);
  }
}

}  // namespace

extern "C" {

int16_t INSERTKALTEXT(HWND hwnd, const char* text, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (text) InsertAtCaret(state, text, -1, repaint);
  return 1;
}

int16_t KALINSERTTEXT(HWND hwnd, const char* text, int16_t fontId, int16_t paraId,
                      int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!text) return 1;
  const int16_t pending = state->pendingFontId;
  if (kal::ValidFont(state, fontId)) state->pendingFontId = fontId;
  InsertAtCaret(state, text, paraId, repaint);
  state->pendingFontId = pending;
  return 1;
}

int16_t KALAPPENDTEXT(HWND hwnd, const char* text, int16_t fontId, int16_t paraId,
                      int16_t repaint) {
  return KALAPPENDTEXTEX(hwnd, text, fontId, paraId, -1, -1, repaint);
}

// A text that fits one line becomes a new last line; anything longer, or holding more than a
// final line end, goes through the text-buffer insertion at the end of the last line.
int16_t KALAPPENDTEXTEX(HWND hwnd, const char* text, int16_t fontId, int16_t paraId, int16_t cellId,
                        int16_t frameId, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!text || !text[0]) return 0;
  WindowState& s = *state;
  const int limit = kal::SingleLineLimit(state);
  int length = 0, crs = 0, breaks = 0;
  int lastCr = -1, lastBreak = -1;
  uint16_t infoFlags = 0;
  for (; text[length] && length < limit; ++length) {
    const char c = text[length];
    if (c == '\r') {
      ++crs;
      lastCr = length;
    } else if (c == s.paraEndChar || c == s.cellEndChar || c == kal::kLineBreakChar) {
      ++breaks;
      lastBreak = length;
    }
    if (c == s.cellEndChar) infoFlags |= kal::LI_CELL_END;
    if (c == kal::kRowBreakChar) infoFlags |= kal::LI_ROW_END;
  }
  const bool multiLine = length >= limit || crs + breaks >= 2 ||
                         (crs == 1 && lastCr != length - 2) ||
                         (breaks == 1 && lastBreak != length - 1);

  const int32_t last = s.lineCount - 1;
  if (multiLine) {
    kal::LineRecord* lastRec = kal::Line(state, last);
    if (!lastRec) return 1;
    const int16_t pending = s.pendingFontId;
    const int32_t line = s.curLine, top = s.topLine;
    const int16_t col = s.curCol, row = s.curRow;
    const int16_t oldCell = lastRec->cellId, oldFrame = lastRec->paraFrameId;
    if (kal::ValidFont(state, fontId)) s.pendingFontId = fontId;
    s.curLine = last;
    s.curCol = lastRec->length;
    if (kal::ValidCell(state, cellId)) lastRec->cellId = cellId;
    if (kal::ValidFrame(state, frameId)) lastRec->paraFrameId = frameId;
    int16_t paraIds[2] = {paraId, -1};
    kal::InsertTextBuffer(state, text, nullptr, kal::ValidPara(state, paraId) ? paraIds : nullptr,
                          0);
    if (kal::LineRecord* rec = kal::Line(state, last)) {
      rec->cellId = oldCell;
      rec->paraFrameId = oldFrame;
    }
    s.curLine = line < s.lineCount ? line : s.lineCount - 1;
    s.curCol = col;
    s.topLine = top;
    s.curRow = row;
    s.pendingFontId = pending;
  } else {
    // A full line table changes nothing and says so.
    if (!kal::RoomForLines(state, 1, "KalAppendText") || !kal::InitLineRecord(state, s.lineCount))
      return 0;
    ++s.lineCount;
    kal::ShiftSectionLines(state, last, 1);
    const kal::LineText t = kal::Ending(state, text, length);
    kal::FillLine(state, s.lineCount - 1, text, t.length, t.crEnding && s.wordWrap, fontId, paraId,
                  cellId, frameId, infoFlags, breaks > 0);
  }
  if (repaint) kal::RepaintForHost(state);
  return 1;
}

int16_t KALINSERTLINE(HWND hwnd, const char* text, int16_t fontId, int16_t paraId, int16_t cellId,
                      int16_t frameId, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const int length = text ? static_cast<int>(strnlen(text, kal::kInsertLineLimit)) : 0;
  if (length >= kal::kInsertLineLimit) return 0;
  WindowState& s = *state;
  if (!kal::Line(state, s.curLine) || !kal::RoomForLines(state, 1, "KalInsertLine")) return 0;
  const int32_t before = s.lineCount;
  kal::MoveLineSlots(state, s.curLine, 1, 'B');
  if (s.lineCount != before + 1)
    return kal::ReportError(state, kal::kMsgMaxLineExceeded, "KalInsertLine");
  const int32_t line = s.curLine;
  ++s.curLine;
  s.curCol = 0;
  const kal::LineText t = kal::Ending(state, text ? text : "", length);
  uint16_t infoFlags = 0;
  bool endsParagraph = t.crEnding;
  if (!t.crEnding && length > 0) {
    const char lastChar = text[length - 1];
    if (lastChar == s.paraEndChar) endsParagraph = true;
    if (lastChar == s.cellEndChar) infoFlags = kal::LI_CELL_END;
    if (lastChar == kal::kRowBreakChar) infoFlags = kal::LI_ROW_END;
  }
  kal::FillLine(state, line, text, t.length, t.crEnding && s.wordWrap, fontId, paraId, cellId,
                frameId, infoFlags, endsParagraph);
  if (repaint) kal::RepaintForHost(state);
  return 1;
}

// The buffers must hold the whole line: length + 1 bytes of text, one id per character.
int16_t KALGETLINE(HWND hwnd, int32_t line, char* text, int16_t* fontIds) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  const kal::LineRecord* rec = kal::Line(state, line);
  if (!rec) return -1;
  if (text) {
    if (rec->length > 0 && rec->text)
      std::memcpy(text, rec->text, static_cast<size_t>(rec->length));
    text[rec->length] = 0;
  }
  if (fontIds)
    for (int16_t i = 0; i < rec->length; ++i) fontIds[i] = kal::CharFontIdAt(state, line, i);
  return rec->length;
}

int16_t GETKALLINE(HWND hwnd, int32_t line, char* text, uint8_t* byteIds) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  const kal::LineRecord* rec = kal::Line(state, line);
  if (!rec) return -1;
  const int16_t length = KALGETLINE(hwnd, line, text, nullptr);
  if (byteIds)
    for (int16_t i = 0; i < length; ++i)
      byteIds[i] = static_cast<uint8_t>(kal::CharFontIdAt(state, line, i));
  return length;
}

int16_t KALSETLINE(HWND hwnd, int32_t line, const char* text, const int16_t* fontIds) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  WindowState& s = *state;
  if (line == s.lineCount) {
    if (!kal::RoomForLines(state, 1, "SetKalLine") || !kal::InitLineRecord(state, s.lineCount))
      return 0;
    ++s.lineCount;
    kal::ShiftSectionLines(state, line - 1, 1);
  }
  kal::LineRecord* rec = kal::Line(state, line);
  if (!rec) return 1;
  const int16_t length = static_cast<int16_t>(text ? strnlen(text, kal::kSetLineLimit) : 0);
  const int16_t oldLength = rec->length;
  // The ids the line will have: the old ones, then the font of the old last character (0 for
  // an empty line or a picture), then the host's valid ones.
  int16_t ids[kal::kSetLineLimit] = {};
  int16_t fill = kal::CharFontIdAt(state, line, static_cast<int16_t>(oldLength - 1));
  if (kal::ValidFont(state, fill) && (s.fontTable.items[fill].styleBits & kal::CS_PICTURE))
    fill = 0;
  for (int16_t i = 0; i < length; ++i) {
    ids[i] = i < oldLength ? kal::CharFontIdAt(state, line, i) : fill;
    if (fontIds && kal::ValidFont(state, fontIds[i])) ids[i] = fontIds[i];
  }
  kal::LineAlloc(state, line, oldLength, length);
  rec = kal::Line(state, line);
  if (length > 0 && rec->text) {
    std::memcpy(rec->text, text, static_cast<size_t>(length));
    kal::SetCharFontIds(state, line, 0, length, ids);
    kal::ReleaseLineCfmtArray(state, line);
  }
  s.modifyCount = static_cast<int16_t>(s.modifyCount + 1);
  return 1;
}

int16_t SETKALLINE(HWND hwnd, int32_t line, const char* text, const uint8_t* byteIds) {
  if (!byteIds) return KALSETLINE(hwnd, line, text, nullptr);
  int16_t ids[kal::kSetLineLimit] = {};
  const size_t length = text ? strnlen(text, kal::kSetLineLimit) : 0;
  for (size_t i = 0; i < length; ++i) ids[i] = byteIds[i];
  return KALSETLINE(hwnd, line, text, ids);
}

int16_t KALGETLINEINFO(HWND hwnd, int32_t line, int16_t* paraId, int16_t* cellId, int16_t* frameId,
                       int16_t* x, int16_t* y, int16_t* height, uint32_t* lineFlags,
                       uint16_t* lineInfoFlags) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const kal::LineRecord* rec = kal::Line(state, line);
  if (!rec) return 0;
  if (paraId) *paraId = rec->paraId;
  if (cellId) *cellId = rec->cellId;
  if (frameId) *frameId = rec->paraFrameId;
  if (x) *x = rec->lineX;
  if (y) *y = rec->lineY;
  if (height) *height = rec->lineHeight;
  if (lineFlags) *lineFlags = rec->lineFlags;
  if (lineInfoFlags) *lineInfoFlags = rec->lineInfo ? rec->lineInfo->lineInfoFlags : 0;
  return 1;
}

}  // extern "C"
