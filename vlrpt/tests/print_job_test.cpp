// Print jobs as the organizer runs them on the stand-in lasers: one pass, or two with the
// prompt to turn the paper, the Printing dialog and its Cancel, spooler failures, print to
// file, and the paper-size check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "job/print_job.h"
#include "output/output_layer.h"
#include "page_placements.h"
#include "spooled_pdf.h"
#include "viewpass/printing.h"
#include "vlplatform/faults.h"
#include "vlplatform/input.h"
#include "vlplatform/kernel.h"
#include "vlplatform/printers.h"
#include "vlplatform/user.h"
#include "vlrpt/print_job.h"

namespace {

using namespace rpttest;
using platform::faults::Fault;
using platform::user::Request;

// Runs print jobs through DOPRINTJOB on simulated printers and checks the documents spooled, the
// boxes shown and the state left behind. A test fills in a Host, calls Prepare, starts a ReportRun
// from it, adds pages, has REARRANGEPAGES put them on sheets and then prints. Scripted answers and
// injected faults must be in place before the step that meets them. The tests near the end call
// smaller parts directly: the file name question, the error boxes, the abort procedures and the
// paper check. Spooled jobs and the dialog log outlast a single case, so loops clear them first.
constexpr UINT kPressCancel = WM_USER + 1;

// The organizer's main window. Told kPressCancel, it clicks Cancel in the Printing dialog
// as the user would.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPressCancel) {
    // The dialog is found by its title. The window made in SetUp is titled "Organizer", so the two
    // can't be confused, and if no dialog is open the message does nothing.
    HWND dialog = FindWindow(nullptr, "Vantelo Organizer");
    HWND cancel = dialog != HWND{} ? GetDlgItem(dialog, IDCANCEL) : HWND{};
    if (cancel != HWND{}) platform::input::Click(cancel, POINT{5, 5});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Page count of each spooled document, oldest first. Comparing the whole list checks the number of
// documents and their sizes at once.
std::vector<int> JobPages() {
  std::vector<int> pages;
  for (const auto& job : platform::printers::SpoolJobs()) pages.push_back(job.pages);
  return pages;
}

// Message boxes with this exact caption since the log was last cleared, so prompts, errors and
// warnings can be counted apart.
std::vector<platform::user::LogEntry> Boxes(const char* caption) {
  std::vector<platform::user::LogEntry> found;
  for (const auto& e : platform::user::LogOf(Request::MessageBox))
    if (e.caption == caption) found.push_back(e);
  return found;
}

class PrintJob : public ::testing::Test {
 protected:
  // Runs once for the whole suite, since a window class name can be registered only once while it
  // exists.
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "RptTestOwner";
    RegisterClass(&wc);
  }
  void SetUp() override {
    owner = CreateWindow("RptTestOwner", "Organizer", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                         HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_NE(owner, HWND{});
    platform::printers::ClearSpoolJobs();
    platform::user::ClearLog();
    // Counted after the window is made, so TearDown compares just what the test itself allocated
    // and released.
    blocks = platform::GlobalLiveBlocks();
  }
  void TearDown() override {
    // Comes first, so that a fault that was never reached can't disturb the steps below or the
    // next test.
    platform::faults::ClearAll();
    // The run and its host are locals of the test body and are gone by now, so memory, printer
    // context and dialog must all have been given back.
    EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
    EXPECT_EQ(GETDCFROMVIEW(), HDC{});
    EXPECT_EQ(FindWindow(nullptr, "Vantelo Organizer"), HWND{});
    // However the job ended, the owner must accept input again.
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
  }
  // A run on a laser: form, sides, answer 4 and pages; rearranged, ready to print.
  void Prepare(Host& host, bool duplexLaser, int16_t twoSided, int16_t bothSides) {
    if (duplexLaser)
      UsePrinter(host, kDuplexLaser);
    else
      UsePrinter(host, kLaser);
    host.printer.owner = owner;
    host.printer.document.size = 10;
    host.printer.document.documentName = "Vantelo Organizer - Daily";
    // The host keeps this choice in its settings and in its printer record, and both are given the
    // same value.
    host.settings.twoSided = host.printer.twoSided = twoSided;
    // The answers are counted from zero, so index 3 is answer 4.
    host.printer.paperHandling.answer[3] = bothSides;
  }
  // Pages until the run holds `pages` besides its first placements, then onto sheets.
  static void MakeSheets(view_pass* pass, int pages) {
    while (pass->pagePlacements.count <= pages) AddPage(pass);
    // Puts the pages on sheets, the step every job needs before printing. The loop above stops one
    // past the number asked for: 15 gives 16 placements.
    REARRANGEPAGES(pass);
  }
  static void NextCase() {
    platform::printers::ClearSpoolJobs();
    platform::user::ClearLog();
  }
  HWND owner{};
  size_t blocks = 0;
};

TEST_F(PrintJob, NothingToPrintSaysSoAndAnswersTwo) {
  Host host(0, 3, 1);
  Prepare(host, false, 0, 0);
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  REARRANGEPAGES(run.pass);
  // 2 is the answer for a run without pages; jobs that start printing answer 1, even if they are
  // cancelled or fail later.
  EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 2);
  const auto boxes = Boxes("Vantelo Organizer");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "No entries are selected. Nothing will be printed. Please Select entries for "
            "printing.");
  // The flags hold buttons and icon together, so the icon is masked out before it is compared.
  EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<uint32_t>(MB_ICONINFORMATION));
  EXPECT_TRUE(platform::printers::SpoolJobs().empty());
}

