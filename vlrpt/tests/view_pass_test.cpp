// Report runs as a host starts and ends them on the stand-in PostScript printer: the layout
// chosen, the fonts, the first placements, and starts that fail leaving nothing behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "forms/forms.h"
#include "output/output_layer.h"
#include "store/record_store.h"
#include "viewpass/printing_dialog.h"
#include "viewpass/view_pass_calls.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlplatform/user.h"
#include "vlrpt/view_pass.h"
#include "vltest.h"

using platform::faults::Fault;

namespace {

// Page and spill files left in the temporary folder.
int TempFiles() {
  namespace fs = std::filesystem;
  int n = 0;
  std::error_code ec;
  // The error_code overload does not throw: with no TEMP folder the iterator starts at its end and
  // the count is 0.
  for (const auto& e : fs::directory_iterator(vltest::WindowsDir() + "/TEMP", ec)) {
    const std::string name = e.path().filename().string();
    // rfind with start 0 is a prefix test. The two spellings are tried as they stand, so a
    // mixed-case name such as "Vlo1" would not be counted.
    if (name.rfind("vlo", 0) == 0 || name.rfind("VLO", 0) == 0) ++n;
  }
  return n;
}

// A host's printer record and request for one run.
struct Host {
  // request.settings points into this same object, so a copied Host would still use the settings
  // of the one it was copied from. The pass keeps &host.request, so a Host has to outlive its run:
  // declare it before the ReportRun.
  PrinterContext printer{};
  PrintRequest request{};
  ReportSettings settings{};
  Host(int16_t reportType, int16_t form, int16_t onePage = 0) {
    const char names[] = "PostScript Printer\0PSCRIPT\0LPT1:";
    // Three names lie end to end, each with its own zero. sizeof takes in the inner zeros and the
    // last one, 33 bytes in all, where a string copy would stop after "PostScript Printer".
    std::memcpy(printer.names, names, sizeof names);
    settings.formId = form;
    settings.onePage = onePage;
    request.settings = &settings;
    request.reportType = reportType;
    // Minutes from midnight: 480 to 1080 is 8:00 to 18:00.
    request.firstMinute = 8 * 60;
    request.lastMinute = 18 * 60;
  }
};

// Ties a run to a scope, so that an ASSERT leaving the test early still stops the pass. A failed
// start leaves pass null and there is nothing to stop.
struct ReportRun {
  view_pass* pass;
  explicit ReportRun(Host& host) : pass(STARTVIEWPASS(&host.printer, &host.request)) {}
  ~ReportRun() {
    if (pass) STOPVIEWPASS(pass);
  }
};

// Each test is measured against the block and file counts taken before it. Runs held in the test
// body are destroyed before TearDown, so a test that checks no clean-up itself still has its runs
// checked for leaks.
class ViewPass : public ::testing::Test {
 protected:
  void SetUp() override {
    blocks = platform::GlobalLiveBlocks();
    files = TempFiles();
  }
  void TearDown() override {
    // Comes first because an ASSERT may have left the test with a fault still set, which would
    // carry over into the next test.
    platform::faults::ClearAll();
    EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
    EXPECT_EQ(TempFiles(), files);
    EXPECT_EQ(GETDCFROMVIEW(), HDC{});
  }
  size_t blocks = 0;
  int files = 0;
};

}  // namespace

TEST_F(ViewPass, ChoosesItsLayoutFromReportTypeAndForm) {
  struct Case {
    // Type and form together pick the id: type 0 with form 3 gives 23, and onePage moves that to
    // 43. Types 9 and -1 both land on 260 plus the form, 263 and 262.
    int16_t type, form, onePage, layout;
  } cases[] = {{0, 3, 0, 23},  {0, 3, 1, 43},  {1, 4, 0, 64},  {2, 0, 0, 80},
               {2, 9, 1, 289}, {3, 7, 0, 147}, {4, 8, 0, 168}, {5, 3, 0, 230},
               {6, 0, 0, 190}, {7, 1, 0, 250}, {9, 3, 0, 263}, {-1, 2, 0, 262}};
  for (const Case& c : cases) {
    Host host(c.type, c.form, c.onePage);
    // Made inside the loop so that one run is stopped before the next case starts.
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr) << c.layout;
    EXPECT_EQ(run.pass->layout->id, c.layout);
    EXPECT_EQ(run.pass->layout, vlrpt::FindLayout(c.layout));
    EXPECT_EQ(host.printer.pass, run.pass);
    EXPECT_EQ(run.pass->request, &host.request);
    EXPECT_NE(GETDCFROMVIEW(), HDC{});
    // A form fitted to the printer takes the printer's sheet size.
    if (!run.pass->layout->form->fitToPrinter)
      EXPECT_EQ(std::memcmp(&run.pass->form, run.pass->layout->form, sizeof(PaperForm)), 0);
    else
      EXPECT_GT(run.pass->form.sheetWidth, 8000);
  }
}

