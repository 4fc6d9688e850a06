// The window's printer: found through the library default or WIN.INI's device entry, its
// driver loaded only from the stand-in driver table, its device mode, resolution, page size
// and printable offsets, and the host calls that choose another printer.
#include <cmath>

#include "format/fonts/font_slots.h"
#include "pages/printer.h"
#include "testsupport/create_support.h"
#include "vlplatform/printers.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

// The device entry and the library default outlive a single window, so both are set to known
// values before each test and put back after it.
class PrinterDevice : public HostedWindows {
 protected:
  void SetUp() override {
    // WIN.INI's printers are installed on first read; the tests then choose the device.
    char buffer[8];
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    platform::printers::InstallPrinters();
    // Three nulls clear the library default. It is asked before WIN.INI, so one left behind would
    // hide the device entry that a test writes.
    KALSETDEFPRINTER(nullptr, nullptr, nullptr);
    Device("PostScript Printer,PSCRIPT,LPT1:");
    HostedWindows::SetUp();
    // Tests compare the whole list of message boxes, so whatever the setup logged has to go first.
    platform::user::ClearLog();
  }
  void TearDown() override {
    HostedWindows::TearDown();
    KALSETDEFPRINTER(nullptr, nullptr, nullptr);
    // Called without a window, this clears flags 0x4 and 0x8 for the library as a whole. A test
    // that sets 0x8 would otherwise change the section orientation in the tests after it.
    KALSETFLAGS(HWND{}, 0, 0x4 | 0x8);
    Device("PostScript Printer,PSCRIPT,LPT1:");
  }
  static void Device(const char* entry) { WriteProfileString("windows", "device", entry); }
  HWND Make(uint32_t bits) {
    CreateArgs a = Args(host_, bits);
    return HostedWindows::Make(a);
  }
};

struct Chosen {
  int16_t found;
  std::string device, driver, port;
};

Chosen Choose(kal::WindowState* s) {
  char device[60], driver[60], port[60];
  // Filled with a character that is no terminator, so an empty device name can only come from
  // GetDefaultDevice writing one.
  std::memset(device, 'x', sizeof device);
  Chosen c;
  c.found = kal::GetDefaultDevice(s, device, driver, port);
  c.device = device;
  c.driver = driver;
  c.port = port;
  return c;
}

TEST_F(PrinterDevice, TheDeviceEntryIsSplitAtItsCommas) {
  HWND w = Make(0);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  struct Case {
    const char* entry;
    const char* device;
    const char* driver;
    const char* port;
  };
  // Only the first two commas divide the entry, so the last case keeps the comma in its port.
  // Spaces after a dividing comma are dropped. A driver without an extension gets one, a name that
  // has one keeps it as typed, and a missing driver leaves the bare ".drv". The comparison is
  // exact, so the letter case of the extension counts.
  const Case cases[] = {
      {"PostScript Printer, PSCRIPT, LPT1:", "PostScript Printer", "PSCRIPT.DRV", "LPT1:"},
      {"Laser,HP,COM1:", "Laser", "HP.drv", "COM1:"},
      {"Laser,hppcl.drv,FILE:", "Laser", "hppcl.drv", "FILE:"},
      {"Laser,HPPCL.Drv,FILE:", "Laser", "HPPCL.Drv", "FILE:"},
      {"Plotter,HPPLOT", "Plotter", "HPPLOT.DRV", ""},
      {"Only a name", "Only a name", ".drv", ""},
      {"A,B,port, with a comma", "A", "B.drv", "port, with a comma"},
  };
  for (const Case& c : cases) {
    Device(c.entry);
    Chosen got = Choose(s);
    EXPECT_EQ(got.found, 1) << c.entry;
    EXPECT_EQ(got.device, c.device) << c.entry;
    EXPECT_EQ(got.driver, c.driver) << c.entry;
    EXPECT_EQ(got.port, c.port) << c.entry;
    // Set for names such as "Laser" and "Only a name" as well: here it means that an entry was
    // found, not that its driver could be loaded.
    EXPECT_EQ(s->printerReady, 1);
  }
  Device("");
  // The state still holds printerReady 1 from the last case, so this also shows that a failed
  // lookup takes it back to 0.
  Chosen none = Choose(s);
  EXPECT_EQ(none.found, 0);
  EXPECT_EQ(none.device, "");
  EXPECT_EQ(none.driver, "");
  EXPECT_EQ(s->printerReady, 0);
  // Entries are read up to 80 characters.
  Device((std::string(70, 'd') + ",PSCRIPT,LPT1:").c_str());
  // 70 letters, a comma and the seven letters of PSCRIPT make 78 characters, so the driver name
  // fits whole within the 80.
  EXPECT_EQ(Choose(s).driver, "PSCRIPT.DRV");
  Device((std::string(78, 'd') + ",PSCRIPT,LPT1:").c_str());
  // 78 letters and a comma take 79 of the 80 characters, which leaves only the P of the driver
  // name.
  EXPECT_EQ(Choose(s).driver, "P.drv");
}

