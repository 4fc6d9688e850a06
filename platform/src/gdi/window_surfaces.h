// What GDI keeps for each window: its own surface of the window's size (so a picture of a
// window never depends on what overlaps it), its own DC (CS_OWNDC), its drawing log, and
// the DCs of CS_CLASSDC classes.
#pragma once

#include <memory>
#include <vector>

#include "gdi/dc.h"

namespace platform::gdi {

struct WindowGeometry {
  bool valid = false;
  int width = 0, height = 0;     // the window rectangle's size
  int clientX = 0, clientY = 0;  // the client area's top-left within the window
  int clientWidth = 0, clientHeight = 0;
  int screenX = 0, screenY = 0;  // the window's top-left on the screen
};
WindowGeometry GeometryOf(HWND hwnd);

// A window's pixels: its surface and the part of the window (window coordinates) the surface
// holds. That is the whole window, unless the window is larger than a surface may be: then
// only the part that can be seen (within its parents' client areas and the screen), and
// nothing at all when even that is too large.
struct WindowPixels {
  std::shared_ptr<Surface> surface;
  IRect area;
};
// The window's pixels at its present size and place: made on first use, remade (keeping the
// pixels that still fit) when they changed. A null surface for a dead window.
WindowPixels WindowSurface(HWND hwnd);

// Brings a window DC up to date with its window: surface, origin, visible part, depth, log.
void RefreshWindowDC(DC& dc);

// The window's drawing log while it logs, else null.
std::shared_ptr<std::vector<DrawLogEntry>> WindowLogOf(HWND hwnd);
// Starts (with an empty log) or stops logging the window's DCs; the log stays readable.
void SetWindowLogging(HWND hwnd, bool on);
std::vector<DrawLogEntry> WindowLogEntries(HWND hwnd);

// The window's own DC (CS_OWNDC), null when it has none yet; and its registration.
HDC OwnDCOf(HWND hwnd);
void SetOwnDC(HWND hwnd, HDC dc);
// The DC of a CS_CLASSDC class, keyed by the class atom and module.
HDC ClassDCOf(ATOM atom, HINSTANCE module);
void SetClassDC(ATOM atom, HINSTANCE module, HDC dc);
// Whether a DC is some window's own DC or a class's DC.
bool IsOwnOrClassDC(HDC dc);

// Drops what GDI keeps for the window and deletes its own DC. Windows that died without
// telling are dropped the same way by DropDeadWindows.
void ForgetWindow(HWND hwnd);
void DropDeadWindows();

}  // namespace platform::gdi
