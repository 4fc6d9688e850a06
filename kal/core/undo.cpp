// The window's undo list.
#include "undo.h"

namespace kal {

// Steps are not recorded yet: the list stays empty.
void SaveUndo(WindowState*, int32_t, int16_t, int32_t, int16_t, char) {}

// Nothing is recorded yet, so nothing is reversed.
int16_t Undo(WindowState*) { return 1; }

int16_t FreeUndo(WindowState* state) {
  int count = state->undoCount;
  if (count > 20) count = 20;
  for (int i = 0; i < count; ++i) {
    if (!!state->undoText[i]) GlobalFree(state->undoText[i]);
    if (!!state->undoFontIds[i]) GlobalFree(state->undoFontIds[i]);
    state->undoText[i] = HGLOBAL{};
    state->undoFontIds[i] = HGLOBAL{};
  }
  state->undoCount = 0;
  return 1;
}

}  // namespace kal