TEST_F(PrintJob, PrintsInOnePassOrTwoWithThePromptToTurnThePaper) {
  struct Case {
    const char* what;
    int16_t form;
    bool duplexLaser;
    int16_t twoSided, bothSides, pages;
    int promptAnswer;  // the user's button at the second-side prompt
    int prompts;
    std::vector<int> jobs;  // sheets of each spooled document
    bool duplexed;
  } cases[] = {
      {"one side, form 3", 3, false, 0, 0, 13, IDOK, 0, {3}, false},
      // 2 x 2 booklet, 16 sheet placements: 2 sheets each pass.
      {"two passes", 5, false, 1, 0, 15, IDOK, 1, {2, 2}, false},
      {"cancel at the prompt", 5, false, 1, 0, 15, IDCANCEL, 1, {2}, false},
      {"driver duplex", 5, true, 1, 1, 15, IDOK, 0, {4}, true},
      {"duplex driver, not answered", 5, true, 1, 0, 15, IDOK, 1, {2, 2}, false},
  };
  // With 16 placements, four to a side, form 5 fills four sides: two in each of two passes, or all
  // four in one duplex document. The driver prints both sides only when the laser can do it and
  // answer 4 is set; the last case lacks that answer and falls back to two passes with a prompt.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    Host host(0, c.form);
    Prepare(host, c.duplexLaser, c.twoSided, c.bothSides);
    // Set so that the check after the job can show that printing turns it off.
    host.request.showPreview = 1;
    platform::user::Script user;
    user.Box(c.promptAnswer);
    // Answers boxes from the script until the end of this loop turn, so it has to exist before the
    // job shows its prompt.
    platform::user::ScopedResponder scoped(user);
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    MakeSheets(run.pass, c.pages);
    EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 1);
    EXPECT_EQ(host.request.showPreview, 0);
    // The job uses up the sheet placements, also when the user stops at the prompt.
    EXPECT_EQ(run.pass->sheetPlacements.count, 0);
    EXPECT_EQ(Boxes("Prepare to Print Second Side").size(), static_cast<size_t>(c.prompts));
    EXPECT_EQ(JobPages(), c.jobs);
    for (const auto& job : platform::printers::SpoolJobs()) {
      EXPECT_EQ(job.document, "Vantelo Organizer - Daily");
      // A job that never set the duplex field reports 0, which counts as one-sided here.
      EXPECT_EQ(job.duplex != DMDUP_SIMPLEX && job.duplex != 0, c.duplexed);
    }
  }
}

