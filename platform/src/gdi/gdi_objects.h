// The objects behind GDI handles (pens, brushes, fonts, bitmaps, palettes, regions).
#pragma once

#include <memory>
#include <vector>

#include "core/handle_table.h"
#include "gdi/region_shape.h"
#include "gdi/surface.h"
#include "windows.h"
#include "wingdi.h"

namespace platform::gdi {

struct GdiObject : HandleObject {
  bool stock = false;  // stock objects are never deleted
  int selections = 0;  // device contexts it is selected into: deleting it then fails
};

struct Pen : GdiObject {
  LOGPEN log{};
};

struct Brush : GdiObject {
  LOGBRUSH log{};
  // BS_PATTERN and BS_DIBPATTERN: the 8x8 pattern, copied when the brush is made. A
  // monochrome pattern draws its black pixels in the DC's text colour and its white ones
  // in the background colour.
  std::shared_ptr<Surface> pattern;
  bool monoPattern = false;
};

struct Font : GdiObject {
  LOGFONT log{};
};

struct Bitmap : GdiObject {
  int planes = 1;
  int bitsPixel = 1;  // 1, 4, 8 or 24; a monochrome bitmap holds only black and white
  std::shared_ptr<Surface> surface;
  // Colours a 4- or 8-bit bitmap made from a device-independent bitmap may take.
  std::vector<uint32_t> colorTable;
  int dimensionX = 0, dimensionY = 0;  // SetBitmapDimension, tenths of a millimetre
  HDC selectedInto{};                  // a bitmap is in one memory DC at a time
  int Width() const { return surface ? surface->width : 0; }
  int Height() const { return surface ? surface->height : 0; }
};

struct Palette : GdiObject {
  std::vector<PALETTEENTRY> entries;
  // Where each entry went in the system palette when last realized (empty: not realized).
  std::vector<int> systemIndex;
};

struct Region : GdiObject {
  RegionShape shape;
};

// The kind of a GDI object handle (Pen, Brush, Font, Bitmap, Palette, Region), None for
// any other value.
HandleKind GdiKindOf(HGDIOBJ object);
GdiObject* LookupGdiObject(HGDIOBJ object);

// The stock objects (GetStockObject's indexes), made once and never deleted; null for an
// index that names none.
HGDIOBJ StockObject(int index);
// The 1x1 monochrome bitmap every new memory DC starts with.
HBITMAP StockBitmap();
// A solid brush of a system colour (COLOR_xxx), kept as long as the colour stays.
HBRUSH SysColorBrush(int index);
// A brush argument as USER takes it: a brush handle, or a system colour index + 1.
HBRUSH BrushFromArgument(HBRUSH brush);

template <class T, class H>
T* LookupGdi(H handle, HandleKind kind) {
  return Lookup<T>(handle, kind);
}

}  // namespace platform::gdi
