// Global and local memory blocks, and MulDiv.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "windows.h"

namespace faults = platform::faults;

namespace {

// The count is compared with its value before the test, not with zero, so blocks held elsewhere do
// not matter, but every block a test makes must be freed by its end. Faults are cleared on both
// sides, so an injected failure left behind by one test cannot make allocations fail in the next.
class GlobalMemory : public testing::Test {
 protected:
  void SetUp() override {
    liveBefore_ = platform::GlobalLiveBlocks();
    faults::ClearAll();
  }
  void TearDown() override {
    faults::ClearAll();
    EXPECT_EQ(platform::GlobalLiveBlocks(), liveBefore_) << "a block leaked";
  }
  size_t liveBefore_ = 0;
};

// Writes a pattern that starts 1, 8, 15 and, as 7 is odd, repeats only after 256 bytes, so shifted
// or zeroed contents show up in Holds. The lock is given back, leaving the block free to move. A
// failed ASSERT here leaves only this helper, not the calling test.
void Fill(HGLOBAL h, size_t n) {
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(i * 7 + 1);
  GlobalUnlock(h);
}

// Checks the first n bytes against Fill's pattern, so it also serves after a resize, as long as n
// is within the current size. A block that cannot be locked, such as a discarded one, counts as
// not holding the data.
bool Holds(HGLOBAL h, size_t n) {
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  if (!p) return false;
  bool ok = true;
  for (size_t i = 0; i < n; ++i) ok = ok && p[i] == static_cast<unsigned char>(i * 7 + 1);
  GlobalUnlock(h);
  return ok;
}

}  // namespace

TEST_F(GlobalMemory, HandlesAreDistinctSixteenBitValuesAndFreedOnesComeBack) {
  // Enough allocations to use up the fresh values of the handle table, so that freed
  // values are handed out again; live handles stay distinct all along.
  std::vector<HGLOBAL> handles;
  std::set<uint16_t> live, firstRound;
  size_t reused = 0;
  // Three rounds make 90000 allocations, more than the 65535 nonzero values of 16 bits. If fresh
  // values go first, two rounds use 60000, leaving at most 5535 for the third, so at least 24465
  // of its handles must be reused ones.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 30000; ++i) {
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
      uint16_t v = HandleValue(h);
      ASSERT_NE(v, 0) << "round " << round << " allocation " << i;
      ASSERT_TRUE(live.insert(v).second) << "a live value was given twice";
      if (round == 0) firstRound.insert(v);
      if (round == 2) reused += firstRound.count(v);
      handles.push_back(h);
    }
    EXPECT_EQ(platform::GlobalLiveBlocks(), liveBefore_ + handles.size());
    for (HGLOBAL h : handles) {
      ASSERT_EQ(HandleValue(GlobalFree(h)), 0);
      // The value leaves the live set only once its block is freed; from then on a later round may
      // be given it without failing the uniqueness check.
      live.erase(HandleValue(h));
    }
    handles.clear();
  }
  EXPECT_GT(reused, 0u) << "freed values come back once fresh ones are used up";
}

TEST_F(GlobalMemory, LockCountsAndFlags) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE, 10);
  ASSERT_NE(HandleValue(h), 0);
  // The exact comparison also shows that GMEM_MOVEABLE is not reported back and that the lock
  // count in the low bits starts at 0.
  EXPECT_EQ(GlobalFlags(h), UINT{GMEM_DISCARDABLE | GMEM_DDESHARE});
  void* a = GlobalLock(h);
  void* b = GlobalLock(h);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_TRUE(GlobalUnlock(h));   // still locked once
  EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
  EXPECT_FALSE(GlobalUnlock(h));  // nothing to unlock
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);

  // A locked block cannot be discarded; an unlocked one can, and then locks to null.
  GlobalLock(h);
  // A null answer means the discard was refused; on success the handle itself comes back, as two
  // lines below.
  EXPECT_EQ(HandleValue(GlobalDiscard(h)), 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalDiscard(h), h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, UINT{GMEM_DISCARDED});
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  // Reallocating brings it back, zeroed on request.
  EXPECT_EQ(GlobalReAlloc(h, 6, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 6u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "\0\0\0\0\0\0", 6), 0);
  GlobalUnlock(h);
  EXPECT_EQ(HandleValue(GlobalFree(h)), 0);
}

