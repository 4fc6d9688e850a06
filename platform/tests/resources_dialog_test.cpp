// The DIALOG resource layout: DialogBuilder writes it, ParseDialogTemplate reads it.
#include <gtest/gtest.h>

#include <cstdint>

#include "resources/templates.h"
#include "resources_layout_checks.h"
#include "vlplatform/resources.h"
#include "windows.h"

using platform::res::Bytes;
using platform::res::DialogBuilder;
using platform::res::DialogTemplate;
using platform::res::ParseDialogTemplate;
using resources_test::Hex;

namespace {

// One template with a font, a numbered menu, a class and three kinds of item: a predefined class,
// a custom class with extra bytes, and an icon given by number. The first test spells out its
// bytes and others count its items, so a change here must be carried through to them.
DialogBuilder Sample() {
  DialogBuilder b(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 20, 180, 90, "Find");
  b.Font(8, "Helv").Menu(5).Class("MyDlg");
  b.DefPushButton("OK", IDOK, 130, 6, 40, 14);
  // The empty text is deliberate: it reads back as a text that is not present.
  b.Item("VLKal16Class", "", 300, WS_BORDER, 4, 30, 100, 50, {0xAA, 0xBB});
  b.IconItem(7, 101, 0, 4, 4, 16, 16);
  return b;
}

// The builder calls that make `t` again, so a parsed template can be written back.
Bytes Rebuild(const DialogTemplate& t) {
  DialogBuilder b(t.style, t.x, t.y, t.cx, t.cy, t.caption);
  // The style bit alone tells whether the template has font fields; Font sets that bit again when
  // the template is built.
  if (t.style & DS_SETFONT) b.Font(t.pointSize, t.faceName);
  // A missing menu is left out rather than passed as an empty name.
  if (t.menu.present) {
    if (t.menu.isOrdinal)
      b.Menu(t.menu.ordinal);
    else
      b.Menu(t.menu.text);
  }
  b.Class(t.className);
  for (const auto& item : t.items) {
    // A numbered text is taken to mean an icon, as the builder makes such items through IconItem.
    // The class and extra bytes are not carried over in this branch.
    if (item.text.isOrdinal)
      b.IconItem(item.text.ordinal, item.id, item.style, item.x, item.y, item.cx, item.cy);
    else
      b.Item(item.className, item.text.text, item.id, item.style, item.x, item.y, item.cx, item.cy,
             item.extra);
    // The builder adds WS_VISIBLE to each item by itself, so an item without it has to be hidden
    // again, straight after it was added.
    if (!(item.style & WS_VISIBLE)) b.Hidden();
  }
  return b.Build();
}

}  // namespace

TEST(DialogTemplate, BuilderWritesTheSixteenBitLayout) {
  // Numbers are little-endian with no padding between fields: the style 0x80C000C0 is written C0
  // 00 C0 80, and id 300, or 0x012C, is written 2C 01. Each item ends with a count of extra bytes,
  // so the custom one closes with 02 AA BB and the others with 00.
  const Bytes expected = {
      0xC0, 0x00, 0xC0, 0x80,  // style: popup, caption, modal frame, set font
      0x03,                    // items
      0x0A, 0x00, 0x14, 0x00, 0xB4, 0x00, 0x5A, 0x00,  // x, y, cx, cy
      0xFF, 0x05, 0x00,                                // menu 5
      'M', 'y', 'D', 'l', 'g', 0,                      // class
      'F', 'i', 'n', 'd', 0,                           // caption
      0x08, 0x00, 'H', 'e', 'l', 'v', 0,               // point size, face
      // OK: 130, 6, 40, 14, id 1, child visible tab stop default push button, Button
      0x82, 0x00, 0x06, 0x00, 0x28, 0x00, 0x0E, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x50, 0x80, 'O',
      'K', 0, 0x00,
      // a custom class with two extra bytes
      0x04, 0x00, 0x1E, 0x00, 0x64, 0x00, 0x32, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x80, 0x50, 'V', 'L',
      'K', 'a', 'l', '1', '6', 'C', 'l', 'a', 's', 's', 0, 0x00, 0x02, 0xAA, 0xBB,
      // icon 7 in a static
      0x04, 0x00, 0x04, 0x00, 0x10, 0x00, 0x10, 0x00, 0x65, 0x00, 0x03, 0x00, 0x00, 0x50, 0x82,
      0xFF, 0x07, 0x00, 0x00};
  EXPECT_EQ(Hex(Sample().Build()), Hex(expected));
}

