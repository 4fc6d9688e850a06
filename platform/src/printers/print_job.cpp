// Documents on a printer DC: StartDoc makes the first page (its pixels come when an operation
// on pixels needs them, see page_text.cpp), each page end adds the
// page to the job's PDF (then asks the abort procedure whether to go on), EndDoc writes the
// PDF into the spool folder or the file DOCINFO named, and an aborted job writes nothing.
#include "printers/print_job.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "printers/printer_caps.h"
#include "printers/spool_files.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"

namespace platform::printers {

using gdi::DC;
using gdi::DCKind;
using gdi::PrintJob;

namespace {

std::atomic<int> g_jobId{0};

// Job numbers are positive 16-bit values, as StartDoc answers them.
int NextJobId() { return g_jobId.fetch_add(1) % 0x7FFF + 1; }

// "LPT1:", "FILE:" and the like name a port, not a file: the job goes to the spool folder.
bool IsPortName(const std::string& s) {
  return !s.empty() && s.back() == ':' && s.find_first_of("\\/.") == std::string::npos;
}

bool FolderExists(const std::string& path) {
  size_t cut = path.find_last_of('/');
  std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : path.substr(0, cut));
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The page to draw next: the settings given meanwhile, a white surface of its printable area.
bool NewPage(DC& dc) {
  PrintJob& job = *dc.job;
  Document& doc = *job.doc;
  if (job.pending) {
    job.settings = std::move(*job.pending);
    job.pending.reset();
    dc.caps = PrinterCaps(job.driver, job.settings.dm);
  }
  doc.page = job.Geometry();
  doc.pageColor = job.driver.color && job.settings.dm.dmColor == DMCOLOR_COLOR;
  doc.items.clear();
  doc.rasterized = 0;
  doc.layerOpen = false;
  doc.base.clear();
  doc.pageStarted = false;
  doc.bands = 0;
  // The page's size; its pixels come when something draws on them.
  if (!dc.surface || dc.surface.use_count() > 1) dc.surface = std::make_shared<gdi::Surface>();
  dc.surface->pixels.clear();
  dc.surface->width = std::max(0, doc.page.horzRes);
  dc.surface->height = std::max(0, doc.page.vertRes);
  dc.originX = dc.originY = 0;
  return true;
}

// The page as it was drawn, on paper of its size: points are 1/72 inch, paper sizes tenths
// of a millimetre.
bool EmitPage(DC& dc) {
  Document& doc = *dc.job->doc;
  const PageGeometry& g = doc.page;
  PdfPage page;
  page.width = g.paperWidth * 72.0 / 254.0;
  page.height = g.paperLength * 72.0 / 254.0;
  page.place = PlacementOf(g);
  page.grey = !doc.pageColor;
  if (dc.surface) CloseRasterLayer(doc, *dc.surface);
  page.items = std::move(doc.items);
  doc.items.clear();
  doc.pdf->AddPage(std::move(page));
  return doc.pdf->Ok();
}

void Discard(DC& dc) {
  dc.job->doc.reset();
  dc.surface.reset();
}

// A printer DC with a document open.
DC* Printing(HDC hdc) {
  DC* dc = PrinterDC(hdc);
  return dc && dc->kind == DCKind::Printer && dc->job->doc ? dc : nullptr;
}

}  // namespace

DC* PrinterDC(HDC hdc) {
  DC* dc = gdi::LookupDC(hdc);
  if (!dc || !dc->job || (dc->kind != DCKind::Printer && dc->kind != DCKind::Info)) return nullptr;
  return dc;
}

bool PageTouched(const DC& dc) {
  const Document* doc = dc.job ? dc.job->doc.get() : nullptr;
  if (!doc) return false;
  if (doc->pageStarted || !doc->items.empty()) return true;
  if (!dc.surface) return false;
  const std::vector<uint32_t>& p = dc.surface->pixels;
  return std::any_of(p.begin(), p.end(), [](uint32_t v) { return (v & 0xFFFFFF) != 0xFFFFFF; });
}

bool ApplySettings(DC& dc, const DevMode& settings, bool deferred) {
  PrintJob& job = *dc.job;
  if (job.doc && PageTouched(dc)) {
    if (!deferred) return false;
    job.pending = settings;
    return true;
  }
  job.settings = settings;
  job.pending.reset();
  dc.caps = PrinterCaps(job.driver, job.settings.dm);
  if (job.doc && !NewPage(dc)) {
    Discard(dc);
    return false;
  }
  return true;
}

void ClearPage(DC& dc) {
  Document* doc = dc.job ? dc.job->doc.get() : nullptr;
  if (!doc) return;
  doc->items.clear();
  doc->rasterized = 0;
  doc->layerOpen = false;
  doc->base.clear();
  if (dc.surface) dc.surface->pixels.clear();
}

PagePlacement PlacementOf(const PageGeometry& g) {
  PagePlacement place;
  place.pixelSize = 72.0 / g.dpi;
  place.originX = g.offsetX * place.pixelSize;
  place.originY = g.offsetY * place.pixelSize;
  return place;
}

void CloseRasterLayer(Document& doc, gdi::Surface& s) {
  if (!doc.layerOpen) return;
  doc.layerOpen = false;
  const size_t count = static_cast<size_t>(s.width) * s.height;
  if (s.pixels.size() != count) return;
  const bool white = doc.base.size() != count;
  auto changed = [&](size_t i) {
    const uint32_t before = white ? 0xFFFFFFu : doc.base[i] & 0xFFFFFF;
    return (s.pixels[i] & 0xFFFFFF) != before;
  };
  int left = s.width, top = s.height, right = 0, bottom = 0;
  for (int y = 0; y < s.height; ++y) {
    const size_t row = static_cast<size_t>(y) * s.width;
    if (!white && std::memcmp(s.pixels.data() + row, doc.base.data() + row,
                              static_cast<size_t>(s.width) * sizeof(uint32_t)) == 0)
      continue;
    int first = -1, last = -1;
    for (int x = 0; x < s.width; ++x) {
      if (changed(row + x)) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (right > left && bottom > top) {
    // Over other items the patch shows what changed and a margin round it: a glyph or path
    // below, drawn smooth by a renderer, reaches past the hard-edged pixels that stand for it.
    const bool over = !doc.items.empty();
    const int margin = over ? 4 : 0;
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(s.width, right + margin);
    bottom = std::min(s.height, bottom + margin);
    PixelPatch patch;
    patch.left = left;
    patch.top = top;
    const int w = right - left, h = bottom - top;
    patch.pixels = gdi::Surface(w, h);
    for (int y = 0; y < h; ++y) {
      std::copy_n(s.pixels.data() + static_cast<size_t>(top + y) * s.width + left, w,
                  patch.pixels.Row(y));
    }
    if (over) {
      const size_t n = static_cast<size_t>(w) * h;
      std::vector<uint8_t> marked(n), across(n);
      for (int y = 0; y < h; ++y) {
        const size_t row = static_cast<size_t>(top + y) * s.width + left;
        for (int x = 0; x < w; ++x) marked[static_cast<size_t>(y) * w + x] = changed(row + x);
      }
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          uint8_t any = 0;
          for (int d = std::max(0, x - margin); d <= std::min(w - 1, x + margin); ++d)
            any |= marked[static_cast<size_t>(y) * w + d];
          across[static_cast<size_t>(y) * w + x] = any;
        }
      }
      patch.shown.assign(n, 0);
      bool all = true;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          uint8_t any = 0;
          for (int d = std::max(0, y - margin); d <= std::min(h - 1, y + margin); ++d)
            any |= across[static_cast<size_t>(d) * w + x];
          patch.shown[static_cast<size_t>(y) * w + x] = any;
          all = all && any;
        }
      }
      if (all) patch.shown.clear();
    }
    doc.items.emplace_back(std::in_place_type<PixelPatch>, std::move(patch));
    doc.rasterized = doc.items.size();
  }
  doc.base.clear();
}

