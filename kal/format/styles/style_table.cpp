// The window's table of style items: finding an item, and handing out a new one.
#include <algorithm>

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/window/record_tables.h"
#include "format/styles/style_sheet.h"

namespace kal {

namespace {

bool InTable(const WindowState* state, int16_t id) {
  const Table<StyleItem>& t = state->styleItems;
  return t.items && id >= 0 && id < t.count && id < t.capacity;
}

}  // namespace

StyleItem* StyleAt(WindowState* state, int16_t id) {
  return state && InTable(state, id) ? &state->styleItems.items[id] : nullptr;
}

const StyleItem* StyleAt(const WindowState* state, int16_t id) {
  return state && InTable(state, id) ? &state->styleItems.items[id] : nullptr;
}

const StyleItem& StyleOrBlank(const WindowState* state, int16_t id) {
  static const StyleItem blank = [] {
    StyleItem item{};
    item.bkColor = 0x00FFFFFF;
    return item;
  }();
  const StyleItem* item = StyleAt(state, id);
  return item ? *item : blank;
}

void CopyStyleName(const StyleItem& item, char (&out)[kStyleNameChars + 1]) {
  lstrcpyn(out, item.name, sizeof out);
}

int16_t FindStyleByName(const WindowState* state, const char* name) {
  if (!state || !name) return -1;
  const Table<StyleItem>& t = state->styleItems;
  for (int16_t i = 0; InTable(state, i); ++i) {
    const StyleItem& item = t.items[i];
    char stored[kStyleNameChars + 1];
    CopyStyleName(item, stored);
    if (item.inUse && lstrcmpi(stored, name) == 0) return i;
  }
  return -1;
}

int16_t NewStyleItem(WindowState* state) {
  if (!state || !state->styleItems.items) return -1;
  Table<StyleItem>& t = state->styleItems;
  // Items 0 and 1 are the standing ones and are never handed out.
  for (int16_t i = 2; InTable(state, i); ++i) {
    if (!t.items[i].inUse) {
      t.items[i] = StyleItem{};
      return i;
    }
  }
  if (t.count >= t.capacity) {
    // A full table grows by half up to its cap; a block that cannot be had leaves it full.
    const int grown = std::min(t.capacity + t.capacity / 2, static_cast<int>(kStyleTableMax));
    if (grown > t.capacity) GrowRecordTable(t, grown);
  }
  if (t.count >= t.capacity) {
    ReportError(state, kMsgStyleSheetOutOfMemory, nullptr);
    return -1;
  }
  const int16_t id = t.count++;
  t.items[id] = StyleItem{};
  return id;
}

}  // namespace kal