TEST(DialogTemplate, ReaderGivesBackEveryField) {
  Bytes bytes = Sample().Build();
  auto t = ParseDialogTemplate(bytes.data(), bytes.size());
  ASSERT_TRUE(t);
  // Sample never names DS_SETFONT; calling Font is what adds it.
  EXPECT_EQ(t->style, DWORD(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT));
  EXPECT_EQ(t->x, 10);
  EXPECT_EQ(t->y, 20);
  EXPECT_EQ(t->cx, 180);
  EXPECT_EQ(t->cy, 90);
  EXPECT_TRUE(t->menu.present);
  EXPECT_TRUE(t->menu.isOrdinal);
  EXPECT_EQ(t->menu.ordinal, 5);
  EXPECT_EQ(t->className, "MyDlg");
  EXPECT_EQ(t->caption, "Find");
  EXPECT_EQ(t->pointSize, 8);
  EXPECT_EQ(t->faceName, "Helv");
  // Stops the test here if the count is wrong, because the items are indexed below.
  ASSERT_EQ(t->items.size(), 3u);

  const auto& ok = t->items[0];
  EXPECT_EQ(ok.className, "Button");
  EXPECT_EQ(ok.id, IDOK);
  // The caller of DefPushButton gave no style: the kind and the tab stop come from the shorthand,
  // child and visible from the builder.
  EXPECT_EQ(ok.style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
  EXPECT_EQ(ok.text.text, "OK");
  EXPECT_FALSE(ok.text.isOrdinal);
  EXPECT_EQ(ok.x, 130);
  EXPECT_EQ(ok.y, 6);
  EXPECT_EQ(ok.cx, 40);
  EXPECT_EQ(ok.cy, 14);
  EXPECT_TRUE(ok.extra.empty());

  const auto& custom = t->items[1];
  EXPECT_EQ(custom.className, "VLKal16Class");
  EXPECT_EQ(custom.id, 300);
  // An empty text is a lone zero byte in the layout, and the reader reports it as absent.
  EXPECT_FALSE(custom.text.present);
  EXPECT_EQ(custom.extra, (Bytes{0xAA, 0xBB}));

  const auto& icon = t->items[2];
  EXPECT_EQ(icon.className, "Static");
  EXPECT_EQ(icon.style, DWORD(WS_CHILD | WS_VISIBLE | SS_ICON));
  EXPECT_TRUE(icon.text.present);
  EXPECT_TRUE(icon.text.isOrdinal);
  EXPECT_EQ(icon.text.ordinal, 7);

  // Handed over by pointer alone, the layout itself says where it ends.
  auto byPointer = ParseDialogTemplate(bytes.data(), SIZE_MAX);
  ASSERT_TRUE(byPointer);
  // Comparing the rebuilt bytes checks every field at once, also those not looked at above.
  EXPECT_EQ(Rebuild(*byPointer), bytes);
}

TEST(DialogTemplate, MenuFieldForms) {
  // Each row gives a menu, the bytes it must take and what the reader must report. A text of the
  // form "#300" is a number in disguise: 300 is 0x012C, so it is written FF 2C 01, just as an
  // ordinal would be.
  struct Case {
    // Without a value, Menu is not called at all.
    std::optional<platform::res::Name> menu;
    Bytes field;
    bool present, isOrdinal;
    uint16_t ordinal;
    std::string text;
  } cases[] = {
      {std::nullopt, {0x00}, false, false, 0, ""},
      {platform::res::Name(0x1234), {0xFF, 0x34, 0x12}, true, true, 0x1234, ""},
      {platform::res::Name("#300"), {0xFF, 0x2C, 0x01}, true, true, 300, ""},
      {platform::res::Name("Main"), {'M', 'a', 'i', 'n', 0}, true, false, 0, "Main"},
  };
  for (const Case& c : cases) {
    DialogBuilder b(WS_POPUP, 0, 0, 1, 1);
    if (c.menu) b.Menu(*c.menu);
    Bytes bytes = b.Build();
    // Thirteen bytes come before the menu: four of style, one for the item count, and two each for
    // x, y, cx and cy.
    Bytes header = {0x00, 0x00, 0x00, 0x80, 0x00, 0, 0, 0, 0, 1, 0, 1, 0};
    Bytes expected = header;
    expected.insert(expected.end(), c.field.begin(), c.field.end());
    expected.insert(expected.end(), {0x00, 0x00});  // class, caption; no font
    EXPECT_EQ(Hex(bytes), Hex(expected)) << c.text;
    auto t = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->menu.present, c.present);
    EXPECT_EQ(t->menu.isOrdinal, c.isOrdinal);
    EXPECT_EQ(t->menu.ordinal, c.ordinal);
    EXPECT_EQ(t->menu.text, c.text);
    EXPECT_TRUE(t->items.empty());
    // Without DS_SETFONT there is no point size in the layout, and the reader leaves it at zero.
    EXPECT_EQ(t->pointSize, 0);
  }
}

