// FORMATDAILY as the organizer drives it: a day's entries fed through FORMATITEM from the
// panel-fill callback, the schedule's hour rows and its entries at their time, the panels
// placed on the day's pages, and the schedule printed with its hour labels and bars.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "daily/hour_schedule.h"
#include "daily/schedule_drawing.h"
#include "output/output_layer.h"
#include "printer_fixture.h"
#include "report_host.h"
#include "store/pages.h"
#include "spooled_pdf.h"
#include "stored_records.h"
#include "forms/forms.h"
#include "vlplatform/gdi.h"
#include "vlplatform/modules.h"
#include "vlplatform/printers.h"
#include "vlplatform/user.h"
#include "vlrpt/daily.h"
#include "vlrpt/entries.h"
#include "vlrpt/format.h"
#include "vlrpt/print_job.h"

using rpttest::Date;

namespace {

const uint32_t kDay = Date(1997, 3, 23, 0);

// The organizer's side: the entries of each panel kind, fed when the formatter asks.
struct Day {
  std::map<int16_t, std::vector<CalendarEntry>> byKind;
  std::vector<int16_t> answers;  // FORMATITEM's answers, low halves

  static Day*& Current() {
    static Day* day = nullptr;
    return day;
  }
  static int16_t Fill(FormatContext* context, FormatContext*, FormatContext*) {
    Day* day = Current();
    for (const CalendarEntry& e : day->byKind[GETPANELID(context)])
      day->answers.push_back(LOWORD(FORMATITEM(context, &e)));
    return 0;
  }
};

CalendarEntry At(int from, int to, const char* text) {
  CalendarEntry e{};
  e.start = Date(1997, 3, 23, from);
  e.end = to < 0 ? 0 : Date(1997, 3, 23, to);
  e.text = text;
  return e;
}

// A daily run on form 5 (layout 25: the schedule, to-dos and upcoming events on the left
// page, the diary and expenses on the right).
struct DailyRun {
  rpttest::Host host{0, 5};
  HWND owner;  // the organizer's window the Printing dialog belongs to
  rpttest::ReportRun run{host};
  Day day;
  FormatContext context{};

  DailyRun(int first = 8 * 60, int last = 18 * 60, int16_t slots = 0, HWND ownerWindow = HWND{})
      : owner(host.printer.owner = ownerWindow) {
    host.request.firstMinute = static_cast<int16_t>(first);
    host.request.lastMinute = static_cast<int16_t>(last);
    host.settings.slotsPerHour = slots;
    host.settings.paragraphOption = 3;
    if (run.pass) run.pass->formattingOption = 3;
    context.pass = run.pass;
    context.panelFill = &Day::Fill;
    Day::Current() = &day;
  }
  ~DailyRun() { Day::Current() = nullptr; }
  int16_t Format() { return FORMATDAILY(&context, kDay, kDay); }

  std::vector<data_entry> Records(int16_t panel, int kind) {
    std::vector<data_entry> found;
    for (const data_entry& r : rpttest::PageRecords(run.pass))
      if (r.panel == panel && r.kind == kind) found.push_back(r);
    return found;
  }
  int16_t Hour(const data_entry& row) {
    const std::vector<uint8_t> body = rpttest::Body(run.pass, row);
    return body.size() == 2 ? static_cast<int16_t>(body[0] | body[1] << 8) : -999;
  }
  int16_t CharHeight() const { return run.pass->charHeight; }
};

}  // namespace

TEST(DailySchedule, HourRowsRunFromTheFirstFullHourToTheLast) {
  struct Case {
    int first, last;
    int16_t slots;  // the settings' slots per hour
    int16_t firstHour, lastHour, rowSlots;
  } cases[] = {
      {8 * 60, 14 * 60, 0, 8, 14, 2},       // the layout's two slots
      {510, 14 * 60, 0, 9, 14, 2},          // 8:30 starts the rows at 9
      {8 * 60, 9 * 60 + 59, 5, 8, 9, 6},    // 5 is taken as 6 slots of 10 minutes
      {8 * 60, 10 * 60, 4, 8, 10, 4},
  };
  for (const Case& c : cases) {
    DailyRun d(c.first, c.last, c.slots);
    ASSERT_NE(d.run.pass, nullptr);
    EXPECT_EQ(vlrpt::daily::SlotsPerHour(d.run.pass), c.rowSlots);
    ASSERT_EQ(d.Format(), 1);
    const std::vector<data_entry> rows = d.Records(1, 8);
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.lastHour - c.firstHour + 1)) << c.first;
    int32_t top = rows.front().top;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(d.Hour(rows[i]), c.firstHour + static_cast<int>(i));
      EXPECT_EQ(+rows[i].top, top);
      EXPECT_EQ(+rows[i].bottom - rows[i].top, c.rowSlots * d.CharHeight());
      EXPECT_EQ(+rows[i].left, 0);
      EXPECT_EQ(+rows[i].right, 2064);
      top = rows[i].bottom;
    }
  }
}

