// The text area: the part of the client area left for text by the tool bar, the ruler, the
// status ribbon and the border margin, with the device context's origins to match.
#include "core/window/control_window.h"
#include "core/render/paint.h"
#include "core/window/window_proc.h"
#include "format/format.h"

namespace kal {

int16_t SetTextArea(WindowState* state) {
  WindowState& s = *state;
  GetClientRect(s.hWnd, &s.clientRect);
  int clientWidth = s.clientRect.right - s.clientRect.left;
  int clientHeight = s.clientRect.bottom - s.clientRect.top;

  // The ruler is two lines of the mark font high.
  int ruler = 0;
  if (s.showRuler) {
    s.rulerRect.top = static_cast<int16_t>(s.clientRect.top + s.toolBarHeight);
    s.rulerRect.bottom = static_cast<int16_t>(s.rulerRect.top + 2 * s.markFont8Height);
    ruler = s.rulerRect.bottom - s.rulerRect.top;
  }

  int charWidth = s.defaultMetrics.tmAveCharWidth;
  int lineHeight = s.defaultMetrics.tmHeight + s.defaultMetrics.tmExternalLeading;
  int cols = charWidth > 0 ? clientWidth / charWidth - 1 : 1;
  int rows = lineHeight > 0 ? (clientHeight - ruler) / lineHeight : 1;
  if (s.showStatusRibbon) --rows;
  // A window shorter than a line still has one row (also with the status ribbon shown).
  if (rows <= 0) rows = 1;
  if (cols <= 0) cols = 1;
  s.windowCols = static_cast<int16_t>(cols);
  s.windowRows = static_cast<int16_t>(rows);

  RECT text = s.clientRect;
  if (s.borderMargin && s.screenPxPerInchX > 0 && s.screenPxPerInchY > 0) {
    int dx = MulDiv(75, s.screenPxPerInchX, 1440);
    int dy = MulDiv(75, s.screenPxPerInchY, 1440);
    text.left = static_cast<int16_t>(text.left + dx);
    text.right = static_cast<int16_t>(text.right - dx);
    text.top = static_cast<int16_t>(text.top + dy + ruler + s.toolBarHeight);
    text.bottom = static_cast<int16_t>(text.bottom - dy);
  } else {
    text.top = static_cast<int16_t>(text.top + ruler + s.toolBarHeight);
  }
  if (s.showStatusRibbon) {
    text.bottom = static_cast<int16_t>(text.bottom - (s.markFont9Height + 6 * s.ribbonLineWidth));
  }
  s.textRect = text;

  s.rulerRect.left = s.clientRect.left;
  s.rulerRect.right = s.clientRect.right;
  int16_t oldWidth = s.textWidth;
  s.textWidth = static_cast<int16_t>(text.right - text.left - 1);
  s.textHeight = static_cast<int16_t>(text.bottom - text.top);

  if (!!s.toolBarWnd) {
    MoveWindow(s.toolBarWnd, s.clientRect.left, 0, clientWidth, s.toolBarHeight, TRUE);
    if (oldWidth != s.textWidth) InvalidateRect(s.toolBarWnd, nullptr, TRUE);
  }

  // Frame 0, the one frame of the normal layout: unbounded width, the text area's height.
  if (!s.pageMode && s.pageFrames.items && s.pageFrames.capacity > 0) {
    PageFrame& frame = s.pageFrames.items[0];
    frame.width = frame.visibleWidth = 9999;
    frame.height = frame.visibleHeight = s.textHeight;
  }

  if (!!s.hDC) {
    SetViewportOrg(s.hDC, text.left, text.top);
    SetWindowOrg(s.hDC, s.scrollX, s.scrollY);
  }

  // A stretched background picture fills the text area.
  if (s.bkPictId > 0 && s.bkPictMode == 1)
    SetPictEntrySize(state, s.bkPictId, s.textHeight, s.textWidth);

  // A new width in fitted view makes the next repagination rewrap everything.
  if (s.fittedView && oldWidth > 0 && oldWidth != s.textWidth) s.linesPaginated = 0;
  return 1;
}

}  // namespace kal
