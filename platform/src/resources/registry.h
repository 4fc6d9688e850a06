// The per-module resource store behind FindResource, LoadResource and the builders.
// Entries are keyed by module, type and name; text names and types match regardless of
// case. Thread-safe: libraries register their resources from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vlplatform/resources.h"
#include "windows.h"

namespace platform::res::registry {

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Adds or replaces an entry; a replaced entry's HRSRC stops being valid.
void Add(HINSTANCE module, const Name& type, const Name& name, Bytes bytes);
// Removes one entry; answers whether there was one.
bool Remove(HINSTANCE module, const Name& type, const Name& name);
void RemoveModule(HINSTANCE module);

// The entry's handle (the same one for every find of that entry), 0 when there is none.
HRSRC Find(HINSTANCE module, const Name& type, const Name& name);
// The bytes of a live handle that belongs to the module, else null.
SharedBytes BytesOf(HINSTANCE module, HRSRC resource);
// The bytes of an entry, else null.
SharedBytes BytesOf(HINSTANCE module, const Name& type, const Name& name);
// One more than the highest number naming an entry of that type in the module (1 when none).
std::optional<uint16_t> NextFreeNumber(HINSTANCE module, const Name& type);

}  // namespace platform::res::registry
