// The responder requests go to: the installed one, else one that takes every default.
#pragma once

#include "vlplatform/user.h"

namespace platform::user::detail {

Responder& ActiveResponder();

}  // namespace platform::user::detail
