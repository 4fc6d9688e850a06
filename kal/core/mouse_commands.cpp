// The commands of the line-block toggle.
#include "commands.h"

namespace kal {

std::span<const CommandRow> MouseCommands() { return {}; }

}  // namespace kal
