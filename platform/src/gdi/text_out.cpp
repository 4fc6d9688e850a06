// TextOut and ExtTextOut: text at a point placed by the DC's alignment (or at the current
// position with TA_UPDATECP, which then moves past the text), spaced by the DC's character
// extra and justification or by the caller's advance array.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/text_layout.h"
#include "gdi/text_render.h"

namespace platform::gdi::text {

namespace {

constexpr int kMaxCount = 0xFFFF;

BOOL Output(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, int count,
            const int* dx, const char* call) {
  DC* dc = LookupDC(hdc);
  if (!dc || dc->kind == DCKind::Metafile) return FALSE;
  if (count == 0 && !dc->logging && dc->kind == DCKind::Window &&
      !(dc->state.textAlign & TA_UPDATECP)) {
    // No text: all that shows is the opaque rectangle, when there is one (a fill).
    if (rect && (options & ETO_OPAQUE))
      FillDeviceRect(*dc, TextDeviceRect(*dc, *rect), DevicePixel(*dc, dc->state.bkColor));
    dc->pixelsSinceLog = 0;  // as a logged call leaves it
    return TRUE;
  }
  auto font = fonts::FontOfDC(*dc);
  std::vector<int> adv =
      dx ? AdvancesFromLogical(*dc, dx, count) : SpacedAdvances(*dc, *font, text, count, true);
  const int width = Total(adv);
  const UINT align = dc->state.textAlign;
  const bool fromCurrent = (align & TA_UPDATECP) != 0;
  POINT ref = fromCurrent ? LogicalToDevice(*dc, dc->state.currentX, dc->state.currentY)
                          : LogicalToDevice(*dc, x, y);
  DevicePoint start = AlignedStart(*font, ref.x, ref.y, width, align);

  Run run;
  run.font = font;
  run.text.assign(text ? text : "", text ? static_cast<size_t>(count) : 0);
  run.advances = std::move(adv);
  run.x = start.x;
  run.y = start.y;
  run.options = options & (ETO_OPAQUE | ETO_CLIPPED);
  if (rect) run.rect = TextDeviceRect(*dc, *rect);
  run.opaqueCell = dc->state.bkMode == OPAQUE;
  DrawRun(*dc, run, call);

  if (fromCurrent) {
    // Left-aligned text leaves the position after its end, right-aligned text before its
    // start; centred text leaves it where it was.
    const UINT h = align & TA_CENTER;
    if (h != TA_CENTER) {
      DevicePoint next = AlongBaseline(*font, ref.x, ref.y, h == TA_RIGHT ? -width : width);
      DeviceToLogical(*dc, next.x, next.y, &dc->state.currentX, &dc->state.currentY);
    }
  }
  return TRUE;
}

}  // namespace

}  // namespace platform::gdi::text

using namespace platform::gdi;

extern "C" {

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0 || count > text::kMaxCount || (count > 0 && !text)) return FALSE;
  if (meta::RecordTextOut(hdc, x, y, text, count)) return TRUE;
  return text::Output(hdc, x, y, 0, nullptr, text, count, nullptr, "TextOut");
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                const int* advances) {
  if (count > static_cast<UINT>(text::kMaxCount) || (count > 0 && !text)) return FALSE;
  if (meta::RecordExtTextOut(hdc, x, y, options, rect, text, count, advances)) return TRUE;
  return text::Output(hdc, x, y, options, rect, text, static_cast<int>(count),
                      count ? advances : nullptr, "ExtTextOut");
}

}  // extern "C"
