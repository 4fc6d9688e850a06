// What the planner paper shows behind a panel's records: the heading band, the rulings one
// character height apart, the grey time columns, column headings and column lines, and the
// diary's line numbers. The drawing depends on the panel kind (the record code / 1000) and
// the report kind (the layout id / 20).
#include <cstdio>
#include <initializer_list>

#include "daily/schedule_drawing.h"
#include "forms/forms.h"
#include "macros/macros.h"
#include "output/output_layer.h"
#include "resources/resources.h"
#include "sheet/sheet.h"
#include "sheet/sheet_internal.h"
#include "store/pages.h"
#include "viewpass/view_pass_calls.h"

namespace vlrpt {

namespace {

// Settings word: frame the address-book entries.
constexpr size_t kFrameAddressEntries = 271;

int16_t S(int value) { return static_cast<int16_t>(value); }

// One panel instance being drawn.
struct Background {
  view_pass* pass;
  const PageLayout* layout;
  const PanelDef* panel;
  const PagePlacement* placement;
  PageIndexRecord* index;
  // Drops only the patterned lines between the records; the solid lines at the top and bottom are
  // still drawn.
  bool noRulings;

  // Read through the index at every call, so a change to the index rectangle moves whatever is
  // drawn after it. ColumnHeading and the month-cell case rely on this.
  int16_t L() const { return S(index->left); }
  int16_t T() const { return S(index->top); }
  int16_t W4() const { return layout->headingHeight; }
  CRECT Rect() const { return CRECT{L(), T(), S(index->right), S(index->bottom)}; }
  // Even words are left bounds and odd words right bounds: word 11 gives (11 - 8) / 2 = 1 and is
  // odd, so it is columns[1].right. Bounds are offsets from the panel's left edge.
  int16_t Bound(int word) const {  // PanelDef words 8 to 15
    const auto& pair = panel->columns[(word - 8) / 2];
    return word % 2 == 0 ? pair.left : pair.right;
  }

