// Cell borders and shading: the host calls, and the menu commands that run them with their
// dialogs. The values pass through the caret cell's record, which the dialogs write.
#include <algorithm>

#include "core/dispatch/command_routines.h"
#include "core/resources/param_dialog.h"
#include "core/window/control_window.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_records.h"
#include "kal.h"

namespace kal {

int16_t CellBorderCommand(WindowState* state) {
  KALCELLBORDER(state->hWnd, 0, 0, 0, 0, 0, 1);
  return 1;
}
int16_t CellShadingCommand(WindowState* state) {
  KALCELLSHADING(state->hWnd, 0, 0, 1);
  return 1;
}

}  // namespace kal

using namespace kal;

extern "C" {

int16_t KALCELLBORDER(HWND hwnd, int16_t kind, int16_t top, int16_t bottom, int16_t left,
                      int16_t right, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!CellsAtCaretOrBlock(state)) return 1;
  if (kind == 4 && CaretCellId(state) == 0) return 1;
  // The values pass through the caret cell: the call or the dialog writes them there, they
  // are taken as the template, and the cell's own come back.
  CellRecord& caret = CaretTemplate(state);
  const int16_t saved[] = {caret.borderTop, caret.borderBottom, caret.borderLeft,
                           caret.borderRight};
  int16_t range = 0;
  if (kind > 0) {
    range = RangeOfKind(kind);
    if (range) {
      caret.borderTop = top;
      caret.borderBottom = bottom;
      caret.borderLeft = left;
      caret.borderRight = right;
    }
  } else {
    range = std::max<int16_t>(RunParamDialog(state, "CellBorderParam", CELLBORDERPARAM, 0), 0);
  }
  int16_t widths[4];
  for (int i = 0; i < 4; ++i) {
    widths[i] = caret.*kBorderSides[i].width;
    caret.*kBorderSides[i].width = saved[i];
  }
  if (range == 0) return 1;
  if (!ApplyToSelectedCells(state, range)) return 0;
  // A negative template width leaves its side as it is; 0 takes the side away.
  ForEachMarkedCell(state, [&](CellRecord& cell) {
    for (int i = 0; i < 4; ++i) {
      if (widths[i] < 0) continue;
      cell.*kBorderSides[i].width = widths[i];
      const int sides = widths[i] > 0 ? cell.borderSides | kBorderSides[i].bit
                                      : cell.borderSides & ~kBorderSides[i].bit;
      cell.borderSides = static_cast<int16_t>(sides);
    }
  });
  return CellsChanged(state, repaint);
}

int16_t KALCELLSHADING(HWND hwnd, int16_t kind, int16_t percent, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!CellsAtCaretOrBlock(state)) return 1;
  int16_t range = 0;
  int16_t shading = 0;
  if (kind <= 0) {
    const int16_t saved = CaretTemplate(state).shading;
    range = std::max<int16_t>(RunParamDialog(state, "CellShadingParam", CELLSHADINGPARAM, 0), 0);
    CellRecord& caret = CaretTemplate(state);
    shading = caret.shading;
    caret.shading = saved;
  } else {
    shading = std::clamp<int16_t>(percent, 0, 100);
    range = RangeOfKind(kind);
  }
  if (range == 0) return 1;
  if (!ApplyToSelectedCells(state, range)) return 0;
  state->blockMode = 0;
  ForEachMarkedCell(state, [&](CellRecord& cell) { cell.shading = shading; });
  return CellsChanged(state, repaint);
}

}  // extern "C"
