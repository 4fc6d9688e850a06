// What the window core keeps for each class and window, and the table that finds them.
// Window records are shared: a message being handled keeps its window's record alive, so a
// window destroyed from inside one of its own messages is freed only when the outermost
// call returns.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "user/extra_bytes.h"
#include "user/message_queue.h"
#include "windows.h"

namespace platform::window {

struct WindowClass {
  ATOM atom = 0;
  std::string name;  // as registered; "#n" for a class named by an integer atom
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance{};
  HICON icon{};
  HCURSOR cursor{};
  HBRUSH background{};
  bool hasMenu = false;
  bool menuIsId = false;
  WORD menuId = 0;
  std::string menuName;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  ExtraBytes extra;
  std::atomic<int> liveWindows{0};
  LPCSTR MenuNamePtr() const {
    if (!hasMenu) return nullptr;
    return menuIsId ? MAKEINTRESOURCE(menuId) : menuName.c_str();
  }
};

struct Prop {
  std::string name;  // folded to lower case; an integer atom as "#n"
  HANDLE data{};
};

struct Window {
  HWND hwnd{};
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  WORD id = 0;  // a child's id, a top-level window's menu
  HINSTANCE instance{};
  HWND parent{};  // the desktop for top-level windows; null only for the desktop itself
  HWND owner{};
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect{};                 // window rectangle in the parent's client coordinates
  RECT client{};               // client rectangle in the parent's client coordinates
  RECT normal{};               // the restored rectangle while minimized or maximized
  bool hasNormal = false;
  std::string text;
  ExtraBytes extra;
  std::vector<Prop> props;

  // Painting.
  bool updatePending = false;
  RECT update{};  // client coordinates
  bool erase = false;
  bool internalPaint = false;
  bool ncPaint = false;
  unsigned validations = 0;  // BeginPaint/ValidateRect calls, for the WM_PAINT guard
  bool redrawOff = false;    // WM_SETREDRAW FALSE took the visible bit away

  // Sizes last reported with WM_MOVE and WM_SIZE.
  bool reported = false;
  POINT reportedPos{};
  SIZE reportedSize{};

  bool hiddenByOwner = false;  // hidden with its minimized owner (SW_PARENTCLOSING)
  bool ncActive = false;       // caption drawn active (WM_NCACTIVATE)

  bool destroying = false;
  bool destroySent = false;
  bool destroyed = false;
  bool isDesktop = false;
  std::thread::id thread;
  std::shared_ptr<MessageQueue> queue;
};

using WindowPtr = std::shared_ptr<Window>;

// A live window's record, null for any other value (destroyed windows included).
WindowPtr Find(HWND hwnd);
// The same without sharing, for the owning thread's own use within one call.
Window* Get(HWND hwnd);
// The desktop window (made on first use; it covers the screen).
Window* Desktop();
HWND DesktopHandle();
// Takes a new record into the table; answers its handle, null when none is left.
HWND Register(WindowPtr w);
// Takes a destroyed window out of the table (the record lives on while shared).
void Unregister(HWND hwnd);
// Every live window, in no particular order.
std::vector<WindowPtr> AllWindows();
// Whether the calling thread made the window (the desktop belongs to every thread).
bool OnOwnThread(const Window& w);

// The class a name stands for from an instance: its local class, else a global one.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);

// Runs the window's procedure on the calling thread, keeping the record alive meanwhile.
LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam);

// Top-level (not WS_CHILD) ancestor, or the window itself.
Window* TopLevelOf(Window* w);
bool IsChildStyle(const Window& w);
// Whether `inner` is `outer` or lies below it in the window tree.
bool IsSelfOrDescendant(HWND outer, HWND inner);

}  // namespace platform::window
