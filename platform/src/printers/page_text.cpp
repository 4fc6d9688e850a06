// What a printer page keeps as text and paths. Each run of text goes into the page's PDF with
// the face file, size and glyph positions the text code measured, so the printed page reads
// back and measures as it was laid out; its background and strokes go as filled paths. Both
// show only where the DC could draw when they were drawn. The page's pixels are made (and
// these items drawn into them) only when an operation on pixels needs them.
#include <algorithm>
#include <cmath>
#include <new>

#include "gdi/dc.h"
#include "gdi/font_engine.h"
#include "gdi/page_shapes.h"
#include "gdi/text_render.h"
#include "printers/print_job.h"

namespace platform::gdi {

namespace {

printers::Document* PageOf(const DC& dc) {
  if (dc.kind != DCKind::Printer || !dc.job || !dc.job->doc || !dc.surface) return nullptr;
  return dc.job->doc.get();
}

// The part of the page a clip region leaves, in points.
std::vector<printers::PointRect> PageClip(const DC& dc, const RegionShape& area) {
  const printers::PagePlacement place = printers::PlacementOf(dc.job->doc->page);
  std::vector<printers::PointRect> out;
  for (const IRect& r : area.Rects()) {
    out.push_back({place.originX + (r.left + dc.originX) * place.pixelSize,
                   place.originY + (r.top + dc.originY) * place.pixelSize,
                   place.originX + (r.right + dc.originX) * place.pixelSize,
                   place.originY + (r.bottom + dc.originY) * place.pixelSize});
  }
  return out;
}

// A new item on the page: the pixel operations before it are done with.
void AddItem(DC& dc, printers::PageItem item) {
  printers::Document& doc = *dc.job->doc;
  printers::CloseRasterLayer(doc, *dc.surface);
  doc.items.push_back(std::move(item));
}

}  // namespace

bool KeepsPageText(const DC& dc) { return PageOf(dc) != nullptr; }

void PreparePagePixels(const DC& dc) {
  printers::Document* doc = PageOf(dc);
  if (!doc) return;
  Surface& s = *dc.surface;
  const size_t count = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
  if (s.pixels.size() != count) {
    // A page whose pixels cannot be had draws nothing on them.
    try {
      s.pixels.assign(count, 0xFFFFFFu);
    } catch (const std::bad_alloc&) {
      s.pixels.clear();
      s.width = s.height = 0;
      return;
    }
  }
  if (doc->rasterized < doc->items.size()) {
    doc->pdf->Rasterize(doc->items, doc->rasterized, doc->items.size(), s,
                        printers::PlacementOf(doc->page));
    doc->rasterized = doc->items.size();
  }
  if (!doc->layerOpen) {
    // The pixels as the new operations find them; a page with nothing on it yet is white.
    if (doc->items.empty()) {
      doc->base.clear();
    } else {
      doc->base = s.pixels;
    }
    doc->layerOpen = true;
  }
}

// The font is the DC's selected one, realized as the text code measured it.
void RecordPageText(DC& dc, int x, int y, const std::string& text, const std::vector<int>& advances,
                    COLORREF color, int escapement, const IRect* clip) {
  if (!PageOf(dc) || text.empty()) return;
  std::shared_ptr<const fonts::RealizedFont> f = fonts::FontOfDC(dc);
  if (!f || f->file.empty()) return;

  const printers::PagePlacement place = printers::PlacementOf(dc.job->doc->page);
  printers::TextRun run;
  run.file = f->file;
  run.faceIndex = f->faceIndex;
  run.embolden = f->emboldened;
  run.oblique = f->obliqued;
  run.sizeX = f->ppemX * 72.0 / f->dpiX;
  run.sizeY = f->ppemY * 72.0 / f->dpiY;
  run.angle = escapement * M_PI / 1800.0;
  run.rgb = DevicePixel(dc, color);
  int along = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char code = static_cast<unsigned char>(text[i]);
    const uint32_t u = f->unicode[code];
    // Control codes and codes without a character draw nothing.
    if (u >= 0x20) {
      text::DevicePoint p = text::AlongBaseline(*f, x, y, along);
      run.chars.push_back(u);
      run.x.push_back(place.originX + (dc.originX + p.x) * place.pixelSize);
      run.y.push_back(place.originY + (dc.originY + p.y) * place.pixelSize);
    }
    along += i < advances.size() ? advances[i] : f->advances[code];
  }
  if (run.chars.empty()) return;
  RegionShape area = DrawableAreaWithoutPixels(dc);
  if (clip) area = RegionShape::Combine(area, RegionShape::FromRect(*clip), RGN_AND);
  run.clip = PageClip(dc, area);
  if (!run.clip.empty()) AddItem(dc, std::move(run));
}

