/*
 * Holds a list's items with its selection, scroll position and row heights, and does the sorting,
 * searching and marking on them. In single mode the selection is `current` alone; in the other
 * modes it is each item's `selected` flag. Insert and Remove shift the stored indexes so that they
 * stay with their items. No window is known here, so callers pass in the view height.
 */
#include "controls/list_model.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

int CompareText(const std::string& a, const std::string& b) {
  return lstrcmpi(a.c_str(), b.c_str());
}

bool PrefixMatches(const std::string& item, const char* prefix) {
  size_t n = strlen(prefix);
  if (item.size() < n) return false;
  std::string head = item.substr(0, n);
  return lstrcmpi(head.c_str(), prefix) == 0;
}

}  // namespace

// Binary search that goes right on a tie, so equals keep the order they were added in. Adding "b"
// to A, B, B, C: mid 2 ties and lo becomes 3, mid 3 is C and hi becomes 3, so the answer is 3.
int ListModel::SortedPosition(const ListItem& item) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int order;
    if (hasStrings) {
      order = CompareText(item.text, At(mid).text);
    } else if (compare) {
      order = compare(item, At(mid), mid);
    } else {
      return Count();
    }
    if (order < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int ListModel::Insert(int index, ListItem item) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return LB_ERR;
  if (Count() >= kMaxItems) return LB_ERRSPACE;
  if (mode == SelectMode::Single) item.selected = false;
  items_.insert(items_.begin() + index, std::move(item));
  // The item that was at `index` moves up, so inserting at 2 takes a current of 2 to 3; -1 is
  // below every accepted index and stays.
  if (current >= index) ++current;
  if (caret >= index) ++caret;
  if (anchor >= index) ++anchor;
  return index;
}

bool ListModel::Remove(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  auto shift = [&](int& i, bool dropWhenRemoved) {
    // Removing the current item leaves no selection, but caret and anchor stay near: with 5 items
    // and item 4 removed, 4 becomes 3. An emptied list gives -1.
    if (i == index)
      i = dropWhenRemoved ? -1 : std::min(i, Count() - 1);
    else if (i > index)
      --i;
  };
  shift(current, true);
  shift(caret, false);
  shift(anchor, false);
  if (top >= Count()) top = std::max(0, Count() - 1);
  return true;
}

void ListModel::Clear() {
  items_.clear();
  current = caret = anchor = -1;
  top = 0;
}

int ListModel::Find(int start, const char* text, ULONG_PTR data, bool exact) const {
  const int n = Count();
  if (n == 0) return LB_ERR;
  if (hasStrings && !text) return LB_ERR;
  if (start < 0 || start >= n) start = -1;
  for (int step = 1; step <= n; ++step) {
    // From start 2 of 5 the order is 3, 4, 0, 1, 2, so `start` itself is tried last.
    int i = (start + step) % n;
    const ListItem& item = At(i);
    bool match = !hasStrings ? item.data == data
                 : exact     ? lstrcmpi(item.text.c_str(), text) == 0
                             : PrefixMatches(item.text, text);
    if (match) return i;
  }
  return LB_ERR;
}

bool ListModel::IsSelected(int index) const {
  if (!Valid(index)) return false;
  return mode == SelectMode::Single ? index == current : At(index).selected;
}

int ListModel::SelectedCount() const {
  if (mode == SelectMode::Single) return current >= 0 ? 1 : 0;
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

bool ListModel::SelectOnly(int index) {
  if (!Valid(index)) index = -1;
  if (mode == SelectMode::Single) {
    bool changed = current != index;
    current = index;
    if (index >= 0) caret = index;
    return changed;
  }
  bool changed = false;
  for (int i = 0; i < Count(); ++i) {
    bool on = i == index;
    if (At(i).selected != on) {
      At(i).selected = on;
      changed = true;
    }
  }
  if (index >= 0) caret = anchor = index;
  return changed;
}

bool ListModel::Mark(int index, bool on) {
  if (!Valid(index) || mode == SelectMode::Single) return false;
  if (At(index).selected == on) return false;
  At(index).selected = on;
  return true;
}

bool ListModel::MarkRange(int first, int last, bool on) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  bool changed = false;
  // Mark stands first because `changed || Mark(...)` would stop marking after the first change.
  for (int i = first; i <= last; ++i) changed = Mark(i, on) || changed;
  return changed;
}

int ListModel::HeightOf(int index) const {
  if (variableHeights && Valid(index) && At(index).height > 0) return At(index).height;
  // At least 1, since RowsFitting divides by it.
  return itemHeight > 0 ? itemHeight : 1;
}

int ListModel::RowsFitting(int viewHeight) const {
  if (!variableHeights) return std::max(1, viewHeight / HeightOf(0));
  int rows = 0, y = 0;
  for (int i = top; i < Count(); ++i) {
    y += HeightOf(i);
    if (y > viewHeight) break;
    ++rows;
  }
  return std::max(rows, 1);
}

void ListModel::ShowItem(int index, int viewHeight) {
  if (!Valid(index)) return;
  if (index < top) {
    top = index;
    return;
  }
  // Drops rows off the top until `index` fits whole: with 16-pixel rows, a view of 40 and top 0,
  // item 3 needs 64, 48, then 32, so top ends at 2.
  while (top < index) {
    int y = 0;
    for (int i = top; i <= index; ++i) y += HeightOf(i);
    if (y <= viewHeight) break;
    ++top;
  }
}

}  // namespace platform::controls
