// Selecting, deleting, describing and enumerating GDI objects.
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/selection.h"
#include "gdi/system_palette.h"

namespace platform::gdi {

HandleKind GdiKindOf(HGDIOBJ object) {
  HandleKind kind = KindOfHandle(HandleValue(object));
  switch (kind) {
    case HandleKind::Pen:
    case HandleKind::Brush:
    case HandleKind::Font:
    case HandleKind::Bitmap:
    case HandleKind::Palette:
    case HandleKind::Region:
      return kind;
    default:
      return HandleKind::None;
  }
}

GdiObject* LookupGdiObject(HGDIOBJ object) {
  HandleKind kind = GdiKindOf(object);
  if (kind == HandleKind::None) return nullptr;
  return static_cast<GdiObject*>(LookupHandle(HandleValue(object), kind));
}

namespace {

template <class H>
HGDIOBJ Swap(H& slot, HGDIOBJ object) {
  HGDIOBJ old = static_cast<HGDIOBJ>(slot);
  if (old == object) return old;
  CountSelection(old, -1);
  slot = static_cast<H>(object);
  CountSelection(object, +1);
  return old;
}

// A bitmap goes into one memory DC at a time, and only when the DC can hold its colours:
// monochrome always, else the depth of the device the DC was made for.
HGDIOBJ SelectBitmap(DC& d, HBITMAP bitmap) {
  if (d.kind != DCKind::Memory) return HGDIOBJ{};
  Bitmap* bm = LookupGdi<Bitmap>(bitmap, HandleKind::Bitmap);
  if (!bm) return HGDIOBJ{};
  if (d.state.bitmap == bitmap) return static_cast<HGDIOBJ>(bitmap);
  if (!bm->stock && bm->selectedInto != HDC{}) return HGDIOBJ{};
  if (bm->bitsPixel != 1 && bm->bitsPixel != d.deviceBits) return HGDIOBJ{};
  HGDIOBJ old = static_cast<HGDIOBJ>(d.state.bitmap);
  AttachBitmap(d, bitmap);
  return old;
}

// Bytes in a row of a device bitmap: rows are word-aligned, as Windows keeps them.
int WidthBytes(const Bitmap& bm) { return ((bm.Width() * bm.bitsPixel + 15) / 16) * 2; }

// The colours a device enumerates its pens and brushes in.
std::vector<COLORREF> DeviceColors(const DC& d) {
  std::vector<COLORREF> colors;
  if (d.colorBits == 1) return {RGB(0, 0, 0), RGB(255, 255, 255)};
  if (d.colorBits == 4) {
    for (int i = 0; i < 16; ++i) colors.push_back(ColorFromPixel(VgaPixels()[i]));
    return colors;
  }
  for (int i = 0; i < kStaticColors; ++i)
    colors.push_back(ColorFromPixel(PixelOf(StaticColors()[i])));
  return colors;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

extern "C" {

// Answers the object selected before; selecting a region is SelectClipRgn and answers the
// region kind. A palette is selected with SelectPalette only.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (meta::RecordSelectObject(dc, object)) return object;
  DC* d = LookupDC(dc);
  if (!d) return HGDIOBJ{};
  switch (GdiKindOf(object)) {
    case HandleKind::Pen:
      return Swap(d->state.pen, object);
    case HandleKind::Brush:
      return Swap(d->state.brush, object);
    case HandleKind::Font:
      return Swap(d->state.font, object);
    case HandleKind::Bitmap:
      return SelectBitmap(*d, static_cast<HBITMAP>(object));
    case HandleKind::Region:
      return static_cast<HGDIOBJ>(
          static_cast<uint16_t>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    default:
      return HGDIOBJ{};
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = LookupGdiObject(object);
  if (!o || o->stock || o->selections > 0) return FALSE;
  HandleKind kind = GdiKindOf(object);
  if (kind == HandleKind::Bitmap && static_cast<Bitmap*>(o)->selectedInto != HDC{}) return FALSE;
  meta::ObjectDeleted(object);
  if (kind == HandleKind::Palette) ReleaseSystemEntries(HandleValue(object));
  ReleaseHandle(HandleValue(object), kind);
  return TRUE;
}

// Copies at most `size` bytes of the object's description; with no buffer answers the size
// the description takes.
int GetObject(HGDIOBJ object, int size, void* buffer) {
  GdiObject* o = LookupGdiObject(object);
  if (!o) return 0;
  unsigned char data[sizeof(LOGFONT) + sizeof(BITMAP)];
  size_t n = 0;
  switch (GdiKindOf(object)) {
    case HandleKind::Pen:
      n = sizeof(LOGPEN);
      std::memcpy(data, &static_cast<Pen*>(o)->log, n);
      break;
    case HandleKind::Brush:
      n = sizeof(LOGBRUSH);
      std::memcpy(data, &static_cast<Brush*>(o)->log, n);
      break;
    case HandleKind::Font:
      n = sizeof(LOGFONT);
      std::memcpy(data, &static_cast<Font*>(o)->log, n);
      break;
    case HandleKind::Bitmap: {
      const Bitmap& bm = *static_cast<Bitmap*>(o);
      BITMAP info{};
      info.bmType = 0;
      info.bmWidth = bm.Width();
      info.bmHeight = bm.Height();
      info.bmWidthBytes = WidthBytes(bm);
      info.bmPlanes = static_cast<BYTE>(bm.planes);
      info.bmBitsPixel = static_cast<BYTE>(bm.bitsPixel);
      info.bmBits = nullptr;
      n = sizeof(BITMAP);
      std::memcpy(data, &info, n);
      break;
    }
    case HandleKind::Palette: {
      auto count = static_cast<WORD>(static_cast<Palette*>(o)->entries.size());
      n = sizeof(WORD);
      std::memcpy(data, &count, n);
      break;
    }
    default:
      return 0;
  }
  if (!buffer) return static_cast<int>(n);
  if (size <= 0) return 0;
  size_t copied = std::min(n, static_cast<size_t>(size));
  std::memcpy(buffer, data, copied);
  return static_cast<int>(copied);
}

// A brush is aligned to the DC's brush origin each time it is drawn, so there is nothing
// realized to undo; a palette is mapped afresh by its next RealizePalette.
BOOL UnrealizeObject(HGDIOBJ object) {
  switch (GdiKindOf(object)) {
    case HandleKind::Brush:
      return TRUE;
    case HandleKind::Palette: {
      auto* p = LookupGdi<Palette>(object, HandleKind::Palette);
      if (!p) return FALSE;
      p->systemIndex.clear();
      if (!p->stock) ReleaseSystemEntries(HandleValue(object));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The pens (each style in each of the device's colours) or brushes (solid in each colour,
// then each hatch in each colour) the device offers; the callback answers 0 to stop.
int EnumObjects(HDC dc, int type, FARPROC proc, LPARAM data) {
  DC* d = LookupDC(dc);
  if (!d || !proc || (type != OBJ_PEN && type != OBJ_BRUSH)) return 0;
  // FARPROC stands for any procedure; the callback takes the record and the caller's data.
  auto callback = reinterpret_cast<int (*)(void*, LPARAM)>(reinterpret_cast<void (*)()>(proc));
  std::vector<COLORREF> colors = DeviceColors(*d);
  int answer = 0;
  if (type == OBJ_PEN) {
    for (int style = PS_SOLID; style <= PS_DASHDOTDOT; ++style) {
      for (COLORREF c : colors) {
        LOGPEN pen{static_cast<WORD>(style), POINT{1, 0}, c};
        answer = callback(&pen, data);
        if (answer == 0) return 0;
      }
    }
    return answer;
  }
  for (COLORREF c : colors) {
    LOGBRUSH brush{BS_SOLID, c, 0};
    answer = callback(&brush, data);
    if (answer == 0) return 0;
  }
  for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
    for (COLORREF c : colors) {
      LOGBRUSH brush{BS_HATCHED, c, static_cast<int16_t>(hatch)};
      answer = callback(&brush, data);
      if (answer == 0) return 0;
    }
  }
  return answer;
}

}  // extern "C"
