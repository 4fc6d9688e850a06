// BITMAP, CURSOR and ICON resources: AddBitmapFile, AddCursor and AddIcon write them,
// LoadCursorImage reads cursors and icons back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/templates.h"
#include "resources_layout_checks.h"
#include "vlplatform/resources.h"
#include "windows.h"

using platform::res::AddBitmapFile;
using platform::res::AddCursor;
using platform::res::AddIcon;
using platform::res::AddResource;
using platform::res::Bytes;
using platform::res::LoadCursorImage;
using platform::res::RemoveResources;
using platform::res::ResourceBytes;
using resources_test::Hex;

namespace {

// A made-up handle that serves as the key under which the tests file their resources.
const HINSTANCE kModule = static_cast<HINSTANCE>(0x4301);

// Removes the module's resources after each test. Image numbers are handed out from 1, and several
// tests expect their first image to get that number, so leftovers would upset them.
class Images : public testing::Test {
 protected:
  void TearDown() override { RemoveResources(kModule); }
};

// A missing file gives empty bytes rather than an error, so a test should check the size before
// relying on the contents.
Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VL_TEST_DATA) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes the number lowest byte first, as bitmap files store it. Going past the end throws, so a
// wrong offset shows at once.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

// A small bitmap file: `header` bytes of info header, `colours` palette entries of
// `entrySize` bytes, `extra` bytes (masks) and `bits`.
Bytes BitmapFile(uint32_t header, uint16_t bitCount, uint32_t compression, int colours,
                 int entrySize, int extra, int bits) {
  // A 40-byte header with 16 colours of 4 bytes and 8 bytes of bits gives 14 + 40 + 64 + 8 = 126
  // bytes, with the bits starting at 118. Everything not set below stays zero.
  Bytes f(14 + header + colours * entrySize + extra + bits, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<uint32_t>(f.size()));
  Put32(f, 10, 14 + header + colours * entrySize + extra);
  Put32(f, 14, header);
  // The 12-byte header keeps width and height in 16 bits, so all its later fields sit elsewhere
  // than in the longer headers.
  if (header == 12) {
    f[14 + 4] = 2;  // width
    f[14 + 6] = 2;  // height
    f[14 + 8] = 1;  // planes
    f[14 + 10] = static_cast<uint8_t>(bitCount);
  } else {
    // From here the offsets are those of the 40-byte header, which the longer one shares at its
    // start. The count of colours used stays zero, which means a full palette for the bit depth.
    Put32(f, 18, 2);
    Put32(f, 22, 2);
    f[26] = 1;
    f[28] = static_cast<uint8_t>(bitCount);
    Put32(f, 30, compression);
  }
  return f;
}

// Rows of '#', '.', ' ' and 'x' as CursorImage masks give them back.
std::vector<std::string> Rows(const platform::res::CursorImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) {
      size_t i = static_cast<size_t>(y) * image.width + x;
      // The AND bit counts two and the XOR bit one: '#' is black (0, 0), '.' is white (0, 1), a
      // space leaves the screen alone (1, 0) and 'x' inverts it (1, 1).
      row += "#. x"[image.andMask[i] * 2 + image.xorMask[i]];
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST_F(Images, BitmapFileLosesItsFileHeader) {
  Bytes file = ReadFixture("resources_checker.bmp");
  ASSERT_EQ(file.size(), 70u);
  ASSERT_TRUE(AddBitmapFile(kModule, "Checker", file));
  HRSRC res = FindResource(kModule, "CHECKER", RT_BITMAP);
  ASSERT_NE(res, HRSRC{});
  // The resource is the file without its 14-byte file header: 70 - 14 = 56.
  EXPECT_EQ(SizeofResource(kModule, res), 56u);
  EXPECT_EQ(*ResourceBytes(kModule, "Checker", RT_BITMAP), Bytes(file.begin() + 14, file.end()));
}

TEST_F(Images, BitmapFileFormsThatAreAccepted) {
  // Each image is 2 by 2, and its rows are padded to four bytes. At 1 bit that makes 2 rows of 4
  // bytes; at 24 bits a row of 6 grows to 8, giving 16. The bit field form has three 4-byte masks
  // between header and bits, hence its 12 extra bytes.
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"core header, 1 bit", BitmapFile(12, 1, 0, 2, 3, 0, 8)},
      {"info header, 4 bits", BitmapFile(40, 4, 0, 16, 4, 0, 8)},
      {"info header, 24 bits", BitmapFile(40, 24, 0, 0, 4, 0, 16)},
      {"bit fields, 16 bits", BitmapFile(40, 16, 3, 0, 4, 12, 8)},
      {"version 4 header", BitmapFile(108, 24, 0, 0, 4, 0, 16)},
  };
  // Every file gets a number of its own, so a size check cannot meet the resource of an earlier
  // case.
  int id = 1;
  for (const Case& c : cases) {
    EXPECT_TRUE(AddBitmapFile(kModule, id, c.file)) << c.what;
    EXPECT_EQ(SizeofResource(kModule, FindResource(kModule, MAKEINTRESOURCE(id), RT_BITMAP)),
              c.file.size() - 14)
        << c.what;
    ++id;
  }
}

