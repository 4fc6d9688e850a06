// Narrowing an int result to the control's 16-bit coordinates and sizes, by what the caller
// wants where the value does not fit.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kal {

// The nearest 16-bit value: a result beyond the range becomes its end (-32768 or 32767).
constexpr int16_t Saturate16(int value) {
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// The low 16 bits, as the 16-bit arithmetic the stored values follow would give.
constexpr int16_t Wrap16(int value) { return static_cast<int16_t>(value); }

}  // namespace kal