TEST_F(PrinterDevice, TheLibraryDefaultComesBeforeWinIni) {
  // Set before the window is made, while WIN.INI still names the PostScript printer. Finding the
  // PCL printer in the state therefore proves which source is asked first.
  EXPECT_EQ(KALSETDEFPRINTER("PCL Laser Printer", "HPPCL.DRV", "LPT2:"), 1);
  HWND w = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_STREQ(s->printerDevice, "PCL Laser Printer");
  EXPECT_STREQ(s->printerDriver, "HPPCL.DRV");
  EXPECT_STREQ(s->printerPort, "LPT2:");
  EXPECT_EQ(s->printerReady, 1);
  ASSERT_NE(s->devMode, nullptr);
  EXPECT_STREQ(s->devMode->dmDeviceName, "PCL Laser Printer");
  // Each text is kept to 59 characters.
  std::string longName(80, 'n');
  KALSETDEFPRINTER(longName.c_str(), "X", "Y");
  EXPECT_EQ(std::string(kal::Lib().defPrinterDevice), std::string(59, 'n'));
}

TEST_F(PrinterDevice, APostScriptPrinterGivesItsResolutionAndPage) {
  HWND w = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->printerReady, 1);
  ASSERT_NE(s->devMode, nullptr);
  EXPECT_STREQ(s->printerDriver, "PSCRIPT.DRV");
  EXPECT_NE(s->hPrinterDC, HDC{});
  // Without a printer the state uses the screen's DC as its printer DC, so a different handle
  // shows that a real one was opened.
  EXPECT_NE(s->hPrinterDC, s->hDC);
  EXPECT_EQ(s->printerPxPerInchX, 300);
  EXPECT_EQ(s->printerPxPerInchY, 300);
  // 40 twips at 300 pixels per inch are 40 * 300 / 1440 = 8.33, which MulDiv rounds to 8.
  EXPECT_EQ(s->printerBoxPad, MulDiv(40, 300, 1440));
  EXPECT_NEAR(s->defPageWidth, 8.5f, 0.01f);
  EXPECT_NEAR(s->defPageHeight, 11.0f, 0.01f);
  EXPECT_EQ(s->paperSize, 1);

  // The offsets of both orientations, as the driver answers them.
  HDC probe = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", s->devMode);
  POINT portrait{};
  Escape(probe, GETPRINTINGOFFSET, 0, nullptr, &portrait);
  // The device mode with its driver's private bytes, turned.
  std::vector<uint8_t> turned(GlobalSize(s->hDevMode));
  // The whole block is copied by its global size, because the driver's private bytes follow the
  // DEVMODE structure and sizeof would cut them off.
  std::memcpy(turned.data(), s->devMode, turned.size());
  auto* dm = reinterpret_cast<DEVMODE*>(turned.data());
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  // A driver heeds a device mode member only when its bit in dmFields is set, so the new
  // orientation needs DM_ORIENTATION.
  dm->dmFields |= DM_ORIENTATION;
  ResetDC(probe, turned.data());
  POINT landscape{};
  Escape(probe, GETPRINTINGOFFSET, 0, nullptr, &landscape);
  DeleteDC(probe);
  EXPECT_EQ(s->portraitOffsetX, portrait.x);
  EXPECT_EQ(s->portraitOffsetY, portrait.y);
  EXPECT_EQ(s->landscapeOffsetX, landscape.x);
  EXPECT_EQ(s->landscapeOffsetY, landscape.y);
  // If both orientations had the same offset, the checks above could not tell a mix-up of the two.
  EXPECT_NE(portrait.x, landscape.x);
  // The printer DC was left in the device mode's orientation.
  EXPECT_EQ(s->devMode->dmOrientation, DMORIENT_PORTRAIT);

  // Sections take the page; the screen font has the printer's metrics beside it.
  EXPECT_NEAR(s->sectionPages.items[0].pageWidth, 8.5f, 0.01f);
  EXPECT_EQ(s->sectionPages.items[0].offsetX, portrait.x);
  // Index 0 is the same font in both tables, measured at 300 pixels per inch for the printer, so
  // its line height and widths must exceed those of the screen.
  EXPECT_GT(s->fontExtra[0].height, s->fontTable.items[0].lineHeight);
  EXPECT_GT(s->fontExtra[0].widths['W'], s->fontTable.items[0].widths['W']);
}

