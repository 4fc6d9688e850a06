// The cursor-move commands that need more than their move routine. Each key also comes with Shift,
// which extends the selection (the routines begin with BeginShiftSelection); none of them changes
// text.
#include "core/dispatch/command_routines.h"
#include "core/mouse/mouse.h"
#include "core/navigation/moves.h"

namespace kal {

int16_t PageUpKey(WindowState* state) { return PageUp(state, 1); }
int16_t PageDownKey(WindowState* state) { return PageDown(state, 1); }
int16_t PrevWordKey(WindowState* state) {
  // Ctrl+Backspace calls PrevWord without the selection step; the key takes it here.
  BeginShiftSelection(state);
  return PrevWord(state, 1);
}

}  // namespace kal
