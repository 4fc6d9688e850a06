// TabbedTextOut and GetTabbedTextExtent: text with tabs moving to tab stops. The run is drawn
// as one, the gaps of its tabs with the text's background in OPAQUE mode. Tab stops count
// from the tab origin, the text from its start point (TA_LEFT); the vertical alignment and
// TA_UPDATECP of the DC apply. A metafile DC records each piece between tabs as a TextOut.
#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/text_render.h"
#include "gdi/text_tabs.h"

namespace platform::gdi::text {

namespace {

bool Valid(LPCSTR text, int count) { return count >= 0 && count <= 0xFFFF && (count == 0 || text); }

struct Laid {
  std::shared_ptr<const RealizedFont> font;
  std::vector<int> advances;
  std::vector<uint8_t> hidden;
  int width = 0;
};

Laid Lay(DC& dc, int startX, LPCSTR text, int count, int tabs, const int* stops, int origin,
         bool carry) {
  Laid l;
  l.font = fonts::FontOfDC(dc);
  l.advances = SpacedAdvances(dc, *l.font, text, count, carry);
  ExpandTabs(*l.font, text, count, startX, TabbedStops(dc, *l.font, tabs, stops, origin),
             l.advances, l.hidden);
  l.width = Total(l.advances);
  return l;
}

// The pieces between tabs, each at its own logical x.
LONG RecordPieces(HDC hdc, DC& dc, int x, int y, LPCSTR text, int count, int tabs, const int* stops,
                  int origin) {
  const int startX = LogicalToDevice(dc, x, y).x;
  Laid l = Lay(dc, startX, text, count, tabs, stops, origin, false);
  int pen = startX;
  int i = 0;
  while (i < count) {
    if (l.hidden[static_cast<size_t>(i)]) {
      pen += l.advances[static_cast<size_t>(i++)];
      continue;
    }
    int j = i, w = 0;
    while (j < count && !l.hidden[static_cast<size_t>(j)])
      w += l.advances[static_cast<size_t>(j++)];
    int32_t lx = 0, ly = 0;
    DeviceToLogical(dc, pen, LogicalToDevice(dc, x, y).y, &lx, &ly);
    meta::RecordTextOut(hdc, lx, y, text + i, j - i);
    pen += w;
    i = j;
  }
  return MAKELONG(LogicalLengthX(dc, l.width), LogicalMetrics(dc, *l.font).tmHeight);
}

}  // namespace

}  // namespace platform::gdi::text

using namespace platform::gdi;

extern "C" {

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabs, const int* tabStops,
                   int tabOrigin) {
  if (!text::Valid(text, count)) return 0;
  DC* dc = LookupDC(hdc);
  if (!dc) return 0;
  if (meta::IsMetafileDC(hdc))
    return text::RecordPieces(hdc, *dc, x, y, text, count, tabs, tabStops, tabOrigin);
  const UINT align = dc->state.textAlign;
  const bool fromCurrent = (align & TA_UPDATECP) != 0;
  POINT ref = fromCurrent ? LogicalToDevice(*dc, dc->state.currentX, dc->state.currentY)
                          : LogicalToDevice(*dc, x, y);
  text::Laid l = text::Lay(*dc, ref.x, text, count, tabs, tabStops, tabOrigin, true);
  text::DevicePoint start = text::AlignedStart(*l.font, ref.x, ref.y, l.width, align & TA_BASELINE);
  text::Run run;
  run.font = l.font;
  run.text.assign(text, static_cast<size_t>(count));
  run.advances = l.advances;
  run.hidden = l.hidden;
  run.x = start.x;
  run.y = start.y;
  run.opaqueCell = dc->state.bkMode == OPAQUE;
  text::DrawRun(*dc, run, "TabbedTextOut");
  if (fromCurrent) {
    text::DevicePoint next = text::AlongBaseline(*l.font, ref.x, ref.y, l.width);
    DeviceToLogical(*dc, next.x, next.y, &dc->state.currentX, &dc->state.currentY);
  }
  return MAKELONG(text::LogicalLengthX(*dc, l.width), text::LogicalMetrics(*dc, *l.font).tmHeight);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabs, const int* tabStops) {
  if (!text::Valid(text, count)) return 0;
  DC* dc = LookupDC(hdc);
  if (!dc || dc->kind == DCKind::Metafile) return 0;
  // Measured as text starting at the tab origin 0.
  text::Laid l =
      text::Lay(*dc, LogicalToDevice(*dc, 0, 0).x, text, count, tabs, tabStops, 0, false);
  return static_cast<DWORD>(
      MAKELONG(text::LogicalLengthX(*dc, l.width), text::LogicalMetrics(*dc, *l.font).tmHeight));
}

}  // extern "C"
