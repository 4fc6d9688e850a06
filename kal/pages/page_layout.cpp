// Section lookups in printer pixels and the kind of text a line holds.
#include "pages/page_layout.h"

#include <algorithm>
#include <cstdlib>

#include "core/library/narrowing.h"
#include "core//layout/geometry.h"
#include "core/text/line_store.h"

namespace kal {

// The two section tables are parallel: one index reads both, so it is tested against each before
// SectionTextHeightPx touches either.
bool SectionIndexOk(const WindowState* state, int32_t section) {
  return state->sections.items && state->sectionPages.items && section >= 0 &&
         section < kMaxSections && section <= state->sections.capacity &&
         section <= state->sectionPages.capacity;
}

int32_t InchesToPrinterX(const WindowState* state, float inches) {
  // A printer resolution of zero or less gives way to the zoomed one; at 300 pixels per inch, 1.25
  // inches becomes 375.
  const int ppi = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : ZoomedPxPerInchX(state);
  return static_cast<int32_t>(inches * static_cast<float>(ppi));
}

int32_t InchesToPrinterY(const WindowState* state, float inches) {
  return static_cast<int32_t>(inches * static_cast<float>(PrinterPxPerInchY(state)));
}

int32_t SectionTextHeightPx(const WindowState* state, int16_t section) {
  if (!SectionIndexOk(state, section)) return 1;
  const SectionRecord& s = state->sections.items[section];
  float page = state->sectionPages.items[section].pageHeight;
  // A height of zero or less counts as unset. An 11 inch page with 1 inch margins at 600 pixels
  // per inch gives 5400; margins that use up the page give 1.
  if (page <= 0) page = state->defPageHeight > 0 ? state->defPageHeight : 11.0f;
  return std::max<int32_t>(InchesToPrinterY(state, page - s.topMargin - s.bottomMargin), 1);
}

uint16_t HdrFtrKind(const WindowState* state, int32_t line) {
  const ParaFormat* p = LineParaFormat(state, line);
  return p ? static_cast<uint16_t>(p->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) : 0;
}

bool IsBodyText(const WindowState* state, int32_t line) {
  const LineRecord* rec = Line(const_cast<WindowState*>(state), line);
  // HdrFtrKind also returns 0 when the line has no paragraph format, so the record is tested
  // first.
  return rec && rec->paraFrameId == 0 && HdrFtrKind(state, line) == 0;
}

ParaFrame* ParaFrameAt(WindowState* state, int32_t id) {
  Table<ParaFrame>& t = state->paraFrames;
  // Id 0 means no frame, as in IsBodyText, so entry 0 is never returned.
  if (!t.items || id < 1 || id >= t.count || id > t.capacity) return nullptr;
  return &t.items[id];
}

int32_t AbsPageStart(const WindowState* state, int32_t page) {
  if (!state->pageFirstLines || page < 0) return 0;
  if (page >= state->pageCount || page >= state->pageCapacity) return state->lineCount;
  // Entries can carry a negative sign, which is dropped to get the line number.
  return std::abs(state->pageFirstLines[page]);
}

int16_t PageOfLine(const WindowState* state, int32_t line) {
  if (!state->pageFirstLines) return 0;
  const int16_t count = std::min(state->pageCount, state->pageCapacity);
  int16_t page = 0;
  for (int16_t p = 1; p < count; ++p) {
    if (std::abs(state->pageFirstLines[p]) > line) break;
    page = p;
  }
  return page;
}

}  // namespace kal
