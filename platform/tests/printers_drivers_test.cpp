// The stand-in printer drivers as programs reach them: by module name, through their
// "ExtDeviceMode", "DeviceCapabilities" and "DeviceMode" entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "printers_test_support.h"
#include "vlplatform/user.h"
#include "windows.h"

using printertest::CopyDevMode;
using printertest::DevModeBuffer;
using printertest::DriverModule;

namespace {

// Without a file name this asks WIN.INI, with one that profile. The default is empty, so a missing
// key and an empty value both come back as "", and a test that expects "" shows that no setting is
// stored.
std::string Profile(const char* section, const char* key, const char* file = nullptr) {
  char buffer[256] = {};
  if (file)
    GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file);
  else
    GetProfileString(section, key, "", buffer, sizeof buffer);
  return buffer;
}

// The driver entries take LPSTR, not a const pointer, so the name is copied into writable memory
// with its terminating zero. The vector must outlive each call that is given its data().
std::vector<char> Name(const std::string& s) {
  std::vector<char> v(s.begin(), s.end());
  v.push_back(0);
  return v;
}

// Every entry of the capability's array of fixed-size records, as strings of `size` bytes.
std::vector<std::string> Names(DriverModule& d, const char* device, WORD index, size_t size) {
  std::vector<char> dev = Name(device);
  // With no output buffer the driver answers just the number of records, which sizes the buffer
  // for the second call. The index must be one the driver supports: an unknown one answers
  // 0xFFFFFFFF, which would be taken for a count.
  DWORD n = d.deviceCapabilities(dev.data(), nullptr, index, nullptr, nullptr);
  // The 'X' filling makes a record the driver left unwritten show up in the names, where zeros
  // would pass for an empty string. The extra byte keeps data() usable when there are no records.
  std::vector<char> out(n * size + 1, 'X');
  EXPECT_EQ(d.deviceCapabilities(dev.data(), nullptr, index, out.data(), nullptr), n);
  std::vector<std::string> names;
  // Record i starts at i * size, so with 24-byte records the third starts at byte 48. The length
  // is bounded by the record, because a name that fills it whole has no terminating zero.
  for (DWORD i = 0; i < n; ++i)
    names.emplace_back(out.data() + i * size, strnlen(out.data() + i * size, size));
  return names;
}

// The same two calls as in Names, for numeric records. `per` is how many T make up one record:
// resolutions are pairs of LONG, so three of them give n = 3 and six values. T must have the width
// the driver writes, or the second call would not fit the buffer.
template <class T>
std::vector<T> Values(DriverModule& d, const char* device, WORD index, size_t per = 1) {
  std::vector<char> dev = Name(device);
  DWORD n = d.deviceCapabilities(dev.data(), nullptr, index, nullptr, nullptr);
  std::vector<T> out(n * per);
  EXPECT_EQ(d.deviceCapabilities(dev.data(), nullptr, index, reinterpret_cast<LPSTR>(out.data()),
                                 nullptr),
            n);
  return out;
}

}  // namespace

