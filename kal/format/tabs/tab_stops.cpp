// The window's array of tab tables: equal tables are shared, new ones appended, and when the
// array is full a table that nothing names any more is taken again.
#include "format/tabs/tab_stops.h"

#include <algorithm>
#include <vector>

#include "core/text/line_store.h"
#include "core/library/report.h"
#include "format/parafmt/para_format.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

int16_t StopCount(const TabTable& t) {
  return static_cast<int16_t>(std::clamp<int16_t>(t.count, 0, kMaxTabStops));
}

// Tables the array really holds: the count kept within the allocation and 300.
int16_t TablesInUse(const WindowState* state) {
  const Table<TabTable>& tabs = state->tabTables;
  if (!tabs.items) return 0;
  const int16_t cap = std::min<int16_t>(tabs.capacity, kTabTables);
  return std::clamp<int16_t>(tabs.count, 0, cap);
}

// Empties and answers the first table from 1 upward that no paragraph format and no style
// item names, after paragraph formats that no line uses have let go of their tables; 0 when
// every table is named. Style items are looked at as well, so that a recorded style keeps
// its stops.
int16_t CollectTabTable(WindowState* state) {
  Table<ParaFormat>& formats = state->paraFormats;
  const int16_t formatCount = formats.items ? std::max<int16_t>(formats.count, 0) : 0;
  std::vector<bool> usedFormat(static_cast<size_t>(formatCount), false);
  for (int32_t l = 0; l < state->lineCount; ++l) {
    const LineRecord* line = Line(state, l);
    if (line && line->paraId >= 0 && line->paraId < formatCount) usedFormat[line->paraId] = true;
  }
  for (int16_t id = 1; id < formatCount; ++id)
    if (!usedFormat[id]) formats.items[id].tabId = 0;

  const int16_t tableCount = TablesInUse(state);
  std::vector<bool> named(static_cast<size_t>(tableCount), false);
  auto mark = [&](int16_t tabId) {
    if (tabId >= 0 && tabId < tableCount) named[tabId] = true;
  };
  for (int16_t id = 0; id < formatCount; ++id) mark(formats.items[id].tabId);
  const Table<StyleItem>& styles = state->styleItems;
  if (styles.items)
    for (int16_t i = 0; i < std::max<int16_t>(styles.count, 0); ++i)
      if (styles.items[i].inUse) mark(styles.items[i].tabId);

  for (int16_t id = 1; id < tableCount; ++id) {
    if (!named[id]) {
      state->tabTables.items[id].count = 0;
      return id;
    }
  }
  return 0;
}

}  // namespace

bool TabTablesEqual(const TabTable& a, const TabTable& b) {
  if (a.count != b.count) return false;
  for (int16_t i = 0; i < StopCount(a); ++i) {
    if (a.positions[i] != b.positions[i] || a.types[i] != b.types[i] ||
        a.leaders[i] != b.leaders[i])
      return false;
  }
  return true;
}

TabTable CopyTabTable(const WindowState* state, int16_t tabId) {
  TabTable copy{};
  if (tabId >= 0 && tabId < TablesInUse(state)) {
    copy = state->tabTables.items[tabId];
    copy.count = StopCount(copy);
  }
  return copy;
}

int16_t LineTabId(WindowState* state, int32_t line) {
  const LineRecord* rec = line >= 0 ? Line(state, line) : nullptr;
  const Table<ParaFormat>& formats = state->paraFormats;
  if (!rec || !formats.items || rec->paraId < 0 || rec->paraId >= formats.count) return 0;
  return formats.items[rec->paraId].tabId;
}

int16_t FindOrMakeTabId(WindowState* state, int16_t currentId, const TabTable* table) {
  if (!table || StopCount(*table) == 0) return 0;
  TabTable t = *table;
  t.count = StopCount(t);

  Table<TabTable>& tabs = state->tabTables;
  const int16_t count = TablesInUse(state);
  for (int16_t id = 0; id < count; ++id)
    if (TabTablesEqual(tabs.items[id], t)) return id;
  if (!tabs.items) return currentId;

  int16_t chosen = 0;
  if (count < std::min<int16_t>(tabs.capacity, kTabTables)) {
    chosen = count;
    tabs.count = static_cast<int16_t>(count + 1);
  } else {
    // Table 0 stays the empty table: reuse starts at 1.
    for (int16_t id = 1; id < count && !chosen; ++id)
      if (tabs.items[id].count == 0) chosen = id;
    if (!chosen) chosen = CollectTabTable(state);
    if (!chosen) {
      ReportError(state, kMsgTabTableFull, nullptr);
      return currentId;
    }
  }
  tabs.items[chosen] = t;
  return chosen;
}

int16_t EditedStyleTabId(const WindowState* state) {
  const StyleItem* style = EditedParaStyle(state);
  return style ? style->tabId : -1;
}

}  // namespace kal
