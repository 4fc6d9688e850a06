// The printer's device context and page geometry, and the page sizes and orientation of the
// sections.
#include "core/library/report.h"
#include "pages/printer.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The printable offset of the DC's current orientation, in device pixels.
POINT PrintingOffset(HDC dc) {
  POINT offset{};
  // A result of zero or less means the driver did not fill the point in, so it is cleared and the
  // caller gets offsets of 0 instead of leftovers.
  if (Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset) <= 0) offset = POINT{};
  return offset;
}

// Without a printer the screen stands in: its resolution, a letter page, no offsets.
void UseScreenGeometry(WindowState* state) {
  // The window's own DC is borrowed here, not duplicated. hPrinterDC may therefore equal hDC, and
  // whoever releases it must compare the two first.
  state->hPrinterDC = state->hDC;
  state->printerPxPerInchX = state->screenPxPerInchX;
  state->printerPxPerInchY = state->screenPxPerInchY;
  state->printerBoxPad = state->boxPadPix;
  state->defPageWidth = 8.5f;
  state->defPageHeight = 11.0f;
  state->portraitOffsetX = state->portraitOffsetY = 0;
  state->landscapeOffsetX = state->landscapeOffsetY = 0;
}

}  // namespace

int16_t OpenCurPrinter(WindowState* state) {
  // Only a DC created for the printer is deleted. Deleting the borrowed screen DC would take the
  // window's drawing DC away with it.
  if (!!state->hPrinterDC && state->hPrinterDC != state->hDC) DeleteDC(state->hPrinterDC);
  state->hPrinterDC = HDC{};
  if (!state->printerReady) {
    UseScreenGeometry(state);
    return 1;
  }

  // The driver is named without its extension.
  char driver[sizeof state->printerDriver];
  lstrcpy(driver, state->printerDriver);
  int n = lstrlen(driver);
  // Four characters are cut whatever they are: an 11-character PSCRIPT.DRV becomes PSCRIPT, while
  // a name of four characters or fewer stays whole.
  if (n > 4) driver[n - 4] = 0;
  HDC dc = CreateDC(driver, state->printerDevice, state->printerPort, state->devMode);
  if (!dc) {
    ReportError(state, kMsgPrinterInitError, "OpenCurPrinter");
    // The window goes on with the screen's geometry.
    UseScreenGeometry(state);
    return 0;
  }
  state->hPrinterDC = dc;
  state->printerPxPerInchX = static_cast<int16_t>(GetDeviceCaps(dc, LOGPIXELSX));
  state->printerPxPerInchY = static_cast<int16_t>(GetDeviceCaps(dc, LOGPIXELSY));
  // The pad is 40 twips in printer pixels, rounded to nearest: 8 at 300 pixels per inch, 17 at
  // 600.
  state->printerBoxPad = static_cast<int16_t>(MulDiv(40, state->printerPxPerInchX, 1440));

  POINT page{};
  // The resolutions are divisors below, so both must be positive. If a test fails, the default
  // page size keeps its earlier value.
  if (Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page) > 0 && state->printerPxPerInchX > 0 &&
      state->printerPxPerInchY > 0) {
    float width = static_cast<float>(page.x) / state->printerPxPerInchX;
    float height = static_cast<float>(page.y) / state->printerPxPerInchY;
    // The driver reports the page as currently turned. A landscape letter page of 3300 x 2550
    // pixels at 300 per inch measures 11 x 8.5 and is stored as 8.5 x 11.
    bool landscape = state->devMode && state->devMode->dmOrientation == DMORIENT_LANDSCAPE;
    // Kept in portrait terms.
    state->defPageWidth = landscape ? height : width;
    state->defPageHeight = landscape ? width : height;
  }

  POINT current = PrintingOffset(dc);
  POINT other = current;
  DEVMODE* dm = state->devMode;
  if (dm) {
    int16_t orientation = dm->dmOrientation;
    DWORD fields = dm->dmFields;
    // The offsets can be read only for the DC's present orientation, so the DC is turned for one
    // reading and then turned back.
    dm->dmOrientation = orientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    dm->dmFields |= DM_ORIENTATION;
    HDC reset = ResetDC(dc, dm);
    if (!!reset) {
      state->hPrinterDC = dc = reset;
      other = PrintingOffset(dc);
    }
    // dmFields keeps DM_ORIENTATION even if it was clear before, because ResetDC heeds
    // dmOrientation only when that bit is set.
    dm->dmOrientation = orientation;
    dm->dmFields = fields | DM_ORIENTATION;
    reset = ResetDC(dc, dm);
    if (!!reset) state->hPrinterDC = dc = reset;
  }
  // This is read after the restore, so it names the orientation in which `current` was measured.
  // Without a DEVMODE both offsets are the same reading.
  bool landscape = dm && dm->dmOrientation == DMORIENT_LANDSCAPE;
  const POINT& portrait = landscape ? other : current;
  const POINT& landscapeOffset = landscape ? current : other;
  state->portraitOffsetX = portrait.x;
  state->portraitOffsetY = portrait.y;
  state->landscapeOffsetX = landscapeOffset.x;
  state->landscapeOffsetY = landscapeOffset.y;
  return 1;
}

// Only the orientation is recorded. The page sizes and offsets derived from it change when
// SectionPageSizes next runs.
int16_t SetAllSectionsOrient(WindowState* state, int16_t orientation) {
  state->defOrientation = orientation;
  if (state->sections.items) {
    for (int i = 0; i < state->sections.count && i < state->sections.capacity; ++i) {
      state->sections.items[i].orientation = orientation;
    }
  }
  return 1;
}

int16_t SectionPageSizes(WindowState* state) {
  if (!state->sections.items || !state->sectionPages.items) return 1;
  for (int i = 0; i < state->sections.count && i < state->sections.capacity; ++i) {
    SectionPageInfo& info = state->sectionPages.items[i];
    // 1 is portrait, as in DMORIENT_PORTRAIT. Any other value takes the landscape branch, where a
    // default page of 8.5 x 11 becomes 11 wide and 8.5 high.
    if (state->sections.items[i].orientation == 1) {
      info.pageWidth = state->defPageWidth;
      info.pageHeight = state->defPageHeight;
      info.offsetX = state->portraitOffsetX;
      info.offsetY = state->portraitOffsetY;
    } else {
      info.pageWidth = state->defPageHeight;
      info.pageHeight = state->defPageWidth;
      info.offsetX = state->landscapeOffsetX;
      info.offsetY = state->landscapeOffsetY;
    }
  }
  return 1;
}

}  // namespace kal
