// Printer device modes and the entries a printer driver exports.
#pragma once

#include "windef.h"

// Describes a printer's settings as one packed record, with the values its fields take and the
// signatures of the driver entries that fill, merge and query it. The bits in dmFields tell which
// of the other fields count, so a value and its bit are set together. Private driver data follows
// the fixed part, so callers ask the driver for the full size before they allocate.
#define CCHDEVICENAME 32
// The width of one DC_PAPERNAMES entry: a buffer for n names takes n * 64 bytes.
#define CCHPAPERNAME 64

// dmFields
#define DM_ORIENTATION 0x0000001L
#define DM_PAPERSIZE 0x0000002L
#define DM_PAPERLENGTH 0x0000004L
#define DM_PAPERWIDTH 0x0000008L
#define DM_SCALE 0x0000010L
#define DM_COPIES 0x0000100L
#define DM_DEFAULTSOURCE 0x0000200L
#define DM_PRINTQUALITY 0x0000400L
#define DM_COLOR 0x0000800L
#define DM_DUPLEX 0x0001000L
#define DM_YRESOLUTION 0x0002000L
#define DM_TTOPTION 0x0004000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_LETTERSMALL 2
#define DMPAPER_TABLOID 3
#define DMPAPER_LEDGER 4
#define DMPAPER_LEGAL 5
#define DMPAPER_STATEMENT 6
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A4SMALL 10
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
#define DMPAPER_FOLIO 14
#define DMPAPER_QUARTO 15
#define DMPAPER_10X14 16
#define DMPAPER_11X17 17
#define DMPAPER_NOTE 18
#define DMPAPER_ENV_9 19
#define DMPAPER_ENV_10 20
#define DMPAPER_ENV_11 21
#define DMPAPER_ENV_12 22
#define DMPAPER_ENV_14 23
#define DMPAPER_CSHEET 24
#define DMPAPER_DSHEET 25
#define DMPAPER_ESHEET 26
#define DMPAPER_ENV_DL 27
#define DMPAPER_ENV_C5 28
#define DMPAPER_ENV_C3 29
#define DMPAPER_ENV_C4 30
#define DMPAPER_ENV_C6 31
#define DMPAPER_ENV_C65 32
#define DMPAPER_ENV_B4 33
#define DMPAPER_ENV_B5 34
#define DMPAPER_ENV_B6 35
#define DMPAPER_ENV_ITALY 36
#define DMPAPER_ENV_MONARCH 37
#define DMPAPER_ENV_PERSONAL 38
#define DMPAPER_FANFOLD_US 39
#define DMPAPER_FANFOLD_STD_GERMAN 40
#define DMPAPER_FANFOLD_LGL_GERMAN 41
// Goes with dmPaperLength and dmPaperWidth, which then give the size.
#define DMPAPER_USER 256

#define DMBIN_UPPER 1
#define DMBIN_ONLYONE 1
#define DMBIN_LOWER 2
#define DMBIN_MIDDLE 3
#define DMBIN_MANUAL 4
#define DMBIN_ENVELOPE 5
#define DMBIN_ENVMANUAL 6
#define DMBIN_AUTO 7
#define DMBIN_TRACTOR 8
#define DMBIN_SMALLFMT 9
#define DMBIN_LARGEFMT 10
#define DMBIN_LARGECAPACITY 11
#define DMBIN_CASSETTE 14
// Bins from this number up are the driver's own.
#define DMBIN_USER 256

// Negative, so that dmPrintQuality can hold either one of these or a positive number of dots per
// inch, such as 600.
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

#define DMTT_BITMAP 1
#define DMTT_DOWNLOAD 2
#define DMTT_SUBDEV 3

// Major version in the high byte, minor in the low one: 3 and 10.
#define DM_SPECVERSION 0x030A

#pragma pack(push, 1)
// The Windows 3.1 device mode, 68 bytes, followed by dmDriverExtra private bytes.
typedef struct tagDEVMODE {
  char dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  // Covers the public part only; private data starts dmSize bytes in, and the whole takes dmSize +
  // dmDriverExtra, for example 68 + 32 = 100.
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;  // tenths of a millimetre
  int16_t dmPaperWidth;   // tenths of a millimetre
  // A percentage: 50 prints at half size.
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality;
  int16_t dmColor;
  int16_t dmDuplex;
  int16_t dmYResolution;
  int16_t dmTTOption;
} DEVMODE, *LPDEVMODE;
#pragma pack(pop)
static_assert(sizeof(DEVMODE) == 68);

// ExtDeviceMode modes
#define DM_UPDATE 1
// These modes share the DM_ prefix with the dmFields bits but are a separate set: DM_COPY and
// DM_PAPERSIZE are both 2.
#define DM_COPY 2
#define DM_PROMPT 4
// Reads the input device mode; combined with DM_COPY, the merged result goes to the output buffer.
#define DM_MODIFY 8
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

// DeviceCapabilities indexes
#define DC_FIELDS 1
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_MINEXTENT 4
#define DC_MAXEXTENT 5
#define DC_BINS 6
#define DC_DUPLEX 7
#define DC_SIZE 8
#define DC_EXTRA 9
#define DC_VERSION 10
#define DC_DRIVER 11
#define DC_BINNAMES 12
#define DC_ENUMRESOLUTIONS 13
#define DC_FILEDEPENDENCIES 14
#define DC_TRUETYPE 15
#define DC_PAPERNAMES 16
#define DC_ORIENTATION 17
#define DC_COPIES 18

// DC_TRUETYPE answers
#define DCTT_BITMAP 0x0000001L
#define DCTT_DOWNLOAD 0x0000002L
// A bit in a mask, so 4, while the dmTTOption value DMTT_SUBDEV is 3; the two sets cannot be
// exchanged.
#define DCTT_SUBDEV 0x0000004L

// The entries a printer driver module exports by these names: "ExtDeviceMode",
// "DeviceCapabilities" and the older "DeviceMode".
typedef int (*LPFNDEVMODE)(HWND owner, HINSTANCE driver, LPDEVMODE output, LPSTR deviceName,
                           LPSTR port, LPDEVMODE input, LPSTR profile, WORD mode);
// A null output asks for the number of entries only, so callers call twice; failure is -1, which
// as a DWORD is 0xFFFFFFFF.
typedef DWORD (*LPFNDEVCAPS)(LPSTR deviceName, LPSTR port, WORD index, LPSTR output,
                             LPDEVMODE devMode);
// Takes no buffers and returns nothing, so a caller cannot get the settings back from it.
typedef void (*LPFNOLDDEVMODE)(HWND owner, HINSTANCE driver, LPSTR deviceName, LPSTR port);
