// Record stores: growth in memory, the move to a spill file at 65500 bytes, inserting,
// replacing, sorting, freeing, and failures that leave a store as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "store/record_store.h"
#include "vlplatform/faults.h"
#include "vlrpt/view_pass.h"

using namespace vlrpt;
using platform::faults::Fault;

namespace {

// The fields derive from n, so a record read back tells which one it is: n = 10 gives panel 3,
// code 10, top 30 and end minute -10. Entry(0) equals a zeroed record, so a check for blank
// records has to store other numbers.
data_entry Entry(int32_t n) {
  data_entry e{};
  e.panel = static_cast<int16_t>(n % 7);
  e.code = static_cast<int16_t>(n);
  e.top = n * 3;
  e.endMinute = -n;
  return e;
}

// Frees its store at the end of the scope, even when the test has already freed it by hand, so
// FreeRecordStore must accept a store that is already empty.
struct Store {
  RecordStore s{};
  explicit Store(uint16_t size = sizeof(data_entry)) { InitRecordStore(&s, size); }
  ~Store() { FreeRecordStore(&s); }
  const data_entry* At(int32_t i) { return static_cast<const data_entry*>(GetStoredRecord(&s, i)); }
};

// A null answer counts as different, so a missing record fails the check instead of being
// dereferenced.
bool SameEntry(const data_entry* a, const data_entry& b) {
  return a && std::memcmp(a, &b, sizeof b) == 0;
}

}  // namespace

TEST(RecordStore, SpillsAtTheRecordThatReaches65500Bytes) {
  Store store;
  for (int32_t i = 0; i < 1819; ++i) {
    data_entry e = Entry(i);
    ASSERT_EQ(InsertStoredRecord(&store.s, -1, &e), i);
  }
  EXPECT_EQ(store.s.spill, 0);  // 1819 x 36 = 65484 bytes stay in memory
  // One more record makes 1820 x 36 = 65520 bytes, which passes the limit, so this append moves
  // the records already stored to the file as well.
  data_entry last = Entry(1819);
  ASSERT_EQ(InsertStoredRecord(&store.s, -1, &last), 1819);
  EXPECT_NE(store.s.spill, 0);
  EXPECT_EQ(store.s.block, nullptr);
  ASSERT_NE(store.s.spillName, nullptr);
  // Copied because the name is needed once more after FreeRecordStore, to look for the file.
  const std::string spillName = store.s.spillName;
  EXPECT_EQ(store.s.count, 1820);
  for (int32_t i = 0; i <= 1819; ++i) ASSERT_TRUE(SameEntry(store.At(i), Entry(i))) << i;
  // On the file as in memory: inserting before a record moves the rest up.
  data_entry mid = Entry(5000);
  ASSERT_EQ(InsertStoredRecord(&store.s, 3, &mid), 3);
  EXPECT_TRUE(SameEntry(store.At(3), mid));
  EXPECT_TRUE(SameEntry(store.At(4), Entry(3)));
  EXPECT_TRUE(SameEntry(store.At(1820), Entry(1819)));
  FreeRecordStore(&store.s);
  EXPECT_EQ(store.s.count, 0);
  EXPECT_EQ(store.s.spill, 0);
  OFSTRUCT of{};
  EXPECT_EQ(OpenFile(spillName.c_str(), &of, OF_EXIST), HFILE_ERROR);  // deleted
}

TEST(RecordStore, InsertingPastTheEndFillsTheGapWithZeroRecords) {
  for (bool onFile : {false, true}) {
    Store store;
    if (onFile)  // a store already on its file
      for (int32_t i = 0; i < 1820; ++i) {
        data_entry e = Entry(i);
        InsertStoredRecord(&store.s, -1, &e);
      }
    // The base is 0 in memory and 1820 on the file. Records a and b take base and base + 1 and c
    // goes to base + 5, which leaves three blank places between them and a count of base + 6.
    const int32_t base = store.s.count;
    data_entry a = Entry(1), b = Entry(2), c = Entry(3);
    InsertStoredRecord(&store.s, -1, &a);
    InsertStoredRecord(&store.s, -1, &b);
    ASSERT_EQ(InsertStoredRecord(&store.s, base + 5, &c), base + 5);
    EXPECT_EQ(store.s.count, base + 6);
    const data_entry zero{};
    for (int32_t i = base + 2; i <= base + 4; ++i) EXPECT_TRUE(SameEntry(store.At(i), zero)) << i;
    EXPECT_TRUE(SameEntry(store.At(base + 5), c));
    EXPECT_TRUE(SameEntry(store.At(base + 1), b));
  }
}

