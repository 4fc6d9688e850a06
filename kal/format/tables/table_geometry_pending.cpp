// Call points of the neighbour search by right edge, which comes with the table geometry:
// until then no neighbour is found, so a column range marks the selected cells alone.
#include "format/tables/table_geometry.h"

namespace kal {

int16_t CellAboveByPos(WindowState*, int16_t) { return -1; }
int16_t CellBelowByPos(WindowState*, int16_t) { return -1; }

}  // namespace kal
