// The late-bound table every collection shares (the phone list's own table sits above it).
#pragma once

#include "vlplatform/dispatch.h"

namespace vlcomp {

const platform::com::DispatchTable& CollectionTable();

}  // namespace vlcomp
