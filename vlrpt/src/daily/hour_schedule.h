// The hour-ruled schedule panel while it is filled: hour rows from the day's first hour to
// its last, and the day's timed entries placed in their hour row at their slot. The daily
// and the weekly formatters share it. The state is library-wide and lives from
// BeginSchedule to FinishSchedule within one panel.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"

namespace vlrpt::daily {

// Schedule rows per hour: the settings' value when not 0 (5 taken as 6), else the layout's,
// kept within 1 to 60 so that a slot is at least one minute.
int16_t SlotsPerHour(const view_pass* pass);
int16_t MinutesPerSlot(const view_pass* pass);
// The day's first and last hour rows from the request's first and last minute.
int16_t FirstHour(const view_pass* pass);
int16_t LastHour(const view_pass* pass);

// Sets the schedule up at the context's fill y for the current panel.
void BeginSchedule(FormatContext* context);
// Entry format 4: writes the hour rows before the entry's hour, moves the entry down to its
// slot and stores it. 1 stored, 0 it did not fit while check fit is set.
int16_t FormatScheduleEntry(FormatContext* context, const void* entry);
// An hour row record from the last row's bottom to the fill y (hour -1: the closing row).
void WriteHourRow(FormatContext* context, int16_t hour);
// Writes the remaining hour rows and the closing row, and clears the bar state.
void FinishSchedule(FormatContext* context);

}  // namespace vlrpt::daily
