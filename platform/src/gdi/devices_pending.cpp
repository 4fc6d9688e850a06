// Calls whose real homes are the printer and bitmap code, answering as Windows does when
// the driver or object cannot be had, until that code is built. Each definition is weak, so
// the real one takes its place as soon as it is linked in; the printer and bitmap code
// remove their lines from this file.
#include "gdi/dc.h"
#include "gdi/dib_dc.h"
#include "gdi/printer_dc.h"

#define VL_PENDING __attribute__((weak))

namespace platform::gdi {

// No printer driver is known yet: the DC cannot be made.
VL_PENDING HDC CreatePrinterDC(LPCSTR, LPCSTR, LPCSTR, const void*, bool) { return HDC{}; }
// No DIB can be drawn on yet.
VL_PENDING HDC CreateDibDC(const void*) { return HDC{}; }
// No printer DC exists to keep page text for.
VL_PENDING void RecordPageText(DC&, int, int, const std::string&, const std::vector<int>&, HFONT,
                               COLORREF, int) {}

}  // namespace platform::gdi

extern "C" {

// No bitmap can become a pattern yet.
VL_PENDING HBRUSH CreatePatternBrush(HBITMAP) { return HBRUSH{}; }
VL_PENDING HBRUSH CreateDIBPatternBrush(HGLOBAL, UINT) { return HBRUSH{}; }

}  // extern "C"
