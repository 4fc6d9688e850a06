// Splitting a panel's page records when the panel goes on on another page: records below
// the part that fits move to the new panel instance, records across it are cut at a whole
// line. Schedule panels move their hour rows first and then stack each hour's entries
// under their row's new place.
#include <algorithm>
#include <vector>

#include "store/pages.h"
#include "store/record_store.h"

namespace vlrpt {

namespace {

// The hour rows of one panel instance that the entries are placed against: a day's 24 rows
// and its closing row. Rows past these still move; their entries go with the last one kept.
constexpr size_t kHourRows = 25;

struct HourRow {
  int32_t oldTop, newTop;
};

struct Splitter {
  RecordStore* store;
  const PageIndexRecord& old;
  int16_t newCode;
  int32_t step;
  int32_t limit;

  bool Belongs(const data_entry& r) const {
    return r.pageCounter == old.pageCounter && r.code == old.code && r.panel == old.panel;
  }

  bool Load(int32_t i, data_entry* r) const {
    const void* p = GetStoredRecord(store, i);
    if (!p) return false;
    *r = *static_cast<const data_entry*>(p);
    return true;
  }

  void MoveTo(data_entry& r, int32_t top) const {
    const int32_t height = r.bottom - r.top;
    r.code = newCode;
    r.top = top;
    r.bottom = top + height;
  }

  // Cuts r at the limit; its continuation starts at `top`. Answers the continuation's bottom.
  int32_t Cut(int32_t i, data_entry& r, int32_t top) const {
    const int32_t lines = step ? (limit - r.top) / step : 0;
    data_entry copy = r;
    copy.code = newCode;
    copy.firstLine = static_cast<int16_t>(r.firstLine + lines);
    copy.top = top;
    copy.bottom = top + (r.bottom - r.top) - lines * step;
    r.bottom = limit;
    ReplaceStoredRecord(store, i, &r);
    InsertStoredRecord(store, i + 1, &copy);
    return copy.bottom;
  }

  // The plain split over the records of the panel (of one record kind when kind >= 0).
  // Answers the y below the moved records; rows, when given, collects each record's tops.
  int32_t Plain(int32_t y, int kind, std::vector<HourRow>* rows) const {
    int32_t prev = -1;
    data_entry r;
    for (int32_t i = 0; Load(i, &r); ++i) {
      if (!Belongs(r) || (kind >= 0 && r.kind != kind)) continue;
      const int32_t oldTop = r.top;
      int32_t newTop = oldTop;
      if (r.top > limit || (r.bottom > limit && r.top + 2 * step > limit)) {
        if (r.top <= limit && prev >= 0) {
          data_entry p;
          if (Load(prev, &p)) {
            p.bottom = limit;
            ReplaceStoredRecord(store, prev, &p);
          }
        }
        MoveTo(r, y);
        ReplaceStoredRecord(store, i, &r);
        newTop = y;
        y = r.bottom;
      } else if (r.bottom > limit) {
        newTop = y;
        y = Cut(i, r, y);
        prev = i;
        ++i;  // past the continuation
        if (rows && rows->size() < kHourRows) rows->push_back({oldTop, newTop});
        continue;
      }
      prev = i;
      if (rows && rows->size() < kHourRows) rows->push_back({oldTop, newTop});
    }
    return y;
  }
};

}  // namespace

int16_t SplitRecordAcrossPanels(RecordStore* records, PageIndexRecord* old,
                                PageIndexRecord* next, int16_t step) {
  if (!records || !old || !next) return 1;
  Splitter s{records, *old, next->code, step, old->bottom - old->top};
  if (old->code / 1000 != 2) {
    next->bottom = s.Plain(next->top, -1, nullptr);
    return 1;
  }
  std::vector<HourRow> rows;
  const int32_t y = s.Plain(next->top, 8, &rows);
  if (rows.empty()) {
    next->bottom = s.Plain(next->top, -1, nullptr);
    return 1;
  }
  int32_t latest = old->latestEnd;
  bool moved = false;
  data_entry r;
  for (int32_t i = 0; s.Load(i, &r); ++i) {
    if (!s.Belongs(r) || r.kind != 1) continue;
    size_t row = 0;
    for (size_t k = 0; k < rows.size(); ++k)
      if (rows[k].oldTop <= r.top) row = k;
    if (r.top > s.limit) {
      if (!moved) next->latestEnd = latest;
      moved = true;
      s.MoveTo(r, rows[row].newTop + r.mark * step);
      ReplaceStoredRecord(records, i, &r);
      rows[row].newTop = r.bottom;
    } else if (r.bottom > s.limit) {
      rows[row].newTop = s.Cut(i, r, rows[row].newTop);
      ++i;
    } else {
      latest = std::max(latest, static_cast<int32_t>(r.endMinute));
    }
  }
  if (!moved) next->latestEnd = latest;
  next->bottom = y;
  return 1;
}

}  // namespace vlrpt
