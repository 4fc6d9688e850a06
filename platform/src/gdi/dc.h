// Device contexts: the state GDI keeps per DC, the surface it draws on, and the services
// every drawing call shares (coordinate mapping, clipping, colour mapping, the drawing log,
// metafile recording). Every GDI area works on DCs through this header.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "gdi/gdi_objects.h"
#include "gdi/region_shape.h"
#include "gdi/surface.h"
#include "vlplatform/gdi.h"
#include "windows.h"
#include "wingdi.h"

namespace platform::gdi {

enum class DCKind {
  Window,    // GetDC, GetWindowDC, BeginPaint: draws on the window's own surface
  Display,   // CreateDC("DISPLAY"): the whole screen
  Memory,    // CreateCompatibleDC: draws on the selected bitmap
  DIB,       // CreateDC("DIB"): draws on a caller's packed DIB
  Printer,   // CreateDC of a printer driver: draws on the current page
  Info,      // CreateIC: answers questions, draws nothing
  Metafile,  // CreateMetaFile: records calls
};

// What GetDeviceCaps answers.
struct DeviceCaps {
  int driverVersion = 0x30A;
  int technology = DT_RASDISPLAY;
  int horzSize = 0, vertSize = 0;  // millimetres
  int horzRes = 0, vertRes = 0;    // pixels
  int logPixelsX = 96, logPixelsY = 96;
  int bitsPixel = 8, planes = 1;
  int numBrushes = -1, numPens = -1, numMarkers = 0, numFonts = 0, numColors = 20;
  int pdeviceSize = 0;
  int curveCaps = 0xFF, lineCaps = 0xFE, polygonalCaps = 0xFF, textCaps = 0, clipCaps = 1;
  int rasterCaps = 0;
  int aspectX = 36, aspectY = 36, aspectXY = 51;
  int sizePalette = 256, numReserved = 20, colorRes = 18;
};

struct DCState {
  int mapMode = MM_TEXT;
  int32_t windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
  int32_t viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
  HPEN pen{};
  HBRUSH brush{};
  HFONT font{};
  HBITMAP bitmap{};
  HPALETTE palette{};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int charExtra = 0;
  int breakExtra = 0, breakCount = 0, breakError = 0;  // SetTextJustification
  int32_t currentX = 0, currentY = 0;                  // logical units
  int32_t brushOrgX = 0, brushOrgY = 0;                // device units
  DWORD mapperFlags = 0;
  bool paletteBackground = false;  // SelectPalette's background flag
  // The clip region the program selected, in device coordinates; none = no clipping.
  std::optional<RegionShape> clip;
};

class MetafileRecorder;  // built by the metafile code
class PrintJob;          // built by the printer code

struct DC : HandleObject {
  HDC handle{};  // set by NewDC
  DCKind kind = DCKind::Memory;
  HWND window{};            // window DCs
  bool nonClient = false;   // GetWindowDC: origin at the window's top-left corner
  bool paintDC = false;     // made by BeginPaint
  bool classOrOwn = false;  // the DC of a CS_OWNDC window or CS_CLASSDC class: kept by ReleaseDC
  bool fromGetDC = false;   // GetDC, GetWindowDC: goes back with ReleaseDC
  // Paint DCs (and an own DC during a paint): the update area in client coordinates.
  std::optional<RegionShape> paintArea;
  DeviceCaps caps;
  DCState state;
  std::vector<DCState> saved;  // SaveDC stack
  // The surface drawn on, and where the DC's device point (0, 0) lies on it.
  std::shared_ptr<Surface> surface;
  int originX = 0, originY = 0;
  // The part of the surface this DC may draw on, in device coordinates of the DC (window
  // DCs: the client area or the paint's update region); none = the whole surface.
  std::optional<RegionShape> visible;
  // Colours the surface may hold: 1, 4, 8, 16 or 24 bits (monochrome bitmaps, VGA, a
  // palette device, high and true colour).
  int colorBits = 8;
  // Memory DCs: the depth of the device they are compatible with; bitmaps of this depth or
  // monochrome ones may be selected.
  int deviceBits = 8;
  std::shared_ptr<MetafileRecorder> metafile;  // kind Metafile
  std::shared_ptr<PrintJob> job;               // kind Printer
  bool logging = false;
  // Where logged calls go when logging: the DC's own log, or its window's.
  std::shared_ptr<std::vector<DrawLogEntry>> log;
  bool ownLog = false;     // StartDCLog: the DC keeps its own log even on a logged window
  int pixelsSinceLog = 0;  // pixels written since the last logged call
};

// A live DC, null for any other value. A window DC is brought up to date with its window
// first (surface size, origin, visible part, drawing log).
DC* LookupDC(HDC dc);
// Registers a new DC with default state (stock pen, brush, font, palette selected and
// counted) and answers its handle. A memory DC also gets the stock 1x1 monochrome bitmap
// when it has none.
HDC NewDC(std::unique_ptr<DC> dc);
// Takes a DC out of the table, giving up its selections; false for a dead handle.
bool DestroyDC(HDC dc);

// ---- Coordinates ------------------------------------------------------------------------
// Logical to device units of one point, with GDI's rounding (to nearest).
POINT LogicalToDevice(const DC& dc, int32_t x, int32_t y);
void LogicalToDevice(const DC& dc, int32_t x, int32_t y, int32_t* dx, int32_t* dy);
void DeviceToLogical(const DC& dc, int32_t x, int32_t y, int32_t* lx, int32_t* ly);
// Lengths (widths, heights) of the x and y axes, signs kept.
int32_t LogicalToDeviceX(const DC& dc, int32_t dx);
int32_t LogicalToDeviceY(const DC& dc, int32_t dy);

// ---- Pixels -----------------------------------------------------------------------------
// The area a drawing call may touch now: the surface, the DC's visible part and the
// program's clip region together, in device coordinates of the DC.
// A printer page gets its pixels here, when the first operation on them comes.
RegionShape DrawableArea(const DC& dc);
// The same area without making a printer page's pixels: for what a printer page keeps as
// text and paths.
RegionShape DrawableAreaWithoutPixels(const DC& dc);
// The colour a pixel of this DC really gets for a wanted colour (0x00RRGGBB): monochrome
// surfaces take black or white by brightness, 4-bit ones the nearest VGA colour, palette
// devices the nearest colour of the system palette and the realized palette.
uint32_t MapColor(const DC& dc, uint32_t pixel);
// The pixel a COLORREF gives on this DC: PALETTEINDEX and PALETTERGB colours through the
// selected palette, then MapColor.
uint32_t DevicePixel(const DC& dc, COLORREF color);
// Combines a pen or brush pixel with a surface pixel by a ROP2 code (R2_COPYPEN ...).
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest);
// Combines pattern, source and destination pixels by a ternary raster operation (the
// operation index is bits 16..23 of the ROP code: SRCCOPY, PATINVERT ...).
uint32_t ApplyRop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t dest);
// Whether a ROP code reads the pattern, the source (PatBlt refuses those) or the destination.
bool Rop3UsesPattern(DWORD rop);
bool Rop3UsesSource(DWORD rop);
bool Rop3UsesDest(DWORD rop);
// Writes one pixel at device coordinates of the DC through the drawable area and ROP2,
// and counts it for the drawing log.
void PutPixel(DC& dc, int x, int y, uint32_t pixel, int rop2);
// Fills a coverage mask (one byte a pixel, nonzero covered) placed with its top-left at
// device point (x, y), in one colour through ROP2: glyphs and shapes share it.
void PutMask(DC& dc, int x, int y, int width, int height, const uint8_t* mask, int stride,
             uint32_t pixel, int rop2);