// A moveable block's change stamp moves with each way its bytes can be reached or changed,
// never comes back, and is not given to a block made later under the same handle.
TEST_F(GlobalMemory, ChangeStampsFollowLocksReallocationsAndDiscards) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 16);
  std::set<uint64_t> seen{platform::GlobalChangeStamp(h)};
  EXPECT_NE(*seen.begin(), 0u);
  // Inserting into the set succeeds only for a stamp not seen before, so this catches a stamp that
  // returns to an earlier value as well as one that stays put. Each call also records the current
  // stamp for later checks.
  auto changed = [&] { return seen.insert(platform::GlobalChangeStamp(h)).second; };
  EXPECT_FALSE(changed()) << "asking changes nothing";
  GlobalLock(h);
  EXPECT_TRUE(changed()) << "a lock hands out the address";
  GlobalUnlock(h);
  EXPECT_FALSE(changed()) << "an unlock gives nothing away";
  EXPECT_EQ(GlobalReAlloc(h, 32, GMEM_MOVEABLE), h);
  EXPECT_TRUE(changed()) << "reallocated";
  EXPECT_EQ(GlobalDiscard(h), h);
  EXPECT_TRUE(changed()) << "discarded";
  GlobalFree(h);
  // Zero stands for having no stamp, which is why a live moveable block must start with a nonzero
  // one.
  EXPECT_EQ(platform::GlobalChangeStamp(h), 0u);
  HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_TRUE(seen.insert(platform::GlobalChangeStamp(again)).second);
  GlobalFree(again);
  // A fixed block's address stays valid once known: its stamp tells nothing.
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 16);
  EXPECT_EQ(platform::GlobalChangeStamp(fixed), 0u);
  GlobalFree(fixed);
}

TEST_F(GlobalMemory, SizesAndZeroInit) {
  struct Case {
    UINT flags;
    DWORD bytes;
    bool ok;
  } cases[] = {
      {GMEM_MOVEABLE, 1, true},
      {GMEM_FIXED, 100, true},
      {GHND, 65536, true},
      {GPTR, 16u * 1024 * 1024, true},
      {GMEM_MOVEABLE, 16u * 1024 * 1024 + 1, false},
      {GMEM_FIXED, 0xFFFFFFFFu, false},
      {GMEM_FIXED, 0, false},  // a fixed block needs storage
  };
  // The limit is 16 MiB: exactly that much is granted and one byte more refused. The 0xFFFFFFFF
  // row checks that a size near the top of a DWORD is refused too, rather than wrapping round to a
  // small one.
  for (const Case& c : cases) {
    HGLOBAL h = GlobalAlloc(c.flags, c.bytes);
    EXPECT_EQ(HandleValue(h) != 0, c.ok) << c.flags << " " << c.bytes;
    if (!HandleValue(h)) continue;
    EXPECT_EQ(GlobalSize(h), c.bytes);
    if (c.flags & GMEM_ZEROINIT) {
      auto* p = static_cast<unsigned char*>(GlobalLock(h));
      bool zero = true;
      // Sampling keeps the 16 MiB case short: about 4100 reads instead of 16 million. The stride
      // is not a divisor of the page size, so the reads fall at varying offsets within pages. The
      // last byte is checked separately because the stride may step over it.
      for (DWORD i = 0; i < c.bytes; i += 4093) zero = zero && p[i] == 0;
      EXPECT_TRUE(zero && p[c.bytes - 1] == 0);
      GlobalUnlock(h);
    }
    GlobalFree(h);
  }
  // Zero moveable bytes: a handle to a block that starts out discarded.
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(HandleValue(empty), 0);
  EXPECT_EQ(GlobalFlags(empty) & GMEM_DISCARDED, UINT{GMEM_DISCARDED});
  GlobalFree(empty);
}

