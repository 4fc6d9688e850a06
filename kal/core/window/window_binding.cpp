// Binding a control window to its state: window long 0 for windows of the control's class,
// the library's window slots for windows of other classes.
#include "core/window/control_window.h"
#include "core/library/library_state.h"

namespace kal {

namespace {

// Class names are compared on their first 18 characters, without regard to case.
constexpr int kClassNameChars = 18;

WindowState* SlotState(HWND hwnd) {
  LibraryState& lib = Lib();
  for (int i = 0; i < lib.windowSlotsUsed && i < kWindowSlots; ++i) {
    const WindowSlot& slot = lib.windowSlots[i];
    if (slot.inUse && slot.hwnd == hwnd) return slot.state;
  }
  return nullptr;
}

}  // namespace

bool IsControlClass(HWND hwnd) {
  char name[kClassNameChars + 1] = {};
  if (!hwnd || GetClassName(hwnd, name, sizeof name) <= 0) return false;
  return lstrcmpi(name, KAL_CLASS_NAME) == 0;
}

WindowState* LookupWindowState(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (IsControlClass(hwnd)) return reinterpret_cast<WindowState*>(GetWindowLong(hwnd, 0));
  return SlotState(hwnd);
}

WindowState* GetWindowState(HWND hwnd) {
  WindowState* state = LookupWindowState(hwnd);
  // No box and no tag: only the code is recorded.
  if (!state) Lib().lastMessageCode = 129;
  return state;
}

int16_t BindWindowState(WindowState* state, HWND hwnd) {
  if (IsControlClass(hwnd)) {
    SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    state->slotBound = 0;
    return 1;
  }
  LibraryState& lib = Lib();
  int index = -1;
  for (int i = 0; i < lib.windowSlotsUsed && i < kWindowSlots; ++i) {
    if (!lib.windowSlots[i].inUse) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    if (lib.windowSlotsUsed >= kWindowSlots) return 0;
    index = lib.windowSlotsUsed++;
  }
  lib.windowSlots[index] = WindowSlot{1, hwnd, state};
  state->slotBound = 1;
  return 1;
}

void UnbindWindowState(WindowState* state) {
  if (state->slotBound) {
    LibraryState& lib = Lib();
    for (int i = 0; i < lib.windowSlotsUsed && i < kWindowSlots; ++i) {
      WindowSlot& slot = lib.windowSlots[i];
      if (slot.inUse && slot.state == state) {
        slot.inUse = 0;
        slot.hwnd = HWND{};
        slot.state = nullptr;
      }
    }
    return;
  }
  if (IsControlClass(state->hWnd) &&
      reinterpret_cast<WindowState*>(GetWindowLong(state->hWnd, 0)) == state) {
    SetWindowLong(state->hWnd, 0, 0);
  }
}

}  // namespace kal