TEST(DialogTemplate, PredefinedClassesTakeTheirByteCodesInAnyCase) {
  // The order matters in both lists: the name at index i must get the code 0x80 + i, from 0x80 for
  // Button to 0x85 for ComboBox.
  const char* names[] = {"button", "EDIT", "Static", "listbox", "ScrollBar", "comboBOX"};
  const char* canonical[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  for (int i = 0; i < 6; ++i) {
    Bytes bytes = DialogBuilder(0, 0, 0, 0, 0).Item(names[i], "t", 9, 0, 0, 0, 0, 0).Build();
    // header 16 bytes, then x, y, cx, cy, id, style: the class byte sits at 16 + 14.
    ASSERT_GT(bytes.size(), 30u);
    // The header's 16 bytes are the 13 fixed ones and a zero each for menu, class and caption. The
    // item then has five words and a four-byte style, 14 bytes in all, which puts its class at 30.
    EXPECT_EQ(bytes[30], 0x80 + i) << names[i];
    auto t = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    // The code does not remember how the name was spelled, so the reader gives back one fixed
    // spelling.
    EXPECT_EQ(t->items.at(0).className, canonical[i]);
  }
}

TEST(DialogTemplate, ShorthandsMakeTheirControls) {
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing.
    DialogBuilder& (*add)(DialogBuilder&);
    std::string className;
    // Holds only what the shorthand adds; child and visible are common to all and are added in the
    // check.
    DWORD style;
  } cases[] = {
      {[](DialogBuilder& b) -> DialogBuilder& { return b.PushButton("P", 1, 0, 0, 1, 1); },
       "Button", BS_PUSHBUTTON | WS_TABSTOP},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.DefPushButton("D", 1, 0, 0, 1, 1); },
       "Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.CheckBox("C", 1, 0, 0, 1, 1); }, "Button",
       BS_CHECKBOX | WS_TABSTOP},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.RadioButton("R", 1, 0, 0, 1, 1); },
       "Button", BS_RADIOBUTTON},
      // A kind given in the style replaces the shorthand's own.
      {[](DialogBuilder& b) -> DialogBuilder& {
         return b.CheckBox("A", 1, 0, 0, 1, 1, BS_AUTO3STATE | WS_TABSTOP);
       },
       "Button", BS_AUTO3STATE | WS_TABSTOP},
      {[](DialogBuilder& b) -> DialogBuilder& {
         // Button kinds are numbers and not flags, so the given kind must replace the default.
         // Combining BS_RADIOBUTTON, 4, with BS_AUTORADIOBUTTON, 9, would give 13, another kind
         // altogether.
         return b.RadioButton("Q", 1, 0, 0, 1, 1, BS_AUTORADIOBUTTON | WS_GROUP);
       },
       "Button", BS_AUTORADIOBUTTON | WS_GROUP},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.GroupBox("G", 1, 0, 0, 1, 1); }, "Button",
       BS_GROUPBOX},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.Edit(1, 0, 0, 1, 1); }, "Edit",
       WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.Label("L", 1, 0, 0, 1, 1); }, "Static",
       SS_LEFT},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.ListBox(1, 0, 0, 1, 1); }, "ListBox",
       LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
      {[](DialogBuilder& b) -> DialogBuilder& { return b.ComboBox(1, 0, 0, 1, 1); }, "ComboBox",
       CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
  };
  for (const Case& c : cases) {
    DialogBuilder b(0, 0, 0, 0, 0);
    Bytes bytes = c.add(b).Build();
    auto t = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    // An exact count, so that a shorthand adding a second item would be noticed.
    ASSERT_EQ(t->items.size(), 1u);
    EXPECT_EQ(t->items[0].className, c.className);
    EXPECT_EQ(t->items[0].style, c.style | WS_CHILD | WS_VISIBLE) << c.className;
  }
}

TEST(DialogTemplate, RoundTripsExactly) {
  // Negative positions show that coordinates are signed words, and 255 items is the most that the
  // one-byte count can hold. The menu is a name here, where Sample uses a number.
  DialogBuilder many(WS_CHILD, -5, -6, 0x7FFF, 1, "Many");
  many.Menu("Bar").Font(10, "MS Sans Serif");
  for (int i = 0; i < 255; ++i)
    many.Label("item " + std::to_string(i), 1000 + i, i, -i, 10, 8, SS_RIGHT);
  DialogBuilder bare(0, 0, 0, 0, 0);
  for (const DialogBuilder& b : {Sample(), many, bare}) {
    Bytes bytes = b.Build();
    // An empty result is how the builder refuses a template, so it must be ruled out before
    // parsing.
    ASSERT_FALSE(bytes.empty());
    auto t = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(Rebuild(*t), bytes);
  }
  // The built bytes are gone once this statement ends, so the checks below rely on the parsed
  // template having its own copies of the texts.
  auto t = ParseDialogTemplate(many.Build().data(), SIZE_MAX);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->items.size(), 255u);
  EXPECT_EQ(t->x, -5);
  // The last item has i = 254: its y is -254, its id 1000 + 254 and its text "item 254".
  EXPECT_EQ(t->items[254].y, -254);
  EXPECT_EQ(t->items[254].id, 1254);
  EXPECT_EQ(t->items[254].text.text, "item 254");
}

