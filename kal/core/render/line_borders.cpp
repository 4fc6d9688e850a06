// The border bits of a line of a bordered paragraph.
#include "core/render/line_borders.h"

#include "core/layout/geometry.h"
#include "core/text/line_store.h"

namespace kal {

int16_t CollectLineBorders(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  if (!rec) return 1;
  if (rec->lineFlags & LF_TOP_BORDER) state->lineBorderBits |= 0x10;
  if (rec->lineFlags & LF_BOTTOM_BORDER) state->lineBorderBits |= 0x20;
  if (const ParaFormat* format = LineParaFormat(state, line))
    state->lineBorderBits |= format->flags & 0x3C0;
  return 1;
}

}  // namespace kal
