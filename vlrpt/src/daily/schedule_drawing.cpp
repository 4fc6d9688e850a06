// Printing the hour rows of the schedule, their labels and the continuation bars.
#include "daily/schedule_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "daily/hour_schedule.h"
#include "daily/schedule_state.h"
#include "forms/forms.h"
#include "output/output_layer.h"
#include "paragraph/paragraph_internal.h"
#include "viewpass/view_pass_calls.h"

namespace vlrpt::daily {

namespace {

int16_t BarStyle(const view_pass* pass) {
  return pass->request && pass->request->settings ? pass->request->settings->barStyle : 0;
}

// ceil(a / b) for b > 0.
int32_t CeilDiv(int32_t a, int32_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// Draws the pending bar down to `minute`, but not below `limit`.
void FinishPendingBar(view_pass* pass, int32_t minute, int32_t limit) {
  ScheduleState& s = Schedule();
  if (s.pendingTop == 0) return;
  const int32_t slots = CeilDiv(minute - s.drawnTo, MinutesPerSlot(pass));
  const int32_t bottom = std::min(s.pendingTop + slots * pass->charHeight, limit);
  if (bottom <= s.pendingTop) return;
  DrawContinuationBar(pass, s.barLeft, static_cast<int16_t>(s.pendingTop), s.barRight,
                      static_cast<int16_t>(bottom), pass->charHeight);
}

// The drawing state the bars change, put back afterwards.
struct KeptDrawing {
  int16_t brush = output::State().brushKind;
  int16_t pen = output::State().penStyle;
  ~KeptDrawing() {
    output::SetBrush(brush);
    output::SetPenStyle(pen);
    output::SetBackgroundMode(TRANSPARENT);
  }
};

}  // namespace

void ResetScheduleBars(int32_t latestEnd) {
  ScheduleState& s = Schedule();
  s.pendingTop = 0;
  s.latestEnd = latestEnd;
  if (latestEnd == 0) s.drawnTo = 0;
}

void DrawContinuationBar(view_pass* pass, int16_t left, int16_t top, int16_t right,
                         int16_t bottom, int16_t step) {
  ScheduleState& s = Schedule();
  const int16_t style = BarStyle(pass);
  KeptDrawing kept;
  if (style == 2) {
    output::SetBrush(output::kBrushLightGrey);
    output::DrawBox(left, top, right, bottom);
    output::SetPenStyle(output::kPenPattern);
    output::SetBackgroundMode(OPAQUE);
    if (step > 0)
      for (int32_t y = top; y <= bottom; y += step) {
        if (y != top || s.slotLineDrawn) output::DrawLine(left, static_cast<int16_t>(y), right,
                                                          static_cast<int16_t>(y));
        s.slotLineDrawn = true;
      }
  } else if (style == 3) {
    output::SetBrush(output::kBrushBlack);
    output::DrawBox(static_cast<int16_t>(left + 30), top, static_cast<int16_t>(left + 60), bottom);
  } else if (style == 1 && step > 0) {
    const int32_t band = std::min<int32_t>(step, bottom - top);
    // A bar narrower than 20 units still gets strokes one unit apart.
    const int32_t pitch = std::max<int32_t>(1, (right - left) / 20);
    for (int32_t y = top; band > 0 && y + band <= bottom; y += band)
      for (int32_t x = left + pitch; x < right; x += pitch)
        output::DrawLine(static_cast<int16_t>(x), static_cast<int16_t>(y + band / 5),
                         static_cast<int16_t>(x), static_cast<int16_t>(y + band - band / 5));
  }
  s.pendingTop = std::max<int32_t>(s.pendingTop, bottom);
}

void DrawHourLabel(view_pass* pass, const CRECT& rect, int16_t hour, int16_t twentyFourHour) {
  ScheduleState& s = Schedule();
  if (hour == s.labelHour && hour != ScheduleState::kNoLabel && rect.left == s.labelRect.left &&
      rect.right == s.labelRect.right) {
    s.labelRect.bottom = rect.bottom;
    return;
  }
  if (hour != kCloseLabels)
    FinishPendingBar(pass, std::min<int32_t>(s.latestEnd, (hour + 1) * 60), rect.bottom);
  s.drawnTo = (hour + 1) * 60;
  if (s.labelHour < ScheduleState::kNoLabel) {
    output::SetPenStyle(output::kPenSolid);
    output::DrawFrame(s.labelRect.left, s.labelRect.top, s.labelRect.right, s.labelRect.bottom);
  }
  s.labelRect = rect;
  s.labelHour = hour;
  if (hour < 0 || hour > 24) {
    s.pendingTop = 0;
    s.drawnTo = 0;
    s.latestEnd = 0;
    return;
  }
  const FONT* big = ViewPassFont(pass, 0);
  const FONT* small = ViewPassFont(pass, 1);
  const int bigHeight = big ? std::abs(big->height) : 0;
  const int smallHeight = small ? std::abs(small->height) : 0;
  const int h = rect.bottom - rect.top;
  int bigY = rect.bottom, smallY = rect.bottom;
  bool drawBig = true, drawSmall = true;
  if (bigHeight == 0) {
    drawBig = false;
    smallY = rect.bottom - (h - smallHeight) / 2;
  } else if (smallHeight != 0 && SlotsPerHour(pass) > 1) {
    bigY = rect.bottom - h * 413 / 1000;
    smallY = rect.bottom - h * 65 / 1000;
  } else {
    drawSmall = false;
    bigY = std::min(rect.bottom - (h - bigHeight) / 2, rect.bottom - h / 20);
  }
  const int twelve = hour > 12 ? hour - 12 : hour;
  char bigText[8], smallText[8];
  if (twentyFourHour != 0) {
    std::snprintf(bigText, sizeof bigText, "%02d", hour);
    std::snprintf(smallText, sizeof smallText, "%d%s", twelve, hour < 12 ? "am" : "pm");
  } else {
    std::snprintf(bigText, sizeof bigText, "%d", twelve);
    std::snprintf(smallText, sizeof smallText, "%02d00", hour);
  }
  const auto x = static_cast<int16_t>((rect.left + rect.right) / 2);
  if (drawBig) output::DrawAnchoredText(x, x, static_cast<int16_t>(bigY), bigText, big, 2, 0);
  if (drawSmall)
    output::DrawAnchoredText(x, x, static_cast<int16_t>(smallY), smallText, small, 2, 0);
}

void PrintHourRow(const entries::PrintedRecord& r) {
  ScheduleState& s = Schedule();
  view_pass* pass = r.pass;
  if (r.body == nullptr || r.bodyLength < 2 || r.panel == nullptr) return;
  const int16_t hour = paragraph::Read16(r.body);
  const int16_t firstLine = r.record->firstLine;
  if (hour * 60 < s.latestEnd && s.pendingTop == 0) {
    s.pendingTop = r.rect.top;
    s.drawnTo = hour * 60 + firstLine * MinutesPerSlot(pass);
    s.slotLineDrawn = false;
  }
  s.barLeft = static_cast<int16_t>(r.panel->columns[1].left + r.rect.left);
  s.barRight = static_cast<int16_t>(r.panel->columns[1].right + r.rect.left);
  if (firstLine != 0 || hour < FirstHour(pass) || hour > LastHour(pass) ||
      r.panel->columns[0].left == r.panel->columns[0].right)
    return;
  const CRECT label{static_cast<int16_t>(r.panel->columns[0].left + r.rect.left), r.rect.top,
                    static_cast<int16_t>(r.panel->columns[0].right + r.rect.left), r.rect.bottom};
  DrawHourLabel(pass, label, hour,
                pass->request != nullptr ? pass->request->twentyFourHour : int16_t{0});
}

void PrintEntryBars(const entries::PrintedRecord& r, int16_t startMinute, int16_t endMinute) {
  ScheduleState& s = Schedule();
  view_pass* pass = r.pass;
  FinishPendingBar(pass, s.latestEnd, r.rect.top);
  const PanelDef* panel = r.panel;
  if (endMinute == 0 || endMinute == startMinute || BarStyle(pass) == 0) {
    const bool hasColumn0 = panel->columns[0].left != panel->columns[0].right;
    const int left = (hasColumn0 ? panel->columns[0].right : PanelLeft(panel)) + r.rect.left;
    const int right = PanelRight(panel) + r.rect.left;
    output::DrawLine(static_cast<int16_t>(left + r.inset), r.rect.bottom,
                     static_cast<int16_t>(right - r.inset), r.rect.bottom);
    return;
  }
  s.latestEnd = std::max<int32_t>(s.latestEnd, endMinute);
  const int mps = MinutesPerSlot(pass);
  s.drawnTo = startMinute + mps - startMinute % mps;
  s.pendingTop = r.rect.bottom;
  s.barLeft = static_cast<int16_t>(panel->columns[1].left + r.rect.left);
  s.barRight = static_cast<int16_t>(panel->columns[1].right + r.rect.left);
}

}  // namespace vlrpt::daily