TEST_F(GlobalMemory, ReAllocMovesUnlockedBlocksAndKeepsTheirData) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
  Fill(h, 100);
  void* before = GlobalLock(h);
  // The lock was taken only to learn the address. It must be released before the reallocation,
  // since the test is about a block that is free to move.
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 300, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 300u);
  EXPECT_TRUE(Holds(h, 100));
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_NE(static_cast<void*>(p), before) << "an unlocked block moves to fresh storage";
  bool zero = true;
  // Bytes 100 to 299 are the grown part; bytes 0 to 99 were checked by Holds above.
  for (int i = 100; i < 300; ++i) zero = zero && p[i] == 0;
  EXPECT_TRUE(zero) << "the grown part is zeroed";
  GlobalUnlock(h);
  // Shrinking moves too and keeps the head.
  ASSERT_EQ(GlobalReAlloc(h, 40, 0), h);
  EXPECT_EQ(GlobalSize(h), 40u);
  EXPECT_TRUE(Holds(h, 40));
  // The old pointer is no longer inside any block.
  EXPECT_EQ(HandleValue(GlobalHandle(before)), 0);
  GlobalFree(h);
}

TEST_F(GlobalMemory, LockedBlocksMoveOnlyWhenAllowed) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 64);
  Fill(h, 64);
  // This lock is held through the steps below, so p stays usable until the block is reallocated
  // with GMEM_MOVEABLE.
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  // Locked, without GMEM_MOVEABLE: shrinks and grows back within its storage in place...
  ASSERT_EQ(GlobalReAlloc(h, 16, 0), h);
  // A second lock serves only to compare the address; the unlock after it brings the count back to
  // one.
  EXPECT_EQ(GlobalLock(h), p);
  GlobalUnlock(h);
  // The size goes from 16 back to 64, so zeroing applies to bytes 16 to 63, while byte 15 keeps
  // its pattern value, 15 * 7 + 1 = 106.
  ASSERT_EQ(GlobalReAlloc(h, 64, GMEM_ZEROINIT), h);
  EXPECT_EQ(p[15], static_cast<unsigned char>(15 * 7 + 1));
  EXPECT_EQ(p[16], 0);
  EXPECT_EQ(p[63], 0);
  // ...but cannot grow beyond it: refused, the block as it was.
  EXPECT_EQ(HandleValue(GlobalReAlloc(h, 65, 0)), 0);
  EXPECT_EQ(GlobalSize(h), 64u);
  EXPECT_EQ(p[0], 1);
  // With GMEM_MOVEABLE a locked block may move.
  ASSERT_EQ(GlobalReAlloc(h, 1000, GMEM_MOVEABLE), h);
  auto* q = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_NE(q, p);
  EXPECT_EQ(q[0], 1);
  // One lock was taken before the move and one after it. Both need an unlock, the first too,
  // though its pointer p is now stale.
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u) << "moving keeps the lock count";
  GlobalUnlock(h);
  GlobalUnlock(h);

  // A fixed block behaves as a locked one.
  HGLOBAL f = GlobalAlloc(GMEM_FIXED, 8);
  // Without GMEM_MOVEABLE even one byte beyond the 8 allocated is refused. With it the storage may
  // move, yet the handle stays the same.
  EXPECT_EQ(HandleValue(GlobalReAlloc(f, 9, 0)), 0);
  EXPECT_EQ(HandleValue(GlobalDiscard(f)), 0);
  EXPECT_EQ(GlobalReAlloc(f, 9, GMEM_MOVEABLE), f);
  EXPECT_EQ(GlobalSize(f), 9u);
  GlobalFree(f);
  GlobalFree(h);
}

TEST_F(GlobalMemory, ModifyChangesFlagsOnly) {
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, 12);
  void* p = GlobalLock(h);
  GlobalUnlock(h);
  // With GMEM_MODIFY the size argument is ignored: 9999 is passed, but the block keeps its 12
  // bytes and its address.
  EXPECT_EQ(GlobalReAlloc(h, 9999, GMEM_MODIFY | GMEM_DISCARDABLE | GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), 12u);
  EXPECT_EQ(GlobalLock(h), p);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDABLE, UINT{GMEM_DISCARDABLE});
  EXPECT_EQ(GlobalDiscard(h), h) << "now moveable, so it can be discarded";
  // GMEM_MODIFY with no other flag takes GMEM_DISCARDABLE away again. It is accepted here on a
  // block that has just been discarded.
  GlobalReAlloc(h, 0, GMEM_MODIFY);
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDABLE, 0u);
  GlobalFree(h);
}

