// PrintDlg over test printer drivers: the default printer's DEVMODE and DEVNAMES built by
// the driver, given blocks kept or replaced, no default printer, drivers that are missing,
// fail or have no ExtDeviceMode entry, PD_RETURNDEFAULT, copies, page ranges, cancels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commdlg.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlplatform/user.h"
#include "windows.h"

namespace user = platform::user;

namespace {

// Runs PrintDlg against fake printer drivers registered as modules and checks the DEVMODE and
// DEVNAMES blocks, the error code and the log. The profile entries written in SetUp make TESTPRN
// the default printer's driver; PrintDlg asks its ExtDeviceMode for a size and then for the device
// mode, and driverCalls keeps those calls. The tests share one PRINTDLG in the fixture, which
// Record resets after freeing the blocks it held. TearDown compares the number of live global
// blocks with the count taken in SetUp, so a test that leaves a block behind fails.
constexpr WORD kDriverExtra = 12;

// One request as TestExtDeviceMode received it. The names are copied into strings so that they can
// still be read after PrintDlg has returned.
struct DriverCall {
  WORD mode;
  std::string device, port;
  bool hadInput;
};
// Emptied in SetUp only, so a test that calls PrintDlg twice finds the calls of both here, in
// order.
std::vector<DriverCall> driverCalls;

// A driver whose device mode holds orientation, paper and copies, and 12 private bytes.
int TestExtDeviceMode(HWND, HINSTANCE, LPDEVMODE out, LPSTR device, LPSTR port, LPDEVMODE in, LPSTR,
                      WORD mode) {
  driverCalls.push_back({mode, device ? device : "", port ? port : "", in != nullptr});
  // Mode 0 asks for the size alone. The 12 private bytes must be counted, because the copy below
  // writes to them; a block of just sizeof(DEVMODE) would be overrun.
  if (mode == 0) return sizeof(DEVMODE) + kDriverExtra;
  // A negative result reports failure: without DM_COPY or a buffer there is nowhere to put the
  // device mode.
  if (!(mode & DM_COPY) || !out) return -1;
  // Clears the private bytes too, and supplies the ending zero for the device name, since strncpy
  // below copies at most CCHDEVICENAME - 1 characters.
  std::memset(out, 0, sizeof(DEVMODE) + kDriverExtra);
  std::strncpy(out->dmDeviceName, device, CCHDEVICENAME - 1);
  out->dmSpecVersion = DM_SPECVERSION;
  out->dmSize = sizeof(DEVMODE);
  out->dmDriverExtra = kDriverExtra;
  out->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  out->dmOrientation = DMORIENT_PORTRAIT;
  out->dmPaperSize = DMPAPER_LETTER;
  out->dmCopies = 1;
  // Index sizeof(DEVMODE) is the first byte after the public part, so this marks the start of the
  // private data.
  reinterpret_cast<char*>(out)[sizeof(DEVMODE)] = 'T';
  // Takes over only the fields the caller flagged in dmFields, and of those only orientation and
  // copies. Input with DM_ORIENTATION and landscape gives landscape, Letter paper and one copy.
  if ((mode & DM_MODIFY) && in) {
    if (in->dmFields & DM_ORIENTATION) out->dmOrientation = in->dmOrientation;
    if (in->dmFields & DM_COPIES) out->dmCopies = in->dmCopies;
  }
  return IDOK;
}

// Answers the size question but fails the copy, so PrintDlg meets the error at the second step,
// after it has learned how much memory is needed.
int FailingExtDeviceMode(HWND, HINSTANCE, LPDEVMODE, LPSTR, LPSTR, LPDEVMODE, LPSTR, WORD mode) {
  return mode == 0 ? static_cast<int>(sizeof(DEVMODE)) : -1;
}

// Fails at the first step: a size of zero leaves nothing to allocate.
int NoSizeExtDeviceMode(HWND, HINSTANCE, LPDEVMODE, LPSTR, LPSTR, LPDEVMODE, LPSTR, WORD) {
  return 0;
}

struct DevNames {
  std::string driver, device, port;
  WORD isDefault;
};

// The offsets in DEVNAMES count bytes from the start of the block. The strings are copied out
// before the unlock, because the pointer may not be used afterwards. If the block cannot be
// locked, the result has empty names and isDefault 0.
DevNames ReadNames(HGLOBAL block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  if (!p) return {};
  DEVNAMES dn;
  std::memcpy(&dn, p, sizeof dn);
  DevNames names{p + dn.wDriverOffset, p + dn.wDeviceOffset, p + dn.wOutputOffset, dn.wDefault};
  GlobalUnlock(block);
  return names;
}

// Copies the public part only and leaves out the driver's private bytes. A block that cannot be
// locked reads as all zeros.
DEVMODE ReadDevMode(HGLOBAL block) {
  DEVMODE dm{};
  const void* p = GlobalLock(block);
  if (p) std::memcpy(&dm, p, sizeof dm);
  if (p) GlobalUnlock(block);
  return dm;
}

// Builds a DEVNAMES block for a test to pass in; whoever receives the handle must free it, which
// FreeBlocks does once it is in pd_. The strings follow the 8-byte header: for "TESTPRN", "Other
// Printer" and "COM1:" they start at 8, 16 and 30, and the block is 36 bytes long. wDefault stays
// 0.
HGLOBAL MakeNames(const std::string& driver, const std::string& device, const std::string& port) {
  std::vector<char> bytes(sizeof(DEVNAMES));
  DEVNAMES dn{};
  // Returns the offset where the string starts, so the size has to be taken before the insert.
  auto add = [&](const std::string& s) {
    WORD at = static_cast<WORD>(bytes.size());
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back('\0');
    return at;
  };
  dn.wDriverOffset = add(driver);
  dn.wDeviceOffset = add(device);
  dn.wOutputOffset = add(port);
  // The header goes in last, since its offsets are known only after the strings are added. The
  // inserts may also move the vector's storage, so data() must be taken after them.
  std::memcpy(bytes.data(), &dn, sizeof dn);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

// A driver's ExtDeviceMode export; through the generic function type, as exports are kept.
std::vector<platform::ModuleExport> DriverExports(LPFNDEVMODE entry) {
  return {platform::ModuleExport{"ExtDeviceMode",
                                 reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(entry))}};
}

class PrintDlgTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::RegisterModule("TESTPRN.DRV", DriverExports(TestExtDeviceMode));
    platform::RegisterModule("BADPRN.DRV", DriverExports(FailingExtDeviceMode));
    platform::RegisterModule("NOSIZE.DRV", DriverExports(NoSizeExtDeviceMode));
    // Registered without exports: the module is found but has no ExtDeviceMode, unlike NOSUCHPRN
    // in the failure cases, which is not registered here at all.
    platform::RegisterModule("OLDPRN.DRV", {});
  }
  void SetUp() override {
    // The entry holds printer name, driver and port, separated by commas. The [devices] entry
    // below holds the driver and then the ports, two of them, so a test can show that the first is
    // taken.
    WriteProfileString("windows", "device", "Test Printer,TESTPRN,LPT1:");
    WriteProfileString("devices", "Other Printer", "TESTPRN,COM1:,COM2:");
    user::ClearLog();
    driverCalls.clear();
    // Counted after the profile entries are written, so the difference in TearDown comes from the
    // test itself.
    blocks_ = platform::GlobalLiveBlocks();
  }
  // The blocks in the record belong to the caller and are freed first. Whatever is still counted
  // after that was left behind during the test.
  void TearDown() override {
    FreeBlocks();
    EXPECT_EQ(platform::GlobalLiveBlocks(), blocks_) << "global blocks leaked";
  }
  // Clears the handles after freeing them, because Record and TearDown both call this and a block
  // must not be freed twice.
  void FreeBlocks() {
    if (pd_.hDevMode != HGLOBAL{}) GlobalFree(pd_.hDevMode);
    if (pd_.hDevNames != HGLOBAL{}) GlobalFree(pd_.hDevNames);
    pd_.hDevMode = pd_.hDevNames = HGLOBAL{};
  }
  // Returns the same pd_ each time, so a reference from an earlier call now shows the new record
  // and the old blocks are gone. Check a result before calling this again. Pages start at 1 to 1
  // within limits of 1 to 9.
  PRINTDLG& Record(DWORD flags = 0) {
    FreeBlocks();
    pd_ = PRINTDLG{};
    pd_.lStructSize = sizeof pd_;
    // Not a window made by this test; the value only has to turn up again in the log.
    pd_.hwndOwner = static_cast<HWND>(0x0444);
    pd_.Flags = flags;
    pd_.nFromPage = 1;
    pd_.nToPage = 1;
    pd_.nMinPage = 1;
    pd_.nMaxPage = 9;
    pd_.nCopies = 1;
    return pd_;
  }

  PRINTDLG pd_{};
  size_t blocks_ = 0;
};

}  // namespace

