// The layer's one table of 16-bit handles. Every kind of handle (memory, windows, menus,
// GDI objects ...) draws its values from this table, so a value names one object at a time
// and a handle passed as the wrong kind is recognised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "windef.h"

namespace platform {

enum class HandleKind : uint8_t {
  None,
  Global,
  Local,
  Module,
  Resource,
  Window,
  Menu,
  Accel,
  Cursor,
  Icon,
  DC,
  Pen,
  Brush,
  Font,
  Bitmap,
  Palette,
  Region,
  MetaFile,
  Hook,
  Thread,
  RegistryKey,
  Count
};

// The object behind a handle; each kind derives its own.
struct HandleObject {
  virtual ~HandleObject() = default;
};

// Lowest and highest values handed out: small numbers, 1 (HWND_BOTTOM) and 0xFFFE/0xFFFF
// (HWND_NOTOPMOST, HWND_TOPMOST, HWND_BROADCAST) are never handles.
constexpr uint16_t kFirstHandle = 0x0100;
constexpr uint16_t kLastHandle = 0xFFFD;

// Takes the object and answers its new handle, 0 when all values are in use. Fresh values
// are given out first; freed values are reused oldest first after that.
uint16_t AllocHandle(HandleKind kind, std::unique_ptr<HandleObject> object);

// The object of a live handle of that kind, else null.
HandleObject* LookupHandle(uint16_t value, HandleKind kind);

// The kind of a live handle, None for any other value.
HandleKind KindOfHandle(uint16_t value);

// Removes a live handle of that kind and hands its object back (null when it was not one),
// so the caller destroys it outside the table.
std::unique_ptr<HandleObject> ReleaseHandle(uint16_t value, HandleKind kind);

// Live handles of one kind, for leak checks.
size_t LiveHandleCount(HandleKind kind);

template <class T, class H>
T* Lookup(H handle, HandleKind kind) {
  return static_cast<T*>(LookupHandle(static_cast<uint16_t>(handle), kind));
}

template <class H, class T>
H NewHandle(HandleKind kind, std::unique_ptr<T> object) {
  return static_cast<H>(AllocHandle(kind, std::move(object)));
}

}  // namespace platform
