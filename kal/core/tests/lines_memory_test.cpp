// The allocator families and the block moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

#include "core/library/library_state.h"
#include "core/library/memory.h"
#include "kal.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/user.h"
#include "windows.h"
#include "core/library/message_codes.h"

namespace {

using platform::faults::Fault;

// Checks block sizes, live-block counts, contents and failure reports of the allocators, and
// compares the block moves with memmove. SetUp makes failures get recorded and clears the last
// message, so a test that injects a fault can read the code and tag back. TearDown clears the
// faults, so one still armed when an ASSERT leaves a test early does not reach the next. Block
// counts are compared with a value taken at the start, never with zero, as other blocks may be
// alive.
class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KALSETFLAGS(HWND{}, 1, 0x4);  // record the failures instead of showing them
    KALRESETLASTMESSAGE();
  }
  void TearDown() override { platform::faults::ClearAll(); }

  static std::string LastTag() {
    char tag[100];
    KALGETLASTMESSAGE(nullptr, tag);
    return tag;
  }
};

TEST_F(MemoryTest, OurAllocGivesALockedGlobalBlockOneByteLarger) {
  size_t before = platform::GlobalLiveBlocks();
  void* p = kal::OurAlloc(100);
  ASSERT_NE(p, nullptr);
  HGLOBAL h = GlobalHandle(p);
  ASSERT_NE(h, HGLOBAL{});
  EXPECT_EQ(GlobalSize(h), 101u);
  // A lock count of 1 means the caller can use the pointer without locking the handle first.
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(platform::GlobalLiveBlocks(), before + 1);
  kal::OurFree(p);
  EXPECT_EQ(platform::GlobalLiveBlocks(), before);
}

TEST_F(MemoryTest, OurFreeIgnoresNullAndForeignPointers) {
  size_t bad = platform::BadMemoryHandles();
  int local = 0;
  kal::OurFree(nullptr);
  kal::OurFree(&local);
  void* p = kal::OurAlloc(16);
  kal::OurFree(static_cast<char*>(p) + 4);  // inside a block, not its start: ignored
  EXPECT_NE(GlobalHandle(p), HGLOBAL{});
  kal::OurFree(p);
  EXPECT_EQ(platform::BadMemoryHandles(), bad);
}

TEST_F(MemoryTest, OurReallocKeepsTheContentsAndMayMove) {
  auto* p = static_cast<uint8_t*>(kal::OurAlloc(10));
  // The values start at 1, so zero-filled memory cannot pass for kept contents.
  for (int i = 0; i < 10; i++) p[i] = static_cast<uint8_t>(i + 1);
  auto* q = static_cast<uint8_t*>(kal::OurRealloc(p, 5000));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(GlobalSize(GlobalHandle(q)), 5001u);
  for (int i = 0; i < 10; i++) EXPECT_EQ(q[i], i + 1);
  EXPECT_EQ(GlobalFlags(GlobalHandle(q)) & GMEM_LOCKCOUNT, 1u);
  kal::OurFree(q);
}

TEST_F(MemoryTest, FailedOurReallocLeavesTheOldBlockLockedAndUsable) {
  auto* p = static_cast<uint8_t*>(kal::OurAlloc(64));
  std::memset(p, 0x5A, 64);
  HGLOBAL h = GlobalHandle(p);
  // Counted while p is alive, which is why the last check expects one less after the free.
  size_t live = platform::GlobalLiveBlocks();
  platform::faults::FailAlways(Fault::GlobalAlloc);
  EXPECT_EQ(kal::OurRealloc(p, 100000), nullptr);
  platform::faults::Clear(Fault::GlobalAlloc);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgOutOfMemory);
  EXPECT_EQ(LastTag(), "OurRealloc");
  EXPECT_EQ(platform::GlobalLiveBlocks(), live);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  for (int i = 0; i < 64; i++) ASSERT_EQ(p[i], 0x5A);
  p[63] = 1;  // still writable where it was
  kal::OurFree(p);
  EXPECT_EQ(platform::GlobalLiveBlocks(), live - 1);
}

TEST_F(MemoryTest, EachFamilyReportsMessage108WithItsTag) {
  struct Case {
    const char* tag;
    Fault fault;
    void* (*call)();
  };
  // Static, because the lambdas in the table become plain function pointers and so cannot capture
  // a local. It gets its block before the loop, while no fault is armed.
  static void* grown = nullptr;
  const Case cases[] = {
      {"OurAlloc", Fault::GlobalAlloc, [] { return kal::OurAlloc(10); }},
      {"sAlloc", Fault::LocalAlloc, [] { return kal::sAlloc(10); }},
      {"MemAlloc", Fault::LocalAlloc, [] { return kal::MemAlloc(10); }},
      {"sReAlloc", Fault::LocalAlloc, [] { return kal::sReAlloc(grown, 100); }},
      {"MemReAlloc", Fault::LocalAlloc, [] { return kal::MemReAlloc(grown, 100); }},
  };
  grown = kal::sAlloc(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Without this, the message of the previous case could satisfy the checks of this one.
    KALRESETLASTMESSAGE();
    platform::faults::FailAlways(c.fault);
    EXPECT_EQ(c.call(), nullptr);
    platform::faults::Clear(c.fault);
    EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgOutOfMemory);
    EXPECT_EQ(LastTag(), c.tag);
  }
  kal::sFree(grown);  // the failed resizes left it allocated
}

