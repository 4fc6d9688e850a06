// A view pass with its stores and page file, without a printer: enough for the page
// records, placements and panels of a run.
#pragma once

#include <vector>

#include "forms/forms.h"
#include "store/record_store.h"
#include "vlrpt/view_pass.h"

namespace rpttest {

struct Pass {
  view_pass pass{};
  explicit Pass(int16_t layout = 25) : Pass(vlrpt::FindLayout(layout)) {}
  explicit Pass(PageLayout* layout) {
    vlrpt::InitRecordStore(&pass.pageRecords, sizeof(data_entry));
    vlrpt::InitRecordStore(&pass.pageIndex, sizeof(PageIndexRecord));
    vlrpt::InitRecordStore(&pass.pagePlacements, sizeof(PagePlacement));
    pass.layout = layout;
    pass.pageFile = vlrpt::CreatePageFile(&pass.pageFileName);
    pass.sequence = 1;
  }
  ~Pass() {
    vlrpt::FreeRecordStore(&pass.pageRecords);
    vlrpt::FreeRecordStore(&pass.pageIndex);
    vlrpt::FreeRecordStore(&pass.pagePlacements);
    vlrpt::DeleteTempFile(&pass.pageFile, &pass.pageFileName);
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  PagePlacement Placement(int32_t i) {
    auto* p = static_cast<PagePlacement*>(vlrpt::GetStoredRecord(&pass.pagePlacements, i));
    PagePlacement none{};
    none.position = -1;
    return p ? *p : none;
  }
  // Copies of the stored records, in store order.
  template <typename Record>
  std::vector<Record> All(RecordStore& store) {
    std::vector<Record> out;
    for (int32_t i = 0;; ++i) {
      auto* r = static_cast<Record*>(vlrpt::GetStoredRecord(&store, i));
      if (!r) return out;
      out.push_back(*r);
    }
  }
  std::vector<data_entry> Records() { return All<data_entry>(pass.pageRecords); }
  std::vector<PageIndexRecord> Index() { return All<PageIndexRecord>(pass.pageIndex); }
};

}  // namespace rpttest
