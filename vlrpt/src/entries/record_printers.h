// The printers of the calendar entry records (record kinds 1 to 5), called by the sheet
// renderer for each page record of these kinds with the record's body read from the page
// file. They draw the stored block in its column and the short texts in the others.
#pragma once

#include <cstdint>

#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace vlrpt::entries {

// A page record as the renderer hands it to its printer.
struct PrintedRecord {
  view_pass* pass;
  const PanelDef* panel;     // the record's panel
  const data_entry* record;  // its header
  const uint8_t* body;       // the body read from the page file
  uint16_t bodyLength;
  CRECT rect;  // the record's rectangle on the page (page index place + record place)
  int16_t inset;  // x inset of schedule entries in month cells, else 0
};

// Kind 1: timed entries (entry formats 4 to 7), with the schedule's bars or a rule.
void PrintTimedEntry(const PrintedRecord& r);
// Kinds 2 and 5: dated entries (formats 12 and 13); the renderer rules the bottom.
void PrintDatedEntry(const PrintedRecord& r);
// Kind 3: to-do entries with their number and duration (format 8).
void PrintNumberedEntry(const PrintedRecord& r);
// Kind 4: notes with their category (format 10).
void PrintCategoryEntry(const PrintedRecord& r);

}  // namespace vlrpt::entries
