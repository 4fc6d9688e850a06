// The local date and time on the virtual clock, and the tick step that lets a polling loop
// see virtual time pass.
#include <gtest/gtest.h>

#include "vlplatform/clock.h"
#include "windows.h"

namespace {

using platform::clock::LocalTime;

struct VirtualClock : ::testing::Test {
  void SetUp() override { platform::clock::UseVirtual(1000); }
  void TearDown() override { platform::clock::UseReal(); }
};

}  // namespace

TEST_F(VirtualClock, LocalTimeMovesWithTheVirtualMilliseconds) {
  ASSERT_TRUE(platform::clock::SetVirtualLocalTime(1994, 9, 20, 14, 30));
  LocalTime t = platform::clock::Local();
  EXPECT_EQ(t.year, 1994);
  EXPECT_EQ(t.month, 9);
  EXPECT_EQ(t.day, 20);
  EXPECT_EQ(t.hour, 14);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(t.weekday, 2) << "20 September 1994 was a Tuesday";
  // Nine and a half hours later it is the next day; through the end of February in a leap
  // year and across a year's end.
  platform::clock::Advance((9 * 60 + 30) * 60 * 1000);
  t = platform::clock::Local();
  EXPECT_EQ(t.day, 21);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.weekday, 3);
  ASSERT_TRUE(platform::clock::SetVirtualLocalTime(2000, 2, 28, 23, 59, 59));
  platform::clock::Advance(1000);
  t = platform::clock::Local();
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  ASSERT_TRUE(platform::clock::SetVirtualLocalTime(1999, 12, 31, 23, 59, 59));
  platform::clock::Advance(1500);
  t = platform::clock::Local();
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.weekday, 6);
}

TEST_F(VirtualClock, RefusesDatesAndTimesOutOfRange) {
  ASSERT_TRUE(platform::clock::SetVirtualLocalTime(1994, 9, 20, 14, 30));
  const int bad[][6] = {{1899, 12, 31, 0, 0, 0}, {2100, 1, 1, 0, 0, 0},  {1994, 13, 1, 0, 0, 0},
                        {1994, 2, 29, 0, 0, 0},  {1994, 4, 31, 0, 0, 0}, {1994, 1, 1, 24, 0, 0},
                        {1994, 1, 1, 0, 60, 0},  {1994, 1, 0, 0, 0, 0}};
  for (const auto& b : bad)
    EXPECT_FALSE(platform::clock::SetVirtualLocalTime(b[0], b[1], b[2], b[3], b[4], b[5]))
        << b[0] << "-" << b[1] << "-" << b[2] << " " << b[3] << ":" << b[4];
  EXPECT_EQ(platform::clock::Local().day, 20) << "nothing changed";
}

TEST_F(VirtualClock, TickStepMovesTimeAfterEachRead) {
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(GetTickCount(), 1000u) << "no step: reading does not move time";
  platform::clock::SetTickStep(5);
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(GetCurrentTime(), 1005u);
  EXPECT_EQ(platform::clock::Now(), 1010u) << "the layer's own reads do not step";
  EXPECT_EQ(platform::clock::Now(), 1010u);
  // A loop that waits for 100 ms to pass ends.
  DWORD start = GetTickCount();
  int reads = 1;
  while (GetTickCount() - start < 100) reads++;
  EXPECT_EQ(reads, 20);
  platform::clock::UseVirtual(0);
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_EQ(GetTickCount(), 0u) << "UseVirtual switches the step off";
}
