// The print job of a run: every sheet whose print flag is set, in the order of the sheet
// placements, in one pass or in two with the paper turned in between.
#include "forms/forms.h"
#include "job/print_job.h"
#include "output/output_layer.h"
#include "sheet/sheet.h"
#include "store/record_store.h"
#include "viewpass/allocator.h"
#include "vlos/vlos.h"
#include "vlrpt/print_job.h"

using namespace vlrpt;

extern "C" int16_t DOPRINTJOB(owl::TWindow*, view_pass* pass) {
  if (!pass || pass->sheetPlacements.count < 1) {
    MessageBoxObject box;
    box.Show("No entries are selected. Nothing will be printed. Please Select entries for printing.",
             "Vantelo Organizer", MB_ICONINFORMATION);
    return 2;
  }
  RecordStore* placements = &pass->sheetPlacements;
  const int32_t perSheet = int32_t{PagesAcross(pass->form)} * PagesDown(pass->form);
  const int16_t passes = output::PassCount() > 0 ? output::PassCount() : 1;
  const int32_t sheets = placements->count / (perSheet * passes);
  // One flag per sheet, found by the sheet's own number: the sheets of a pass may come in
  // any order. Without the flags every sheet prints.
  auto* flags = static_cast<uint8_t*>(Allocate(static_cast<size_t>(sheets > 0 ? sheets : 1)));
  for (int32_t i = 0; flags && i < sheets; ++i) flags[i] = 1;
  auto printed = [&](int32_t first) {
    const auto* p = static_cast<const PagePlacement*>(GetStoredRecord(placements, first));
    if (!flags || !p || p->sheet < 1 || p->sheet > sheets) return true;
    return flags[p->sheet - 1] != 0;
  };

  // The preview comes with its own dialog; until then the job goes straight to printing.
  if (pass->request) pass->request->showPreview = 0;
  while (RunPrintPasses()) {
    // Each pass starts at its own sheets, however far the one before it got.
    int32_t start = (output::State().passCounter - 1) * sheets * perSheet;
    for (int32_t i = 0; i < sheets; ++i, start += perSheet)
      if (printed(start) && !PrintSheet(pass, start)) break;
    EndPrintPass();
    // The user's Cancel ends the job, not only the pass.
    if (PRDIDUSERCANCEL()) break;
  }
  FreeRecordStore(placements);
  Release(flags);
  return 1;
}