int BeginDocument(HDC hdc, const std::string& name, LPCSTR output) {
  DC* dc = PrinterDC(hdc);
  if (!dc || dc->kind != DCKind::Printer || dc->job->doc) return SP_ERROR;
  if (faults::ShouldFail(faults::Fault::PrinterStartDoc)) return SP_ERROR;
  std::string file;
  if (output && *output && !IsPortName(output)) {
    std::optional<std::string> mapped = MapDosName(output);
    if (!mapped || !FolderExists(*mapped)) return SP_ERROR;
    file = *mapped;
  }
  auto doc = std::make_unique<Document>();
  doc->name = name;
  doc->output = file;
  doc->pdf = std::make_unique<PdfDocument>(name);
  doc->cancelGeneration = CancelGeneration();
  if (!doc->pdf->Ok()) return SP_OUTOFMEMORY;
  doc->draft = dc->job->draft;
  dc->job->doc = std::move(doc);
  if (!NewPage(*dc)) {
    Discard(*dc);
    return SP_OUTOFMEMORY;
  }
  return NextJobId();
}

int BeginPage(HDC hdc) {
  DC* dc = Printing(hdc);
  if (!dc) return SP_ERROR;
  if (faults::ShouldFail(faults::Fault::PrinterStartPage)) {
    Discard(*dc);
    return SP_ERROR;
  }
  Document& doc = *dc->job->doc;
  if (dc->job->pending && !PageTouched(*dc) && !NewPage(*dc)) {
    Discard(*dc);
    return SP_OUTOFMEMORY;
  }
  doc.pageStarted = true;
  return 1;
}