TEST_F(PrinterDevice, OutsidePrintViewOnlyTheDeviceModeIsLoaded) {
  HWND w = Make(KAL_WORD_WRAP);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(s->printerReady, 1);
  EXPECT_NE(s->devMode, nullptr);
  // The printer DC stays empty here and does not fall back on the screen's DC, as it does in print
  // view without a printer.
  EXPECT_EQ(s->hPrinterDC, HDC{});
}

TEST_F(PrinterDevice, WithoutAPrinterThePageIsLetterAtScreenResolution) {
  Device("");
  HWND w = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(s->printerReady, 0);
  EXPECT_EQ(s->devMode, nullptr);
  // Both members hold the same handle in this case, so code that releases them must not treat them
  // as two DCs. The printer resolution then equals the screen's.
  EXPECT_EQ(s->hPrinterDC, s->hDC);
  EXPECT_EQ(s->printerPxPerInchX, s->screenPxPerInchX);
  EXPECT_FLOAT_EQ(s->defPageWidth, 8.5f);
  EXPECT_FLOAT_EQ(s->defPageHeight, 11.0f);
  EXPECT_EQ(s->portraitOffsetX, 0);
  EXPECT_EQ(s->landscapeOffsetY, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrinterDevice, ADriverWithoutDeviceModeEntryLeavesNoDeviceMode) {
  // Registered so that the driver name can be loaded at all; what it lacks is the device mode
  // entry. The live counts are taken afterwards, so the registration itself is not in the
  // comparison.
  platform::RegisterModule("NOMODE.DRV");
  Live before = Count();
  Device("Plain Printer,NOMODE,LPT1:");
  HWND w = Make(KAL_WORD_WRAP);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(s->printerReady, 1);
  EXPECT_EQ(s->devMode, nullptr);
  EXPECT_TRUE(Boxes().empty());
  // In print view no DC can be made for it: the window goes on with the screen's page.
  HWND v = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(v, HWND{});
  EXPECT_EQ(State(v)->hPrinterDC, State(v)->hDC);
  // The one message comes from the print view window, since the box list was still empty after the
  // first one. A failed DC is reported but does not stop the creation, unlike a failing device
  // mode.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"OpenCurPrinter|Error Initializing the printer."});
  CLOSEKAL(w, 0);
  CLOSEKAL(v, 0);
  platform::input::Pump();
  // Counted only after both windows are closed and their messages handled, when each must have
  // given up the driver it loaded.
  EXPECT_EQ(Count().modules, before.modules);
}

// Here the driver has a device mode entry, but the call to it fails, and that ends the creation.
// Window and live object counts must return to their earlier values, so everything acquired up to
// that point has to be released on this path.
TEST_F(PrinterDevice, AFailingDeviceModeFailsTheCreation) {
  Device("Broken Printer,BADDRV,LPT3:");
  Live before = Count();
  EXPECT_EQ(Make(KAL_WORD_WRAP), HWND{});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"InitPrinter(2)|Error Initializing the printer."});
  EXPECT_EQ(kal::Lib().openWindowCount, 0);
  EXPECT_EQ(Count(), before);
}