TEST_F(ViewPass, ScalesTheLayoutFontsToThePrintersCharacterHeight) {
  // MulDiv rounds to nearest: -136 * 120 / 104 is -156.9, giving -157 where plain integer division
  // gives -156.
  EXPECT_EQ(MulDiv(-136, 120, 104), -157);
  Host host(0, 5);
  host.request.font2.height = 90;
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  view_pass& pass = *run.pass;
  // A request font without a height takes the layout's reference height.
  EXPECT_EQ(pass.font1.height, 104);
  // font1 was left at height 0 and so took 104, while the 90 given for font2 is kept.
  EXPECT_EQ(pass.font2.height, 90);
  // Request fonts are numbered from 1, so 0 and 3 fall outside and give null. The layout's own
  // fonts below count from 0.
  EXPECT_EQ(GETFONT(&pass, 1), &pass.font1);
  EXPECT_EQ(GETFONT(&pass, 2), &pass.font2);
  EXPECT_EQ(GETFONT(&pass, 0), nullptr);
  EXPECT_EQ(GETFONT(&pass, 3), nullptr);
  ASSERT_GT(pass.charHeight, 0);
  // Stops the test before fonts[0] to fonts[6] are read from a shorter list.
  ASSERT_EQ(pass.fontCount, 7);
  EXPECT_EQ(pass.fonts[0].height, MulDiv(-136, pass.charHeight, 104));
  // Expected heights are worked out from the run's own charHeight, so the test does not depend on
  // the value the printer reports.
  EXPECT_EQ(pass.fonts[1].height, MulDiv(-53, pass.charHeight, 104));
  EXPECT_EQ(pass.fonts[2].height, -68);  // only fonts 0, 1 and 3 scale
  EXPECT_EQ(pass.fonts[3].height, MulDiv(-68, pass.charHeight, 104));
  EXPECT_EQ(pass.fonts[0].weight, 2);
  EXPECT_STREQ(pass.fonts[4].face, "Times New Roman");
  EXPECT_EQ(pass.spacing, 20);
  // Font numbers past the list have no font.
  EXPECT_EQ(vlrpt::ViewPassFont(&pass, 6), &pass.fonts[6]);
  EXPECT_EQ(vlrpt::ViewPassFont(&pass, 7), nullptr);
  EXPECT_EQ(vlrpt::ViewPassFont(&pass, -1), nullptr);
}

