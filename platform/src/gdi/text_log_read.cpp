// Reading text calls back from the drawing log (the arguments DrawRun writes).
#include "vlplatform/fonts.h"

namespace platform::gdi {

// Rebuilds a text run from a log entry by position: nine leading values, then one advance for each
// counted byte.
std::optional<TextLogRun> ReadTextRun(const DrawLogEntry& e) {
  static const char* const kCalls[] = {"TextOut", "ExtTextOut", "TabbedTextOut", "DrawText",
                                       "GrayString"};
  bool known = false;
  for (const char* c : kCalls) known = known || e.call == c;
  constexpr size_t kHead = 9;
  // The name alone is not enough: GrayCallback logs GrayString with four arguments, which this
  // size test turns away before args[8] is read.
  if (!known || e.args.size() < kHead) return std::nullopt;
  const int count = e.args[8];
  if (count < 0 || e.args.size() != kHead + static_cast<size_t>(count)) return std::nullopt;
  TextLogRun r;
  r.x = e.args[0];
  r.y = e.args[1];
  r.options = static_cast<UINT>(e.args[2]);
  r.hasRect = e.args[3] != 0;
  r.left = e.args[4];
  r.top = e.args[5];
  r.right = e.args[6];
  r.bottom = e.args[7];
  r.advances.assign(e.args.begin() + kHead, e.args.end());
  return r;
}

}  // namespace platform::gdi
