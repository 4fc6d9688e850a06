// What the sheet renderer's files share: the layout of the page being drawn, the diary's
// line numbering, the request flags the drawing reads, and the calendar drawings of the
// monthly pages and thumbnails.
#pragma once

#include <cstdint>

#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace vlrpt::sheet {

// The page's layout while RenderSheetPage draws it (the pass's layout otherwise).
const PageLayout* PageLayoutOf(view_pass* pass);
void SetPageLayout(const PageLayout* layout);

// The diary's line numbers: restarted by the panel background, drawn by the panel extras.
struct DiaryLines {
  int16_t next = 1;
  int16_t y = 0;
};
DiaryLines& Diary();

// The request's flags the drawing reads.
bool NoRulings(const view_pass* pass);
int16_t MondayFirst(const view_pass* pass);
int16_t TwentyFourHour(const view_pass* pass);
bool InPreview();

// One small month calendar of a header group (12 words).
#pragma pack(push, 1)
struct MiniCalendarRecord {
  int16_t left, top, right, bottom;
  int16_t titleFont, titleRow;
  int16_t weekdayFont, weekdayRow;
  int16_t dayFont;
  int16_t unused;
  int16_t smallFont;
  int16_t style;  // 0: not drawn
};
#pragma pack(pop)
static_assert(sizeof(MiniCalendarRecord) == 24);

// The previous, the current and the next month's calendar of a header group.
struct Thumbnails {
  MiniCalendarRecord months[3];
};

// The month grids and small calendars. They belong to the calendar drawing; an entry it
// has not filled is left out of the page.
struct CalendarDrawing {
  void (*miniCalendar)(view_pass* pass, int16_t mondayFirst, const MiniCalendarRecord* record,
                       uint32_t date) = nullptr;
  void (*monthGrid)(view_pass* pass, const PageLayout* layout, int16_t side,
                    int16_t noShading) = nullptr;
  void (*monthGridHalf)(view_pass* pass, const PageLayout* layout, int16_t side) = nullptr;
  int16_t (*monthCellRect)(view_pass* pass, const PageLayout* layout, uint32_t date,
                           int16_t side, CRECT* cell) = nullptr;
};
CalendarDrawing& Calendars();

}  // namespace vlrpt::sheet
