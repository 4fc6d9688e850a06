// The table commands of the menu: the table calls with the arguments the menu gives them.
#include "core/dispatch/command_routines.h"
#include "kal.h"

namespace kal {

int16_t InsertTableCommand(WindowState* state) { return KALCREATETABLE(state->hWnd, -1, -1, 1); }
int16_t InsertRowCommand(WindowState* state) { return KALINSERTTABLEROW(state->hWnd, 1, 1); }
int16_t DeleteCellsCommand(WindowState* state) { return KALDELETECELLS(state->hWnd, 0, 1); }
int16_t InsertColumnCommand(WindowState* state) { return KALINSERTTABLECOL(state->hWnd, 1, 1, 1); }

}  // namespace kal
