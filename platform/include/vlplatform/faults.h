// Fault injection: tests tell a stand-in service to fail, to show that nothing is lost when
// the real one does.
#pragma once

#include <atomic>

#include "vlplatform/export.h"

namespace platform::faults {

enum class Fault {
  GlobalAlloc,    // GlobalAlloc and growing GlobalReAlloc answer null
  LocalAlloc,     // LocalAlloc and growing LocalReAlloc answer null
  FileOpen,       // OpenFile, _lopen, _lcreat fail
  FileRead,       // _lread, _hread answer HFILE_ERROR
  FileWrite,      // _lwrite, _hwrite answer HFILE_ERROR
  ProfileWrite,   // WriteProfileString, WritePrivateProfileString answer FALSE
  CreateWindow,   // CreateWindow answers null before any message is sent
  LoadLibrary,    // LoadLibrary answers 2 (file not found)
  ClipboardOpen,  // OpenClipboard answers FALSE (in use by another application)
  PrinterStartDoc,
  PrinterStartPage,
  PrinterEndPage,
  RegistryWrite,  // RegCreateKey(Ex), RegSetValue(Ex) answer ERROR_ACCESS_DENIED
  CreateThread,   // CreateThread answers null
  SysAllocString,  // SysAllocString and its kin (and AllocBstr) answer null
  Count
};

// The next `successes` calls succeed, then `failures` calls fail, then calls succeed again.
VLPLATFORM_API void FailAfter(Fault fault, int successes, int failures = 1);
// Every call fails until Clear.
VLPLATFORM_API void FailAlways(Fault fault);
VLPLATFORM_API void Clear(Fault fault);
VLPLATFORM_API void ClearAll();
// Failures injected so far.
VLPLATFORM_API int Injected(Fault fault);

// The fault's name as written in the enum, for test reports.
VLPLATFORM_API const char* NameOf(Fault fault);

// How many faults are armed. Written under the plans' lock by the calls above; read without
// it by ShouldFail, so that a guarded call (every heap allocation among them) costs one load
// while no fault test has armed anything.
VLPLATFORM_API extern std::atomic<int> g_armedFaults;

// ShouldFail once some fault is armed: consults and advances the fault's plan under the lock.
VLPLATFORM_API bool ShouldFailArmed(Fault fault);

// Called by the layer once per guarded call: answers whether this call fails.
inline bool ShouldFail(Fault fault) {
  return g_armedFaults.load(std::memory_order_relaxed) != 0 && ShouldFailArmed(fault);
}

}  // namespace platform::faults
