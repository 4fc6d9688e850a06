// The window tree: parents, owners, z-order among siblings, finding and enumerating windows.
#include <algorithm>

#include "kernel/ansi_chars.h"
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

bool IsTopmost(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->exStyle & WS_EX_TOPMOST);
}

// Where a window that is not topmost goes when put on top: below the topmost ones.
size_t FirstNonTopmost(const std::vector<HWND>& list) {
  size_t i = 0;
  while (i < list.size() && IsTopmost(list[i])) ++i;
  return i;
}

void Collect(const Window& parent, std::vector<HWND>& out) {
  for (HWND c : parent.children) {
    out.push_back(c);
    if (Window* w = Get(c)) Collect(*w, out);
  }
}

}  // namespace

void Unlink(Window& w) {
  Window* p = Get(w.parent);
  if (!p) return;
  auto& list = p->children;
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

void PlaceInZOrder(Window& w, HWND after) {
  Window* p = Get(w.parent);
  if (!p) return;
  Unlink(w);
  auto& list = p->children;
  bool topLevel = p->isDesktop;
  if (after == HWND_TOPMOST && topLevel) {
    w.exStyle |= WS_EX_TOPMOST;
    list.insert(list.begin(), w.hwnd);
    return;
  }
  if ((after == HWND_NOTOPMOST || after == HWND_BOTTOM) && topLevel) w.exStyle &= ~WS_EX_TOPMOST;
  if (after == HWND_BOTTOM) {
    list.push_back(w.hwnd);
    return;
  }
  size_t top = (topLevel && !(w.exStyle & WS_EX_TOPMOST)) ? FirstNonTopmost(list) : 0;
  auto sibling = std::find(list.begin(), list.end(), after);
  if (after != HWND_TOP && after != HWND_NOTOPMOST && sibling != list.end()) {
    size_t at = static_cast<size_t>(sibling - list.begin()) + 1;
    list.insert(list.begin() + static_cast<long>(std::max(at, top)), w.hwnd);
    return;
  }
  list.insert(list.begin() + static_cast<long>(top), w.hwnd);
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

HWND GetDesktopWindow() { return DesktopHandle(); }

// A child's parent; for any other window its owner.
HWND GetParent(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || w->isDesktop) return HWND{};
  if (!IsChildStyle(*w)) return IsWindow(w->owner) ? w->owner : HWND{};
  Window* p = Get(w->parent);
  return p && !p->isDesktop ? w->parent : HWND{};
}

// A null parent is the desktop. The window keeps its coordinates, now in the new parent's
// client area, and goes on top of its new siblings. Answers the old parent.
HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = Get(hwnd);
  if (!w || w->isDesktop) return HWND{};
  HWND target = newParent == HWND{} ? DesktopHandle() : newParent;
  Window* p = Get(target);
  if (!p || IsSelfOrDescendant(hwnd, target)) return HWND{};
  Window* old = Get(w->parent);
  HWND previous = old && !old->isDesktop ? w->parent : HWND{};
  bool visible = (w->style & WS_VISIBLE) != 0;
  if (visible && previous != HWND{}) InvalidateRect(previous, &w->rect, TRUE);
  Unlink(*w);
  w->parent = target;
  PlaceInZOrder(*w, HWND_TOP);
  if (visible)
    RedrawWindow(hwnd, nullptr, HRGN{}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return previous;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = Get(hwnd);
  if (!w) return HWND{};
  if (relation == GW_CHILD) return w->children.empty() ? HWND{} : w->children.front();
  if (relation == GW_OWNER) return IsWindow(w->owner) ? w->owner : HWND{};
  Window* p = Get(w->parent);
  if (!p) return HWND{};
  const auto& list = p->children;
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return HWND{};
  switch (relation) {
    case GW_HWNDFIRST:
      return list.front();
    case GW_HWNDLAST:
      return list.back();
    case GW_HWNDNEXT:
      return it + 1 == list.end() ? HWND{} : *(it + 1);
    case GW_HWNDPREV:
      return it == list.begin() ? HWND{} : *(it - 1);
    default:
      return HWND{};
  }
}

// A null window stands for the desktop: its first top-level window.
HWND GetTopWindow(HWND hwnd) {
  return GetWindow(hwnd == HWND{} ? DesktopHandle() : hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT direction) {
  if (direction != GW_HWNDNEXT && direction != GW_HWNDPREV) return HWND{};
  return GetWindow(hwnd, direction);
}

// Top-level windows only, in z-order; either name may be null (any), the class also an atom.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  Window* d = Desktop();
  if (!d) return HWND{};
  for (HWND c : d->children) {
    Window* w = Get(c);
    if (!w) continue;
    if (className) {
      ATOM atom = IS_INTRESOURCE(className) ? LOWORD(reinterpret_cast<uintptr_t>(className))
                                            : GlobalFindAtom(className);
      if (atom == 0 || w->cls->atom != atom) continue;
    }
    if (windowName && !platform::kernel::AnsiEqualNoCase(w->text, windowName)) continue;
    return c;
  }
  return HWND{};
}

// Windows destroyed during the enumeration are passed over.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  Window* d = Desktop();
  if (!proc || !d) return FALSE;
  std::vector<HWND> list = d->children;
  for (HWND c : list) {
    if (IsWindow(c) && !proc(c, lParam)) return FALSE;
  }
  return TRUE;
}

// Every descendant, each child followed by its own children, as Windows 3.1 enumerates.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* p = Get(parent);
  if (!proc || !p) return FALSE;
  std::vector<HWND> list;
  Collect(*p, list);
  for (HWND c : list) {
    if (IsWindow(c) && !proc(c, lParam)) return FALSE;
  }
  return TRUE;
}

// A top-level window has no control id: 0.
int GetDlgCtrlID(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && IsChildStyle(*w) ? w->id : 0;
}

// Whether hwnd lies below parent through its chain of parents (owners do not count).
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = Get(hwnd);
  while (w && IsChildStyle(*w)) {
    if (w->parent == parent) return TRUE;
    w = Get(w->parent);
  }
  return FALSE;
}

}  // extern "C"
