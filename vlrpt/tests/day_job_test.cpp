// The organizer prints a day, end to end through the exported calls: the printer's
// paper-handling answers read from its settings file, the callbacks registered, a view pass
// on planner paper for both sides, the day formatted with its entries fed through
// FORMATITEM, the pages put onto sheets and printed in two passes on the laser that cannot
// print both sides, and the run stopped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "page_placements.h"
#include "spooled_pdf.h"
#include "vlplatform/printers.h"
#include "vlplatform/user.h"
#include "vlrpt/daily.h"
#include "vlrpt/entries.h"
#include "vlrpt/paper_handling.h"
#include "vlrpt/print_job.h"

namespace {

using namespace rpttest;

constexpr const char* kSettings = "DAYJOB.INI";

// 23 March 1997 at a minute of the day.
uint32_t At(int minutes) { return static_cast<uint32_t>((1997 * 16 + 3) << 16) | (23u << 11) | minutes; }

// The organizer's side: the day's appointments, fed when the schedule panel asks.
std::vector<CalendarEntry>& Appointments() {
  static std::vector<CalendarEntry> entries;
  return entries;
}

int16_t FeedPanel(FormatContext* context, FormatContext*, FormatContext*) {
  if (GETPANELID(context) != 2) return 0;
  for (const CalendarEntry& e : Appointments()) FORMATITEM(context, &e);
  return 0;
}

void DayFinished(FormatContext*, int16_t) {}
int16_t NoHoliday(uint32_t, int16_t, char*) { return 0; }

TEST(DayJob, PrintsTheDayInTwoPassesWithOnePromptAndReadsItBack) {
  for (int answer : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(answer == IDOK ? "both passes" : "cancel at the prompt");
    platform::printers::ClearSpoolJobs();
    platform::user::ClearLog();
    WritePrivateProfileString("Paper Handling", "PCL Laser Printer, LPT2:", "FTFFFFF,200",
                              kSettings);

    Host host(0, 5);  // daily pages, two to a spread, on the small pocket planner form
    UsePrinter(host, kLaser);
    PrinterNames names{};
    std::memcpy(names.names, host.printer.names, sizeof names.names);
    paper_handling answers{};
    ASSERT_EQ(READPAPERHANDLINGSETTINGS(kSettings, &names, &answers), 1);
    EXPECT_EQ(answers.greyLevel, 200);
    host.printer.paperHandling = host.request.paperHandling = answers;
    host.printer.twoSided = host.settings.twoSided = 1;
    host.printer.document = {10, "Vantelo Organizer - Day", nullptr};
    host.request.firstMinute = 8 * 60;
    host.request.lastMinute = 17 * 60;
    host.settings.paragraphOption = 3;  // up to three lines an entry
    host.settings.paragraphOption = 3;  // up to three lines an entry

    const VlCallbacks callbacks{&DayFinished, &NoHoliday};
    SETCALLBACKS(&callbacks);
    CalendarEntry dentist{};
    dentist.start = At(9 * 60);
    dentist.end = At(10 * 60 + 30);
    dentist.subject = "Dentist";
    dentist.text = "Bring the x-rays";
    CalendarEntry lunch{};
    lunch.start = At(12 * 60 + 15);
    lunch.end = At(13 * 60);
    lunch.text = "Lunch with Sam";
    Appointments() = {dentist, lunch};

    platform::user::Script user;
    user.Box(answer);
    platform::user::ScopedResponder scoped(user);
    view_pass* pass = STARTVIEWPASS(&host.printer, &host.request);
    ASSERT_NE(pass, nullptr);
    const std::string pageFile = pass->pageFileName;
    const HFILE open = _lopen(pageFile.c_str(), OF_READ);
    ASSERT_NE(open, HFILE_ERROR) << pageFile;
    _lclose(open);
    FormatContext context{};
    context.pass = pass;
    context.panelFill = &FeedPanel;
    ASSERT_EQ(FORMATDAILY(&context, At(0), At(0)), 1);
    EXPECT_EQ(REARRANGEPAGES(pass), 0);
    EXPECT_EQ(DOPRINTJOB(nullptr, pass), 1);
    EXPECT_EQ(STOPVIEWPASS(pass), 1);
    // The run's temporary page file is gone with it.
    EXPECT_EQ(_lopen(pageFile.c_str(), OF_READ), HFILE_ERROR) << pageFile;

    // One prompt to turn the paper. The folded sheet has the day's right page (the diary)
    // on its front and its left page (the schedule) on its back: Cancel at the prompt
    // leaves the front alone in the PDF.
    size_t prompts = 0;
    for (const auto& box : platform::user::LogOf(platform::user::Request::MessageBox))
      prompts += box.caption == "Prepare to Print Second Side";
    EXPECT_EQ(prompts, 1u);
    const auto jobs = platform::printers::SpoolJobs();
    ASSERT_EQ(jobs.size(), answer == IDOK ? 2u : 1u);
    const std::string front = PdfText(jobs[0].path);
    EXPECT_NE(front.find("DIARY AND WORK RECORD"), std::string::npos) << front;
    EXPECT_EQ(front.find("Dentist"), std::string::npos) << front;
    if (answer == IDCANCEL) continue;
    const std::string back = PdfText(jobs[1].path);
    EXPECT_NE(back.find("APPOINTMENTS & SCHEDULED EVENTS"), std::string::npos) << back;
    for (const char* shown : {" 9:00am-10:30am (Dentist)", "Bring the x-rays", "Lunch with Sam"})
      EXPECT_NE(back.find(shown), std::string::npos) << shown << "\n" << back;
    EXPECT_LT(back.find("Dentist"), back.find("Lunch"));
  }
  WritePrivateProfileString("Paper Handling", nullptr, nullptr, kSettings);
  const VlCallbacks none{};
  SETCALLBACKS(&none);
}

}  // namespace
