// The schedule's library-wide state, shared by its filling and its printing.
#pragma once

#include <cstdint>

#include "vlrpt/paragraph.h"

namespace vlrpt::daily {

struct ScheduleState {
  // While a schedule panel is filled.
  int16_t firstHour = 0;
  int16_t lastHour = 0;
  int16_t currentHour = 0;  // the last hour row written
  int32_t rowBottom = 0;    // bottom of the last hour row written
  int16_t slotsPerHour = 1;
  int16_t hourHeight = 0;
  int16_t barStyle = 0;
  // The latest end minute of the entries so far; printing carries it on.
  int32_t latestEnd = 0;

  // While a schedule panel is printed.
  int32_t pendingTop = 0;  // 0: no bar pending
  int32_t drawnTo = 0;     // the minute the bar has been drawn down to
  int16_t barLeft = 0, barRight = 0;
  bool slotLineDrawn = false;
  CRECT labelRect{};
  int16_t labelHour = kNoLabel;

  static constexpr int16_t kNoLabel = 25;
};

ScheduleState& Schedule();

}  // namespace vlrpt::daily