TEST(DailySchedule, SlotsPerHourStayWithinOneToSixty) {
  struct Case {
    int16_t setting, slots, mark;  // the mark of an entry at 8:30
  } cases[] = {{200, 60, 30}, {60, 60, 30}, {-3, 1, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    DailyRun d(8 * 60, 8 * 60, c.setting);
    ASSERT_NE(d.run.pass, nullptr);
    EXPECT_EQ(vlrpt::daily::SlotsPerHour(d.run.pass), c.slots) << c.setting;
    d.day.byKind[2] = {At(8 * 60 + 30, 9 * 60, "Early")};
    ASSERT_EQ(d.Format(), 1);
    EXPECT_EQ(d.day.answers, std::vector<int16_t>{1});
    const std::vector<data_entry> entries = d.Records(1, 1);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].mark, c.mark) << c.setting;
  }
}

TEST(DailySchedule, EntriesGoToTheirSlotAndAClosingRowEndsWhatPassesTheLastHour) {
  DailyRun d(8 * 60, 12 * 60, 4);
  ASSERT_NE(d.run.pass, nullptr);
  d.day.byKind[2] = {At(10 * 60 + 40, 11 * 60 + 30, "Review"), At(10 * 60 + 45, -1, "Call"),
                     At(13 * 60, 14 * 60, "Late")};
  ASSERT_EQ(d.Format(), 1);
  const int16_t ch = d.CharHeight();
  const std::vector<data_entry> rows = d.Records(1, 8);
  const std::vector<data_entry> entries = d.Records(1, 1);
  ASSERT_EQ(entries.size(), 3u);
  // 10:40 with four slots an hour: slot 2 of the 10 o'clock row.
  const data_entry& ten = rows[2];
  ASSERT_EQ(d.Hour(ten), 10);
  EXPECT_EQ(entries[0].mark, 2);
  EXPECT_EQ(+entries[0].top, +ten.top + 2 * ch);
  EXPECT_EQ(+entries[0].endMinute, 11 * 60 + 30);
  // The next entry of the same slot goes below it and is not moved down.
  EXPECT_EQ(entries[1].mark, 0);
  EXPECT_EQ(+entries[1].top, +entries[0].bottom);
  // The 10 o'clock row holds both entries.
  EXPECT_EQ(+ten.bottom, std::max<int32_t>(+entries[1].bottom, +ten.top + 4 * ch));
  // 13:00 lies past the last hour: it follows the 12 o'clock row, and a closing row covers it.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(d.Hour(rows[4]), 12);
  EXPECT_EQ(+entries[2].top, +rows[4].bottom);
  EXPECT_EQ(d.Hour(rows[5]), -1);
  EXPECT_EQ(+rows[5].top, +rows[4].bottom);
  EXPECT_EQ(+rows[5].bottom, +entries[2].bottom);
  // The entries' minutes are kept behind their blocks.
  const rpttest::StoredEntry first = rpttest::ReadEntry(d.run.pass, entries[0]);
  EXPECT_EQ(first.Word(0), 10 * 60 + 40);
  EXPECT_EQ(first.Word(2), 11 * 60 + 30);
  EXPECT_NE(first.text.find("10:40am-11:30am"), std::string::npos) << first.text;
}

