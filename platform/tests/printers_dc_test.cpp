// Printer DCs and information contexts: what they answer (device caps, page geometry
// escapes, the escapes each driver supports), ResetDC, and an information context drawing
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commdlg.h"
#include "printers_test_support.h"
#include "vlplatform/user.h"
#include "windows.h"

using printertest::CopyDevMode;
using printertest::DevModeBuffer;
using printertest::DriverModule;

namespace {

// A device mode of the driver's with an orientation and a paper.
DevModeBuffer Settings(const char* driver, const char* device, int orientation,
                       int paper = DMPAPER_LETTER) {
  DriverModule d(driver);
  DevModeBuffer in, out;
  EXPECT_EQ(CopyDevMode(d, device, in), IDOK);
  in.dm().dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  in.dm().dmOrientation = static_cast<int16_t>(orientation);
  in.dm().dmPaperSize = static_cast<int16_t>(paper);
  EXPECT_EQ(CopyDevMode(d, device, out, &in.dm()), IDOK);
  return out;
}

POINT EscapePoint(HDC dc, int escape) {
  POINT p{-1, -1};
  EXPECT_GT(Escape(dc, escape, 0, nullptr, &p), 0);
  return p;
}

}  // namespace

// The physical page, the printable offset and HORZRES/VERTRES agree for each orientation:
// the offset is the margin the upright page has on the edge that comes to the left and top
// when the page turns by the driver's angle (PostScript 90, PCL 270 degrees).
TEST(PrinterDC, PageGeometryPerOrientation) {
  struct Case {
    const char* driver;
    const char* device;
    int orientation;
    int paper;
    int technology, bits;
    POINT phys, offset;
    int horzRes, vertRes;
  };
  const Case cases[] = {
      // Letter at 300 dpi is 2550 x 3300 dots; margins (tenths of a mm) PostScript 64, 51,
      // 64, 76 (76, 60, 76, 90 dots), PCL 5 64, 42, 64, 64 (76, 50, 76, 76 dots).
      {"PSCRIPT",
       "PostScript Printer",
       DMORIENT_PORTRAIT,
       DMPAPER_LETTER,
       DT_RASPRINTER,
       1,
       {2550, 3300},
       {76, 60},
       2398,
       3150},
      {"PSCRIPT",
       "PostScript Printer",
       DMORIENT_LANDSCAPE,
       DMPAPER_LETTER,
       DT_RASPRINTER,
       1,
       {3300, 2550},
       {60, 76},
       3150,
       2398},
      {"HPPCL5",
       "PCL 5 Laser Printer",
       DMORIENT_PORTRAIT,
       DMPAPER_A4,
       DT_RASPRINTER,
       1,
       {2480, 3508},
       {76, 50},
       2328,
       3382},
      {"HPPCL5",
       "PCL 5 Laser Printer",
       DMORIENT_LANDSCAPE,
       DMPAPER_A4,
       DT_RASPRINTER,
       1,
       {3508, 2480},
       {76, 76},
       3382,
       2328},
      // The plotter steps 0.1 mm (254 dpi): its dots are the tenths of a millimetre.
      {"HPPLOT",
       "Pen Plotter",
       DMORIENT_PORTRAIT,
       DMPAPER_A4,
       DT_PLOTTER,
       24,
       {2100, 2970},
       {100, 100},
       1900,
       2620},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver) +
                 (c.orientation == DMORIENT_LANDSCAPE ? " landscape" : " portrait"));
    DevModeBuffer dm = Settings(c.driver, c.device, c.orientation, c.paper);
    for (bool info : {true, false}) {
      HDC dc = info ? CreateIC(c.driver, c.device, "LPT1:", &dm.dm())
                    : CreateDC(c.driver, c.device, "LPT1:", &dm.dm());
      ASSERT_NE(dc, HDC{});
      POINT phys = EscapePoint(dc, GETPHYSPAGESIZE);
      POINT offset = EscapePoint(dc, GETPRINTINGOFFSET);
      EXPECT_EQ(phys.x, c.phys.x);
      EXPECT_EQ(phys.y, c.phys.y);
      EXPECT_EQ(offset.x, c.offset.x);
      EXPECT_EQ(offset.y, c.offset.y);
      EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzRes);
      EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertRes);
      EXPECT_LE(offset.x + GetDeviceCaps(dc, HORZRES), phys.x);
      EXPECT_LE(offset.y + GetDeviceCaps(dc, VERTRES), phys.y);
      const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
      EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), dpi);
      EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), (c.horzRes * 254 / dpi + 5) / 10);
      EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), c.technology);
      EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
      POINT scaling = EscapePoint(dc, GETSCALINGFACTOR);
      EXPECT_EQ(scaling.x, 0);
      EXPECT_EQ(scaling.y, 0);
      DeleteDC(dc);
    }
  }
  // A colour PostScript device mode gives 24 bits a pixel; 600 dpi doubles every length.
  DriverModule ps("PSCRIPT");
  DevModeBuffer in, out;
  ASSERT_EQ(CopyDevMode(ps, "PostScript Printer", in), IDOK);
  in.dm().dmFields = DM_COLOR | DM_PRINTQUALITY;
  in.dm().dmColor = DMCOLOR_COLOR;
  in.dm().dmPrintQuality = 600;
  ASSERT_EQ(CopyDevMode(ps, "PostScript Printer", out, &in.dm()), IDOK);
  HDC ic = CreateIC("PSCRIPT", "PostScript Printer", nullptr, &out.dm());
  EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), 24);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 600);
  EXPECT_EQ(EscapePoint(ic, GETPHYSPAGESIZE).x, 5100);
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 5100 - 2 * 151);
  DeleteDC(ic);
}

