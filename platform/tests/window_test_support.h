// A window class for the window-core tests that records every message it gets and lets a
// test answer chosen messages itself.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "windows.h"

namespace wintest {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Answers for a message: return true to answer `result` instead of DefWindowProc.
using Handler = std::function<bool(HWND, WPARAM, LPARAM, LRESULT& result)>;
inline std::map<UINT, Handler>& Handlers() {
  static std::map<UINT, Handler> handlers;
  return handlers;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Seen{hwnd, msg, wParam, lParam});
  auto it = Handlers().find(msg);
  if (it != Handlers().end()) {
    LRESULT result = 0;
    Handler h = it->second;  // the handler may replace itself
    if (h(hwnd, wParam, lParam, result)) return result;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers the class (once per process) with the given style and extra bytes under `name`.
inline void RegisterRecorder(const char* name, UINT style = 0, int wndExtra = 0) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = RecordingProc;
  wc.cbWndExtra = wndExtra;
  wc.lpszClassName = name;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClass(&wc);
}

// The messages of the log (for one window when given), in order, leaving out the ones in
// `skip`.
inline std::vector<UINT> Messages(HWND only = HWND{}, std::vector<UINT> skip = {}) {
  std::vector<UINT> out;
  for (const Seen& s : Log()) {
    if (only != HWND{} && s.hwnd != only) continue;
    bool skipped = false;
    for (UINT k : skip) skipped = skipped || k == s.msg;
    if (!skipped) out.push_back(s.msg);
  }
  return out;
}

inline std::vector<Seen> Of(UINT msg) {
  std::vector<Seen> out;
  for (const Seen& s : Log())
    if (s.msg == msg) out.push_back(s);
  return out;
}

inline void Reset() {
  Log().clear();
  Handlers().clear();
}

}  // namespace wintest
