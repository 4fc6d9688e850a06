// A library that registers itself as module "KSELF.DLL" when it is loaded, with one export
// by name and ordinal, and says in the debug output when it is unloaded.
#include "vlplatform/modules.h"
#include "windows.h"

namespace {

int Twice(int x) { return 2 * x; }

const HINSTANCE g_self =
    platform::RegisterModule("KSELF.DLL", {platform::Export("Twice", &Twice, 7)},
                             [] { OutputDebugString("KSELF.DLL unloading"); });

}  // namespace

// Found through the library's own symbols, not the export table.
extern "C" __attribute__((visibility("default"))) int KSelfInstance() {
  return HandleValue(g_self);
}
