// The Clear Tab command.
#include "kal.h"
#include "tab_stops.h"

namespace kal {

int16_t ClearTabDialog(WindowState* state) {
  int16_t tabId = EditedStyleTabId(state);
  if (tabId < 0) tabId = LineTabId(state, state->curLine);
  const TabTable t = CopyTabTable(state, tabId);
  // The ClearTabParam dialog that picks the stop comes with the tab dialogs: none picked yet.
  const int16_t index = -1;
  if (index >= 0 && index < t.count) CLEARTAB(state->hWnd, t.positions[index], 1);
  return 1;
}

}  // namespace kal
