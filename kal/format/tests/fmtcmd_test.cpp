// The formatting commands as a user reaches them through keys and the menu: what each runs,
// when its item is grey and when it is checked, and the menu of a top-level control window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "core/dispatch/commands.h"
#include "core/library/library_state.h"
#include "format/format.h"
#include "testsupport/clip_support.h"
#include "testsupport/hosted_control.h"
#include "testsupport/typing_fixture.h"
#include "kal.h"
#include "kal_dlg.h"
#include "vlplatform/modules.h"
#include "vlplatform/user.h"
#include "core/library/message_codes.h"

namespace {

using platform::input::kAlt;
using platform::input::kCtrl;
using platform::user::ScopedResponder;
using platform::user::Script;
using typing::kPara;

using namespace kal::command_names;

// Runs formatting commands by key or command id on a window with two short paragraphs, then
// compares three things: the font or paragraph flags behind the text, the grey query and the check
// query. The main fixture turns word wrap on, because paragraph commands are grey without it, and
// a derived fixture repeats the setup read-only. The style tests point the window at a style item,
// so that commands change the item and leave the text alone. The last group opens the real menu of
// a top-level window and holds its items to the answers of the same two queries.
class FmtCommands : public ::testing::Test {
 protected:
  // The style is a parameter so that a derived fixture can create its window differently; the
  // window exists before SetUp fills it.
  explicit FmtCommands(uint32_t style = KAL_WORD_WRAP) : w_(style) {}
  void SetUp() override {
    w_.Set({std::string("abcdef") + kPara, std::string("ghi") + kPara});
    s()->snapToGrid = 0;  // set straight: the read-only windows share this and grey the command
  }
  void TearDown() override {
    // Style editing ends before the window goes away. The index is set to -1 because 0 is a valid
    // style item.
    s()->editStyleItem = -1;
    s()->styleEditMode = 0;
  }

  kal::WindowState* s() const { return w_.s(); }
  HWND h() const { return w_.hwnd(); }
  // Both queries answer with menu flags and not with 0 or 1: MF_GRAYED or 0 here, MF_CHECKED or 0
  // for the check.
  int16_t Grey(UINT id) const { return KALMENUENABLE(h(), static_cast<int16_t>(id)); }
  int16_t Check(UINT id) const { return KALMENUSELECT(h(), static_cast<int16_t>(id)); }
  // Styles belong to font slots, and a command gives characters another slot, so the id is looked
  // up again on each call.
  uint16_t StyleAt(int32_t line, int16_t col) const {
    return s()->fontTable.items[KALGETCURFONT(h(), line, col)].styleBits;
  }
  // Works on the caret's paragraph. EXPECT is used because ASSERT cannot stand in a function that
  // returns a value; if the query fails, the flags stay 0 unless the call wrote them.
  uint16_t CursorParaFlags() const {
    uint16_t flags = 0;
    EXPECT_EQ(KALGETPARAINFO(h(), s()->curLine, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &flags),
              1);
    return flags;
  }
  // Style item 0 as the item being edited, of the given kind.
  kal::StyleItem& EditStyle(int16_t kind) {
    // Kind 2 is a paragraph style and switches styleEditMode on; kind 1 is a character style and
    // leaves it off. The item is wiped first, so no bit from earlier use can pass for the result
    // of a command. The reference returned points into the style table itself, which lets a test
    // see what a command wrote.
    EXPECT_GE(s()->styleItems.capacity, 1);
    if (s()->styleItems.count < 1) s()->styleItems.count = 1;
    kal::StyleItem& item = s()->styleItems.items[0];
    std::memset(&item, 0, sizeof item);
    item.inUse = 1;
    item.kind = kind;
    std::strcpy(item.name, kind == 2 ? "Heading" : "Emphasis");
    s()->editStyleItem = 0;
    s()->styleEditMode = kind == 2;
    return item;
  }

