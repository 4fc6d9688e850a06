// The entry formatters by entry format, and the schedule panel's steps. A format whose
// formatter is null formats nothing and answers 1, as an unknown format does.
#include "format/formatting.h"

#include "daily/hour_schedule.h"
#include "entries/entry_formats.h"

namespace vlrpt {

namespace {

constexpr EntryFormatter kEntryFormatters[kLastEntryFormat + 1] = {
    /* 0 none */ nullptr,
    /* 1 label */ nullptr,
    /* 2 rotary card */ nullptr,
    /* 3 address-book entry */ nullptr,
    /* 4 schedule entry */ daily::FormatScheduleEntry,
    /* 5 timed entry */ entries::FormatTimedEntry,
    /* 6 entry with a date range */ entries::FormatDayCellEntry,
    /* 7 timed entry with date */ entries::FormatTimedEntryWithDate,
    /* 8 to-do */ entries::FormatToDoEntry,
    /* 9 envelope */ nullptr,
    /* 10 note */ entries::FormatNoteEntry,
    /* 11 is formatted as 3 */ nullptr,
    /* 12 call entry */ entries::FormatCallEntry,
    /* 13 dated entry */ entries::FormatDatedEntry,
};

constexpr SchedulePanelSteps kScheduleSteps = {daily::BeginSchedule, daily::FinishSchedule};

}  // namespace

EntryFormatter EntryFormatterFor(int16_t format) {
  if (format == 11) format = 3;
  if (format < 1 || format > kLastEntryFormat) return nullptr;
  return kEntryFormatters[format];
}

const SchedulePanelSteps& ScheduleSteps() { return kScheduleSteps; }

}  // namespace vlrpt