// Fills each run of set pixels of a mask placed at (x, y) with one value, within an area the
// caller has already cut to the drawable area: PutMask's way for operations whose result does
// not hang on the destination, for callers that put many masks through one area (glyphs).
void FillMaskSpans(DC& dc, const RegionShape& area, int x, int y, int width, int height,
                   const uint8_t* mask, int stride, uint32_t value);

// ---- Drawing log ------------------------------------------------------------------------
// Appends a call to the DC's log when it logs: the call's name, its arguments in device
// units, and for text calls the text; the selected font (its face as asked, its height in
// device pixels), colours and modes are taken from the DC. Called after the drawing: the
// pixels written since the previous logged call are counted to this one. Answers the new
// entry (for the caller to complete, e.g. with the face as matched), null when not logging.
DrawLogEntry* LogCall(DC& dc, const char* call, std::vector<int> deviceArgs, std::string text = {});

// ---- Hooks of the other GDI areas -------------------------------------------------------
// Printer pages keep their text as text as well as pixels, so a printed page reads back:
// the font code calls this for every run of text drawn on a printer DC.
// `clip` is the rectangle ExtTextOut clipped the run to (ETO_CLIPPED), in device coordinates
// of the DC, or null; the run shows no more of itself than its pixels do.
void RecordPageText(DC& dc, int x, int y, const std::string& text, const std::vector<int>& advances,
                    COLORREF color, int escapement, const IRect* clip = nullptr);
// Printer pages keep text backgrounds and strokes as paths: a polygon (device points of the
// DC) filled with a device pixel's colour within `clip` (device coordinates of the DC).
void RecordPageFill(DC& dc, const std::vector<double>& xy, uint32_t pixel, const RegionShape& clip);
// Printer pages keep pixels drawn without the destination's (a copied bitmap) as an image:
// `pixels` the size of `box` (device coordinates of the DC), `shown` one byte a pixel, zero
// where nothing was drawn.
void RecordPagePixels(DC& dc, const IRect& box, Surface pixels, std::vector<uint8_t> shown);
// Whether a DC is a printer page that keeps its text as text (then the text code draws no
// pixels of it).
bool KeepsPageText(const DC& dc);
// Gives a printer page its pixels, with what it shows so far drawn into them, before an
// operation on pixels; nothing for other DCs.
void PreparePagePixels(const DC& dc);

}  // namespace platform::gdi
