// What every formatter of a report run shares: the entry formatters FORMATITEM dispatches
// to, the filling of panels through the caller's callback, the storing of one formatted
// entry as a page record, and the placement of overflow panels.
#pragma once

#include <cstdint>

#include "vlrpt/format.h"
#include "vlrpt/paragraph.h"

namespace vlrpt {

// What a page record's body holds, and so who prints it.
enum RecordKind : uint8_t {
  kTimedEntryRecord = 1,    // entry formats 4 to 7
  kDatedEntryRecord = 2,    // formats 12 and 13, overflow marks of monthly days
  kTodoRecord = 3,          // format 8
  kNoteRecord = 4,          // format 10
  kAddressRecord = 6,       // formats 3 and 11
  kHourRowRecord = 8,       // hour rows of the schedule
  kEnvelopeRecord = 9,      // format 9
  kBodyRecord = 10,         // formats 1 and 2
  kDrawingListRecord = 12,  // a page the caller writes itself
  kAddressBandRecord = 14,  // address-book page header and footer
  kMultiDayBarRecord = 15,
};

// Stores one of the caller's entries in the context's current panel: 1 stored, 0 not
// stored (it did not fit while check fit is set).
using EntryFormatter = int16_t (*)(FormatContext* context, const void* entry);

// The entry formats FORMATITEM knows.
constexpr int16_t kLastEntryFormat = 13;

// The formatter of an entry format, or null when it formats nothing (0, above 13, or a
// format whose formatter is not in the table). Format 11 is formatted as format 3.
EntryFormatter EntryFormatterFor(int16_t format);

// The hour-ruled schedule: the panel of kind 2 whose first column pair is used.
bool IsSchedulePanel(const PanelDef* panel);

// Work a formatter does on the schedule panel around the caller's fill; either may be null.
struct SchedulePanelSteps {
  void (*begin)(FormatContext* context);   // before the caller feeds the entries
  void (*finish)(FormatContext* context);  // after: the remaining hour rows
};
const SchedulePanelSteps& ScheduleSteps();

// The formatters' run state, library-wide: one view pass formats at a time.
struct FormatRunState {
  int16_t todoNumber = 1;  // the next to-do number; restarts for every to-do panel
};
FormatRunState& RunState();

// Fills one panel: the context points at it, the caller's callback feeds its entries, and
// the panel gets a page index record with its filled height. A panel nothing was stored in
// gets none unless keepEmpty is set.
void FillPanel(FormatContext* context, PanelDef* panel, int16_t keepEmpty);
void FillPanels(FormatContext* context, PanelDef* panels, int16_t count, int16_t keepEmpty);

// The y inside a panel where its first entry goes.
int32_t PanelStartY(const PageLayout* layout, const PanelDef* panel);

// The page record of an entry block `height` high at the context's fill y in its panel:
// panel number, record code, kind, edges, body position at the page file's end.
data_entry EntryRecord(const FormatContext* context, uint8_t kind, int32_t height);
// False when check fit is set and the record ends below the panel's height.
bool FitsPanel(const FormatContext* context, const data_entry& record);
// Appends the record to the pass's page records and moves the fill y down by `height`:
// 1, or 0 when the record could not be kept.
int16_t AppendEntryRecord(FormatContext* context, const data_entry& record, int32_t height);
// The common way of storing an entry: the block's record, the check fit, the block and its
// extra bytes into the page file, the record appended. 1 stored, 0 not stored.
int16_t StoreEntry(FormatContext* context, PARAGRAPH* block, uint8_t kind, const void* extra,
                   uint16_t extraLength, uint8_t mark = 0, int32_t endMinute = 0);

// Lays the current page's overflow panels out in the slots of continuation pages; answers
// the number of extra pages they take.
int16_t PlaceOverflowPanels(view_pass* pass);

}  // namespace vlrpt
