// Looking up row and cell records by id.
#include "format/tables/table_records.h"

namespace kal {

namespace {

template <class Entry>
Entry* RecordAt(const Table<Entry>& t, int32_t id) {
  if (!t.items || id < 1 || id >= t.count || id > t.capacity) return nullptr;
  return &t.items[id];
}

}  // namespace

CellRecord* CellAt(WindowState* state, int32_t id) { return RecordAt(state->cells, id); }
const CellRecord* CellAt(const WindowState* state, int32_t id) { return RecordAt(state->cells, id); }
RowRecord* RowAt(WindowState* state, int32_t id) { return RecordAt(state->rows, id); }
const RowRecord* RowAt(const WindowState* state, int32_t id) { return RecordAt(state->rows, id); }
int16_t RelinkTables(WindowState*) { return 1; }

}  // namespace kal
