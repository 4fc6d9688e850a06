// Giving a font the paragraph style of its paragraph. The style items' own attributes are
// layered on when styles are recorded; here the font takes the style's id, so that equal
// fonts of one style share one slot.
#include "format/format.h"

#include "format/fonts/font_slots.h"

namespace kal {

int16_t SetFontParaStyle(WindowState* state, int16_t fontId, int16_t paraStyle) {
  Table<FontEntry>& fonts = state->fontTable;
  if (!fonts.items || fontId < 0 || fontId >= fonts.count || fontId > fonts.capacity) return fontId;
  FontEntry& slot = fonts.items[fontId];
  if (slot.paraStyleId == paraStyle) return fontId;
  if (slot.styleBits & CS_PICTURE) {
    slot.paraStyleId = paraStyle;
    return fontId;
  }
  const FontEntry copy = slot;  // the slot may move while a new one is made
  return FindOrAddFont(state, state->hDC, fontId, copy.face, copy.pointSize, copy.styleBits,
                       copy.textColor, copy.bkColor, copy.fieldKind, copy.charAuxId, copy.aux1Id,
                       copy.charStyleId, paraStyle);
}

}  // namespace kal
