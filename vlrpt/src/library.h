// The library's module: its instance, its one ObjectWindows module object, start and exit.
#pragma once

#include "windows.h"

namespace owl {
class TModule;
}

namespace vlrpt {

constexpr const char* kModuleName = "VLRPT.DLL";

int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
void ReleaseDllModule();
HINSTANCE Instance();
owl::TModule* Module();  // passed to every dialog of the library

}  // namespace vlrpt