TEST_F(MemoryTest, AFailureIsShownWhenTheDefaultFlagsDoNotRecord) {
  // Turns recording off; SetUp turns it on again for the next test of this fixture.
  KALSETFLAGS(HWND{}, 0, 0x4);
  platform::user::ClearLog();
  platform::faults::FailAlways(Fault::LocalAlloc);
  EXPECT_EQ(kal::MemAlloc(8), nullptr);
  platform::faults::Clear(Fault::LocalAlloc);
  auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Ran Out of Memory");
  EXPECT_EQ(boxes[0].caption, "MemAlloc");
  EXPECT_EQ(boxes[0].owner, HWND{});
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError);  // shown, not recorded
}

TEST_F(MemoryTest, HeapBlocksAreCountedAndFreesAnswerOne) {
  size_t before = kal::HeapLiveBlocks();
  void* a = kal::sAlloc(0);  // one byte
  // 65535 is the largest 16-bit count. With the extra byte the block has 65536 bytes, a size that
  // no longer fits 16 bits.
  void* b = kal::MemAlloc(65535);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  static_cast<char*>(b)[65535] = 1;  // the extra byte is there
  EXPECT_EQ(kal::HeapLiveBlocks(), before + 2);
  EXPECT_EQ(kal::sFree(a), 1);
  EXPECT_EQ(kal::MemFree(b), 1);
  EXPECT_EQ(kal::sFree(nullptr), 1);
  EXPECT_EQ(kal::HeapLiveBlocks(), before);
}

// Freed blocks are handed out again: a block that comes back is zero-filled like a new one,
// and a resize keeps the bytes both sizes share, whether the block stays, moves to another
// size or leaves the small sizes.
TEST_F(MemoryTest, ReusedAndResizedHeapBlocksKeepTheirBytes) {
  const size_t before = kal::HeapLiveBlocks();
  for (uint16_t n : {0, 10, 100, 1000, 5000, 40000}) {
    SCOPED_TRACE(n);
    // The first round frees its block full of 0xAB; if the second round gets that block back, it
    // must still read as zeros.
    for (int round = 0; round < 2; ++round) {
      auto* p = static_cast<unsigned char*>(kal::sAlloc(n));
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(std::all_of(p, p + n + 1, [](unsigned char b) { return b == 0; }));
      std::memset(p, 0xAB, size_t{n} + 1);
      kal::sFree(p);
    }
  }
  struct Resize {
    uint16_t from, to;
  };
  const Resize resizes[] = {{10, 12}, {10, 500}, {500, 10}, {10, 3000},
                            {3000, 20000}, {20000, 10}, {2000, 1500}};
  for (const Resize& r : resizes) {
    SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to);
    auto* p = static_cast<unsigned char*>(kal::MemAlloc(r.from));
    ASSERT_NE(p, nullptr);
    // Since 7 is odd, the pattern repeats only after 256 bytes, so bytes copied a few places off
    // are noticed.
    for (size_t k = 0; k <= r.from; ++k) p[k] = static_cast<unsigned char>(k * 7 + 1);
    auto* q = static_cast<unsigned char*>(kal::MemReAlloc(p, r.to));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(kal::HeapLiveBlocks(), before + 1);
    // Both blocks have the extra byte, so it counts as shared: 10 -> 500 and 500 -> 10 each keep
    // 11 bytes, indexes 0 to 10.
    const size_t kept = std::min(r.from, r.to) + size_t{1};
    for (size_t k = 0; k < kept; ++k) ASSERT_EQ(q[k], static_cast<unsigned char>(k * 7 + 1)) << k;
    q[r.to] = 1;  // the extra byte is there
    kal::MemFree(q);
  }
  EXPECT_EQ(kal::HeapLiveBlocks(), before);
}

