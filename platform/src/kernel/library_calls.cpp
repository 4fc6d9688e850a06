// LoadLibrary, FreeLibrary, GetProcAddress and the module queries.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "kernel/ansi_chars.h"
#include "kernel/module_table.h"
#include "vlplatform/faults.h"
#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "winbase.h"

using namespace platform::kernel;

namespace {

constexpr uintptr_t kFileNotFound = 2;

HINSTANCE Failure(uintptr_t code) { return static_cast<HINSTANCE>(code); }

bool Text(LPCSTR s) { return s && !IS_INTRESOURCE(s) && *s; }

// Opens the shared library the name table gives for a DOS name, and answers the module
// it brings: the one its static initializer registered, else a record made for it.
HINSTANCE OpenLibrary(const std::string& file) {
  std::string so = platform::LibraryFileFor(file.c_str());
  if (so.empty()) return HINSTANCE{};
  std::string path = platform::LibraryFolder() + "/" + so;
  std::vector<HINSTANCE> registered;
  std::vector<HINSTANCE>* outer = RegistrationCapture();
  RegistrationCapture() = &registered;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  RegistrationCapture() = outer;
  if (!library) {
    const char* why = dlerror();
    OutputDebugString(("LoadLibrary: " + file + ": " + (why ? why : "cannot load") + "\n").c_str());
    return HINSTANCE{};
  }
  HINSTANCE h = FindModuleByFile(file);
  if (!FindModule(h) && !registered.empty()) h = registered.front();
  if (Module* m = FindModule(h)) {
    if (!m->library) {
      m->library = library;
      m->loaded = true;
      return h;
    }
    dlclose(library);  // already open through this record: one more use of it
    m->usage++;
    return h;
  }
  auto module = std::make_unique<Module>();
  module->fileName = file;
  module->moduleName = ModuleNameOf(file);
  module->path = file;
  module->library = library;
  module->loaded = true;
  h = AddModule(std::move(module));
  if (!HandleValue(h)) dlclose(library);
  return h;
}

}  // namespace

extern "C" {

// Only the last part of the name counts: a library is never loaded from a folder a
// document or the current folder names, only from the build's library folder.
HINSTANCE LoadLibrary(LPCSTR name) {
  if (platform::faults::ShouldFail(platform::faults::Fault::LoadLibrary)) {
    return Failure(kFileNotFound);
  }
  if (!Text(name)) return Failure(kFileNotFound);
  std::string file = ModuleFileName(name, ".DLL");
  if (file.empty()) return Failure(kFileNotFound);
  std::lock_guard<std::recursive_mutex> g(ModuleLock());
  HINSTANCE h = FindModuleByFile(file);
  if (Module* m = FindModule(h)) {
    m->usage++;
    return h;
  }
  h = OpenLibrary(file);
  return HandleValue(h) ? h : Failure(kFileNotFound);
}

// Built-in modules (registered by our libraries, drivers and tests) keep their first use
// for as long as the process runs; a module LoadLibrary brought in goes at its last use:
// its unload call runs, its resources go and its library is closed.
void FreeLibrary(HINSTANCE module) {
  std::unique_ptr<Module> gone;
  {
    std::lock_guard<std::recursive_mutex> g(ModuleLock());
    Module* m = FindModule(module);
    if (!m || m->program) return;
    if (m->usage > 1) {
      m->usage--;
      return;
    }
    if (!m->loaded) return;
    m->usage = 0;
    if (m->onUnload) m->onUnload();
    platform::res::RemoveResources(module);
    gone = RemoveModule(module);
  }
  // The record (and the unload call it holds, whose code may live in the library) goes
  // before the library is closed.
  void* library = gone ? gone->library : nullptr;
  gone.reset();
  if (library) dlclose(library);
}

// By name: the module's export table (exact, then without regard to case), else the
// library's own symbol. By ordinal (MAKEINTRESOURCE): only an export table that gives one.
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> g(ModuleLock());
  Module* m = FindModule(module);
  if (!m) return nullptr;
  if (IS_INTRESOURCE(name)) {
    WORD ordinal = LOWORD(reinterpret_cast<uintptr_t>(name));
    for (const platform::ModuleExport& e : m->exports) {
      if (ordinal && e.ordinal == ordinal) return e.proc;
    }
    return nullptr;
  }
  for (const platform::ModuleExport& e : m->exports) {
    if (e.name == name) return e.proc;
  }
  for (const platform::ModuleExport& e : m->exports) {
    if (AnsiEqualNoCase(e.name, name)) return e.proc;
  }
  if (m->library) return reinterpret_cast<FARPROC>(dlsym(m->library, name));
  return nullptr;
}

// By module name ("VLKAL16") or file name ("vlkal16.dll"), without regard to case; a null
// name answers the program's own module.
HMODULE GetModuleHandle(LPCSTR name) {
  if (!name) return platform::ProgramInstance();
  if (!Text(name)) return HMODULE{};
  std::string given = name;
  size_t cut = given.find_last_of("\\/:");
  if (cut != std::string::npos) given = given.substr(cut + 1);
  std::string upper = AnsiUpperString(given);
  platform::ProgramInstance();  // the program is always there to be found
  std::lock_guard<std::recursive_mutex> g(ModuleLock());
  if (upper.find('.') != std::string::npos) return FindModuleByFile(upper);
  return FindModuleByName(upper);
}

// The module's file name as it was registered (the program's as SetProgramName gave it);
// a null handle names the program.
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  if (!HandleValue(module)) module = platform::ProgramInstance();
  std::string path;
  {
    std::lock_guard<std::recursive_mutex> g(ModuleLock());
    Module* m = FindModule(module);
    if (!m) {
      buffer[0] = 0;
      return 0;
    }
    path = m->path;
  }
  size_t n = path.size() < static_cast<size_t>(size) - 1 ? path.size() : size - 1;
  std::memcpy(buffer, path.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

int GetModuleUsage(HINSTANCE module) {
  std::lock_guard<std::recursive_mutex> g(ModuleLock());
  Module* m = FindModule(module);
  return m ? m->usage : 0;
}

}  // extern "C"
