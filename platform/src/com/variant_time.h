// The span of DATE values that stand for a calendar time.
#pragma once

#include "oleauto.h"

namespace platform::com {

// From 1 January 100 (-657434, and its fractions up to -657435 exclusive: before 30
// December 1899 the time of day counts forward from the negative day) to the end of 31
// December 9999.
bool DateInRange(DATE date);

}  // namespace platform::com
