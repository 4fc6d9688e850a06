// The live objects a leak would raise: memory blocks (global, local and the control's own
// heap), DOS files, GDI objects, windows, timers, cursors, accelerator tables and modules.
#pragma once

#include <cstddef>
#include <ostream>

#include "core/library/memory.h"
#include "core/window/window_state.h"
#include "vlplatform/gdi.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlplatform/windows_state.h"

namespace kaltest {

struct Live {
  size_t global = 0, local = 0, heap = 0, files = 0, gdi = 0, windows = 0, timers = 0, cursors = 0,
         accels = 0, modules = 0;
  bool operator==(const Live&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Live& l) {
  return os << "{global " << l.global << ", local " << l.local << ", heap " << l.heap << ", files "
            << l.files << ", gdi " << l.gdi << ", windows " << l.windows << ", timers " << l.timers
            << ", cursors " << l.cursors << ", accels " << l.accels << ", modules " << l.modules
            << "}";
}
inline Live CountLive() {
  Live l;
  l.global = platform::GlobalLiveBlocks();
  l.local = platform::LocalLiveBlocks();
  l.heap = kal::HeapLiveBlocks();
  l.files = platform::OpenDosFiles();
  l.gdi = platform::gdi::LiveObjects();
  l.windows = platform::windows::LiveWindows();
  l.timers = platform::windows::LiveTimers();
  l.cursors = platform::windows::LiveCursors();
  l.accels = platform::windows::LiveAccelerators();
  l.modules = platform::LiveModules();
  return l;
}

// The global blocks a window's painted-segment cache holds: the block of its text copies,
// taken and given back as passes and flushes go, so counts of a window's own blocks leave it
// out.
inline size_t PaintCacheBlocks(const kal::WindowState* s) {
  return !!s->paintCacheTextBlock ? 1 : 0;
}

}  // namespace kaltest
