// The Set Tab and Clear Tab commands.
#include "core/resources/param_dialog.h"
#include "kal.h"
#include "format/tabs/tab_stops.h"

namespace kal {

// Position -1 makes SETTAB ask with its dialog, whose answers replace the type 0 given here.
int16_t SetTabCommand(WindowState* state) { return SETTAB(state->hWnd, 0, -1, 1); }

int16_t ClearTabDialog(WindowState* state) {
  int16_t tabId = EditedStyleTabId(state);
  if (tabId < 0) tabId = LineTabId(state, state->curLine);
  const int16_t index = RunParamDialog(state, "ClearTabParam", CLEARTABPARAM, tabId);
  const TabTable t = CopyTabTable(state, tabId);
  // CLEARTAB takes a position, so stops within 45 twips of the chosen one go too.
  if (index >= 0 && index < t.count) CLEARTAB(state->hWnd, t.positions[index], 1);
  return 1;
}

}  // namespace kal
