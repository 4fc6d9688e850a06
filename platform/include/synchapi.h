// Synchronisation: critical sections, interlocked counters, waiting on a thread, Sleep.
#pragma once

#include "vlplatform/export.h"
#include "windef.h"

// A recursive lock, as the system's critical sections are. The record holds the lock the
// layer made for it between InitializeCriticalSection and DeleteCriticalSection.
typedef struct _RTL_CRITICAL_SECTION {
  void* lock;
  LONG recursionCount;
  DWORD owningThread;
} CRITICAL_SECTION, *PCRITICAL_SECTION, *LPCRITICAL_SECTION;

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFFL

extern "C" {

VLPLATFORM_EXPORT void InitializeCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_EXPORT void DeleteCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_EXPORT void EnterCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_EXPORT BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_EXPORT void LeaveCriticalSection(LPCRITICAL_SECTION section);

// Atomic on every thread; each answers the new value (Exchange and CompareExchange the old).
VLPLATFORM_EXPORT LONG InterlockedIncrement(LONG volatile* value);
VLPLATFORM_EXPORT LONG InterlockedDecrement(LONG volatile* value);
VLPLATFORM_EXPORT LONG InterlockedExchange(LONG volatile* target, LONG value);
VLPLATFORM_EXPORT LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange,
                                                  LONG comparand);
VLPLATFORM_EXPORT LONG InterlockedExchangeAdd(LONG volatile* target, LONG value);

// Waits for a thread to end: WAIT_OBJECT_0 once it has, WAIT_TIMEOUT when `milliseconds`
// (real time) passed first, WAIT_FAILED for a handle that is no thread.
VLPLATFORM_EXPORT DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// Real time, whatever clock the messages run on.
VLPLATFORM_EXPORT void Sleep(DWORD milliseconds);

}  // extern "C"
