// The menus of a window: the menu bar kept in a top-level window's id field, and the
// window's own copy of the system menu.
#include <mutex>
#include <unordered_map>

#include "user/menu_object.h"
#include "user/nonclient_paint.h"
#include "vlplatform/ui_state.h"

namespace {

struct WindowMenus {
  HMENU system{};
  int barDraws = 0;
};

struct Registry {
  std::mutex lock;
  std::unordered_map<uint16_t, WindowMenus> windows;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives windows destroyed during exit
  return *r;
}

bool IsChildWindow(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

struct SystemItem {
  const char* text;  // null for a separator
  UINT command;
};

// The standard system menu. Items a window cannot carry out are greyed from its style
// (Windows 3.1 greys what does not apply rather than leaving it out).
constexpr SystemItem kSystemItems[] = {
    {"&Restore", SC_RESTORE},
    {"&Move", SC_MOVE},
    {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE},
    {"Ma&ximize", SC_MAXIMIZE},
    {nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE},
    {nullptr, 0},
    {"S&witch To...\tCtrl+Esc", SC_TASKLIST},
};

UINT SystemItemState(HWND hwnd, LONG_PTR style, UINT command) {
  bool iconic = IsIconic(hwnd), zoomed = IsZoomed(hwnd);
  bool grey = false;
  switch (command) {
    case SC_RESTORE:
      grey = !iconic && !zoomed;
      break;
    case SC_MOVE:
      grey = zoomed;
      break;
    case SC_SIZE:
      grey = iconic || zoomed || !(style & WS_THICKFRAME);
      break;
    case SC_MINIMIZE:
      grey = iconic || !(style & WS_MINIMIZEBOX);
      break;
    case SC_MAXIMIZE:
      grey = zoomed || !(style & WS_MAXIMIZEBOX);
      break;
    default:
      break;
  }
  return grey ? MF_GRAYED : MF_ENABLED;
}

HMENU MakeSystemMenu(HWND hwnd) {
  HMENU menu = CreatePopupMenu();
  if (menu == HMENU{}) return menu;
  LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
  for (const SystemItem& item : kSystemItems) {
    if (!item.text) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, MF_STRING | SystemItemState(hwnd, style, item.command), item.command,
                 item.text);
    }
  }
  return menu;
}

}  // namespace

namespace platform::menu {

void WindowDestroyed(HWND hwnd) {
  HMENU system{};
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.windows.find(HandleValue(hwnd));
    if (it != r.windows.end()) {
      system = it->second.system;
      r.windows.erase(it);
    }
  }
  if (Get(system)) DestroyTree(system);
  // A top-level window takes its menu bar with it, as DestroyWindow does.
  if (IsWindow(hwnd) && !IsChildWindow(hwnd)) {
    HMENU bar = static_cast<HMENU>(GetWindowWord(hwnd, GWW_ID));
    if (Get(bar)) DestroyTree(bar);
  }
}

}  // namespace platform::menu

namespace platform::ui {

int MenuBarDrawCount(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.windows.find(HandleValue(hwnd));
  return it == r.windows.end() ? 0 : it->second.barDraws;
}

}  // namespace platform::ui

extern "C" {

// Only a top-level window has a menu; a child's id field holds its control id.
BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd) || IsChildWindow(hwnd)) return FALSE;
  if (menu != HMENU{} && !platform::menu::Get(menu)) return FALSE;
  SetWindowWord(hwnd, GWW_ID, HandleValue(menu));
  SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

// Answers the menu only while it lives, so a destroyed menu is not handed out again.
HMENU GetMenu(HWND hwnd) {
  if (!IsWindow(hwnd) || IsChildWindow(hwnd)) return HMENU{};
  HMENU menu = static_cast<HMENU>(GetWindowWord(hwnd, GWW_ID));
  return platform::menu::Get(menu) ? menu : HMENU{};
}

// Draws the menu bar again; the redraw is also counted for tests.
BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.windows[HandleValue(hwnd)].barDraws++;
  }
  platform::window::PaintMenuBar(hwnd);
  return TRUE;
}

// revert TRUE drops the window's copy (the next call makes a fresh standard one) and answers
// null; a window without WS_SYSMENU has no system menu.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return HMENU{};
  HMENU old{};
  HMENU made{};
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    WindowMenus& w = r.windows[HandleValue(hwnd)];
    if (revert) {
      old = w.system;
      w.system = HMENU{};
    } else if (platform::menu::Get(w.system)) {
      return w.system;
    }
  }
  if (revert) {
    if (platform::menu::Get(old)) platform::menu::DestroyTree(old);
    return HMENU{};
  }
  if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU)) return HMENU{};
  made = MakeSystemMenu(hwnd);
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.windows[HandleValue(hwnd)].system = made;
  return made;
}

}  // extern "C"
