// Modules that register themselves (our libraries, stand-in drivers, test modules) and the
// host program's own module.
#include <unistd.h>

#include <climits>
#include <string>

#include "kernel/module_table.h"
#include "vlplatform/modules.h"

namespace platform {

namespace {

// Null until ProgramInstance first succeeds; read and written under ModuleLock.
HINSTANCE g_program{};

// The executable's own name, as Windows would know the program file.
std::string ExecutableName() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  // readlink adds no terminating zero, so the string below is built from the returned length.
  if (n <= 0) return "PROGRAM.EXE";
  std::string path(buffer, static_cast<size_t>(n));
  std::string last = path.substr(path.find_last_of('/') + 1);
  size_t dot = last.rfind('.');
  // A leading dot is part of the name, not an extension: "demo.bin" gives "demo.EXE", but ".demo"
  // gives ".demo.EXE".
  if (dot != std::string::npos && dot > 0) last.resize(dot);
  return last + ".EXE";
}

}  // namespace

// Registering a file name that is already in the table updates that record and answers its
// existing handle; the recorded path and usage count stay as they were.
HINSTANCE RegisterModule(const char* fileName, std::vector<ModuleExport> exports,
                         std::function<void()> onUnload) {
  if (!fileName || IS_INTRESOURCE(fileName) || !*fileName) return HINSTANCE{};
  std::string file = kernel::ModuleFileName(fileName, ".DLL");
  if (file.empty()) return HINSTANCE{};
  std::lock_guard<std::recursive_mutex> g(kernel::ModuleLock());
  HINSTANCE h = kernel::FindModuleByFile(file);
  if (kernel::Module* m = kernel::FindModule(h)) {
    // Empty exports or an empty callback leave the earlier ones in place, so a repeated
    // registration can supply just one of them.
    if (!exports.empty()) m->exports = std::move(exports);
    if (onUnload) m->onUnload = std::move(onUnload);
  } else {
    auto module = std::make_unique<kernel::Module>();
    module->fileName = file;
    module->moduleName = kernel::ModuleNameOf(file);
    module->path = fileName;
    module->exports = std::move(exports);
    module->onUnload = std::move(onUnload);
    h = kernel::AddModule(std::move(module));
    // Leaves before the capture step, so a null handle never enters the captured list.
    if (!HandleValue(h)) return h;
  }
  // An updated module is captured as well as a new one, so the same handle can appear twice.
  if (std::vector<HINSTANCE>* capture = kernel::RegistrationCapture()) capture->push_back(h);
  return h;
}

HINSTANCE ProgramInstance() {
  std::lock_guard<std::recursive_mutex> g(kernel::ModuleLock());
  // A handle that no longer finds a record is replaced by a new one; after a failed AddModule the
  // next call tries again.
  if (kernel::FindModule(g_program)) return g_program;
  auto module = std::make_unique<kernel::Module>();
  module->path = ExecutableName();
  // Each name derives from the one before: path "demo.EXE" gives file name "DEMO.EXE" and module
  // name "DEMO".
  module->fileName = kernel::ModuleFileName(module->path, ".EXE");
  module->moduleName = kernel::ModuleNameOf(module->fileName);
  module->program = true;
  g_program = kernel::AddModule(std::move(module));
  return g_program;
}

void SetProgramName(const char* fileName) {
  if (!fileName || IS_INTRESOURCE(fileName) || !*fileName) return;
  std::lock_guard<std::recursive_mutex> g(kernel::ModuleLock());
  // ProgramInstance takes the lock a second time on this thread, which the recursive mutex
  // permits. The program keeps its handle; the names and path change.
  kernel::RenameModule(ProgramInstance(), fileName, ".EXE");
}

size_t LiveModules() { return LiveHandleCount(HandleKind::Module); }

}  // namespace platform
