// The commands of copying and moving blocks.
#include "core/blocks/block_copy.h"
#include "core/dispatch/commands.h"

namespace kal {

namespace {

int16_t CopyOrMoveBlock(WindowState* state, int16_t move) {
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (state->blockMode == 1) return CopyOrMoveLineBlock(state, move);
  if (state->blockMode == 2) return CopyOrMoveCharBlock(state, move);
  return 1;
}

int16_t CopyLineBlock(WindowState* state) { return CopyOrMoveBlock(state, 0); }
int16_t MoveLineBlock(WindowState* state) { return CopyOrMoveBlock(state, 1); }

constexpr CommandRow kBlockCommands[] = {
    {623, CopyLineBlock, true, Edit, nullptr, true},
    {624, MoveLineBlock, true, Edit, nullptr, true},
};

}  // namespace

std::span<const CommandRow> BlockCommands() { return kBlockCommands; }

}  // namespace kal
