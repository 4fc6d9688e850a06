// The table of live windows and the desktop window. Handles come from the layer's handle
// table; the records themselves are found here under one lock, so a window can be looked up
// from any thread (PostMessage) while its own thread destroys another.
#include <mutex>
#include <unordered_map>

#include "core/handle_table.h"
#include "user/window_internal.h"
#include "user/window_record.h"
#include "vlplatform/windows_state.h"

namespace platform::window {

namespace {

// Carries nothing: it occupies an entry in the handle table so that a window gets a handle value,
// while the record itself is kept in Registry.
struct WindowSlot : HandleObject {};

// The lock guards both the map and the desktop handle.
struct Registry {
  std::mutex lock;
  std::unordered_map<uint16_t, WindowPtr> windows;
  HWND desktop{};
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives windows destroyed during exit
  return *r;
}

LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

WindowPtr Find(HWND hwnd) {
  if (hwnd == HWND{}) return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.windows.find(HandleValue(hwnd));
  return it == r.windows.end() ? nullptr : it->second;
}

// The shared pointer from Find ends with this call, so the result is good only while the table or
// another holder keeps the record. Code that must outlast a destroying message holds Find's result
// instead.
Window* Get(HWND hwnd) { return Find(hwnd).get(); }

HWND Register(WindowPtr w) {
  if (!w) return HWND{};
  HWND hwnd = NewHandle<HWND>(HandleKind::Window, std::make_unique<WindowSlot>());
  if (hwnd == HWND{}) return hwnd;
  // Written before the record enters the table, so no other thread can find it without its handle.
  w->hwnd = hwnd;
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.windows[HandleValue(hwnd)] = std::move(w);
  return hwnd;
}

void Unregister(HWND hwnd) {
  WindowPtr keep;  // the record goes (when nothing else shares it) outside the lock
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.windows.find(HandleValue(hwnd));
    if (it == r.windows.end()) return;
    keep = std::move(it->second);
    r.windows.erase(it);
  }
  // Released only after the entry has left the table, so a new window given the same value cannot
  // meet the old record. An unknown handle returned earlier and releases nothing.
  ReleaseHandle(HandleValue(hwnd), HandleKind::Window);
}

// The list shares ownership, so a caller can walk it without the lock; a window in it may have
// been destroyed by the time it is reached.
std::vector<WindowPtr> AllWindows() {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  std::vector<WindowPtr> all;
  all.reserve(r.windows.size());
  for (auto& [value, w] : r.windows) all.push_back(w);
  return all;
}

HWND DesktopHandle() {
  Registry& r = registry();
  {
    std::lock_guard<std::mutex> g(r.lock);
    if (r.desktop != HWND{}) return r.desktop;
  }
  static std::once_flag once;
  // Runs without the lock held, because Register takes the same mutex, which is not recursive, and
  // would deadlock. Threads that arrive together wait here for the one desktop.
  std::call_once(once, [&r] {
    auto cls = std::make_shared<WindowClass>();
    cls->name = "#32769";
    cls->atom = 32769;
    cls->proc = DesktopProc;
    cls->style = CS_GLOBALCLASS;
    auto w = std::make_shared<Window>();
    w->cls = cls;
    w->proc = DesktopProc;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    w->isDesktop = true;
    w->rect = RECT{0, 0, static_cast<int16_t>(ScreenWidth()), static_cast<int16_t>(ScreenHeight())};
    w->client = w->rect;
    HWND hwnd = Register(w);
    std::lock_guard<std::mutex> g(r.lock);
    r.desktop = hwnd;
  });
  std::lock_guard<std::mutex> g(r.lock);
  return r.desktop;
}

Window* Desktop() { return Get(DesktopHandle()); }

bool OnOwnThread(const Window& w) { return w.isDesktop || w.thread == std::this_thread::get_id(); }

bool IsChildStyle(const Window& w) { return (w.style & WS_CHILD) != 0 && !w.isDesktop; }

// A child whose parent is the desktop or is gone answers itself, and null answers null.
Window* TopLevelOf(Window* w) {
  while (w && IsChildStyle(*w)) {
    Window* p = Get(w->parent);
    if (!p || p->isDesktop) break;
    w = p;
  }
  return w;
}

// Climbs from the inner window up to and including the desktop, so the desktop counts as an
// ancestor. An inner handle that is not live answers false.
bool IsSelfOrDescendant(HWND outer, HWND inner) {
  for (Window* w = Get(inner); w; w = w->isDesktop ? nullptr : Get(w->parent)) {
    if (w->hwnd == outer) return true;
  }
  return false;
}

LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w || !w->proc) return 0;
  WindowPtr keep = w;  // stays alive however the procedure ends the window
  return keep->proc(keep->hwnd, msg, wParam, lParam);
}

}  // namespace platform::window

namespace platform::windows {

// The desktop sits in the same table and is taken off once made: three entries with the desktop
// count as two.
size_t LiveWindows() {
  auto& r = platform::window::registry();
  std::lock_guard<std::mutex> g(r.lock);
  return r.windows.size() - (r.desktop != HWND{} ? 1 : 0);
}

}  // namespace platform::windows