TEST(DailyPlacement, PanelsThatFitKeepTheirDesignedPlace) {
  DailyRun d(9 * 60, 16 * 60);
  ASSERT_NE(d.run.pass, nullptr);
  CalendarEntry todo = At(0x7FF, -1, "Renew the passport");
  d.day.byKind[3] = {todo};
  const size_t before = rpttest::Placements(d.run.pass).size();
  ASSERT_EQ(d.Format(), 1);
  const PageLayout* layout = d.run.pass->layout;
  const std::vector<PageIndexRecord> index = rpttest::PageIndex(d.run.pass);
  ASSERT_EQ(index.size(), 5u);  // every panel of the day, filled or not
  for (const PageIndexRecord& r : index) {
    const PanelDef* panel = vlrpt::FindPanelByNumber(layout, r.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(r.sequence, 1 + panel->page) << r.panel;
    EXPECT_EQ(+r.top, panel->top);
    EXPECT_EQ(+r.bottom, panel->top + panel->height);
    EXPECT_EQ(+r.left, 0);
    EXPECT_EQ(+r.right, layout->bodyWidth);
  }
  const std::vector<PagePlacement> placed = rpttest::Placements(d.run.pass);
  ASSERT_EQ(placed.size(), before + 2);
  EXPECT_EQ(placed[before].kind, 0);
  EXPECT_EQ(placed[before].sequence, 1);
  EXPECT_EQ(placed[before + 1].kind, 1);
  EXPECT_EQ(placed[before + 1].sequence, 2);
  EXPECT_EQ(d.run.pass->sequence, 3);
  EXPECT_EQ(d.day.answers, std::vector<int16_t>{1});
}

TEST(DailyPlacement, ColumnsShareTheirFreeHeightOrFlowOnToFurtherPages) {
  // The to-do panel holds two of these three-line tasks; the left page's column holds five
  // with the schedule of 9 to 16 o'clock above them.
  struct Case {
    int tasks;
    bool balanced;    // the column still holds them
    bool extraPages;  // they pass the spread's two pages
  } cases[] = {{4, true, false}, {5, true, false}, {12, false, false}, {40, false, true}};
  for (const Case& c : cases) {
    DailyRun d(9 * 60, 16 * 60);
    ASSERT_NE(d.run.pass, nullptr);
    CalendarEntry todo = At(0x7FF, -1, "Line one\nline two\nline three");
    d.day.byKind[3].assign(c.tasks, todo);
    const size_t before = rpttest::Placements(d.run.pass).size();
    ASSERT_EQ(d.Format(), 1);
    const PageLayout* layout = d.run.pass->layout;
    const int32_t bodyBottom = vlrpt::LayoutBodyBottom(layout);
    const std::vector<PageIndexRecord> index = rpttest::PageIndex(d.run.pass);
    const std::vector<PagePlacement> placed = rpttest::Placements(d.run.pass);
    if (c.balanced) {
      // The left page's column: schedule, to-dos and upcoming events one below the other,
      // from the column top down to the body's bottom.
      int32_t top = layout->leftTops[0];
      for (const PageIndexRecord& r : index) {
        if (r.sequence != 1) continue;
        EXPECT_EQ(+r.top, top) << r.panel;
        top = r.bottom;
      }
      EXPECT_LE(top, bodyBottom);
      EXPECT_EQ(placed.size(), before + 2);
    } else {
      // The to-dos go on over further pages: continuation records and extra pages.
      int continued = 0;
      for (const PageIndexRecord& r : index) {
        EXPECT_GT(r.sequence, 0) << r.panel;
        EXPECT_LE(+r.bottom, bodyBottom) << r.panel;
        if (r.panel == 2 && (r.code / 20) % 50 > 0) ++continued;
      }
      EXPECT_GT(continued, 0);
      EXPECT_EQ(placed.size() > before + 2, c.extraPages) << c.tasks;
      EXPECT_EQ(placed[before].kind, 0);
      EXPECT_EQ(placed.back().kind, 1);
      // Every stored to-do still belongs to a placed panel instance.
      for (const data_entry& r : d.Records(2, 3)) {
        bool found = false;
        for (const PageIndexRecord& p : index) found |= p.code == r.code && p.panel == r.panel;
        EXPECT_TRUE(found) << r.code;
      }
    }
  }
}

TEST(DailyPlacement, CancelWhileFillingPlacesNothing) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "DayOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindow("DayOwner", "Organizer", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, HWND{},
                            HMENU{}, platform::ProgramInstance(), nullptr);
  ASSERT_NE(owner, HWND{});
  {
    DailyRun d(9 * 60, 16 * 60, 0, owner);
    ASSERT_NE(d.run.pass, nullptr);
    ASSERT_NE(vlrpt::output::State().printingDialog, HWND{});
    // The user cancels while the schedule's entries are fed.
    d.context.panelFill = [](FormatContext* context, FormatContext*, FormatContext*) -> int16_t {
      if (GETPANELID(context) == 2)
        platform::user::Dialog(vlrpt::output::State().printingDialog).Press(IDCANCEL);
      return 0;
    };
    const size_t before = rpttest::Placements(d.run.pass).size();
    EXPECT_EQ(d.Format(), 0);
    EXPECT_EQ(rpttest::Placements(d.run.pass).size(), before);
    for (const PageIndexRecord& r : rpttest::PageIndex(d.run.pass)) EXPECT_EQ(r.sequence, 0);
  }
  DestroyWindow(owner);
}

