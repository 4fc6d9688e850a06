// The built-in page layouts: eight report kinds for each of the forms 0 to 9, and the
// envelope, label and rotary-card layouts on the second user form. Each layout is built
// once from its form: the body runs between the form's page margins, panel heights are
// whole numbers of reference line heights, and the panel lists follow the family.
#include <memory>
#include <vector>

#include "forms/forms.h"
#include "macros/macros.h"

namespace vlrpt {

namespace {

constexpr int16_t kReference = 104;  // reference character height of the planner layouts

const LayoutFont kDailyFonts[] = {{-136, 2, 0}, {-53, 0, 0}, {-68, 0, 0}, {-68, 2, 0},
                                {0, 0, 0},    {0, 0, 0},   {0, 0, 0},   {-68, 0, 1}};
const LayoutFont kAddressFonts[] = {{-136, 2, 0}, {-68, 0, 0}, {-68, 2, 0}, {-53, 0, 0}};

bool Narrow(int form) { return form >= 2 && form <= 5; }

// The storage of one layout: its record, panels, groups and fonts.
struct Built {
  PageLayout layout{};
  std::vector<PanelDef> panels, extras;
  PanelDef overdue{};
  std::vector<PanelDef> groupPanels[2];
  std::vector<PanelGroup> groups[2];
  std::vector<LayoutFont> fonts;
  std::vector<HeaderLine> headerLines;  // ended by a line without text
  HeaderGroup headerGroups[kHeaderGroups] = {};
};

// The heading lines of a daily page, in the band above the panels: the day's number at the
// left, the weekday and the month at the right, the day of the year in the middle.
void AddDailyHeadings(Built& b, int16_t top, int16_t width) {
  const int16_t baseline = static_cast<int16_t>(top + 250);
  b.headerLines = {
      {0, 0, baseline, 0, 0, "%Font 5 -256 0%Dy#"},
      {width, width, static_cast<int16_t>(top + 120), 1, 0, "%Font 5 -110 0%Dy*"},
      {width, width, baseline, 1, 0, "%Font 5 -110 0%Mn*,  %Yr#"},
      {static_cast<int16_t>(width / 2), static_cast<int16_t>(width / 2), baseline, 2, 0,
       "%Font 4 -70 0%(%Wk0?Wk  %Wk#,  %)Day  %DyYr#,  %DyLf#  Left"},
      {0, 0, 0, 0, 0, nullptr},
  };
  // The same lines on left, right, blank and continuation pages.
  for (int g = 0; g < 4; ++g) b.headerGroups[g].lines = b.headerLines.data();
  b.layout.headerGroups = b.headerGroups;
}

// Column pairs of the panel kinds, measured from the left edge of the panel's own column
// (of width w): the formatters place a panel in a column by its page index record's left,
// and may move it to another column when its contents flow on.
void SetColumns(PanelDef& p, int16_t w) {
  auto pair = [&](int i, int l, int r) {
    p.columns[i].left = static_cast<int16_t>(l);
    p.columns[i].right = static_cast<int16_t>(r);
  };
  if (p.format == 6) {  // a month grid fills the whole width
    pair(0, 0, w);
    return;
  }
  switch (p.kind) {
    case 4:  // diary: time, text, amount
      pair(0, 0, 130), pair(1, 130, w - 250), pair(2, w - 250, w);
      break;
    case 5:  // expenses: text, amount
      pair(0, 0, w - 250), pair(1, w - 250, w);
      break;
    default:
      pair(0, 0, 200), pair(1, 200, w);
  }
}

PanelDef Panel(int16_t kind, int16_t format, int16_t number, int16_t page, int16_t column,
               int16_t top, int16_t height, int16_t width, int16_t span = 1) {
  PanelDef p{};
  p.kind = kind;
  p.format = format;
  p.number = number;
  p.page = page;
  p.column = column;
  p.top = top;
  p.height = height;
  p.span = span;
  if (kind == 3 || kind == 5 || kind == 6 || kind == 13) p.headingAllowance = 2 * kReference;
  if (kind == 4) p.headingAllowance = 4 * kReference;
  SetColumns(p, static_cast<int16_t>(width * span));
  return p;
}

std::unique_ptr<Built> Make(int16_t id) {
  auto b = std::make_unique<Built>();
  PageLayout& l = b->layout;
  const int kind = id / 20, f = id % 20;
  l.id = id;
  l.pagesPerSpread = 1;
  l.columnsPerPage = 1;
  if (id == 190 || id == 230 || id == 250) {
    l.form = UserForm(2);
    const int16_t k = id == 190 ? 9 : 10, format = id == 190 ? 9 : id == 230 ? 1 : 2;
    b->panels.push_back(Panel(k, format, 1, 0, 0, 0, 0, 0));
    b->panels.back().columns[0] = {0, 0};
    b->panels.back().columns[1] = {0, 0};
  } else {
    l.form = BuiltInForm(static_cast<int16_t>(f));
  }
  const PaperForm& form = *l.form;
  const bool planner = kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 14;
  const int16_t pageBody = static_cast<int16_t>(form.pageWidth - form.marginLeft - form.marginRight);
  const int16_t top = static_cast<int16_t>(form.marginTop + 318);
  const int16_t bottom = static_cast<int16_t>(form.pageHeight - form.marginBottom);
  const int units = (bottom - top) / kReference;
  auto H = [](int u) { return static_cast<int16_t>(u * kReference); };

  if (kind == 7 || kind == 8 || planner) {
    l.columnsPerPage = (kind <= 3 && !Narrow(f)) ? 2 : 1;
    l.pagesPerSpread = (kind == 1 || kind == 3 || kind == 4) ? 2 : 1;
    l.bodyWidth = static_cast<int16_t>(pageBody / l.columnsPerPage);
    l.referenceHeight = kReference;
    l.headingHeight = planner ? kReference : 0;
    l.slotsPerHour = static_cast<int16_t>(kind <= 2 ? 2 : planner ? 1 : 0);
    l.spacing = Narrow(f) ? 20 : 40;
    for (int c = 0; c < 4; ++c) {
      l.leftTops[c] = l.rightTops[c] = top;
      l.continuationTops[c] = static_cast<int16_t>(form.marginTop + 288);
    }
    l.pageOffsets[0] = form.marginRight;
    l.pageOffsets[1] = form.marginLeft;
  }
  const int16_t w = l.bodyWidth;
  // The daily split of a column: schedule, to-do, upcoming; diary and expenses beside.
  const int sched = units * 21 / 40, todo = units * 10 / 40, upcoming = units - sched - todo;
  auto& P = b->panels;
  auto& X = b->extras;
  auto add = [&](std::vector<PanelDef>& v, int16_t k, int16_t fmt, int16_t page, int16_t col,
                 int16_t y, int16_t h, int16_t span = 1) {
    v.push_back(Panel(k, fmt, static_cast<int16_t>(P.size() + X.size() + 1), page, col, y, h,
                      w, span));
  };
  switch (kind) {
    case 1:
      if (Narrow(f)) {
        add(P, 2, 4, 0, 0, top, H(sched));
        add(P, 3, 12, 0, 0, static_cast<int16_t>(top + H(sched)), H(todo));
        add(P, 6, 13, 0, 0, static_cast<int16_t>(top + H(sched + todo)), H(upcoming));
        add(P, 4, 8, 1, 0, top, H(units - upcoming));
        add(P, 5, 10, 1, 0, static_cast<int16_t>(top + H(units - upcoming)), H(upcoming));
      } else {
        add(P, 3, 12, 0, 0, top, H(units / 2));
        add(P, 6, 13, 0, 0, static_cast<int16_t>(top + H(units / 2)), H(units - units / 2));
        add(P, 2, 4, 0, 1, top, H(units));
        add(P, 5, 10, 1, 0, top, H(units));
        add(P, 4, 8, 1, 1, top, H(units));
      }
      break;
    case 2:
      add(P, 2, 4, 0, 0, top, H(units));
      if (Narrow(f)) {
        add(X, 3, 12, 0, 0, top, H(todo));
        add(X, 6, 13, 0, 0, top, H(upcoming));
        add(X, 4, 8, 0, 0, top, H(units - upcoming));
        add(X, 5, 10, 0, 0, top, H(upcoming));
      } else {
        const int q = units / 4;
        add(P, 3, 12, 0, 1, top, H(q));
        add(P, 4, 8, 0, 1, static_cast<int16_t>(top + H(q)), H(q));
        add(P, 6, 13, 0, 1, static_cast<int16_t>(top + H(2 * q)), H(q));
        add(P, 5, 10, 0, 1, static_cast<int16_t>(top + H(3 * q)), H(units - 3 * q));
      }
      break;
    case 3: {
      if (Narrow(f)) add(X, 3, 12, 0, 0, top, H(todo));
      add(X, 6, 13, 0, 0, top, H(upcoming));
      add(X, 4, 8, 0, 0, top, H(units - upcoming));
      add(X, 5, 10, 0, 0, top, H(upcoming));
      // Seven day groups: four days on the left page, three on the right.
      const int rows = l.columnsPerPage == 1 ? 4 : 2, h = units / rows;
      for (int list = 0; list < 2; ++list) {
        auto& v = b->groupPanels[list];
        v.reserve(7);
        for (int d = 0; d < 7; ++d) {
          const int page = d / 4, slot = d % 4;
          const int col = l.columnsPerPage == 1 ? 0 : slot / 2, row = slot % rows;
          v.push_back(Panel(2, 4, static_cast<int16_t>(10 + d), static_cast<int16_t>(page),
                            static_cast<int16_t>(col), static_cast<int16_t>(top + H(row * h)),
                            H(h), w));
        }
        for (int d = 0; d < 7; ++d)
          b->groups[list].push_back(PanelGroup{static_cast<int16_t>(d), 1, &v[d]});
      }
      l.groupCount = 7;
      l.columnHeadingHeight = Narrow(f) ? 108 : 145;
      l.columnHeadingFont = Narrow(f) ? 2 : 7;
      break;
    }
    case 4:
    case 14:
      add(P, 2, 6, 0, 0, top, H(units), static_cast<int16_t>(kind == 4 ? 2 : 1));
      add(X, 2, 7, 0, 0, top, H(units / 4));
      add(X, 3, 12, 0, 0, top, H(units / 4));
      add(X, 6, 13, 0, 0, top, H(units / 4));
      add(X, 4, 8, 0, 0, top, H(units / 4));
      add(X, 5, 10, 0, 0, top, H(units / 4));
      l.columnHeadingHeight = kind == 4 ? 150 : 0;
      l.cellWidth = static_cast<int16_t>(w * (kind == 4 ? 2 : 1) / 7);
      if (kind == 14) {
        l.turned = 1;
        l.alternateOffsets[0] = form.marginBottom;
        l.alternateOffsets[1] = form.marginTop;
      }
      break;
    case 7:
    case 8:
      add(P, 8, kind == 7 ? 3 : 11, 0, 0, top, H(units));
      break;
    case 13:
      P.push_back(PanelDef{});
      P.back().kind = 12;
      P.back().number = 1;
      P.back().span = 1;
      break;
  }
  if (kind == 1 || kind == 2) AddDailyHeadings(*b, form.marginTop, pageBody);
  if (planner) {
    b->overdue = Panel(13, 12, 100, 0, 0, top, H(units / 2), w);
    l.overdue = &b->overdue;
  }
  const LayoutFont* fonts = nullptr;
  int fontCount = 0;
  if (kind == 1 || kind == 2) fonts = kDailyFonts, fontCount = 7;
  if (kind == 3) fonts = kDailyFonts, fontCount = Narrow(f) ? 7 : 8;
  if (kind == 4 || kind == 14) fonts = kDailyFonts, fontCount = 6;
  if (kind == 7 || kind == 8) fonts = kAddressFonts, fontCount = 4;
  b->fonts.assign(fonts, fonts + fontCount);
  l.fontCount = static_cast<int16_t>(fontCount);
  l.fonts = fontCount ? b->fonts.data() : nullptr;
  l.panelCount = static_cast<int16_t>(P.size());
  l.panels = P.empty() ? nullptr : P.data();
  l.extraCount = static_cast<int16_t>(X.size());
  l.extras = X.empty() ? nullptr : X.data();
  l.groups[0] = b->groups[0].empty() ? nullptr : b->groups[0].data();
  l.groups[1] = b->groups[1].empty() ? nullptr : b->groups[1].data();
  return b;
}

const std::vector<std::unique_ptr<Built>>& Layouts() {
  static const auto* all = [] {
    auto* v = new std::vector<std::unique_ptr<Built>>;
    for (int kind : {1, 2, 3, 4, 7, 8, 13, 14})
      for (int f = 0; f < 10; ++f) v->push_back(Make(static_cast<int16_t>(kind * 20 + f)));
    for (int16_t id : {190, 230, 250}) v->push_back(Make(id));
    return v;
  }();
  return *all;
}

}  // namespace

PageLayout* FindLayout(int16_t id) {
  for (const auto& b : Layouts())
    if (b->layout.id == id) return &b->layout;
  return nullptr;
}

int16_t PanelLeft(const PanelDef* panel) {
  int16_t left = panel->columns[0].left;
  for (const auto& pair : panel->columns)
    if (pair.left != pair.right && pair.left < left) left = pair.left;
  return left;
}

int16_t PanelRight(const PanelDef* panel) {
  int16_t right = panel->columns[0].right;
  for (const auto& pair : panel->columns)
    if (pair.left != pair.right && pair.right > right) right = pair.right;
  return right;
}

}  // namespace vlrpt