  void Heading(UINT text) const {
    DrawPanelHeading(pass, layout, Rect(), output::LoadResourceText(text));
  }
  void Rulings(int16_t a, int16_t b) const {
    DrawRulings(pass, layout, Rect(), a, b, noRulings ? 1 : 0);
  }
  void Edges() const { Rulings(PanelLeft(panel), PanelRight(panel)); }
  void Columns() const { DrawColumnLines(layout, panel, Rect()); }
  // Fills from under the heading band to the panel's bottom; a and b are offsets from its left
  // edge.
  void Grey(int16_t a, int16_t b) const {
    output::DrawBox(S(L() + a), S(T() + W4()), S(L() + b), S(index->bottom));
  }
  bool AtColumnTop() const { return LOWORD(IsColumnTop(layout, T())) != 0; }
  // A column's heading text with a line under it; the rulings then start below it.
  void ColumnHeading(UINT text, int16_t a, int16_t b, int16_t ra, int16_t rb) const {
    const int16_t w42 = layout->columnHeadingHeight;
    const int16_t x1 = S(L() + a), x2 = S(L() + b);
    const int16_t under = S(T() + W4() + w42);
    // The text is anchored an eighth of the heading's height above its line: with a height of 80,
    // 10 units above.
    output::DrawAnchoredText(x1, x2, S(under - w42 / 8), output::LoadResourceText(text),
                             ViewPassFont(pass, layout->columnHeadingFont), 2, 2);
    output::DrawLine(x1, under, x2, under);
    // DrawRulings starts at the rectangle's top plus the heading height, so lowering the top by
    // w42 makes the rulings begin exactly at the line just drawn. The old top must come back,
    // because column lines and records are placed from it.
    index->top += w42;
    Rulings(ra, rb);
    index->top -= w42;
  }
  // Heading lines of a header group, moved down by the panel's top.
  void GroupLines(int group, int16_t dx) const {
    if (layout->headerGroups == nullptr || group >= kHeaderGroups) return;
    const HeaderLine* lines = layout->headerGroups[group].lines;
    for (; lines != nullptr && lines->text != nullptr; ++lines) {
      // A copy is moved, as the layout's own lines serve other panels and pages too.
      HeaderLine moved = *lines;
      moved.y = S(moved.y + T());
      moved.xLeft = S(moved.xLeft + dx);
      moved.xRight = S(moved.xRight + dx);
      ExpandHeaderMacros(pass, index->firstDate, &moved);
    }
  }
};

UINT HeadingOf(int panelKind) {
  return panelKind == 3 ? kStrHeadingToDo : kStrHeadingUpcoming;
}

}  // namespace

// The band is drawn first so that the text lies over it; the frame goes round the whole panel, not
// just the band.
void DrawPanelHeading(view_pass* pass, const PageLayout* layout, const CRECT& rect,
                      const char* text) {
  const int16_t band = layout->headingHeight;
  output::DrawBox(rect.left, rect.top, rect.right, S(rect.top + band));
  output::DrawFrame(rect.left, rect.top, rect.right, rect.bottom);
  output::DrawAnchoredText(rect.left, rect.right, S(rect.top + band - band / 8), text,
                           &pass->font2, 2, 2);
}

// x1 and x2 are offsets from the rectangle's left edge. With top 100, heading height 60, character
// height 50 and bottom 300, solid lines fall at 160 and 300 and patterned ones at 210 and 260.
void DrawRulings(view_pass* pass, const PageLayout* layout, const CRECT& rect, int16_t x1,
                 int16_t x2, int16_t noPattern) {
  const int16_t left = S(rect.left + x1), right = S(rect.left + x2);
  int y = rect.top + layout->headingHeight;
  output::DrawLine(left, S(y), right, S(y));
  // A character height of zero would never move y on, and the loop would not end.
  if (!noPattern && pass->charHeight > 0) {
    output::SetPenStyle(output::kPenPattern);
    for (y += pass->charHeight; y < rect.bottom; y += pass->charHeight)
      output::DrawLine(left, S(y), right, S(y));
  }
  // Back to the solid pen for the bottom line and for whatever is drawn next.
  output::SetPenStyle(output::kPenSolid);
  output::DrawLine(left, rect.bottom, right, rect.bottom);
}

void DrawColumnLines(const PageLayout* layout, const PanelDef* panel, const CRECT& rect) {
  const int16_t top = S(rect.top + layout->headingHeight);
  for (const auto& pair : panel->columns) {
    // A pair with a zero on either side counts as unused and draws neither of its lines.
    if (pair.left == 0 || pair.right == 0) continue;
    for (int16_t bound : {pair.left, pair.right})
      output::DrawLine(S(rect.left + bound), top, S(rect.left + bound), rect.bottom);
  }
}

// Must run before the panel's records are drawn: it resets state they use and, for month cells,
// replaces the index rectangle they are placed in.
void DrawFormBackground(view_pass* pass, const PagePlacement* placement, PageIndexRecord* index) {
  if (pass == nullptr || placement == nullptr || index == nullptr) return;
  const PageLayout* layout = sheet::PageLayoutOf(pass);
  const PanelDef* panel = FindPanelByNumber(layout, index->panel);
  // Whole-number division drops the rest: code 4012 is panel kind 4, and layout id 47 is report
  // kind 2.
  const int panelKind = index->code / 1000, reportKind = layout->id / 20;
  // Done before the panel is looked up, so the line numbers of DrawPanelExtras start afresh for a
  // diary panel even when its definition is not found.
  if (panelKind == 4) sheet::Diary() = {1, S(index->top + layout->headingHeight)};
  if (panel == nullptr) return;
  const Background b{pass, layout, panel, placement, index, sheet::NoRulings(pass)};
  const bool daily = reportKind == 1 || reportKind == 2, weekly = reportKind == 3;
  const bool monthly = reportKind == 4 || reportKind == 14;
  const bool cellPanel = panel->number < 100;
  switch (panelKind) {
    case 2:
      if (daily) {
        b.Heading(kStrHeadingAppointments);
        daily::ResetScheduleBars(index->latestEnd);
        b.Grey(b.Bound(8), b.Bound(9));
        b.Rulings(b.Bound(10), b.Bound(11));
        b.Columns();
      } else if (weekly) {
        const int16_t x = pass->pageX;
        // The weekly band spans all the columns of the page, not just this panel: 2 columns of
        // 1000 make it 2000 wide from pageX.
        const int16_t right = S(x + layout->columnsPerPage * layout->bodyWidth);
        const int16_t bandBottom = S(b.T() + b.W4());
        output::DrawBox(x, b.T(), right, bandBottom);
        output::DrawFrame(x, bandBottom, right, S(index->bottom));
        b.GroupLines(placement->side == 1 ? 5 : 4, 0);
        // Only a panel at the top of its column carries the column heading; one further down gets
        // the rulings alone.
        if (b.AtColumnTop())
          b.ColumnHeading(kStrHeadingAppointments, b.Bound(8), b.Bound(11), b.Bound(10),
                          b.Bound(11));
        else
          b.Rulings(b.Bound(10), b.Bound(11));
        // Equal bounds mean that the panel has no time column to grey.
        if (b.Bound(8) != b.Bound(9)) b.Grey(b.Bound(8), b.Bound(9));
        b.Columns();
      } else if (monthly && cellPanel) {
        // The records go into the date's cell of the month grid.
        auto cellOf = sheet::Calendars().monthCellRect;
        CRECT cell{};
        const int16_t side = HeaderGroupIndex(pass, layout, placement);
        // Without a cell the index stays as it was and nothing is drawn.
        if (cellOf == nullptr || !cellOf(pass, layout, index->firstDate, side, &cell)) return;
        // The old corner is kept because all four sides are offset from it. With left 100 and a
        // cell from 50 to 150, the new sides are 150 and 250; adding to the changed left would
        // give 300 for the right.
        const int32_t left = index->left, top = index->top;
        index->left = left + cell.left;
        index->top = top + cell.top;
        index->right = left + cell.right;
        index->bottom = top + cell.bottom;
        // The background reads the new rectangle through the index, so these lines land in the
        // cell; dx is the cell's distance from the page's left.
        b.GroupLines(4, S(index->left - pass->pageX));
      } else if (monthly) {
        b.Heading(kStrHeadingAppointments);
        b.Grey(b.Bound(8), b.Bound(9));
        b.Edges();
        b.Columns();
      }
      return;
    case 3:
    case 6:
      // Weekly cell panels have a column heading in place of a band of their own. Monthly cell
      // panels match neither branch and draw nothing.
      if (weekly && cellPanel) {
        if (b.AtColumnTop())
          b.ColumnHeading(HeadingOf(panelKind), PanelLeft(panel), PanelRight(panel), b.Bound(8),
                          b.Bound(11));
        else
          b.Rulings(b.Bound(8), b.Bound(11));
        b.Columns();
      } else if (daily || weekly || (monthly && !cellPanel)) {
        b.Heading(HeadingOf(panelKind));
        b.Edges();
        b.Columns();
      }
      return;
    case 4:
      if (!daily && !weekly && !monthly) return;
      b.Heading(kStrHeadingDiary);
      if (b.Bound(12) != b.Bound(13)) {
        // A copy, so that the reduction to four fifths (50 becomes 40) does not stay in the pass's
        // font.
        FONT label = pass->font2;
        label.height = S(label.height * 4 / 5);
        output::DrawAnchoredText(S(b.L() + b.Bound(12)), S(b.L() + b.Bound(13)),
                                 S(b.T() + b.W4() - b.W4() / 8),
                                 output::LoadResourceText(kStrTimeLabel), &label, 2, 2);
      }
      b.Grey(b.Bound(8), b.Bound(9));
      b.Rulings(b.Bound(10), PanelRight(panel));
      b.Columns();
      return;
    case 5:
      b.Heading(kStrHeadingExpenses);
      b.Edges();
      b.Columns();
      return;
    case 7:
      b.Heading(kStrHeadingNotes);
      b.Rulings(0, layout->bodyWidth);
      return;
    case 8:
      if (pass->request && pass->request->settings &&
          SettingsWord(*pass->request->settings, kFrameAddressEntries))
        output::DrawFrame(b.L(), S(b.T() - pass->charHeight / 2), S(index->right),
                          S(index->bottom));
      return;
    case 13:
      b.Heading(kStrHeadingOverdue);
      b.Edges();
      b.Columns();
      return;
    default:
      return;
  }
}

void DrawPanelExtras(view_pass* pass, const PageLayout* layout, const PageIndexRecord* index) {
  if (pass == nullptr || layout == nullptr || index == nullptr) return;
  const int panelKind = index->code / 1000;
  if (panelKind == 2) {
    const CRECT rect{S(index->left), S(index->top), S(index->right), S(index->bottom)};
    daily::DrawHourLabel(pass, rect, daily::kCloseLabels, sheet::TwentyFourHour(pass));
    return;
  }
  // The loop below steps by the character height and would not end with zero.
  if (panelKind != 4 || pass->charHeight <= 0) return;
  const PanelDef* panel = FindPanelByNumber(layout, index->panel);
  if (panel == nullptr) return;
  const int16_t x1 = S(index->left + panel->columns[0].left);
  const int16_t x2 = S(index->left + panel->columns[0].right);
  sheet::DiaryLines& diary = sheet::Diary();
  // The bottom itself is included: with top 100, heading height 60, character height 50 and bottom
  // 310, numbers stand at 210, 260 and 310.
  for (int y = index->top + layout->headingHeight + pass->charHeight; y <= index->bottom;
       y += pass->charHeight) {
    char number[8];
    std::snprintf(number, sizeof number, "%d", diary.next);
    // The count is shared state, so it runs on until DrawFormBackground resets it for the next
    // diary panel.
    diary.next = S(diary.next + 1);
    output::DrawAnchoredText(x1, x2, S(y), number, ViewPassFont(pass, 3), 2, 2);
    output::DrawLine(x1, S(y), x2, S(y));
  }
}

}  // namespace vlrpt
