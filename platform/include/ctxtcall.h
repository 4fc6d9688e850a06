// IContextCallback: runs a call inside the apartment an object context belongs to, on that
// apartment's own thread.
#pragma once

#include "unknwn.h"

typedef struct tagComCallData {
  DWORD dwDispid;
  DWORD dwReserved;
  void* pUserDefined;
} ComCallData;

typedef HRESULT (*PFNCONTEXTCALL)(ComCallData* data);

struct IContextCallback : IUnknown {
  // Calls `callback(data)` in the context's apartment and answers what it answered; the
  // caller waits meanwhile (a caller with a message queue runs messages sent to it). The
  // interface id and method number name what the call stands for and are not used.
  // RPC_E_DISCONNECTED when the apartment has ended.
  virtual HRESULT ContextCallback(PFNCONTEXTCALL callback, ComCallData* data, REFIID riid,
                                  int method, IUnknown* unknown) = 0;
};

inline constexpr IID IID_IContextCallback = {
    0x000001DA, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ICallbackWithNoReentrancyToApplicationSTA = {
    0x0A299774, 0x3E4E, 0xFC42, {0x1D, 0x9D, 0x72, 0xCE, 0xE1, 0x05, 0xCA, 0x57}};