TEST_F(PrintDlgTest, DefaultPrinterBlocksAreMadeByItsDriver) {
  PRINTDLG& pd = Record();
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_NE(pd.hDevMode, HGLOBAL{});
  ASSERT_NE(pd.hDevNames, HGLOBAL{});
  EXPECT_EQ(GlobalSize(pd.hDevMode), sizeof(DEVMODE) + kDriverExtra);
  DEVMODE dm = ReadDevMode(pd.hDevMode);
  EXPECT_STREQ(dm.dmDeviceName, "Test Printer");
  EXPECT_EQ(dm.dmDriverExtra, kDriverExtra);
  DevNames names = ReadNames(pd.hDevNames);
  EXPECT_EQ(names.driver, "TESTPRN");
  EXPECT_EQ(names.device, "Test Printer");
  EXPECT_EQ(names.port, "LPT1:");
  EXPECT_EQ(names.isDefault, DN_DEFAULTPRN);
  // The size is asked first, then the device mode copied out.
  ASSERT_EQ(driverCalls.size(), 2u);
  EXPECT_EQ(driverCalls[0].mode, 0);
  // No DM_MODIFY, because the record brought no device mode to merge.
  EXPECT_EQ(driverCalls[1].mode, DM_COPY);
  EXPECT_EQ(driverCalls[1].device, "Test Printer");
  EXPECT_EQ(driverCalls[1].port, "LPT1:");
  EXPECT_FALSE(driverCalls[1].hadInput);
  ASSERT_EQ(user::Log().size(), 1u);
  EXPECT_EQ(user::Log()[0].request, user::Request::PrintDlg);
  EXPECT_EQ(user::Log()[0].caption, "Print");
  EXPECT_EQ(user::Log()[0].text, "Test Printer");
  EXPECT_EQ(user::Log()[0].owner, static_cast<HWND>(0x0444));
  EXPECT_EQ(user::Log()[0].answer, TRUE);

  // PD_RETURNDEFAULT answers the same without showing anything.
  PRINTDLG& quiet = Record(PD_RETURNDEFAULT);
  // Drops the entry of the first dialog, so that the log being empty at the end speaks for the
  // quiet call alone.
  user::ClearLog();
  ASSERT_TRUE(PrintDlg(&quiet));
  EXPECT_EQ(ReadNames(quiet.hDevNames).device, "Test Printer");
  EXPECT_TRUE(user::Log().empty());
}

