// Overflow panels (numbered above 99, or the layout's overdue panel) laid out one after
// another in the body-wide slots of continuation pages. A panel that passes the body's
// bottom is cut there and goes on in the next slot; one that leaves enough room under it
// shares its slot with the next.
#include <algorithm>

#include "format/formatting.h"
#include "store/pages.h"
#include "store/record_store.h"

namespace vlrpt {

namespace {

int16_t SlotTop(const PageLayout* layout, int slot) {
  return layout->continuationTops[std::clamp(slot, 0, 3)];
}

bool IsOverflowPanel(const PageLayout* layout, const PanelDef* panel) {
  return panel && (panel->number > 99 || panel == layout->overdue);
}

}  // namespace

int16_t PlaceOverflowPanels(view_pass* pass) {
  if (!pass || !pass->layout) return 0;
  const PageLayout* layout = pass->layout;
  const int32_t bodyBottom = LayoutBodyBottom(layout);
  const int32_t width = layout->bodyWidth;
  // The slots of a page; a layout without columns still has one.
  const int slots = std::max<int>(layout->columnsPerPage, 1);
  int16_t pages = 0;
  int slot = 0;
  int32_t top = SlotTop(layout, 0);
  int32_t last = -1;  // index of the last panel placed

  for (int32_t i = 0;; ++i) {
    const PageIndexRecord* found = NextPageIndexOfPage(pass, &i);
    if (!found) break;
    PageIndexRecord record = *found;
    const PanelDef* panel = FindPanelByNumber(layout, record.panel);
    if (!IsOverflowPanel(layout, panel)) continue;
    const int span = std::max<int>(panel->span, 1);
    const int32_t heading = panel->headingAllowance;

    record.sequence = static_cast<int16_t>(pass->sequence + pages);
    record.left = width * slot;
    record.right = record.left + width * span;
    record.top = top;
    record.bottom = top + record.bottom;  // the filled height while filling

    bool advance = true;
    if (heading + record.bottom > bodyBottom) {
      if (record.bottom > bodyBottom) {
        record.bottom = bodyBottom;
        PageIndexRecord next{};
        next.code = ContinuationCode(record.code);
        next.panel = record.panel;
        next.firstDate = record.firstDate;
        next.pageCounter = record.pageCounter;
        next.top = layout->headingHeight;
        SplitRecordAcrossPanels(&pass->pageRecords, &record, &next, pass->charHeight);
        InsertStoredRecord(&pass->pageIndex, i + 1, &next);
      }
    } else if (bodyBottom >=
               heading + record.bottom + layout->headingHeight + 2 * pass->charHeight) {
      record.bottom += heading;
      top = record.bottom;
      advance = false;
    } else {
      record.bottom = bodyBottom;
    }
    ReplaceStoredRecord(&pass->pageIndex, i, &record);
    last = i;

    if (advance) {
      slot += span;
      if (slot >= slots) {
        slot = 0;
        ++pages;
      }
      top = SlotTop(layout, slot);
    }
  }

  if (last >= 0) {
    auto* placed = static_cast<PageIndexRecord*>(GetStoredRecord(&pass->pageIndex, last));
    if (placed) {
      PageIndexRecord record = *placed;
      record.bottom = bodyBottom;
      ReplaceStoredRecord(&pass->pageIndex, last, &record);
    }
  }
  if (slot != 0 || SlotTop(layout, slot) < top) ++pages;
  return pages;
}

}  // namespace vlrpt