TEST_F(PrintJob, EachPassPrintsItsOwnSidesOfTheSheets) {
  struct Case {
    const char* what;
    int promptAnswer;
    bool firstSheetFails;
    // Per spooled document, the pages on each of its sheets.
    std::vector<std::vector<std::vector<int>>> jobs;
  } cases[] = {
      // Form 1, two across, five pages: fronts hold 1 and 5, 3 (and a blank); backs 2, 4.
      // Sheets come out last first, so the fronts go in from the last sheet.
      {"both sides", IDOK, false, {{{3}, {1, 5}}, {{2}, {4}}}},
      {"cancel at the prompt", IDCANCEL, false, {{{3}, {1, 5}}}},
      // A failed pass loses its sheets; the next pass prints its own sides all the same.
      {"the first sheet fails", IDOK, true, {{{2}, {4}}}},
  };
  // Front and back have to meet on the same sheet. The fronts come out as page 3, then 1 and 5;
  // the backs as 2, then 4. If the first pass fails, its document is missing and the only one
  // spooled holds the backs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    Host host(9, 1);
    Prepare(host, false, 1, 0);
    host.request.font1 = FONT{"Arial", 150, 0, 0, 0, 0, 0, 0};
    platform::user::Script user;
    user.Box(c.promptAnswer);
    platform::user::ScopedResponder scoped(user);
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    // Each page carries its own number as text, and with one digit no label is part of another.
    for (int page = 1; page <= 5; ++page) AddTextPage(run.pass, "Page " + std::to_string(page));
    REARRANGEPAGES(run.pass);
    // Set after the pages are built, so that it strikes the first sheet the job starts.
    if (c.firstSheetFails) platform::faults::FailAfter(Fault::PrinterStartPage, 0);
    EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 1);
    // The prompt comes in all three cases, even after a first pass that printed nothing.
    EXPECT_EQ(Boxes("Prepare to Print Second Side").size(), 1u);
    const auto jobs = platform::printers::SpoolJobs();
    // Stops the test on a wrong count, because the loop below uses one index for both lists.
    ASSERT_EQ(jobs.size(), c.jobs.size());
    for (size_t j = 0; j < jobs.size(); ++j) {
      ASSERT_EQ(jobs[j].pages, static_cast<int>(c.jobs[j].size())) << "document " << j;
      for (size_t sheet = 0; sheet < c.jobs[j].size(); ++sheet) {
        const std::string text = PdfText(jobs[j].path, static_cast<int>(sheet + 1));
        const std::vector<int>& pages = c.jobs[j][sheet];
        // Looks for all five pages on every sheet, so a page on the wrong side is caught as well
        // as a missing one.
        for (int page = 1; page <= 5; ++page) {
          const bool there = text.find("Page " + std::to_string(page)) != std::string::npos;
          const bool expected = std::find(pages.begin(), pages.end(), page) != pages.end();
          EXPECT_EQ(there, expected) << "document " << j << " sheet " << sheet << ": " << text;
        }
      }
    }
  }
}

TEST_F(PrintJob, TheSecondSidePromptSaysHowToReloadThePaper) {
  Host host(0, 3);
  Prepare(host, false, 1, 0);
  host.printer.landscapeAngle = 270;
  host.printer.paperHandling.answer[0] = 1;  // a1 a2 a6 a7 = 1 0 0 1: pass 2 code 3
  host.printer.paperHandling.answer[6] = 1;
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  MakeSheets(run.pass, 2);
  DOPRINTJOB(nullptr, run.pass);
  const auto prompts = Boxes("Prepare to Print Second Side");
  ASSERT_EQ(prompts.size(), 1u);
  // The two lines that start with a dash depend on the paper-handling answers set above; the
  // sentences around them are fixed. The different line ends are part of the expected text.
  EXPECT_EQ(prompts[0].text,
            "Wait for printer to finish and reload paper.\n- Place the copyright information "
            "facing down.\r- Place the loose-leaf holes on the right.\nPress Cancel if you "
            "don't want to print the second side.");
  // OK and Cancel are both needed, as Cancel is how the user gives up the second side.
  EXPECT_EQ(prompts[0].flags & MB_TYPEMASK, static_cast<uint32_t>(MB_OKCANCEL));
  EXPECT_EQ(prompts[0].flags & MB_ICONMASK, static_cast<uint32_t>(MB_ICONINFORMATION));
}

