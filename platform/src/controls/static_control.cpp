// The "Static" class: texts, icons, rectangles and frames. It never takes the focus or the
// mouse: hit tests fall through to the window beneath.
#include <memory>

#include "controls/attached_state.h"
#include "controls/control_classes.h"
#include "controls/control_notify.h"
#include "controls/static_paint.h"

namespace platform::controls {

namespace {

// The low four bits of the style are one type number, not separate flags, and the bits above them
// are options: a style of 0x82 is type 2, SS_RIGHT, with SS_NOPREFIX.
constexpr LONG_PTR kTypeMask = 0x0F;

struct StaticState : AttachedState {
  // Borrowed, like the font: the control destroys neither of them, not even when another takes its
  // place.
  HICON icon{};
  HFONT font{};
};

LONG_PTR TypeOf(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE) & kTypeMask; }

bool ShowsText(LONG_PTR t) {
  return t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT || t == SS_SIMPLE ||
         t == SS_LEFTNOWORDWRAP;
}

// An SS_ICON control's text names its icon in the module that made it; the control takes
// the icon's size, as Windows 3.1 sizes it.
void LoadIconNamed(HWND hwnd, StaticState& st, LPCSTR name) {
  // Empty text names no icon, so the present icon and size stay; the same holds when loading fails
  // below.
  if (!name || !*name) return;
  HINSTANCE module = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
  HICON icon = LoadIcon(module, name);
  if (icon == HICON{}) return;
  st.icon = icon;
  SetWindowPos(hwnd, HWND{}, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Handle(HWND hwnd, StaticState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && TypeOf(hwnd) == SS_ICON) LoadIconNamed(hwnd, st, cs->lpszName);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case STM_SETICON: {
      // The replaced icon is handed back to the sender, who can then put it back or dispose of it.
      HICON previous = st.icon;
      st.icon = static_cast<HICON>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return HandleValue(previous);
    }
    case STM_GETICON:
      return HandleValue(st.icon);
    case WM_SETTEXT: {
      // The default handling stores the new text first; an SS_ICON control then also loads the
      // icon that this text names.
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      if (TypeOf(hwnd) == SS_ICON) LoadIconNamed(hwnd, st, reinterpret_cast<LPCSTR>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      st.font = static_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return HandleValue(st.font);
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd, &ps);
      LONG_PTR t = TypeOf(hwnd);
      HBRUSH brush{};
      // Only texts and icons use the parent's brush and colours. Rectangles and frames are drawn
      // in system colours, so the parent is not asked and the brush stays null.
      if (ShowsText(t) || t == SS_ICON) brush = AskCtlColor(hwnd, dc, CTLCOLOR_STATIC);
      // The parent may destroy the control while answering the colour request. Drawing is then
      // skipped, but EndPaint still has to match BeginPaint.
      if (!st.gone) DrawStatic(hwnd, dc, st.icon, st.font, brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return StatefulWndProc<StaticState>(hwnd, msg, wParam, lParam, kStateOffset, Handle);
}

}  // namespace platform::controls