TEST_F(PrintDlgTest, GivenBlocksNameThePrinterAndAreKept) {
  PRINTDLG& pd = Record(PD_PRINTSETUP);
  // Names a printer other than the default, so "Test Printer" in the result would show that the
  // block had been ignored.
  pd.hDevNames = MakeNames("TESTPRN", "Other Printer", "COM1:");
  pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE) + kDriverExtra);
  auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
  // Differs from the DEVNAMES block only in case, and its settings must still be merged.
  std::strcpy(dm->dmDeviceName, "OTHER PRINTER");
  dm->dmSize = sizeof(DEVMODE);
  dm->dmDriverExtra = kDriverExtra;
  // Only orientation is flagged. The paper size is 0 in this zeroed block, so Letter after the
  // call shows that the driver's merged result was written back into it.
  dm->dmFields = DM_ORIENTATION;
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  GlobalUnlock(pd.hDevMode);
  HGLOBAL givenMode = pd.hDevMode, givenNames = pd.hDevNames;

  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(pd.hDevMode, givenMode);
  EXPECT_EQ(pd.hDevNames, givenNames);
  // The driver merged the caller's settings into its defaults.
  ASSERT_EQ(driverCalls.size(), 2u);
  EXPECT_EQ(driverCalls[1].mode, DM_COPY | DM_MODIFY);
  EXPECT_TRUE(driverCalls[1].hadInput);
  EXPECT_EQ(ReadDevMode(pd.hDevMode).dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(ReadDevMode(pd.hDevMode).dmPaperSize, DMPAPER_LETTER);
  DevNames names = ReadNames(pd.hDevNames);
  EXPECT_EQ(names.device, "Other Printer");
  EXPECT_EQ(names.port, "COM1:");
  // The default printer is still "Test Printer", so this one is not marked as the default.
  EXPECT_EQ(names.isDefault, 0);
  EXPECT_EQ(user::Log()[0].caption, "Print Setup");

  // A device mode alone names its printer through [devices]; one too small is replaced.
  PRINTDLG& alone = Record();
  // Too short by the 12 private bytes the driver asks for.
  alone.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
  std::strcpy(static_cast<DEVMODE*>(GlobalLock(alone.hDevMode))->dmDeviceName, "Other Printer");
  GlobalUnlock(alone.hDevMode);
  ASSERT_TRUE(PrintDlg(&alone));
  // The short block must not stay behind either: the fixture frees only the handle now in the
  // record, and TearDown would count the other.
  EXPECT_EQ(GlobalSize(alone.hDevMode), sizeof(DEVMODE) + kDriverExtra);
  EXPECT_EQ(ReadNames(alone.hDevNames).port, "COM1:");
}