TEST_F(GlobalMemory, GlobalHandleFindsAnyPointerInsideABlock) {
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 32);
  HGLOBAL b = GlobalAlloc(GMEM_FIXED, 1);
  auto* p = static_cast<char*>(GlobalLock(a));
  auto* q = static_cast<char*>(GlobalLock(b));
  EXPECT_EQ(GlobalHandle(p), a);
  EXPECT_EQ(GlobalHandle(p + 31), a);
  // One past the end may belong to a neighbouring block, so the test asks only that the answer is
  // not this block, instead of expecting null.
  EXPECT_NE(GlobalHandle(p + 32), a);
  EXPECT_EQ(GlobalHandle(q), b);
  int local = 0;
  EXPECT_EQ(HandleValue(GlobalHandle(&local)), 0);
  EXPECT_EQ(HandleValue(GlobalHandle(nullptr)), 0);
  GlobalUnlock(a);
  GlobalUnlock(b);
  GlobalFree(a);
  GlobalFree(b);
  // The pointer is used only as a number to look up; its block is gone and it must not be read
  // through.
  EXPECT_EQ(HandleValue(GlobalHandle(p)), 0);
}

TEST_F(GlobalMemory, BadHandlesAndDoubleFreesAreRefused) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  size_t live = platform::GlobalLiveBlocks();
  size_t bytes = platform::GlobalLiveBytes();
  EXPECT_EQ(HandleValue(GlobalFree(h)), 0);
  EXPECT_EQ(platform::GlobalLiveBlocks(), live - 1);
  EXPECT_EQ(platform::GlobalLiveBytes(), bytes - 8);
  // Each of the six calls that follow passes the freed handle and must be counted once, hence bad
  // + 6. No allocation may be put between them, as it could bring the handle value back into use.
  size_t bad = platform::BadMemoryHandles();
  EXPECT_EQ(GlobalFree(h), h) << "a double free answers the handle";
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(HandleValue(GlobalReAlloc(h, 4, GMEM_MOVEABLE)), 0);
  EXPECT_EQ(GlobalFlags(h), UINT{GMEM_INVALID_HANDLE});
  EXPECT_EQ(platform::BadMemoryHandles(), bad + 6);

  // A handle of another kind is not a global block.
  HLOCAL l = LocalAlloc(LMEM_MOVEABLE, 4);
  // Carrying the local handle's number over into an HGLOBAL gets past the type check at compile
  // time, so the refusal has to come from the lookup at run time.
  HGLOBAL wrong = static_cast<HGLOBAL>(HandleValue(l));
  EXPECT_EQ(GlobalLock(wrong), nullptr);
  EXPECT_EQ(GlobalFree(wrong), wrong);
  // This shows that the refused GlobalFree above did not release the local block by its number.
  EXPECT_NE(LocalLock(l), nullptr) << "the local block is untouched";
  LocalUnlock(l);
  LocalFree(l);
  // The null handle is no block, and freeing it does nothing.
  EXPECT_EQ(HandleValue(GlobalFree(HGLOBAL{})), 0);
  EXPECT_EQ(GlobalLock(HGLOBAL{}), nullptr);
}

