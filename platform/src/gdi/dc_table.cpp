// The DC table: finding a DC, registering a new one with its default objects, removing one.
#include "gdi/dc.h"
#include "gdi/selection.h"
#include "gdi/window_surfaces.h"

namespace platform::gdi {

// Turns DC handles into objects and controls their life in the handle table. NewDC fills in and
// counts the default selections, and DestroyDC drops them again. A window DC is refreshed at each
// lookup, before the caller sees it.
DC* LookupDC(HDC dc) {
  DC* d = Lookup<DC>(dc, HandleKind::DC);
  if (d && d->kind == DCKind::Window) RefreshWindowDC(*d);
  return d;
}

HDC NewDC(std::unique_ptr<DC> dc) {
  if (!dc) return HDC{};
  DC& d = *dc;
  if (d.state.pen == HPEN{}) d.state.pen = static_cast<HPEN>(StockObject(BLACK_PEN));
  if (d.state.brush == HBRUSH{}) d.state.brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
  if (d.state.font == HFONT{}) d.state.font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
  if (d.state.palette == HPALETTE{}) {
    d.state.palette = static_cast<HPALETTE>(StockObject(DEFAULT_PALETTE));
  }
  // Taken out before registering, so that a memory DC gets its bitmap through AttachBitmap alone;
  // other kinds keep an empty field.
  HBITMAP bitmap = d.state.bitmap;
  d.state.bitmap = HBITMAP{};
  HDC handle = NewHandle<HDC>(HandleKind::DC, std::move(dc));
  // The selections are counted only after this check, so a failed registration leaves no counts to
  // undo.
  if (handle == HDC{}) return handle;
  d.handle = handle;
  for (HGDIOBJ o : {HGDIOBJ(d.state.pen), HGDIOBJ(d.state.brush), HGDIOBJ(d.state.font),
                    HGDIOBJ(d.state.palette)}) {
    CountSelection(o, +1);
  }
  if (d.kind == DCKind::Memory) AttachBitmap(d, bitmap != HBITMAP{} ? bitmap : StockBitmap());
  if (d.kind == DCKind::Window) RefreshWindowDC(d);
  return handle;
}

bool DestroyDC(HDC dc) {
  std::unique_ptr<HandleObject> object = ReleaseHandle(HandleValue(dc), HandleKind::DC);
  if (!object) return false;
  // The object has left the table but lives until the return, when its destructor runs.
  DropSelections(static_cast<DC&>(*object));
  return true;
}

}  // namespace platform::gdi
