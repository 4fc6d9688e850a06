// MulDiv: number * numerator / denominator through a 64-bit product.
#include <climits>
#include <cstdint>

#include "winbase.h"

extern "C" {

// Rounds to the nearest integer, halves away from zero, whatever the operands' signs (the
// sign of the result is worked out first and the magnitudes rounded); -1 when the
// denominator is 0 or the result does not fit in an int.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  uint64_t p = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  uint64_t d = denominator < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(denominator))
                               : static_cast<uint64_t>(denominator);
  uint64_t q = (p + d / 2) / d;
  if (p == 0) return 0;
  if (negative ? q > static_cast<uint64_t>(INT_MAX) + 1 : q > static_cast<uint64_t>(INT_MAX)) {
    return -1;
  }
  return static_cast<int>(negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q));
}

}  // extern "C"
