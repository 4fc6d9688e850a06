// The leak counts that tests read of the handle table: GDI objects of every kind, cursors and
// accelerator tables.
#include "core/handle_table.h"
#include "vlplatform/gdi.h"
#include "vlplatform/windows_state.h"

namespace platform {

size_t gdi::LiveObjects() {
  size_t n = 0;
  for (HandleKind k : {HandleKind::DC, HandleKind::Pen, HandleKind::Brush, HandleKind::Font,
                       HandleKind::Bitmap, HandleKind::Palette, HandleKind::Region,
                       HandleKind::MetaFile})
    n += LiveHandleCount(k);
  return n;
}

size_t windows::LiveCursors() { return LiveHandleCount(HandleKind::Cursor); }
size_t windows::LiveAccelerators() { return LiveHandleCount(HandleKind::Accel); }

}  // namespace platform