TEST_F(GlobalMemory, AllocationFaultsFailAllocationAndGrowthOnly) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 10);
  Fill(h, 10);
  // The fault stays on until it is cleared below, so one setting covers the new allocation and the
  // growth from 10 to 20, while the shrink to 5 must succeed in spite of it.
  faults::FailAlways(faults::Fault::GlobalAlloc);
  EXPECT_EQ(HandleValue(GlobalAlloc(GMEM_MOVEABLE, 1)), 0);
  EXPECT_EQ(HandleValue(GlobalReAlloc(h, 20, GMEM_MOVEABLE)), 0);
  EXPECT_EQ(GlobalSize(h), 10u);
  EXPECT_TRUE(Holds(h, 10)) << "a refused growth keeps the block";
  EXPECT_EQ(GlobalReAlloc(h, 5, GMEM_MOVEABLE), h) << "shrinking needs no new memory";
  faults::Clear(faults::Fault::GlobalAlloc);
  GlobalFree(h);
}

TEST_F(GlobalMemory, CompactDiscardsWhatItMay) {
  HGLOBAL discardable = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 100);
  HGLOBAL locked = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 100);
  HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE, 100);
  GlobalLock(locked);
  EXPECT_GT(GlobalCompact(0), 100u);
  EXPECT_EQ(GlobalSize(discardable), 100u) << "asking for little discards nothing";
  // The largest possible request makes it discard all it may: the discardable block drops to size
  // 0, while the locked one and the one without GMEM_DISCARDABLE keep their 100 bytes.
  GlobalCompact(0xFFFFFFFF);
  EXPECT_EQ(GlobalSize(discardable), 0u);
  EXPECT_EQ(GlobalSize(locked), 100u);
  EXPECT_EQ(GlobalSize(kept), 100u);
  GlobalUnlock(locked);
  // A discarded block still owns its handle, so it has to be freed like the others or the fixture
  // reports a leak.
  for (HGLOBAL h : {discardable, locked, kept}) GlobalFree(h);
}

// Up to 3200 blocks are live at once, 400 in each of 8 threads. Each thread writes its number into
// the first byte and checks it after all its allocations, which would reveal storage shared
// between threads or lost in a move.
TEST_F(GlobalMemory, ManyThreadsAllocateLockAndFree) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      std::vector<HGLOBAL> mine;
      for (int i = 0; i < 400; ++i) {
        HGLOBAL h = GlobalAlloc(GHND, static_cast<DWORD>(16 + i % 64));
        ASSERT_NE(HandleValue(h), 0);
        auto* p = static_cast<unsigned char*>(GlobalLock(h));
        ASSERT_NE(p, nullptr);
        p[0] = static_cast<unsigned char>(t);
        // The smallest block has 16 bytes, so offset 5 is inside every one of them. The lookup by
        // address runs while other threads add, move and free blocks.
        EXPECT_EQ(GlobalHandle(p + 5), h);
        GlobalUnlock(h);
        // Every third block grows to 200 bytes and may move, so the first byte must be carried
        // over for the later check to pass.
        if (i % 3 == 0) GlobalReAlloc(h, 200, GMEM_MOVEABLE);
        mine.push_back(h);
      }
      for (HGLOBAL h : mine) {
        auto* p = static_cast<unsigned char*>(GlobalLock(h));
        EXPECT_EQ(p[0], t) << "another thread's block";
        GlobalUnlock(h);
        EXPECT_EQ(HandleValue(GlobalFree(h)), 0);
      }
    });
  }
  // The threads must be finished before TearDown compares the number of live blocks.
  for (std::thread& t : threads) t.join();
}

#if defined(__SANITIZE_ADDRESS__)
// Blocks are allocated to the byte: a pointer kept across a move, or a write past a block
// shrunk in place, is reported by AddressSanitizer.
TEST(GlobalMemoryDeathTest, StalePointersAndOverrunsAreCaught) {
  // In this style the child process starts the test binary anew instead of only forking, which is
  // more reliable when threads may be about.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block is unlocked, so growing it from 16 to 32 moves it and leaves the old address in
  // freed storage. The volatile pointer keeps the compiler from dropping a store that nothing
  // reads.
  EXPECT_DEATH(
      {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
        auto* stale = static_cast<volatile char*>(GlobalLock(h));
        GlobalUnlock(h);
        GlobalReAlloc(h, 32, GMEM_MOVEABLE);
        stale[0] = 1;
      },
      "heap-use-after-free");
  // Byte 20 is still within the original 64 bytes of storage, so it is caught only if the tail cut
  // off by the shrink is marked as out of bounds. The pattern accepts any AddressSanitizer report.
  EXPECT_DEATH(
      {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 64);
        auto* p = static_cast<volatile char*>(GlobalLock(h));
        GlobalReAlloc(h, 16, 0);  // locked: shrunk in place
        p[20] = 1;
      },
      "AddressSanitizer");
  // Offset 10 is the first byte past a block of 10, so rounding the allocation up to a larger size
  // would hide this write.
  EXPECT_DEATH(
      {
        HGLOBAL h = GlobalAlloc(GMEM_FIXED, 10);
        auto* p = static_cast<volatile char*>(GlobalLock(h));
        p[10] = 1;
      },
      "heap-buffer-overflow");
}
#endif