TEST_F(PrintJob, CancelInThePrintingDialogEndsTheWholeJob) {
  Host host(0, 5);
  Prepare(host, false, 1, 0);
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  MakeSheets(run.pass, 15);
  // The user clicks Cancel while the first sheet goes to the printer.
  PostMessage(owner, kPressCancel, 0, 0);
  // The posted message waits in the queue until the job handles messages while printing; OwnerProc
  // then clicks Cancel in the open dialog. A cancelled job still answers 1, so PRDIDUSERCANCEL has
  // to tell the difference.
  EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 1);
  EXPECT_NE(PRDIDUSERCANCEL(), 0);
  // No second pass: no prompt, and the cancelled document was never spooled.
  EXPECT_TRUE(Boxes("Prepare to Print Second Side").empty());
  EXPECT_TRUE(platform::printers::SpoolJobs().empty());
}

TEST_F(PrintJob, SpoolerFailuresAreReportedAndAFailedSheetEndsOnlyItsPass) {
  struct Case {
    const char* what;
    Fault fault;
    // Calls that still work before the fault strikes. With 1 for PrinterStartDoc the first pass
    // prints and the second can't start.
    int successes;
    std::vector<int> jobs;
    size_t errors;  // "Could not start document" boxes
    size_t prompts;
  } cases[] = {
      // A pass that cannot start ends the job.
      {"the document cannot start", Fault::PrinterStartDoc, 0, {}, 1, 0},
      {"the second pass cannot start", Fault::PrinterStartDoc, 1, {2}, 1, 1},
      // A sheet that fails ends its pass only.
      {"the first sheet cannot start", Fault::PrinterStartPage, 0, {2}, 0, 1},
      {"the second sheet cannot end", Fault::PrinterEndPage, 1, {2}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    Host host(0, 5);
    Prepare(host, false, 1, 0);
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    MakeSheets(run.pass, 15);
    // Set after the sheets are made, so the count covers only what DOPRINTJOB calls.
    platform::faults::FailAfter(c.fault, c.successes);
    EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 1);
    platform::faults::ClearAll();
    // A pass that fails at a sheet leaves no document at all, even if an earlier sheet was
    // finished: when the second sheet can't end, the single job of 2 is the second pass.
    EXPECT_EQ(JobPages(), c.jobs);
    const auto errors = Boxes("Could not start document");
    // A document that can't start gets an error box, while a failed sheet doesn't show this one.
    // The count is asserted because the first entry is read next.
    ASSERT_EQ(errors.size(), c.errors);
    if (c.errors) {
      EXPECT_EQ(errors[0].text, "Could not print");
      EXPECT_EQ(errors[0].flags & MB_ICONMASK, static_cast<uint32_t>(MB_ICONSTOP));
    }
    EXPECT_EQ(Boxes("Prepare to Print Second Side").size(), c.prompts);
  }
}

TEST_F(PrintJob, PrintingIntoAFileAsksForItsNameOnce) {
  const std::string file = "C:\\PLANNER.PDF";
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    NextCase();
    Host host(0, 3);
    Prepare(host, false, 0, 0);
    // The zeroed buffer is an empty name, which is what makes the job ask. The chosen name is
    // written here, so the buffer must live as long as the job.
    char output[516] = {};
    host.printer.printToFile = 1;
    host.printer.document.outputName = output;
    platform::user::Script user;
    if (chosen)
      user.SaveFile(file);
    else
      user.SaveFile(std::nullopt);
    platform::user::ScopedResponder scoped(user);
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    MakeSheets(run.pass, 1);
    // Cancel in the file dialog also gives 1; the missing document is what shows that nothing was
    // printed.
    EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 1);
    const auto asked = platform::user::LogOf(Request::SaveFileName);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, owner);
    EXPECT_EQ(asked[0].flags, static_cast<uint32_t>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT |
                                                    OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN));
    const auto jobs = platform::printers::SpoolJobs();
    ASSERT_EQ(jobs.size(), chosen ? 1u : 0u);
    if (chosen) {
      EXPECT_TRUE(std::filesystem::exists(jobs[0].path)) << jobs[0].path;
      // Removes the output so that later cases and runs don't find a file of that name.
      std::filesystem::remove(jobs[0].path);
    }
  }
}

