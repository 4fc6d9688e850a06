// Putting the pages of a run onto sheets: the page placements are sorted into reading
// order, then one sheet placement is made for every page position of every sheet side, in
// the order the sheets are printed, so that the stack the printer gives back can be cut or
// folded into planner pages in order and right side up.
#include <cstdint>

#include "forms/forms.h"
#include "job/print_job.h"
#include "output/output_layer.h"
#include "store/record_store.h"
#include "vlrpt/print_job.h"

namespace vlrpt {

namespace {

// Kind order within one page counter, by left kind then right kind.
constexpr int8_t kSinglePageOrder[4][4] = {
    {0, 1, -1, -1}, {-1, 0, -1, -1}, {1, 1, 0, 0}, {1, 1, 0, 0}};
constexpr int8_t kFacingPageOrder[4][4] = {
    {0, -1, -1, -1}, {1, 0, 1, 1}, {1, -1, 0, 0}, {1, -1, 0, 0}};

int Ascending(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

int KindOrder(const int8_t (&table)[4][4], int16_t left, int16_t right) {
  // Kinds come from the formatters and the caller's SETPAGEDATA: any other kind sorts
  // with its equals.
  if (left < 0 || left > 3 || right < 0 || right > 3) return 0;
  return table[left][right];
}

template <const int8_t (&kTable)[4][4]>
int ByPageCounterKindPosition(const void* a, const void* b) {
  const auto& l = *static_cast<const PagePlacement*>(a);
  const auto& r = *static_cast<const PagePlacement*>(b);
  if (int c = Ascending(l.pageCounter, r.pageCounter)) return c;
  if (int c = KindOrder(kTable, l.kind, r.kind)) return c;
  return Ascending(l.position, r.position);
}

// Sheet comparators. Side 1 is the front, 0 the back.
const PagePlacement& P(const void* p) { return *static_cast<const PagePlacement*>(p); }

int RowColumn(const PagePlacement& l, const PagePlacement& r) {
  if (int c = Ascending(l.row, r.row)) return c;
  return Ascending(l.column, r.column);
}

int SheetsUp(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(l.sheet, r.sheet)) return c;
  if (int c = Ascending(r.side, l.side)) return c;
  return RowColumn(l, r);
}

int SheetsDown(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(r.sheet, l.sheet)) return c;
  if (int c = Ascending(r.side, l.side)) return c;
  return RowColumn(l, r);
}

int BackThenUp(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(l.side, r.side)) return c;
  if (int c = Ascending(l.sheet, r.sheet)) return c;
  return RowColumn(l, r);
}

int FrontThenUp(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(r.side, l.side)) return c;
  if (int c = Ascending(l.sheet, r.sheet)) return c;
  return RowColumn(l, r);
}

int BackThenDown(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(l.side, r.side)) return c;
  if (int c = Ascending(r.sheet, l.sheet)) return c;
  return RowColumn(l, r);
}

int FrontsDownBacksUp(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(r.side, l.side)) return c;
  if (int c = l.side != 0 ? Ascending(r.sheet, l.sheet) : Ascending(l.sheet, r.sheet)) return c;
  return RowColumn(l, r);
}

int BacksDownFrontsUp(const void* a, const void* b) {
  const PagePlacement &l = P(a), &r = P(b);
  if (int c = Ascending(l.side, r.side)) return c;
  if (int c = l.side == 0 ? Ascending(r.sheet, l.sheet) : Ascending(l.sheet, r.sheet)) return c;
  return RowColumn(l, r);
}

// Manual two-sided printing, by answer 1 x 4 + answer 2 x 2 + answer 3.
constexpr RecordCompare kManualTwoSided[8] = {
    FrontsDownBacksUp, FrontThenUp,       FrontThenUp, FrontsDownBacksUp,
    BackThenUp,        BacksDownFrontsUp, BacksDownFrontsUp, BackThenUp};

RecordCompare SheetOrder(int16_t imposition, const paper_handling& answers) {
  const bool a1 = answers.answer[0] != 0, a2 = answers.answer[1] != 0, a3 = answers.answer[2] != 0;
  if (imposition != 2 && imposition != 4) return a1 ? BackThenUp : BackThenDown;
  if (output::DriverDuplexes()) return a1 ? SheetsUp : SheetsDown;
  return kManualTwoSided[a1 * 4 + a2 * 2 + a3];
}

// With manual two-sided printing of spreads, a page counter's continuation pages (kinds 2
// and 3) must come in pairs: an odd one gets a blank partner of the other kind after it.
void PairContinuationPages(view_pass* pass) {
  RecordStore* pages = &pass->pagePlacements;
  int32_t i = 0;
  while (i < pages->count) {
    const auto* first = static_cast<const PagePlacement*>(GetStoredRecord(pages, i));
    if (!first) return;
    const int16_t counter = first->pageCounter;
    int32_t continuations = 0, last = -1, end = i;
    for (; end < pages->count; ++end) {
      const auto* p = static_cast<const PagePlacement*>(GetStoredRecord(pages, end));
      if (!p || p->pageCounter != counter) break;
      if (p->kind == 2 || p->kind == 3) {
        ++continuations;
        last = end;
      }
    }
    if (continuations % 2 == 1 && counter >= 0 && counter <= pass->pageCounter) {
      auto* taken = static_cast<const PagePlacement*>(GetStoredRecord(pages, last));
      if (taken) {
        PagePlacement blank = *taken;
        blank.kind = blank.kind == 2 ? 3 : 2;
        blank.sequence = 0;
        if (InsertStoredRecord(pages, last + 1, &blank) >= 0) ++end;
      }
    }
    if (end == i) return;  // an unreadable record ends the pairing
    i = end;
  }
}

}  // namespace