// What each driver answers, written out from the printers they stand for.
TEST(PrinterDrivers, CapabilitiesPerDriver) {
  struct Case {
    const char* driver;
    const char* device;
    // Bytes of the whole device mode, public part and private part together: the PostScript
    // driver's 88 are 68 of DEVMODE and 20 of its own.
    int devModeSize;
    DWORD fields;
    bool duplex;
    DWORD orientation;
    DWORD copies;
    size_t papers, bins;
    // Horizontal and vertical dots per inch in turn, flattened, in the order the driver lists
    // them.
    std::vector<LONG> resolutions;
    const char* firstBin;
    // Width in the low word and length in the high word, in tenths of a millimetre: 254 is one
    // inch, and 4318 by 5588 is 17 by 22 inches.
    DWORD minExtent, maxExtent;
  };
  // The fields all four drivers support; each row adds what its printer has beyond them.
  const DWORD basic = DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_PRINTQUALITY;
  const Case cases[] = {
      {"PSCRIPT",
       "PostScript Printer",
       88,
       basic | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_COLOR | DM_DUPLEX,
       true,
       90,
       999,
       21,
       5,
       {300, 300, 600, 600},
       "Upper Tray",
       (DWORD)MAKELONG(254, 254),
       (DWORD)MAKELONG(4318, 5588)},
      {"HPPCL",
       "PCL Laser Printer",
       80,
       basic | DM_COPIES,
       false,
       270,
       99,
       8,
       3,
       {300, 300, 150, 150, 75, 75},
       "Upper Tray",
       (DWORD)MAKELONG(984, 1905),
       (DWORD)MAKELONG(2159, 3556)},
      {"HPPCL5",
       "PCL 5 Laser Printer",
       84,
       basic | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_DUPLEX,
       true,
       270,
       99,
       12,
       5,
       {300, 300, 150, 150, 75, 75},
       "Upper Tray",
       (DWORD)MAKELONG(762, 1270),
       (DWORD)MAKELONG(2159, 3556)},
      {"HPPLOT",
       "Pen Plotter",
       76,
       basic | DM_COLOR,
       false,
       90,
       1,
       5,
       1,
       {254, 254},
       "Manual Feed",
       (DWORD)MAKELONG(2100, 2794),
       (DWORD)MAKELONG(4318, 5588)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    DriverModule d(c.driver);
    // These stop the test at once, since everything below calls through the three pointers.
    ASSERT_NE(d.extDeviceMode, nullptr);
    ASSERT_NE(d.deviceCapabilities, nullptr);
    ASSERT_NE(d.deviceMode, nullptr);
    std::vector<char> dev = Name(c.device);
    // For capabilities whose answer is the return value itself, so no output buffer is passed.
    auto caps = [&](WORD index) {
      return d.deviceCapabilities(dev.data(), nullptr, index, nullptr, nullptr);
    };

    // Mode 0 with no buffers asks for the size a caller must allocate, and DC_SIZE plus DC_EXTRA
    // has to give the same number.
    EXPECT_EQ(d.extDeviceMode(HWND{}, d.module, nullptr, dev.data(), nullptr, nullptr, nullptr, 0),
              c.devModeSize);
    EXPECT_EQ(caps(DC_SIZE) + caps(DC_EXTRA), DWORD(c.devModeSize));
    EXPECT_EQ(caps(DC_SIZE), sizeof(DEVMODE));
    EXPECT_EQ(caps(DC_VERSION), DWORD{DM_SPECVERSION});
    EXPECT_EQ(caps(DC_FIELDS), c.fields);
    EXPECT_EQ(caps(DC_DUPLEX), c.duplex ? 1u : 0u);
    EXPECT_EQ(caps(DC_ORIENTATION), c.orientation);
    EXPECT_EQ(caps(DC_COPIES), c.copies);
    EXPECT_EQ(caps(DC_MINEXTENT), c.minExtent);
    EXPECT_EQ(caps(DC_MAXEXTENT), c.maxExtent);
    // An index the driver does not know answers -1, which reads as all ones in a DWORD and so
    // differs from a count of zero.
    EXPECT_EQ(caps(777), 0xFFFFFFFFu);

    // Papers: ids, sizes (tenths of a millimetre) and names in the same order.
    std::vector<WORD> papers = Values<WORD>(d, c.device, DC_PAPERS);
    std::vector<POINT> sizes = Values<POINT>(d, c.device, DC_PAPERSIZE);
    std::vector<std::string> paperNames = Names(d, c.device, DC_PAPERNAMES, CCHPAPERNAME);
    // The three lists are read by a common index below, so their lengths must agree before any
    // element is touched.
    ASSERT_EQ(papers.size(), c.papers);
    ASSERT_EQ(sizes.size(), c.papers);
    ASSERT_EQ(paperNames.size(), c.papers);
    EXPECT_EQ(papers[0], DMPAPER_LETTER);
    EXPECT_EQ(sizes[0].x, 2159);
    EXPECT_EQ(sizes[0].y, 2794);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the driver may add words after the paper's name.
    EXPECT_EQ(paperNames[0].rfind("Letter", 0), 0u) << paperNames[0];
    // A driver without A4 passes this loop untested. Where A4 is listed, its size and name must
    // stand at the same index as its id.
    for (size_t i = 0; i < papers.size(); ++i) {
      if (papers[i] != DMPAPER_A4) continue;
      EXPECT_EQ(sizes[i].x, 2100);
      EXPECT_EQ(sizes[i].y, 2970);
      EXPECT_EQ(paperNames[i].rfind("A4", 0), 0u) << paperNames[i];
    }

    std::vector<WORD> bins = Values<WORD>(d, c.device, DC_BINS);
    std::vector<std::string> binNames = Names(d, c.device, DC_BINNAMES, 24);
    ASSERT_EQ(bins.size(), c.bins);
    ASSERT_EQ(binNames.size(), c.bins);
    EXPECT_EQ(binNames[0], c.firstBin);

    EXPECT_EQ(Values<LONG>(d, c.device, DC_ENUMRESOLUTIONS, 2), c.resolutions);
    EXPECT_FALSE(Names(d, c.device, DC_FILEDEPENDENCIES, 64).empty());
  }
}

// The old driver has no "DeviceCapabilities"; the broken one answers the size of its device
// mode and then refuses to make one.
TEST(PrinterDrivers, OldAndBrokenDrivers) {
  DriverModule old("OLDDRV");
  // In 16-bit Windows, values below 32 are load error codes and not module handles.
  ASSERT_GE(HandleValue(old.module), 32);
  EXPECT_EQ(old.deviceCapabilities, nullptr);
  ASSERT_NE(old.extDeviceMode, nullptr);
  ASSERT_NE(old.deviceMode, nullptr);
  DevModeBuffer dm;
  EXPECT_EQ(CopyDevMode(old, "Old Printer", dm), IDOK);
  // The size equals the public structure, so this driver keeps no private bytes.
  EXPECT_EQ(dm.bytes.size(), sizeof(DEVMODE));
  EXPECT_STREQ(dm.dm().dmDeviceName, "Old Printer");
  EXPECT_EQ(dm.dm().dmPrintQuality, 180);

  DriverModule bad("BADDRV");
  ASSERT_NE(bad.extDeviceMode, nullptr);
  std::vector<char> dev = Name("Broken Printer");
  EXPECT_EQ(
      bad.extDeviceMode(HWND{}, bad.module, nullptr, dev.data(), nullptr, nullptr, nullptr, 0), 72);
  DevModeBuffer out;
  // A good answer to the size query does not promise a device mode, so callers have to check the
  // copy's result too. A DC needs the same device mode and therefore fails as well.
  EXPECT_LT(CopyDevMode(bad, "Broken Printer", out), 0);
  EXPECT_EQ(CreateDC("BADDRV", "Broken Printer", "LPT1:", nullptr), HDC{});

  // Names that are no driver of the table load nothing.
  for (const char* name : {"NOSUCH.DRV", "PSCRIPT.EXE", "", "PSCRIPT.DRV.OLD"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CreateIC(name, "PostScript Printer", "LPT1:", nullptr), HDC{});
  }
  // A folder, lower case and the .drv extension are all accepted around the module name, unlike
  // the other extensions tried above.
  HDC ic = CreateIC("C:\\WINDOWS\\pscript.drv", "PostScript Printer", "LPT1:", nullptr);
  EXPECT_NE(ic, HDC{});
  DeleteDC(ic);
}

// Defaults, then the fields a caller names merged in (each checked), then DM_UPDATE making
// them the printer's settings in WIN.INI (or the profile named), which every later device
// mode and DC starts from.
TEST(PrinterDrivers, MergeAndUpdateRoundTrip) {
  DriverModule ps("PSCRIPT");
  const std::string device = "PostScript Printer";
  DevModeBuffer defaults;
  ASSERT_EQ(CopyDevMode(ps, device, defaults), IDOK);
  // A reference into `defaults`, still used in the loop below, so that buffer must stay unchanged;
  // each case edits a copy.
  const DEVMODE& d = defaults.dm();
  EXPECT_STREQ(d.dmDeviceName, "PostScript Printer");
  EXPECT_EQ(d.dmSpecVersion, DM_SPECVERSION);
  EXPECT_EQ(d.dmSize, sizeof(DEVMODE));
  EXPECT_EQ(d.dmDriverExtra, 20);
  EXPECT_EQ(d.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(d.dmPaperSize, DMPAPER_LETTER);
  EXPECT_EQ(d.dmPaperWidth, 2159);
  EXPECT_EQ(d.dmPaperLength, 2794);
  EXPECT_EQ(d.dmCopies, 1);
  EXPECT_EQ(d.dmDefaultSource, DMBIN_UPPER);
  EXPECT_EQ(d.dmPrintQuality, 300);
  EXPECT_EQ(d.dmColor, DMCOLOR_MONOCHROME);
  EXPECT_EQ(d.dmDuplex, DMDUP_SIMPLEX);

  struct Case {
    const char* what;
    DWORD fields;
    int16_t orientation, paper, width, length, copies, source, quality, duplex;
    // expected
    int16_t wantOrientation, wantPaper, wantWidth, wantLength, wantCopies, wantSource, wantQuality,
        wantDuplex;
  };
  // In "values the driver lacks", 5000 copies are cut to the maximum of 999, while orientation 7,
  // paper 99, source 42 and duplex 9 fall back to the current settings. A custom width of 100 is
  // raised to the minimum of 254, but the length of 1500 is in range and stays. Where the lengths
  // come alone, the A4 in dmPaperSize is not named in dmFields and is ignored.
  const Case cases[] = {
      {"named fields", DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES, 2, DMPAPER_A4, 0, 0, 3, 0, 0, 0,
       2, DMPAPER_A4, 2100, 2970, 3, DMBIN_UPPER, 300, DMDUP_SIMPLEX},
      {"unnamed fields are kept", DM_COPIES, 2, DMPAPER_A4, 0, 0, 4, DMBIN_LOWER, 600, 2, 1,
       DMPAPER_LETTER, 2159, 2794, 4, DMBIN_UPPER, 300, DMDUP_SIMPLEX},
      {"values the driver lacks",
       DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX, 7, 99, 0, 0, 5000,
       42, 0, 9, 1, DMPAPER_LETTER, 2159, 2794, 999, DMBIN_UPPER, 300, DMDUP_SIMPLEX},
      {"quality by level", DM_PRINTQUALITY | DM_DUPLEX | DM_DEFAULTSOURCE, 0, 0, 0, 0, 0,
       DMBIN_MANUAL, DMRES_HIGH, DMDUP_VERTICAL, 1, DMPAPER_LETTER, 2159, 2794, 1, DMBIN_MANUAL,
       600, DMDUP_VERTICAL},
      {"custom size, clamped", DM_PAPERSIZE, 0, DMPAPER_USER, 100, 1500, 0, 0, 0, 0, 1,
       DMPAPER_USER, 254, 1500, 1, DMBIN_UPPER, 300, DMDUP_SIMPLEX},
      {"lengths alone make a custom size", DM_PAPERLENGTH | DM_PAPERWIDTH, 0, DMPAPER_A4, 1000,
       2000, 0, 0, 0, 0, 1, DMPAPER_USER, 1000, 2000, 1, DMBIN_UPPER, 300, DMDUP_SIMPLEX},
      {"a named paper wins over stale lengths", DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, 0,
       DMPAPER_A5, 2159, 2794, 0, 0, 0, 0, 1, DMPAPER_A5, 1480, 2100, 1, DMBIN_UPPER, 300,
       DMDUP_SIMPLEX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DevModeBuffer in = defaults;
    DEVMODE& m = in.dm();
    // Every value below is written, but only those flagged here may have an effect.
    m.dmFields = c.fields;
    m.dmOrientation = c.orientation;
    m.dmPaperSize = c.paper;
    m.dmPaperWidth = c.width;
    m.dmPaperLength = c.length;
    m.dmCopies = c.copies;
    m.dmDefaultSource = c.source;
    m.dmPrintQuality = c.quality;
    m.dmDuplex = c.duplex;
    DevModeBuffer out;
    ASSERT_EQ(CopyDevMode(ps, device, out, &m), IDOK);
    const DEVMODE& o = out.dm();
    EXPECT_EQ(o.dmOrientation, c.wantOrientation);
    EXPECT_EQ(o.dmPaperSize, c.wantPaper);
    EXPECT_EQ(o.dmPaperWidth, c.wantWidth);
    EXPECT_EQ(o.dmPaperLength, c.wantLength);
    EXPECT_EQ(o.dmCopies, c.wantCopies);
    EXPECT_EQ(o.dmDefaultSource, c.wantSource);
    EXPECT_EQ(o.dmPrintQuality, c.wantQuality);
    EXPECT_EQ(o.dmDuplex, c.wantDuplex);
    // The result flags all the fields the driver supports, not just those the caller named. The
    // private bytes, which follow the public structure directly, must come through the merge
    // unchanged.
    EXPECT_EQ(o.dmFields, d.dmFields);
    EXPECT_EQ(std::memcmp(out.bytes.data() + sizeof(DEVMODE),
                          defaults.bytes.data() + sizeof(DEVMODE), 20),
              0);
  }
  // Merging alone changed nothing the printer keeps.
  EXPECT_EQ(Profile(device.c_str(), "Orientation"), "");

  // Another device's device mode, or one too short to reach a field, is not taken.
  {
    DevModeBuffer other = defaults;
    std::strcpy(other.dm().dmDeviceName, "Some Other Printer");
    other.dm().dmFields = DM_ORIENTATION;
    other.dm().dmOrientation = DMORIENT_LANDSCAPE;
    DevModeBuffer out;
    ASSERT_EQ(CopyDevMode(ps, device, out, &other.dm()), IDOK);
    EXPECT_EQ(out.dm().dmOrientation, DMORIENT_PORTRAIT);
    DevModeBuffer shortOne = defaults;
    shortOne.dm().dmSize = 46;  // holds dmOrientation only
    shortOne.dm().dmDriverExtra = 0;
    shortOne.dm().dmFields = DM_ORIENTATION | DM_COPIES;
    shortOne.dm().dmOrientation = DMORIENT_LANDSCAPE;
    // dmOrientation ends at byte 46 and dmCopies starts at byte 54, beyond the claimed size. The 7
    // is therefore ignored although its flag is set.
    shortOne.dm().dmCopies = 7;
    ASSERT_EQ(CopyDevMode(ps, device, out, &shortOne.dm()), IDOK);
    EXPECT_EQ(out.dm().dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.dm().dmCopies, 1);
  }

  // DM_UPDATE: the settings go into WIN.INI's section of the device.
  DevModeBuffer change = defaults;
  change.dm().dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX;
  change.dm().dmOrientation = DMORIENT_LANDSCAPE;
  change.dm().dmPaperSize = DMPAPER_A4;
  change.dm().dmCopies = 2;
  change.dm().dmDuplex = DMDUP_HORIZONTAL;
  std::vector<char> dev = Name(device);
  // Called directly because no device mode is wanted back. DM_MODIFY has the driver read the
  // input, and DM_UPDATE has it store the merged result.
  EXPECT_EQ(ps.extDeviceMode(HWND{}, ps.module, nullptr, dev.data(), nullptr, &change.dm(), nullptr,
                             DM_MODIFY | DM_UPDATE),
            IDOK);
  // Settings are stored as the decimal values of their constants: landscape is 2, A4 is 9 and
  // horizontal duplex is 3.
  EXPECT_EQ(Profile(device.c_str(), "Orientation"), "2");
  EXPECT_EQ(Profile(device.c_str(), "PaperSize"), "9");
  EXPECT_EQ(Profile(device.c_str(), "Duplex"), "3");
  DevModeBuffer now;
  ASSERT_EQ(CopyDevMode(ps, device, now), IDOK);
  EXPECT_EQ(now.dm().dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(now.dm().dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(now.dm().dmCopies, 2);
  EXPECT_EQ(now.dm().dmDuplex, DMDUP_HORIZONTAL);
  // A DC made without a device mode prints with them: landscape A4 at 300 dpi.
  HDC ic = CreateIC("PSCRIPT", device.c_str(), "LPT1:", nullptr);
  ASSERT_NE(ic, HDC{});
  EXPECT_GT(GetDeviceCaps(ic, HORZRES), GetDeviceCaps(ic, VERTRES));
  POINT phys{};
  EXPECT_GT(Escape(ic, GETPHYSPAGESIZE, 0, nullptr, &phys), 0);
  // A4 is 2970 by 2100 tenths of a millimetre. 2970 * 300 / 254 rounds to 3508 and 2100 * 300 /
  // 254 to 2480, with the long side across because the page is landscape.
  EXPECT_EQ(phys.x, 3508);
  EXPECT_EQ(phys.y, 2480);
  DeleteDC(ic);

  // With a profile named, its section is used instead of WIN.INI's.
  DevModeBuffer legal = defaults;
  legal.dm().dmFields = DM_PAPERSIZE;
  legal.dm().dmPaperSize = DMPAPER_LEGAL;
  DevModeBuffer out;
  ASSERT_EQ(CopyDevMode(ps, device, out, &legal.dm(), DM_UPDATE, "PRINTERS.INI"), IDOK);
  EXPECT_EQ(Profile(device.c_str(), "PaperSize", "PRINTERS.INI"), "5");
  EXPECT_EQ(Profile(device.c_str(), "PaperSize"), "9");
  DevModeBuffer fromFile;
  ASSERT_EQ(CopyDevMode(ps, device, fromFile, nullptr, 0, "PRINTERS.INI"), IDOK);
  EXPECT_EQ(fromFile.dm().dmPaperSize, DMPAPER_LEGAL);
  // WIN.INI says landscape by now, so portrait here shows that a named profile does not fall back
  // on it.
  EXPECT_EQ(fromFile.dm().dmOrientation, DMORIENT_PORTRAIT);
}

// DM_PROMPT shows the driver's setup dialog: OK takes what the user chose (checked like any
// device mode), Cancel changes nothing. The old entry "DeviceMode" shows it too and keeps the
// choice in WIN.INI.
TEST(PrinterDrivers, SetupDialogs) {
  DriverModule pcl("HPPCL");
  const std::string device = "PCL Laser Printer";
  // The handlers answer the dialogs in the order they are added: the first accepts, the second
  // cancels.
  platform::user::Script script;
  script.DeviceMode([](DEVMODE& dm) {
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmCopies = 500;
    return IDOK;
  });
  script.DeviceMode([](DEVMODE& dm) {
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    return IDCANCEL;
  });
  platform::user::ScopedResponder scoped(script);
  // Empties the log so that the count of two below covers only this test's dialogs.
  platform::user::ClearLog();

  DevModeBuffer out;
  ASSERT_EQ(CopyDevMode(pcl, device, out, nullptr, DM_PROMPT), IDOK);
  EXPECT_EQ(out.dm().dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(out.dm().dmCopies, 99);
  DevModeBuffer cancelled;
  // A known pattern in a buffer of this driver's full 80 bytes, so that a write after Cancel would
  // show.
  cancelled.bytes.assign(80, 0xCC);
  EXPECT_EQ(CopyDevMode(pcl, device, cancelled, nullptr, DM_PROMPT), IDCANCEL);
  EXPECT_EQ(cancelled.bytes[0], 0xCC);
  auto shown = platform::user::LogOf(platform::user::Request::DeviceMode);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, device);

  DriverModule old("OLDDRV");
  platform::user::Script legal;
  legal.DeviceMode([](DEVMODE& dm) {
    dm.dmPaperSize = DMPAPER_LEGAL;
    return IDOK;
  });
  platform::user::ScopedResponder again(legal);
  std::vector<char> dev = Name("Old Printer");
  // The old entry hands no device mode back, so its effect is looked for in the profile.
  old.deviceMode(HWND{}, old.module, dev.data(), nullptr);
  EXPECT_EQ(Profile("Old Printer", "PaperSize"), "5");
}

// The first read of the printer entries installs the stand-in printers in WIN.INI.
TEST(PrinterDrivers, WinIniEntries) {
  EXPECT_EQ(Profile("windows", "device"), "PostScript Printer,PSCRIPT,LPT1:");
  const std::string spool = Profile("windows", "spooler");
  EXPECT_EQ(spool, platform::printers::SpoolFolder());
  EXPECT_EQ(spool.substr(spool.find_last_of('/') + 1), "SPOOL");
  for (const auto& d : platform::printers::Drivers()) {
    SCOPED_TRACE(d.name);
    // A "devices" entry is driver and port alone. "PrinterPorts" adds timeouts after the port, so
    // there only the start is compared, up to the comma.
    EXPECT_EQ(Profile("devices", d.device), std::string(d.name) + "," + d.port);
    EXPECT_EQ(Profile("PrinterPorts", d.device).rfind(std::string(d.name) + "," + d.port + ",", 0),
              0u);
  }
}

// A device mode in a global block is read no further than the block reaches, through every
// call that takes one: a block too short for the fixed fields or for the size it claims is no
// device mode (the printer keeps its settings), and private bytes the block does not hold are
// not read (the public fields still count).
TEST(PrinterDrivers, DevModeBlocksAreReadNoFurtherThanTheyReach) {
  DriverModule ps("PSCRIPT");
  ASSERT_NE(ps.extDeviceMode, nullptr);
  const std::string device = "PostScript Printer";
  DevModeBuffer good;
  ASSERT_EQ(CopyDevMode(ps, device, good), IDOK);
  good.dm().dmFields = DM_ORIENTATION;
  good.dm().dmOrientation = DMORIENT_LANDSCAPE;
  // Without private bytes the third case below would be the same as the whole block and would test
  // nothing.
  ASSERT_GT(good.dm().dmDriverExtra, 0);

  // 40 bytes end before dmOrientation at byte 44. Eight bytes short of the structure, the
  // orientation is present but dmSize claims more than the block holds, so the whole device mode
  // is refused.
  const struct {
    const char* what;
    size_t blockBytes;
    bool taken;  // the landscape orientation reaches the printer
  } cases[] = {
      {"shorter than the fixed fields", 40, false},
      {"shorter than its dmSize", sizeof(DEVMODE) - 8, false},
      {"its public part only, claiming private bytes", sizeof(DEVMODE), true},
      {"whole", good.bytes.size(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.blockBytes);
    ASSERT_NE(block, HGLOBAL{});
    auto* dm = static_cast<DEVMODE*>(GlobalLock(block));
    // Copies only as much as the block holds, so the header goes on claiming the full sizes in the
    // shortened cases.
    std::memcpy(dm, good.bytes.data(), c.blockBytes);
    auto landscape = [](HDC dc) { return GetDeviceCaps(dc, HORZRES) > GetDeviceCaps(dc, VERTRES); };

    // A refused device mode does not fail the call: the DC is still made, in the printer's own
    // portrait setting.
    HDC dc = CreateDC("PSCRIPT", device.c_str(), "LPT1:", dm);
    ASSERT_NE(dc, HDC{});
    EXPECT_EQ(landscape(dc), c.taken);
    HDC ic = CreateIC("PSCRIPT", device.c_str(), "LPT1:", dm);
    ASSERT_NE(ic, HDC{});
    EXPECT_EQ(landscape(ic), c.taken);
    DeleteDC(ic);
    HDC portrait = CreateDC("PSCRIPT", device.c_str(), "LPT1:", nullptr);
    // ResetDC differs from the creating calls here: it returns the same DC when it takes the
    // device mode and something else when it does not.
    EXPECT_EQ(ResetDC(portrait, dm) == portrait, c.taken);
    DeleteDC(portrait);

    DevModeBuffer out;
    ASSERT_EQ(CopyDevMode(ps, device, out, dm), IDOK);
    EXPECT_EQ(out.dm().dmOrientation == DMORIENT_LANDSCAPE, c.taken);
    std::vector<char> name = Name(device);
    EXPECT_GT(ps.deviceCapabilities(name.data(), nullptr, DC_MAXEXTENT, nullptr, dm), 0u);

    DeleteDC(dc);
    // `dm` points into the locked block, so the lock is held until the last call that reads it,
    // and the block is freed only after that.
    GlobalUnlock(block);
    GlobalFree(block);
  }
}