// Two passes into a file: the second side is not written over the first; its file is asked
// for, opening with the first side's name, and a Cancel there prints no second side.
TEST_F(PrintJob, TheSecondSideIntoAFileDoesNotReplaceTheFirst) {
  for (bool chosen : {true, false}) {
    SCOPED_TRACE(chosen);
    NextCase();
    Host host(0, 5);
    Prepare(host, false, 1, 0);
    // The first side already has its name, so the one dialog counted below belongs to the second
    // side.
    char output[516] = "C:\\FRONT.PDF";
    host.printer.printToFile = 1;
    host.printer.document.outputName = output;
    platform::user::Script user;
    // The answers follow the order of the job: first OK at the prompt to turn the paper, then the
    // file name, or a cancel, for the second side.
    user.Box(IDOK).SaveFile(chosen ? std::optional<std::string>("C:\\BACK.PDF") : std::nullopt);
    platform::user::ScopedResponder scoped(user);
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    MakeSheets(run.pass, 15);
    EXPECT_EQ(DOPRINTJOB(nullptr, run.pass), 1);
    EXPECT_EQ(platform::user::LogOf(Request::SaveFileName).size(), 1u);
    const auto jobs = platform::printers::SpoolJobs();
    // Cancelling the second name loses only the second side; the first document stays.
    ASSERT_EQ(jobs.size(), chosen ? 2u : 1u);
    if (chosen) {
      EXPECT_NE(jobs[0].path, jobs[1].path);
    }
    for (const auto& job : jobs) {
      EXPECT_TRUE(std::filesystem::exists(job.path)) << job.path;
      std::filesystem::remove(job.path);
    }
  }
}

TEST(PrintToFile, TheOutputNameIsAskedOnlyWhenEmpty) {
  struct Case {
    int16_t printToFile;
    const char* name;  // null: no buffer
    std::optional<std::string> chosen;
    int16_t answer;
    size_t dialogs;
    const char* after;  // null: the output name became null
  } cases[] = {
      {0, "C:\\KEPT.PDF", std::nullopt, 1, 0, nullptr},
      {1, "C:\\KEPT.PDF", std::nullopt, 1, 0, "C:\\KEPT.PDF"},
      {1, "", std::string("C:\\NEW.PDF"), 1, 1, "C:\\NEW.PDF"},
      {1, "", std::nullopt, 0, 1, ""},
      {1, nullptr, std::nullopt, 0, 0, nullptr},
  };
  // Without printing to file the name is set to null and the job may go on. With it, a name
  // already there is kept without asking, an empty one is asked for, and a null pointer gives 0
  // with no dialog, as there is no buffer to hold an answer.
  for (const Case& c : cases) {
    platform::user::ClearLog();
    char buffer[516] = {};
    PrintDocumentInfo doc{10, "Doc", nullptr};
    if (c.name) {
      std::strcpy(buffer, c.name);
      doc.outputName = buffer;
    }
    platform::user::Script user;
    user.SaveFile(c.chosen);
    platform::user::ScopedResponder scoped(user);
    EXPECT_EQ(GETPRINTTOFILE(HWND{}, c.printToFile, &doc), c.answer) << c.printToFile << c.name;
    EXPECT_EQ(platform::user::LogOf(Request::SaveFileName).size(), c.dialogs);
    // Tells a name that was dropped, where the pointer is null, from one left empty after a
    // cancel, where the buffer is still attached.
    if (c.after) {
      ASSERT_NE(doc.outputName, nullptr);
      EXPECT_STREQ(doc.outputName, c.after);
    } else {
      EXPECT_EQ(doc.outputName, nullptr);
    }
  }
}

TEST(PrintErrors, OnlyErrorsNotYetReportedAreShown) {
  struct Case {
    int16_t code;
    const char* text;  // null: nothing shown
  } cases[] = {
      {SP_ERROR, "Could not print"},
      {static_cast<int16_t>(SP_ERROR & ~SP_NOTREPORTED), nullptr},
      {SP_OUTOFMEMORY, "Insufficient memory"},
      {SP_OUTOFDISK, "Insufficient disk space"},
      {SP_USERABORT, "User cancelled printing"},
      {SP_APPABORT, "User cancelled printing"},
      {static_cast<int16_t>(SP_OUTOFDISK & ~SP_NOTREPORTED), nullptr},
      {-7, "General error"},
      {SP_NOTREPORTED, "General error"},
      {0, nullptr},
  };
  // SP_NOTREPORTED is a single bit, 0x4000, and a box appears only if the code has it. -7 is FFF9
  // in 16 bits, so the bit is set, and with no text of its own it becomes "General error". 0 lacks
  // the bit, as do the two codes it was cleared from.
  for (const Case& c : cases) {
    platform::user::ClearLog();
    vlrpt::ShowPrintError("Planner", c.code);
    const auto boxes = platform::user::LogOf(Request::MessageBox);
    ASSERT_EQ(boxes.size(), c.text ? 1u : 0u) << c.code;
    if (!c.text) continue;
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "Planner");
    EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<uint32_t>(MB_ICONSTOP));
  }
}

