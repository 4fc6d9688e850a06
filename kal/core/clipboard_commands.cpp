// The commands of cut, copy and paste.
#include "commands.h"

namespace kal {

std::span<const CommandRow> ClipboardCommands() { return {}; }

}  // namespace kal
