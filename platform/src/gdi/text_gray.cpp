// GrayString: text (or whatever an output function draws) shown greyed, through a 50%
// checkerboard in the brush's colour, within a rectangle at (x, y). A string is drawn at
// the rectangle's top-left corner; an output function draws into a monochrome scratch DC
// of the rectangle's size with the DC's font selected, and its black pixels are greyed.
#include <cstring>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/text_layout.h"
#include "gdi/text_render.h"

namespace platform::gdi::text {

namespace {

typedef BOOL (*GrayOutput)(HDC, LPARAM, int);

// The output function as GrayString's callers pass it (through FARPROC).
GrayOutput AsOutput(FARPROC f) {
  return reinterpret_cast<GrayOutput>(reinterpret_cast<void (*)()>(f));
}

// The brush's colour; the DC's own brush stands in for a null one; a hollow brush greys
// nothing.
std::optional<uint32_t> GrayColor(const DC& dc, HBRUSH brush) {
  const Brush* b = Lookup<Brush>(brush, HandleKind::Brush);
  if (!b) b = Lookup<Brush>(dc.state.brush, HandleKind::Brush);
  if (!b) return DevicePixel(dc, RGB(128, 128, 128));
  if (b->log.lbStyle == BS_NULL) return std::nullopt;
  return DevicePixel(dc, b->log.lbColor);
}

// A monochrome scratch DC the size of the rectangle, drawing on a white surface of its own,
// with the target's resolution.
HDC ScratchDC(const DC& like, int w, int h) {
  auto d = std::make_unique<DC>();
  d->kind = DCKind::Display;
  d->caps = like.caps;
  d->colorBits = 1;
  d->deviceBits = 1;
  d->surface = std::make_shared<Surface>(w, h, 0xFFFFFF);
  return NewDC(std::move(d));
}

BOOL GrayCallback(HDC hdc, DC& dc, GrayOutput output, LPARAM data, int count, POINT at, int w,
                  int h, std::optional<uint32_t> ink) {
  if (w <= 0 || h <= 0) return output(hdc, data, count);  // nothing to grey: draw as it is
  constexpr int kLimit = 4096;                            // a rectangle larger than any device
  if (w > kLimit || h > kLimit) return FALSE;
  HDC mem = ScratchDC(dc, w, h);
  DC* m = LookupDC(mem);
  if (!m) return FALSE;
  SelectObject(mem, (HGDIOBJ)dc.state.font);
  SetTextColor(mem, RGB(0, 0, 0));
  SetBkMode(mem, TRANSPARENT);
  BOOL ok = output(mem, data, count);
  if (ok && ink) {
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (((at.x + x + at.y + y) & 1) == 0 && (m->surface->Get(x, y) & 0xFFFFFF) == 0)
          mask[static_cast<size_t>(y) * w + x] = 1;
    PutMask(dc, at.x, at.y, w, h, mask.data(), w, *ink, R2_COPYPEN);
  }
  DeleteDC(mem);
  if (DrawLogEntry* e = LogCall(dc, "GrayString", {at.x, at.y, w, h})) {
    auto font = fonts::FontOfDC(dc);
    e->face = font->face;
    e->fontHeight = font->metrics.tmHeight;
  }
  return ok;
}

}  // namespace

BOOL Gray(HDC hdc, HBRUSH brush, FARPROC output, LPARAM data, int count, int x, int y, int width,
          int height) {
  DC* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  const char* text = output ? nullptr : reinterpret_cast<const char*>(data);
  if (!output && !text) return FALSE;
  if (!output && count == 0) count = static_cast<int>(std::strlen(text));
  if (count < 0 || count > 0xFFFF) return FALSE;
  if (meta::IsMetafileDC(hdc)) {
    if (output) return AsOutput(output)(hdc, data, count);
    return meta::RecordTextOut(hdc, x, y, text, count) ? TRUE : FALSE;
  }
  auto font = fonts::FontOfDC(*dc);
  const POINT at = LogicalToDevice(*dc, x, y);
  std::vector<int> adv = text ? SpacedAdvances(*dc, *font, text, count, false) : std::vector<int>{};
  int w = width != 0 ? DeviceLengthX(*dc, width) : Total(adv);
  int h = height != 0 ? LogicalToDeviceY(*dc, height) : font->metrics.tmHeight;
  if (h < 0) h = -h;
  std::optional<uint32_t> ink = GrayColor(*dc, brush);
  if (output) return GrayCallback(hdc, *dc, AsOutput(output), data, count, at, w, h, ink);

  Run run;
  run.font = font;
  run.text.assign(text, static_cast<size_t>(count));
  run.advances = std::move(adv);
  run.x = at.x;
  run.y = at.y + font->metrics.tmAscent;
  run.options = ETO_CLIPPED;
  run.rect = IRect{at.x, at.y, at.x + w, at.y + h};
  if (ink) {
    run.grayInk = ink;
  } else {  // a hollow brush shows nothing
    run.text.clear();
    run.advances.clear();
  }
  DrawRun(*dc, run, "GrayString");
  return TRUE;
}

}  // namespace platform::gdi::text

extern "C" BOOL GrayString(HDC dc, HBRUSH brush, FARPROC output, LPARAM data, int count, int x,
                           int y, int width, int height) {
  return platform::gdi::text::Gray(dc, brush, output, data, count, x, y, width, height);
}
