// Window classes. A class is named by a global atom (names without regard to case); a local
// class is found only from its own instance, a CS_GLOBALCLASS one from any.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "user/window_record.h"

namespace platform::window {

namespace {

struct Classes {
  std::mutex lock;
  std::vector<std::shared_ptr<WindowClass>> list;
};

Classes& classes() {
  static Classes* c = new Classes;
  return *c;
}

// The atom a class name stands for; 0 when no class could have it.
ATOM AtomOfName(LPCSTR name) {
  if (!name) return 0;
  if (IS_INTRESOURCE(name)) return LOWORD(reinterpret_cast<uintptr_t>(name));
  if (!*name) return 0;
  return GlobalFindAtom(name);
}

bool IsGlobal(const WindowClass& c) { return (c.style & CS_GLOBALCLASS) != 0; }

std::shared_ptr<WindowClass> FindLocked(Classes& c, ATOM atom, HINSTANCE instance) {
  if (atom == 0) return nullptr;
  for (auto& cls : c.list) {
    if (cls->atom == atom && !IsGlobal(*cls) && cls->instance == instance) return cls;
  }
  for (auto& cls : c.list) {
    if (cls->atom == atom && IsGlobal(*cls)) return cls;
  }
  return nullptr;
}

std::shared_ptr<WindowClass> ClassOf(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w ? w->cls : nullptr;
}

// Extra bytes above this are refused, as the 16-bit local heap would have refused them.
constexpr int kMaxExtraBytes = 4096;

}  // namespace

std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
  ATOM atom = AtomOfName(name);
  Classes& c = classes();
  std::lock_guard<std::mutex> g(c.lock);
  return FindLocked(c, atom, instance);
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpfnWndProc || !wc->lpszClassName) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > kMaxExtraBytes ||
      wc->cbWndExtra > kMaxExtraBytes)
    return 0;
  auto cls = std::make_shared<WindowClass>();
  if (IS_INTRESOURCE(wc->lpszClassName)) {
    cls->atom = LOWORD(reinterpret_cast<uintptr_t>(wc->lpszClassName));
    if (cls->atom == 0) return 0;
    if (cls->atom >= 0xC000) {
      char name[256];
      if (!GlobalGetAtomName(cls->atom, name, sizeof name)) return 0;
      cls->atom = GlobalAddAtom(name);  // the class holds its own use of the atom
      cls->name = name;
    } else {
      cls->name = "#" + std::to_string(cls->atom);
    }
  } else {
    if (!*wc->lpszClassName) return 0;
    cls->name = wc->lpszClassName;
    cls->atom = GlobalAddAtom(wc->lpszClassName);
    if (cls->atom == 0) return 0;
  }
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  if (wc->lpszMenuName) {
    cls->hasMenu = true;
    if (IS_INTRESOURCE(wc->lpszMenuName)) {
      cls->menuIsId = true;
      cls->menuId = LOWORD(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
    } else {
      cls->menuName = wc->lpszMenuName;
    }
  }
  cls->cbClsExtra = wc->cbClsExtra;
  cls->cbWndExtra = wc->cbWndExtra;
  cls->extra = ExtraBytes(wc->cbClsExtra);

  Classes& c = classes();
  std::lock_guard<std::mutex> g(c.lock);
  // A second class of the same name for this instance, or beside a global one, is refused.
  if (FindLocked(c, cls->atom, cls->instance) ||
      ((cls->style & CS_GLOBALCLASS) &&
       std::any_of(c.list.begin(), c.list.end(),
                   [&](const auto& o) { return o->atom == cls->atom; }))) {
    if (cls->atom >= 0xC000) GlobalDeleteAtom(cls->atom);
    return 0;
  }
  c.list.push_back(cls);
  return cls->atom;
}

