// The commands of copying and moving blocks.
#include "commands.h"

namespace kal {

std::span<const CommandRow> BlockCommands() { return {}; }

}  // namespace kal
