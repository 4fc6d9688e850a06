// Drawing on a printer page as paths: lines, closed shapes and brush fills whose result does
// not depend on what the page already shows go into the page's PDF as curves and fills of
// their own (the same geometry the raster code scan-converts), so they cost what their
// outline holds, not what their pixels cover. Every routine answers false when the DC is no
// printer page or the drawing reads the page: the caller then draws the pixels.
#pragma once

#include <functional>
#include <vector>

#include "gdi/dc.h"
#include "gdi/paint.h"
#include "printers/pdf_document.h"

namespace platform::gdi {

// Paths and brushes here are in device pixels of the DC; the page keeps them in points.
using printers::PageBrush;
using printers::PagePath;

// Puts a filled path on the page, within where the DC can draw (and within `area` when
// given), and inside each of `clipPaths`.
void RecordPagePath(DC& dc, PagePath path, bool winding, PageBrush brush,
                    std::vector<PagePath> clipPaths = {}, const RegionShape* area = nullptr);
// Puts a stroked path on the page (width and dashes in device pixels).
void RecordPageStroke(DC& dc, printers::PathStroke stroke);

// Closed shapes. Arcs, pies and chords take the part of the ellipse from angle `from`
// (radians, counter-clockwise on the device) through `sweep`; `e1`, `e2` are the pixels
// where the radials meet the ellipse and `centre` the centre's pixel.
enum class PageShapeKind { Rectangle, RoundRect, Ellipse, Arc, Pie, Chord };
struct PageShape {
  PageShapeKind kind = PageShapeKind::Rectangle;
  IRect box;
  int ellipseW = 0, ellipseH = 0;  // RoundRect
  double from = 0, sweep = 0;
  Pt e1, e2, centre;
};
bool DrawPageShape(DC& dc, const PageShape& shape);
// Polygon and PolyPolygon, in the DC's fill mode.
bool DrawPagePolygons(DC& dc, const std::vector<std::vector<Pt>>& polygons);
// LineTo and Polyline: the pen along device points (`closed` adds the closing segment).
bool DrawPagePolyline(DC& dc, const PenPaint& pen, const std::vector<Pt>& points, bool closed,
                      int rop2);
// A region (device coordinates) filled with a hatched or pattern brush whose pixels come out
// of `op` (pattern pixel, page pixel) the same on any page.
using PageOp = std::function<uint32_t(uint32_t pattern, uint32_t dest)>;
bool FillPageRegion(DC& dc, const RegionShape& area, const BrushPaint& brush, const PageOp& op);

}  // namespace platform::gdi
