// Tab order and groups: GetNextDlgTabItem and GetNextDlgGroupItem, over the dialog's
// children in their order.
#include <algorithm>

#include "dialogs/dialog_groups.h"

namespace platform::dialogs {

namespace {

bool HasStyle(HWND hwnd, LONG_PTR bits) { return (GetWindowLong(hwnd, GWL_STYLE) & bits) != 0; }

ptrdiff_t IndexOf(const std::vector<HWND>& list, HWND hwnd) {
  auto it = std::find(list.begin(), list.end(), hwnd);
  return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> out;
  if (!IsWindow(dialog)) return out;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != HWND{}; h = GetWindow(h, GW_HWNDNEXT)) {
    out.push_back(h);
    if (out.size() > 0xFFFF) break;  // a broken sibling chain cannot loop us forever
  }
  return out;
}

HWND ChildOfDialog(HWND dialog, HWND hwnd) {
  if (dialog == HWND{} || hwnd == HWND{} || hwnd == dialog) return HWND{};
  for (int depth = 0; hwnd != HWND{} && depth < 256; ++depth) {
    HWND parent = GetParent(hwnd);
    if (parent == dialog) return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? hwnd : HWND{};
    hwnd = parent;
  }
  return HWND{};
}

std::vector<HWND> GroupMembers(HWND dialog, HWND control) {
  std::vector<HWND> all = ChildrenOf(dialog);
  ptrdiff_t at = IndexOf(all, control);
  if (at < 0) return {};
  ptrdiff_t first = at;
  while (first > 0 && !HasStyle(all[static_cast<size_t>(first)], WS_GROUP)) --first;
  ptrdiff_t last = at + 1;
  while (last < static_cast<ptrdiff_t>(all.size()) &&
         !HasStyle(all[static_cast<size_t>(last)], WS_GROUP))
    ++last;
  return std::vector<HWND>(all.begin() + first, all.begin() + last);
}

// The control's own style decides, as the dialog may still be hidden while it starts.
bool CanTakeFocus(HWND control) {
  LONG_PTR style = GetWindowLong(control, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

// Without a starting control the search begins at the first (or, going back, the last)
// control. When no other control qualifies the starting control is answered.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = ChildrenOf(dialog);
  if (all.empty()) return HWND{};
  HWND start = ChildOfDialog(dialog, control);
  const ptrdiff_t n = static_cast<ptrdiff_t>(all.size());
  ptrdiff_t at = start != HWND{} ? IndexOf(all, start) : (previous ? 0 : n - 1);
  for (ptrdiff_t step = 1; step <= n; ++step) {
    ptrdiff_t i = ((previous ? at - step : at + step) % n + n) % n;
    HWND h = all[static_cast<size_t>(i)];
    if (h == start) break;
    if (HasStyle(h, WS_TABSTOP) && CanTakeFocus(h)) return h;
  }
  return start;
}

// Going forward past the group's last control wraps to its first; going back from its
// first wraps to its last. Hidden and disabled controls are passed over.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  HWND start = ChildOfDialog(dialog, control);
  if (start == HWND{}) {
    std::vector<HWND> all = ChildrenOf(dialog);
    if (all.empty()) return HWND{};
    start = all.front();
  }
  std::vector<HWND> group = GroupMembers(dialog, start);
  const ptrdiff_t n = static_cast<ptrdiff_t>(group.size());
  ptrdiff_t at = IndexOf(group, start);
  if (n == 0 || at < 0) return start;
  for (ptrdiff_t step = 1; step < n; ++step) {
    ptrdiff_t i = ((previous ? at - step : at + step) % n + n) % n;
    HWND h = group[static_cast<size_t>(i)];
    if (CanTakeFocus(h)) return h;
  }
  return start;
}

}  // extern "C"
