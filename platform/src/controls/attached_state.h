// State that a control or dialog keeps for its window. The window's extra bytes hold a key
// into one table (never a raw pointer), so a new window reusing a handle value starts with
// nothing, and a message that destroys the window while it is being handled cannot free the
// state under the code handling it: callers hold the shared pointer for the whole message.
#pragma once

#include <memory>

#include "windows.h"

namespace platform::controls {

struct AttachedState {
  virtual ~AttachedState() = default;
  HWND hwnd{};
  bool gone = false;  // WM_NCDESTROY came: the window no longer exists
};

// Keeps the state under a fresh key written to the window's extra bytes at `offset`.
// Answers false when the window has no room there.
bool AttachState(HWND hwnd, int offset, std::shared_ptr<AttachedState> state);
// The state attached at `offset`, null when there is none for this window.
std::shared_ptr<AttachedState> FindState(HWND hwnd, int offset);
// Drops the state (at WM_NCDESTROY); marks it gone for holders still using it.
void DetachState(HWND hwnd, int offset);

template <class T>
std::shared_ptr<T> FindStateOf(HWND hwnd, int offset) {
  return std::dynamic_pointer_cast<T>(FindState(hwnd, offset));
}

// The frame of a control's window procedure: WM_NCCREATE makes the state (`setup` may fill
// it in, or refuse the creation), WM_NCDESTROY drops it (after `teardown`), and every other
// message goes to `handle` with the state held for the whole message.
template <class State>
LRESULT StatefulWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int offset,
                        LRESULT (*handle)(HWND, State&, UINT, WPARAM, LPARAM),
                        bool (*setup)(HWND, State&) = nullptr, void (*teardown)(State&) = nullptr) {
  if (msg == WM_NCCREATE) {
    auto st = std::make_shared<State>();
    if (setup && !setup(hwnd, *st)) return FALSE;
    if (!AttachState(hwnd, offset, st)) {
      if (teardown) teardown(*st);
      return FALSE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  if (msg == WM_NCDESTROY) {
    if (teardown)
      if (std::shared_ptr<State> st = FindStateOf<State>(hwnd, offset)) teardown(*st);
    DetachState(hwnd, offset);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  std::shared_ptr<State> st = FindStateOf<State>(hwnd, offset);
  if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
  return handle(hwnd, *st, msg, wParam, lParam);
}

}  // namespace platform::controls
