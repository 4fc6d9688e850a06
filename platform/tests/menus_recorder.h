// A window class for the menu, accelerator, caret and scroll-bar tests that writes down the
// messages it is asked to watch, and can be given a handler for one message.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "vlplatform/modules.h"
#include "windows.h"

namespace menus_test {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen&) const = default;
};

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

inline std::set<UINT>& Watched() {
  static std::set<UINT> watched;
  return watched;
}

// Runs before the message is written down; answering true keeps it from DefWindowProc.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM)>;
inline Handler& OnMessage() {
  static Handler handler;
  return handler;
}

inline void Watch(std::initializer_list<UINT> messages) {
  Watched() = messages;
  Log().clear();
}

inline LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (Watched().count(msg)) Log().push_back({hwnd, msg, wParam, lParam});
  if (OnMessage() && OnMessage()(hwnd, msg, wParam, lParam)) return 0;
  // A system command is only written down: SC_CLOSE would otherwise close the window.
  if (msg == WM_SYSCOMMAND) return 0;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline const char* ClassName() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = platform::ProgramInstance();
    wc.lpszClassName = "MenusRecorder";
    return RegisterClass(&wc) != 0;
  }();
  return registered ? "MenusRecorder" : "";
}

inline HWND MakeWindow(DWORD style, HWND parent = HWND{}, int id = 0, int width = 300,
                       int height = 200) {
  return CreateWindow(ClassName(), "test", style, 10, 10, width, height, parent,
                      static_cast<HMENU>(static_cast<uint16_t>(id)), platform::ProgramInstance(),
                      nullptr);
}

// Dispatches everything queued for this thread.
inline void Pump() {
  MSG m;
  while (PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

inline int ClientWidth(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r.right - r.left;
}

inline int ClientHeight(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r.bottom - r.top;
}

}  // namespace menus_test
