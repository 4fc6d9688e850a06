// Per-window surfaces, own DCs, class DCs and logs.
#include "gdi/window_surfaces.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>

#include "gdi/screen.h"
#include "user/window_internal.h"

namespace platform::gdi {

namespace {

struct WindowRecord {
  std::shared_ptr<Surface> surface;
  IRect area;  // the part of the window the surface holds, in window coordinates
  HDC ownDC{};
  std::shared_ptr<std::vector<DrawLogEntry>> log;  // the log, kept after logging stops
  bool logging = false;
};

struct Registry {
  std::mutex lock;
  std::unordered_map<uint16_t, WindowRecord> windows;
  std::map<std::pair<ATOM, uint16_t>, HDC> classDCs;
};

Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

WindowGeometry GeometryOf(HWND hwnd) {
  WindowGeometry g;
  RECT wr{}, cr{};
  if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &wr) || !GetClientRect(hwnd, &cr)) return g;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  g.valid = true;
  g.width = std::max(0, wr.right - wr.left);
  g.height = std::max(0, wr.bottom - wr.top);
  g.screenX = wr.left;
  g.screenY = wr.top;
  g.clientX = origin.x - wr.left;
  g.clientY = origin.y - wr.top;
  g.clientWidth = std::max(0, cr.right - cr.left);
  g.clientHeight = std::max(0, cr.bottom - cr.top);
  return g;
}

namespace {

// The part of a window that can be seen, in window coordinates: within the client areas of
// its parents and within the screen.
IRect SeenPart(HWND hwnd, const WindowGeometry& g) {
  IRect seen{g.screenX, g.screenY, g.screenX + g.width, g.screenY + g.height};
  HWND child = hwnd;
  for (int depth = 0; depth < 64 && !seen.Empty(); ++depth) {
    if (!(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & WS_CHILD)) break;
    HWND parent = GetParent(child);
    WindowGeometry pg = GeometryOf(parent);
    if (!pg.valid) break;
    int left = pg.screenX + pg.clientX, top = pg.screenY + pg.clientY;
    seen = seen.And(IRect{left, top, left + pg.clientWidth, top + pg.clientHeight});
    child = parent;
  }
  seen = seen.And(IRect{0, 0, window::ScreenWidth(), window::ScreenHeight()});
  if (seen.Empty()) return IRect{};
  return IRect{seen.left - g.screenX, seen.top - g.screenY, seen.right - g.screenX,
               seen.bottom - g.screenY};
}

// What a window's surface holds: all of it when it fits, else what can be seen, else nothing.
IRect HeldPart(HWND hwnd, const WindowGeometry& g) {
  if (SurfaceFits(g.width, g.height)) return IRect{0, 0, g.width, g.height};
  IRect seen = SeenPart(hwnd, g);
  if (!SurfaceFits(seen.right - seen.left, seen.bottom - seen.top)) return IRect{};
  return seen;
}

WindowPixels SurfaceFor(HWND hwnd, const WindowGeometry& g) {
  IRect area = HeldPart(hwnd, g);
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  WindowRecord& rec = r.windows[HandleValue(hwnd)];
  if (!rec.surface || !(rec.area == area)) {
    std::shared_ptr<Surface> fresh;
    try {
      fresh = std::make_shared<Surface>(area.right - area.left, area.bottom - area.top, 0xFFFFFF);
    } catch (const std::bad_alloc&) {
      fresh = std::make_shared<Surface>();  // not to be had: the window draws nothing
      area = IRect{};
    }
    if (rec.surface) {
      // The pixels both hold stay where they are in the window.
      IRect kept = area.And(rec.area);
      for (int y = kept.top; y < kept.bottom; ++y) {
        std::copy_n(rec.surface->Row(y - rec.area.top) + (kept.left - rec.area.left),
                    kept.right - kept.left, fresh->Row(y - area.top) + (kept.left - area.left));
      }
    }
    rec.surface = std::move(fresh);
    rec.area = area;
  }
  return WindowPixels{rec.surface, rec.area};
}

}  // namespace