  typing::Window w_;
};

// Read-only from creation on. The inherited SetUp still loads the text, which the copy test relies
// on.
class FmtCommandsReadOnly : public FmtCommands {
 protected:
  FmtCommandsReadOnly() : FmtCommands(KAL_WORD_WRAP | KAL_READ_ONLY) {}
};

// ---- Character commands ----

TEST_F(FmtCommands, CtrlBTogglesBoldOverTheSelectionAndItsCheck) {
  // The end column is exclusive, so columns 1 to 3 change; 0 and 4 are the neighbours that must
  // not.
  w_.Select(0, 1, 0, 4);
  EXPECT_EQ(Grey(kCmdBold), 0);
  EXPECT_EQ(Check(kCmdBold), 0);
  w_.Key('B', kCtrl);
  for (int16_t c : {1, 2, 3}) EXPECT_TRUE(StyleAt(0, c) & kal::CS_BOLD) << c;
  EXPECT_FALSE(StyleAt(0, 0) & kal::CS_BOLD);
  EXPECT_FALSE(StyleAt(0, 4) & kal::CS_BOLD);
  EXPECT_EQ(Check(kCmdBold), MF_CHECKED);
  // The selection outlives the first toggle, so the same characters are switched back.
  w_.Key('B', kCtrl);
  for (int16_t c : {1, 2, 3}) EXPECT_FALSE(StyleAt(0, c) & kal::CS_BOLD) << c;
  EXPECT_EQ(Check(kCmdBold), 0);
}

// Every character toggle sets its own bit on the first run and clears it on the second.
// (Hidden text is shown, so that the selection's font is the one in effect.)
TEST_F(FmtCommands, EachCharacterToggleFlipsItsBit) {
  // This command shows or conceals hidden text in the window; kCmdHidden in the table below marks
  // the selection itself as hidden.
  w_.Command(kCmdHiddenText);
  ASSERT_EQ(s()->showHidden, 1);
  const struct {
    UINT id;
    uint16_t bit;
  } toggles[] = {{kCmdBold, 0x2},    {kCmdUnderline, 0x1},         {kCmdItalic, 0x4},
                 {kCmdStrike, 0x8},  {kCmdSuperscript, 0x10},      {kCmdSubscript, 0x20},
                 {kCmdHidden, 0x40}, {kCmdDoubleUnderline, 0x100}, {kCmdBoxed, 0x2000}};
  for (const auto& t : toggles) {
    // Each row switches its bit off again before the next begins, so superscript and subscript are
    // never on together.
    w_.Select(0, 0, 0, 3);
    w_.Command(t.id);
    EXPECT_TRUE(StyleAt(0, 1) & t.bit) << t.id;
    EXPECT_EQ(Check(t.id), MF_CHECKED) << t.id;
    w_.Command(t.id);
    EXPECT_FALSE(StyleAt(0, 1) & t.bit) << t.id;
    EXPECT_EQ(Check(t.id), 0) << t.id;
  }
}

// Normal clears the plain styles; hidden only while hidden text is shown, protection only
// while the lock is off. Boxed text stays boxed.
TEST_F(FmtCommands, NormalClearsHiddenWhenShownAndProtectWhenUnlocked) {
  // Despite the name, subscript is left out of the set.
  const uint16_t all = kal::CS_BOLD | kal::CS_ITALIC | kal::CS_UNDERLINE | kal::CS_STRIKE |
                       kal::CS_SUPERSCRIPT | kal::CS_DOUBLE_UNDERLINE | kal::CS_HIDDEN |
                       kal::CS_PROTECTED | kal::CS_BOXED;
  const struct {
    int16_t showHidden;
    int16_t lock;
    // The bits that must survive Normal. With hidden text concealed and the lock on, three
    // survive; with it shown and the lock off, just boxed does.
    uint16_t left;
  } cases[] = {
      {0, 1, kal::CS_HIDDEN | kal::CS_PROTECTED | kal::CS_BOXED},
      {1, 1, kal::CS_PROTECTED | kal::CS_BOXED},
      {0, 0, kal::CS_HIDDEN | kal::CS_BOXED},
      {1, 0, kal::CS_BOXED},
  };
  for (const auto& c : cases) {
    // The previous row's Normal stripped the text, so each row starts by putting the whole set
    // back.
    w_.SetFonts(0, 0, 6, w_.Font(all));
    // The command is a toggle, so it runs only when the state differs: the rows ask for 0, 1, 0,
    // 1, and it runs for the second, third and fourth.
    if (s()->showHidden != c.showHidden) w_.Command(kCmdHiddenText);
    ASSERT_EQ(s()->showHidden, c.showHidden);
    s()->protectionLock = c.lock;
    clip::CharBlock(s(), 0, 0, 0, 6);  // over the hidden text the caret skips
    w_.Key('0', kAlt);
    EXPECT_EQ(StyleAt(0, 2), c.left) << c.showHidden << " " << c.lock;
  }
}

TEST_F(FmtCommands, ProtectIsGreyWhileTheLockIsOn) {
  ASSERT_EQ(s()->protectionLock, 1) << "a new window starts locked";
  EXPECT_EQ(Grey(kCmdProtect), MF_GRAYED);
  EXPECT_EQ(Check(kCmdProtectionLock), MF_CHECKED);
  // The lock command must run first: Alt+3 below depends on Protect being enabled.
  w_.Command(kCmdProtectionLock);
  EXPECT_EQ(s()->protectionLock, 0);
  EXPECT_EQ(Check(kCmdProtectionLock), 0);
  EXPECT_EQ(Grey(kCmdProtect), 0);
  w_.Select(0, 0, 0, 2);
  w_.Key('3', kAlt);
  EXPECT_TRUE(StyleAt(0, 0) & kal::CS_PROTECTED);
  EXPECT_EQ(Check(kCmdProtect), MF_CHECKED);
}

// ---- Paragraph commands ----

TEST_F(FmtCommands, CenterTogglesTheParagraphFlagAndItsCheck) {
  EXPECT_EQ(Check(kCmdCenter), 0);
  // Nothing is selected; a paragraph command then acts on the paragraph that holds the caret.
  w_.Key('8', kAlt);
  EXPECT_TRUE(CursorParaFlags() & 0x1);
  EXPECT_EQ(Check(kCmdCenter), MF_CHECKED);
  EXPECT_EQ(Check(kCmdRightJustify), 0);
  w_.Key('8', kAlt);
  EXPECT_FALSE(CursorParaFlags() & 0x1);
  EXPECT_EQ(Check(kCmdCenter), 0);
}

// The paragraph toggles flip their flags; each one's check follows.
TEST_F(FmtCommands, EachParagraphToggleFlipsItsFlag) {
  const struct {
    UINT id;
    uint16_t bit;
  } toggles[] = {{kCmdCenter, 0x1},        {kCmdRightJustify, 0x2},    {kCmdDoubleSpace, 0x4},
                 {kCmdJustifyBoth, 0x800}, {kCmdKeepTogether, 0x4000}, {kCmdKeepWithNext, 0x8000},
                 {kCmdBullet, 0x8}};
  // Each flag is cleared again before the next row, so the three alignment flags never meet in one
  // paragraph.
  for (const auto& t : toggles) {
    w_.Command(t.id);
    EXPECT_TRUE(CursorParaFlags() & t.bit) << t.id;
    EXPECT_EQ(Check(t.id), MF_CHECKED) << t.id;
    w_.Command(t.id);
    EXPECT_FALSE(CursorParaFlags() & t.bit) << t.id;
    EXPECT_EQ(Check(t.id), 0) << t.id;
  }
}

TEST_F(FmtCommands, IndentsAreCheckedOnceSet) {
  const struct {
    BYTE key;
    UINT id;
  } indents[] = {{'L', kCmdIndentLeft}, {'R', kCmdIndentRight}, {'T', kCmdHangingIndent}};
  for (const auto& i : indents) EXPECT_EQ(Check(i.id), 0) << i.id;
  w_.Key('L', kAlt);
  EXPECT_EQ(Check(kCmdIndentLeft), MF_CHECKED);
  // Each indent is checked by itself, so a left indent must not light up the right one.
  EXPECT_EQ(Check(kCmdIndentRight), 0);
  w_.Key('R', kAlt);
  EXPECT_EQ(Check(kCmdIndentRight), MF_CHECKED);
  // Normal takes the indents back.
  w_.Command(kCmdParaNormal);
  for (const auto& i : indents) EXPECT_EQ(Check(i.id), 0) << i.id;
}

TEST_F(FmtCommands, WidowControlSetsTheSecondFlag) {
  EXPECT_EQ(Check(kCmdWidowOrphan), 0);
  w_.Command(kCmdWidowOrphan);
  // The widow bit lives in a second flag word with its own output argument, which CursorParaFlags
  // does not read.
  uint16_t flags2 = 0;
  ASSERT_EQ(KALGETPARAINFO(h(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &flags2, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_TRUE(flags2 & 0x20);
  EXPECT_EQ(Check(kCmdWidowOrphan), MF_CHECKED);
  w_.Command(kCmdWidowOrphan);
  EXPECT_EQ(Check(kCmdWidowOrphan), 0);
}

TEST_F(FmtCommands, SpacingAndBordersAreCheckedWhenPresent) {
  EXPECT_EQ(Check(kCmdParaSpacing), 0);
  // One spacing value other than zero is enough to check the item.
  ASSERT_EQ(KALSETPARASPACING(h(), 0, 120, 0, 0), 1);
  EXPECT_EQ(Check(kCmdParaSpacing), MF_CHECKED);
  EXPECT_EQ(Check(kCmdBorderShading), 0);
  // Flag 0x10 alone makes the border item checked.
  ASSERT_EQ(SETKALPARAFMT(h(), 0x10, 1, 0), 1);
  EXPECT_EQ(Check(kCmdBorderShading), MF_CHECKED);
}

TEST_F(FmtCommands, ClearTabsAreGreyWithoutStops) {
  EXPECT_EQ(Grey(kCmdClearTab), MF_GRAYED);
  EXPECT_EQ(Grey(kCmdClearAllTabs), MF_GRAYED);
  // A single stop enables both clear commands, and removing it must grey them again.
  ASSERT_EQ(SETTAB(h(), 0, 1440, 0), 1);
  EXPECT_EQ(Grey(kCmdClearTab), 0);
  EXPECT_EQ(Grey(kCmdClearAllTabs), 0);
  w_.Command(kCmdClearAllTabs);
  EXPECT_EQ(KALGETTABSTOP(h(), -1, -1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Grey(kCmdClearTab), MF_GRAYED);
}

// Set Tab asks for the position and sets a left stop there.
TEST_F(FmtCommands, SetTabAsksForThePosition) {
  Script script;
  // The script presses Cancel, so the dialog has to appear and yet no stop may be set.
  script.Dialog([](platform::user::Dialog& d) { d.Press(IDCANCEL); });
  ScopedResponder answer(script);
  // Emptying the log first makes the count of one below belong to this command alone.
  platform::user::ClearLog();
  w_.Command(kCmdSetTab);
  EXPECT_EQ(platform::user::LogOf(platform::user::Request::Dialog).size(), 1u);
  EXPECT_EQ(KALGETTABSTOP(h(), -1, -1, nullptr, nullptr, nullptr), 0);
}

// Paragraph commands need word wrap.
TEST(FmtCommandsNoWrap, ParagraphItemsAreGrey) {
  // The default window style has no word wrap.
  typing::Window w;
  w.Set({"abc"});
  for (UINT id : {kCmdParaNormal, kCmdCenter, kCmdIndentLeft, kCmdBorderShading, kCmdParaSpacing,
                  kCmdBullet, kCmdSetTab, kCmdWidowOrphan})
    EXPECT_EQ(KALMENUENABLE(w.hwnd(), static_cast<int16_t>(id)), MF_GRAYED) << id;
  EXPECT_EQ(KALMENUENABLE(w.hwnd(), kCmdBold), 0) << "character commands stay";
}

// ---- Zoom ----

TEST_F(FmtCommands, ZoomIsCheckedWhenNotAHundred) {
  EXPECT_EQ(Check(kCmdZoom), 0);
  Script script;
  script.Dialog([](platform::user::Dialog& d) {
    // The percentage must be in the field before OK is pressed, since OK ends the dialog with what
    // stands there.
    d.SetText(IDC_ZOOM_PERCENT, "150");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  w_.Command(kCmdZoom);
  EXPECT_EQ(s()->zoomPercent, 150);
  EXPECT_EQ(Check(kCmdZoom), MF_CHECKED);
  // Zoom is set back by the direct call, which shows that the check follows the window's zoom and
  // not the dialog.
  KALSETZOOM(h(), 100);
  EXPECT_EQ(Check(kCmdZoom), 0);
}

// ---- Read-only windows ----

TEST_F(FmtCommandsReadOnly, CtrlBDoesNothingAndBoldIsGreyButCopyWorks) {
  // With the clipboard emptied first, "bcd" can only come from the copy in this test.
  clip::EmptyIt();
  w_.Select(0, 1, 0, 4);
  EXPECT_EQ(Grey(kCmdBold), MF_GRAYED);
  // The key is pressed as well as the query asked, because a grey item alone does not prove that
  // the keyboard route is closed.
  w_.Key('B', kCtrl);
  EXPECT_FALSE(StyleAt(0, 2) & kal::CS_BOLD);
  w_.Key('8', kAlt);
  EXPECT_FALSE(CursorParaFlags() & 0x1);
  w_.Key('C', kCtrl);
  EXPECT_EQ(clip::ClipboardText(), "bcd");
}

// Every formatting item but Zoom is grey; Zoom still runs its dialog.
TEST_F(FmtCommandsReadOnly, OnlyZoomStaysEnabled) {
  for (UINT id : {kCmdCharNormal,      kCmdBold,        kCmdUnderline,      kCmdItalic,
                  kCmdStrike,          kCmdSuperscript, kCmdSubscript,      kCmdTextColor,
                  kCmdFonts,           kCmdParaNormal,  kCmdCenter,         kCmdRightJustify,
                  kCmdIndentLeft,      kCmdIndentRight, kCmdDoubleSpace,    kCmdHangingIndent,
                  kCmdJustifyBoth,     kCmdClearTab,    kCmdClearAllTabs,   kCmdHidden,
                  kCmdDoubleUnderline, kCmdProtect,     kCmdProtectionLock, kCmdBorderShading,
                  kCmdBackColor,       kCmdParaSpacing, kCmdKeepTogether,   kCmdKeepWithNext,
                  kCmdBoxed,           kCmdBullet,      kCmdZoom,           kCmdSetTab,
                  kCmdWidowOrphan,     kCmdHyperlink})
    EXPECT_EQ(Grey(id), id == kCmdZoom ? 0 : MF_GRAYED) << id;
  Script script;
  // Cancel leaves the zoom alone; the logged dialog is the proof that the command ran.
  script.Dialog([](platform::user::Dialog& d) { d.Press(IDCANCEL); });
  ScopedResponder answer(script);
  platform::user::ClearLog();
  w_.Command(kCmdZoom);
  EXPECT_EQ(platform::user::LogOf(platform::user::Request::Dialog).size(), 1u);
}

// ---- Style editing ----

TEST_F(FmtCommands, WhileAParagraphStyleIsEditedBoldChangesTheStyle) {
  kal::StyleItem& item = EditStyle(2);
  EXPECT_EQ(Grey(kCmdBold), 0);
  EXPECT_EQ(Grey(kCmdCenter), 0);
  EXPECT_EQ(Grey(kCmdBoxed), MF_GRAYED) << "boxed is no part of a style";
  EXPECT_EQ(Grey(kCmdProtectionLock), MF_GRAYED) << "edit commands wait for the style";
  EXPECT_EQ(Grey(kCmdHiddenText), MF_GRAYED);
  // The bold bit must land in the style item, while the font of the text in column 0 stays as it
  // was.
  w_.Key('B', kCtrl);
  EXPECT_TRUE(item.styleBits & kal::CS_BOLD);
  EXPECT_FALSE(StyleAt(0, 0) & kal::CS_BOLD) << "the text is unchanged";
  EXPECT_EQ(Check(kCmdBold), MF_CHECKED);
  // Paragraph checks and toggles read the style too.
  w_.Key('8', kAlt);
  EXPECT_TRUE(item.paraFlags & 0x1);
  EXPECT_EQ(Check(kCmdCenter), MF_CHECKED);
  // The bit is set by hand while the caret's paragraph has no bullet. A command that looked at the
  // paragraph would switch the bit on again; one that looks at the style clears it.
  item.paraFlags |= 0x8;
  EXPECT_EQ(Check(kCmdBullet), MF_CHECKED);
  w_.Command(kCmdBullet);
  EXPECT_FALSE(item.paraFlags & 0x8) << "Bullet flips what its check shows";
}

TEST_F(FmtCommands, WhileACharacterStyleIsEditedParagraphItemsAreGrey) {
  // Kind 1 holds character formatting only, so Bold stays enabled and the paragraph items turn
  // grey.
  EditStyle(1);
  EXPECT_EQ(Grey(kCmdBold), 0);
  for (UINT id :
       {kCmdParaNormal, kCmdCenter, kCmdIndentLeft, kCmdBorderShading, kCmdSetTab, kCmdWidowOrphan})
    EXPECT_EQ(Grey(id), MF_GRAYED) << id;
}

// ---- The menu queries ----

TEST(FmtMenuQueries, FoundByNameAndOrdinal) {
  HINSTANCE lib = kal::Lib().hLibInstance;
  const struct {
    const char* name;
    int ordinal;
    int16_t (*fn)(HWND, int16_t);
  } exports[] = {{"KALMENUENABLE", 51, KALMENUENABLE}, {"KALMENUSELECT", 52, KALMENUSELECT}};
  for (const auto& e : exports) {
    // The exports and FARPROC have different signatures, so the function is cast to FARPROC before
    // the addresses are compared.
    const FARPROC fn = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(e.fn));
    EXPECT_EQ(GetProcAddress(lib, e.name), fn) << e.name;
    // Callers may link by number, so 51 and 52 must keep leading to the same functions as the
    // names.
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(e.ordinal)), fn) << e.name;
  }
}

TEST(FmtMenuQueries, UnknownWindowAndIdsWithoutRulesAnswer0) {
  // Clears any older code, so that the one read below was left by these two calls.
  KALRESETLASTMESSAGE();
  // An unknown window answers 0, which is also the answer for an enabled item; the message code is
  // what tells them apart.
  EXPECT_EQ(KALMENUENABLE(HWND{4321}, kCmdBold), 0);
  EXPECT_EQ(KALMENUSELECT(HWND{4321}, kCmdBold), 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgInvalidWindowHandle);
  // A read-only window greys the formatting items, so a 0 here shows that these ids have no rule,
  // and not that they happen to be allowed.
  typing::Window w(KAL_READ_ONLY);
  for (int16_t id : {607, 664, 705, 599, 800}) {
    EXPECT_EQ(KALMENUENABLE(w.hwnd(), id), 0) << id;
    EXPECT_EQ(KALMENUSELECT(w.hwnd(), id), 0) << id;
  }
}

TEST(FmtMenuQueries, NonBreakingCharactersAreCheckedOnlyBeforeTheLineEnd) {
  typing::Window w;
  // Byte 0x0E is checked as the no-break space and 0x17 as the no-break dash. Each is the second
  // of two characters, at column 1.
  w.Set({std::string("a\x0E"), std::string("b\x17")});
  w.At(0, 1);
  EXPECT_EQ(KALMENUSELECT(w.hwnd(), kCmdNoBreakSpace), MF_CHECKED);
  // Column 2 lies past the last character, so there is nothing under the caret to check.
  w.At(0, 2);
  EXPECT_EQ(KALMENUSELECT(w.hwnd(), kCmdNoBreakSpace), 0);
  w.At(1, 1);
  EXPECT_EQ(KALMENUSELECT(w.hwnd(), kCmdNoBreakDash), MF_CHECKED);
  EXPECT_EQ(KALMENUSELECT(w.hwnd(), kCmdNoBreakSpace), 0);
}

// ---- The control's own menu ----

// A top-level control window with the control menu.
class FmtMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ =
        std::make_unique<kaltest::HostedControl>(kaltest::HostedOptions{.kalStyle = KAL_WORD_WRAP,
                                                                        .width = 300,
                                                                        .height = 200,
                                                                        .pointSize = 10,
                                                                        .hasMenu = 1,
                                                                        .topLevel = true,
                                                                        .pump = false});
    hwnd_ = window_->hwnd();
    ASSERT_TRUE(!!hwnd_);
    menu_ = GetMenu(hwnd_);
    ASSERT_TRUE(!!menu_) << "the control menu was not attached";
  }
  void TearDown() override {
    // One test greys Help, so it is enabled again while the menu still exists. Both guards matter
    // when SetUp stopped early and left the menu or window unset.
    if (!!menu_) EnableMenuItem(menu_, kCmdHelp, MF_BYCOMMAND | MF_ENABLED);
    if (IsWindow(hwnd_)) kal::GetWindowState(hwnd_)->editStyleItem = -1;
    window_.reset();
  }
  // The command items of the menu and its popups.
  static void Collect(HMENU menu, std::vector<UINT>* ids) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      // GetSubMenu answers null for a plain item, which separates commands from popups; popups are
      // walked recursively to any depth.
      if (HMENU popup = GetSubMenu(menu, i); !!popup) {
        Collect(popup, ids);
      } else {
        const UINT id = GetMenuItemID(menu, i);
        // Separators and ids outside the command range are dropped, since the queries are compared
        // for commands only.
        if (id >= kal::kFirstCommand && id <= kal::kLastCommand) ids->push_back(id);
      }
    }
  }
  // Opens the menu and compares every item with the two queries.
  void ExpectMenuMatchesQueries(const char* when) {
    // Sent directly, the message updates the items before SendMessage returns, and no menu has to
    // appear on screen.
    SendMessage(hwnd_, WM_INITMENU, HandleValue(menu_), 0);
    std::vector<UINT> ids;
    Collect(menu_, &ids);
    // Guards against a walk that finds too little and lets the loop pass without comparing
    // anything. A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_GT(ids.size(), 100u);
    for (UINT id : ids) {
      if (id == kCmdHelp) continue;
      const UINT state = GetMenuState(menu_, id, MF_BYCOMMAND);
      const auto i = static_cast<int16_t>(id);
      // The queries answer with the flag value itself, so the masked menu state can be compared
      // with them directly.
      EXPECT_EQ(state & MF_GRAYED, static_cast<UINT>(KALMENUENABLE(hwnd_, i))) << when << " " << id;
      EXPECT_EQ(state & MF_CHECKED, static_cast<UINT>(KALMENUSELECT(hwnd_, i)))
          << when << " " << id;
    }
  }
  std::unique_ptr<kaltest::HostedControl> window_;
  HWND hwnd_{};
  HMENU menu_{};
};