TEST_F(PrintDlgTest, PrinterAndDriverFailures) {
  struct Case {
    const char* what;
    const char* device;  // WIN.INI [windows] device=
    DWORD error;
  };
  const Case cases[] = {
      {"no default printer", "", PDERR_NODEFAULTPRN},
      {"device entry lacks a part", "Test Printer,TESTPRN", PDERR_PARSEFAILURE},
      {"driver missing", "Lost Printer,NOSUCHPRN,LPT1:", PDERR_LOADDRVFAILURE},
      {"driver refuses the device mode", "Bad Printer,BADPRN,LPT1:", PDERR_GETDEVMODEFAIL},
      {"driver answers no size", "Bad Printer,NOSIZE,LPT1:", PDERR_GETDEVMODEFAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user::ClearLog();
    WriteProfileString("windows", "device", c.device);
    // Failures are the same with and without a dialog. They come before the user is asked, so
    // neither run adds to the log.
    for (DWORD flags : {DWORD{0}, DWORD{PD_RETURNDEFAULT}}) {
      PRINTDLG& pd = Record(flags);
      EXPECT_FALSE(PrintDlg(&pd));
      EXPECT_EQ(CommDlgExtendedError(), c.error);
      EXPECT_EQ(pd.hDevMode, HGLOBAL{});
      EXPECT_EQ(pd.hDevNames, HGLOBAL{});
    }
    EXPECT_TRUE(user::Log().empty());
  }

  // A driver without ExtDeviceMode gives no device mode, but names the printer.
  WriteProfileString("windows", "device", "Old Printer,OLDPRN,LPT2:");
  PRINTDLG& pd = Record();
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(pd.hDevMode, HGLOBAL{});
  EXPECT_EQ(ReadNames(pd.hDevNames).driver, "OLDPRN");

  // A DEVNAMES block whose offsets leave it is refused.
  PRINTDLG& broken = Record();
  broken.hDevNames = MakeNames("TESTPRN", "Test Printer", "LPT1:");
  // MakeNames asked for 35 bytes here and put the port at 29, so 200 lies far beyond the strings.
  // The refused block still belongs to the caller and is freed by the fixture.
  static_cast<DEVNAMES*>(GlobalLock(broken.hDevNames))->wOutputOffset = 200;
  GlobalUnlock(broken.hDevNames);
  EXPECT_FALSE(PrintDlg(&broken));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_INITFAILURE));
}