TEST_F(ViewPass, RecordsItsFirstPlacementsAndImposition) {
  struct Case {
    // Two-sided printing raises the imposition by one, 3 to 4 for form 5 and 1 to 2 for form 3,
    // and stores a second placement. facingPages is then 1, otherwise 0.
    int16_t form, twoSided, imposition, placements;
  } cases[] = {{5, 0, 3, 1}, {5, 1, 4, 2}, {3, 0, 1, 1}, {3, 1, 2, 2}, {0, 1, 2, 2}};
  for (const Case& c : cases) {
    Host host(0, c.form);
    host.settings.twoSided = c.twoSided;
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    EXPECT_EQ(run.pass->impositionType, c.imposition) << c.form << c.twoSided;
    EXPECT_EQ(run.pass->facingPages, c.placements - 1);
    EXPECT_EQ(run.pass->pagePlacements.count, c.placements);
    EXPECT_EQ(run.pass->sequence, 1);
    EXPECT_EQ(run.pass->pageCounter, 0);
    auto* first = static_cast<PagePlacement*>(vlrpt::GetStoredRecord(&run.pass->pagePlacements, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position, 0);
    EXPECT_EQ(first->kind, 0);
  }
  // User forms print one page per sheet.
  Host labels(5, 0);
  ReportRun run(labels);
  ASSERT_NE(run.pass, nullptr);
  // Form 0 gave imposition 2 in the last case above, under report type 0 and two-sided; with
  // report type 5, printed one-sided, it gives 5.
  EXPECT_EQ(run.pass->impositionType, 5);
}

TEST_F(ViewPass, TurnsTheFormWhenAsked) {
  Host host(0, 1);
  host.request.rotate = 1;
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  // The turn is made on pass.form, the run's own copy. Layouts are shared between runs through
  // FindLayout, so turning the form in place would reach later runs as well. Layout 21 is the one
  // for type 0 and form 1.
  EXPECT_EQ(run.pass->form.orientation, 1);
  EXPECT_EQ(run.pass->form.pagesDown, 2);
  EXPECT_EQ(run.pass->form.pageHeight, 5500);
  EXPECT_EQ(vlrpt::FindLayout(21)->form->orientation, 2);  // the form itself is untouched
}

TEST_F(ViewPass, BuildsTheCallersOwnPanelsAndFreesThemAtTheEnd) {
  Host host(0, 5);
  host.settings.customPanels = 1;
  host.settings.panelKinds[0] = 2;
  host.settings.panelKinds[1] = 4;
  ReportRun run(host);
  ASSERT_NE(run.pass, nullptr);
  // A built layout keeps the id of the one it replaces, so the pointer is what tells them apart.
  // Its freeing is checked by the block count in TearDown, after the run has gone.
  EXPECT_NE(run.pass->layout, vlrpt::FindLayout(25));
  EXPECT_EQ(run.pass->layout->id, 25);
  EXPECT_EQ(run.pass->layout->panelCount, 2);
}

TEST_F(ViewPass, FailedStartsLeaveNothingBehind) {
  struct Case {
    const char* what;
    // Fault::Count stands for no injected fault; such a case fails through what its change does to
    // the host.
    Fault fault;
    int successes;
    void (*change)(Host&);
  } cases[] = {
      {"no layout for the form", Fault::Count, 0, [](Host& h) { h.settings.formId = 15; }},
      {"page file not opened", Fault::FileOpen, 0, nullptr},
      {"printer without a port", Fault::Count, 0,
       [](Host& h) {
         // The constructor already wrote a port. Copying 26 bytes ends just after PSCRIPT, so
         // without the clearing "LPT1:" would still be there and the start would find a port.
         std::memset(h.printer.names, 0, sizeof h.printer.names);
         std::memcpy(h.printer.names, "PostScript Printer\0PSCRIPT", 26);
       }},
      {"unknown driver", Fault::Count, 0,
       [](Host& h) { std::memcpy(h.printer.names, "PostScript Printer\0NODRV\0\0LPT1:", 31); }},
  };
  for (const Case& c : cases) {
    Host host(0, 5);
    if (c.change) c.change(host);
    if (c.fault != Fault::Count) platform::faults::FailAfter(c.fault, c.successes);
    EXPECT_EQ(STARTVIEWPASS(&host.printer, &host.request), nullptr) << c.what;
    // Faults are lifted before the checks and the next case. Blocks and files are compared once in
    // TearDown for all the cases together.
    platform::faults::ClearAll();
    EXPECT_EQ(GETDCFROMVIEW(), HDC{}) << c.what;
  }
}

template <size_t Size>
std::string N(const char (&names)[Size]) {
  // The length is given because building from the pointer alone would stop at the first zero and
  // lose the driver and port. Size includes the literal's closing zero, so the port's name is
  // ended too.
  return std::string(names, Size);
}

TEST_F(ViewPass, StartsThePrinterWithTheFormsPaperAndSides) {
  struct Case {
    std::string names;  // three zero-ended names
    int16_t form, twoSided, bothSidesAnswer;
    bool starts;
    // Two-sided work takes one pass when the driver duplexes and two when it does not. The HPPCL
    // row answers 1 for both sides and still needs two passes, so that answer alone does not
    // decide it.
    int16_t passes;
    bool duplexes;
    int16_t paper, orientation;
  } cases[] = {
      {N("PostScript Printer\0PSCRIPT\0LPT1:"), 7, 0, 0, true, 1, false, DMPAPER_A4, 1},
      {N("PostScript Printer\0PSCRIPT\0LPT1:"), 1, 1, 1, true, 1, true, DMPAPER_LETTER, 2},
      {N("PostScript Printer\0PSCRIPT\0LPT1:"), 3, 1, 0, true, 2, false, DMPAPER_LETTER, 1},
      {N("PCL Laser Printer\0HPPCL\0LPT1:"), 3, 1, 1, true, 2, false, DMPAPER_LETTER, 1},
      {N("Broken Printer\0BADDRV\0LPT1:"), 3, 0, 0, false, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    Host host(0, c.form);
    // The names differ in length, so the constructor's longer text could otherwise show past the
    // end of a shorter one.
    std::memset(host.printer.names, 0, sizeof host.printer.names);
    std::memcpy(host.printer.names, c.names.data(), c.names.size());
    host.settings.twoSided = c.twoSided;
    host.printer.twoSided = c.twoSided;
    host.printer.paperHandling[6] = static_cast<uint8_t>(c.bothSidesAnswer);  // answer 4
    // The log outlives a run; messages from an earlier case would break the no-warning check
    // below.
    platform::user::ClearLog();
    ReportRun run(host);
    ASSERT_EQ(run.pass != nullptr, c.starts) << c.names.c_str();
    // The remaining checks need a started run, so the zeros in the failing row are never compared.
    if (!c.starts) continue;
    const vlrpt::output::OutputState& s = vlrpt::output::State();
    EXPECT_EQ(s.passCount, c.passes) << c.names.c_str() << c.form;
    EXPECT_EQ(s.driverDuplexes, c.duplexes) << c.names.c_str() << c.form;
    // The device mode is a movable global block: dm is valid until the GlobalUnlock below, and
    // reading it needs the run still alive.
    const auto* dm = static_cast<const DEVMODE*>(GlobalLock(s.workingDevMode));
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmPaperSize, c.paper) << c.names.c_str() << c.form;
    EXPECT_EQ(dm->dmOrientation, c.orientation) << c.names.c_str() << c.form;
    GlobalUnlock(s.workingDevMode);
    // The paper the printer was given is the form's: no warning.
    EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty())
        << c.names.c_str();
    // Two letter pages across the landscape sheet of form 1 leave no gap between them.
    EXPECT_EQ(s.gapAcross, 0);
  }
}

