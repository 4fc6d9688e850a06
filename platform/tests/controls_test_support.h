// A parent window for control tests: it records what its controls send it (notifications,
// owner-draw requests, colour requests, list key questions) and answers as a test asks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windows.h"

namespace ctltest {

struct Event {
  UINT msg = 0;
  WORD id = 0;   // control id (wParam of WM_COMMAND and the owner-draw messages)
  int code = 0;  // WM_COMMAND notification code; WM_CTLCOLOR kind; key of the *TOITEM ones
  HWND control{};
  DRAWITEMSTRUCT draw{};
  MEASUREITEMSTRUCT measure{};
  DELETEITEMSTRUCT del{};
  COMPAREITEMSTRUCT compare{};
};

struct ParentLog {
  std::vector<Event> events;
  // WM_COMPAREITEM's answer; by default compares the item data as numbers.
  std::function<int(const COMPAREITEMSTRUCT&)> compare;
  UINT measureHeight = 0;  // WM_MEASUREITEM sets itemHeight to this when nonzero
  LRESULT keyAnswer = -1;  // WM_VKEYTOITEM and WM_CHARTOITEM
  // Called for each WM_COMMAND after it is recorded.
  std::function<void(WORD id, int code, HWND control)> onCommand;

  // Notification codes a control sent, in order.
  std::vector<int> Codes(HWND control) const {
    std::vector<int> out;
    for (const Event& e : events)
      if (e.msg == WM_COMMAND && e.control == control) out.push_back(e.code);
    return out;
  }
  std::vector<Event> Of(UINT msg) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.msg == msg) out.push_back(e);
    return out;
  }
  void Clear() { events.clear(); }
};

inline ParentLog& Log() {
  static ParentLog log;
  return log;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ParentLog& log = Log();
  Event e;
  e.msg = msg;
  switch (msg) {
    case WM_COMMAND:
      e.id = wParam;
      e.control = static_cast<HWND>(LOWORD(lParam));
      e.code = static_cast<int16_t>(HIWORD(lParam));
      log.events.push_back(e);
      if (log.onCommand) log.onCommand(e.id, e.code, e.control);
      return 0;
    case WM_CTLCOLOR:
      e.control = static_cast<HWND>(LOWORD(lParam));
      e.code = HIWORD(lParam);
      log.events.push_back(e);
      return 0;
    case WM_DRAWITEM:
      e.id = wParam;
      e.draw = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      e.control = e.draw.hwndItem;
      log.events.push_back(e);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      e.id = wParam;
      e.measure = *mis;
      log.events.push_back(e);
      if (log.measureHeight) mis->itemHeight = log.measureHeight;
      return TRUE;
    }
    case WM_DELETEITEM:
      e.id = wParam;
      e.del = *reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      e.control = e.del.hwndItem;
      log.events.push_back(e);
      return TRUE;
    case WM_COMPAREITEM: {
      e.id = wParam;
      e.compare = *reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      e.control = e.compare.hwndItem;
      log.events.push_back(e);
      if (log.compare) return log.compare(e.compare);
      return e.compare.itemData1 < e.compare.itemData2 ? -1
                                                       : e.compare.itemData1 > e.compare.itemData2;
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      e.code = wParam;
      e.control = static_cast<HWND>(LOWORD(lParam));
      log.events.push_back(e);
      return log.keyAnswer;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// A visible top-level window of 400 x 300 whose procedure is ParentProc.
inline HWND MakeParent() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "CtlTestParent";
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return HWND{};
  HWND parent = CreateWindow("CtlTestParent", "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                             HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  Log().Clear();
  return parent;
}

inline HWND MakeControl(HWND parent, const char* cls, const char* text, DWORD style, int id,
                        int width = 120, int height = 24) {
  return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                      static_cast<HMENU>(id), HINSTANCE{}, nullptr);
}

inline LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessage(hwnd, msg, wParam, lParam);
}

inline LRESULT SendText(HWND hwnd, UINT msg, WPARAM wParam, const char* text) {
  return SendMessage(hwnd, msg, wParam, reinterpret_cast<LPARAM>(text));
}

inline std::string TextOf(HWND hwnd) {
  char buffer[512] = {};
  LRESULT n = SendMessage(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Holds a key down (or lets it go) in the key state GetKeyState reads.
inline void HoldKey(int vk, bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[vk] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace ctltest
