// What the measuring routines share: the resolutions they divide by, and safe access to the
// font slots, paragraph formats and laid-out page frames they read.
#include "core/layout/geometry.h"
#include "core/text/line_store.h"

namespace kal {

namespace {

constexpr int16_t kFallbackPxPerInch = 96;

// The result is above 0 whatever the window state holds, so callers can pass it to MulDiv as the
// divisor. With wanted 0 and fallback 120 it gives 120; with both 0 it gives 96.
int16_t Resolution(int16_t wanted, int16_t fallback) {
  if (wanted > 0) return wanted;
  return fallback > 0 ? fallback : kFallbackPxPerInch;
}

}  // namespace

int16_t ZoomedPxPerInchX(const WindowState* state) {
  return Resolution(state->pxPerInchX, state->screenPxPerInchX);
}

int16_t ZoomedPxPerInchY(const WindowState* state) {
  return Resolution(state->pxPerInchY, state->screenPxPerInchY);
}

int16_t PrinterPxPerInchY(const WindowState* state) {
  // Without a printer the screen stands in for it, as the printer set-up does.
  return Resolution(state->printerPxPerInchY, state->screenPxPerInchY);
}

// An id outside the table gets slot 0 instead of null: id 7 in a table of 5 is measured with slot
// 0. Null comes back only when the table has no usable slot. The pointer goes stale if the table
// moves, so ChangeFont fetches it again after SetFontParaStyle.
const FontEntry* GeometryFont(const WindowState* state, int16_t fontId) {
  const Table<FontEntry>& t = state->fontTable;
  if (!t.items || t.count <= 0 || t.capacity < 0) return nullptr;
  // The capacity is compared as the highest usable index, not as a number of slots, hence <= here
  // and < for the count.
  if (fontId >= 0 && fontId < t.count && fontId <= t.capacity) return &t.items[fontId];
  return &t.items[0];
}

// A bad id gives false here; going through GeometryFont would answer for slot 0 instead.
bool IsPictureSlot(const WindowState* state, int16_t fontId) {
  const Table<FontEntry>& t = state->fontTable;
  return t.items && fontId >= 0 && fontId < t.count && fontId <= t.capacity &&
         IsPictureSlot(t.items[fontId]);
}

const ParaFormat* ParaFormatOf(const WindowState* state, int16_t paraId) {
  const Table<ParaFormat>& t = state->paraFormats;
  if (!t.items || paraId < 0 || paraId >= t.count || paraId > t.capacity) return nullptr;
  return &t.items[paraId];
}

const ParaFormat* ParaFormatOf(const WindowState* state, const LineRecord* rec) {
  return rec ? ParaFormatOf(state, rec->paraId) : nullptr;
}

const ParaFormat* LineParaFormat(const WindowState* state, int32_t line) {
  return ParaFormatOf(state, Line(const_cast<WindowState*>(state), line));
}

bool IsHdrFtrText(const WindowState* state, const LineRecord* rec) {
  const ParaFormat* format = ParaFormatOf(state, rec);
  return format && (format->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER));
}

bool IsHdrFtrText(const WindowState* state, int32_t line) {
  return IsHdrFtrText(state, Line(const_cast<WindowState*>(state), line));
}

int16_t DefaultLineHeight(const WindowState* state) {
  const FontEntry* slot0 = GeometryFont(state, 0);
  // A slot 0 without a positive height is passed over for the default text metrics.
  if (slot0 && slot0->lineHeight > 0) return slot0->lineHeight;
  return static_cast<int16_t>(state->defaultMetrics.tmHeight +
                              state->defaultMetrics.tmExternalLeading);
}

const PageFrame* LaidOutFrame(const WindowState* state, int16_t index) {
  const Table<PageFrame>& t = state->pageFrames;
  if (!t.items || index < 0 || index >= t.count || index > t.capacity) return nullptr;
  return &t.items[index];
}

}  // namespace kal
