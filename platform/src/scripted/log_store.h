// The scripted user's log, as the request handlers write it.
#pragma once

#include <cstdint>
#include <functional>

#include "vlplatform/user.h"

namespace platform::user::detail {

// Appends an entry and answers its serial number, which stays valid for UpdateEntry until
// the log is cleared.
uint64_t AddEntry(LogEntry entry);
// Changes an entry still in the log; answers false when it is gone (the log was cleared).
bool UpdateEntry(uint64_t serial, const std::function<void(LogEntry&)>& change);

}  // namespace platform::user::detail
