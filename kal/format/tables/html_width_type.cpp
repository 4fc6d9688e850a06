// KALHTMLCELLWIDTHFLAG: how the chosen cells of an HTML-style table take their width: best
// fit from their text, their current width in twips, or as a percentage of the table's.
#include <algorithm>

#include "core/resources/param_dialog.h"
#include "core/window/control_window.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_edit.h"
#include "format/tables/table_records.h"
#include "kal.h"

using namespace kal;

extern "C" int16_t KALHTMLCELLWIDTHFLAG(HWND hwnd, int16_t kind, uint16_t widthType,
                                        int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!CellsAtCaretOrBlock(state)) return 1;
  int16_t range = 0;
  if (kind > 0) {
    range = RangeOfKind(kind);
  } else {
    state->dialogValue = static_cast<int16_t>(CaretTemplate(state).cellFlags);
    range =
        std::max<int16_t>(RunParamDialog(state, "CellWidthFlagParam", CELLWIDTHFLAGPARAM, 0), 0);
    widthType = static_cast<uint16_t>(state->dialogValue);
  }
  if (range == 0) return 1;
  if (widthType != 0 && widthType != kCellFixedWidth && widthType != kCellPercentWidth) return 0;
  if (!ApplyToSelectedCells(state, range)) return 0;
  state->blockMode = 0;
  // A percentage width also marks the cell automatic, so that the layout measures it.
  const uint16_t flags = widthType == kCellPercentWidth ? widthType | kCellAutoWidth : widthType;
  ForEachMarkedCell(state, [&](CellRecord& cell) {
    cell.cellFlags = static_cast<uint16_t>((cell.cellFlags & ~kCellWidthTypes) | flags);
  });
  return CellsChanged(state, repaint);
}