// Fails while windows of the class live.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
  ATOM atom = AtomOfName(className);
  Classes& c = classes();
  std::shared_ptr<WindowClass> gone;
  {
    std::lock_guard<std::mutex> g(c.lock);
    auto found = FindLocked(c, atom, instance);
    // A global class is unregistered only by the instance that registered it.
    if (!found || found->instance != instance || found->liveWindows > 0) return FALSE;
    c.list.erase(std::find(c.list.begin(), c.list.end(), found));
    gone = found;
  }
  if (gone->atom >= 0xC000) GlobalDeleteAtom(gone->atom);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
  if (!wc) return FALSE;
  std::shared_ptr<WindowClass> cls = FindClass(className, instance);
  if (!cls) return FALSE;
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->cbClsExtra = cls->cbClsExtra;
  wc->cbWndExtra = cls->cbWndExtra;
  wc->hInstance = cls->instance;
  wc->hIcon = cls->icon;
  wc->hCursor = cls->cursor;
  wc->hbrBackground = cls->background;
  wc->lpszMenuName = cls->MenuNamePtr();
  // The name as asked for, as Windows answers it.
  wc->lpszClassName = className;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  std::shared_ptr<WindowClass> cls = ClassOf(hwnd);
  if (!cls || !buffer || size <= 0) return 0;
  size_t n = std::min(cls->name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, cls->name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

WORD GetClassWord(HWND hwnd, int index) {
  std::shared_ptr<WindowClass> cls = ClassOf(hwnd);
  if (!cls) return 0;
  switch (index) {
    case GCW_HBRBACKGROUND:
      return HandleValue(cls->background);
    case GCW_HCURSOR:
      return HandleValue(cls->cursor);
    case GCW_HICON:
      return HandleValue(cls->icon);
    case GCW_HMODULE:
      return HandleValue(cls->instance);
    case GCW_CBWNDEXTRA:
      return static_cast<WORD>(cls->cbWndExtra);
    case GCW_CBCLSEXTRA:
      return static_cast<WORD>(cls->cbClsExtra);
    case GCW_STYLE:
      return static_cast<WORD>(cls->style);
    case GCW_ATOM:
      return cls->atom;
    default: {
      WORD value = 0;
      return cls->extra.GetWord(index, value) ? value : 0;
    }
  }
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  std::shared_ptr<WindowClass> cls = ClassOf(hwnd);
  if (!cls) return 0;
  WORD previous = GetClassWord(hwnd, index);
  switch (index) {
    case GCW_HBRBACKGROUND:
      cls->background = static_cast<HBRUSH>(value);
      break;
    case GCW_HCURSOR:
      cls->cursor = static_cast<HCURSOR>(value);
      break;
    case GCW_HICON:
      cls->icon = static_cast<HICON>(value);
      break;
    case GCW_HMODULE:
      cls->instance = static_cast<HINSTANCE>(value);
      break;
    // The keeping of global classes depends on the style's CS_GLOBALCLASS; it stays as it
    // was registered, as the class list was sorted by it.
    case GCW_STYLE:
      cls->style = (cls->style & CS_GLOBALCLASS) | (value & ~CS_GLOBALCLASS);
      break;
    case GCW_CBWNDEXTRA:
    case GCW_CBCLSEXTRA:
    case GCW_ATOM:
      return 0;  // fixed when the class was registered
    default: {
      WORD old = 0;
      return cls->extra.SetWord(index, value, old) ? old : 0;
    }
  }
  return previous;
}

LONG_PTR GetClassLong(HWND hwnd, int index) {
  std::shared_ptr<WindowClass> cls = ClassOf(hwnd);
  if (!cls) return 0;
  switch (index) {
    case GCL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(cls->proc);
    case GCL_MENUNAME:
      return reinterpret_cast<LONG_PTR>(cls->MenuNamePtr());
    default: {
      LONG_PTR value = 0;
      return cls->extra.GetLong(index, value) ? value : 0;
    }
  }
}

LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) {
  std::shared_ptr<WindowClass> cls = ClassOf(hwnd);
  if (!cls) return 0;
  switch (index) {
    case GCL_WNDPROC: {
      if (value == 0) return 0;  // a class without a procedure could not run a window
      LONG_PTR previous = reinterpret_cast<LONG_PTR>(cls->proc);
      cls->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    }
    case GCL_MENUNAME: {
      // The previous name pointer would dangle once replaced: answer 0, as the call's value
      // is only success there.
      LPCSTR name = reinterpret_cast<LPCSTR>(value);
      cls->hasMenu = name != nullptr;
      cls->menuIsId = name && IS_INTRESOURCE(name);
      cls->menuId = cls->menuIsId ? LOWORD(reinterpret_cast<uintptr_t>(name)) : 0;
      cls->menuName = name && !cls->menuIsId ? name : "";
      return 0;
    }
    default: {
      LONG_PTR previous = 0;
      return cls->extra.SetLong(index, value, previous) ? previous : 0;
    }
  }
}

}  // extern "C"
