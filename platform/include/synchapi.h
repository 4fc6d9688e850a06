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

VLPLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
VLPLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION section);

// Atomic on every thread; each answers the new value (Exchange and CompareExchange the old).
VLPLATFORM_API LONG InterlockedIncrement(LONG volatile* value);
VLPLATFORM_API LONG InterlockedDecrement(LONG volatile* value);
VLPLATFORM_API LONG InterlockedExchange(LONG volatile* target, LONG value);
VLPLATFORM_API LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange,
                                                  LONG comparand);
VLPLATFORM_API LONG InterlockedExchangeAdd(LONG volatile* target, LONG value);

// Waits for a thread to end: WAIT_OBJECT_0 once it has, WAIT_TIMEOUT when `milliseconds`
// (real time) passed first, WAIT_FAILED for a handle that is no thread.
VLPLATFORM_API DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// Real time, whatever clock the messages run on.
VLPLATFORM_API void Sleep(DWORD milliseconds);

}  // extern "C"