// A driver named by a path, or one the driver table does not know, is never loaded: message
// 4, and the window is not made.
TEST_F(PrinterDevice, OnlyDriversOfTheDriverTableAreLoaded) {
  std::string library = platform::LibraryFolder() + "/libvlkal16";
  // A path with a drive, a full path into the platform's library folder, a relative path and a
  // plain unknown name. Two of them end in PSCRIPT, which is a known driver, so the last part of a
  // path must not be enough for a match.
  const std::string entries[] = {
      "Evil,C:\\DRIVERS\\PSCRIPT,LPT1:",
      "Evil," + library + ",LPT1:",
      "Evil,..\\PSCRIPT,LPT1:",
      "Unknown,NOSUCH,LPT1:",
  };
  for (const std::string& entry : entries) {
    Device(entry.c_str());
    // Each entry must raise exactly one box, so the log is emptied every time round.
    platform::user::ClearLog();
    size_t modules = platform::LiveModules();
    Live before = Count();
    EXPECT_EQ(Make(KAL_WORD_WRAP | KAL_PRINT_VIEW), HWND{}) << entry;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error|Invalid Printer Driver"}) << entry;
    EXPECT_EQ(platform::LiveModules(), modules) << entry;
    EXPECT_EQ(kal::Lib().openWindowCount, 0) << entry;
    EXPECT_EQ(Count(), before) << entry;
  }
}

