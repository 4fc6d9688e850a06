#include "controls/control_classes.h"

#include <atomic>
#include <mutex>

namespace platform::controls {

namespace {

struct ClassEntry {
  const char* name;
  WNDPROC proc;
  UINT style;
};

// CS_DBLCLKS where the control answers double clicks; CS_PARENTDC as the system classes
// draw within their parents.
constexpr ClassEntry kClasses[] = {
    {"Button", ButtonWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
    {"Edit", EditWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
    {"Static", StaticWndProc, CS_PARENTDC | CS_GLOBALCLASS},
    {"ListBox", ListBoxWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
    {"ComboBox", ComboBoxWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
};

bool RegisterAll() {
  bool all = true;
  for (const ClassEntry& c : kClasses) {
    WNDCLASS wc{};
    if (GetClassInfo(HINSTANCE{}, c.name, &wc)) continue;
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = kControlExtraBytes;
    wc.lpszClassName = c.name;
    if (!RegisterClass(&wc)) all = false;
  }
  return all;
}

// Registered when the layer loads, so a program can create controls before any dialog.
[[maybe_unused]] const bool registeredAtLoad = RegisterControlClasses();

}  // namespace

bool RegisterControlClasses() {
  static std::once_flag once;
  static std::atomic<bool> ok{false};
  std::call_once(once, [] { ok = RegisterAll(); });
  if (!ok) ok = RegisterAll();  // a class table not ready at load time: try again now
  return ok;
}

}  // namespace platform::controls
