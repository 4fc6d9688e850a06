// What the preview shows of the paper itself: label and rotary-card outlines, the holes of
// loose-leaf planner paper, and the page's edge when the page is smaller than the sheet.
#include <utility>

#include "forms/forms.h"
#include "output/output_layer.h"
#include "sheet/hole_table.h"
#include "sheet/sheet.h"
#include "sheet/sheet_internal.h"

namespace vlrpt {

namespace {

// The two rows with zero counts are still found by HoleRowOf, so those forms have a row here but
// get no holes drawn.
constexpr HoleRow kHoles[] = {
    {5, 0, 0, 0, {}, {115, 150, 130, 140}},
    {4, 0, 0, 0, {}, {130, 130, 130, 140}},
    {3, 190, 100, 6, {710, 1450, 2210, 2970, 3710, 4470}, {230, 270, 400, 135}},
    {2, 210, 150, 6, {1000, 1750, 2500, 4500, 5250, 6000}, {250, 320, 360, 250}},
    {1, 281, 125, 7, {1625, 2625, 3625, 4375, 5125, 6125, 7125}, {270, 260, 480, 270}},
    {6, 281, 125, 7, {1625, 2625, 3625, 4375, 5125, 6125, 7125}, {270, 260, 480, 270}},
    {0, 313, 188, 7, {1375, 2375, 3375, 5656, 7938, 8938, 9938}, {250, 250, 615, 250}},
    {11, 313, 300, 3, {1375, 5656, 9938}, {0, 0, 0, 0}},
};

int16_t S(int value) { return static_cast<int16_t>(value); }

// A slot of a rotary card cut into the bottom edge: seven lines from the edge at x, up
// `depth`, `width` wide, widening halfway up; `dir` 1 to the right, -1 mirrored to the left.
void Slot(int x, int bottom, int width, int depth, int dir) {
  // The half width is truncated before it is multiplied by `dir`, so the two directions mirror
  // exactly. With x 100, width 64 and dir 1 the mouth runs from 100 to 164 and the upper part from
  // 68 to 196; with dir -1 they run from 100 to 36 and from 132 to 4.
  const int w = width * dir, half = width / 2 * dir;
  const int points[8][2] = {{x, bottom},
                            {x, bottom - depth / 2},
                            {x - half, bottom - depth / 2},
                            {x - half, bottom - depth},
                            {x + w + half, bottom - depth},
                            {x + w + half, bottom - depth / 2},
                            {x + w, bottom - depth / 2},
                            {x + w, bottom}};
  for (int i = 0; i < 7; ++i)
    output::DrawLine(S(points[i][0]), S(points[i][1]), S(points[i + 1][0]), S(points[i + 1][1]));
}

}  // namespace

const HoleRow* HoleRowOf(int16_t form) {
  for (const HoleRow& row : kHoles)
    if (row.form == form) return &row;
  return nullptr;
}

void DrawPreviewMarks(view_pass* pass, const PagePlacement* placement) {
  if (pass == nullptr || placement == nullptr) return;
  // The marks belong to the paper, so they are drawn unturned. The state RenderSheetPage set for
  // this page is kept and put back at the end, because the headings and records drawn next depend
  // on it.
  const bool turned = output::SetTurn(false);
  const PaperForm& f = pass->form;
  const int pw = f.pageWidth, ph = f.pageHeight;
  // Twenty layout ids share one kind: 220 to 239 give 11, and 240 to 259 give 12.
  const int reportKind = sheet::PageLayoutOf(pass)->id / 20;
  const int16_t w = pass->request ? pass->request->labelWidth : 0;
  const int16_t h = pass->request ? pass->request->labelHeight : 0;
  const int right = pw - w / 2, bottom = ph - h / 2;
  if (reportKind == 11) {
    output::DrawRoundRect(0, 0, S(right), S(bottom), S(pw * 20 / 610), S(ph * 20 / 250));
  } else if (reportKind == 12) {
    output::DrawFrame(0, 0, S(right), S(bottom));
    // On a page 1016 wide and 550 high with no label size, s is 64 and t is 127. The slots then
    // start at 636 and 380, each 128 from the centre at 508, and run outwards.
    const int s = MulDiv(ph, 64, 550), t = MulDiv(pw, 127, 1016);
    Slot(pw / 2 + 2 * s, bottom, s, t, 1);
    Slot(pw / 2 - 2 * s, bottom, s, t, -1);
  } else {
    if (const HoleRow* holes = HoleRowOf(f.id)) {
      const bool front = placement->side == 1;
      const bool rotated = pass->request && pass->request->rotate;
      const int r = holes->diameter / 2;
      // The back shows the same holes from behind, so they lie at the opposite edge: a distance of
      // 300 on a page 2000 wide gives 300 in front and 1700 behind. A rotated page measures this
      // along its height, and the swap below then exchanges the axes.
      const int across = front ? holes->edgeDistance : (rotated ? ph : pw) - holes->edgeDistance;
      output::SetBrush(output::kBrushGrey);
      for (int i = 0; i < holes->count && i < 7; ++i) {
        int x = across, y = holes->positions[i];
        if (rotated) std::swap(x, y);
        output::DrawEllipse(S(x - r), S(y - r), S(x + r), S(y + r));
      }
    }
    const bool smaller = f.offsetTop || f.offsetLeft || f.offsetRight || f.offsetBottom ||
                         f.pagesAcross > 1 || f.pagesDown > 1;
    if (smaller) {
      // PrintSheet sets the pen once for the whole sheet, so a dotted pen left on here would carry
      // over into the page's headings and rulings.
      output::SetPenStyle(output::kPenDotted);
      output::DrawFrame(0, 0, S(pw), S(ph));
      output::SetPenStyle(output::kPenSolid);
    }
  }
  output::SetTurn(turned);
}

}  // namespace vlrpt