TEST_F(PrinterDevice, SetPrinterChoosesAnotherPrinter) {
  HWND w = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(KALSETPRINTER(w, "PCL Laser Printer", "HPPCL", "LPT2:", HGLOBAL{}), 1);
  EXPECT_STREQ(s->printerDriver, "HPPCL.drv");
  ASSERT_NE(s->devMode, nullptr);
  EXPECT_STREQ(s->devMode->dmDeviceName, "PCL Laser Printer");
  // The resolution expected is the first one in the driver's list.
  EXPECT_EQ(s->printerPxPerInchX, platform::printers::FindDriver("HPPCL")->resolutions.front());

  // All texts missing: the default printer again.
  EXPECT_EQ(KALSETPRINTER(w, nullptr, nullptr, nullptr, HGLOBAL{}), 1);
  EXPECT_STREQ(s->printerDriver, "PSCRIPT.DRV");
  EXPECT_EQ(s->printerPxPerInchX, 300);
  // A text left empty counts as missing.
  EXPECT_EQ(KALSETPRINTER(w, "PCL Laser Printer", "", "LPT2:", HGLOBAL{}), 1);
  EXPECT_STREQ(s->printerDriver, "PSCRIPT.DRV");

  // An unknown driver: no printer afterwards.
  EXPECT_EQ(KALSETPRINTER(w, "Nobody", "NOSUCH", "LPT1:", HGLOBAL{}), 0);
  EXPECT_EQ(s->printerReady, 0);
  EXPECT_EQ(s->devMode, nullptr);

  // The failed call above may have left its own message, so it is cleared before the next one is
  // checked. The host window is a real window but not one of the control's, and that counts as an
  // invalid handle.
  KALRESETLASTMESSAGE();
  EXPECT_EQ(KALSETPRINTER(host_, nullptr, nullptr, nullptr, HGLOBAL{}), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
}

TEST_F(PrinterDevice, SetPrinterCopiesTheHostsDeviceMode) {
  // Set for the whole library before the window is made; TearDown clears it again.
  KALSETFLAGS(HWND{}, 1, 0x8);
  HWND w = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  ASSERT_NE(s->devMode, nullptr);
  // The size of the global block, not of DEVMODE, so that the driver's private bytes are copied
  // along with it.
  DWORD size = GlobalSize(s->hDevMode);
  HGLOBAL mine = GlobalAlloc(GMEM_MOVEABLE, size);
  auto* dm = static_cast<DEVMODE*>(GlobalLock(mine));
  std::memcpy(dm, s->devMode, size);
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  dm->dmPaperSize = DMPAPER_A4;
  dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  GlobalUnlock(mine);

  EXPECT_EQ(KALSETPRINTER(w, nullptr, nullptr, nullptr, mine), 1);
  // A different handle shows that the window works on its own copy, so the host may change or free
  // its block after the call.
  EXPECT_NE(s->hDevMode, mine);
  EXPECT_EQ(s->devMode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(s->paperSize, DMPAPER_A4);
  EXPECT_EQ(s->defOrientation, 2);
  // With flag 0x8 the sections take the printer's orientation; the page stays in portrait
  // terms and a landscape section has it turned.
  EXPECT_EQ(s->sections.items[0].orientation, 2);
  // A4 is 210 by 297 mm, which is 8.27 by 11.69 inches. The default page keeps these portrait
  // values although the orientation is landscape; only the section's page has width and height
  // exchanged.
  EXPECT_NEAR(s->defPageWidth, 8.27f, 0.01f);
  EXPECT_NEAR(s->defPageHeight, 11.69f, 0.01f);
  EXPECT_FLOAT_EQ(s->sectionPages.items[0].pageWidth, s->defPageHeight);
  EXPECT_FLOAT_EQ(s->sectionPages.items[0].pageHeight, s->defPageWidth);
  EXPECT_EQ(s->sectionPages.items[0].offsetX, s->landscapeOffsetX);
  // The host's block stays the host's.
  EXPECT_NE(GlobalLock(mine), nullptr);
  GlobalUnlock(mine);
  GlobalFree(mine);

  // A block too small for a device mode is none.
  HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE, 10);
  // The ten bytes cannot hold the fixed part of a DEVMODE. The call fails, and the device mode the
  // window had before is dropped with it.
  EXPECT_EQ(KALSETPRINTER(w, nullptr, nullptr, nullptr, tiny), 0);
  EXPECT_EQ(s->devMode, nullptr);
  EXPECT_EQ(s->printerReady, 0);
  GlobalFree(tiny);
  // So is one whose private bytes would run past its end.
  HGLOBAL lying = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
  auto* header = static_cast<DEVMODE*>(GlobalLock(lying));
  header->dmSize = sizeof(DEVMODE);
  // The block ends right after the structure, while the header claims 4000 more bytes. The sizes
  // in the header have to be checked against the size of the block before anything is copied.
  header->dmDriverExtra = 4000;
  GlobalUnlock(lying);
  EXPECT_EQ(KALSETPRINTER(w, nullptr, nullptr, nullptr, lying), 0);
  EXPECT_EQ(s->devMode, nullptr);
  GlobalFree(lying);
}

TEST_F(PrinterDevice, SectionsFollowTheirOrientation) {
  HWND w = Make(KAL_WORD_WRAP | KAL_PRINT_VIEW);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  // The count is raised by hand, so InitSection is needed to fill the new entry before its
  // orientation is changed.
  s->sections.count = 2;
  kal::InitSection(s, 1);
  s->sections.items[1].orientation = 2;
  // Setting an orientation does not by itself change the page sizes; this call works them out
  // again for the sections. Section 0 stays portrait, and section 1 gets width and height
  // exchanged and the landscape offsets.
  kal::SectionPageSizes(s);
  EXPECT_FLOAT_EQ(s->sectionPages.items[0].pageWidth, s->defPageWidth);
  EXPECT_FLOAT_EQ(s->sectionPages.items[1].pageWidth, s->defPageHeight);
  EXPECT_FLOAT_EQ(s->sectionPages.items[1].pageHeight, s->defPageWidth);
  EXPECT_EQ(s->sectionPages.items[1].offsetY, s->landscapeOffsetY);
  kal::SetAllSectionsOrient(s, 2);
  EXPECT_EQ(s->defOrientation, 2);
  EXPECT_EQ(s->sections.items[0].orientation, 2);
  EXPECT_EQ(s->sections.items[1].orientation, 2);
  // A new section takes the window's orientation.
  kal::InitSection(s, 1);
  EXPECT_EQ(s->sections.items[1].orientation, 2);
  // An index past the section table or below zero is refused with 0.
  EXPECT_EQ(kal::InitSection(s, 100), 0);
  EXPECT_EQ(kal::InitSection(s, -1), 0);
}

TEST_F(PrinterDevice, ThePageFrameTableGrowsInSteps) {
  HWND paged = Make(KAL_WORD_WRAP | KAL_PAGE_MODE);
  ASSERT_NE(paged, HWND{});
  kal::WindowState* p = State(paged);
  ASSERT_EQ(p->pageFrames.capacity, 1500);
  p->pageFrames.items[3].rowId = 77;
  // Index 1500 is the first that does not fit into 1500 entries, so the table grows by 50. Entry 3
  // is marked beforehand to show that growing keeps the old contents.
  ASSERT_EQ(kal::NewPageFrame(p, 1500), 1);
  EXPECT_EQ(p->pageFrames.capacity, 1550);
  EXPECT_EQ(p->pageFrames.items[3].rowId, 77);
  // The new entry does not start out as all zeros: width and visible width begin at 9999, the
  // height at that of the text window and the background at white.
  EXPECT_EQ(p->pageFrames.items[1500].width, 9999);
  EXPECT_EQ(p->pageFrames.items[1500].visibleWidth, 9999);
  EXPECT_EQ(p->pageFrames.items[1500].height, p->textHeight);
  EXPECT_EQ(p->pageFrames.items[1500].background, 0x00FFFFFFu);

  HWND plain = Make(KAL_WORD_WRAP);
  kal::WindowState* s = State(plain);
  // Outside page mode the table starts with a single entry, so the growth can be followed from the
  // bottom.
  ASSERT_EQ(s->pageFrames.capacity, 1);
  ASSERT_EQ(kal::NewPageFrame(s, 59), 1);
  // The numbers fit steps of 20 for a small table: 1, 21, 41, 61, until index 59 has room.
  EXPECT_EQ(s->pageFrames.capacity, 61);
  ASSERT_EQ(kal::NewPageFrame(s, 80), 1);
  // Index 80 needs 81 entries, which one step from 61 gives exactly. Index 81 below then needs the
  // next step, to 101.
  EXPECT_EQ(s->pageFrames.capacity, 81);
  ASSERT_EQ(kal::NewPageFrame(s, 81), 1);
  EXPECT_EQ(s->pageFrames.capacity, 101);
  ASSERT_EQ(kal::NewPageFrame(s, 101), 1);
  // From 101 entries the step is 50, as in the page mode table above.
  EXPECT_EQ(s->pageFrames.capacity, 151);
  // An index that fits only clears the entry.
  s->pageFrames.items[5].rowId = 9;
  ASSERT_EQ(kal::NewPageFrame(s, 5), 1);
  EXPECT_EQ(s->pageFrames.items[5].rowId, 0);
  EXPECT_EQ(s->pageFrames.capacity, 151);
  EXPECT_EQ(kal::NewPageFrame(s, -1), 0);
  // Refused indexes return 0 and leave the capacity as it was.
  EXPECT_EQ(kal::NewPageFrame(s, 32767), 0);
  EXPECT_EQ(s->pageFrames.capacity, 151);
}

}  // namespace
