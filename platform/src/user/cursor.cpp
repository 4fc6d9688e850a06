// Cursors and icons: the system's shapes, a module's shared ones, and the current cursor.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/handle_table.h"
#include "resources/templates.h"
#include "user/cursor_shared_resource.h"
#include "vlplatform/ui_state.h"

namespace {

using platform::HandleKind;

// Hands out 16-bit handles for cursors and icons, and keeps the current cursor and the display
// count. Loads of both kinds go through Load, which looks for a shared handle before it makes a
// Shape; destroys go through Destroy, which counts the loads back down. The handle table owns the
// shapes, while the registry maps keys to handle numbers only, so a freed shape has to leave both.
// One non-recursive mutex guards the registry, so code that holds it must not call GetCursor, Load
// or anything else that locks it.
struct Shape : platform::HandleObject {
  bool icon = false;
  bool system = false;
  std::string name;
  HINSTANCE module{};
  std::string key;  // under which a module's shape is shared; empty for system shapes
  // Stays 0 for system shapes, which are not counted; a module's shape starts at 1.
  int loads = 0;
  platform::res::CursorImage image;
};

struct SystemShape {
  WORD id;
  const char* name;
  int hotX, hotY;  // on the 32 x 32 cursor
};

constexpr SystemShape kSystemCursors[] = {
    {32512, "IDC_ARROW", 0, 0},    {32513, "IDC_IBEAM", 16, 16},    {32514, "IDC_WAIT", 16, 16},
    {32515, "IDC_CROSS", 16, 16},  {32516, "IDC_UPARROW", 16, 0},   {32640, "IDC_SIZE", 16, 16},
    {32641, "IDC_ICON", 16, 16},   {32642, "IDC_SIZENWSE", 16, 16}, {32643, "IDC_SIZENESW", 16, 16},
    {32644, "IDC_SIZEWE", 16, 16}, {32645, "IDC_SIZENS", 16, 16},
};

// Ids overlap with the cursor table (32512 is in both), so a lookup has to say which kind it
// wants.
constexpr SystemShape kSystemIcons[] = {
    {32512, "IDI_APPLICATION", 0, 0}, {32513, "IDI_HAND", 0, 0},     {32514, "IDI_QUESTION", 0, 0},
    {32515, "IDI_EXCLAMATION", 0, 0}, {32516, "IDI_ASTERISK", 0, 0},
};

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, uint16_t> shared;  // module shapes and system shapes
  HCURSOR current{};
  int displayCount = 0;
};

// Allocated once and never deleted, so it can still be used while other statics are torn down at
// exit.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

HandleKind KindOf(bool icon) { return icon ? HandleKind::Icon : HandleKind::Cursor; }

Shape* GetShape(uint16_t h, bool icon) {
  return static_cast<Shape*>(platform::LookupHandle(h, KindOf(icon)));
}

// Only a numeric id can match; a text name answers null here and is then looked for as a module
// resource.
const SystemShape* FindSystem(LPCSTR name, bool icon) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  WORD id = LOWORD(reinterpret_cast<uintptr_t>(name));
  if (icon) {
    for (const SystemShape& s : kSystemIcons)
      if (s.id == id) return &s;
  } else {
    for (const SystemShape& s : kSystemCursors)
      if (s.id == id) return &s;
  }
  return nullptr;
}

// A number is shown as "#12"; a text keeps its own case, unlike in the sharing key, which is
// upper-cased.
std::string DisplayName(LPCSTR name) {
  platform::res::Name n(name);
  return n.isNumber ? "#" + std::to_string(n.number) : n.text;
}

