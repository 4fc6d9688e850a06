// The record of a tab table, in the exact layout documents store (packed, with a size check).
#pragma once

#include <cstdint>

namespace kal {

#pragma pack(push, 1)
struct TabTable {
  int16_t count;
  int16_t positions[20];
  int16_t types[20];
  uint8_t leaders[20];
};
static_assert(sizeof(TabTable) == 102);
#pragma pack(pop)

constexpr int kTabTables = 300;

}  // namespace kal
