// The daily formatter: one planner day laid out on the view pass's daily layout.
#pragma once

#include <cstdint>

#include "vlrpt/view_pass.h"
#include "vlrpt_export.h"

extern "C" {
// Lays out the day from firstDate to lastDate: each panel of the layout is filled through
// the context's panel-fill callback (which feeds the panel's entries to FORMATITEM), then
// the panels are placed on the day's pages. 0 when printing was cancelled while filling,
// else 1.
VLRPT_API int16_t FORMATDAILY(FormatContext* context, uint32_t firstDate, uint32_t lastDate);
}