// Each system shape and each module shape is made once and the same handle answered after;
// a module's shape counts its loads so that the last destroy frees it.
uint16_t Load(HINSTANCE instance, LPCSTR name, bool icon) {
  if (!name) return 0;
  const SystemShape* sys = instance == HINSTANCE{} ? FindSystem(name, icon) : nullptr;
  // The leading letter keeps a cursor and an icon of the same name apart: cursor 12 of module 5
  // gets "C5:#12", the icon "I5:#12", and the system arrow "Csystem:32512".
  std::string key =
      std::string(icon ? "I" : "C") +
      (sys ? "system:" + std::to_string(sys->id) : platform::shared_res::Key(instance, name));
  Registry& r = registry();
  {
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.shared.find(key);
    if (it != r.shared.end()) {
      if (Shape* s = GetShape(it->second, icon)) {
        if (!s->system) s->loads++;
        return it->second;
      }
      // The handle no longer leads to a shape of this kind, so the stale entry goes and the shape
      // is made afresh below.
      r.shared.erase(it);
    }
  }
  auto shape = std::make_unique<Shape>();
  shape->icon = icon;
  if (sys) {
    shape->system = true;
    shape->name = sys->name;
    shape->image.width = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
    shape->image.height = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
    shape->image.hotX = sys->hotX;
    shape->image.hotY = sys->hotY;
  } else {
    auto image = platform::res::LoadCursorImage(instance, name, icon);
    // Nothing has been registered yet, so a failed load leaves no trace and a later call tries
    // again.
    if (!image) return 0;
    shape->image = std::move(*image);
    shape->name = DisplayName(name);
    shape->module = instance;
    shape->key = key;
    shape->loads = 1;
  }
  uint16_t h = platform::AllocHandle(KindOf(icon), std::move(shape));
  // A zero handle is not recorded, so the next load starts over.
  if (h) {
    std::lock_guard<std::mutex> g(r.lock);
    r.shared[key] = h;
  }
  return h;
}

// System shapes are never destroyed (FALSE); a module's goes with its last load.
BOOL Destroy(uint16_t h, bool icon) {
  // Declared before the guard so that it is destroyed after it: the shape's destructor runs with
  // the lock already released.
  std::unique_ptr<platform::HandleObject> gone;
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  Shape* s = GetShape(h, icon);
  if (!s || s->system) return FALSE;
  // After two loads the first destroy takes the count from 2 to 1 and stops here; the second
  // reaches 0 and frees the shape.
  if (--s->loads > 0) return TRUE;
  auto it = r.shared.find(s->key);
  // The entry is erased only if it still names this handle, so another handle stored under the
  // same key stays shared.
  if (it != r.shared.end() && it->second == h) r.shared.erase(it);
  // Without this GetCursor would go on answering a freed handle. Icons are never current, so they
  // skip it.
  if (!icon && HandleValue(r.current) == h) r.current = HCURSOR{};
  gone = platform::ReleaseHandle(h, KindOf(icon));
  return TRUE;
}

platform::ui::CursorInfo Describe(uint16_t h, bool icon) {
  platform::ui::CursorInfo info;
  Shape* s = GetShape(h, icon);
  // A handle of the wrong kind also ends here, before valid is set.
  if (!s) return info;
  info.valid = true;
  info.system = s->system;
  info.name = s->name;
  info.module = s->module;
  info.width = s->image.width;
  info.height = s->image.height;
  info.hotX = s->image.hotX;
  info.hotY = s->image.hotY;
  return info;
}

}  // namespace

namespace platform::ui {

CursorInfo DescribeCursor(HCURSOR cursor) { return Describe(HandleValue(cursor), false); }

CursorInfo DescribeIcon(HICON icon) { return Describe(HandleValue(icon), true); }

std::string CurrentCursorName() {
  HCURSOR current = GetCursor();
  return current == HCURSOR{} ? std::string() : DescribeCursor(current).name;
}

int CursorDisplayCount() {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  return r.displayCount;
}

}  // namespace platform::ui

extern "C" {

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  return static_cast<HCURSOR>(Load(instance, name, false));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  return static_cast<HICON>(Load(instance, name, true));
}

BOOL DestroyCursor(HCURSOR cursor) { return Destroy(HandleValue(cursor), false); }

BOOL DestroyIcon(HICON icon) { return Destroy(HandleValue(icon), true); }

// Null hides the shape; a handle that is no cursor changes nothing and answers null.
HCURSOR SetCursor(HCURSOR cursor) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  if (cursor != HCURSOR{} && !GetShape(HandleValue(cursor), false)) return HCURSOR{};
  HCURSOR previous = r.current;
  r.current = cursor;
  return previous;
}

HCURSOR GetCursor() {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  return r.current;
}

// Answers the new count, not the old one: from 0, one hide gives -1 and a show brings it back to
// 0.
int ShowCursor(BOOL show) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.displayCount += show ? 1 : -1;
  return r.displayCount;
}

}  // extern "C"