WindowPixels WindowSurface(HWND hwnd) {
  WindowGeometry g = GeometryOf(hwnd);
  if (!g.valid) return WindowPixels{};
  return SurfaceFor(hwnd, g);
}

void RefreshWindowDC(DC& dc) {
  WindowGeometry g = GeometryOf(dc.window);
  if (!g.valid) return;  // the window is gone: the DC keeps drawing on its last surface
  WindowPixels held = SurfaceFor(dc.window, g);
  dc.surface = held.surface;
  IRect area =
      dc.nonClient ? IRect{0, 0, g.width, g.height} : IRect{0, 0, g.clientWidth, g.clientHeight};
  // The DC's (0, 0) is the window's or the client area's top-left; the surface begins at the
  // held part's top-left, and the DC draws within that part only.
  int x = dc.nonClient ? 0 : g.clientX, y = dc.nonClient ? 0 : g.clientY;
  dc.originX = x - held.area.left;
  dc.originY = y - held.area.top;
  area = area.And(
      IRect{held.area.left - x, held.area.top - y, held.area.right - x, held.area.bottom - y});
  RegionShape visible = RegionShape::FromRect(area);
  if (dc.paintArea) {
    RegionShape paint = *dc.paintArea;
    if (dc.nonClient) paint.Offset(g.clientX, g.clientY);
    visible = RegionShape::Combine(visible, paint, RGN_AND);
  }
  dc.visible = std::move(visible);
  // The screen's depth and size may have changed since the DC was made.
  dc.caps = ScreenCaps();
  dc.colorBits = dc.deviceBits = ScreenDepth();
  if (!dc.ownLog) {
    dc.log = WindowLogOf(dc.window);
    dc.logging = dc.log != nullptr;
  }
}

std::shared_ptr<std::vector<DrawLogEntry>> WindowLogOf(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto it = r.windows.find(HandleValue(hwnd));
  if (it == r.windows.end() || !it->second.logging) return nullptr;
  return it->second.log;
}

void SetWindowLogging(HWND hwnd, bool on) {
  if (on && !IsWindow(hwnd)) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  if (!on) {
    auto it = r.windows.find(HandleValue(hwnd));
    if (it != r.windows.end()) it->second.logging = false;
    return;
  }
  WindowRecord& rec = r.windows[HandleValue(hwnd)];
  rec.log = std::make_shared<std::vector<DrawLogEntry>>();
  rec.logging = true;
}

std::vector<DrawLogEntry> WindowLogEntries(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto it = r.windows.find(HandleValue(hwnd));
  if (it == r.windows.end() || !it->second.log) return {};
  return *it->second.log;
}

HDC OwnDCOf(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto it = r.windows.find(HandleValue(hwnd));
  return it == r.windows.end() ? HDC{} : it->second.ownDC;
}

void SetOwnDC(HWND hwnd, HDC dc) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.windows[HandleValue(hwnd)].ownDC = dc;
}

HDC ClassDCOf(ATOM atom, HINSTANCE module) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto it = r.classDCs.find({atom, HandleValue(module)});
  return it == r.classDCs.end() ? HDC{} : it->second;
}

void SetClassDC(ATOM atom, HINSTANCE module, HDC dc) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.classDCs[{atom, HandleValue(module)}] = dc;
}

bool IsOwnOrClassDC(HDC dc) {
  if (dc == HDC{}) return false;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  for (const auto& [value, rec] : r.windows) {
    if (rec.ownDC == dc) return true;
  }
  for (const auto& [key, classDC] : r.classDCs) {
    if (classDC == dc) return true;
  }
  return false;
}

void ForgetWindow(HWND hwnd) {
  HDC own{};
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.lock);
    auto it = r.windows.find(HandleValue(hwnd));
    if (it == r.windows.end()) return;
    own = it->second.ownDC;
    r.windows.erase(it);
  }
  if (own != HDC{}) DestroyDC(own);
}

void DropDeadWindows() {
  std::vector<HWND> known;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.lock);
    for (const auto& [value, rec] : r.windows) known.push_back(static_cast<HWND>(value));
  }
  for (HWND hwnd : known) {
    if (!IsWindow(hwnd)) ForgetWindow(hwnd);
  }
}

}  // namespace platform::gdi