// A heap emptied of every block and filled again, more than once and beyond the memory it
// keeps for reuse, hands out blocks that do not overlap.
TEST_F(MemoryTest, HeapFilledAgainAfterEmptyingHandsOutSeparateBlocks) {
  const size_t before = kal::HeapLiveBlocks();
  for (const int count : {24000, 300, 24000, 5}) {
    SCOPED_TRACE(count);
    std::vector<unsigned char*> held;
    for (int k = 0; k < count; ++k) {
      // Every third block has 700 bytes and the others 40 to 239, so small and larger blocks are
      // mixed. The checking loop below works out the same size again from k and must stay in step
      // with this line.
      const auto n = static_cast<uint16_t>(k % 3 == 0 ? 700 : 40 + k % 200);
      auto* p = static_cast<unsigned char*>(kal::sAlloc(n));
      ASSERT_NE(p, nullptr);
      std::memset(p, k % 251, size_t{n} + 1);
      held.push_back(p);
    }
    // Damage is counted instead of asserted, so the loop goes on and frees every block.
    int damaged = 0;
    for (int k = 0; k < count; ++k) {
      const size_t n = k % 3 == 0 ? 700 : 40 + k % 200;
      // A later block lying over either end would have left its own number there, which differs
      // unless the two values of k are a multiple of 251 apart. Blocks are freed as the loop goes,
      // so this also shows that freeing one does not write over those still held.
      if (held[k][0] != k % 251 || held[k][n] != k % 251) ++damaged;
      kal::sFree(held[k]);
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(kal::HeapLiveBlocks(), before);
  }
}

// Hosts may call from several threads at once: blocks taken, resized and freed side by side
// stay whole and are all counted back.
TEST_F(MemoryTest, HeapBlocksTakenOnSeveralThreadsStayWholeAndCounted) {
  const size_t before = kal::HeapLiveBlocks();
  std::vector<std::thread> threads;
  std::atomic<int> damaged{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &damaged] {
      std::vector<unsigned char*> held;
      for (int k = 0; k < 2000; ++k) {
        // 37 and 1500 share no factor, so 1500 steps in a row go through every size from 0 to
        // 1499.
        const auto n = static_cast<uint16_t>((k * 37 + t) % 1500);
        auto* p = static_cast<unsigned char*>(kal::sAlloc(n));
        if (!p) continue;
        std::memset(p, t + 1, size_t{n} + 1);
        held.push_back(p);
        // Each thread holds on to 50 blocks and frees its oldest when a 51st arrives, so taking
        // and freeing stay interleaved across the threads.
        if (held.size() > 50) {
          unsigned char* q = held.front();
          held.erase(held.begin());
          if (q[0] != t + 1) ++damaged;
          kal::sFree(q);
        }
      }
      for (unsigned char* q : held) {
        if (q[0] != t + 1) ++damaged;
        kal::sFree(q);
      }
    });
  }
  // The joins must come first: until then threads still hold blocks and may still raise the damage
  // count.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(damaged.load(), 0);
  EXPECT_EQ(kal::HeapLiveBlocks(), before);
}

TEST(BlockMoves, FarMoveCopiesOverlappingRangesBothWays) {
  for (int shift : {-7, -1, 1, 7}) {
    SCOPED_TRACE(shift);
    std::vector<uint8_t> buf(100);
    std::iota(buf.begin(), buf.end(), 0);
    std::vector<uint8_t> expect = buf;
    std::memmove(expect.data() + 20 + shift, expect.data() + 20, 50);
    // The source comes first and the target second, the reverse of memmove. With shift 7, bytes 20
    // to 69 go to 27 to 76, so a plain forward copy would overwrite bytes 27 to 69 before reading
    // them; with -7 a backward copy would do the same harm.
    kal::FarMove(buf.data() + 20, buf.data() + 20 + shift, 50);
    EXPECT_EQ(buf, expect);
  }
  uint8_t one = 9;
  kal::FarMove(&one, nullptr, 0);  // nothing to move
  EXPECT_EQ(one, 9);
}

TEST(BlockMoves, HugeMoveOf70000BytesShiftedBy10BothWays) {
  for (int shift : {10, -10}) {
    SCOPED_TRACE(shift);
    // Ten spare bytes on each side keep both shifts inside the buffer: -10 writes from index 0,
    // and 10 writes up to index 70019.
    std::vector<uint8_t> buf(70000 + 20);
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so a piece moved by a
    // wrong multiple of 256 or 65536 is noticed.
    for (size_t i = 0; i < buf.size(); i++) buf[i] = static_cast<uint8_t>(i * 7 + i / 251);
    std::vector<uint8_t> expect = buf;
    std::memmove(expect.data() + 10 + shift, expect.data() + 10, 70000);
    kal::HugeMove(buf.data() + 10, buf.data() + 10 + shift, 70000);
    EXPECT_EQ(buf, expect);
  }
}

TEST(BlockMoves, HugeMoveOfNothingOrOntoItselfChangesNothing) {
  std::vector<uint8_t> buf = {1, 2, 3, 4};
  kal::HugeMove(buf.data(), buf.data() + 1, 0);
  kal::HugeMove(buf.data(), buf.data() + 1, -5);
  kal::HugeMove(buf.data(), buf.data(), 4);
  EXPECT_EQ(buf, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(BlockMoves, FarMemSetFillsAndAnswersTheCount) {
  std::vector<uint8_t> buf(70, 0);
  // 68 bytes from index 1 cover 1 to 68; the bytes at 0 and 69 stand guard on either side.
  EXPECT_EQ(kal::FarMemSet(buf.data() + 1, 0xAB, 68), 68);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], 0xAB);
  EXPECT_EQ(buf[68], 0xAB);
  EXPECT_EQ(buf[69], 0);
}

}  // namespace
