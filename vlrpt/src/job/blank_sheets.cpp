// The sheets of a job without their pages, until the sheet renderer takes over: each
// sheet is started on the side of its first placement and ended.
#include "output/output_layer.h"
#include "sheet/sheet.h"
#include "store/record_store.h"
#include "vlrpt/print_job.h"

namespace vlrpt {

int16_t PrintSheet(view_pass* pass, int32_t first) {
  const auto* placement =
      static_cast<const PagePlacement*>(GetStoredRecord(&pass->sheetPlacements, first));
  const int16_t side = placement ? placement->side : 1;
  const int16_t started = output::StartSheet(side);
  output::EndSheet();
  return started && !PRDIDUSERCANCEL() ? 1 : 0;
}

}  // namespace vlrpt
