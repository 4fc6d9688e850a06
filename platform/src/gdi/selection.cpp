// Selection counts and the memory DC's bitmap.
#include "gdi/selection.h"

#include "gdi/screen.h"

namespace platform::gdi {

// A handle that no longer names an object is skipped, so callers need not check theirs first.
void CountSelection(HGDIOBJ object, int delta) {
  if (GdiObject* o = LookupGdiObject(object)) o->selections += delta;
}

void AttachBitmap(DC& dc, HBITMAP bitmap) {
  if (dc.state.bitmap == bitmap) return;
  if (Bitmap* old = LookupGdi<Bitmap>(dc.state.bitmap, HandleKind::Bitmap)) {
    old->selections--;
    // Cleared only when it names this DC, so another DC's claim survives.
    if (old->selectedInto == dc.handle) old->selectedInto = HDC{};
  }
  dc.state.bitmap = bitmap;
  Bitmap* bm = LookupGdi<Bitmap>(bitmap, HandleKind::Bitmap);
  // With no bitmap behind the handle the DC loses its surface, while its depth and capabilities
  // keep their former values.
  if (!bm) {
    dc.surface.reset();
    return;
  }
  bm->selections++;
  // Stock bitmaps are never marked, so several memory DCs can hold one at once.
  if (!bm->stock) bm->selectedInto = dc.handle;
  dc.surface = bm->surface;
  dc.originX = dc.originY = 0;
  dc.visible.reset();
  dc.colorBits = bm->bitsPixel;
  ApplyDepth(dc.caps, bm->bitsPixel);
}

namespace {

template <class H>
H Alive(H handle, HandleKind kind, int stockIndex) {
  // A state kept aside may name objects deleted since; the stock object then takes their place.
  if (LookupHandle(HandleValue(handle), kind)) return handle;
  return static_cast<H>(StockObject(stockIndex));
}

}  // namespace

void ReplaceState(DC& dc, DCState state) {
  state.pen = Alive(state.pen, HandleKind::Pen, BLACK_PEN);
  state.brush = Alive(state.brush, HandleKind::Brush, WHITE_BRUSH);
  state.font = Alive(state.font, HandleKind::Font, SYSTEM_FONT);
  state.palette = Alive(state.palette, HandleKind::Palette, DEFAULT_PALETTE);
  for (HGDIOBJ o : {HGDIOBJ(dc.state.pen), HGDIOBJ(dc.state.brush), HGDIOBJ(dc.state.font),
                    HGDIOBJ(dc.state.palette)}) {
    CountSelection(o, -1);
  }
  for (HGDIOBJ o :
       {HGDIOBJ(state.pen), HGDIOBJ(state.brush), HGDIOBJ(state.font), HGDIOBJ(state.palette)}) {
    CountSelection(o, +1);
  }
  HBITMAP bitmap = state.bitmap;
  // The incoming state keeps the DC's present bitmap for now, so that AttachBitmap below still
  // finds the old one to release. With the new handle already in place it would return early and
  // leave the old surface attached.
  state.bitmap = dc.state.bitmap;
  dc.state = std::move(state);
  if (dc.kind == DCKind::Memory && bitmap != dc.state.bitmap) {
    // A bitmap selected elsewhere meanwhile, or deleted, leaves the stock bitmap in place.
    Bitmap* bm = LookupGdi<Bitmap>(bitmap, HandleKind::Bitmap);
    bool free = bm && (bm->stock || bm->selectedInto == HDC{} || bm->selectedInto == dc.handle);
    AttachBitmap(dc, free ? bitmap : StockBitmap());
  }
}

// The pen, brush, font and palette handles stay in the state, so a second call would lower their
// counts again; only the bitmap handle is cleared.
void DropSelections(DC& dc) {
  for (HGDIOBJ o : {HGDIOBJ(dc.state.pen), HGDIOBJ(dc.state.brush), HGDIOBJ(dc.state.font),
                    HGDIOBJ(dc.state.palette)}) {
    CountSelection(o, -1);
  }
  if (Bitmap* bm = LookupGdi<Bitmap>(dc.state.bitmap, HandleKind::Bitmap)) {
    bm->selections--;
    if (bm->selectedInto == dc.handle) bm->selectedInto = HDC{};
  }
  dc.state.bitmap = HBITMAP{};
}

}  // namespace platform::gdi