TEST(DialogTemplate, HiddenItemsLoseOnlyTheirVisibleBit) {
  DialogBuilder b(0, 0, 0, 0, 0);
  b.Hidden();  // no item yet: nothing to hide
  // Hidden touches only the item added last, so the first two are hidden and the third stays
  // visible.
  b.Edit(1, 0, 0, 1, 1).Hidden().IconItem(7, 2, 0, 0, 0, 1, 1).Hidden().Edit(3, 0, 0, 1, 1);
  Bytes bytes = b.Build();
  auto t = ParseDialogTemplate(bytes.data(), bytes.size());
  ASSERT_TRUE(t);
  ASSERT_EQ(t->items.size(), 3u);
  EXPECT_EQ(t->items[0].style, DWORD(WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
  EXPECT_EQ(t->items[1].style, DWORD(WS_CHILD | SS_ICON));
  EXPECT_EQ(t->items[2].style, t->items[0].style | WS_VISIBLE);
  // Puts the hidden branch of Rebuild to use, which the other templates here do not reach.
  EXPECT_EQ(Rebuild(*t), bytes);
}

TEST(DialogTemplate, EveryTruncationIsRefused) {
  // The second template is the smallest there is, 16 bytes without items, so cuts in the header
  // are tried without any item behind it.
  for (const Bytes& bytes : {Sample().Build(), DialogBuilder(0, 0, 0, 0, 0).Build()}) {
    resources_test::ExpectEveryPrefixRefused(
        bytes, [](const void* p, size_t n) { return ParseDialogTemplate(p, n).has_value(); });
  }
  // The size claims there is plenty to read, so the pointer itself has to be checked.
  EXPECT_FALSE(ParseDialogTemplate(nullptr, SIZE_MAX));
}

TEST(DialogTemplate, UnknownClassCodesAreRefused) {
  Bytes bytes = DialogBuilder(0, 0, 0, 0, 0).PushButton("x", 1, 0, 0, 0, 0).Build();
  // Makes sure that byte 30 is the class code before it is overwritten, or the loop would damage
  // some other field.
  ASSERT_EQ(bytes.at(30), 0x80);
  // 0x86 is the first code after ComboBox, and 0xFF is the top of the range. The latter marks a
  // number in menu and text fields, but must not pass as a class.
  for (uint8_t code : {0x86, 0x90, 0xFF}) {
    bytes[30] = code;
    EXPECT_FALSE(ParseDialogTemplate(bytes.data(), bytes.size())) << int(code);
  }
}

TEST(DialogTemplate, TrailingBytesAfterTheLastItemAreIgnored) {
  Bytes bytes = Sample().Build();
  size_t size = bytes.size();
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  auto t = ParseDialogTemplate(bytes.data(), bytes.size());
  ASSERT_TRUE(t);
  // The item count says where the template ends, so the four added bytes must neither fail the
  // reading nor turn up in the rebuilt size.
  EXPECT_EQ(Rebuild(*t).size(), size);
}

TEST(DialogTemplate, BuilderRefusesWhatTheLayoutCannotHold) {
  // 256 items would wrap to 0 in the one-byte count. The builder answers with empty bytes instead
  // of writing a template that reads as something else.
  DialogBuilder tooMany(0, 0, 0, 0, 0);
  for (int i = 0; i < 256; ++i) tooMany.Label("", i, 0, 0, 0, 0);
  EXPECT_TRUE(tooMany.Build().empty());
  EXPECT_TRUE(
      DialogBuilder(0, 0, 0, 0, 0).Item("X", "", 1, 0, 0, 0, 0, 0, Bytes(256)).Build().empty());
  // The extra bytes are counted in one byte too: 255 is the last length that fits, and 256 is
  // refused above.
  EXPECT_FALSE(
      DialogBuilder(0, 0, 0, 0, 0).Item("X", "", 1, 0, 0, 0, 0, 0, Bytes(255)).Build().empty());
  // A class name starting with a byte such as 0x90 would be read as a class code and not as text.
  EXPECT_TRUE(DialogBuilder(0, 0, 0, 0, 0).Item("\x90Odd", "", 1, 0, 0, 0, 0, 0).Build().empty());
  // A text or a menu name starting with 0xFF would be read as the mark of a number, so both are
  // refused.
  EXPECT_TRUE(DialogBuilder(0, 0, 0, 0, 0).Label("\xFFtext", 1, 0, 0, 0, 0).Build().empty());
  EXPECT_TRUE(DialogBuilder(0, 0, 0, 0, 0).Menu("\xFFmenu").Build().empty());
}
