// Atom tables and the layer's clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vlplatform/clock.h"
#include "windows.h"

namespace {

// The global and local atom calls have matching signatures, so one test body runs over both sets
// through these pointers; name labels failures with the set in use.
struct Table {
  const char* name;
  ATOM (*add)(LPCSTR);
  ATOM (*find)(LPCSTR);
  ATOM (*remove)(ATOM);
  UINT (*get)(ATOM, LPSTR, int);
};

const Table kTables[] = {
    {"global", GlobalAddAtom, GlobalFindAtom, GlobalDeleteAtom, GlobalGetAtomName},
    {"local", AddAtom, FindAtom, DeleteAtom, GetAtomName},
};

// The buffer holds the longest name of 255 characters and its terminator. For a number that is no
// atom the call must still leave an empty string, since the buffer is not cleared here and is read
// either way.
std::string NameOf(const Table& t, ATOM atom) {
  char buffer[300];
  UINT n = t.get(atom, buffer, sizeof(buffer));
  EXPECT_EQ(n, std::strlen(buffer));
  return buffer;
}

}  // namespace

TEST(Atoms, StringAtomsAreCaseInsensitiveAndCounted) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.name);
    ATOM a = t.add("VLCalendar");
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(t.add("vlcalendar"), a);
    EXPECT_EQ(t.find("VLCALENDAR"), a);
    EXPECT_EQ(NameOf(t, a), "VLCalendar") << "the first spelling is kept";
    EXPECT_EQ(t.find("\xC9t\xE9"), 0);
    ATOM accented = t.add("\xC9t\xE9");
    EXPECT_EQ(t.find("\xE9T\xC9"), accented) << "Windows-1252 letters fold too";
    EXPECT_NE(accented, a);
    // Two adds, two deletes.
    EXPECT_EQ(t.remove(a), 0);
    EXPECT_EQ(t.find("VLCalendar"), a);
    EXPECT_EQ(t.remove(a), 0);
    EXPECT_EQ(t.find("VLCalendar"), 0);
    EXPECT_EQ(t.remove(a), a) << "no longer an atom";
    EXPECT_EQ(NameOf(t, a), "");
    t.remove(accented);
    // A short buffer gets what fits.
    ATOM b = t.add("Message");
    char small[4];
    // Four bytes hold three characters and the terminator, and the answer counts only the
    // characters.
    EXPECT_EQ(t.get(b, small, sizeof(small)), 3u);
    EXPECT_STREQ(small, "Mes");
    EXPECT_EQ(t.get(b, small, 0), 0u);
    EXPECT_EQ(t.get(b, nullptr, 10), 0u);
    t.remove(b);
  }
}

TEST(Atoms, IntegerAtomsStandForThemselves) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.name);
    // Integer atoms run up to 49151, which is 0xBFFF; 49152 is 0xC000, where string atoms begin,
    // so it is refused. Zero, null and the empty name give 0 as well.
    struct Case {
      LPCSTR name;
      ATOM expected;
    } cases[] = {
        {"#123", 123},       {MAKEINTATOM(49), 49},
        {"#49151", 0xBFFF},  {"#49152", 0},
        {MAKEINTATOM(0), 0}, {"#0", 0},
        {nullptr, 0},        {"", 0},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(t.add(c.name), c.expected);
      EXPECT_EQ(t.find(c.name), c.expected);
    }
    EXPECT_EQ(NameOf(t, 123), "#123");
    EXPECT_EQ(t.remove(123), 0);
    EXPECT_EQ(t.find("#123"), 123) << "integer atoms are never removed";
    // "#12a" is a string, not a number.
    ATOM s = t.add("#12a");
    EXPECT_GE(s, 0xC000);
    t.remove(s);
    // Names up to 255 characters.
    std::string longest(255, 'n'), tooLong(256, 'n');
    ATOM l = t.add(longest.c_str());
    EXPECT_NE(l, 0);
    EXPECT_EQ(NameOf(t, l), longest);
    EXPECT_EQ(t.add(tooLong.c_str()), 0);
    t.remove(l);
  }
}

TEST(Atoms, GlobalAndLocalTablesAreSeparate) {
  ATOM g = GlobalAddAtom("OnlyGlobal");
  EXPECT_EQ(FindAtom("OnlyGlobal"), 0);
  ATOM l = AddAtom("OnlyLocal");
  EXPECT_EQ(GlobalFindAtom("OnlyLocal"), 0);
  GlobalDeleteAtom(g);
  DeleteAtom(l);
}

// Each thread adds each of the 50 names ten times, so threads often hold the same atom at once.
// The count must keep it alive until the last holder deletes it, or some delete would fail.
TEST(Atoms, ManyThreadsAddAndDelete) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([] {
      for (int n = 0; n < 500; ++n) {
        std::string name = "shared" + std::to_string(n % 50);
        ATOM a = GlobalAddAtom(name.c_str());
        EXPECT_GE(a, 0xC000);
        EXPECT_EQ(GlobalDeleteAtom(a), 0);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(GlobalFindAtom("shared7"), 0) << "every add was matched by a delete";
}

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
  platform::clock::UseVirtual(1000);
  EXPECT_TRUE(platform::clock::IsVirtual());
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(GetCurrentTime(), 1000u);
  platform::clock::Advance(250);
  EXPECT_EQ(GetTickCount(), 1250u);
  platform::clock::AdvanceTo(2000);
  EXPECT_EQ(platform::clock::Now(), 2000u);
  platform::clock::AdvanceTo(1500);
  EXPECT_EQ(platform::clock::Now(), 2000u) << "never backwards";
  // Ticks wrap at 2^32: a tick just past the wrap is later.
  platform::clock::UseVirtual(0xFFFFFF00u);
  // The target is a smaller number but only 0x110 ticks ahead across the wrap, so the clock moves.
  // The earlier 1500 lay 500 ticks behind 2000 and was ignored.
  platform::clock::AdvanceTo(0x10);
  EXPECT_EQ(GetTickCount(), 0x10u);
  // 0x10 + 0xFFFFFFF0 is exactly 2^32, which wraps to 0.
  platform::clock::Advance(0xFFFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0u);

  platform::clock::UseReal();
  EXPECT_FALSE(platform::clock::IsVirtual());
  DWORD before = GetTickCount();
  platform::clock::Advance(1000000);  // ignored on the real clock
  platform::clock::AdvanceTo(before + 1000000);
  // The unsigned difference stays right even if the ticks wrap in between. A result under 100000
  // shows that neither jump of a million took effect, while leaving room for real time to pass.
  EXPECT_LT(GetTickCount() - before, 100000u);
}
