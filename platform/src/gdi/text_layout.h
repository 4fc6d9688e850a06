// Measuring text on a DC: the realized font's advances with the DC's character extra and
// justification, in device pixels, and the conversions of lengths and metrics to the DC's
// logical units. Every text call measures through here, so measuring and drawing agree.
#pragma once

#include <vector>

#include "gdi/dc.h"
#include "gdi/font_engine.h"

namespace platform::gdi::text {

using fonts::RealizedFont;

// Lengths (magnitudes) between device pixels and logical units along each axis.
int LogicalLengthX(const DC& dc, int device);
int LogicalLengthY(const DC& dc, int device);
int DeviceLengthX(const DC& dc, int logical);

// The font's metrics in the DC's logical units.
TEXTMETRIC LogicalMetrics(const DC& dc, const RealizedFont& font);

// The device advance of each byte of text as the DC spaces it: the font's advance, the
// character extra (SetTextCharacterExtra) and, on each break character, its share of the
// break extra (SetTextJustification). Drawing carries the justification's running error on
// in the DC (`carry`); measuring leaves it as it is.
std::vector<int> SpacedAdvances(DC& dc, const RealizedFont& font, const char* text, int count,
                                bool carry);
// Device advances from a caller's advance array in logical units: each character's position
// is mapped from the running logical sum, so rounding never accumulates.
std::vector<int> AdvancesFromLogical(const DC& dc, const int* logical, int count);

int Total(const std::vector<int>& advances);

}  // namespace platform::gdi::text
