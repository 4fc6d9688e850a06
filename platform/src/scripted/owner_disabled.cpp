// The owner of a modal box or dialog, disabled while it is up.
#include "owner_disabled.h"

namespace platform::user::detail {

namespace {

HWND TopLevel(HWND hwnd) {
  while (IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
    HWND parent = GetParent(hwnd);
    if (parent == HWND{}) break;
    hwnd = parent;
  }
  return IsWindow(hwnd) ? hwnd : HWND{};
}

}  // namespace

OwnerDisabled::OwnerDisabled(HWND owner) : window_(TopLevel(owner)), focus_(GetFocus()) {
  if (window_ != HWND{} && IsWindowEnabled(window_)) {
    EnableWindow(window_, FALSE);
    disabled_ = true;
  }
}

OwnerDisabled::~OwnerDisabled() {
  if (!disabled_ || !IsWindow(window_)) return;
  EnableWindow(window_, TRUE);
  if (focus_ != HWND{} && IsWindow(focus_) && GetFocus() != focus_) SetFocus(focus_);
}

}  // namespace platform::user::detail
