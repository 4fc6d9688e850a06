// The stand-in printer drivers as tests see them, the spool folder and the print jobs the
// spooler has written. Each driver is a built-in module "<name>.DRV" exporting
// "ExtDeviceMode", "DeviceMode" and (unless it is too old) "DeviceCapabilities"; CreateDC and
// CreateIC reach the same table by driver name. Every finished job is one PDF file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drivinit.h"
#include "windows.h"

namespace platform::printers {

// A paper size of the DMPAPER_ catalogue, upright: width across, length down, in tenths of a
// millimetre.
struct Paper {
  int16_t id = 0;
  const char* name = "";
  int16_t width = 0;
  int16_t length = 0;
};

struct PaperBin {
  int16_t id = 0;  // DMBIN_
  const char* name = "";
};

// Where the printer cannot print, tenths of a millimetre from each edge of upright paper.
struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct VLPLATFORM_API Driver {
  const char* name = "";    // module name without ".DRV": "PSCRIPT"
  const char* device = "";  // the device WIN.INI's [devices] lists it as
  const char* port = "";
  WORD version = 0x30A;  // DRIVERVERSION, DC_DRIVER
  int technology = DT_RASPRINTER;
  bool banding = false;          // RC_BANDING: the driver renders its pages in bands
  std::vector<int> resolutions;  // dots per inch, square; the default first
  std::vector<int16_t> papers;   // DMPAPER_ ids; DMPAPER_USER when custom sizes are taken
  int16_t defaultPaper = DMPAPER_LETTER;
  // Custom sizes (DMPAPER_USER), tenths of a millimetre.
  int minWidth = 0, minLength = 0, maxWidth = 0, maxLength = 0;
  Margins margins;
  std::vector<PaperBin> bins;
  int16_t defaultBin = DMBIN_UPPER;
  bool duplex = false;
  bool color = false;  // DM_COLOR: prints colour when asked (else shades of grey)
  int16_t defaultColor = DMCOLOR_MONOCHROME;
  int maxCopies = 1;
  int landscapeAngle = 90;  // DC_ORIENTATION: 90 or 270
  DWORD trueType = 0;       // DC_TRUETYPE (DCTT_)
  WORD driverExtra = 0;     // private bytes after the DEVMODE
  bool hasDeviceCapabilities = true;
  bool failsDeviceMode = false;          // ExtDeviceMode answers only the size, then fails
  std::vector<int> escapes;              // the driver's own escapes (QUERYESCSUPPORT)
  const char* technologyName = nullptr;  // GETTECHNOLOGY, when the driver answers it
  std::vector<const char*> files;        // DC_FILEDEPENDENCIES
  bool HasPaper(int16_t id) const;
  bool HasBin(int16_t id) const;
  bool TakesCustomPaper() const { return HasPaper(DMPAPER_USER); }
};

// The drivers, in the order WIN.INI lists them: PSCRIPT, HPPCL, HPPCL5, HPPLOT, OLDDRV,
// BADDRV.
VLPLATFORM_API const std::vector<Driver>& Drivers();
// A driver by module name (any case, ".DRV" or a folder allowed), null for any other name.
VLPLATFORM_API const Driver* FindDriver(const char* name);
// The catalogue entry of a DMPAPER_ id (not DMPAPER_USER), null when there is none.
VLPLATFORM_API const Paper* FindPaper(int16_t id);

// Writes WIN.INI's printer entries ([windows] device= and spooler=, [devices],
// [PrinterPorts]) when the Windows directory has no printer yet. The printer calls do this
// on first use; a host may call it earlier so that programs reading WIN.INI find them.
VLPLATFORM_API void InstallPrinters();

// The folder finished jobs are written into: WIN.INI's [windows] spooler= (a folder), by
// default the SPOOL folder of the Windows directory. Made when missing.
VLPLATFORM_API std::string SpoolFolder();

struct SpoolJob {
  std::string path;      // the PDF written (DOCINFO.lpszOutput's file, or one in the spool folder)
  std::string document;  // DOCINFO.lpszDocName
  std::string driver, device, port;
  int pages = 0;
  int copies = 1;              // dmCopies or SETCOPYCOUNT: each page is written once
  int duplex = DMDUP_SIMPLEX;  // 0 for a driver that cannot print both sides
  bool draft = false;          // DRAFTMODE was on
  std::string passthrough;     // bytes sent with PASSTHROUGH, in order
};

// Jobs finished since the process started (or the last ClearSpoolJobs), oldest first.
VLPLATFORM_API std::vector<SpoolJob> SpoolJobs();
VLPLATFORM_API void ClearSpoolJobs();

// As the user deleting the jobs in progress from the print queue: each open job ends at its
// next page end, which answers SP_USERABORT.
VLPLATFORM_API void CancelPrintJobs();

}  // namespace platform::printers
