// Filling a panel: the caller's callback feeds the panel's entries to FORMATITEM, and the
// filled panel is recorded in the pass's page index with its filled height.
#include "format/formatting.h"
#include "store/pages.h"
#include "store/record_store.h"

namespace vlrpt {

namespace {
FormatRunState g_runState;
}

FormatRunState& RunState() { return g_runState; }

bool IsSchedulePanel(const PanelDef* panel) {
  return panel && panel->kind == 2 && panel->columns[0].left != panel->columns[0].right;
}

int32_t PanelStartY(const PageLayout* layout, const PanelDef* panel) {
  int32_t y = layout->headingHeight;
  // A panel at the top of a column has the column's heading above its entries.
  if (LOWORD(IsColumnTop(layout, panel->top))) y += layout->columnHeadingHeight;
  return y;
}

void FillPanel(FormatContext* context, PanelDef* panel, int16_t keepEmpty) {
  if (!context || !context->pass || !context->pass->layout || !panel) return;
  view_pass* pass = context->pass;
  const PageLayout* layout = pass->layout;
  context->index = 0;
  context->panel = panel;

  PageIndexRecord record{};
  record.code = RecordCode(panel->kind, 0, layout->id);
  record.panel = panel->number;
  record.firstDate = context->firstDate;
  record.pageCounter = pass->pageCounter;

  context->fillY = PanelStartY(layout, panel);
  const bool schedule = IsSchedulePanel(panel);
  if (schedule && ScheduleSteps().begin) ScheduleSteps().begin(context);
  if (panel->kind == 4) RunState().todoNumber = 1;

  if (context->panelFill) context->panelFill(context, nullptr, nullptr);

  if (schedule && ScheduleSteps().finish) ScheduleSteps().finish(context);

  if (!keepEmpty && context->fillY == layout->headingHeight) return;
  record.bottom = context->fillY;
  InsertStoredRecord(&pass->pageIndex, -1, &record);
}

void FillPanels(FormatContext* context, PanelDef* panels, int16_t count, int16_t keepEmpty) {
  if (!panels) return;
  for (int16_t i = 0; i < count; ++i) FillPanel(context, &panels[i], keepEmpty);
}

}  // namespace vlrpt
