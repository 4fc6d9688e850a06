// Threads: CreateThread and the calls on a thread and its handle.
#pragma once

#include <cstddef>

#include "handleapi.h"
#include "vlplatform/export.h"
#include "windef.h"

typedef size_t SIZE_T;

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);
typedef LPTHREAD_START_ROUTINE PTHREAD_START_ROUTINE;

#define CREATE_SUSPENDED 0x00000004
#define STILL_ACTIVE 259

extern "C" {

// Starts `start(parameter)` on a new thread and answers its handle (null when no thread
// could be made; the last error is then ERROR_OUTOFMEMORY). The thread has a message queue
// from its first moment, so a message wait elsewhere counts it as able to send. Security
// attributes, stack size and flags other than CREATE_SUSPENDED are accepted and ignored.
VLPLATFORM_API HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                                      LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                                      LPDWORD threadId);
// Starts a thread made with CREATE_SUSPENDED; answers the previous suspend count (1), or
// 0 when it was running, (DWORD)-1 for a bad handle.
VLPLATFORM_API DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE while it runs, then what its routine answered.
VLPLATFORM_API BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
VLPLATFORM_API DWORD GetCurrentThreadId();

VLPLATFORM_API DWORD GetLastError();
VLPLATFORM_API void SetLastError(DWORD error);

}  // extern "C"
