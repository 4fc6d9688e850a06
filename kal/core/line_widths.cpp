// The width available to a line's text and the width of its text.
#include "line_widths.h"

#include <algorithm>

#include "../pages/pagination.h"
#include "geometry.h"
#include "line_store.h"

namespace kal {

namespace {

// Measures a line in two ways: the room its text may take and the extent the text does take. In
// wrapped print view LineTextWidth tries table cell, paragraph frame, page header or footer and
// section column in that order, and the first that applies decides. LineTextExtent adds up
// character widths, with tabs and justified spaces worked out apart. The room is in zoomed screen
// pixels, while the extent can be in printer units unless the caller asks for the screen, so the
// two compare only in the same unit.
constexpr int16_t kNewTableMarginTwips = 60;

int16_t Clip16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// The page width less the section's side margins, in pixels.
int PageTextPixels(WindowState* state, int16_t section, int dpi) {
  float pageWidth = state->defPageWidth;
  float left = 1.25f, right = 1.25f;
  const Table<SectionRecord>& sections = state->sections;
  if (sections.items && section >= 0 && section < sections.count && section <= sections.capacity) {
    left = sections.items[section].leftMargin;
    right = sections.items[section].rightMargin;
  }
  const Table<SectionPageInfo>& pages = state->sectionPages;
  if (pages.items && section >= 0 && section < pages.count && section <= pages.capacity &&
      pages.items[section].pageWidth > 0)
    pageWidth = pages.items[section].pageWidth;
  // Sizes are in inches: 8.5 less 1.25 on each side leaves 6, or 576 pixels at 96 per inch.
  return static_cast<int>((pageWidth - left - right) * static_cast<float>(dpi));
}

}  // namespace

int16_t LineTextWidth(WindowState* state, int32_t line) {
  const int dpi = ZoomedPxPerInchX(state);
  if (!state->wordWrap || !state->printView) return Clip16(std::max<int>(state->textWidth, dpi));
  const LineRecord* rec = Line(state, line);
  if (rec && rec->cellId > 0 && state->cells.items && rec->cellId < state->cells.count &&
      rec->cellId <= state->cells.capacity) {
    const CellRecord& cell = state->cells.items[rec->cellId];
    // A margin of 0 or less means the default; a cell 2880 twips wide then has 2760 left, 184
    // pixels at 96 per inch.
    const int margin = cell.textMargin > 0 ? cell.textMargin : kNewTableMarginTwips;
    return Clip16(MulDiv(cell.width - 2 * margin, dpi, 1440));
  }
  if (rec && rec->paraFrameId > 0 && state->paraFrames.items &&
      rec->paraFrameId < state->paraFrames.count && rec->paraFrameId <= state->paraFrames.capacity) {
    const ParaFrame& frame = state->paraFrames.items[rec->paraFrameId];
    return Clip16(MulDiv(frame.width - 2 * frame.textBoxMargin, dpi, 1440));
  }
  const int16_t section = GetLineSection(state, line);
  const ParaFormat* format = LineParaFormat(state, line);
  if (format && (format->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)))
    return Clip16(PageTextPixels(state, section, dpi));
  int width = PageTextPixels(state, section, dpi);
  if (state->fittedView && state->textWidth >= 1) width = state->textWidth;
  int16_t columns = 1;
  float spacing = 0.5f;
  const Table<SectionRecord>& sections = state->sections;
  if (sections.items && section >= 0 && section < sections.count && section <= sections.capacity) {
    columns = std::max<int16_t>(sections.items[section].columns, 1);
    spacing = sections.items[section].columnSpacing;
  }
  // Only the gaps between columns are taken off: 576 pixels with 2 columns 0.5 inch apart leave
  // 528, so 264 each.
  width -= static_cast<int>(spacing * static_cast<float>(columns - 1) * static_cast<float>(dpi));
  // The one-inch floor is for the columns together, so a single column can still be narrower.
  width = std::max(width, dpi);
  return Clip16(width / columns);
}

int16_t LineTextExtent(WindowState* state, int32_t line, int16_t keepTrailing, int16_t screen) {
  const LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || rec->length <= 0) return 0;
  int16_t count = rec->length;
  if (!keepTrailing) {
    // The marks go before the blanks, since blanks in front of a mark are trailing only once it is
    // gone.
    if (count > 0 && rec->text[count - 1] == kSectionBreakChar) --count;
    if (count > 0 && (rec->text[count - 1] == kParaEndChar || rec->text[count - 1] == kCellEndChar))
      --count;
    while (count > 0 && (rec->text[count - 1] == ' ' || rec->text[count - 1] == 9)) --count;
    if (count == 0) return 0;
  }
  const bool printer = state->printView && !screen && state->fontExtra;
  const int screenDpi = ZoomedPxPerInchX(state);
  const int printerDpi = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : screenDpi;
  auto widthsOf = [&](int16_t id) -> const int16_t* {
    const FontEntry* font = GeometryFont(state, id);
    if (!font) return nullptr;
    if (printer) {
      // fontExtra runs parallel to fontTable; the slot comes from the entry GeometryFont answered,
      // which has to lie in that table.
      const int16_t slot = static_cast<int16_t>(font - state->fontTable.items);
      return state->fontExtra[slot].widths;
    }
    return font->widths;
  };
  const LineInfo* info = rec->lineInfo;
  int x = 0;
  int16_t tabIndex = 0, spaceIndex = 0;
  int16_t lastId = -1;
  const int16_t* widths = nullptr;
  bool hidden = false;
  for (int16_t i = 0; i < count; ++i) {
    // A compact line has one font id for its whole text, so fontIds is not read.
    const int16_t id = IsCompact(*rec) ? rec->lineFontId : rec->fontIds[i];
    if (id != lastId) {
      lastId = id;
      widths = widthsOf(id);
      const FontEntry* font = GeometryFont(state, id);
      hidden = font && (font->styleBits & CS_HIDDEN) && !state->showHidden;
    }
    // Unsigned, so that characters above 127 do not index the widths below zero.
    const auto c = static_cast<uint8_t>(rec->text[i]);
    if (!IsCompact(*rec) && c == 9) {
      // Tabs are measured on the screen; printer units convert there and back.
      const int sx = printer ? MulDiv(x, screenDpi, printerDpi) : x;
      const int w = TabWidth(state, line, tabIndex++, Clip16(sx));
      x += printer ? MulDiv(w, printerDpi, screenDpi) : w;
      continue;
    }
    int w = widths ? widths[c] : 0;
    if (!IsCompact(*rec) && c == ' ' && info && (info->lineInfoFlags & LI_JUSTIFIED) && !hidden) {
      // spaceIndex moves only on spaces that take part in the justifying; hidden ones are passed
      // over.
      const int extra = JustifyExtra(state, line, spaceIndex++);
      w += printer ? MulDiv(extra, printerDpi, screenDpi) : extra;
    }
    x += w;
  }
  return Clip16(x);
}

}  // namespace kal
