// Printing the schedule: the hour rows with their labels, and the bars that continue a long
// appointment down the hour rows below it. The bar state is library-wide; it lives from
// ResetScheduleBars through the records of one schedule panel, which are printed in the
// order they were written (hour rows and entries interleaved).
#pragma once

#include <cstdint>

#include "entries/record_printers.h"
#include "vlrpt/view_pass.h"

namespace vlrpt::daily {

// Pseudo hour that only closes the last hour label of a schedule panel.
constexpr int16_t kCloseLabels = 25;

// Starts the bars of a schedule panel; latestEnd carries the bars of entries left on an
// earlier page (0: none).
void ResetScheduleBars(int32_t latestEnd);
// Record kind 8: an hour row; starts a bar the entries above need and draws the hour label.
void PrintHourRow(const entries::PrintedRecord& r);
// The hour's label in the rectangle of the panel's column 0, framed once the next label
// comes; a row split over panels only extends the last label.
void DrawHourLabel(view_pass* pass, const CRECT& rect, int16_t hour, int16_t twentyFourHour);
// A bar from top to bottom in the current bar style; `step` is the slot height.
void DrawContinuationBar(view_pass* pass, int16_t left, int16_t top, int16_t right,
                         int16_t bottom, int16_t step);
// What a timed entry does to the bars before it is printed: finishes a pending bar above it,
// then starts one below it, or rules its bottom when it has no end or no bars are drawn.
void PrintEntryBars(const entries::PrintedRecord& r, int16_t startMinute, int16_t endMinute);

}  // namespace vlrpt::daily
