// The organizer's main job, printing a day, as the organizer does it through the planner
// printing library's exported calls: the printer's paper-handling answers read from the
// settings file, the callbacks registered, a view pass for a daily page on planner paper, the
// day's entries fed panel by panel through FORMATITEM while FORMATDAILY lays the day out, the
// pages put onto sheets, the job printed in two passes on a laser that cannot print both
// sides (the user turns the paper when asked), and the run stopped, which deletes its page
// file. The passes' documents are joined into one PDF: the sheet as it comes out, front and
// back.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "vlos/vlos.h"
#include "vlplatform/printers.h"
#include "vlplatform/user.h"
#include "vlrpt/daily.h"
#include "vlrpt/entries.h"
#include "vlrpt/format.h"
#include "vlrpt/paper_handling.h"
#include "vlrpt/print_job.h"
#include "vlrpt/view_pass.h"
#include "windows.h"

extern char** environ;

namespace dayprint {

// The organizer's settings file, in the Windows directory.
constexpr const char* kSettingsFile = "vantelo.ini";
// The laser printer without a duplex unit: device, driver and port.
constexpr char kPrinter[] = "PCL Laser Printer\0HPPCL\0LPT2:";
// What the paper-handling test of this printer left in the settings file.
constexpr const char* kPaperHandlingKey = "PCL Laser Printer, LPT2:";
constexpr const char* kPaperHandlingValue = "FTFFFFF,200";
constexpr const char* kDocumentName = "Vantelo Organizer - Day";
// Report kind 0 is the daily page; form 5 is the small pocket planner paper.
constexpr int16_t kDailyReport = 0;
constexpr int16_t kPocketPlannerForm = 5;
// Panel kinds of the daily layouts and what the organizer feeds into each.
constexpr int16_t kAppointments = 2, kToDoList = 3, kDiary = 4, kExpenses = 5, kUpcoming = 6;

// The sample day: Thursday 20 March 1997.
inline uint32_t At(int hour, int minute = 0) {
  return un_date_time::Make(1997, 3, 20, hour * 60 + minute).value;
}
// A date of the sample month without a time.
inline uint32_t Date(int day) { return un_date_time::Make(1997, 3, day).value; }

struct SampleDay {
  std::vector<CalendarEntry> appointments;
  std::vector<CalendarEntry> todos;
  std::vector<ContactRecord> calls;  // on the to-do list, after the to-dos
  std::vector<CalendarEntry> workRecord;
  std::vector<CalendarEntry> expenses;
  std::vector<CalendarEntry> upcoming;
};

inline const SampleDay& Sample() {
  static const SampleDay day = [] {
    SampleDay d;
    auto timed = [](uint32_t start, uint32_t end, const char* subject, const char* text) {
      CalendarEntry e{};
      e.start = start;
      e.end = end;
      e.subject = subject;
      e.text = text;
      return e;
    };
    d.appointments = {
        timed(At(9), At(10, 30), "Dentist", "Bring the x-rays"),
        timed(At(11), At(12), "Staff meeting", "Room 4, the spring schedule"),
        timed(At(12, 30), At(13, 30), nullptr, "Lunch with Sam at the harbour cafe"),
        timed(At(15), At(16, 30), "Printer service", "The duplex unit is due"),
    };
    ContactRecord call{};
    call.head.recordType = kCallRecord;
    call.head.start = At(14);
    call.head.subject = "Call";
    call.head.text = "Ask about the planner refills order";
    call.lastName = "Moreno";
    call.firstName = "Alex";
    call.company = "Harbour Stationers";
    std::strcpy(call.phones[0], "Office 555-0142");
    d.calls = {call};
    CalendarEntry todo = timed(At(8), 0, "Order refills", "Pocket planner pages for April");
    std::strcpy(todo.keptText, "A1");  // its priority, in the list's left column
    d.todos = {todo};
    CalendarEntry planning = timed(At(8), 0, "Planning", "The spring schedule drafted");
    planning.duration = 90;
    CalendarEntry permit = timed(At(8), 0, nullptr, "Renewed the parking permit");
    permit.duration = 20;
    d.workRecord = {planning, permit};
    CalendarEntry taxi = timed(At(8), 0, "Taxi", "12.40 to the dentist and back");
    taxi.label = "Fare";
    d.expenses = {taxi};
    CalendarEntry birthday = timed(Date(28), 0, nullptr, "Sam's birthday");
    d.upcoming = {birthday};
    return d;
  }();
  return day;
}

// The organizer's side of a panel: the entries that belong in it, one FORMATITEM each.
inline int16_t FillPanel(FormatContext* context, FormatContext*, FormatContext*) {
  const SampleDay& day = Sample();
  auto feed = [&](const auto& entries) {
    for (const auto& e : entries) FORMATITEM(context, &e);
  };
  switch (GETPANELID(context)) {
    case kAppointments:
      feed(day.appointments);
      break;
    case kToDoList:
      feed(day.todos);
      feed(day.calls);
      break;
    case kDiary:
      feed(day.workRecord);
      break;
    case kExpenses:
      feed(day.expenses);
      break;
    case kUpcoming:
      feed(day.upcoming);
      break;
  }
  return 0;
}

inline void DayFinished(FormatContext*, int16_t) {}
// The sample day is no holiday.
inline int16_t NoHoliday(uint32_t, int16_t, char*) { return 0; }

// Runs a program with its arguments, no shell between; true when it exits with 0.
inline bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The passes' documents in the order they were printed, as one PDF.
inline bool JoinPasses(const std::vector<std::string>& passes, const std::string& pdf) {
  std::error_code failed;
  std::filesystem::remove(pdf, failed);
  if (passes.size() == 1) return std::filesystem::copy_file(passes[0], pdf, failed) && !failed;
  std::vector<std::string> args{"pdfunite"};
  args.insert(args.end(), passes.begin(), passes.end());
  args.push_back(pdf);
  return Run(args);
}

// Prints the sample day into `out`/daily-page.pdf; 0 when every step did what it should.
inline int PrintDay(const std::string& out) {
  std::printf("day print demo:\n");
  bool ok = true;
  auto check = [&](bool step, const char* what) {
    if (!step) std::printf("  FAILED: %s\n", what);
    ok = ok && step;
  };

  // The paper-handling answers the printer's test left, read back as every run does.
  WritePrivateProfileString("Paper Handling", kPaperHandlingKey, kPaperHandlingValue,
                            kSettingsFile);
  PrinterContext printer{};
  std::memcpy(printer.names, kPrinter, sizeof kPrinter);
  PrinterNames names{};
  std::memcpy(names.names, printer.names, sizeof names.names);
  paper_handling answers{};
  const int16_t known = READPAPERHANDLINGSETTINGS(kSettingsFile, &names, &answers);
  std::printf(
      "  READPAPERHANDLINGSETTINGS answered %d for \"%s\": answers %d%d%d%d%d%d%d, grey %d\n",
      known, kPaperHandlingKey, answers.answer[0], answers.answer[1], answers.answer[2],
      answers.answer[3], answers.answer[4], answers.answer[5], answers.answer[6],
      answers.greyLevel);
  check(known == 1, "the printer's paper handling is known");

  const VlCallbacks callbacks{&DayFinished, &NoHoliday};
  SETCALLBACKS(&callbacks);

  // Both sides of the sheet, on a printer that has to be given the paper twice.
  ReportSettings settings{};
  settings.formId = kPocketPlannerForm;
  settings.twoSided = 1;
  settings.paragraphOption = 3;  // up to three lines an entry
  settings.barStyle = 2;         // long appointments continue as shaded bars
  PrintRequest request{};
  request.settings = &settings;
  request.reportType = kDailyReport;
  request.firstMinute = 8 * 60;
  request.lastMinute = 17 * 60;
  request.paperHandling = answers;
  printer.paperHandling = answers;
  printer.twoSided = 1;
  printer.document = {10, kDocumentName, nullptr};

  // The user's side: OK when asked to turn the paper.
  platform::user::Script user;
  user.Box(IDOK);
  platform::user::ScopedResponder scoped(user);
  const size_t boxesBefore = platform::user::LogOf(platform::user::Request::MessageBox).size();
  const size_t jobsBefore = platform::printers::SpoolJobs().size();

  view_pass* pass = STARTVIEWPASS(&printer, &request);
  if (!pass) {
    std::printf("  STARTVIEWPASS failed\n");
    return 1;
  }
  const std::string pageFile = pass->pageFileName ? pass->pageFileName : "";
  std::printf("  STARTVIEWPASS: layout %d on form %d, page file %s\n", pass->layout->id,
              pass->form.id, pageFile.c_str());

  FormatContext context{};
  context.pass = pass;
  context.panelFill = &FillPanel;
  const int16_t formatted = FORMATDAILY(&context, At(0), At(0));
  std::printf("  FORMATDAILY answered %d: %d page records\n", formatted,
              static_cast<int>(pass->pageRecords.count));
  check(formatted == 1, "the day is laid out");
  const int16_t rearranged = REARRANGEPAGES(pass);
  std::printf("  REARRANGEPAGES answered %d: %d places on the sheet sides\n", rearranged,
              static_cast<int>(pass->sheetPlacements.count));
  const int16_t printed = DOPRINTJOB(nullptr, pass);
  std::printf("  DOPRINTJOB answered %d\n", printed);
  check(printed == 1, "the job ran");
  const int16_t stopped = STOPVIEWPASS(pass);
  const HFILE left = _lopen(pageFile.c_str(), OF_READ);
  if (left != HFILE_ERROR) _lclose(left);
  std::printf("  STOPVIEWPASS answered %d; page file %s %s\n", stopped, pageFile.c_str(),
              left == HFILE_ERROR ? "deleted" : "still there");
  check(stopped == 1 && left == HFILE_ERROR, "the run's page file is deleted");
  const VlCallbacks none{};
  SETCALLBACKS(&none);

  const auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  for (size_t i = boxesBefore; i < boxes.size(); ++i)
    std::printf("  the user was asked \"%s\" and answered %s\n", boxes[i].caption.c_str(),
                boxes[i].answer == IDOK ? "OK" : "Cancel");

  // Each pass is one document of the spooler; joined, they are the printed sheet.
  std::vector<std::string> passes;
  const auto jobs = platform::printers::SpoolJobs();
  for (size_t i = jobsBefore; i < jobs.size(); ++i) {
    if (jobs[i].document != kDocumentName) continue;
    std::printf("  pass %d: %d sheet side%s on %s (%s)\n", static_cast<int>(passes.size() + 1),
                jobs[i].pages, jobs[i].pages == 1 ? "" : "s", jobs[i].device.c_str(),
                jobs[i].path.c_str());
    passes.push_back(jobs[i].path);
  }
  check(passes.size() == 2, "two passes, one for each side");
  const std::string pdf = out + "/daily-page.pdf";
  const bool joined = !passes.empty() && JoinPasses(passes, pdf);
  std::printf("  %s %s (the sheet as printed, %zu pass%s)\n", joined ? "wrote" : "could not write",
              pdf.c_str(), passes.size(), passes.size() == 1 ? "" : "es");
  check(joined, "the passes are joined");
  // The joined passes leave the spool folder.
  for (const std::string& p : passes) {
    std::error_code ignored;
    std::filesystem::remove(p, ignored);
  }
  return ok ? 0 : 1;
}

}  // namespace dayprint
