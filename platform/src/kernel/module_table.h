// Module records behind HINSTANCE values (handle kind Module), found by handle or by file
// name. The table's lock is recursive: a library's static initializer registers itself
// while LoadLibrary, which opened it, still holds the lock.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "vlplatform/modules.h"

namespace platform::kernel {

struct Module : HandleObject {
  std::string fileName;    // upper case, with extension: "VLKAL16.DLL"
  std::string moduleName;  // the file name without extension: "VLKAL16"
  std::string path;        // as registered, for GetModuleFileName
  std::vector<ModuleExport> exports;
  std::function<void()> onUnload;
  void* library = nullptr;  // what dlopen answered, when LoadLibrary opened it
  bool loaded = false;      // LoadLibrary brought it in (it may go at the last use)
  bool program = false;
  int usage = 1;
};

std::recursive_mutex& ModuleLock();
// Under ModuleLock: the record of a live handle, and the handle of a file name.
Module* FindModule(HINSTANCE module);
HINSTANCE FindModuleByFile(const std::string& fileName);
HINSTANCE FindModuleByName(const std::string& moduleName);
// Under ModuleLock: adds a record (answers null when no handle is left) and removes one,
// handing it back.
HINSTANCE AddModule(std::unique_ptr<Module> module);
std::unique_ptr<Module> RemoveModule(HINSTANCE module);
// Under ModuleLock: gives a record another file name.
void RenameModule(HINSTANCE module, const std::string& path, const std::string& defaultExtension);

// The last part of a DOS or Linux name, in upper case, with `defaultExtension` added when
// it has none.
std::string ModuleFileName(const std::string& name, const std::string& defaultExtension);
std::string ModuleNameOf(const std::string& fileName);

// Modules registered on this thread while a LoadLibrary opens a library (null when none).
std::vector<HINSTANCE>*& RegistrationCapture();

}  // namespace platform::kernel
