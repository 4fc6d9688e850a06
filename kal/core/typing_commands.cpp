// The commands of the typing keys and of undo.
#include "commands.h"

namespace kal {

std::span<const CommandRow> TypingCommands() { return {}; }

}  // namespace kal
