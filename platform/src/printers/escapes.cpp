// Escape on printer DCs. GDI itself answers the document escapes on every printer; the
// others are the driver's own and answer 0 where the driver has none (as QUERYESCSUPPORT
// tells). Metafile DCs record every escape; other DCs support none.
#include <algorithm>
#include <cstring>

#include "gdi/metafile_record.h"
#include "printers/print_job.h"
#include "wingdi.h"

namespace platform::printers {

namespace {

using gdi::DC;
using gdi::PrintJob;

struct Call {
  HDC hdc;
  DC& dc;
  PrintJob& job;
  int size;
  LPCSTR in;
  void* out;
};

// The escapes GDI answers for every printer driver.
constexpr int kGdiEscapes[] = {QUERYESCSUPPORT, NEWFRAME, NEXTBAND, ABORTDOC,
                               SETABORTPROC,    STARTDOC, ENDDOC};

bool Supported(const Driver& driver, int escape) {
  return std::find(std::begin(kGdiEscapes), std::end(kGdiEscapes), escape) !=
             std::end(kGdiEscapes) ||
         std::find(driver.escapes.begin(), driver.escapes.end(), escape) != driver.escapes.end();
}

// A 16-bit argument at the start of the input, when the input holds one.
std::optional<int16_t> InWord(const Call& c) {
  if (!c.in || c.size < 2) return std::nullopt;
  int16_t v;
  std::memcpy(&v, c.in, sizeof v);
  return v;
}

template <class T>
bool InRecord(const Call& c, T& record) {
  if (!c.in || c.size < static_cast<int>(sizeof(T))) return false;
  std::memcpy(&record, c.in, sizeof(T));
  return true;
}

template <class T>
int Answer(const Call& c, const T& value) {
  if (!c.out) return SP_ERROR;
  std::memcpy(c.out, &value, sizeof(T));
  return 1;
}

// The settings the next page will have, and a change of them.
DevMode Wanted(const PrintJob& job) { return job.pending ? *job.pending : job.settings; }
int Change(const Call& c, const DevMode& next) {
  return ApplySettings(c.dc, next, true) ? 1 : SP_ERROR;
}

int QueryEscSupport(Call& c) {
  std::optional<int16_t> e = InWord(c);
  return e && Supported(c.job.driver, *e) ? 1 : 0;
}

int NewFrame(Call& c) { return FinishPage(c.hdc); }

// One band a page: the whole printable area, then an empty band, which ends the page.
int NextBand(Call& c) {
  if (!c.out || c.dc.kind != gdi::DCKind::Printer || !c.job.doc) return SP_ERROR;
  Document& doc = *c.job.doc;
  if (doc.bands == 0) {
    doc.bands = 1;
    RECT whole{0, 0, static_cast<int16_t>(doc.page.horzRes),
               static_cast<int16_t>(doc.page.vertRes)};
    return Answer(c, whole);
  }
  Answer(c, RECT{});
  return FinishPage(c.hdc);
}

int AbortDocEscape(Call& c) { return CancelDocument(c.hdc); }

// The input pointer is the procedure itself.
int SetAbortProcEscape(Call& c) {
  ABORTPROC proc = nullptr;
  static_assert(sizeof proc == sizeof c.in);
  std::memcpy(&proc, &c.in, sizeof proc);
  return SetAbortProc(c.hdc, proc);
}

// The input is the document's name (inputSize bytes); Windows 3.1 also takes a DOCINFO as
// the output argument, for its output file.
int StartDocEscape(Call& c) {
  std::string name;
  if (c.in && c.size > 0) name.assign(c.in, strnlen(c.in, static_cast<size_t>(c.size)));
  LPCSTR output = nullptr;
  if (c.out) {
    const auto* info = static_cast<const DOCINFO*>(c.out);
    if (info->lpszOutput && !IS_INTRESOURCE(info->lpszOutput)) output = info->lpszOutput;
  }
  return BeginDocument(c.hdc, name, output);
}

int EndDocEscape(Call& c) { return FinishDocument(c.hdc); }

int GetPhysPageSize(Call& c) {
  PageGeometry g = c.job.Geometry();
  return Answer(c, POINT{static_cast<int16_t>(g.physWidth), static_cast<int16_t>(g.physHeight)});
}

int GetPrintingOffset(Call& c) {
  PageGeometry g = c.job.Geometry();
  return Answer(c, POINT{static_cast<int16_t>(g.offsetX), static_cast<int16_t>(g.offsetY)});
}

// The device draws at its own resolution: no scaling.
int GetScalingFactor(Call& c) { return Answer(c, POINT{0, 0}); }

int SetCopyCount(Call& c) {
  std::optional<int16_t> wanted = InWord(c);
  if (!wanted) return SP_ERROR;
  DevMode next = Wanted(c.job);
  next.dm.dmCopies = static_cast<int16_t>(std::clamp<int>(*wanted, 1, c.job.driver.maxCopies));
  if (Change(c, next) < 0) return SP_ERROR;
  if (c.out) std::memcpy(c.out, &next.dm.dmCopies, sizeof next.dm.dmCopies);
  return 1;
}

int GetTechnology(Call& c) {
  const char* name = c.job.driver.technologyName;
  if (!c.out || !name) return SP_ERROR;
  std::memcpy(c.out, name, std::strlen(name) + 1);
  return 1;
}

// 0 prints one side, 1 both sides turning on the long edge, 2 on the short edge.
int EnableDuplex(Call& c) {
  std::optional<int16_t> mode = InWord(c);
  if (!mode || *mode < 0 || *mode > 2) return SP_ERROR;
  DevMode next = Wanted(c.job);
  next.dm.dmDuplex = static_cast<int16_t>(DMDUP_SIMPLEX + *mode);
  return Change(c, next);
}

// The bins are named by their DMBIN_ ids, as ENUMPAPERBINS lists them. The output gets the
// bin in use before the call.
int GetSetPaperBins(Call& c) {
  DevMode next = Wanted(c.job);
  BININFO before{};
  before.BinNumber = next.dm.dmDefaultSource;
  before.NbrofBins = static_cast<int16_t>(c.job.driver.bins.size());
  BININFO asked{};
  if (InRecord(c, asked)) {
    if (!c.job.driver.HasBin(asked.BinNumber)) return SP_ERROR;
    next.dm.dmDefaultSource = asked.BinNumber;
    if (Change(c, next) < 0) return SP_ERROR;
  }
  if (c.out) std::memcpy(c.out, &before, sizeof before);
  return 1;
}

// Answers the orientation before the call; a new one takes effect with the next page.
int GetSetPrintOrient(Call& c) {
  DevMode next = Wanted(c.job);
  const int before = next.dm.dmOrientation;
  ORIENT asked{};
  if (InRecord(c, asked)) {
    if (asked.Orientation != DMORIENT_PORTRAIT && asked.Orientation != DMORIENT_LANDSCAPE)
      return SP_ERROR;
    next.dm.dmOrientation = static_cast<int16_t>(asked.Orientation);
    if (Change(c, next) < 0) return SP_ERROR;
  }
  return before;
}

// The input is how many bins the output has room for: their ids first, then their names.
int EnumPaperBins(Call& c) {
  std::optional<int16_t> room = InWord(c);
  if (!room || *room < 0 || !c.out) return SP_ERROR;
  const std::vector<PaperBin>& bins = c.job.driver.bins;
  const size_t n = std::min<size_t>(static_cast<size_t>(*room), bins.size());
  auto* out = static_cast<char*>(c.out);
  char* names = out + static_cast<size_t>(*room) * sizeof(int16_t);
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(out + i * sizeof(int16_t), &bins[i].id, sizeof(int16_t));
    char* name = names + i * BINNAME_SIZE;
    std::memset(name, 0, BINNAME_SIZE);
    std::memcpy(name, bins[i].name, std::min<size_t>(std::strlen(bins[i].name), BINNAME_SIZE - 1));
  }
  return 1;
}

// A printer cannot print faster here: draft mode is recorded with the job.
int DraftMode(Call& c) {
  std::optional<int16_t> on = InWord(c);
  if (!on || c.dc.kind != gdi::DCKind::Printer) return SP_ERROR;
  c.job.draft = *on != 0;
  if (c.job.doc && c.job.draft) c.job.doc->draft = true;
  return 1;
}

int FlushOutput(Call& c) {
  if (c.dc.kind != gdi::DCKind::Printer) return SP_ERROR;
  ClearPage(c.dc);
  return 1;
}

// The bytes go to the printer as they are: the job keeps them beside its pages.
int Passthrough(Call& c) {
  if (c.dc.kind != gdi::DCKind::Printer || !c.job.doc) return SP_ERROR;
  std::optional<int16_t> count = InWord(c);
  if (!count) return SP_ERROR;
  const int n = static_cast<uint16_t>(*count);
  if (n > c.size - 2) return SP_ERROR;
  c.job.doc->passthrough.append(c.in + 2, static_cast<size_t>(n));
  return n;
}

struct EscapeEntry {
  int escape;
  int (*handle)(Call&);
};

constexpr EscapeEntry kEscapes[] = {
    {QUERYESCSUPPORT, QueryEscSupport},
    {NEWFRAME, NewFrame},
    {NEXTBAND, NextBand},
    {ABORTDOC, AbortDocEscape},
    {SETABORTPROC, SetAbortProcEscape},
    {STARTDOC, StartDocEscape},
    {ENDDOC, EndDocEscape},
    {GETPHYSPAGESIZE, GetPhysPageSize},
    {GETPRINTINGOFFSET, GetPrintingOffset},
    {GETSCALINGFACTOR, GetScalingFactor},
    {SETCOPYCOUNT, SetCopyCount},
    {GETTECHNOLOGY, GetTechnology},
    {ENABLEDUPLEX, EnableDuplex},
    {GETSETPAPERBINS, GetSetPaperBins},
    {GETSETPRINTORIENT, GetSetPrintOrient},
    {ENUMPAPERBINS, EnumPaperBins},
    {DRAFTMODE, DraftMode},
    {FLUSHOUTPUT, FlushOutput},
    {PASSTHROUGH, Passthrough},
};

}  // namespace

}  // namespace platform::printers

extern "C" {

int Escape(HDC dc, int escape, int inputSize, LPCSTR input, void* output) {
  using namespace platform;
  if (gdi::meta::RecordEscape(dc, escape, inputSize, input)) return 1;
  gdi::DC* d = printers::PrinterDC(dc);
  if (!d) return 0;
  std::shared_ptr<gdi::PrintJob> job = d->job;  // kept while an abort procedure runs
  if (!printers::Supported(job->driver, escape)) return 0;
  for (const printers::EscapeEntry& e : printers::kEscapes) {
    if (e.escape != escape) continue;
    printers::Call call{dc, *d, *job, inputSize, input, output};
    return e.handle(call);
  }
  return 0;
}

}  // extern "C"
