// Critical sections (recursive locks) and interlocked counters.
#include <mutex>

#include "processthreadsapi.h"
#include "synchapi.h"

namespace {

// Keeps a heap-allocated recursive mutex behind each critical section and maps the interlocked
// calls to sequentially consistent atomic builtins. Entering and leaving belong between
// Initialize, which makes the mutex, and Delete, which frees it and nulls the pointer. With a null
// section or lock, Enter and Leave do nothing and TryEnter answers FALSE.
std::recursive_mutex* LockOf(LPCRITICAL_SECTION section) {
  return section ? static_cast<std::recursive_mutex*>(section->lock) : nullptr;
}

}  // namespace

extern "C" {

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  if (!section) return;
  section->lock = new std::recursive_mutex;
  section->recursionCount = 0;
  section->owningThread = 0;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  if (!section) return;
  delete LockOf(section);
  section->lock = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  if (std::recursive_mutex* m = LockOf(section)) {
    m->lock();
    section->owningThread = GetCurrentThreadId();
    section->recursionCount++;
  }
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  std::recursive_mutex* m = LockOf(section);
  if (!m || !m->try_lock()) return FALSE;
  section->owningThread = GetCurrentThreadId();
  section->recursionCount++;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  if (std::recursive_mutex* m = LockOf(section)) {
    // Done before the unlock, while the mutex still guards both fields: after two enters, the
    // first leave goes from 2 to 1 and keeps the owner, the second reaches 0 and clears it.
    if (--section->recursionCount == 0) section->owningThread = 0;
    m->unlock();
  }
}

LONG InterlockedIncrement(LONG volatile* value) {
  return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* value) {
  return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchange(LONG volatile* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  // On a mismatch the builtin writes the current value into comparand; on a match comparand
  // already equals the old value. So target 7 with comparand 5 stays 7 and answers 7.
  return comparand;
}

LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) {
  return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}

}  // extern "C"