TEST_F(ViewPass, AFailedAllocationAtAnyStepLeaksNothing) {
  // The first allocations are the start's own (view pass, page file name, device mode,
  // built layout, fonts, placements); later ones belong to the driver and the font cache.
  for (int successes = 0; successes < 40; ++successes) {
    // Built before the fault is set, so the count of successes starts with STARTVIEWPASS.
    Host host(0, 5);
    host.settings.customPanels = 1;
    host.settings.panelKinds[0] = 2;
    platform::faults::FailAfter(Fault::GlobalAlloc, successes);
    // Held as a bare pointer because the pass must be stopped before the counts are compared
    // inside the loop. Either result is accepted, null or a working pass; what matters is that
    // both counts return to where they began.
    view_pass* pass = STARTVIEWPASS(&host.printer, &host.request);
    // The fault must not still be active while the pass is being stopped.
    platform::faults::ClearAll();
    if (pass) {
      EXPECT_EQ(host.printer.pass, pass);
      STOPVIEWPASS(pass);
    }
    EXPECT_EQ(platform::GlobalLiveBlocks(), blocks) << successes;
    EXPECT_EQ(TempFiles(), files) << successes;
  }
}

TEST_F(ViewPass, CallbacksAllocatorAndAssertions) {
  // Static so that the lambda can reach it without a capture; a capturing lambda does not convert
  // to a plain function pointer.
  static int finished = 0;
  VlCallbacks callbacks{[](FormatContext*, int16_t flag) { finished += flag; },
                        [](uint32_t, int16_t, char*) -> int16_t { return 1; }};
  SETCALLBACKS(&callbacks);
  vlrpt::Callbacks().dayFinished(nullptr, 3);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(vlrpt::Callbacks().holiday(0, 0, nullptr), 1);
  VlCallbacks none{};
  // Callbacks are held for the whole library, so the test's own are replaced with empty ones
  // before it ends.
  SETCALLBACKS(&none);

  // A null text gives an allocated empty string, which the caller frees like any other copy.
  char* empty = VLSTRDUP(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  char* copy = VLSTRDUP("planner");
  EXPECT_STREQ(copy, "planner");
  // Growing may move the block, so the old pointer is replaced by the result.
  copy = static_cast<char*>(VLREALLOC(copy, 200));
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "planner");
  platform::faults::FailAlways(Fault::GlobalAlloc);
  EXPECT_EQ(VLMALLOC(10), nullptr);
  // The result is compared, not assigned: on failure it is null, and assigning it would lose the
  // one pointer to a block that still has to be freed.
  EXPECT_EQ(VLREALLOC(copy, 60000), nullptr);
  platform::faults::ClearAll();
  EXPECT_STREQ(copy, "planner");  // a failed growth keeps the block
  VLFREE(copy);
  VLFREE(empty);
  VLFREE(nullptr);

  platform::user::ClearLog();
  vlrpt::ReportAssertion("count > 0", "store.cpp", 42);
  auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File: store.cpp, line 42 Expression: count > 0");
  EXPECT_EQ(boxes[0].caption, "Assertion Failure");
  EXPECT_TRUE(boxes[0].flags & MB_ICONSTOP);
}

