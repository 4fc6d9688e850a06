// The MENU and ACCELERATORS resource layouts: the builders write them, ParseMenuTemplate and
// ParseAcceleratorTable read them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/templates.h"
#include "resources_layout_checks.h"
#include "vlplatform/resources.h"
#include "windows.h"

using platform::res::AcceleratorBuilder;
using platform::res::Bytes;
using platform::res::MenuBuilder;
using platform::res::MenuItemTemplate;
using platform::res::ParseAcceleratorTable;
using platform::res::ParseMenuTemplate;
using resources_test::Hex;

namespace {

// Checks menu and accelerator bytes from both sides: byte arrays written by hand pin what the
// builders emit, and parsing followed by rebuilding must give the same bytes again. Rebuild feeds
// a parsed tree through AddLevel into a fresh builder, so one byte comparison covers flags, ids,
// texts and nesting together. Damaged input, such as a cut buffer, another version or popups
// nested past 32, must come back as an empty result instead of a partial one.
MenuBuilder Sample() {
  MenuBuilder m;
  m.Popup("&File").Item("&Open...", 100).Separator().Item("E&xit", 101, MF_GRAYED).EndPopup();
  m.Item("&Help", 200, MF_HELP);
  return m;
}

// Replays one parsed level into b. The recursion sits between Popup and EndPopup, so the children
// land inside that popup and the next item lands after it. Parsed flags hold no MF_END; the
// builder works out again which item is last.
void AddLevel(MenuBuilder& b, const std::vector<MenuItemTemplate>& level) {
  for (const MenuItemTemplate& item : level) {
    if (item.flags & MF_POPUP) {
      b.Popup(item.text, item.flags & ~MF_POPUP);
      AddLevel(b, item.popup);
      b.EndPopup();
    } else if (item.flags & MF_SEPARATOR) {
      // Only the fact of a separator is replayed; an id or further flags on it would be lost, so
      // exact round trips hold for separators as the builder writes them.
      b.Separator();
    } else {
      b.Item(item.text, item.id, item.flags);
    }
  }
}

Bytes Rebuild(const std::vector<MenuItemTemplate>& items) {
  MenuBuilder b;
  AddLevel(b, items);
  return b.Build();
}

// Each popup holds nothing but the next one, and the innermost holds the item, so every entry is
// also the last of its level.
MenuBuilder Nested(int depth) {
  MenuBuilder b;
  for (int i = 0; i < depth; ++i) b.Popup("p");
  b.Item("l", 1);
  return b;  // the open popups close when it is built
}

}  // namespace

TEST(MenuTemplate, BuilderWritesTheSixteenBitLayout) {
  // Numbers take two bytes, low byte first, and each text ends in a zero. An item is flags, id,
  // text; a popup is flags and text, with its own items following directly. The last item of a
  // level has MF_END (0x80) added: 0x81 is MF_GRAYED 0x01 plus 0x80, and 0x80 0x40 is MF_HELP
  // 0x4000 plus 0x80.
  const Bytes expected = {
      0x00, 0x00, 0x00, 0x00,                       // version 0, offset 0
      0x10, 0x00, '&',  'F',  'i',  'l',  'e',  0,  // popup: no id
      0x00, 0x00, 0x64, 0x00, '&',  'O',  'p',  'e', 'n', '.',
      '.',  '.',  0,    0x00, 0x08, 0x00, 0x00, 0,             // separator
      0x81, 0x00, 0x65, 0x00, 'E',  '&',  'x',  'i', 't', 0,   // grayed, last of its level
      0x80, 0x40, 0xC8, 0x00, '&',  'H',  'e',  'l', 'p', 0};  // help, last of the menu
  EXPECT_EQ(Hex(Sample().Build()), Hex(expected));
}

TEST(MenuTemplate, ReaderGivesBackTheTree) {
  Bytes bytes = Sample().Build();
  auto menu = ParseMenuTemplate(bytes.data(), bytes.size());
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->size(), 2u);
  const MenuItemTemplate& file = (*menu)[0];
  EXPECT_EQ(file.flags, MF_POPUP);
  EXPECT_EQ(file.id, 0);
  EXPECT_EQ(file.text, "&File");
  ASSERT_EQ(file.popup.size(), 3u);
  EXPECT_EQ(file.popup[0].text, "&Open...");
  EXPECT_EQ(file.popup[0].id, 100);
  EXPECT_EQ(file.popup[0].flags, 0);
  EXPECT_EQ(file.popup[1].flags, MF_SEPARATOR);
  EXPECT_EQ(file.popup[1].id, 0);
  EXPECT_EQ(file.popup[1].text, "");
  EXPECT_EQ(file.popup[2].flags, MF_GRAYED);  // MF_END taken out
  EXPECT_EQ(file.popup[2].id, 101);
  EXPECT_EQ((*menu)[1].flags, MF_HELP);
  EXPECT_EQ((*menu)[1].id, 200);
  EXPECT_TRUE((*menu)[1].popup.empty());
}