TEST_F(Images, BitmapFilesWithBadFileHeadersAreRefused) {
  const Bytes good = ReadFixture("resources_checker.bmp");
  Bytes notBm = good;
  notBm[0] = 'X';
  Bytes sizeWrong = good;
  // One more than the 70 bytes there are.
  Put32(sizeWrong, 2, 71);
  Bytes bitsElsewhere = good;
  // The bits no longer start where header and palette say they do.
  Put32(bitsElsewhere, 10, 0x3F);
  Bytes oddHeader = good;
  Put32(oddHeader, 14, 20);
  Bytes manyColours = good;
  // At 4 bytes each, so many colours overflow 32 bits: 54 + 4 * 0xFFFFFFFF wraps round to 50,
  // which would seem to fit inside the file.
  Put32(manyColours, 46, 0xFFFFFFFF);  // colours used
  for (const Bytes& bad : {notBm, sizeWrong, bitsElsewhere, oddHeader, manyColours}) {
    EXPECT_FALSE(AddBitmapFile(kModule, "Bad", bad)) << Hex(bad);
    // A refused file must leave nothing behind under its name.
    EXPECT_EQ(FindResource(kModule, "Bad", RT_BITMAP), HRSRC{});
  }
  resources_test::ExpectEveryPrefixRefused(good, [](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return AddBitmapFile(kModule, "Cut", Bytes(b, b + n));
  });
  EXPECT_EQ(FindResource(kModule, "Cut", RT_BITMAP), HRSRC{});
}

TEST_F(Images, CursorIsAGroupAndAnImageInTheSixteenBitForms) {
  ASSERT_TRUE(AddCursor(kModule, "Hand", 1, 1, {"#. ", "x#."}));
  // The bottom row "x#." comes first: its XOR bits 101 make 0xA0 and its AND bits 100 make 0x80.
  // The top row "#. " gives 010, or 0x40, and 001, or 0x20. Each mask row fills four bytes. The
  // total is 4 for the hot spot, 40 for the header, 8 for two colours and 16 for the masks: 68.
  const Bytes image = {
      0x01, 0x00, 0x01, 0x00,                          // hot spot
      0x28, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  // header size, width
      0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,  // doubled height, planes, bits
      0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,  // no compression, mask bytes
      0,    0,    0,    0,    0,    0,    0,    0,
      0,    0,    0,    0,    0,    0,    0,    0,     // resolution, colours
      0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00,  // black, white
      0xA0, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,  // XOR, bottom row first
      0x80, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,  // AND, bottom row first
  };
  const Bytes group = {0x00, 0x00, 0x02, 0x00, 0x01, 0x00,  // reserved, cursor, one image
                       0x03, 0x00, 0x04, 0x00, 0x01, 0x00, 0x01, 0x00,  // 3 x 2(doubled)
                       0x44, 0x00, 0x00, 0x00, 0x01, 0x00};             // 68 bytes, id 1
  // The group goes by the caller's name, while the image gets a number of its own, and the last
  // word of the group points to it.
  EXPECT_EQ(Hex(*ResourceBytes(kModule, MAKEINTRESOURCE(1), RT_CURSOR)), Hex(image));
  EXPECT_EQ(Hex(*ResourceBytes(kModule, "hand", RT_GROUP_CURSOR)), Hex(group));
}

