// Loading the optional speller, once per library.
#include "core/window/control_window.h"
#include "core/library/library_state.h"

namespace kal {

// Marks the speller as tried before loading it, then keeps its handle and entry points only when
// the four required names all resolve.
int16_t LoadSpellDll() {
  LibraryState& lib = Lib();
  lib.spellerTried = 1;
  UINT mode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HINSTANCE speller = LoadLibrary("SPELL.DLL");
  SetErrorMode(mode);
  // LoadLibrary reports failure as a value below 32, not only as null.
  if (HandleValue(speller) < 32) {
    lib.spellerLibrary = HINSTANCE{};
    return 0;
  }
  static const char* const kRequired[] = {"SQPARSELINE", "SQRESETUSERDICT", "SQCLEARHIST",
                                          "SPELLWORD"};
  for (int i = 0; i < 4; ++i) {
    lib.spellerEntries[i] = GetProcAddress(speller, kRequired[i]);
    if (!lib.spellerEntries[i]) {
      // A speller without all its entries is no speller.
      FreeLibrary(speller);
      for (FARPROC& entry : lib.spellerEntries) entry = nullptr;
      lib.spellerLibrary = HINSTANCE{};
      return 1;
    }
  }
  // This entry is optional: a null here still leaves the speller loaded.
  lib.spellerEntries[kSpellSetDictName] = GetProcAddress(speller, "SQSETDICTNAME");
  lib.spellerLibrary = speller;
  return 1;
}

}  // namespace kal
