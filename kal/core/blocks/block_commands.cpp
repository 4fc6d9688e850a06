// The block commands: copying and moving blocks, and Select All.
#include "core/blocks/block_copy.h"
#include "core/dispatch/command_routines.h"
#include "core/dispatch/commands.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"

namespace kal {

namespace {

int16_t CopyOrMoveBlock(WindowState* state, int16_t move) {
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (state->blockMode == 1) return CopyOrMoveLineBlock(state, move);
  if (state->blockMode == 2) return CopyOrMoveCharBlock(state, move);
  return 1;
}

}  // namespace

int16_t CopyLineBlock(WindowState* state) { return CopyOrMoveBlock(state, 0); }
int16_t MoveLineBlock(WindowState* state) { return CopyOrMoveBlock(state, 1); }

// The whole document as a character block, from its start to the end of its last line.
int16_t SelectAll(WindowState* state) {
  const LineRecord* last = Line(state, state->lineCount - 1);
  state->blockMode = 2;
  state->blockBeginLine = 0;
  state->blockBeginCol = 0;
  state->blockEndLine = state->lineCount > 0 ? state->lineCount - 1 : 0;
  state->blockEndCol = last ? last->length : 0;
  PaintWindow(state);
  return 1;
}

bool AnyBlock(const WindowState* state) { return state->blockMode == 1 || state->blockMode == 2; }
bool EditAnyBlock(const WindowState* state) { return Edit(state) && AnyBlock(state); }
bool EditLineBlock(const WindowState* state) { return Edit(state) && state->blockMode == 1; }

}  // namespace kal
