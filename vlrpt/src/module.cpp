// Library start-up: "VLRPT.DLL" registers itself with its export table when the library
// loads and runs LibMain as Windows would.
#include <new>
#include <vector>

#include "forms/forms.h"
#include "library.h"
#include "owl/module.h"
#include "resources/resources.h"
#include "vlplatform/modules.h"
#include "vlrpt/format.h"
#include "vlrpt/output.h"
#include "vlrpt/printing_dialog.h"
#include "vlrpt/view_pass.h"

// While static objects are built, this code enters the library in the platform's module table and
// runs LibMain with the instance that comes back. LibMain keeps the instance, adds the resources
// and makes the owl module, which the rest of the library reads through Instance() and Module().
// ReleaseDllModule is handed over at registration as the clean-up callback. Initialisers within
// one source file run from top to bottom, so the shared data and both globals must stay above the
// initialiser that does the loading.
VlSharedData VLSHAREDDATA = {vlrpt::UserForm(1), vlrpt::UserForm(2), nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr};

namespace vlrpt {

namespace {

HINSTANCE g_instance{};
owl::TModule* g_module = nullptr;

std::vector<platform::ModuleExport> ExportTable() {
  using platform::Export;
  return {
      Export("LibMain", &LibMain),
      // Data is reached by name, as the organizer binds it.
      platform::ModuleExport{"VLSHAREDDATA",
                             reinterpret_cast<FARPROC>(static_cast<void*>(&VLSHAREDDATA)), 0},
      Export("STARTVIEWPASS", &STARTVIEWPASS),
      Export("STOPVIEWPASS", &STOPVIEWPASS),
      Export("GETFONT", &GETFONT),
      Export("SETCALLBACKS", &SETCALLBACKS),
      Export("VLMALLOC", &VLMALLOC),
      Export("VLFREE", &VLFREE),
      Export("VLREALLOC", &VLREALLOC),
      Export("VLSTRDUP", &VLSTRDUP),
      Export("STARTAPAGE", &STARTAPAGE),
      Export("COMPLETEAPAGE", &COMPLETEAPAGE),
      Export("SETPAGEDATA", &SETPAGEDATA),
      Export("GETDCFROMVIEW", &GETDCFROMVIEW),
      Export("PRSETFONT", &PRSETFONT),
      Export("PRSETROTATE180", &PRSETROTATE180),
      Export("WIDTHOFTEXT", &WIDTHOFTEXT),
      Export("PAPERSIZEFROMFORM", &PAPERSIZEFROMFORM),
      Export("MAKEFORMX", &MAKEFORMX),
      // Formatting, and the Printing dialog the user cancels a run through.
      Export("FORMATITEM", &FORMATITEM),
      Export("GETPANELID", &GETPANELID),
      Export("GETPAGESETUP", &GETPAGESETUP),
      Export("ADDBYTES", &ADDBYTES),
      Export("COPYSTRINGS", &COPYSTRINGS),
      Export("SPRINTDLGPROC", &SPRINTDLGPROC),
  };
}

// The initialiser is wanted for its side effects. A null instance from the registration ends the
// expression early, so LibMain doesn't run then.
const bool loaded = [] {
  HINSTANCE instance =
      platform::RegisterModule(kModuleName, ExportTable(), [] { ReleaseDllModule(); });
  return instance != HINSTANCE{} && LibMain(instance, 0, 0, nullptr) != 0;
}();

}  // namespace

// Null until LibMain has run, so static initialisers of other source files can't count on it.
HINSTANCE Instance() { return g_instance; }
owl::TModule* Module() { return g_module; }

// A repeated call replaces the instance but keeps an existing module. When the allocation fails,
// Module() stays null and the answer is still 1.
int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  g_instance = instance;
  AddLibraryResources(instance);
  if (!g_module) g_module = new (std::nothrow) owl::TModule(nullptr, instance);
  return 1;
}

// Clearing the pointer makes a second release do nothing and lets a later LibMain make a new
// module.
void ReleaseDllModule() {
  delete g_module;
  g_module = nullptr;
}

}  // namespace vlrpt