void RecordPageFill(DC& dc, const std::vector<double>& xy, uint32_t pixel,
                    const RegionShape& clip) {
  if (!PageOf(dc) || xy.size() < 6) return;
  PagePath path;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    path.verbs.push_back(i == 0 ? PagePath::kMove : PagePath::kLine);
    path.xy.insert(path.xy.end(), {xy[i], xy[i + 1]});
  }
  path.verbs.push_back(PagePath::kClose);
  PageBrush brush;
  brush.rgb = pixel;
  RecordPagePath(dc, std::move(path), true, std::move(brush), {}, &clip);
}

namespace {

// Device pixels of the DC to points on the page.
struct ToPoints {
  explicit ToPoints(const DC& dc)
      : place(printers::PlacementOf(dc.job->doc->page)), dx(dc.originX), dy(dc.originY) {}
  double X(double x) const { return place.originX + (dx + x) * place.pixelSize; }
  double Y(double y) const { return place.originY + (dy + y) * place.pixelSize; }
  void Path(PagePath& p) const {
    for (size_t i = 0; i + 1 < p.xy.size(); i += 2) {
      p.xy[i] = X(p.xy[i]);
      p.xy[i + 1] = Y(p.xy[i + 1]);
    }
  }
  printers::PagePlacement place;
  int dx, dy;
};

}  // namespace

void RecordPagePath(DC& dc, PagePath path, bool winding, PageBrush brush,
                    std::vector<PagePath> clipPaths, const RegionShape* area) {
  if (!PageOf(dc) || path.verbs.empty()) return;
  const ToPoints to(dc);
  printers::PathFill fill;
  to.Path(path);
  for (PagePath& c : clipPaths) to.Path(c);
  brush.originX = to.X(brush.originX);
  brush.originY = to.Y(brush.originY);
  brush.pixelSize = to.place.pixelSize;
  fill.path = std::move(path);
  fill.winding = winding;
  fill.brush = std::move(brush);
  fill.clipPaths = std::move(clipPaths);
  RegionShape drawable = DrawableAreaWithoutPixels(dc);
  fill.clip = PageClip(dc, area ? RegionShape::Combine(*area, drawable, RGN_AND) : drawable);
  if (!fill.clip.empty()) AddItem(dc, std::move(fill));
}

void RecordPageStroke(DC& dc, printers::PathStroke stroke) {
  if (!PageOf(dc) || stroke.path.verbs.empty()) return;
  const ToPoints to(dc);
  const double size = to.place.pixelSize;
  to.Path(stroke.path);
  for (PagePath& c : stroke.clipPaths) to.Path(c);
  stroke.width *= size;
  for (double& d : stroke.dashes) d *= size;
  stroke.dashOffset *= size;
  stroke.clip = PageClip(dc, DrawableAreaWithoutPixels(dc));
  if (!stroke.clip.empty()) AddItem(dc, std::move(stroke));
}

void RecordPagePixels(DC& dc, const IRect& box, Surface pixels, std::vector<uint8_t> shown) {
  if (!PageOf(dc) || box.Empty()) return;
  printers::PixelPatch patch;
  patch.left = box.left + dc.originX;
  patch.top = box.top + dc.originY;
  patch.pixels = std::move(pixels);
  if (std::find(shown.begin(), shown.end(), 0) != shown.end()) patch.shown = std::move(shown);
  AddItem(dc, std::move(patch));
}

}  // namespace platform::gdi
