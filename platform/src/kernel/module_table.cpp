/*
 * Keeps module records reachable in two ways: the handle table owns each record, and a map leads
 * from file name to handle. Adding and removing update both, while renaming moves the map entry
 * and leaves the handle alone. Map keys are compared exactly, so a name must go through
 * ModuleFileName before it is looked up.
 */
#include "kernel/module_table.h"

#include <map>

#include "kernel/ansi_chars.h"

namespace platform::kernel {

namespace {

std::map<std::string, HINSTANCE>& ByFile() {
  // Never deleted, so it works during static initialization and remains usable by destructors that
  // run at exit.
  static auto* m = new std::map<std::string, HINSTANCE>;
  return *m;
}

}  // namespace

std::recursive_mutex& ModuleLock() {
  static auto* m = new std::recursive_mutex;
  return *m;
}

Module* FindModule(HINSTANCE module) { return Lookup<Module>(module, HandleKind::Module); }

HINSTANCE FindModuleByFile(const std::string& fileName) {
  auto it = ByFile().find(fileName);
  return it == ByFile().end() ? HINSTANCE{} : it->second;
}

HINSTANCE FindModuleByName(const std::string& moduleName) {
  // Files that differ only in extension share a module name; with "A.DLL" and "A.DRV" the first in
  // map order, "A.DLL", is answered.
  for (const auto& [file, h] : ByFile()) {
    if (ModuleNameOf(file) == moduleName) return h;
  }
  return HINSTANCE{};
}

HINSTANCE AddModule(std::unique_ptr<Module> module) {
  // Copied first, because the record is moved away before the map needs its name.
  std::string file = module->fileName;
  HINSTANCE h = NewHandle<HINSTANCE>(HandleKind::Module, std::move(module));
  // A second record with the same file name takes over the entry; the earlier one is then found
  // only by its handle.
  if (HandleValue(h)) ByFile()[file] = h;
  return h;
}

std::unique_ptr<Module> RemoveModule(HINSTANCE module) {
  std::unique_ptr<HandleObject> object = ReleaseHandle(HandleValue(module), HandleKind::Module);
  auto* m = static_cast<Module*>(object.release());
  if (!m) return nullptr;
  auto it = ByFile().find(m->fileName);
  // The entry may belong to a later module of the same name, which must stay findable.
  if (it != ByFile().end() && it->second == module) ByFile().erase(it);
  return std::unique_ptr<Module>(m);
}

void RenameModule(HINSTANCE module, const std::string& path, const std::string& defaultExtension) {
  Module* m = FindModule(module);
  if (!m) return;
  // The old key has to go before fileName is overwritten, since it is the only way to locate the
  // entry.
  auto it = ByFile().find(m->fileName);
  if (it != ByFile().end() && it->second == module) ByFile().erase(it);
  m->path = path;
  m->fileName = ModuleFileName(path, defaultExtension);
  m->moduleName = ModuleNameOf(m->fileName);
  ByFile()[m->fileName] = module;
}

std::string ModuleFileName(const std::string& name, const std::string& defaultExtension) {
  // "C:\LIB\tool" with ".DLL" gives "TOOL.DLL"; a name ending in a separator gives an empty
  // string.
  size_t cut = name.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  if (!last.empty() && last.find('.') == std::string::npos) last += defaultExtension;
  return AnsiUpperString(last);
}

std::string ModuleNameOf(const std::string& fileName) {
  size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::vector<HINSTANCE>*& RegistrationCapture() {
  // One pointer per thread, returned by reference so that a caller can set or clear it.
  thread_local std::vector<HINSTANCE>* capture = nullptr;
  return capture;
}

}  // namespace platform::kernel
