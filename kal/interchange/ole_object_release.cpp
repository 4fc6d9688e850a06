// Releasing the embedded object of a font-table slot.
#include "interchange/interchange.h"

namespace kal {

// For now no slot holds a live object (none is created yet): the slot only forgets it.
int16_t ReleaseOleObject(WindowState* state, int16_t slot) {
  if (!state || !state->fontTable.items || slot < 0 || slot >= state->fontTable.capacity) return 1;
  FontEntry& f = state->fontTable.items[slot];
  f.oleObject = nullptr;
  f.clientSite = nullptr;
  f.objectKind = 0;
  return 1;
}

}  // namespace kal