// The abort procedure may dispatch messages that end the document or delete the DC: after
// it the DC is looked up again, and the job is kept alive until the call returns.
int FinishPage(HDC hdc) {
  DC* dc = Printing(hdc);
  if (!dc) return SP_ERROR;
  std::shared_ptr<PrintJob> job = dc->job;
  if (faults::ShouldFail(faults::Fault::PrinterEndPage)) {
    Discard(*dc);
    return SP_ERROR;
  }
  if (!EmitPage(*dc) || !NewPage(*dc)) {
    Discard(*dc);
    return SP_OUTOFMEMORY;
  }
  if (job->doc->cancelGeneration != CancelGeneration()) {
    Discard(*dc);
    return SP_USERABORT;
  }
  if (ABORTPROC proc = job->abortProc) {
    if (!proc(hdc, 0)) {
      DC* again = PrinterDC(hdc);
      if (again && again->job == job) Discard(*again);
      job->doc.reset();
      return SP_APPABORT;
    }
  }
  return 1;
}

int FinishDocument(HDC hdc) {
  DC* dc = Printing(hdc);
  if (!dc) return SP_ERROR;
  PrintJob& job = *dc->job;
  if (PageTouched(*dc) && !EmitPage(*dc)) {
    Discard(*dc);
    return SP_OUTOFMEMORY;
  }
  if (job.pending) {
    job.settings = std::move(*job.pending);
    job.pending.reset();
    dc->caps = PrinterCaps(job.driver, job.settings.dm);
  }
  std::unique_ptr<Document> doc = std::move(job.doc);
  dc->surface.reset();
  std::string bytes;
  if (!doc->pdf->Finish(bytes)) return SP_OUTOFMEMORY;

  SpoolJob record;
  record.document = doc->name;
  record.driver = job.driver.name;
  record.device = job.device;
  record.port = job.port;
  record.pages = doc->pdf->Pages();
  record.copies = std::max<int>(1, job.settings.dm.dmCopies);
  record.duplex = job.driver.duplex ? job.settings.dm.dmDuplex : 0;
  record.draft = doc->draft;
  record.passthrough = doc->passthrough;
  // A job of no pages prints nothing: there is no file to write.
  if (record.pages > 0) {
    int written = WriteJobFile(bytes, doc->output, record.path);
    if (written < 0) return written;
  }
  AddSpoolJob(std::move(record));
  return 1;
}

int CancelDocument(HDC hdc) {
  DC* dc = Printing(hdc);
  if (!dc) return SP_ERROR;
  Discard(*dc);
  return 1;
}

}  // namespace platform::printers