TEST(RecordStore, ReadsAndReplacesOnlyInRange) {
  Store store;
  data_entry a = Entry(1), b = Entry(2);
  EXPECT_EQ(store.At(0), nullptr);
  InsertStoredRecord(&store.s, -1, &a);
  InsertStoredRecord(&store.s, 0, &b);  // before the first
  EXPECT_EQ(store.At(-1), nullptr);
  EXPECT_EQ(store.At(2), nullptr);
  EXPECT_TRUE(SameEntry(store.At(0), b));
  EXPECT_TRUE(SameEntry(store.At(1), a));
  // The scratch copy is not the record.
  auto* scratch = static_cast<data_entry*>(GetStoredRecord(&store.s, 0));
  scratch->code = 999;
  EXPECT_TRUE(SameEntry(store.At(0), b));
  // Index 2 equals the count here. An insertion there would append, but a replacement needs an
  // existing record and answers null.
  EXPECT_EQ(ReplaceStoredRecord(&store.s, 2, &a), nullptr);
  EXPECT_EQ(ReplaceStoredRecord(&store.s, -1, &a), nullptr);
  EXPECT_NE(ReplaceStoredRecord(&store.s, 0, &a), nullptr);
  EXPECT_TRUE(SameEntry(store.At(0), a));
}

TEST(RecordStore, SortsInMemoryAndOnFile) {
  for (int32_t n : {50, 1900}) {
    Store store;
    for (int32_t i = 0; i < n; ++i) {
      // 37 shares no factor with 50 or 1900, so the numbers 0 to n - 1 each come up once, out of
      // order: for n = 50 they start 0, 37, 24. After sorting, record i must therefore be
      // Entry(i). 1900 records take 68400 bytes and so lie on the file.
      data_entry e = Entry((i * 37) % n);
      InsertStoredRecord(&store.s, -1, &e);
    }
    SortStore(&store.s, [](const void* a, const void* b) {
      return static_cast<const data_entry*>(a)->code - static_cast<const data_entry*>(b)->code;
    });
    for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(SameEntry(store.At(i), Entry(i))) << n << " " << i;
  }
}

TEST(RecordStore, FailuresLeaveTheStoreAsItWas) {
  struct Case {
    Fault fault;
    int32_t before;  // records stored first
  } cases[] = {
      {Fault::GlobalAlloc, 10},  // growing the block
      {Fault::FileOpen, 1819},   // the spill file cannot be made
      {Fault::FileWrite, 1819},  // the records cannot be written to it
      {Fault::FileWrite, 1830},  // an insertion on the file
  };
  for (const Case& c : cases) {
    Store store;
    for (int32_t i = 0; i < c.before; ++i) {
      data_entry e = Entry(i);
      InsertStoredRecord(&store.s, -1, &e);
    }
    const bool wasOnFile = store.s.spill != 0;
    data_entry e = Entry(c.before);
    // The fault starts only after the store is filled. With 1819 records the next insertion has to
    // make the spill file; with 1830 the store is already on it.
    platform::faults::FailAlways(c.fault);
    // Inserted at the front, so the existing records have to make way. A failure halfway would
    // show below as shifted records.
    const int32_t answer = InsertStoredRecord(&store.s, 0, &e);
    platform::faults::Clear(c.fault);
    EXPECT_EQ(answer, -1) << platform::faults::NameOf(c.fault);
    EXPECT_EQ(store.s.count, c.before);
    EXPECT_EQ(store.s.spill != 0, wasOnFile);
    for (int32_t i = 0; i < c.before; ++i)
      ASSERT_TRUE(SameEntry(store.At(i), Entry(i))) << platform::faults::NameOf(c.fault) << i;
    // The store goes on working afterwards.
    EXPECT_EQ(InsertStoredRecord(&store.s, -1, &e), c.before);
  }
}

TEST(PageFile, IsANewFileInTheTemporaryFolderEachTime) {
  char* first = nullptr;
  char* second = nullptr;
  HFILE a = CreatePageFile(&first);
  HFILE b = CreatePageFile(&second);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_STRNE(first, second);
  EXPECT_NE(std::strstr(first, "vlo"), nullptr);
  EXPECT_EQ(_lwrite(a, "body", 4), 4u);
  // Writing left the position behind the four bytes, so the file is rewound before they are read
  // back.
  EXPECT_EQ(_llseek(a, 0, 0), 0);
  char back[4];
  EXPECT_EQ(_lread(a, back, 4), 4u);
  EXPECT_EQ(std::memcmp(back, "body", 4), 0);
  // DeleteTempFile sets the caller's name pointer to null, so the name is kept for the check that
  // the file is gone.
  const std::string name = first;
  DeleteTempFile(&a, &first);
  DeleteTempFile(&b, &second);
  EXPECT_EQ(first, nullptr);
  OFSTRUCT of{};
  EXPECT_EQ(OpenFile(name.c_str(), &of, OF_EXIST), HFILE_ERROR);
  // Opening fails: no handle, and no file left behind.
  platform::faults::FailAlways(Fault::FileOpen);
  char* name3 = nullptr;
  EXPECT_EQ(CreatePageFile(&name3), 0);
  platform::faults::Clear(Fault::FileOpen);
  // A failed creation still answers a name, an empty one, which is handed to DeleteTempFile below
  // together with a zero handle.
  ASSERT_NE(name3, nullptr);
  EXPECT_EQ(name3[0], 0);
  HFILE none = 0;
  DeleteTempFile(&none, &name3);
}
