// The window flags a host sets, per window or as the library default for new windows.
#include "core/window/control_window.h"
#include "kal.h"
#include "core/library/library_state.h"
#include "core/window/window_state.h"

extern "C" {

int32_t KALSETFLAGS(HWND hwnd, int16_t set, uint32_t mask) {
  uint32_t* flags;
  if (hwnd == HWND{}) {
    flags = &kal::Lib().defaultFlags;
  } else {
    kal::WindowState* state = kal::GetWindowState(hwnd);
    if (!state) return 0;
    flags = &state->flags;
  }
  if (set)
    *flags |= mask;
  else
    *flags &= ~mask;
  return static_cast<int32_t>(*flags);
}

}  // extern "C"
