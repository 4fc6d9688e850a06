// The commands of cut, copy and paste.
#include "core/blocks/clipboard.h"
#include "core/dispatch/commands.h"

namespace kal {

namespace {

int16_t Cut(WindowState* state) { return CopyToClipboard(state, 628, 1); }
int16_t Copy(WindowState* state) { return CopyToClipboard(state, 629, 1); }
int16_t Paste(WindowState* state) { return CopyFromClipboard(state, 0); }

constexpr CommandRow kClipboardCommands[] = {
    {628, Cut, true, Edit, nullptr, true},
    {629, Copy, true, Always, nullptr, false},
    {630, Paste, true, Edit, nullptr, true},
};

}  // namespace

std::span<const CommandRow> ClipboardCommands() { return kClipboardCommands; }

}  // namespace kal