// QUERYESCSUPPORT tells which escapes a DC answers; an unsupported escape answers 0.
TEST(PrinterDC, EscapesEachDriverSupports) {
  struct Case {
    int escape;
    bool ps, pcl, pcl5, plot, old;
  };
  const Case cases[] = {
      {NEWFRAME, 1, 1, 1, 1, 1},          {NEXTBAND, 1, 1, 1, 1, 1},
      {STARTDOC, 1, 1, 1, 1, 1},          {ENDDOC, 1, 1, 1, 1, 1},
      {ABORTDOC, 1, 1, 1, 1, 1},          {SETABORTPROC, 1, 1, 1, 1, 1},
      {QUERYESCSUPPORT, 1, 1, 1, 1, 1},   {GETPHYSPAGESIZE, 1, 1, 1, 1, 1},
      {GETPRINTINGOFFSET, 1, 1, 1, 1, 1}, {GETSCALINGFACTOR, 1, 1, 1, 1, 1},
      {SETCOPYCOUNT, 1, 1, 1, 0, 0},      {GETTECHNOLOGY, 1, 0, 0, 0, 0},
      {PASSTHROUGH, 1, 1, 1, 0, 0},       {ENABLEDUPLEX, 1, 0, 1, 0, 0},
      {GETSETPAPERBINS, 1, 1, 1, 0, 1},   {GETSETPRINTORIENT, 1, 0, 1, 0, 0},
      {ENUMPAPERBINS, 1, 1, 1, 0, 1},     {DRAFTMODE, 0, 0, 0, 0, 1},
      {FLUSHOUTPUT, 1, 1, 1, 1, 1},       {MFCOMMENT, 0, 0, 0, 0, 0},
      {BANDINFO, 0, 0, 0, 0, 0},          {EPSPRINTING, 0, 0, 0, 0, 0},
  };
  struct Printer {
    const char* driver;
    const char* device;
  };
  const Printer printers[] = {{"PSCRIPT", "PostScript Printer"},
                              {"HPPCL", "PCL Laser Printer"},
                              {"HPPCL5", "PCL 5 Laser Printer"},
                              {"HPPLOT", "Pen Plotter"},
                              {"OLDDRV", "Old Printer"}};
  HDC memory = CreateCompatibleDC(HDC{});
  for (int p = 0; p < 5; ++p) {
    HDC ic = CreateIC(printers[p].driver, printers[p].device, nullptr, nullptr);
    ASSERT_NE(ic, HDC{});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(printers[p].driver) + " escape " + std::to_string(c.escape));
      const bool want[] = {c.ps, c.pcl, c.pcl5, c.plot, c.old};
      int16_t e = static_cast<int16_t>(c.escape);
      EXPECT_EQ(Escape(ic, QUERYESCSUPPORT, sizeof e, reinterpret_cast<LPCSTR>(&e), nullptr) != 0,
                want[p]);
      EXPECT_EQ(Escape(memory, QUERYESCSUPPORT, sizeof e, reinterpret_cast<LPCSTR>(&e), nullptr),
                0);
    }
    // Unsupported escapes answer 0 and do nothing.
    char technology[32] = "unchanged";
    int answer = Escape(ic, GETTECHNOLOGY, 0, nullptr, technology);
    if (p == 0) {
      EXPECT_EQ(answer, 1);
      EXPECT_STREQ(technology, "PostScript");
    } else {
      EXPECT_EQ(answer, 0);
      EXPECT_STREQ(technology, "unchanged");
    }
    DeleteDC(ic);
  }
  // Without its argument QUERYESCSUPPORT supports nothing.
  HDC ic = CreateIC("PSCRIPT", "PostScript Printer", nullptr, nullptr);
  EXPECT_EQ(Escape(ic, QUERYESCSUPPORT, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Escape(memory, GETPHYSPAGESIZE, 0, nullptr, nullptr), 0);
  DeleteDC(ic);
  DeleteDC(memory);
}

