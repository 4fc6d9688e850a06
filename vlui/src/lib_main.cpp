// Library start-up: the module registers itself when the library loads, with its resources
// and its export table, and runs LibMain as Windows would.
#include <new>

#include "resources.h"
#include "vlocw/vlocw.h"
#include "vlplatform/modules.h"
#include "vlui/dialog.h"
#include "vlui/help_balloon.h"
#include "vlui/library.h"
#include "vlui/smart_buttons.h"
#include "vlui/status_bar.h"

namespace vlui {

namespace {
HINSTANCE g_instance{};
owl::TModule* g_module = nullptr;

// Data exports are reached by name, as the response tables of classes derived elsewhere
// chain to them.
template <class T>
platform::ModuleExport DataExport(const char* name, T* data) {
  void* address = const_cast<void*>(static_cast<const void*>(data));
  return platform::ModuleExport{name, reinterpret_cast<FARPROC>(address), 0};
}

std::vector<platform::ModuleExport> ExportTable() {
  return {
      platform::Export("LibMain", &LibMain),
      DataExport("QMHelpBalloon::ShowHelpBalloons", &QMHelpBalloon::ShowHelpBalloons),
      DataExport("QMHelpBalloon::__entries", &QMHelpBalloon::__entries),
      DataExport("UISmartButton::__entries", &UISmartButton::__entries),
      DataExport("UIVLSmartButton::__entries", &UIVLSmartButton::__entries),
      DataExport("UIQMMenuButton::__entries", &UIQMMenuButton::__entries),
      DataExport("UIQMSetupBBarButton::__entries", &UIQMSetupBBarButton::__entries),
      DataExport("UIQMDialog::__entries", &UIQMDialog::__entries),
      DataExport("QMStatusBar::__entries", &QMStatusBar::__entries),
  };
}

const bool loaded = [] {
  HINSTANCE instance = platform::RegisterModule(kModuleName, ExportTable());
  if (instance == HINSTANCE{}) return false;
  AddLibraryResources(instance);
  return LibMain(instance, 0, 0, nullptr) != 0;
}();

}  // namespace

owl::TModule* Module() { return g_module; }
HINSTANCE Instance() { return g_instance; }

}  // namespace vlui

extern "C" int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  vlui::g_instance = instance;
  vlui::g_module = new (std::nothrow) owl::TModule(nullptr, instance);
  // The outside control library's initialisation, by its ordinal; its answer is not used.
  if (FARPROC init = GetProcAddress(GetModuleHandle(vlocw::kModuleName),
                                    MAKEINTRESOURCE(vlocw::kOrdInitControls)))
    platform::ProcAs<BOOL()>(init)();
  return 1;
}
