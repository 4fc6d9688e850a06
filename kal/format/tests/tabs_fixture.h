// A word-wrapped window whose tab stops are read back as a host reads them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/typing_fixture.h"
#include "kal.h"

namespace tabs {

struct Stop {
  int16_t position, type;
  uint8_t leader;
  bool operator==(const Stop&) const = default;
};

class TabsTest : public ::testing::Test {
 protected:
  typing::Window w{KAL_WORD_WRAP};
  kal::WindowState* s = w.s();
  HWND h = w.hwnd();

  // The stops of a line's paragraph, each read with the count the call answers.
  std::vector<Stop> StopsOf(int32_t line) const {
    std::vector<Stop> out;
    const int16_t count = KALGETTABSTOP(h, line, -1, nullptr, nullptr, nullptr);
    for (int16_t i = 0; i < count; ++i) {
      Stop st{-1, -1, 0xEE};
      EXPECT_EQ(KALGETTABSTOP(h, line, i, &st.position, &st.type, &st.leader), count);
      out.push_back(st);
    }
    return out;
  }
  std::vector<int16_t> PositionsOf(int32_t line) const {
    std::vector<int16_t> out;
    for (const Stop& st : StopsOf(line)) out.push_back(st.position);
    return out;
  }
};

}  // namespace tabs
