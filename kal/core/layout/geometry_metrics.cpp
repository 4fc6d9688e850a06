// Heights: the metrics of a line's fonts, its paragraph spacing in every spacing mode, the
// screen height of a line, and the host's call for it.
#include <algorithm>

#include "core/window/control_window.h"
#include "core/layout/geometry.h"
#include "kal.h"
#include "core/text/line_store.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

constexpr int16_t kTopBorderTwips = 60;
constexpr int16_t kBottomBorderTwips = 40;
constexpr uint16_t kDoubleSpacing = 0x0004;

}  // namespace

int16_t LineMetrics(WindowState* state, int32_t line, int16_t* ascent, int16_t* leading) {
  int16_t height = 0, up = 0, lead = 0;
  const LineRecord* rec = Line(state, line);
  if (rec && rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_FIXED_HEIGHT)) {
    height = up = Wrap16(
        MulDiv(rec->lineInfo->fixedHeight, ZoomedPxPerInchY(state), PrinterPxPerInchY(state)));
  } else if (rec && (IsCompact(*rec) || rec->length <= 0)) {
    // One font for the line (an empty line with a font array takes slot 0).
    const FontEntry* font = GeometryFont(state, IsCompact(*rec) ? rec->lineFontId : 0);
    if (font) {
      height = font->lineHeight;
      up = font->ascent;
      lead = font->extLeading;
    }
  } else if (rec) {
    // The paragraph mark of a line that ends its paragraph does not count.
    int16_t count = rec->length;
    if (count > 1 && (rec->lineFlags & LF_ENDS_PARAGRAPH)) --count;
    int16_t lastId = -1;
    int16_t descent = 0;
    for (int16_t i = 0; i < count; ++i) {
      if (rec->fontIds[i] == lastId) continue;
      lastId = rec->fontIds[i];
      const FontEntry* font = GeometryFont(state, lastId);
      if (!font) continue;
      up = std::max(up, font->ascent);
      descent = std::max<int16_t>(descent, Wrap16(font->lineHeight - font->ascent));
      lead = std::max(lead, font->extLeading);
    }
    height = Wrap16(up + descent);
  } else {
    // Beyond the end: slot 0's height.
    const FontEntry* font = GeometryFont(state, 0);
    height = font ? font->lineHeight : 0;
  }
  if (ascent) *ascent = up;
  if (leading) *leading = lead;
  return height;
}

int16_t GetParaSpacing(WindowState* state, int32_t line, int16_t height, int16_t* before,
                       int16_t* after, int16_t screen) {
  int16_t ignoredBefore = 0, ignoredAfter = 0;
  if (!before) before = &ignoredBefore;
  if (!after) after = &ignoredAfter;
  *before = 0;
  *after = 0;
  const LineRecord* rec = Line(state, line);
  if (!rec || (rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_FIXED_HEIGHT))) return 1;
  const int16_t dpi = screen ? ZoomedPxPerInchY(state) : PrinterPxPerInchY(state);
  int h = height;
  if (h == 0) {
    h = LineMetrics(state, line, nullptr, nullptr);
    if (!screen) h = MulDiv(h, dpi, ZoomedPxPerInchY(state));
  }
  if (h == 0) return 1;
  const ParaFormat* format = LineParaFormat(state, line);
  if (!format) return 1;
  int spaceBefore = 0, spaceAfter = 0;

  // 1. Line spacing: exactly (negative) or at least (positive), or double.
  if (format->flags & kDoubleSpacing) {
    spaceAfter = h;
  } else if (format->lineSpacing != 0) {
    const int g = MulDiv(format->lineSpacing, dpi, 1440);
    if (format->lineSpacing > 0) {
      // An "at least" height too small to show in pixels leaves the line as it is, rather
      // than being taken for an exact height of 0.
      if (g > h) spaceBefore = g - h;
    } else {
      const int difference = -g - h;
      spaceBefore = difference / 2;
      spaceAfter = difference - spaceBefore;
    }
  }
  // 2. The paragraph's own space before and after, with room for its group's borders.
  if (!(rec->lineFlags & LF_NO_PARA_SPACING)) {
    if (rec->lineFlags & LF_BEGINS_PARAGRAPH) {
      const int twips =
          format->spaceBefore + ((rec->lineFlags & LF_TOP_BORDER) ? kTopBorderTwips : 0);
      if (twips > 0) spaceBefore += MulDiv(twips, dpi, 1440);
    }
    if (rec->lineFlags & LF_ENDS_PARAGRAPH) {
      const int twips =
          format->spaceAfter + ((rec->lineFlags & LF_BOTTOM_BORDER) ? kBottomBorderTwips : 0);
      if (twips > 0) spaceAfter += MulDiv(twips, dpi, 1440);
    }
  }
  *before = Wrap16(spaceBefore);
  *after = Wrap16(spaceAfter);
  return 1;
}

int16_t LineHeightPix(WindowState* state, int32_t line) {
  if (line >= state->lineCount) line = state->lineCount - 1;
  if (state->pageMode) {
    // Page layout stored the height in printer pixels.
    const LineRecord* rec = Line(state, line);
    if (!rec) return 0;
    return Wrap16(MulDiv(rec->lineHeight, ZoomedPxPerInchY(state), PrinterPxPerInchY(state)));
  }
  const int16_t height = LineMetrics(state, line, nullptr, nullptr);
  int16_t before = 0, after = 0;
  GetParaSpacing(state, line, height, &before, &after, 1);
  return Wrap16(height + before + after);
}

}  // namespace kal

using namespace kal;

extern "C" int16_t KALSCRLINEHEIGHT(HWND hwnd, int32_t line) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (line < 0 || line >= state->lineCount) return 0;
  return LineHeightPix(state, line);
}