// The setting escapes: copies, paper bins and orientation, each checked against the driver.
TEST(PrinterDC, SettingEscapes) {
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_NE(dc, HDC{});
  int16_t wanted = 5000, got = 0;
  EXPECT_EQ(Escape(dc, SETCOPYCOUNT, sizeof wanted, reinterpret_cast<LPCSTR>(&wanted), &got), 1);
  EXPECT_EQ(got, 999);
  EXPECT_LT(Escape(dc, SETCOPYCOUNT, 0, nullptr, &got), 0);

  // ENUMPAPERBINS: the ids, then 24-byte names, for as many bins as there is room.
  int16_t room = 8;
  std::vector<char> bins(room * 2 + room * BINNAME_SIZE, 'X');
  EXPECT_EQ(Escape(dc, ENUMPAPERBINS, sizeof room, reinterpret_cast<LPCSTR>(&room), bins.data()),
            1);
  int16_t second;
  std::memcpy(&second, bins.data() + 2, 2);
  EXPECT_EQ(second, DMBIN_LOWER);
  EXPECT_STREQ(bins.data() + room * 2 + BINNAME_SIZE, "Lower Tray");

  BININFO before{}, choice{};
  EXPECT_EQ(Escape(dc, GETSETPAPERBINS, 0, nullptr, &before), 1);
  EXPECT_EQ(before.BinNumber, DMBIN_UPPER);
  EXPECT_EQ(before.NbrofBins, 5);
  choice.BinNumber = DMBIN_MANUAL;
  EXPECT_EQ(Escape(dc, GETSETPAPERBINS, sizeof choice, reinterpret_cast<LPCSTR>(&choice), &before),
            1);
  EXPECT_EQ(before.BinNumber, DMBIN_UPPER);
  EXPECT_EQ(Escape(dc, GETSETPAPERBINS, 0, nullptr, &before), 1);
  EXPECT_EQ(before.BinNumber, DMBIN_MANUAL);
  choice.BinNumber = DMBIN_TRACTOR;  // not a bin of this printer
  EXPECT_LT(Escape(dc, GETSETPAPERBINS, sizeof choice, reinterpret_cast<LPCSTR>(&choice), nullptr),
            0);

  // GETSETPRINTORIENT answers the orientation before; with no page begun the DC turns at once.
  EXPECT_EQ(Escape(dc, GETSETPRINTORIENT, 0, nullptr, nullptr), DMORIENT_PORTRAIT);
  ORIENT turn{};
  turn.Orientation = DMORIENT_LANDSCAPE;
  EXPECT_EQ(Escape(dc, GETSETPRINTORIENT, sizeof turn, reinterpret_cast<LPCSTR>(&turn), nullptr),
            DMORIENT_PORTRAIT);
  EXPECT_EQ(Escape(dc, GETSETPRINTORIENT, 0, nullptr, nullptr), DMORIENT_LANDSCAPE);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3150);
  // A short record is no orientation.
  EXPECT_EQ(Escape(dc, GETSETPRINTORIENT, 4, reinterpret_cast<LPCSTR>(&turn), nullptr),
            DMORIENT_LANDSCAPE);
  DeleteDC(dc);
}

// ResetDC takes a new device mode between pages, not while one is being drawn, and only one
// of the DC's own device.
TEST(PrinterDC, ResetDCBetweenPages) {
  DevModeBuffer portrait = Settings("HPPCL", "PCL Laser Printer", DMORIENT_PORTRAIT);
  DevModeBuffer landscape = Settings("HPPCL", "PCL Laser Printer", DMORIENT_LANDSCAPE);
  HDC dc = CreateDC("HPPCL", "PCL Laser Printer", "LPT2:", &portrait.dm());
  ASSERT_NE(dc, HDC{});
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2398);
  EXPECT_EQ(ResetDC(dc, &landscape.dm()), dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3200);
  EXPECT_EQ(ResetDC(dc, &portrait.dm()), dc);

  DOCINFO info{sizeof(DOCINFO), "Reset", nullptr};
  ASSERT_GT(StartDoc(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(ResetDC(dc, &landscape.dm()), HDC{});
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2398);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(ResetDC(dc, &landscape.dm()), dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3200);
  EXPECT_GT(AbortDoc(dc), 0);

  DevModeBuffer other = landscape;
  std::strcpy(other.dm().dmDeviceName, "Another Printer");
  EXPECT_EQ(ResetDC(dc, &other.dm()), HDC{});
  EXPECT_EQ(ResetDC(dc, nullptr), HDC{});
  HDC memory = CreateCompatibleDC(HDC{});
  EXPECT_EQ(ResetDC(memory, &landscape.dm()), HDC{});
  DeleteDC(memory);
  DeleteDC(dc);
}

