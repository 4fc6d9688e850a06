// Window DCs: GetDC, GetWindowDC and ReleaseDC (own and class DCs included), the DCs of
// paints, and the default background and control colours.
#include "gdi/window_dcs.h"

#include "gdi/paint.h"
#include "gdi/screen.h"
#include "gdi/selection.h"
#include "gdi/window_surfaces.h"

using namespace platform;
using namespace platform::gdi;

namespace {

HDC NewWindowDC(HWND hwnd, bool nonClient) {
  auto dc = std::make_unique<DC>();
  dc->kind = DCKind::Window;
  dc->window = hwnd;
  dc->nonClient = nonClient;
  dc->caps = ScreenCaps();
  dc->colorBits = dc->deviceBits = ScreenDepth();
  return NewDC(std::move(dc));
}

HDC NewScreenDC() {
  auto dc = std::make_unique<DC>();
  dc->kind = DCKind::Display;
  dc->caps = ScreenCaps();
  dc->colorBits = dc->deviceBits = ScreenDepth();
  dc->surface = ScreenSurface();
  dc->fromGetDC = true;
  return NewDC(std::move(dc));
}

UINT ClassStyle(HWND hwnd) { return GetClassWord(hwnd, GCW_STYLE); }

// The DC a CS_OWNDC window keeps, or its CS_CLASSDC class shares (taken over by the
// window asking); null for other windows.
HDC KeptDC(HWND hwnd) {
  UINT style = ClassStyle(hwnd);
  if (style & CS_OWNDC) {
    HDC own = OwnDCOf(hwnd);
    if (LookupDC(own)) return own;
    own = NewWindowDC(hwnd, false);
    if (DC* d = LookupDC(own)) d->classOrOwn = true;
    SetOwnDC(hwnd, own);
    return own;
  }
  if (style & CS_CLASSDC) {
    ATOM atom = GetClassWord(hwnd, GCW_ATOM);
    auto module = static_cast<HINSTANCE>(GetClassWord(hwnd, GCW_HMODULE));
    HDC shared = ClassDCOf(atom, module);
    DC* d = Lookup<DC>(shared, HandleKind::DC);
    if (!d) {
      shared = NewWindowDC(hwnd, false);
      d = Lookup<DC>(shared, HandleKind::DC);
      if (!d) return HDC{};
      d->classOrOwn = true;
      SetClassDC(atom, module, shared);
    }
    d->window = hwnd;
    RefreshWindowDC(*d);
    return shared;
  }
  return HDC{};
}

}  // namespace

namespace platform::gdi {

HDC MakePaintDC(HWND hwnd, const RECT& update) {
  if (!IsWindow(hwnd)) return HDC{};
  DropDeadWindows();
  RegionShape area =
      RegionShape::FromRect(IRect{update.left, update.top, update.right, update.bottom});
  HDC dc = KeptDC(hwnd);
  if (dc == HDC{}) {
    dc = NewWindowDC(hwnd, false);
    if (DC* d = Lookup<DC>(dc, HandleKind::DC)) d->paintDC = true;
  }
  DC* d = Lookup<DC>(dc, HandleKind::DC);
  if (!d) return HDC{};
  d->paintArea = std::move(area);
  RefreshWindowDC(*d);
  return dc;
}

void ReleasePaintDC(HDC dc) {
  DC* d = Lookup<DC>(dc, HandleKind::DC);
  if (!d || d->kind != DCKind::Window) return;
  if (d->classOrOwn) {
    d->paintArea.reset();
    return;
  }
  if (d->paintDC) DestroyDC(dc);
}

BOOL EraseBackground(HWND hwnd, HDC dc) {
  WORD background = GetClassWord(hwnd, GCW_HBRBACKGROUND);
  if (background == 0) return FALSE;
  HBRUSH brush = BrushFromArgument(static_cast<HBRUSH>(background));
  if (!LookupGdi<Brush>(brush, HandleKind::Brush)) return FALSE;
  DC* d = LookupDC(dc);
  if (!d) return FALSE;
  RECT client{};
  GetClientRect(hwnd, &client);
  // The client area in the DC's device units, whatever its mapping mode.
  IRect area{client.left, client.top, client.right, client.bottom};
  if (d->kind == DCKind::Window && d->nonClient) {
    WindowGeometry g = GeometryOf(hwnd);
    area = IRect{g.clientX, g.clientY, g.clientX + g.clientWidth, g.clientY + g.clientHeight};
  }
  PatternFill(*d, RegionShape::FromRect(area), BrushPaint(*d, brush), PATCOPY);
  LogCall(*d, "FillRect", {area.left, area.top, area.right, area.bottom});
  return TRUE;
}

// Windows 3.1's defaults: scroll bars in the scroll-bar colour with black on white, every
// other control in the window colours.
HBRUSH DefaultCtlColor(HDC dc, int ctlType) {
  if (ctlType == CTLCOLOR_SCROLLBAR) {
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    return SysColorBrush(COLOR_SCROLLBAR);
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return SysColorBrush(COLOR_WINDOW);
}

void WindowDestroyed(HWND hwnd) { ForgetWindow(hwnd); }

}  // namespace platform::gdi

extern "C" {

// Null is the screen. A CS_OWNDC window answers its own DC, state kept from the last use;
// a CS_CLASSDC window its class's DC; any other a fresh DC with default state.
HDC GetDC(HWND hwnd) {
  if (hwnd == HWND{}) return NewScreenDC();
  if (!IsWindow(hwnd)) return HDC{};
  DropDeadWindows();
  if (HDC kept = KeptDC(hwnd); kept != HDC{}) return kept;
  HDC dc = NewWindowDC(hwnd, false);
  if (DC* d = Lookup<DC>(dc, HandleKind::DC)) d->fromGetDC = true;
  return dc;
}

// The whole window, frame included: the DC's origin is the window's top-left corner.
HDC GetWindowDC(HWND hwnd) {
  if (hwnd == HWND{}) return NewScreenDC();
  if (!IsWindow(hwnd)) return HDC{};
  DropDeadWindows();
  HDC dc = NewWindowDC(hwnd, true);
  if (DC* d = Lookup<DC>(dc, HandleKind::DC)) d->fromGetDC = true;
  return dc;
}

// Answers 1 when the DC was released (an own or class DC stays, and answers 1), 0 for a DC
// that did not come from GetDC or GetWindowDC of that window.
int ReleaseDC(HWND hwnd, HDC dc) {
  DC* d = Lookup<DC>(dc, HandleKind::DC);
  if (!d) return 0;
  if (d->classOrOwn) return 1;
  if (!d->fromGetDC) return 0;
  if (d->kind == DCKind::Window && d->window != hwnd) return 0;
  if (d->kind == DCKind::Display && hwnd != HWND{}) return 0;
  return DestroyDC(dc) ? 1 : 0;
}

}  // extern "C"