int16_t ImposePages(RecordStore* sheets, int16_t type, int16_t down, int16_t across,
                    int16_t* pageCount) {
  if (type < 1 || type > 5) return 1;
  if (!sheets || !pageCount) return 0;
  const uint16_t a = static_cast<uint16_t>(down), b = static_cast<uint16_t>(across);
  uint16_t n = static_cast<uint16_t>(*pageCount);
  if (n == 0) return 0;
  // Pages per sheet side in 16 bits; a form whose count does not fit has no sheet.
  if (static_cast<uint32_t>(a) * b == 0 || static_cast<uint32_t>(a) * b > 0xFFFF) return 0;
  const uint16_t c = static_cast<uint16_t>(a * b);
  const bool twoSides = type == 2 || type == 4;
  const uint16_t perSheet = static_cast<uint16_t>(twoSides ? 2 * c : c);
  if (perSheet == 0) return 0;
  n = static_cast<uint16_t>((n + perSheet - 1) / perSheet * perSheet);
  if (n == 0) return 0;
  const PagePlacement zero{};
  if (n - 1 < sheets->count ? !ReplaceStoredRecord(sheets, n - 1, &zero)
                            : InsertStoredRecord(sheets, n - 1, &zero) < 0)
    return 0;
  *pageCount = static_cast<int16_t>(n);
  const uint16_t count = static_cast<uint16_t>(n / perSheet);

  int32_t index = 0;
  for (int pass = 0; pass < (twoSides ? 2 : 1); ++pass) {
    const int16_t side = pass == 0 ? 1 : 0;  // fronts first, then all backs
    for (uint16_t q = 0; q < count; ++q)
      for (uint16_t r = 0; r < a; ++r)
        for (uint16_t k = 0; k < b; ++k) {
          uint16_t position = 0;
          const uint16_t e = static_cast<uint16_t>(r * count + q + 1);
          const uint16_t f = static_cast<uint16_t>(r * count + q);
          switch (type) {
            case 1: position = static_cast<uint16_t>((r * b + k) * count + q + 1); break;
            case 2:
              position = side ? static_cast<uint16_t>((r * b + k) * count * 2 + 2 * q + 1)
                              : static_cast<uint16_t>((r * b + b - k - 1) * count * 2 + 2 * q + 2);
              break;
            case 3: position = k == 0 ? static_cast<uint16_t>(n - e + 1) : e; break;
            case 4:
              if (side)
                position = k == 0 ? static_cast<uint16_t>(n - 2 * f) : static_cast<uint16_t>(2 * f + 1);
              else
                position = k == 0 ? static_cast<uint16_t>(2 * f + 2) : static_cast<uint16_t>(n - 2 * f - 1);
              break;
            default: position = static_cast<uint16_t>(index + 1); break;
          }
          PagePlacement p{};
          p.position = static_cast<int16_t>(position);
          p.sheet = static_cast<int16_t>(q + 1);
          p.side = side;
          p.row = static_cast<int16_t>(r);
          p.column = static_cast<int16_t>(k);
          if (!ReplaceStoredRecord(sheets, index, &p)) return 0;
          ++index;
        }
  }
  return 1;
}

}  // namespace vlrpt

using namespace vlrpt;

extern "C" int16_t REARRANGEPAGES(view_pass* pass) {
  if (!pass || !pass->layout || !pass->request) return 0;
  RecordStore* pages = &pass->pagePlacements;
  const bool spreads = pass->layout->pagesPerSpread == 2;
  SortStore(pages, spreads ? ByPageCounterKindPosition<kFacingPageOrder>
                           : ByPageCounterKindPosition<kSinglePageOrder>);
  if (output::PassCount() == 2 && spreads) PairContinuationPages(pass);
  for (int32_t i = 0; i < pages->count; ++i) {
    auto* p = static_cast<PagePlacement*>(GetStoredRecord(pages, i));
    if (!p) continue;
    p->position = static_cast<int16_t>(i);
    ReplaceStoredRecord(pages, i, p);
  }

  // Each run builds the sheet placements anew.
  RecordStore* sheets = &pass->sheetPlacements;
  FreeRecordStore(sheets);
  int16_t count = static_cast<int16_t>(pages->count - 1);  // placement 0 is never printed
  if (count > 0 && !ImposePages(sheets, pass->impositionType, PagesDown(pass->form),
                                PagesAcross(pass->form), &count))
    FreeRecordStore(sheets);  // a half-built list would print the wrong pages
  if (sheets->count > 0) {
    SortStore(sheets, SheetOrder(pass->impositionType, pass->request->paperHandling));
    for (int32_t i = 0; i < sheets->count; ++i) {
      auto* s = static_cast<PagePlacement*>(GetStoredRecord(sheets, i));
      if (!s) continue;
      PagePlacement placement = *s;
      const auto* page = static_cast<const PagePlacement*>(
          GetStoredRecord(pages, static_cast<uint16_t>(placement.position)));
      if (!page) continue;  // past the last page: a blank page
      placement.kind = page->kind;
      placement.pageCounter = page->pageCounter;
      placement.firstDate = page->firstDate;
      placement.sequence = page->sequence;
      placement.layoutId = page->layoutId;
      ReplaceStoredRecord(sheets, i, &placement);
    }
  }
  return 0;
}
