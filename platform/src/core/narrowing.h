// Narrowing an int to the 16-bit coordinates and words of the Windows calls.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// The nearest 16-bit value: a value beyond the range becomes its end (-32768 or 32767).
constexpr int16_t Saturate16(int value) {
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace platform
