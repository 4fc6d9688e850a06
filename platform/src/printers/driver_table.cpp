// The stand-in printer drivers: a PostScript printer, two PCL lasers (one printing both
// sides), a pen plotter, an old driver without "DeviceCapabilities" and a broken one whose
// "ExtDeviceMode" fails. Their numbers follow the printers they stand for; margins are the
// edges the printer cannot reach, on upright paper.
#include <strings.h>

#include <algorithm>
#include <string>

#include "vlplatform/printers.h"
#include "wingdi.h"

namespace platform::printers {

namespace {

// Describes six printers as plain data and looks them up by module name or by what they offer.
// Drivers builds the table on its first call and then hands out the same one, so FindDriver can
// return a pointer into it that callers may keep. A field that is not set here keeps the default
// of the Driver declaration. The escape handlers read the bins, copy limit, technology name and
// escape list of these entries.
std::vector<Driver> MakeDrivers() {
  // Sized up front because the references below point into the vector: growing it later would
  // leave them dangling. A seventh driver needs a larger count here.
  std::vector<Driver> d(6);

  Driver& ps = d[0];
  ps.name = "PSCRIPT";
  ps.device = "PostScript Printer";
  ps.port = "LPT1:";
  ps.version = 0x030A;
  ps.resolutions = {300, 600};
  // Each id listed by a driver has a row in the paper catalogue except DMPAPER_USER, for which
  // FindPaper returns null.
  ps.papers = {DMPAPER_LETTER, DMPAPER_LETTERSMALL, DMPAPER_TABLOID,   DMPAPER_LEDGER,
               DMPAPER_LEGAL,  DMPAPER_STATEMENT,   DMPAPER_EXECUTIVE, DMPAPER_A3,
               DMPAPER_A4,     DMPAPER_A4SMALL,     DMPAPER_A5,        DMPAPER_B4,
               DMPAPER_B5,     DMPAPER_FOLIO,       DMPAPER_QUARTO,    DMPAPER_10X14,
               DMPAPER_ENV_10, DMPAPER_ENV_DL,      DMPAPER_ENV_C5,    DMPAPER_ENV_MONARCH,
               DMPAPER_USER};
  // Limits for a custom size, set just for the two drivers that list DMPAPER_USER. They are in
  // tenths of a millimetre like the catalogue: 4318 x 5588 is the C sheet, 17 x 22 in.
  ps.minWidth = 254;
  ps.minLength = 254;
  ps.maxWidth = 4318;
  ps.maxLength = 5588;
  ps.margins = {64, 51, 64, 76};
  // ENUMPAPERBINS reports bins in this order, so a caller with room for two gets the upper and
  // lower trays.
  ps.bins = {{DMBIN_UPPER, "Upper Tray"},
             {DMBIN_LOWER, "Lower Tray"},
             {DMBIN_MANUAL, "Manual Feed"},
             {DMBIN_ENVELOPE, "Envelope Feeder"},
             {DMBIN_AUTO, "Automatically Select"}};
  // Must be one of the ids in bins; it need not be the first.
  ps.defaultBin = DMBIN_UPPER;
  ps.duplex = true;
  ps.color = true;
  // SETCOPYCOUNT clamps to 1 up to this number: asking for 1500 gives 999, asking for 0 gives 1.
  ps.maxCopies = 999;
  ps.landscapeAngle = 90;
  ps.trueType = DCTT_DOWNLOAD | DCTT_SUBDEV;
  ps.driverExtra = 20;
  // Only the driver's own escapes belong here, as GDI's are accepted for every driver. One left
  // out makes Escape return 0 even though it has a handler.
  ps.escapes = {GETPHYSPAGESIZE,   GETPRINTINGOFFSET, GETSCALINGFACTOR, SETCOPYCOUNT,
                GETTECHNOLOGY,     PASSTHROUGH,       ENABLEDUPLEX,     GETSETPAPERBINS,
                GETSETPRINTORIENT, ENUMPAPERBINS,     FLUSHOUTPUT};
  // Goes with GETTECHNOLOGY in the list above, whose handler answers SP_ERROR when this name is
  // null.
  ps.technologyName = "PostScript";
  ps.files = {"PSCRIPT.DRV", "PSCRIPT.HLP"};

  Driver& pcl = d[1];
  pcl.name = "HPPCL";
  pcl.device = "PCL Laser Printer";
  pcl.port = "LPT2:";
  pcl.version = 0x0301;
  pcl.banding = true;
  pcl.resolutions = {300, 150, 75};
  pcl.papers = {DMPAPER_LETTER, DMPAPER_LEGAL,       DMPAPER_EXECUTIVE, DMPAPER_A4,
                DMPAPER_ENV_10, DMPAPER_ENV_MONARCH, DMPAPER_ENV_DL,    DMPAPER_ENV_C5};
  pcl.margins = {64, 42, 64, 42};
  pcl.bins = {{DMBIN_UPPER, "Upper Tray"},
              {DMBIN_MANUAL, "Manual Feed"},
              {DMBIN_ENVMANUAL, "Envelope Manual Feed"}};
  pcl.defaultBin = DMBIN_UPPER;
  pcl.maxCopies = 99;
  pcl.landscapeAngle = 270;
  pcl.trueType = DCTT_BITMAP | DCTT_DOWNLOAD;
  pcl.driverExtra = 12;
  // Without ENABLEDUPLEX and GETSETPRINTORIENT, Escape answers 0 for both on this one-sided
  // printer.
  pcl.escapes = {GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR, SETCOPYCOUNT,
                 PASSTHROUGH,     GETSETPAPERBINS,   ENUMPAPERBINS,    FLUSHOUTPUT};
  pcl.files = {"HPPCL.DRV", "HPPCL.HLP"};

  Driver& pcl5 = d[2];
  pcl5.name = "HPPCL5";
  pcl5.device = "PCL 5 Laser Printer";
  pcl5.port = "LPT1:";
  pcl5.version = 0x0310;
  pcl5.banding = true;
  pcl5.resolutions = {300, 150, 75};
  pcl5.papers = {DMPAPER_LETTER, DMPAPER_LEGAL,  DMPAPER_EXECUTIVE, DMPAPER_A4,
                 DMPAPER_A5,     DMPAPER_B5,     DMPAPER_ENV_10,    DMPAPER_ENV_MONARCH,
                 DMPAPER_ENV_DL, DMPAPER_ENV_C5, DMPAPER_ENV_B5,    DMPAPER_USER};
  pcl5.minWidth = 762;
  pcl5.minLength = 1270;
  pcl5.maxWidth = 2159;
  pcl5.maxLength = 3556;
  pcl5.margins = {64, 42, 64, 64};
  pcl5.bins = {{DMBIN_UPPER, "Upper Tray"},
               {DMBIN_LOWER, "Lower Tray"},
               {DMBIN_MANUAL, "Manual Feed"},
               {DMBIN_ENVELOPE, "Envelope Feeder"},
               {DMBIN_AUTO, "Auto Select"}};
  pcl5.defaultBin = DMBIN_AUTO;
  pcl5.duplex = true;
  pcl5.maxCopies = 99;
  pcl5.landscapeAngle = 270;
  pcl5.trueType = DCTT_BITMAP | DCTT_DOWNLOAD;
  pcl5.driverExtra = 16;
  pcl5.escapes = {GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR, SETCOPYCOUNT,
                  PASSTHROUGH,     ENABLEDUPLEX,      GETSETPAPERBINS,  GETSETPRINTORIENT,
                  ENUMPAPERBINS,   FLUSHOUTPUT};
  pcl5.files = {"HPPCL5.DRV", "HPPCL5.HLP"};

  Driver& plot = d[3];
  plot.name = "HPPLOT";
  plot.device = "Pen Plotter";
  plot.port = "COM1:";
  plot.version = 0x0300;
  plot.technology = DT_PLOTTER;
  plot.resolutions = {254};  // plotter steps of 0.1 mm
  plot.papers = {DMPAPER_LETTER, DMPAPER_TABLOID, DMPAPER_A4, DMPAPER_A3, DMPAPER_CSHEET};
  plot.margins = {100, 100, 100, 250};
  plot.bins = {{DMBIN_MANUAL, "Manual Feed"}};
  plot.defaultBin = DMBIN_MANUAL;
  plot.color = true;
  // The PostScript entry can print colour too but leaves this at its declared default.
  plot.defaultColor = DMCOLOR_COLOR;
  plot.landscapeAngle = 90;
  plot.trueType = DCTT_BITMAP;
  plot.driverExtra = 8;
  // No bin escapes here, so the manual feed above cannot be listed or chosen through Escape.
  plot.escapes = {GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR, FLUSHOUTPUT};
  plot.files = {"HPPLOT.DRV", "HPPLOT.HLP"};

  Driver& old = d[4];
  old.name = "OLDDRV";
  old.device = "Old Printer";
  old.port = "LPT3:";
  old.version = 0x0300;
  old.banding = true;
  old.resolutions = {180, 90};
  old.papers = {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A4, DMPAPER_FANFOLD_US};
  old.margins = {32, 0, 32, 85};
  old.bins = {{DMBIN_TRACTOR, "Tractor"}, {DMBIN_MANUAL, "Manual"}};
  old.defaultBin = DMBIN_TRACTOR;
  old.landscapeAngle = 90;
  old.trueType = DCTT_BITMAP;
  old.hasDeviceCapabilities = false;
  // The one entry that offers DRAFTMODE.
  old.escapes = {GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR, DRAFTMODE,
                 FLUSHOUTPUT,     GETSETPAPERBINS,   ENUMPAPERBINS};
  old.files = {"OLDDRV.DRV"};

  Driver& bad = d[5];
  bad.name = "BADDRV";
  bad.device = "Broken Printer";
  // Ports repeat between entries, LPT1: being used three times, so a port does not identify a
  // driver.
  bad.port = "LPT1:";
  bad.version = 0x030A;
  bad.resolutions = {300};
  bad.papers = {DMPAPER_LETTER, DMPAPER_A4};
  bad.margins = {64, 64, 64, 64};
  bad.bins = {{DMBIN_ONLYONE, "Only One"}};
  bad.defaultBin = DMBIN_ONLYONE;
  bad.landscapeAngle = 90;
  bad.trueType = DCTT_BITMAP;
  bad.driverExtra = 4;
  bad.failsDeviceMode = true;
  bad.escapes = {GETPHYSPAGESIZE, GETPRINTINGOFFSET};
  bad.files = {"BADDRV.DRV"};
  return d;
}

}  // namespace

bool Driver::HasPaper(int16_t id) const {
  return std::find(papers.begin(), papers.end(), id) != papers.end();
}

// GETSETPAPERBINS relies on this to refuse a bin the driver lacks before it changes any setting.
bool Driver::HasBin(int16_t id) const {
  return std::any_of(bins.begin(), bins.end(), [id](const PaperBin& b) { return b.id == id; });
}

const std::vector<Driver>& Drivers() {
  // Allocated once and never deleted, so pointers from FindDriver stay valid even while static
  // objects are destroyed at exit.
  static const std::vector<Driver>* drivers = new std::vector<Driver>(MakeDrivers());
  return *drivers;
}

// Only the last part of the name counts, and it names a table entry: nothing is loaded.
const Driver* FindDriver(const char* name) {
  // An integer resource id passed as a pointer is no string address, so it must be turned away
  // before the copy below reads it.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  std::string s = name;
  // "C:\WINDOWS\PSCRIPT.DRV" becomes "PSCRIPT.DRV". A name ending in a separator becomes empty and
  // matches no entry.
  size_t cut = s.find_last_of("\\/:");
  if (cut != std::string::npos) s = s.substr(cut + 1);
  // The extension is optional, but it runs from the first dot and must be .DRV in either case:
  // "pscript.drv" is found, "PSCRIPT.DRV.BAK" is not.
  size_t dot = s.find('.');
  if (dot != std::string::npos) {
    if (strcasecmp(s.c_str() + dot, ".DRV") != 0) return nullptr;
    s.resize(dot);
  }
  for (const Driver& d : Drivers()) {
    if (strcasecmp(d.name, s.c_str()) == 0) return &d;
  }
  return nullptr;
}

}  // namespace platform::printers