TEST(MenuTemplate, RoundTripsExactly) {
  MenuBuilder deep;
  // "Two" ends its level and "Even more" ends the level around it, so the reader must climb two
  // levels at once before it reads "After". The ids include 65535, the largest that two bytes
  // hold.
  deep.Popup("&Edit", MF_GRAYED)
      .Item("Cu&t\tCtrl+X", 0x7FFF, MF_CHECKED)
      .Popup("&More")
      .Item("One", 1)
      .Popup("Even more")
      .Item("Two", 2)
      .EndPopup()
      .EndPopup()
      .Item("After", 65535, MF_MENUBREAK)
      .EndPopup();
  for (const Bytes& bytes : {Sample().Build(), deep.Build(), Nested(20).Build()}) {
    auto menu = ParseMenuTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(menu);
    EXPECT_EQ(Rebuild(*menu), bytes);
    // SIZE_MAX stands for a caller that has only a pointer; the reader must then stop on the
    // layout's own end marks.
    auto byPointer = ParseMenuTemplate(bytes.data(), SIZE_MAX);
    ASSERT_TRUE(byPointer);
    EXPECT_EQ(Rebuild(*byPointer), bytes);
  }
}

TEST(MenuTemplate, EveryTruncationIsRefused) {
  resources_test::ExpectEveryPrefixRefused(Sample().Build(), [](const void* p, size_t n) {
    return ParseMenuTemplate(p, n).has_value();
  });
  // A null pointer is refused even when the size claims there is plenty to read.
  EXPECT_FALSE(ParseMenuTemplate(nullptr, SIZE_MAX));
}

TEST(MenuTemplate, HeaderVersionAndOffset) {
  Bytes bytes = Sample().Build();
  Bytes versionOne = bytes;
  versionOne[0] = 1;
  EXPECT_FALSE(ParseMenuTemplate(versionOne.data(), versionOne.size()));

  // The offset counts bytes between the header and the first item.
  Bytes padded = {0x00, 0x00, 0x03, 0x00, 0xEE, 0xEE, 0xEE};
  // The items start at byte 4 of the plain layout; here they start at 4 + 3 = 7.
  padded.insert(padded.end(), bytes.begin() + 4, bytes.end());
  auto menu = ParseMenuTemplate(padded.data(), padded.size());
  ASSERT_TRUE(menu);
  // The builder writes offset 0, so the rebuilt bytes equal the unpadded layout, not the padded
  // one.
  EXPECT_EQ(Rebuild(*menu), bytes);
  // Offset 9 puts the first item at byte 4 + 9 = 13 of a buffer that has 5.
  Bytes beyond = {0x00, 0x00, 0x09, 0x00, 0xEE};
  EXPECT_FALSE(ParseMenuTemplate(beyond.data(), beyond.size()));
}

TEST(MenuTemplate, NestingDeeperThanAnyMenuIsRefused) {
  // Builder and reader share one limit: 32 popups inside each other pass, 33 do not. The builder
  // reports the refusal by returning no bytes.
  Bytes fine = Nested(32).Build();
  ASSERT_FALSE(fine.empty());
  EXPECT_TRUE(ParseMenuTemplate(fine.data(), fine.size()));
  EXPECT_TRUE(Nested(33).Build().empty());
  // The same chains written by hand: each popup the last of its level, then one item.
  auto chain = [](int depth) {
    Bytes b = {0, 0, 0, 0};
    // 0x90 is MF_POPUP (0x10) plus MF_END (0x80).
    for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x90, 0x00, 'p', 0});
    b.insert(b.end(), {0x80, 0x00, 0x01, 0x00, 'l', 0});
    return b;
  };
  // Equality at 32 shows that the handwritten form is right, so the refusal at 33 comes from the
  // depth alone.
  EXPECT_EQ(chain(32), fine);
  Bytes deep = chain(33);
  EXPECT_FALSE(ParseMenuTemplate(deep.data(), deep.size()));
  // A reader that recursed once per level with no limit could exhaust the stack here.
  Bytes abyss = chain(100000);
  EXPECT_FALSE(ParseMenuTemplate(abyss.data(), SIZE_MAX));
}

