// The printer side of a printer DC (and of a printer's information context): its driver,
// device, port and device mode, its abort procedure, and the document being printed, whose
// pages are drawn on the DC's surface and gathered into a PDF that EndDoc writes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "printers/devmode.h"
#include "printers/pdf_document.h"

namespace platform::printers {

struct Document {
  std::string name;
  std::string output;  // the file DOCINFO named ("" for the spool folder)
  std::unique_ptr<PdfDocument> pdf;
  // The current page: its geometry (the surface was made for it), what it shows in drawing
  // order, and whether it was begun with StartPage; bands NEXTBAND has handed out on it.
  PageGeometry page;
  std::vector<PageItem> items;
  // The surface gets its pixels only when an operation on pixels comes (a shape, a blit, a
  // read); the items before `rasterized` are drawn into them then. While `layerOpen`, pixel
  // operations have been drawing since the pixels were `base` (empty: all white); what they
  // changed becomes a PixelPatch item when text comes next or the page ends.
  size_t rasterized = 0;
  bool layerOpen = false;
  std::vector<uint32_t> base;
  bool pageStarted = false;
  bool pageColor = false;  // printed in colour (else in greys)
  int bands = 0;
  bool draft = false;
  std::string passthrough;
  int cancelGeneration = 0;  // CancelPrintJobs calls made before the document started
};

}  // namespace platform::printers

namespace platform::gdi {

class PrintJob {
 public:
  PrintJob(const printers::Driver& driver, std::string device, std::string port,
           printers::DevMode settings)
      : driver(driver),
        device(std::move(device)),
        port(std::move(port)),
        settings(std::move(settings)) {}

  const printers::Driver& driver;
  const std::string device;
  const std::string port;
  printers::DevMode settings;
  // Settings given while a page was being drawn: they take effect with the next page.
  std::optional<printers::DevMode> pending;
  ABORTPROC abortProc = nullptr;
  bool draft = false;
  std::unique_ptr<printers::Document> doc;

  printers::PageGeometry Geometry() const { return printers::GeometryOf(driver, settings.dm); }
};

}  // namespace platform::gdi

namespace platform::printers {

// The printer DC (or information context) of a handle, null for any other DC. With its job.
gdi::DC* PrinterDC(HDC dc);

// New settings for the DC: its capabilities change, and in a document the next page takes
// them (at once when the current page has nothing on it yet). False when a page is being
// drawn and `deferred` does not allow waiting for the next one.
bool ApplySettings(gdi::DC& dc, const DevMode& settings, bool deferred);
// Whether the current page has anything on it (StartPage, pixels or text).
bool PageTouched(const gdi::DC& dc);

// The document calls; each answers as StartDoc, StartPage, EndPage, EndDoc and AbortDoc do.
int BeginDocument(HDC dc, const std::string& name, LPCSTR output);
int BeginPage(HDC dc);
int FinishPage(HDC dc);
int FinishDocument(HDC dc);
int CancelDocument(HDC dc);
// Empties the current page (FLUSHOUTPUT).
void ClearPage(gdi::DC& dc);
// Where the page's printable area lies on its paper.
PagePlacement PlacementOf(const PageGeometry& g);
// Ends the pixel operations drawn since the last item: their changes go to the page as an item.
void CloseRasterLayer(Document& doc, gdi::Surface& pixels);

}  // namespace platform::printers
