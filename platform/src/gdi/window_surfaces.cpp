// Per-window surfaces, own DCs, class DCs and logs.
#include "gdi/window_surfaces.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>

#include "gdi/screen.h"

namespace platform::gdi {

namespace {

struct WindowRecord {
  std::shared_ptr<Surface> surface;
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

std::shared_ptr<Surface> SurfaceFor(HWND hwnd, const WindowGeometry& g) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  WindowRecord& rec = r.windows[HandleValue(hwnd)];
  if (!rec.surface || rec.surface->width != g.width || rec.surface->height != g.height) {
    std::shared_ptr<Surface> fresh;
    try {
      fresh = std::make_shared<Surface>(g.width, g.height, 0xFFFFFF);
    } catch (const std::bad_alloc&) {
      fresh = std::make_shared<Surface>();  // too large to hold: the window draws nothing
    }
    if (rec.surface) {
      int w = std::min(fresh->width, rec.surface->width);
      int h = std::min(fresh->height, rec.surface->height);
      for (int y = 0; y < h; ++y) std::copy_n(rec.surface->Row(y), w, fresh->Row(y));
    }
    rec.surface = std::move(fresh);
  }
  return rec.surface;
}

}  // namespace

std::shared_ptr<Surface> WindowSurface(HWND hwnd) {
  WindowGeometry g = GeometryOf(hwnd);
  if (!g.valid) return nullptr;
  return SurfaceFor(hwnd, g);
}

void RefreshWindowDC(DC& dc) {
  WindowGeometry g = GeometryOf(dc.window);
  if (!g.valid) return;  // the window is gone: the DC keeps drawing on its last surface
  dc.surface = SurfaceFor(dc.window, g);
  IRect area =
      dc.nonClient ? IRect{0, 0, g.width, g.height} : IRect{0, 0, g.clientWidth, g.clientHeight};
  dc.originX = dc.nonClient ? 0 : g.clientX;
  dc.originY = dc.nonClient ? 0 : g.clientY;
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
