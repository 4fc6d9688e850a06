// Text drawn on a printer page is kept as text too: each run goes into the page's PDF again
// with the face file, size and glyph positions of its pixels, so the printed page reads back.
// The run shows only where the DC could draw when it was drawn.
#include <cmath>

#include "gdi/dc.h"
#include "gdi/font_engine.h"
#include "gdi/text_render.h"
#include "printers/print_job.h"

namespace platform::gdi {

// The font is the DC's selected one, realized as the text code drew it.
void RecordPageText(DC& dc, int x, int y, const std::string& text, const std::vector<int>& advances,
                    COLORREF color, int escapement, const IRect* clip) {
  if (dc.kind != DCKind::Printer || !dc.job || !dc.job->doc || text.empty()) return;
  printers::Document& doc = *dc.job->doc;
  const printers::PageGeometry& g = doc.page;
  std::shared_ptr<const fonts::RealizedFont> f = fonts::FontOfDC(dc);
  if (!f || f->file.empty()) return;

  const double pt = 72.0 / g.dpi;  // points a device pixel
  const double ox = g.offsetX, oy = g.offsetY;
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
    // Control codes and codes without a character draw only their box, in the pixels.
    if (u >= 0x20) {
      text::DevicePoint p = text::AlongBaseline(*f, x, y, along);
      run.chars.push_back(u);
      run.x.push_back((ox + p.x) * pt);
      run.y.push_back((oy + p.y) * pt);
    }
    along += i < advances.size() ? advances[i] : f->advances[code];
  }
  if (run.chars.empty()) return;
  RegionShape area = DrawableArea(dc);
  if (clip) area = RegionShape::Combine(area, RegionShape::FromRect(*clip), RGN_AND);
  for (const IRect& r : area.Rects()) {
    run.clip.push_back(
        {(ox + r.left) * pt, (oy + r.top) * pt, (ox + r.right) * pt, (oy + r.bottom) * pt});
  }
  if (!run.clip.empty()) doc.texts.push_back(std::move(run));
}

}  // namespace platform::gdi
