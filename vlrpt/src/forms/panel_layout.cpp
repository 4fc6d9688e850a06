// Layouts built from the caller's own choice of panel kinds: the panels are copied from the
// built-in layout, shared out over its pages and columns, and the schedule panel is made
// tall enough for the day's hours.
#include <cstring>
#include <iterator>

#include "forms/forms.h"
#include "viewpass/allocator.h"

namespace vlrpt {

void PlacePanel(int16_t pagesPerSpread, int16_t columnsPerPage, int n, const int16_t avail[4],
                int j, PanelDef* p) {
  const bool twoPages = pagesPerSpread != 1, twoColumns = columnsPerPage != 1;
  auto set = [&](int page, int column) {
    p->page = static_cast<int16_t>(page);
    p->column = static_cast<int16_t>(column);
  };
  auto size = [&](int height, int top) {
    p->height = static_cast<int16_t>(height);
    p->top = static_cast<int16_t>(top);
  };
  // One page of one column, or the shares of two places (columns or pages) for n = 1 to 5.
  auto shares = [&](int place, int room) {
    if (n <= 2) return size(room, 0);
    if (n == 3) {
      const int h = room / (j == 0 ? 1 : 2);
      return size(h, j > 1 ? h : 0);
    }
    if (n == 4) {
      const int h = room / 2;
      return size(h, (j % 2) ? h : 0);
    }
    const int h = room / (j > 1 ? 3 : 2);
    size(h, j == 4 ? 2 * h : (j % 2) ? h : 0);
    (void)place;
  };
  if (!twoPages && !twoColumns) {
    set(0, 0);
    const int h = avail[0] / n;
    return size(h, h * j);
  }
  if (!twoPages) {  // one page, two columns
    const int column = n <= 3 ? (j > 0) : (j > 1);
    set(0, column);
    if (n >= 1 && n <= 5) shares(column, avail[column]);
    return;
  }
  if (!twoColumns) {  // two pages, one column
    const int page = n <= 3 ? (j > 0) : (j > 1);
    set(page, 0);
    if (n >= 1 && n <= 5) shares(page, avail[2 * page]);
    return;
  }
  if (n <= 4 || j <= 2) {  // two pages, two columns
    set(j / 2, j % 2);
    return size(avail[2 * (j / 2) + j % 2], 0);
  }
  set(1, 1);
  const int h = avail[3] / 2;
  size(h, j == 3 ? 0 : h);
}

namespace {

const PanelDef* FirstOfKind(const PageLayout* layout, int16_t kind) {
  for (int i = 0; i < layout->panelCount; ++i)
    if (layout->panels[i].kind == kind) return &layout->panels[i];
  for (int i = 0; i < layout->extraCount; ++i)
    if (layout->extras[i].kind == kind) return &layout->extras[i];
  return nullptr;
}

// Makes the schedule panels tall enough for the request's hours, taking the room from the
// other panels of the same page and column.
void StretchSchedule(PageLayout* l, const PrintRequest* request, int16_t charHeight) {
  const int hours = request->lastMinute / 60 - (request->firstMinute + 59) / 60 + 1;
  const int minimum = l->headingHeight + charHeight * l->slotsPerHour * hours;
  for (int j = 0; j < l->panelCount; ++j) {
    PanelDef& s = l->panels[j];
    if (s.kind != 2 || s.columns[0].left == s.columns[0].right || s.height >= minimum) continue;
    int k = 0;
    for (int i = 0; i < l->panelCount; ++i)
      if (i != j && l->panels[i].page == s.page && l->panels[i].column == s.column) ++k;
    if (k == 0) return;
    const int share = (minimum - s.height + k - 1) / k;
    const int16_t page = s.page, column = s.column;
    for (int i = 0; i < l->panelCount; ++i) {
      PanelDef& p = l->panels[i];
      if (p.page != page || p.column != column) continue;
      const int change = i == j ? k * share : -share;
      const int16_t from = p.top;
      p.height = static_cast<int16_t>(p.height + change);
      for (int m = 0; m < l->panelCount; ++m) {
        PanelDef& q = l->panels[m];
        if (q.page == page && q.column == column && q.top > from)
          q.top = static_cast<int16_t>(q.top + change);
      }
    }
  }
}

}  // namespace

PageLayout* BuildPanelLayout(int16_t id, const PrintRequest* request, int16_t charHeight) {
  const PageLayout* base = FindLayout(id);
  if (!base || !request) return nullptr;
  auto* l = static_cast<PageLayout*>(Allocate(sizeof(PageLayout)));
  if (!l) return nullptr;
  *l = *base;
  l->panelCount = 0;
  l->panels = nullptr;
  l->extraCount = 0;
  l->extras = nullptr;
  const ReportSettings* settings = request->settings;
  // The list ends with 0, or with the settings record. Its words lie at odd offsets.
  auto kindAt = [&](int i) {
    int16_t kind;
    std::memcpy(&kind, reinterpret_cast<const uint8_t*>(settings->panelKinds) + 2 * i, 2);
    return kind;
  };
  int n = 0;
  if (settings)
    while (n < static_cast<int>(sizeof settings->panelKinds / 2) && kindAt(n)) ++n;
  if (n == 0) return l;
  l->panels = static_cast<PanelDef*>(Allocate(static_cast<size_t>(n) * sizeof(PanelDef)));
  if (!l->panels) {
    Release(l);
    return nullptr;
  }
  std::memset(l->panels, 0, static_cast<size_t>(n) * sizeof(PanelDef));
  for (int i = 0; i < n; ++i)
    if (const PanelDef* p = FirstOfKind(base, kindAt(i)))
      l->panels[l->panelCount++] = *p;
  const int16_t d = static_cast<int16_t>(l->form->pageHeight - l->form->marginBottom);
  const int16_t avail[4] = {static_cast<int16_t>(d - l->leftTops[0]),
                            static_cast<int16_t>(d - l->leftTops[1]),
                            static_cast<int16_t>(d - l->rightTops[0]),
                            static_cast<int16_t>(d - l->rightTops[1])};
  for (int j = 0; j < l->panelCount; ++j) {
    PanelDef& p = l->panels[j];
    p.number = static_cast<int16_t>(j + 1);
    p.headingAllowance = 0;
    if (p.span == 2) {
      for (auto& pair : p.columns) {
        if (pair.left > l->bodyWidth) pair.left = static_cast<int16_t>(pair.left - l->bodyWidth);
        if (pair.right > l->bodyWidth) pair.right = static_cast<int16_t>(pair.right - l->bodyWidth);
      }
      p.span = 1;
    }
    PlacePanel(l->pagesPerSpread, l->columnsPerPage, n, avail, j, &p);
    const int16_t* tops = p.page ? l->rightTops : l->leftTops;
    p.top = static_cast<int16_t>(p.top + tops[p.column & 3]);
  }
  StretchSchedule(l, request, charHeight);
  return l;
}

void FreePanelLayout(PageLayout* layout) {
  if (!layout || FindLayout(layout->id) == layout) return;
  Release(layout->panels);
  Release(layout);
}

}  // namespace vlrpt
