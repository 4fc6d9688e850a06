// WM_PARENTNOTIFY: a child window tells its parent it was made, is going, or was clicked;
// the parent passes it on up while it is itself a child without WS_EX_NOPARENTNOTIFY.
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

void NotifyParents(HWND child, UINT event, const POINT* point) {
  HWND sender = child;
  POINT p = point ? *point : POINT{};
  if (point) ClientToScreen(child, &p);
  LPARAM lParam = 0;
  if (!point) {
    Window* c = Get(child);
    if (!c) return;
    lParam = MAKELPARAM(HandleValue(child), c->id);
  }
  for (;;) {
    Window* s = Get(sender);
    if (!s || !IsChildStyle(*s) || (s->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    HWND parent = s->parent;
    Window* pw = Get(parent);
    if (!pw || pw->isDesktop) return;
    if (point) {
      POINT inParent = p;
      ScreenToClient(parent, &inParent);
      lParam = MAKELPARAM(inParent.x, inParent.y);
    }
    SendMessage(parent, WM_PARENTNOTIFY, static_cast<WPARAM>(event), lParam);
    sender = parent;
  }
}

}  // namespace platform::window
