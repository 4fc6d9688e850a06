// The entry formatters by entry format, and the schedule panel's steps. A format whose
// formatter is null formats nothing and answers 1, as an unknown format does.
#include "format/formatting.h"

namespace vlrpt {

namespace {

constexpr EntryFormatter kEntryFormatters[kLastEntryFormat + 1] = {
    /* 0 none */ nullptr,
    /* 1 label */ nullptr,
    /* 2 rotary card */ nullptr,
    /* 3 address-book entry */ nullptr,
    /* 4 schedule entry */ nullptr,
    /* 5 timed entry */ nullptr,
    /* 6 entry with a date range */ nullptr,
    /* 7 timed entry with date */ nullptr,
    /* 8 to-do */ nullptr,
    /* 9 envelope */ nullptr,
    /* 10 note */ nullptr,
    /* 11 is formatted as 3 */ nullptr,
    /* 12 call entry */ nullptr,
    /* 13 dated entry */ nullptr,
};

constexpr SchedulePanelSteps kScheduleSteps = {nullptr, nullptr};

}  // namespace

EntryFormatter EntryFormatterFor(int16_t format) {
  if (format == 11) format = 3;
  if (format < 1 || format > kLastEntryFormat) return nullptr;
  return kEntryFormatters[format];
}

const SchedulePanelSteps& ScheduleSteps() { return kScheduleSteps; }

}  // namespace vlrpt
