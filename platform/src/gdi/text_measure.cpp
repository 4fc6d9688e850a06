// Measuring calls: GetTextExtent, GetTextExtentPoint, GetCharWidth, GetTextMetrics and
// GetTextFace, all in the DC's logical units from the same device advances that drawing uses.
// A metafile DC has no device to measure on and answers failure, as on Windows.
#include <cstring>

#include "gdi/dc.h"
#include "gdi/text_layout.h"

namespace platform::gdi::text {

namespace {

DC* MeasuringDC(HDC hdc) {
  DC* dc = LookupDC(hdc);
  return dc && dc->kind != DCKind::Metafile ? dc : nullptr;
}

bool Extent(HDC hdc, LPCSTR text, int count, int* width, int* height) {
  if (count < 0 || count > 0xFFFF || (count > 0 && !text)) return false;
  DC* dc = MeasuringDC(hdc);
  if (!dc) return false;
  auto font = fonts::FontOfDC(*dc);
  *width = LogicalLengthX(*dc, Total(SpacedAdvances(*dc, *font, text, count, false)));
  *height = LogicalMetrics(*dc, *font).tmHeight;
  return true;
}

}  // namespace

}  // namespace platform::gdi::text

using namespace platform::gdi;

extern "C" {

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  int w = 0, h = 0;
  if (!text::Extent(dc, text, count, &w, &h)) return 0;
  return static_cast<DWORD>(MAKELONG(w, h));
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, LPSIZE size) {
  int w = 0, h = 0;
  if (!size || !text::Extent(dc, text, count, &w, &h)) return FALSE;
  size->cx = static_cast<int16_t>(w);
  size->cy = static_cast<int16_t>(h);
  return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) {
  if (!widths || first > last || last > 0xFF) return FALSE;
  DC* dc = text::MeasuringDC(hdc);
  if (!dc) return FALSE;
  auto font = fonts::FontOfDC(*dc);
  for (UINT c = first; c <= last; ++c)
    widths[c - first] = text::LogicalLengthX(*dc, font->advances[c]);
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
  if (!metrics) return FALSE;
  DC* dc = text::MeasuringDC(hdc);
  if (!dc) return FALSE;
  *metrics = text::LogicalMetrics(*dc, *fonts::FontOfDC(*dc));
  return TRUE;
}

// Copies the matched face's name, cut to fit, and answers the bytes copied.
int GetTextFace(HDC hdc, int size, LPSTR face) {
  if (!face || size <= 0) return 0;
  DC* dc = LookupDC(hdc);
  if (!dc) return 0;
  const std::string name = fonts::FontOfDC(*dc)->face;
  size_t n =
      name.size() < static_cast<size_t>(size - 1) ? name.size() : static_cast<size_t>(size - 1);
  std::memcpy(face, name.data(), n);
  face[n] = '\0';
  return static_cast<int>(n);
}

}  // extern "C"
