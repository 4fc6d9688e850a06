// The items and selection of a list: the one home of list logic, used by the "ListBox"
// class and by the list a combo box keeps. Indexes are ints; -1 means none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::controls {

struct ListItem {
  std::string text;       // lists with strings
  ULONG_PTR data = 0;     // item data; a list without strings keeps here the value it was given
  bool selected = false;  // multiple- and extended-selection lists
  int height = 0;         // owner-drawn variable lists
};

enum class SelectMode { Single, Multiple, Extended };

class ListModel {
 public:
  // Windows 3.1 lists address items with 16-bit signed indexes.
  static constexpr int kMaxItems = 0x7FFF;

  bool hasStrings = true;
  bool sorted = false;
  SelectMode mode = SelectMode::Single;
  // Orders two items of a sorted list without strings (<0, 0, >0): the owner's
  // WM_COMPAREITEM. The new item comes first, with index -1.
  std::function<int(const ListItem& added, const ListItem& existing, int existingIndex)> compare;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const ListItem& At(int index) const { return items_[static_cast<size_t>(index)]; }
  ListItem& At(int index) { return items_[static_cast<size_t>(index)]; }

  // Where a sorted list places the item (after its equals).
  int SortedPosition(const ListItem& item) const;
  // Inserts at index (-1 or Count() for the end); answers the index, LB_ERR for a bad index,
  // LB_ERRSPACE when the list is full.
  int Insert(int index, ListItem item);
  bool Remove(int index);
  void Clear();

  // Searches after `start` (-1 or out of range: from the top), wrapping round to it. Lists
  // with strings match a prefix (or the whole text when exact), ignoring case; lists without
  // strings match the item data.
  int Find(int start, const char* text, ULONG_PTR data, bool exact) const;

  // Selection. A single-selection list has one current item; the others mark items.
  int current = -1;  // single selection
  int caret = -1;    // the item with the focus rectangle
  int anchor = -1;   // where an extended selection started
  int top = 0;       // first item shown

  bool IsSelected(int index) const;
  int SelectedCount() const;
  // Selects only `index` (-1 none); answers whether the selection changed.
  bool SelectOnly(int index);
  // Sets one item's mark (multiple-selection lists); answers whether it changed.
  bool Mark(int index, bool on);
  // Marks first..last (either order) and answers whether anything changed.
  bool MarkRange(int first, int last, bool on);

  // Fixed item height, or every item's default.
  int itemHeight = 16;
  int HeightOf(int index) const;
  // How many rows from `top` fit whole in a view `viewHeight` pixels high (at least 1).
  int RowsFitting(int viewHeight) const;
  // Scrolls so that `index` shows in a view `viewHeight` high.
  void ShowItem(int index, int viewHeight);
  bool variableHeights = false;

  // Kept for the owner and for drawing: tab stops in dialog units (LB_SETTABSTOPS), the
  // width the list scrolls across and the width of a column, in pixels.
  std::vector<int> tabStops;
  int horizontalExtent = 0;
  int columnWidth = 0;

 private:
  std::vector<ListItem> items_;
};

}  // namespace platform::controls
