// The commands of the selection toggle.
#include "core/dispatch/commands.h"
#include "core/mouse/mouse.h"

namespace kal {

namespace {

constexpr CommandRow kMouseCommands[] = {
    {622, ToggleLineBlock, true, Always, nullptr, false},
};

}  // namespace

std::span<const CommandRow> MouseCommands() { return kMouseCommands; }

}  // namespace kal