TEST_F(Images, IconIsAGroupAndAnImageInTheSixteenBitForms) {
  ASSERT_TRUE(AddIcon(kModule, 10, {"#. ", "x#."}));
  // The icon was added as number 10, but that is the group; its image is numbered separately and
  // starts at 1.
  Bytes image = *ResourceBytes(kModule, MAKEINTRESOURCE(1), RT_ICON);
  // Unlike a cursor's, this entry has one byte each for width and height, and the height is the
  // true one, 2 and not 4.
  const Bytes group = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00,  // reserved, icon, one image
                       0x03, 0x02, 0x02, 0x00,              // 3 x 2, two colours
                       0x01, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x01, 0x00};
  EXPECT_EQ(Hex(*ResourceBytes(kModule, MAKEINTRESOURCE(10), RT_GROUP_ICON)), Hex(group));
  // The cursor of the same shape takes 68 bytes; without the four of the hot spot, 64 are left.
  ASSERT_EQ(image.size(), 64u);  // no hot spot
  EXPECT_EQ(image[0], 0x28);
  EXPECT_EQ(image[8], 0x04);  // doubled height
}

TEST_F(Images, CursorsAndIconsReadBack) {
  std::vector<std::string> big;
  for (int y = 0; y < 32; ++y) {
    std::string row;
    // Mixes all four kinds of pixel and varies from row to row, so that swapped rows or bits would
    // show. At 33 pixels, one more than 32 bits hold, each mask row needs a second group of four
    // bytes.
    for (int x = 0; x < 33; ++x) row += "#. x"[(x * 7 + y * 3 + x * y) % 4];
    big.push_back(row);
  }
  // The hot spot is the bottom right pixel, the furthest that is still inside the image.
  ASSERT_TRUE(AddCursor(kModule, "Big", 32, 31, big));
  auto cursor = LoadCursorImage(kModule, "BIG", false);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->width, 33);
  EXPECT_EQ(cursor->height, 32);
  EXPECT_EQ(cursor->hotX, 32);
  EXPECT_EQ(cursor->hotY, 31);
  EXPECT_EQ(Rows(*cursor), big);

  ASSERT_TRUE(AddIcon(kModule, 7, big));
  // The text "#7" stands for the number 7, so it must find the same icon as MAKEINTRESOURCE does
  // below.
  auto icon = LoadCursorImage(kModule, "#7", true);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->hotX, 0);
  EXPECT_EQ(Rows(*icon), big);
  auto again = LoadCursorImage(kModule, MAKEINTRESOURCE(7), true);
  ASSERT_TRUE(again);

  // A cursor is not an icon, and names are per module.
  EXPECT_FALSE(LoadCursorImage(kModule, "Big", true));
  EXPECT_FALSE(LoadCursorImage(kModule, MAKEINTRESOURCE(7), false));
  EXPECT_FALSE(LoadCursorImage(static_cast<HINSTANCE>(0x4302), "Big", false));
  EXPECT_FALSE(LoadCursorImage(kModule, nullptr, false));
}

TEST_F(Images, AReplacedGroupTakesItsOldImageAlong) {
  ASSERT_TRUE(AddCursor(kModule, "Pen", 0, 0, {"#"}));
  ASSERT_TRUE(AddCursor(kModule, "Other", 0, 0, {"."}));
  // The first two cursors took images 1 and 2. This one replaces "Pen", whatever the case of the
  // name, so image 1 must go, and the new image gets 3 rather than the freed number.
  ASSERT_TRUE(AddCursor(kModule, "pen", 1, 0, {"xx"}));
  EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(1), RT_CURSOR), HRSRC{});
  EXPECT_NE(FindResource(kModule, MAKEINTRESOURCE(2), RT_CURSOR), HRSRC{});
  EXPECT_NE(FindResource(kModule, MAKEINTRESOURCE(3), RT_CURSOR), HRSRC{});
  auto pen = LoadCursorImage(kModule, "Pen", false);
  ASSERT_TRUE(pen);
  EXPECT_EQ(Rows(*pen), (std::vector<std::string>{"xx"}));
  EXPECT_EQ(Rows(*LoadCursorImage(kModule, "Other", false)), (std::vector<std::string>{"."}));
}

