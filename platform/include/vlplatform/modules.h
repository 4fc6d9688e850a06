// Modules (HINSTANCE values) of the process. Our libraries register themselves from a static
// initializer to get their own instance handle; stand-in printer drivers and test modules
// register with a table of exports that GetProcAddress finds by name (or ordinal).
// LoadLibrary finds a registered module by its file name first, else loads the shared
// library that the DLL name table maps the DOS name to, from the build's library folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windows.h"

namespace platform {

struct ModuleExport {
  std::string name;
  FARPROC proc = nullptr;
  WORD ordinal = 0;  // 0: reachable by name only
};

// Makes an export entry of any function. (Casting through void (*)() is how a function
// pointer changes type without a cast warning.)
template <class F>
ModuleExport Export(const char* name, F* fn, WORD ordinal = 0) {
  return ModuleExport{name, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(fn)), ordinal};
}

// A procedure address (GetProcAddress's answer) as the function type it really has.
template <class F>
F* ProcAs(FARPROC proc) {
  return reinterpret_cast<F*>(reinterpret_cast<void (*)()>(proc));
}

// Registers a module by its DOS file name ("VLKAL16.DLL", "PSCRIPT.DRV"; a folder part is
// kept for GetModuleFileName, ".DLL" is added when there is no extension) and answers its
// instance handle, with a use count of 1 (the module is loaded). Registering a file name
// that is already registered answers the same module, with the new exports and unload call
// when given. `onUnload` runs when FreeLibrary ends the last use. Null when the name is
// empty or no handle is left.
VLPLATFORM_API HINSTANCE RegisterModule(const char* fileName,
                                        std::vector<ModuleExport> exports = {},
                                        std::function<void()> onUnload = {});

// The host program's own module, registered on first use under the name SetProgramName
// gave (by default the executable's name in upper case with ".EXE").
VLPLATFORM_API HINSTANCE ProgramInstance();
VLPLATFORM_API void SetProgramName(const char* fileName);

// The DLL name table: DOS library names (any case; ".DLL" when there is no extension) to
// shared-library files in the library folder. AddLibraryName adds or replaces an entry; an
// empty file name removes it.
VLPLATFORM_API void AddLibraryName(const char* dosName, const char* sharedLibraryFile);
// The file a DOS library name maps to ("" when none).
VLPLATFORM_API std::string LibraryFileFor(const char* dosName);
// The folder that holds libvlplatform.so, where every library of the build lands.
VLPLATFORM_API std::string LibraryFolder();

// Live module records, for leak checks.
VLPLATFORM_API size_t LiveModules();

}  // namespace platform
