// Window words and longs: the fixed fields at negative offsets and the class's window extra
// bytes from 0. A field outside the extra bytes answers 0 and changes nothing.
#include "user/window_ops.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

// The fields a word can reach; false for any other index.
bool GetFixedWord(const Window& w, int index, WORD& out) {
  switch (index) {
    case GWW_ID:
      out = w.id;
      return true;
    case GWW_HINSTANCE:
      out = HandleValue(w.instance);
      return true;
    case GWW_HWNDPARENT:
      out = HandleValue(GetParent(w.hwnd));
      return true;
    default:
      return false;
  }
}

// GWW_HWNDPARENT moves a child to another parent and gives any other window a new owner.
bool SetFixedWord(Window& w, int index, WORD value) {
  switch (index) {
    case GWW_ID:
      w.id = value;
      return true;
    case GWW_HINSTANCE:
      w.instance = static_cast<HINSTANCE>(value);
      return true;
    case GWW_HWNDPARENT:
      if (IsChildStyle(w)) {
        SetParent(w.hwnd, static_cast<HWND>(value));
      } else {
        HWND owner = static_cast<HWND>(value);
        Window* o = TopLevelOf(Get(owner));
        w.owner = o && o != &w ? o->hwnd : HWND{};
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

}  // namespace platform::window

using namespace platform::window;

extern "C" {

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  WORD value = 0;
  if (GetFixedWord(*w, index, value)) return value;
  return w->extra.GetWord(index, value) ? value : 0;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = Get(hwnd);
  if (!w || w->isDesktop) return 0;
  WORD previous = 0;
  if (GetFixedWord(*w, index, previous)) {
    SetFixedWord(*w, index, value);
    return previous;
  }
  return w->extra.SetWord(index, value, previous) ? previous : 0;
}

// Styles answer as unsigned 32-bit values. The word fields answer as words here too.
LONG_PTR GetWindowLong(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    default:
      break;
  }
  WORD word = 0;
  if (GetFixedWord(*w, index, word)) return word;
  LONG_PTR value = 0;
  return w->extra.GetLong(index, value) ? value : 0;
}

// Setting GWL_STYLE changes the bits only: SetWindowPos with SWP_FRAMECHANGED lays out the
// frame again, as in Windows. A null procedure is refused.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Get(hwnd);
  if (!w || w->isDesktop) return 0;
  LONG_PTR previous = 0;
  switch (index) {
    case GWL_WNDPROC:
      if (value == 0) return 0;
      previous = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWL_STYLE:
      previous = static_cast<LONG_PTR>(w->style);
      w->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      previous = static_cast<LONG_PTR>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return previous;
    default:
      break;
  }
  WORD word = 0;
  if (GetFixedWord(*w, index, word)) {
    SetFixedWord(*w, index, static_cast<WORD>(value));
    return word;
  }
  return w->extra.SetLong(index, value, previous) ? previous : 0;
}

}  // extern "C"
