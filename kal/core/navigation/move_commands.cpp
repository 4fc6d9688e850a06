// The commands of the cursor moves. Each key also comes with Shift, which extends the
// selection (the routines begin with BeginShiftSelection); none of them changes text.
#include "core/dispatch/commands.h"
#include "core/mouse/mouse.h"
#include "core/navigation/moves.h"

namespace kal {

namespace {

int16_t PageUpKey(WindowState* state) { return PageUp(state, 1); }
int16_t PageDownKey(WindowState* state) { return PageDown(state, 1); }
int16_t PrevWordKey(WindowState* state) {
  // Ctrl+Backspace calls PrevWord without the selection step; the key takes it here.
  BeginShiftSelection(state);
  return PrevWord(state, 1);
}

constexpr CommandRow kMoveCommands[] = {
    {600, PageUpKey, true, Always, nullptr},     {601, PageDownKey, true, Always, nullptr},
    {602, LineUp, true, Always, nullptr},        {603, LineDown, true, Always, nullptr},
    {604, CharLeft, true, Always, nullptr},      {605, CharRight, true, Always, nullptr},
    {609, PrevTabStop, true, Always, nullptr},   {610, LineBegin, true, Always, nullptr},
    {611, LineEnd, true, Always, nullptr},       {612, FileTop, true, Always, nullptr},
    {613, FileBottom, true, Always, nullptr},    {620, NextWord, true, Always, nullptr},
    {621, PrevWordKey, true, Always, nullptr},   {715, LineStartOrUp, true, Always, nullptr},
    {716, NextLineStart, true, Always, nullptr},
};

}  // namespace

std::span<const CommandRow> MoveCommands() { return kMoveCommands; }

}  // namespace kal
