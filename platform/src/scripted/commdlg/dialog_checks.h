// Checks every common dialog makes of its record before it is shown.
#pragma once

#include <cstddef>

#include "windows.h"

namespace platform::commdlg {

struct Customisation {
  bool hookWanted = false;  // the ENABLEHOOK flag
  const void* hook = nullptr;
  bool templateWanted = false;  // the ENABLETEMPLATE flag: a named template of a module
  HINSTANCE instance{};
  LPCSTR templateName = nullptr;
  bool templateHandleWanted = false;  // the ENABLETEMPLATEHANDLE flag: a template in memory
  HGLOBAL templateHandle{};
};

// Whether lStructSize names the record: its size here, or the size of the 16-bit record
// (CHOOSECOLOR 32, OPENFILENAME 72, PRINTDLG 52 bytes), which code written for that
// record still puts there. The fields are read by name either way.
bool IsRecordSize(DWORD given, size_t native, DWORD win16);

// 0 when the hook and template asked for are there, else the CDERR_ code: no hook, no
// module, no template name, a template the module lacks, a template block that cannot be
// locked.
DWORD CheckCustomisation(const Customisation& c);

}  // namespace platform::commdlg
