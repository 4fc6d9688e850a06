// Allocation faults for tests, and the live count of server objects.
#include "common/server_object.h"

namespace vlcomp {

namespace {

LONG g_live = 0;
LONG g_failAfter = -1;  // allocations left before one fails; -1 none

}  // namespace

bool AllocationFails() {
  for (;;) {
    LONG left = g_failAfter;
    if (left < 0) return false;
    if (InterlockedCompareExchange(&g_failAfter, left - 1, left) == left) return left == 0;
  }
}

void FailAllocation(int successes) { InterlockedExchange(&g_failAfter, successes); }

long LiveObjects() { return InterlockedExchangeAdd(&g_live, 0); }
void ObjectMade() { InterlockedIncrement(&g_live); }
void ObjectGone() { InterlockedDecrement(&g_live); }

}  // namespace vlcomp
