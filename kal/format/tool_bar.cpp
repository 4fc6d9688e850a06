// The tool bar. The strip's window is not built yet: a window that asks for it goes on
// without one.
#include "format/format.h"

namespace kal {

// 1 when nothing is to do; 0 when a strip was asked for, since none can be made yet.
int16_t CreateToolBar(WindowState* state) {
  if (!state->showToolBar) return 1;
  state->toolBarWnd = HWND{};
  state->toolBarHeight = 0;
  return 0;
}

int16_t DestroyToolBar(WindowState* state) {
  if (!!state->toolBarWnd && IsWindow(state->toolBarWnd)) DestroyWindow(state->toolBarWnd);
  state->toolBarWnd = HWND{};
  state->toolBarHeight = 0;
  return 1;
}

// Nothing to refresh while there is no strip.
int16_t UpdateToolBar(WindowState*, int16_t) { return 0; }

}  // namespace kal