TEST(PrintErrors, APassWithoutAPrinterCannotPrint) {
  // No run: the layer holds no printer, and the copied printer record is empty.
  ASSERT_EQ(GETDCFROMVIEW(), HDC{});
  // Empties the copied record, so that no printer from an earlier test can be opened from it.
  vlrpt::CopiedPrinterContext() = PrinterContext{};
  platform::user::ClearLog();
  // 0 means that no pass is left to run, and the second call below must say the same.
  EXPECT_EQ(vlrpt::RunPrintPasses(), 0);
  const auto boxes = platform::user::LogOf(Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot print");
  EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<uint32_t>(MB_ICONSTOP));
  EXPECT_EQ(vlrpt::RunPrintPasses(), 0);  // and no further pass
  // Puts the output layer back to holding no printer for the tests that follow.
  vlrpt::output::ReleasePrinter();
}

// Opens a run, and with it the Printing dialog, without starting a job, so the dialog, the abort
// procedures and the paper check can be called one at a time.
class PrintingDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<ReportRun>(host);
    ASSERT_NE(run->pass, nullptr);
    // Clears what starting the run may have logged, so that the tests see only their own boxes.
    platform::user::ClearLog();
  }
  void TearDown() override { platform::faults::ClearAll(); }
  static HWND Dialog() { return FindWindow(nullptr, "Vantelo Organizer"); }
  static std::string Status() {
    char text[256] = {};
    // 3352 is the control of the dialog that shows the status line.
    GetDlgItemText(Dialog(), 3352, text, sizeof text);
    return text;
  }
  // Declared before the run, which is built from it. Members are destroyed in reverse order, so
  // the run goes first while its host still exists.
  Host host{0, 3};
  std::unique_ptr<ReportRun> run;
};

TEST_F(PrintingDialog, ShowsStatusLinesWhileOpenAndCancelStopsTheAbortProcedures) {
  // The run's start opened the dialog.
  ASSERT_NE(Dialog(), HWND{});
  EXPECT_EQ(Status(), "");
  PRSETSTATUSMESSAGE("Formatting %s, page %d", "Monday", 3);
  EXPECT_EQ(Status(), "Formatting Monday, page 3");
  // Status lines are cut to 79 characters.
  PRSETSTATUSMESSAGE("%s and more", std::string(200, 'x').c_str());
  EXPECT_EQ(Status(), std::string(79, 'x'));

  struct Code {
    int code;
    BOOL goOn;
  } codes[] = {{0, TRUE}, {SP_OUTOFDISK, TRUE}, {SP_ERROR, FALSE}, {SP_APPABORT, FALSE},
               {SP_USERABORT, FALSE}, {SP_OUTOFMEMORY, FALSE}, {3, FALSE}};
  // Only 0 and a full disk let printing go on; the other codes tried here stop it, including a
  // positive one such as 3.
  for (const Code& c : codes) EXPECT_EQ(SPRINTABORTPROC(GETDCFROMVIEW(), c.code), c.goOn) << c.code;
  EXPECT_EQ(PRFORMATABORTPROC(), 1);
  EXPECT_EQ(PRDIDUSERCANCEL(), 0);
  // A window waiting to be painted ends the pump (it would come back for ever); the
  // messages before it are dispatched.
  HWND waiting = CreateWindow("Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND{}, HMENU{},
                              HINSTANCE{}, nullptr);
  // Leaves a paint message due for this window. Such a message is produced again until the window
  // is painted, so a loop that waited for an empty queue would never end.
  InvalidateRect(waiting, nullptr, TRUE);
  PostMessage(waiting, WM_SETTEXT, 0, 0);
  EXPECT_EQ(PRFORMATABORTPROC(), 1);
  MSG left;
  // Looks without removing: the posted message must already be gone, which shows that the pump
  // reached it before it stopped at the paint message.
  EXPECT_FALSE(PeekMessage(&left, HWND{}, WM_SETTEXT, WM_SETTEXT, PM_NOREMOVE));
  // Takes the pending paint away with the window, so that the click below isn't held up behind it.
  DestroyWindow(waiting);

  // The user clicks Cancel; the next abort procedure call lets the click through.
  HWND cancel = GetDlgItem(Dialog(), IDCANCEL);
  ASSERT_NE(cancel, HWND{});
  platform::input::Click(cancel, POINT{5, 5});
  // The same call gave 1 before the click. It handles the click first and then reports the cancel,
  // so the user's wish takes effect at once.
  EXPECT_EQ(PRFORMATABORTPROC(), 0);
  EXPECT_NE(PRDIDUSERCANCEL(), 0);
  EXPECT_EQ(Dialog(), HWND{});
  // Code 0 was accepted above; after a cancel it is refused too, so the printer stops without an
  // error of its own.
  EXPECT_EQ(SPRINTABORTPROC(GETDCFROMVIEW(), 0), FALSE);
  PRSETSTATUSMESSAGE("Formatting %s", "Tuesday");  // the dialog is gone: nothing happens
  EXPECT_EQ(Dialog(), HWND{});
}

