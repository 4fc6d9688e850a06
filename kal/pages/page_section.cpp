// The section a page belongs to: the section of the page's first line.
#include "core/window/control_window.h"
#include "core/window/window_state.h"
#include "kal.h"
#include "pages/pages.h"

extern "C" {

int16_t KALGETPAGESECT(HWND hwnd, int16_t page) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  if (!state || !state->pageFirstLines || page < 0 || page >= state->pageCount) return 0;
  int32_t first = state->pageFirstLines[page];  // stored negative after a hard break
  return kal::GetLineSection(state, first < 0 ? -first : first);
}

}  // extern "C"
