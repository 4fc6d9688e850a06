// Measuring text, always on the printer, so that the preview shows the printer's breaks.
#include <cstring>

#include "output/output_layer.h"
#include "vlrpt/output.h"

namespace vlrpt::output {

// Measures with the font now selected in the printer's context, so a font must be chosen before
// any call. The answered height leaves out internal leading, and both results are 0 without a
// printer or text. Either output pointer may be null, which WIDTHOFTEXT uses to ask for the width
// alone.
int16_t MeasureText(const char* text, int16_t count, int16_t* height, int16_t* width) {
  const OutputState& s = State();
  int16_t h = 0, w = 0;
  if (s.printer != HDC{} && text != nullptr) {
    if (count < 0) count = static_cast<int16_t>(std::strlen(text));
    w = static_cast<int16_t>(LOWORD(GetTextExtent(s.printer, text, count)));
    TEXTMETRIC tm{};
    if (GetTextMetrics(s.printer, &tm))
      h = static_cast<int16_t>(tm.tmHeight - tm.tmInternalLeading);
  }
  if (height != nullptr) *height = h;
  if (width != nullptr) *width = w;
  return h;
}

void PrintableArea(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) {
  const OutputState& s = State();
  // The resolution is 0 until AttachPrinter has run, and MulDiv answers -1 for a zero divisor.
  if (s.ppiX == 0 || s.ppiY == 0) {
    *left = *top = *right = *bottom = 0;
    return;
  }
  *left = static_cast<int16_t>(MulDiv(s.printOffset.x, 1000, s.ppiX));
  *top = static_cast<int16_t>(MulDiv(s.printOffset.y, 1000, s.ppiY));
  *right = static_cast<int16_t>(MulDiv(s.deviceWidth + s.printOffset.x, 1000, s.ppiX));
  *bottom = static_cast<int16_t>(MulDiv(s.deviceHeight + s.printOffset.y, 1000, s.ppiY));
}

}  // namespace vlrpt::output

extern "C" int16_t WIDTHOFTEXT(const char* text, int16_t count) {
  int16_t width = 0;
  vlrpt::output::MeasureText(text, count, nullptr, &width);
  return width;
}
