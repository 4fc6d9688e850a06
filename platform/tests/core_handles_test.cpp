// The one handle table behind every handle kind, its public leak counts, and fault injection.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/handle_table.h"
#include "vlplatform/faults.h"
#include "vlplatform/gdi.h"
#include "vlplatform/windows_state.h"

using platform::HandleKind;

namespace {

struct Thing : platform::HandleObject {
  explicit Thing(int* deaths) : deaths(deaths) {}
  ~Thing() override { ++*deaths; }
  int* deaths;
};

uint16_t Add(HandleKind kind, int* deaths) {
  return platform::AllocHandle(kind, std::make_unique<Thing>(deaths));
}

}  // namespace

TEST(HandleTable, ValuesAreSixteenBitAndKindChecked) {
  int deaths = 0;
  uint16_t a = Add(HandleKind::Window, &deaths);
  uint16_t b = Add(HandleKind::Menu, &deaths);
  ASSERT_GE(a, platform::kFirstHandle);
  ASSERT_NE(a, b);
  EXPECT_NE(platform::LookupHandle(a, HandleKind::Window), nullptr);
  EXPECT_EQ(platform::LookupHandle(a, HandleKind::Menu), nullptr);
  EXPECT_EQ(platform::KindOfHandle(b), HandleKind::Menu);
  EXPECT_EQ(platform::KindOfHandle(0), HandleKind::None);
  // Releasing as the wrong kind does nothing.
  EXPECT_EQ(platform::ReleaseHandle(a, HandleKind::Menu), nullptr);
  EXPECT_NE(platform::ReleaseHandle(a, HandleKind::Window), nullptr);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(platform::LookupHandle(a, HandleKind::Window), nullptr);
  EXPECT_EQ(platform::ReleaseHandle(a, HandleKind::Window), nullptr);  // twice: refused
  platform::ReleaseHandle(b, HandleKind::Menu);
  EXPECT_EQ(deaths, 2);
}

TEST(HandleTable, FreshValuesFirstThenOldestFreedReused) {
  int deaths = 0;
  size_t before = platform::LiveHandleCount(HandleKind::Pen);
  uint16_t first = Add(HandleKind::Pen, &deaths);
  platform::ReleaseHandle(first, HandleKind::Pen);
  // The freed value is not handed out again while fresh ones remain.
  std::set<uint16_t> seen;
  for (int i = 0; i < 1000; ++i) {
    uint16_t h = Add(HandleKind::Pen, &deaths);
    ASSERT_NE(h, first);
    seen.insert(h);
    platform::ReleaseHandle(h, HandleKind::Pen);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // Exhaust the fresh values; from then on the oldest freed value comes back first.
  std::vector<uint16_t> held;
  for (;;) {
    uint16_t h = Add(HandleKind::Pen, &deaths);
    if (h == first) break;
    ASSERT_NE(h, 0);
    ASSERT_GE(h, platform::kFirstHandle);
    ASSERT_LE(h, platform::kLastHandle);
    held.push_back(h);
  }
  for (uint16_t h : held) platform::ReleaseHandle(h, HandleKind::Pen);
  platform::ReleaseHandle(first, HandleKind::Pen);
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Pen), before);
}

size_t LiveHandlesOfAllKinds() {
  size_t n = 0;
  for (int k = 1; k < static_cast<int>(HandleKind::Count); ++k)
    n += platform::LiveHandleCount(static_cast<HandleKind>(k));
  return n;
}

TEST(HandleTable, FullTableAnswersZero) {
  int deaths = 0;
  // The layer itself may hold handles already (classes, cursors made at load).
  size_t before = LiveHandlesOfAllKinds();
  std::vector<uint16_t> held;
  for (;;) {
    uint16_t h = Add(HandleKind::Brush, &deaths);
    if (!h) break;
    held.push_back(h);
  }
  EXPECT_EQ(held.size() + before, size_t(platform::kLastHandle - platform::kFirstHandle + 1));
  // A null object or a non-kind is refused without taking a value.
  EXPECT_EQ(platform::AllocHandle(HandleKind::None, std::make_unique<Thing>(&deaths)), 0);
  for (uint16_t h : held) platform::ReleaseHandle(h, HandleKind::Brush);
  // Every object was destroyed once: the held ones, the one the full table refused and the
  // one refused for its kind.
  EXPECT_EQ(deaths, static_cast<int>(held.size()) + 2);
}

TEST(HandleTable, PublicLeakCountsCoverTheirKinds) {
  using platform::gdi::LiveObjects;
  using platform::windows::LiveAccelerators;
  using platform::windows::LiveCursors;
  struct Case {
    HandleKind kind;
    int gdi, cursors, accels;
  };
  const Case cases[] = {
      {HandleKind::DC, 1, 0, 0},      {HandleKind::Pen, 1, 0, 0},
      {HandleKind::Brush, 1, 0, 0},   {HandleKind::Font, 1, 0, 0},
      {HandleKind::Bitmap, 1, 0, 0},  {HandleKind::Palette, 1, 0, 0},
      {HandleKind::Region, 1, 0, 0},  {HandleKind::MetaFile, 1, 0, 0},
      {HandleKind::Cursor, 0, 1, 0},  {HandleKind::Accel, 0, 0, 1},
      {HandleKind::Window, 0, 0, 0},  {HandleKind::Menu, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    size_t gdi = LiveObjects(), cursors = LiveCursors(), accels = LiveAccelerators();
    int deaths = 0;
    uint16_t h = Add(c.kind, &deaths);
    EXPECT_EQ(LiveObjects(), gdi + c.gdi);
    EXPECT_EQ(LiveCursors(), cursors + c.cursors);
    EXPECT_EQ(LiveAccelerators(), accels + c.accels);
    platform::ReleaseHandle(h, c.kind);
    EXPECT_EQ(LiveObjects(), gdi);
    EXPECT_EQ(LiveCursors(), cursors);
    EXPECT_EQ(LiveAccelerators(), accels);
  }
}

TEST(Faults, FailAfterCountsCallsThenRecovers) {
  using platform::faults::Fault;
  namespace f = platform::faults;
  f::FailAfter(Fault::FileWrite, 2, 2);
  std::vector<bool> got;
  for (int i = 0; i < 6; ++i) got.push_back(f::ShouldFail(Fault::FileWrite));
  EXPECT_EQ(got, (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_EQ(f::Injected(Fault::FileWrite), 2);
  EXPECT_FALSE(f::ShouldFail(Fault::FileRead));
  f::FailAlways(Fault::FileRead);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(f::ShouldFail(Fault::FileRead));
  f::ClearAll();
  EXPECT_FALSE(f::ShouldFail(Fault::FileRead));
}