// This test does not use the fixture, so it takes its own count of live blocks and compares it at
// the end.
TEST(LocalMemory, WorksAsGlobalWithinOneSegment) {
  size_t before = platform::LocalLiveBlocks();
  HLOCAL h = LocalAlloc(LHND, 100);
  ASSERT_NE(HandleValue(h), 0);
  EXPECT_EQ(platform::LocalLiveBlocks(), before + 1);
  auto* p = static_cast<char*>(LocalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[99], 0);
  std::strcpy(p, "local");
  EXPECT_EQ(LocalHandle(p + 3), h);
  EXPECT_EQ(LocalFlags(h) & LMEM_LOCKCOUNT, 1u);
  EXPECT_FALSE(LocalUnlock(h));
  ASSERT_EQ(LocalReAlloc(h, 2000, LMEM_MOVEABLE), h);
  EXPECT_STREQ(static_cast<char*>(LocalLock(h)), "local");
  LocalUnlock(h);
  EXPECT_EQ(LocalSize(h), 2000u);
  // 0x10000 is 65536, one more than the largest 16-bit size. The reallocation to the same size is
  // refused as well, and the block remains to be freed below.
  EXPECT_EQ(HandleValue(LocalAlloc(LMEM_FIXED, 0x10000)), 0) << "more than a segment";
  EXPECT_EQ(HandleValue(LocalReAlloc(h, 0x10000, LMEM_MOVEABLE)), 0);
  // A count of 0 lets no allocation through first, so the very next one fails.
  faults::FailAfter(faults::Fault::LocalAlloc, 0);
  EXPECT_EQ(HandleValue(LocalAlloc(LMEM_FIXED, 4)), 0);
  EXPECT_EQ(HandleValue(LocalFree(h)), 0);
  EXPECT_EQ(LocalFree(h), h);
  EXPECT_EQ(platform::LocalLiveBlocks(), before);
}

// Halves go away from zero for either sign: 5 / 2 gives 3 and -5 / 2 gives -3. The product needs
// more than 32 bits, as 65536 * 65536 shows. A zero divisor or a result outside int gives -1:
// 46341 squared is 2147488281, above INT_MAX. But -1 can also be a true result, as for -2 * 1 / 3.
TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  } cases[] = {
      {10, 1, 3, 3},         {20, 1, 3, 7},
      {5, 1, 2, 3},          {-5, 1, 2, -3},
      {5, -1, 2, -3},        {5, 1, -2, -3},
      {-5, -1, 2, 3},        {-5, 1, -2, 3},
      {7, 1, 2, 4},          {1, 1, 3, 0},
      {-1, 1, 3, 0},         {2, 1, 3, 1},
      {-2, 1, 3, -1},        {1440, 96, 1440, 96},
      {100, 96, 1440, 7},    {-100, 96, 1440, -7},
      {0, 5, 7, 0},          {0, 0, 0, -1},
      {5, 6, 0, -1},         {INT_MAX, 2, 2, INT_MAX},
      {INT_MAX, 2, 1, -1},   {INT_MIN, 1, 1, INT_MIN},
      {INT_MIN, -1, 1, -1},  {65536, 65536, 65536, 65536},
      {46341, 46341, 1, -1}, {-46341, 46341, -1, -1},
      {3, 5, 10, 2},         {-3, 5, 10, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
  }
}