// A device mode of another device, or none, gives the printer's own settings; a DC needs a
// device name.
TEST(PrinterDC, DeviceModesCreateDCTakes) {
  DevModeBuffer landscape = Settings("PSCRIPT", "PostScript Printer", DMORIENT_LANDSCAPE);
  std::strcpy(landscape.dm().dmDeviceName, "Not This One");
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", &landscape.dm());
  ASSERT_NE(dc, HDC{});
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2398);
  DeleteDC(dc);
  EXPECT_EQ(CreateDC("PSCRIPT", nullptr, "LPT1:", nullptr), HDC{});
  EXPECT_EQ(CreateDC("PSCRIPT", "", "LPT1:", nullptr), HDC{});
}

// An information context answers questions and prints nothing.
TEST(PrinterDC, InformationContextDrawsNothing) {
  const auto filesBefore = printertest::SpoolFiles();
  HDC ic = CreateIC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  ASSERT_NE(ic, HDC{});
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 2398);
  DOCINFO info{sizeof(DOCINFO), "Nothing", nullptr};
  EXPECT_EQ(StartDoc(ic, &info), SP_ERROR);
  EXPECT_EQ(Escape(ic, STARTDOC, 7, "Nothing", nullptr), SP_ERROR);
  SelectObject(ic, GetStockObject(BLACK_BRUSH));
  Rectangle(ic, 0, 0, 300, 300);
  TextOut(ic, 10, 10, "nothing", 7);
  EXPECT_EQ(StartPage(ic), SP_ERROR);
  EXPECT_EQ(EndPage(ic), SP_ERROR);
  EXPECT_EQ(Escape(ic, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
  EXPECT_EQ(EndDoc(ic), SP_ERROR);
  EXPECT_EQ(SetAbortProc(ic, nullptr), SP_ERROR);
  EXPECT_EQ(GetPixel(ic, 100, 100), CLR_INVALID);
  DeleteDC(ic);
  EXPECT_EQ(printertest::SpoolFiles(), filesBefore);
  EXPECT_TRUE(platform::printers::SpoolJobs().empty());
}

// The print dialog hands back DCs of the printer chosen, with the device mode the user left.
TEST(PrinterDC, PrintDlgReturnsPrinterDCs) {
  platform::printers::InstallPrinters();
  struct Case {
    const char* device;  // WIN.INI [windows] device=
    int technology;
  };
  const Case cases[] = {{"PostScript Printer,PSCRIPT,LPT1:", DT_RASPRINTER},
                        {"Pen Plotter,HPPLOT,COM1:", DT_PLOTTER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    WriteProfileString("windows", "device", c.device);
    for (DWORD flags : {DWORD{PD_RETURNDC}, DWORD{PD_RETURNIC}}) {
      PRINTDLG pd{};
      pd.lStructSize = sizeof pd;
      pd.Flags = PD_RETURNDEFAULT | flags;
      ASSERT_TRUE(PrintDlg(&pd));
      ASSERT_NE(pd.hDC, HDC{});
      EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), c.technology);
      DOCINFO info{sizeof(DOCINFO), "Dialog", nullptr};
      const int started = StartDoc(pd.hDC, &info);
      EXPECT_EQ(started > 0, flags == PD_RETURNDC);
      if (started > 0) AbortDoc(pd.hDC);
      DeleteDC(pd.hDC);
      GlobalFree(pd.hDevMode);
      GlobalFree(pd.hDevNames);
    }
  }
  // The user turns the page in the dialog: the DC is a landscape one.
  WriteProfileString("windows", "device", "PostScript Printer,PSCRIPT,LPT1:");
  platform::user::Script script;
  script.Print([](PRINTDLG& pd) {
    auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    dm->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    return TRUE;
  });
  platform::user::ScopedResponder scoped(script);
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 3150);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTRES), 2398);
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}