TEST_F(Images, ShapesTheFormsCannotHoldAreRefused) {
  // Positions start at 0, so a hot spot at 2 lies just outside a row of two pixels. The icon group
  // has one byte for each side, which makes 255 the limit. The zero byte is there because a search
  // through a C string of valid characters could take its ending zero for a match.
  struct Case {
    const char* what;
    bool icon;
    int hotX, hotY;
    std::vector<std::string> rows;
  } cases[] = {
      {"no rows", false, 0, 0, {}},
      {"empty row", false, 0, 0, {""}},
      {"unequal rows", false, 0, 0, {"##", "#"}},
      {"unknown character", false, 0, 0, {"#o"}},
      {"zero byte", false, 0, 0, {std::string("#\0", 2)}},
      {"hot spot right of the image", false, 2, 0, {"##"}},
      {"hot spot below the image", false, 0, 1, {"##"}},
      {"negative hot spot", false, -1, 0, {"##"}},
      {"icon too wide", true, 0, 0, {std::string(256, '#')}},
      {"icon too tall", true, 0, 0, std::vector<std::string>(256, "#")},
  };
  for (const Case& c : cases) {
    bool added = c.icon ? AddIcon(kModule, "Bad", c.rows)
                        : AddCursor(kModule, "Bad", c.hotX, c.hotY, c.rows);
    EXPECT_FALSE(added) << c.what;
    EXPECT_EQ(FindResource(kModule, "Bad", c.icon ? RT_GROUP_ICON : RT_GROUP_CURSOR), HRSRC{});
  }
  // No image may be left without its group either: the first number is still unused for both
  // kinds.
  EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(1), RT_CURSOR), HRSRC{});
  EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(1), RT_ICON), HRSRC{});
  // The largest width that fits in the group's byte is accepted, so the limit is not set too low.
  EXPECT_TRUE(AddIcon(kModule, "Widest", {std::string(255, '#')}));
}

TEST_F(Images, TruncatedOrDamagedCursorsAreRefused) {
  ASSERT_TRUE(AddCursor(kModule, "Good", 1, 1, {"#. ", "x#."}));
  const Bytes image = *ResourceBytes(kModule, MAKEINTRESOURCE(1), RT_CURSOR);
  const Bytes group = *ResourceBytes(kModule, "Good", RT_GROUP_CURSOR);

  // Each cut of the image, then of the group, under a group of its own.
  resources_test::ExpectEveryPrefixRefused(image, [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // The cut images go under number 50, leaving image 1 whole for the group cuts and the final
    // check.
    AddResource(kModule, RT_CURSOR, 50, Bytes(b, b + n));
    Bytes g = group;
    // Bytes 18 and 19 of the group hold the image's number; its high byte is zero here, so setting
    // the low one is enough.
    g[18] = 50;
    AddResource(kModule, RT_GROUP_CURSOR, "Cut", g);
    return LoadCursorImage(kModule, "Cut", false).has_value();
  });
  resources_test::ExpectEveryPrefixRefused(group, [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // The group still names the sound image 1, so the missing bytes are the only cause for
    // refusal.
    AddResource(kModule, RT_GROUP_CURSOR, "Cut", Bytes(b, b + n));
    return LoadCursorImage(kModule, "Cut", false).has_value();
  });

  // One byte to change, in the group or in the image. Image offsets include the 4-byte hot spot,
  // so the header size is at 4 and the colours used are at 36. Setting byte 11, the top of the
  // width, to 0x80 makes the width negative; a hot spot of 3 is just outside a width of 3.
  struct Damage {
    const char* what;
    bool inGroup;
    size_t at;
    uint8_t value;
  } damages[] = {
      {"group reserved word", true, 0, 1}, {"group of icons", true, 2, 1},
      {"no images", true, 4, 0},           {"image not there", true, 18, 9},
      {"header size", false, 4, 12},       {"odd doubled height", false, 12, 3},
      {"zero width", false, 8, 0},         {"negative width", false, 11, 0x80},
      {"four bits a pixel", false, 18, 4}, {"two planes", false, 16, 2},
      {"compressed", false, 20, 1},        {"sixteen colours", false, 36, 16},
      {"hot spot outside", false, 0, 3},
  };
  for (const Damage& d : damages) {
    // Fresh copies each time, so that a case carries its own damage and none from the case before.
    Bytes g = group, i = image;
    (d.inGroup ? g : i).at(d.at) = d.value;
    AddResource(kModule, RT_CURSOR, 60, i);
    // Points the group at the image stored just above, except in the case that damages this very
    // byte: there the number 9 must stay, as no image has it.
    g[18] = d.inGroup && d.at == 18 ? d.value : 60;
    AddResource(kModule, RT_GROUP_CURSOR, "Damaged", g);
    EXPECT_FALSE(LoadCursorImage(kModule, "Damaged", false)) << d.what;
  }
  // The undamaged cursor still loads, so the refusals above come from the damage and not from the
  // resources it was copied from.
  EXPECT_TRUE(LoadCursorImage(kModule, "Good", false));
}
