#include "controls/text_metrics.h"

namespace platform::controls {

namespace {
constexpr FontBox kSystemFont{8, 16};
}  // namespace

FontBox MeasureFont(HFONT) { return kSystemFont; }

int TextWidth(HFONT font, const char*, size_t count) {
  return MeasureFont(font).averageWidth * static_cast<int>(count);
}

}  // namespace platform::controls