TEST(SchedulePrinting, HourLabelsIn12And24HourForm) {
  struct Case {
    int16_t hour, hours24;
    std::vector<std::string> texts;
  } cases[] = {
      {12, 1, {"12", "12pm"}}, {0, 1, {"00", "0am"}},   {13, 1, {"13", "1pm"}},
      {13, 0, {"1", "1300"}},  {9, 0, {"9", "0900"}},  {0, 0, {"0", "0000"}},
  };
  DailyRun d;
  ASSERT_NE(d.run.pass, nullptr);
  HDC dc = vlrpt::output::State().printer;
  for (const Case& c : cases) {
    vlrpt::daily::DrawHourLabel(d.run.pass, CRECT{0, 0, 200, 0}, vlrpt::daily::kCloseLabels, 0);
    platform::gdi::StartDCLog(dc);
    vlrpt::daily::DrawHourLabel(d.run.pass, CRECT{0, 1000, 200, 1250}, c.hour, c.hours24);
    EXPECT_EQ(rpttest::DrawnTexts(dc), c.texts) << c.hour << " " << c.hours24;
  }
  // The same hour again in the same column only extends the label; the frame comes with the
  // next label.
  vlrpt::daily::DrawHourLabel(d.run.pass, CRECT{0, 1000, 200, 1250}, 9, 0);
  platform::gdi::StartDCLog(dc);
  vlrpt::daily::DrawHourLabel(d.run.pass, CRECT{0, 1250, 200, 1400}, 9, 0);
  EXPECT_TRUE(platform::gdi::DCLog(dc).empty());
  vlrpt::daily::DrawHourLabel(d.run.pass, CRECT{0, 1400, 200, 1650}, 10, 0);
  EXPECT_FALSE(platform::gdi::DCLog(dc).empty());
}

TEST(SchedulePrinting, BarsOfEveryStyleEndAndHatchingStepsAtLeastOneUnit) {
  for (int16_t style : {1, 2, 3}) {
    DailyRun d;
    ASSERT_NE(d.run.pass, nullptr);
    d.host.settings.barStyle = style;
    HDC dc = vlrpt::output::State().printer;
    for (int16_t width : {10, 19, 20, 400}) {
      vlrpt::daily::ResetScheduleBars(0);
      platform::gdi::StartDCLog(dc);
      vlrpt::daily::DrawContinuationBar(d.run.pass, 100, 1000, static_cast<int16_t>(100 + width),
                                        1500, d.CharHeight());
      EXPECT_FALSE(platform::gdi::DCLog(dc).empty()) << style << " " << width;
    }
    // A step of nothing draws nothing and still returns.
    vlrpt::daily::DrawContinuationBar(d.run.pass, 100, 1000, 500, 1500, 0);
  }
}

TEST(DailyPrinting, TheDaysSchedulePrintsItsEntriesAndHourLabels) {
  struct Case {
    int16_t hours24;
    std::vector<const char*> shown;
  } cases[] = {
      {0, {"9:00am-10:30am (Dentist)", "12:15pm- 1:00pm", "0900", "1200", "1600"}},
      {1, {"09:00-10:30 (Dentist)", "12:15-13:00", "9am", "12pm", "4pm"}},
  };
  for (const Case& c : cases) {
    DailyRun d(9 * 60, 16 * 60);
    ASSERT_NE(d.run.pass, nullptr);
    d.host.settings.barStyle = 1;
    d.host.request.twentyFourHour = c.hours24;
    CalendarEntry dentist = At(9 * 60, 10 * 60 + 30, "Bring the x-rays");
    dentist.subject = "Dentist";
    d.day.byKind[2] = {dentist, At(12 * 60 + 15, 13 * 60, "Lunch with Sam")};
    d.day.byKind[3] = {At(0x7FF, -1, "File the tax return")};
    ASSERT_EQ(d.Format(), 1);

    platform::printers::ClearSpoolJobs();
    EXPECT_EQ(REARRANGEPAGES(d.run.pass), 0);
    ASSERT_EQ(DOPRINTJOB(nullptr, d.run.pass), 1);
    const auto jobs = platform::printers::SpoolJobs();
    ASSERT_EQ(jobs.size(), 1u);
    const std::string text = rpttest::PdfText(jobs.back().path);
    std::vector<const char*> shown = c.shown;
    for (const char* always : {"Bring the x-rays", "Lunch with Sam", "File the tax return"})
      shown.push_back(always);
    for (const char* s : shown)
      EXPECT_NE(text.find(s), std::string::npos) << c.hours24 << " " << s << "\n" << text;
    // The schedule reads from the morning down.
    EXPECT_LT(text.find("Dentist"), text.find("Lunch"));
  }
}
