// What the files of the font slots share among themselves.
#pragma once

#include <cstdint>

#include "format/fonts/font_slots.h"

namespace kal {

constexpr int kWidthBytes = 256 * sizeof(int16_t);

inline bool ValidSlot(const WindowState* state, int16_t slot) {
  return state && state->fontTable.items && slot >= 0 && slot < state->fontTable.capacity &&
         slot <= kMaxFontSlots;
}
inline HFONT SystemFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// Lets go of the slot's font: a shared one gives back its use, an own one is deleted. The
// system font is selected into the window's DC first, so no font in use is deleted.
void ReleaseSlotFont(WindowState* state, FontEntry& f);
// Gives the slot its two width tables when it has none; false when memory runs out.
bool EnsureWidthTables(WindowState* state, int16_t slot);
// Selects slot 0's font into the window's DC as the default font (when it has one).
void SelectDefaultFont(WindowState* state);
// Moves the format made in slot `from` into slot `to` (whose own is freed first); `from` ends
// free. The two slots swap their width tables, so that `to` keeps the measured ones.
void MoveSlotFormat(WindowState* state, int16_t from, int16_t to);

}  // namespace kal