TEST(Library, BindsByNameAsTheOrganizerDoes) {
  HINSTANCE vlrpt = GetModuleHandle("VLRPT.DLL");
  ASSERT_NE(vlrpt, HINSTANCE{});
  // The shared data is an object, not a function, so its address goes through void* to be compared
  // with what GetProcAddress returns.
  EXPECT_EQ(GetProcAddress(vlrpt, "VLSHAREDDATA"),
            reinterpret_cast<FARPROC>(static_cast<void*>(&VLSHAREDDATA)));
  for (const char* name : {"LibMain",           "STARTVIEWPASS", "STOPVIEWPASS",   "GETFONT",
                           "SETCALLBACKS",      "VLMALLOC",      "VLFREE",         "VLREALLOC",
                           "VLSTRDUP",          "STARTAPAGE",    "COMPLETEAPAGE",  "SETPAGEDATA",
                           "GETDCFROMVIEW",     "PRSETFONT",     "PRSETROTATE180", "WIDTHOFTEXT",
                           "PAPERSIZEFROMFORM", "MAKEFORMX",     "FORMATITEM",     "GETPANELID",
                           "GETPAGESETUP",      "ADDBYTES",      "COPYSTRINGS"})
    EXPECT_NE(GetProcAddress(vlrpt, name), nullptr) << name;
  // Internal functions cannot be found by name, even though the tests call this one directly.
  EXPECT_EQ(GetProcAddress(vlrpt, "FindLayout"), nullptr);
}

TEST_F(ViewPass, ShowsThePrintingDialogThatCancelsTheRun) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "ReportOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindow("ReportOwner", "Organizer", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, HWND{},
                            HMENU{}, platform::ProgramInstance(), nullptr);
  ASSERT_NE(owner, HWND{});
  Host host(0, 3);
  host.printer.owner = owner;
  {
    ReportRun run(host);
    ASSERT_NE(run.pass, nullptr);
    const HWND shown = vlrpt::output::State().printingDialog;
    ASSERT_NE(shown, HWND{});
    // The handle is taken while the dialog is open, since State().printingDialog is emptied on
    // Cancel and could no longer be used to ask whether the window is gone.
    platform::user::Dialog dialog(shown);
    EXPECT_EQ(dialog.Caption(), "Vantelo Organizer");
    EXPECT_NE(dialog.Item(3352), HWND{});
    // With Close greyed in the system menu, the dialog is left through its Cancel button.
    EXPECT_TRUE(GetMenuState(GetSystemMenu(shown, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(vlrpt::UserCancelled());
    // The owner is disabled while a pass prints; Cancel gives it back.
    EnableWindow(owner, FALSE);
    dialog.Press(IDCANCEL);
    EXPECT_TRUE(vlrpt::UserCancelled());
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(vlrpt::output::State().printingDialog, HWND{});
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
  {
    // The next run's dialog opens with the flag cleared and goes with the run.
    ReportRun run(host);
    const HWND shown = vlrpt::output::State().printingDialog;
    ASSERT_NE(shown, HWND{});
    EXPECT_FALSE(vlrpt::UserCancelled());
    STOPVIEWPASS(run.pass);
    // Stopped by hand so the window can be checked afterwards; clearing the pointer keeps the
    // destructor from stopping the same pass twice.
    run.pass = nullptr;
    EXPECT_FALSE(IsWindow(shown));
  }
  // A dialog that cannot be made is reported; the run goes on without it.
  platform::user::ClearLog();
  // Set after the owner window exists, as creating that would fail too, and lifted as soon as the
  // run has started.
  platform::faults::FailAlways(Fault::CreateWindow);
  {
    ReportRun run(host);
    platform::faults::ClearAll();
    ASSERT_NE(run.pass, nullptr);
    EXPECT_EQ(vlrpt::output::State().printingDialog, HWND{});
    auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not create a Cancel dialog box");
    EXPECT_TRUE(boxes[0].flags & MB_ICONSTOP);
  }
  // The owner goes last, after the three runs that used it as their dialog's owner have ended.
  DestroyWindow(owner);
}
