// Hyperlink fonts: a slot with the hyperlink style while the mask asks for it, or, when the
// mask is empty, names pictures or shares a bit with the slot, a text font in the hyperlink
// colour or a picture slot carrying the whole mask.
#include "core/mouse/hyperlink_font.h"

namespace kal {

int16_t IsHyperlinkFont(WindowState* state, int16_t fontId) {
  if (!state || !state->fontTable.items || fontId < 0 || fontId >= state->fontTable.count ||
      fontId >= state->fontTable.capacity)
    return 0;
  const FontEntry& slot = state->fontTable.items[fontId];
  const uint16_t style = slot.styleBits;
  const uint16_t mask = state->hyperlinkStyles;
  if ((style & CS_HYPERLINK) && (mask & CS_HYPERLINK)) return 1;
  if (mask != 0 && !(mask & CS_PICTURE) && !(mask & style)) return 0;
  if (!(style & CS_PICTURE))
    return slot.textColor == state->hyperlinkColor && !(mask & CS_HYPERLINK) ? 1 : 0;
  return mask != 0 && (style & mask) == mask ? 1 : 0;
}

}  // namespace kal
