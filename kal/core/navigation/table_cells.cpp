// Moving between the cells of a table.
#include "core/navigation/table_cells.h"

namespace kal {

// Finds no next cell for now (0), so the Tab key inserts a tab in a cell.
int16_t FindNextCellLines(WindowState*) { return 0; }

}  // namespace kal
