// The line commands. Not built yet: each answers without changing the document.
#include "commands.h"
#include "line_commands.h"

namespace kal {

int16_t InsertLineAfter(WindowState*) { return 1; }
int16_t InsertLineBefore(WindowState*) { return 1; }
int16_t DeleteLine(WindowState*) { return 1; }
int16_t KalSplitLine(WindowState*, int16_t) { return 0; }
int16_t KalJoinLine(WindowState*) { return 1; }

std::span<const CommandRow> LineCommands() { return {}; }

}  // namespace kal
