// A sheet side: the sheet started on the printer (or the preview), each of its pages set up
// at its place, and each page drawn as the planner paper with its records on it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "output/output_layer.h"
#include "sheet/sheet.h"
#include "sheet/sheet_internal.h"
#include "store/record_store.h"
#include "vlrpt/print_job.h"

namespace vlrpt {

namespace sheet {

namespace {

const PageLayout* g_pageLayout = nullptr;
DiaryLines g_diary;
CalendarDrawing g_calendars;

// Where the records of each page lie in the stores, so that a page does not read the whole
// of both stores (which spill to files on long runs). Built once per run and store size.
struct PageLookup {
  const view_pass* pass = nullptr;
  std::string fileName;  // unique to the run
  int32_t recordCount = -1, indexCount = -1, fileLength = -1;
  std::vector<std::pair<int16_t, int32_t>> records;  // (page counter, index), in store order
  std::vector<std::pair<int16_t, int32_t>> indexes;  // (sequence, index)
};
PageLookup g_lookup;

void Build(RecordStore* store, size_t keyOffset, std::vector<std::pair<int16_t, int32_t>>& out) {
  out.clear();
  for (int32_t i = 0; i < store->count; ++i) {
    const auto* r = static_cast<const uint8_t*>(GetStoredRecord(store, i));
    if (r == nullptr) break;
    int16_t key;
    std::memcpy(&key, r + keyOffset, 2);
    out.emplace_back(key, i);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

PageLookup& Lookup(view_pass* pass) {
  PageLookup& l = g_lookup;
  // A later run may have the same address and counts; its page file has another name.
  const std::string name = pass->pageFileName ? pass->pageFileName : "";
  const int32_t here = _llseek(pass->pageFile, 0, 1);
  const int32_t length = _llseek(pass->pageFile, 0, 2);
  _llseek(pass->pageFile, here, 0);
  if (l.pass != pass || l.recordCount != pass->pageRecords.count ||
      l.indexCount != pass->pageIndex.count || l.fileLength != length || l.fileName != name) {
    l.pass = pass;
    l.fileName = name;
    l.fileLength = length;
    l.recordCount = pass->pageRecords.count;
    l.indexCount = pass->pageIndex.count;
    Build(&pass->pageRecords, offsetof(data_entry, pageCounter), l.records);
    Build(&pass->pageIndex, offsetof(PageIndexRecord, sequence), l.indexes);
  }
  return l;
}

// The store indexes under one key, in store order.
std::vector<int32_t> WithKey(const std::vector<std::pair<int16_t, int32_t>>& list, int16_t key) {
  auto range = std::equal_range(list.begin(), list.end(), std::pair<int16_t, int32_t>{key, 0},
                                [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> found;
  for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
  return found;
}

int16_t RequestWord(const view_pass* pass, size_t offset) {
  if (pass == nullptr || pass->request == nullptr) return 0;
  int16_t word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(pass->request) + offset, 2);
  return word;
}

}  // namespace

const PageLayout* PageLayoutOf(view_pass* pass) {
  return g_pageLayout != nullptr ? g_pageLayout : pass->layout;
}
void SetPageLayout(const PageLayout* layout) { g_pageLayout = layout; }
DiaryLines& Diary() { return g_diary; }
CalendarDrawing& Calendars() { return g_calendars; }

// The last word of the printer's paper handling: low memory, which also leaves out the
// pattern rulings.
bool NoRulings(const view_pass* pass) {
  return RequestWord(pass, offsetof(PrintRequest, paperHandling) + 16) != 0;
}
int16_t MondayFirst(const view_pass* pass) {
  return pass && pass->request ? pass->request->mondayFirst : 0;
}
int16_t TwentyFourHour(const view_pass* pass) {
  return pass && pass->request ? pass->request->twentyFourHour : 0;
}
bool InPreview() {
  const output::OutputState& s = output::State();
  return s.current != HDC{} && s.current == s.preview;
}

}  // namespace sheet

using namespace sheet;

int16_t PrintSheet(view_pass* pass, int32_t first) {
  if (pass == nullptr) return 0;
  const auto* head = static_cast<const PagePlacement*>(GetStoredRecord(&pass->sheetPlacements, first));
  if (head == nullptr) return 0;
  if (!output::StartSheet(head->side)) return 0;
  output::SetTextColour(RGB(0, 0, 0));
  output::SetPenWidth(1);
  output::SetPenStyle(output::kPenSolid);
  output::SetBrush(output::kBrushGrey);
  int32_t next = first;
  for (int16_t row = 0; row < pass->form.pagesDown; ++row) {
    for (int16_t column = 0; column < pass->form.pagesAcross; ++column) {
      const auto* stored =
          static_cast<const PagePlacement*>(GetStoredRecord(&pass->sheetPlacements, next++));
      if (stored == nullptr) break;
      const PagePlacement placement = *stored;  // the store's copy is reused by later reads
      RenderSheetPage(pass, &placement, row, column);
    }
  }
  output::EndSheet();
  return PRDIDUSERCANCEL() ? 0 : 1;
}

int16_t PrintSheetSide(view_pass* pass, int16_t sheetNumber, int16_t side) {
  if (pass == nullptr) return 0;
  for (int32_t i = 0; i < pass->sheetPlacements.count; ++i) {
    const auto* p = static_cast<const PagePlacement*>(GetStoredRecord(&pass->sheetPlacements, i));
    if (p == nullptr) return 0;
    if (p->sheet == sheetNumber && p->side == side) return PrintSheet(pass, i);
  }
  return 0;
}

void RenderSheetPage(view_pass* pass, const PagePlacement* placement, int16_t row,
                     int16_t column) {
  if (pass == nullptr || placement == nullptr || pass->layout == nullptr) return;
  PagePlacement page = *placement;
  // A page of the overdue list is drawn on the run's own layout.
  if (page.layoutId / 20 == 15) {
    page.layoutId = pass->layout->id;
    page.kind = page.kind == 1 ? 3 : 2;
  }
  const PageLayout* layout =
      page.layoutId == pass->layout->id ? pass->layout : FindLayout(page.layoutId);
  int16_t pageX = 0;
  int16_t turned = 0;
  if (layout != nullptr) {
    const int which = (pass->form.imposition == 1 ? column : page.side) != 0 ? 1 : 0;
    pageX = layout->pageOffsets[which];
    if (layout->turned && (page.kind == 0 || page.kind == 1)) {
      pageX = layout->alternateOffsets[which];
      turned = 1;
    }
  }
  pass->pageX = pageX;
  output::SetPageOrigin(row, column, pageX, turned);
  SetPageLayout(layout);
  if (InPreview()) DrawPreviewMarks(pass, &page);
  if (layout != nullptr) {
    DrawPageHeaders(pass, layout, &page);
    const std::vector<int32_t> indexes = WithKey(Lookup(pass).indexes, page.sequence);
    for (int32_t i : indexes) {
      const auto* stored = static_cast<const PageIndexRecord*>(GetStoredRecord(&pass->pageIndex, i));
      if (stored == nullptr || stored->sequence != page.sequence) continue;
      PageIndexRecord index = *stored;
      index.left += pageX;
      index.right += pageX;
      DrawFormBackground(pass, &page, &index);
      for (int32_t r : WithKey(Lookup(pass).records, index.pageCounter)) {
        const auto* rec = static_cast<const data_entry*>(GetStoredRecord(&pass->pageRecords, r));
        if (rec == nullptr || rec->pageCounter != index.pageCounter || rec->panel != index.panel ||
            rec->code != index.code)
          continue;
        const data_entry record = *rec;
        RenderPageRecord(pass, &index, &record);
      }
      DrawPanelExtras(pass, layout, &index);
    }
  }
  SetPageLayout(nullptr);
  output::ClearTurn();
}

}  // namespace vlrpt
