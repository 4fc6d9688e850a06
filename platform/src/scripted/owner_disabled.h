// While a modal box or dialog is up its owner's window takes no input: the owner's
// top-level window is disabled for the life of this object, then enabled again with the
// focus it had. An owner that was disabled already is left so.
#pragma once

#include "windows.h"

namespace platform::user::detail {

class OwnerDisabled {
 public:
  explicit OwnerDisabled(HWND owner);
  ~OwnerDisabled();
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  HWND window_{};
  HWND focus_{};
  bool disabled_ = false;
};

}  // namespace platform::user::detail
