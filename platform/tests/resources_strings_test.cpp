// String tables: the RT_STRING block layout AddStrings writes and LoadString reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/templates.h"
#include "vlplatform/resources.h"
#include "windows.h"

using platform::res::AddResource;
using platform::res::AddStrings;
using platform::res::Bytes;
using platform::res::RemoveResources;
using platform::res::ResourceBytes;

namespace {

// Checks string tables in both directions: AddStrings packs texts into RT_STRING blocks of
// sixteen, and LoadString picks one out by id. Load wraps LoadString for this module and checks
// the returned count on each call. The fixture empties the module after each test, so no test sees
// another's strings.
const HINSTANCE kModule = static_cast<HINSTANCE>(0x4201);

std::string Load(UINT id, int size = 256) {
  // The '?' filling exposes a missing end: strlen would then run on past the returned count. At
  // least one character is kept for sizes of zero or less.
  std::string buffer(static_cast<size_t>(size > 0 ? size : 1), '?');
  int n = LoadString(kModule, id, buffer.data(), size);
  EXPECT_EQ(n, static_cast<int>(std::strlen(buffer.c_str())));
  return buffer.substr(0, static_cast<size_t>(n));
}

class StringTable : public testing::Test {
 protected:
  // Runs even when an ASSERT has left the test early.
  void TearDown() override { RemoveResources(kModule); }
};

}  // namespace

TEST_F(StringTable, BlockLayoutIsSixteenCountedStrings) {
  // Strings 16 and 18 share block 2: 16 length bytes, two of them with characters.
  AddStrings(kModule, {{16, "ab"}, {18, "xyz"}});
  // The block number is id / 16 + 1 and the place in it id % 16: string 18 is in block 2 at place
  // 2.
  auto block = ResourceBytes(kModule, MAKEINTRESOURCE(2), RT_STRING);
  ASSERT_TRUE(block);
  Bytes expected = {2, 'a', 'b', 0, 3, 'x', 'y', 'z'};  // strings 16, 17 (none), 18
  expected.insert(expected.end(), 13, 0);               // strings 19 to 31, none
  EXPECT_EQ(*block, expected);
  EXPECT_FALSE(ResourceBytes(kModule, MAKEINTRESOURCE(1), RT_STRING));
}

TEST_F(StringTable, LoadsByIdAcrossBlocks) {
  // 15 and 16 fall on either side of a block border: the last place of block 1 and the first of
  // block 2. 65535 is the last place of block 4096.
  AddStrings(kModule, {{100, "Move forward by one month"},
                       {101, "Move backward by one month"},
                       {15, "last of block one"},
                       {16, "first of block two"},
                       {0, "zero"},
                       {65535, "highest"}});
  EXPECT_EQ(Load(100), "Move forward by one month");
  EXPECT_EQ(Load(101), "Move backward by one month");
  EXPECT_EQ(Load(15), "last of block one");
  EXPECT_EQ(Load(16), "first of block two");
  EXPECT_EQ(Load(0), "zero");
  EXPECT_EQ(Load(65535), "highest");
}

TEST_F(StringTable, MissingStringsAnswerZeroAndAnEmptyBuffer) {
  AddStrings(kModule, {{100, "present"}});
  EXPECT_EQ(Load(102), "");            // same block, not given
  EXPECT_EQ(Load(200), "");            // no such block
  // Cut to 16 bits this id would be 100 and would wrongly find "present".
  EXPECT_EQ(Load(0x10000 + 100), "");  // beyond 16-bit ids
  char buffer[8] = "junk";
  EXPECT_EQ(LoadString(static_cast<HINSTANCE>(0x4299), 100, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(StringTable, SmallBuffersGetAnEndedPrefix) {
  AddStrings(kModule, {{7, "abcdef"}});
  EXPECT_EQ(Load(7, 7), "abcdef");  // exactly room for the text and its end
  EXPECT_EQ(Load(7, 4), "abc");
  EXPECT_EQ(Load(7, 1), "");
  char untouched = 'u';
  // With size 0 there is no room even for the ending zero, so nothing may be written.
  EXPECT_EQ(LoadString(kModule, 7, &untouched, 0), 0);
  EXPECT_EQ(untouched, 'u');
  EXPECT_EQ(LoadString(kModule, 7, &untouched, -5), 0);
  EXPECT_EQ(LoadString(kModule, 7, nullptr, 10), 0);
}

TEST_F(StringTable, LaterStringsJoinABlockAndReplaceTheirOwnIds) {
  // All three ids lie in block 3, so the second call must merge with the stored block; replacing
  // it whole would lose "one".
  AddStrings(kModule, {{32, "one"}, {33, "two"}});
  AddStrings(kModule, {{33, "second"}, {34, "three"}});
  EXPECT_EQ(Load(32), "one");
  EXPECT_EQ(Load(33), "second");
  EXPECT_EQ(Load(34), "three");
}

TEST_F(StringTable, LongTextsAreCutToWhatALengthByteHolds) {
  // Storing 300 in one byte unchecked would leave 300 - 256 = 44 and put the strings after it out
  // of step.
  AddStrings(kModule, {{5, std::string(300, 'q')}});
  EXPECT_EQ(Load(5, 1000), std::string(255, 'q'));
}

TEST_F(StringTable, ATruncatedBlockLosesOnlyTheStringsPastItsEnd) {
  // A block made elsewhere that ends inside its third string.
  AddResource(kModule, RT_STRING, 1, Bytes{1, 'a', 2, 'b', 'c', 5, 'd', 'e'});
  EXPECT_EQ(Load(0), "a");
  EXPECT_EQ(Load(1), "bc");
  // The third string claims 5 characters and only 2 are left; it counts as missing and is not
  // given as "de".
  EXPECT_EQ(Load(2), "");
  EXPECT_EQ(Load(3), "");
  // A block with no bytes at all reads as sixteen missing strings.
  AddResource(kModule, RT_STRING, 2, Bytes{});
  EXPECT_EQ(Load(16), "");
}