TEST_F(FmtMenu, OpeningTheMenuGreysAndChecksAsTheQueriesAnswer) {
  kal::WindowState* s = kal::GetWindowState(hwnd_);
  ExpectMenuMatchesQueries("fresh");
  // Menu and queries could agree on a wrong answer, so a few items with known states are pinned as
  // well.
  EXPECT_TRUE(GetMenuState(menu_, kCmdProtect, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu_, kCmdProtectionLock, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(menu_, kCmdClearTab, MF_BYCOMMAND) & MF_GRAYED);

  // An indent, centring, a tab stop, the lock switched off and a zoom of 150 each turn at least
  // one item from its fresh state.
  ASSERT_EQ(PARALEFTINDENT(hwnd_, 1, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(hwnd_, 0x1, 1, 0), 1);
  ASSERT_EQ(SETTAB(hwnd_, 0, 1440, 0), 1);
  s->protectionLock = 0;
  KALSETZOOM(hwnd_, 150);
  ExpectMenuMatchesQueries("formatted");
  for (UINT id : {kCmdIndentLeft, kCmdCenter, kCmdZoom})
    EXPECT_TRUE(GetMenuState(menu_, id, MF_BYCOMMAND) & MF_CHECKED) << id;
  for (UINT id : {kCmdProtect, kCmdClearTab, kCmdClearAllTabs})
    EXPECT_FALSE(GetMenuState(menu_, id, MF_BYCOMMAND) & MF_GRAYED) << id;

  // The formatting stays in place, so what changes now comes from the read-only state alone.
  KALSETREADONLY(hwnd_, 1);
  ExpectMenuMatchesQueries("read-only");
  EXPECT_TRUE(GetMenuState(menu_, kCmdBold, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(menu_, kCmdZoom, MF_BYCOMMAND) & MF_GRAYED);
  KALSETREADONLY(hwnd_, 0);
  KALSETZOOM(hwnd_, 100);
}

// Help is left as the host set it.
TEST_F(FmtMenu, HelpIsNotManaged) {
  // Greyed by hand first: if opening the menu managed Help like the other items, the grey could be
  // lost.
  EnableMenuItem(menu_, kCmdHelp, MF_BYCOMMAND | MF_GRAYED);
  SendMessage(hwnd_, WM_INITMENU, HandleValue(menu_), 0);
  EXPECT_TRUE(GetMenuState(menu_, kCmdHelp, MF_BYCOMMAND) & MF_GRAYED);
}

}  // namespace
