// The heading lines and small month calendars of a page, from the layout's header group
// for the page: which group depends on the imposition, the page's side and its kind.
#include "macros/macros.h"
#include "output/output_layer.h"
#include "sheet/sheet.h"
#include "sheet/sheet_internal.h"
#include "vlos/vlos.h"

namespace vlrpt {

namespace {

bool Continuation(const PagePlacement* p) { return p->kind == 2 || p->kind == 3; }

// Thumbnails of the previous and next month need a resolution that can show them.
constexpr int16_t kThumbnailResolution = 300;

uint32_t MonthStart(uint32_t date) { return GETSTARTOFMONTH(LOWORD(date), HIWORD(date)); }

// Callers pass the first of a month, a day that every month has. Zero months returns the date
// unchanged, and going back needs the count made positive.
uint32_t MonthsOn(uint32_t date, int32_t months) {
  un_date_time d;
  d.value = date;
  if (months > 0) AddToDate(&d, months, 'M');
  if (months < 0) SubtractFromDate(&d, -months, 'M');
  return d.value;
}

// A record of style 0 is left empty, as is every calendar when no drawing function is set.
void Mini(view_pass* pass, const sheet::MiniCalendarRecord& record, uint32_t date) {
  auto draw = sheet::Calendars().miniCalendar;
  if (draw != nullptr && record.style != 0) draw(pass, sheet::MondayFirst(pass), &record, date);
}

}  // namespace

// The result is 0 to 3, or 1 without header groups. With imposition type 2, a front continuation
// page gives 3 and a back first page 0. Otherwise a two-page spread uses the page's kind as the
// group, and single pages use 1, or 3 for a continuation.
int16_t HeaderGroupIndex(view_pass* pass, const PageLayout* layout,
                         const PagePlacement* placement) {
  if (layout->headerGroups == nullptr) return 1;
  const bool front = placement->side == 1;
  if (pass->impositionType == 2) {
    if (Continuation(placement)) return front ? 3 : 2;
    return front ? 1 : 0;
  }
  if (layout->pagesPerSpread == 2)
    return placement->kind >= 0 && placement->kind <= 3 ? placement->kind : 0;
  return Continuation(placement) ? 3 : 1;
}

void DrawPageHeaders(view_pass* pass, const PageLayout* layout, const PagePlacement* placement) {
  if (pass == nullptr || layout == nullptr || placement == nullptr) return;
  if (layout->headerGroups == nullptr) return;
  const int16_t group = HeaderGroupIndex(pass, layout, placement);
  const HeaderGroup& g = layout->headerGroups[group];
  const auto* thumbnails = static_cast<const sheet::Thumbnails*>(g.thumbnail);
  const int reportKind = layout->id / 20;
  const uint32_t month = MonthStart(placement->firstDate);
  const sheet::CalendarDrawing& calendars = sheet::Calendars();
  if (reportKind == 14) {
    const bool noShading = sheet::NoRulings(pass);
    if (calendars.monthGrid != nullptr) calendars.monthGrid(pass, layout, group, noShading ? 1 : 0);
    // A month grid without shading also goes without its small calendars.
    if (noShading) thumbnails = nullptr;
  } else if (reportKind == 4) {
    if (calendars.monthGridHalf != nullptr) calendars.monthGridHalf(pass, layout, group);
    if (thumbnails != nullptr) {
      // A column of nine months from the one before the page's month.
      sheet::MiniCalendarRecord r = thumbnails->months[0];
      // The spacing comes from the first two stored records: tops at 100 and 300 put each month
      // 200 below the last.
      const int16_t down = static_cast<int16_t>(thumbnails->months[1].top - thumbnails->months[0].top);
      const int16_t longer =
          static_cast<int16_t>(thumbnails->months[1].bottom - thumbnails->months[0].bottom);
      for (int i = 0; i < 9; ++i) {
        // Entry 1 is the page's own month and gets style 5. For a page of March the column runs
        // from February to October.
        r.style = i == 1 ? 5 : 1;
        Mini(pass, r, MonthsOn(month, i - 1));
        r.top = static_cast<int16_t>(r.top + down);
        r.bottom = static_cast<int16_t>(r.bottom + longer);
      }
      // Keeps the usual three calendars below from being drawn over the column.
      thumbnails = nullptr;
    }
  }
  for (const HeaderLine* line = g.lines; line != nullptr && line->text != nullptr; ++line)
    ExpandHeaderMacros(pass, placement->firstDate, line);
  if (thumbnails == nullptr) return;
  // The page's own month is drawn at any resolution; its neighbours need the smaller of the two
  // resolutions to reach the limit.
  Mini(pass, thumbnails->months[1], month);
  if (output::SmallerResolution() >= kThumbnailResolution) {
    Mini(pass, thumbnails->months[0], MonthsOn(month, -1));
    Mini(pass, thumbnails->months[2], MonthsOn(month, 1));
  }
}

}  // namespace vlrpt
