// Text measurement on a DC (see text_layout.h).
#include "gdi/text_layout.h"

#include <cstdlib>

namespace platform::gdi::text {

// Converts lengths and font metrics between device pixels and logical units, and builds the
// per-byte device advances that are summed for measuring and passed on for drawing. A length going
// to logical units is the distance between two mapped points, so the origin cancels out. Advances
// come from the font plus the DC's spacing, or from a caller's logical array. The justification
// error in the DC is the one state written here, and only when the caller asks to carry it.
int LogicalLengthX(const DC& dc, int device) {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  DeviceToLogical(dc, 0, 0, &x0, &y0);
  DeviceToLogical(dc, device, 0, &x1, &y1);
  return std::abs(x1 - x0);
}

int LogicalLengthY(const DC& dc, int device) {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  DeviceToLogical(dc, 0, 0, &x0, &y0);
  DeviceToLogical(dc, 0, device, &x1, &y1);
  return std::abs(y1 - y0);
}

int DeviceLengthX(const DC& dc, int logical) {
  int d = LogicalToDeviceX(dc, logical);
  return d < 0 ? -d : d;
}

TEXTMETRIC LogicalMetrics(const DC& dc, const RealizedFont& f) {
  TEXTMETRIC tm = f.metrics;
  auto y = [&](int v) { return static_cast<int16_t>(LogicalLengthY(dc, v)); };
  auto x = [&](int v) { return static_cast<int16_t>(LogicalLengthX(dc, v)); };
  tm.tmAscent = y(f.metrics.tmAscent);
  tm.tmDescent = y(f.metrics.tmDescent);
  tm.tmHeight = static_cast<int16_t>(tm.tmAscent + tm.tmDescent);  // stays their sum
  tm.tmInternalLeading = y(f.metrics.tmInternalLeading);
  tm.tmExternalLeading = y(f.metrics.tmExternalLeading);
  tm.tmAveCharWidth = x(f.metrics.tmAveCharWidth);
  tm.tmMaxCharWidth = x(f.metrics.tmMaxCharWidth);
  tm.tmOverhang = x(f.metrics.tmOverhang);
  return tm;
}

std::vector<int> SpacedAdvances(DC& dc, const RealizedFont& f, const char* text, int count,
                                bool carry) {
  std::vector<int> adv(count > 0 ? static_cast<size_t>(count) : 0);
  const int extra = dc.state.charExtra == 0 ? 0 : LogicalToDeviceX(dc, dc.state.charExtra);
  const int breakChar = f.metrics.tmBreakChar;
  const int breaks = dc.state.breakCount;
  // The break extra spread as a DDA: each break gets the quotient, and one pixel more each
  // time the running error (kept in the DC) runs out, so the remainder falls evenly.
  const int total = dc.state.breakExtra;
  // Works on the magnitude so that quotient and remainder stay non-negative; the sign returns as
  // pixels are added. With 5 extra over 3 breaks, share is 1 and rest 2. From an error of 3, the
  // breaks leave 1, then -1 (one more pixel, back to 2), then 0 (one more, back to 3), so they get
  // 1, 2 and 2.
  const int sign = total < 0 ? -1 : 1;
  const int magnitude = total < 0 ? -total : total;
  const int share = breaks > 0 ? magnitude / breaks : 0;
  const int rest = breaks > 0 ? magnitude % breaks : 0;
  int error = dc.state.breakError;
  for (int i = 0; i < count; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int a = f.advances[c] + extra;
    if (breaks > 0 && c == breakChar) {
      a += sign * share;
      error -= rest;
      if (error <= 0) {
        a += sign;
        error += breaks;
      }
    }
    adv[static_cast<size_t>(i)] = a;
  }
  if (carry) dc.state.breakError = error;
  return adv;
}

std::vector<int> AdvancesFromLogical(const DC& dc, const int* logical, int count) {
  std::vector<int> adv(count > 0 ? static_cast<size_t>(count) : 0);
  int64_t sum = 0;
  int previous = 0;
  for (int i = 0; i < count; ++i) {
    sum += logical[i];
    // Each advance is the difference of two mapped positions, so they add up to the last position.
    // The 64-bit sum is clamped first because the mapping takes 32 bits.
    int32_t s = static_cast<int32_t>(sum > 0x7FFFFFFF ? 0x7FFFFFFF
                                                      : (sum < -0x7FFFFFFF ? -0x7FFFFFFF : sum));
    int pos = LogicalToDeviceX(dc, s);
    if (pos < 0 && s > 0) pos = -pos;  // x mirrored: text still runs to the right
    adv[static_cast<size_t>(i)] = pos - previous;
    previous = pos;
  }
  return adv;
}

int Total(const std::vector<int>& advances) {
  // The limits are symmetric, so a caller can negate the result without overflow, as Output does
  // for right-aligned text.
  long long t = 0;
  for (int a : advances) t += a;
  if (t > 0x7FFFFFFF) t = 0x7FFFFFFF;
  if (t < -0x7FFFFFFF) t = -0x7FFFFFFF;
  return static_cast<int>(t);
}

}  // namespace platform::gdi::text
