// Fault injection: tests tell a stand-in service to fail, to show that nothing is lost when
// the real one does.
#pragma once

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

// Called by the layer once per guarded call: answers whether this call fails.
VLPLATFORM_API bool ShouldFail(Fault fault);

}  // namespace platform::faults
