// The entry for windows of other classes that carry a control: the host passes its
// window's messages here and handles itself those the control leaves alone.
#include "core/window/control_window.h"
#include "kal.h"
#include "core/library/library_state.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

// The slot that binds the window to a control, -1 none.
int SlotOf(HWND hwnd) {
  LibraryState& lib = Lib();
  const int used = lib.windowSlotsUsed < 0              ? 0
                   : lib.windowSlotsUsed > kWindowSlots ? kWindowSlots
                                                        : lib.windowSlotsUsed;
  for (int i = 0; i < used; ++i) {
    const WindowSlot& slot = lib.windowSlots[i];
    if (slot.inUse && slot.hwnd == hwnd && slot.state) return i;
  }
  return -1;
}

}  // namespace

}  // namespace kal

using namespace kal;

extern "C" LRESULT VBXPROCESSMESSAGE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     int16_t* handled) {
  int16_t ignored = 0;
  int16_t& out = handled ? *handled : ignored;
  out = 0;
  if (message == WM_CREATE) {
    out = 1;
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    return InitKal(hwnd, create) ? 0 : -1;
  }
  int slot = SlotOf(hwnd);
  if (slot < 0) return 0;
  WindowState* state = Lib().windowSlots[slot].state;
  state->messageHandled = 1;
  LRESULT answer = KALWNDPROC(hwnd, message, wParam, lParam);
  out = 1;
  // The default handling clears messageHandled; a message that closed the window leaves
  // the slot empty (or given to another window) and counts as handled.
  const WindowSlot& after = Lib().windowSlots[slot];
  if (after.inUse && after.hwnd == hwnd && after.state == state) {
    out = state->messageHandled;
    state->messageHandled = 1;
  }
  return answer;
}