TEST_F(PrintDlgTest, RecordChecks) {
  PRINTDLG& pd = Record();
  pd.lStructSize = sizeof pd + 2;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  // The 16-bit record's size still names the record.
  PRINTDLG& old = Record(PD_RETURNDEFAULT);
  old.lStructSize = 52;
  EXPECT_TRUE(PrintDlg(&old));
  EXPECT_FALSE(PrintDlg(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  PRINTDLG& hook = Record(PD_ENABLEPRINTHOOK);
  EXPECT_FALSE(PrintDlg(&hook));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
  PRINTDLG& given = Record(PD_RETURNDEFAULT);
  // PD_RETURNDEFAULT wants both handles empty on entry, so even a valid block naming the default
  // printer is an error.
  given.hDevNames = MakeNames("TESTPRN", "Test Printer", "LPT1:");
  EXPECT_FALSE(PrintDlg(&given));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
  // None of the five calls shows a dialog; the one that succeeds uses PD_RETURNDEFAULT.
  EXPECT_TRUE(user::Log().empty());
}

TEST_F(PrintDlgTest, CancelAndFailureLeaveTheRecord) {
  user::Script script;
  // The callback already finds the default printer's device mode in its record, although the
  // caller's record came in with no handles.
  script.Print([](PRINTDLG& pd) {
    // The user changes the device mode shown, then cancels.
    static_cast<DEVMODE*>(GlobalLock(pd.hDevMode))->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    pd.nCopies = 5;
    return FALSE;
  });
  user::ScopedResponder scoped(script);
  PRINTDLG& pd = Record();
  EXPECT_FALSE(PrintDlg(&pd));
  // Error 0 is what tells a cancel from a failure, as both return FALSE.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(pd.hDevMode, HGLOBAL{});
  EXPECT_EQ(pd.hDevNames, HGLOBAL{});
  // The 5 typed in the dialog is dropped with the cancel.
  EXPECT_EQ(pd.nCopies, 1);
  EXPECT_EQ(user::Log()[0].answer, FALSE);

  // No printer DC can be made yet: PD_RETURNDC fails and the record is left as it was.
  PRINTDLG& dc = Record(PD_RETURNDC);
  // The script's only answer was used up above, so this dialog is not cancelled by it, and the
  // error that follows belongs to the missing DC.
  EXPECT_FALSE(PrintDlg(&dc));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_CREATEICFAILURE));
  EXPECT_EQ(dc.hDevMode, HGLOBAL{});
  EXPECT_EQ(dc.hDC, HDC{});
}

TEST_F(PrintDlgTest, CopiesAndPageRanges) {
  // from, to and copies are what the user enters; the members after ok are what must come out.
  // Copies have two places, nCopies in the record and dmCopies in the device mode.
  struct Case {
    const char* what;
    DWORD flags;
    WORD from, to, copies;
    BOOL ok;
    WORD storedCopies;
    int16_t devModeCopies;
    size_t messageBoxes;
  };
  // The record allows pages 1 to 9: 2 to 5 passes, while 2 to 12 and 5 to 2 each bring up one
  // message box and end in FALSE. 0 to 40 passes because PD_PAGENUMS is off. With
  // PD_USEDEVMODECOPIES the 4 copies move to dmCopies and nCopies becomes 1; otherwise dmCopies
  // stays 1.
  const Case cases[] = {
      {"pages in range", PD_PAGENUMS, 2, 5, 3, TRUE, 3, 1, 0},
      {"pages out of range", PD_PAGENUMS, 2, 12, 3, FALSE, 1, 1, 1},
      {"pages reversed", PD_PAGENUMS, 5, 2, 1, FALSE, 1, 1, 1},
      {"all pages, range not checked", 0, 0, 40, 2, TRUE, 2, 1, 0},
      {"driver makes the copies", PD_USEDEVMODECOPIES, 1, 1, 4, TRUE, 1, 4, 0},
      {"print setup keeps the choices", PD_PRINTSETUP | PD_PAGENUMS, 0, 99, 7, TRUE, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user::ClearLog();
    user::Script script;
    script.Print([&](PRINTDLG& pd) {
      // The page option is switched on here, as a user would do it, and is masked out of the flags
      // the record starts with.
      pd.Flags |= c.flags & PD_PAGENUMS;
      pd.nFromPage = c.from;
      pd.nToPage = c.to;
      pd.nCopies = c.copies;
      return TRUE;
    });
    user::ScopedResponder scoped(script);
    PRINTDLG& pd = Record(c.flags & ~PD_PAGENUMS);
    EXPECT_EQ(PrintDlg(&pd), c.ok);
    EXPECT_EQ(user::LogOf(user::Request::MessageBox).size(), c.messageBoxes);
    if (!c.ok) continue;
    EXPECT_EQ(pd.nCopies, c.storedCopies);
    EXPECT_EQ(ReadDevMode(pd.hDevMode).dmCopies, c.devModeCopies);
    // Print Setup has no use for pages or copies: 0 to 99 is not checked, and the record keeps its
    // own page 1.
    if (!(c.flags & PD_PRINTSETUP)) {
      EXPECT_EQ(pd.nFromPage, c.from);
      EXPECT_EQ(pd.nToPage, c.to);
      // Both sides are reduced to yes or no, so other flags cannot affect the comparison.
      EXPECT_EQ((pd.Flags & PD_PAGENUMS) != 0, (c.flags & PD_PAGENUMS) != 0);
    } else {
      EXPECT_EQ(pd.nFromPage, 1);
      EXPECT_FALSE(pd.Flags & PD_PAGENUMS);
    }
  }
}
