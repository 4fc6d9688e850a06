// The extra bytes of a window or class. Longs are pointer-wide: the bytes hold the low 32
// bits (so word access sees them) and the full value is kept beside them, answered while
// those bytes still hold what was stored.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "windows.h"

namespace platform::window {

class ExtraBytes {
 public:
  explicit ExtraBytes(int size = 0);
  int size() const { return static_cast<int>(bytes_.size()); }
  // Each answers false (leaving `out`/the bytes alone) when the field lies outside.
  bool GetWord(int offset, WORD& out) const;
  bool SetWord(int offset, WORD value, WORD& previous);
  bool GetLong(int offset, LONG_PTR& out) const;
  bool SetLong(int offset, LONG_PTR value, LONG_PTR& previous);

 private:
  bool Fits(int offset, int width) const;
  uint32_t Low32(int offset) const;
  void Forget(int offset, int width);  // full values overlapping these bytes
  std::vector<uint8_t> bytes_;
  std::map<int, LONG_PTR> full_;
};

}  // namespace platform::window
