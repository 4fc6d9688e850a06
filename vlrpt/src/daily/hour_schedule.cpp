// Filling the hour-ruled schedule panel: hour rows and the entries placed at their time.
#include "daily/hour_schedule.h"

#include <algorithm>

#include "daily/schedule_state.h"
#include "entries/entry_texts.h"
#include "format/formatting.h"
#include "store/pages.h"
#include "store/record_store.h"
#include "vlrpt/entries.h"
#include "vlrpt/format.h"

namespace vlrpt::daily {

ScheduleState& Schedule() {
  static ScheduleState state;
  return state;
}

int16_t SlotsPerHour(const view_pass* pass) {
  int16_t slots = 0;
  if (pass->request && pass->request->settings) slots = pass->request->settings->slotsPerHour;
  if (slots == 5) slots = 6;
  if (slots == 0 && pass->layout) slots = pass->layout->slotsPerHour;
  return std::clamp<int16_t>(slots, 1, 60);
}

int16_t MinutesPerSlot(const view_pass* pass) {
  return static_cast<int16_t>(60 / SlotsPerHour(pass));
}

int16_t FirstHour(const view_pass* pass) {
  return static_cast<int16_t>(pass->request ? (pass->request->firstMinute + 59) / 60 : 0);
}

int16_t LastHour(const view_pass* pass) {
  return static_cast<int16_t>(pass->request ? pass->request->lastMinute / 60 : 23);
}

void BeginSchedule(FormatContext* c) {
  ScheduleState& s = Schedule();
  s.firstHour = FirstHour(c->pass);
  s.lastHour = LastHour(c->pass);
  s.currentHour = static_cast<int16_t>(s.firstHour - 1);
  s.rowBottom = c->fillY;
  s.slotsPerHour = SlotsPerHour(c->pass);
  s.hourHeight = static_cast<int16_t>(s.slotsPerHour * c->pass->charHeight);
}

void WriteHourRow(FormatContext* c, int16_t hour) {
  ScheduleState& s = Schedule();
  view_pass* pass = c->pass;
  data_entry row{};
  row.panel = c->panel->number;
  row.code = RecordCode(c->panel->kind, c->index, pass->layout->id);
  row.kind = kHourRowRecord;
  row.left = c->panel->columns[0].left;
  row.right = c->panel->columns[1].right;
  row.top = s.rowBottom;
  row.bottom = c->fillY;
  row.bodyPosition = _llseek(pass->pageFile, 0, 2);
  row.pageCounter = pass->pageCounter;
  const uint8_t body[2] = {static_cast<uint8_t>(hour), static_cast<uint8_t>(hour >> 8)};
  ADDBYTES(pass, &row, body, 2);
  InsertStoredRecord(&pass->pageRecords, -1, &row);
  s.rowBottom = c->fillY;
}

// Writes the next hour row, at least an hour high.
static void NextHourRow(FormatContext* c) {
  ScheduleState& s = Schedule();
  ++s.currentHour;
  c->fillY = std::max(c->fillY, s.rowBottom + s.hourHeight);
  WriteHourRow(c, s.currentHour);
}

int16_t FormatScheduleEntry(FormatContext* c, const void* entry) {
  if (c == nullptr || c->pass == nullptr || c->panel == nullptr || entry == nullptr) return 1;
  ScheduleState& s = Schedule();
  view_pass* pass = c->pass;
  const auto* e = static_cast<const CalendarEntry*>(entry);
  const ReportSettings* settings = pass->request ? pass->request->settings : nullptr;
  s.barStyle = settings ? settings->barStyle : 0;
  const int start = static_cast<int>(e->start & 0x7FF);
  // An end without a time is no end minute.
  const int end = e->end == 0 || (e->end & 0x7FF) == 0x7FF ? 0 : static_cast<int>(e->end & 0x7FF);
  const int startHour = start / 60;
  while (s.currentHour + 1 >= s.firstHour && s.currentHour + 1 < startHour &&
         s.currentHour + 1 <= s.lastHour)
    NextHourRow(c);

  uint8_t mark = 0;
  const int slot = (start % 60) / MinutesPerSlot(pass);
  const int32_t y = s.rowBottom + slot * pass->charHeight;
  if (c->fillY < y) {
    c->fillY = y;
    mark = static_cast<uint8_t>(slot);
  }
  PARAGRAPH block(&pass->font2, &pass->font1, pass->charHeight);
  entries::TimedEntryLayout(
      block, pass, c->panel, 1,
      entries::TimeRangeText(c->database, e->start, e->end, false,
                             pass->request != nullptr && pass->request->twentyFourHour != 0),
      e);
  entries::ExtraBytes minutes;
  minutes.Word(static_cast<int16_t>(start));
  minutes.Word(static_cast<int16_t>(end));
  if (StoreEntry(c, &block, kTimedEntryRecord, minutes.bytes.data(),
                 static_cast<uint16_t>(minutes.bytes.size()), mark, end) == 0)
    return 0;
  s.latestEnd = std::max(s.latestEnd, static_cast<int32_t>(end));
  if (startHour < s.firstHour) s.rowBottom = c->fillY;
  return 1;
}

void FinishSchedule(FormatContext* c) {
  ScheduleState& s = Schedule();
  s.currentHour = std::max<int16_t>(s.currentHour, static_cast<int16_t>(s.firstHour - 1));
  while (s.currentHour + 1 <= s.lastHour) NextHourRow(c);
  if (c->fillY != s.rowBottom) WriteHourRow(c, -1);
  s.pendingTop = 0;
  s.drawnTo = 0;
  s.latestEnd = 0;
}

}  // namespace vlrpt::daily
