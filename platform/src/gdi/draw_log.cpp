// The drawing log: what tests read of the calls made on a window's DCs or on one DC.
#include <cstdlib>

#include "gdi/dc.h"
#include "gdi/window_surfaces.h"

namespace platform::gdi {

DrawLogEntry* LogCall(DC& dc, const char* call, std::vector<int> deviceArgs, std::string text) {
  int pixels = dc.pixelsSinceLog;
  dc.pixelsSinceLog = 0;
  if (!dc.logging || !dc.log) return nullptr;
  DrawLogEntry entry;
  entry.call = call ? call : "";
  entry.args = std::move(deviceArgs);
  entry.text = std::move(text);
  if (const Font* f = LookupGdi<Font>(dc.state.font, HandleKind::Font)) {
    entry.face = f->log.lfFaceName;
    entry.fontHeight = std::abs(LogicalToDeviceY(dc, f->log.lfHeight));
    entry.escapement = f->log.lfEscapement;
    entry.fontWeight = f->log.lfWeight;
    entry.italic = f->log.lfItalic != 0;
  }
  entry.textColor = dc.state.textColor;
  entry.bkColor = dc.state.bkColor;
  entry.bkMode = dc.state.bkMode;
  entry.rop2 = dc.state.rop2;
  entry.pixels = pixels;
  dc.log->push_back(std::move(entry));
  return &dc.log->back();
}

void StartWindowLog(HWND hwnd) { SetWindowLogging(hwnd, true); }

std::vector<DrawLogEntry> WindowLog(HWND hwnd) { return WindowLogEntries(hwnd); }

void StopWindowLog(HWND hwnd) { SetWindowLogging(hwnd, false); }

// The DC keeps a log of its own from now on, even when it belongs to a logged window.
void StartDCLog(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d) return;
  d->log = std::make_shared<std::vector<DrawLogEntry>>();
  d->logging = true;
  d->ownLog = true;
  d->pixelsSinceLog = 0;
}

std::vector<DrawLogEntry> DCLog(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d || !d->log) return {};
  return *d->log;
}

}  // namespace platform::gdi