TEST(MenuTemplate, BuilderKeepsTheLayoutsOwnMarks) {
  // MF_END and MF_POPUP given to Item are not written: the builder places MF_END itself.
  Bytes bytes = MenuBuilder().Item("a", 1, MF_CHECKED | MF_END | MF_POPUP).Item("b", 2).Build();
  // The first item keeps only MF_CHECKED (0x08) of the flags given; the second gets 0x80 for being
  // last.
  const Bytes expected = {0,   0, 0,    0,    0x08, 0x00, 0x01, 0x00,
                          'a', 0, 0x80, 0x00, 0x02, 0x00, 'b',  0};
  EXPECT_EQ(Hex(bytes), Hex(expected));
  // Levels with no items cannot be written.
  EXPECT_TRUE(MenuBuilder().Build().empty());
  // One empty popup refuses the whole menu, although item "a" could be written.
  EXPECT_TRUE(MenuBuilder().Item("a", 1).Popup("empty").EndPopup().Build().empty());
  // An EndPopup with nothing open changes nothing.
  EXPECT_EQ(MenuBuilder().EndPopup().Item("a", 1).Build(), MenuBuilder().Item("a", 1).Build());
}

TEST(AcceleratorTable, BuilderWritesTheSixteenBitLayout) {
  AcceleratorBuilder b;
  b.Key('N', 100, FVIRTKEY | FCONTROL).Key(VK_F1, 998, FVIRTKEY).Key('a', 5, 0x80);
  // Each entry is five bytes: flags, then key and command as two bytes each, low byte first. 0x09
  // is FVIRTKEY (1) plus FCONTROL (8), and 998 is 0x03E6, written E6 03.
  const Bytes expected = {0x09, 0x4E, 0x00, 0x64, 0x00,   // Ctrl+N
                          0x01, 0x70, 0x00, 0xE6, 0x03,   // F1
                          0x80, 0x61, 0x00, 0x05, 0x00};  // 'a', last
  EXPECT_EQ(Hex(b.Build()), Hex(expected));
  // With no entry there is nothing to carry the end mark, so no bytes are written.
  EXPECT_TRUE(AcceleratorBuilder().Build().empty());
}

TEST(AcceleratorTable, RoundTripsAndRefusesEveryTruncation) {
  AcceleratorBuilder b;
  b.Key('N', 100, FVIRTKEY | FCONTROL)
      .Key(VK_DELETE, 0xFFFF, FVIRTKEY | FSHIFT | FALT | FNOINVERT)
      .Key('a', 5, 0);
  Bytes bytes = b.Build();
  auto table = ParseAcceleratorTable(bytes.data(), bytes.size());
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ((*table)[0].flags, FVIRTKEY | FCONTROL);
  EXPECT_EQ((*table)[0].key, 'N');
  EXPECT_EQ((*table)[0].command, 100);
  EXPECT_EQ((*table)[1].flags, FVIRTKEY | FSHIFT | FALT | FNOINVERT);
  EXPECT_EQ((*table)[1].key, VK_DELETE);
  EXPECT_EQ((*table)[1].command, 0xFFFF);
  EXPECT_EQ((*table)[2].flags, 0);  // the end mark taken out
  AcceleratorBuilder again;
  for (const auto& e : *table) again.Key(e.key, e.command, e.flags);
  EXPECT_EQ(again.Build(), bytes);
  EXPECT_TRUE(ParseAcceleratorTable(bytes.data(), SIZE_MAX));

  // A cut after 5 or 10 bytes falls between whole entries and is still refused, since no end mark
  // has been seen.
  resources_test::ExpectEveryPrefixRefused(
      bytes, [](const void* p, size_t n) { return ParseAcceleratorTable(p, n).has_value(); });
  // Without an end mark the table runs off its end.
  Bytes unended = bytes;
  // The third entry starts at 2 * 5 = 10, and its first byte is the flags; the mask clears only
  // the end mark 0x80.
  unended[10] &= 0x7F;
  EXPECT_FALSE(ParseAcceleratorTable(unended.data(), unended.size()));
}