TEST_F(PrintingDialog, ThePaperSizeIsCheckedByCodeOrBySize) {
  // A copy, so changing the paper code below leaves the run's own form as it was.
  PaperForm form = run->pass->form;  // form 3: letter, paper code 1
  DEVMODE dm{};
  struct Case {
    int16_t paperCode;
    DWORD fields;
    int16_t dmPaper, dmLength, dmWidth;
    int16_t passes;
  } cases[] = {
      {DMPAPER_LETTER, DM_PAPERSIZE, DMPAPER_LETTER, 0, 0, 1},
      {DMPAPER_LETTER, DM_PAPERSIZE, DMPAPER_A4, 0, 0, 0},
      // A custom form compares its sheet size in tenths of a millimetre.
      {0, DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, DMPAPER_A4, 2794, 2159, 1},
      {0, DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2970, 2100, 0},
      // Without size fields the printer's physical page is compared.
      {DMPAPER_LETTER, 0, 0, 0, 0, 0},
  };
  // A letter sheet is 8.5 by 11 inches, or 2159 by 2794 tenths of a millimetre. That is why the
  // third row passes although its paper code says A4: with code 0 in the form only the size
  // counts. All the fields used are set again in each turn, so no row depends on the one before.
  for (const Case& c : cases) {
    platform::user::ClearLog();
    form.paperCode = c.paperCode;
    dm.dmFields = c.fields;
    dm.dmPaperSize = c.dmPaper;
    dm.dmPaperLength = c.dmLength;
    dm.dmPaperWidth = c.dmWidth;
    EXPECT_EQ(vlrpt::CheckPaperSize(form, dm), c.passes) << c.paperCode << " " << c.fields;
    const auto warnings = Boxes("Warning");
    // A failed check must warn exactly once, and a passed one must stay silent.
    ASSERT_EQ(warnings.size(), c.passes ? 0u : 1u);
    if (!c.passes) {
      EXPECT_EQ(warnings[0].text, "Printer may be loaded with the wrong size paper.");
    }
  }
  // The physical page in tenths of a millimetre.
  const vlrpt::output::OutputState& s = vlrpt::output::State();
  dm.dmFields = 0;
  // There are 254 tenths of a millimetre in an inch, so dots * 254 / dots per inch gives the
  // length: 6600 dots at 600 per inch are 2794. MulDiv rounds and keeps the product from
  // overflowing.
  dm.dmPaperLength = static_cast<int16_t>(MulDiv(s.physicalSize.y, 254, s.ppiY));
  dm.dmPaperWidth = static_cast<int16_t>(MulDiv(s.physicalSize.x, 254, s.ppiX));
  platform::user::ClearLog();
  // The last row failed with sizes of 0 and no size fields set. With the real page size in the
  // same record, the check passes.
  EXPECT_EQ(vlrpt::CheckPaperSize(form, dm), 1);
}

}  // namespace
