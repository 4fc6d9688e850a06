// FindResource and its kin over the module resource store.
#include <cstring>

#include "resources/registry.h"
#include "resources/templates.h"

using platform::res::Name;
namespace registry = platform::res::registry;

namespace {

bool ValidName(LPCSTR name) { return name != nullptr; }  // MAKEINTRESOURCE(0) names nothing

}  // namespace

namespace platform::res {

std::optional<std::vector<uint8_t>> ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type) {
  if (!ValidName(name) || !ValidName(type)) return std::nullopt;
  registry::SharedBytes bytes = registry::BytesOf(module, Name(type), Name(name));
  if (!bytes) return std::nullopt;
  return *bytes;
}

}  // namespace platform::res

extern "C" {

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
  if (!ValidName(name) || !ValidName(type)) return HRSRC{};
  return registry::Find(module, Name(type), Name(name));
}

// Each load makes a block of its own holding a copy of the bytes; FreeResource frees it.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
  registry::SharedBytes bytes = registry::BytesOf(module, resource);
  if (!bytes) return HGLOBAL{};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes->size()));
  if (block == HGLOBAL{}) return HGLOBAL{};
  if (!bytes->empty()) {
    void* p = GlobalLock(block);
    if (!p) {
      GlobalFree(block);
      return HGLOBAL{};
    }
    std::memcpy(p, bytes->data(), bytes->size());
    GlobalUnlock(block);
  }
  return block;
}

void* LockResource(HGLOBAL resource) { return GlobalLock(resource); }

// As in Windows 3.1, FALSE means the block was freed and TRUE that it was not.
BOOL FreeResource(HGLOBAL resource) {
  if (resource == HGLOBAL{}) return TRUE;
  return GlobalFree(resource) == HGLOBAL{} ? FALSE : TRUE;
}

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
  registry::SharedBytes bytes = registry::BytesOf(module, resource);
  return bytes ? static_cast<DWORD>(bytes->size()) : 0;
}

}  // extern "C"
