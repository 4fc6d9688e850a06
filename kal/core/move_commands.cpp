// The commands of the cursor moves and scroll steps.
#include "commands.h"

namespace kal {

std::span<const CommandRow> MoveCommands() { return {}; }

}  // namespace kal
