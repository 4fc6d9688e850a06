// Marker lines: a line of its own holding one control character.
#include "core/text/marker_line.h"

#include "core/text/line_store.h"
#include "core/library/report.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {}  // namespace

int16_t InsertMarkerLine(WindowState* state, int32_t line, char character, int16_t fontId,
                         int16_t paraId, uint16_t infoFlags, int16_t cellId) {
  if (!state || !state->lineTable || line < 0 || line > state->lineCount) return 0;
  if (!RoomForLines(state, 1, "InsertMarkerLine")) return 0;
  const int32_t before = state->lineCount;
  MoveLineSlots(state, line, 1, 'B');
  LineRecord* rec = state->lineCount == before + 1 ? Line(state, line) : nullptr;
  if (!rec) return 0;  // no line record could be had (reported by the store)

  LineAlloc(state, line, 0, 1);
  rec->text[0] = character;
  // One character: the line stays compact with the font id of that character.
  const bool validFont = fontId >= 0 && fontId < state->fontTable.count;
  rec->lineFontId = validFont ? fontId : 0;
  if (paraId >= 0 && paraId < state->paraFormats.count) rec->paraId = paraId;
  if (cellId >= 0 && cellId < state->cells.count) rec->cellId = cellId;
  if (character == kParaEndChar || character == kCellEndChar) rec->lineFlags |= LF_ENDS_PARAGRAPH;
  // Without memory for the layout record the line is kept without one.
  if (infoFlags && AllocLineInfo(state, line)) rec->lineInfo->lineInfoFlags = infoFlags;
  return 1;
}

}  // namespace kal
