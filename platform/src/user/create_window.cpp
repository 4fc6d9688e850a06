// CreateWindow: WM_GETMINMAXINFO (windows that can be sized or are overlapped), WM_NCCREATE
// (FALSE fails the creation), WM_NCCALCSIZE, WM_CREATE (-1 destroys the window again),
// WM_SIZE and WM_MOVE, WM_PARENTNOTIFY, then for WS_VISIBLE the show. A failed creation
// answers null and leaves no window behind.
#include <algorithm>
#include <atomic>

#include "user/destroy_internal.h"
#include "user/rect_math.h"
#include "user/window_internal.h"
#include "user/window_ops.h"
#include "user/window_record.h"
#include "vlplatform/faults.h"

namespace platform::window {

namespace {

// Builds a window record, registers it, then sends the creation messages in order, each of which
// can change the outcome. Handlers may destroy the window at any step, so it is tested again after
// the sends, while a shared_ptr keeps the record itself readable. Styles that show, minimize or
// maximize the window are held back until the creation messages have succeeded. The cascade
// counter is shared by all threads.
std::atomic<int> g_cascade{0};

// Overlapped windows given CW_USEDEFAULT cascade down from the top-left corner and take
// three quarters of the screen; child and popup windows get 0.
void DefaultPlacement(bool overlapped, int& x, int& y, int& cx, int& cy) {
  if (!overlapped) {
    // A default x or width decides for its pair: the y or height passed with it is ignored.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
    return;
  }
  if (x == CW_USEDEFAULT) {
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // With a step of 24, the third default window lands at (48, 48), and the ninth starts again at
    // (0, 0).
    int n = g_cascade.fetch_add(1) % 8;
    x = y = n * step;
  }
  if (cx == CW_USEDEFAULT) {
    // On a 640 x 480 screen this gives 480 x 360.
    cx = ScreenWidth() * 3 / 4;
    cy = ScreenHeight() * 3 / 4;
  }
}

}  // namespace

}  // namespace platform::window

using namespace platform::window;

extern "C" {

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  if (platform::faults::ShouldFail(platform::faults::Fault::CreateWindow)) return HWND{};
  std::shared_ptr<WindowClass> cls = FindClass(className, instance);
  if (!cls) return HWND{};
  Window* parentWindow = nullptr;
  if (parent != HWND{}) {
    parentWindow = Get(parent);
    if (!parentWindow) return HWND{};
  }
  bool child = (style & WS_CHILD) != 0;
  if (child && !parentWindow) return HWND{};
  HWND desktop = DesktopHandle();
  if (desktop == HWND{}) return HWND{};

  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  w->exStyle = exStyle;
  w->instance = instance;
  w->extra = ExtraBytes(cls->cbWndExtra);
  w->thread = std::this_thread::get_id();
  w->queue = CurrentQueue();
  bool overlapped = !child && !(style & WS_POPUP);
  // An overlapped window always has a caption and border.
  if (overlapped) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  bool visible = (style & WS_VISIBLE) != 0;
  DWORD startState = style & (WS_MINIMIZE | WS_MAXIMIZE);
  // The record starts hidden and restored; the full style is still reported in the CREATESTRUCT
  // and applied at the end.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  bool classMenu = false;
  if (child) {
    w->parent = parent;
    // For a child window the menu argument carries its id, not a menu.
    w->id = HandleValue(menu);
  } else {
    w->parent = desktop;
    if (parentWindow) {
      // Ownership goes to the top-level window above the given parent; the desktop is not recorded
      // as an owner.
      Window* owner = TopLevelOf(parentWindow);
      w->owner = owner && !owner->isDesktop ? owner->hwnd : HWND{};
    }
    if (menu != HMENU{}) {
      w->id = HandleValue(menu);
    } else if (cls->hasMenu) {
      w->id = HandleValue(LoadMenu(cls->instance, cls->MenuNamePtr()));
      // Remembers that the menu was loaded here, which decides who frees it if creation fails.
      classMenu = w->id != 0;
    }
  }
  DefaultPlacement(overlapped, x, y, width, height);
  w->rect = MakeRect(x, y, x + std::max(width, 0), y + std::max(height, 0));
  w->client = w->rect;

  HWND hwnd = Register(w);
  if (hwnd == HWND{}) {
    // Registration failed, so no window will free the class menu loaded above.
    if (classMenu) DestroyMenu(static_cast<HMENU>(w->id));
    return HWND{};
  }
  // Counted only after registration, so the earlier failures have nothing to take back.
  cls->liveWindows++;
  PlaceInZOrder(*w, child ? HWND_BOTTOM : HWND_TOP);

  if ((style & WS_THICKFRAME) || overlapped) {
    MINMAXINFO mmi = DefaultMinMax(*w);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!IsWindow(hwnd)) return HWND{};
    // The handler has edited mmi in place. Only its maximum tracking size is applied: a width of
    // 900 with a maximum of 800 becomes 800, and a negative width becomes 0.
    width = std::min(std::max(width, 0), static_cast<int>(mmi.ptMaxTrackSize.x));
    height = std::min(std::max(height, 0), static_cast<int>(mmi.ptMaxTrackSize.y));
    w->rect.right = Saturate16(w->rect.left + width);
    w->rect.bottom = Saturate16(w->rect.top + height);
    w->client = w->rect;
  }

  // Filled after the limits are applied, so WM_NCCREATE and WM_CREATE report the adjusted size
  // rather than the one asked for.
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = static_cast<HMENU>(w->id);
  cs.hwndParent = parent;
  cs.cy = w->rect.bottom - w->rect.top;
  cs.cx = w->rect.right - w->rect.left;
  cs.y = w->rect.top;
  cs.x = w->rect.left;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // A menu the caller gave stays the caller's.
    if (!classMenu && !child) w->id = 0;
    // The handler may already have destroyed the window, in which case there is nothing left to
    // undo.
    if (IsWindow(hwnd)) FailCreation(w);
    return HWND{};
  }
  if (!IsWindow(hwnd)) return HWND{};
  // The handler works on a copy, which becomes the client area only if the window survives the
  // message.
  RECT r = w->rect;
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (!IsWindow(hwnd)) return HWND{};
  w->client = Normalized(r);

  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return HWND{};
  }
  if (!IsWindow(hwnd)) return HWND{};
  ReportSizeAndMove(hwnd, true, true);
  if (!IsWindow(hwnd)) return HWND{};
  if (startState) {
    // If both start states were given, minimizing wins.
    ChangeShowState(hwnd, (startState & WS_MINIMIZE) ? SW_MINIMIZE : SW_MAXIMIZE, false);
    if (!IsWindow(hwnd)) return HWND{};
  }
  if (child) NotifyParents(hwnd, WM_CREATE, nullptr);
  // Skipped when a handler has already made the window visible.
  if (visible && IsWindow(hwnd) && !(w->style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : HWND{};
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

}  // extern "C"
