// The "Button" class through its messages, as a parent window sees it.
#include <gtest/gtest.h>

#include <vector>

#include "controls_test_support.h"
#include "windows.h"

using namespace ctltest;

namespace {

// A click in the middle of the control, as the mouse makes it.
void Click(HWND button) {
  // The point is relative to the button's client area, and the release has to fall inside it,
  // since a release outside is no click.
  RECT r{};
  GetClientRect(button, &r);
  LPARAM at = At(r.right / 2, r.bottom / 2);
  Send(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Send(button, WM_LBUTTONUP, 0, at);
}

struct KindCase {
  const char* name;
  DWORD style;
  UINT dlgCode;
  std::vector<UINT> checksAfterClicks;  // BM_GETCHECK after each of three clicks
  std::vector<int> clickCodes;          // notifications of one click
  // A negative value means that a double click must tell the parent nothing.
  int doubleClickCode;                  // notification of a double click
};

// Holds no state; it only ties KindCase to TEST_P, so each row runs as a test with its own parent
// and button.
class ButtonKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ButtonKinds, AnswerTheirKindAndClickAsWindowsDoes) {
  const KindCase& c = GetParam();
  HWND parent = MakeParent();
  HWND b = MakeControl(parent, "Button", "&Go", c.style, 42);
  ASSERT_NE(b, HWND{});
  EXPECT_EQ(static_cast<UINT>(Send(b, WM_GETDLGCODE)), c.dlgCode);

  // Drops what creation recorded, so the codes read below belong to one click.
  Log().Clear();
  Click(b);
  std::vector<int> codes = Log().Codes(b);
  EXPECT_EQ(codes, c.clickCodes);
  EXPECT_EQ(GetCapture(), HWND{}) << "the release gives the capture back";
  // The first click was made above, so two more complete the three states. An auto check box goes
  // 1, 0, 1 and an auto three-state box 1, 2, 0, while kinds that leave the check to the program
  // stay at 0.
  std::vector<UINT> checks{static_cast<UINT>(Send(b, BM_GETCHECK))};
  Click(b);
  checks.push_back(static_cast<UINT>(Send(b, BM_GETCHECK)));
  Click(b);
  checks.push_back(static_cast<UINT>(Send(b, BM_GETCHECK)));
  EXPECT_EQ(checks, c.checksAfterClicks);

  Log().Clear();
  // Windows sends the double-click message in place of the second button-down, so a release
  // follows it as it would a press.
  Send(b, WM_LBUTTONDBLCLK, MK_LBUTTON, At(2, 2));
  Send(b, WM_LBUTTONUP, 0, At(2, 2));
  std::vector<int> dbl = Log().Codes(b);
  if (c.doubleClickCode < 0) {
    EXPECT_TRUE(dbl.empty());
  } else {
    ASSERT_FALSE(dbl.empty());
    // Only the last code is compared, so a kind may send others before it.
    EXPECT_EQ(dbl.back(), c.doubleClickCode);
  }
  DestroyWindow(parent);
}

const std::vector<int> kClicked{BN_CLICKED};

// The lambda names each test after the row's first field, so these names must be unique and made
// of letters and digits. The group box row expects no reaction at all, and the user button is the
// one that tells of its highlight going on and off before the click.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonKinds,
    ::testing::Values(
        KindCase{"push",
                 BS_PUSHBUTTON,
                 DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON,
                 {0, 0, 0},
                 kClicked,
                 BN_CLICKED},
        KindCase{"defpush",
                 BS_DEFPUSHBUTTON,
                 DLGC_BUTTON | DLGC_DEFPUSHBUTTON,
                 {0, 0, 0},
                 kClicked,
                 BN_CLICKED},
        KindCase{"check", BS_CHECKBOX, DLGC_BUTTON, {0, 0, 0}, kClicked, BN_CLICKED},
        KindCase{"autocheck", BS_AUTOCHECKBOX, DLGC_BUTTON, {1, 0, 1}, kClicked, BN_CLICKED},
        KindCase{"3state", BS_3STATE, DLGC_BUTTON, {0, 0, 0}, kClicked, BN_CLICKED},
        KindCase{"auto3state", BS_AUTO3STATE, DLGC_BUTTON, {1, 2, 0}, kClicked, BN_CLICKED},
        KindCase{"radio",
                 BS_RADIOBUTTON,
                 DLGC_BUTTON | DLGC_RADIOBUTTON,
                 {0, 0, 0},
                 kClicked,
                 BN_DOUBLECLICKED},
        KindCase{"autoradio",
                 BS_AUTORADIOBUTTON,
                 DLGC_BUTTON | DLGC_RADIOBUTTON,
                 {1, 1, 1},
                 kClicked,
                 BN_DOUBLECLICKED},
        KindCase{"group", BS_GROUPBOX, DLGC_STATIC, {0, 0, 0}, {}, -1},
        KindCase{"user",
                 BS_USERBUTTON,
                 DLGC_BUTTON,
                 {0, 0, 0},
                 {BN_HILITE, BN_UNHILITE, BN_CLICKED},
                 BN_DOUBLECLICKED},
        KindCase{"owner", BS_OWNERDRAW, DLGC_BUTTON, {0, 0, 0}, kClicked, BN_DOUBLECLICKED}),
    [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST(Button, PressShowsPushedAndReleaseOutsideIsNoClick) {
  HWND parent = MakeParent();
  HWND b = MakeControl(parent, "Button", "Go", BS_AUTOCHECKBOX, 7, 100, 20);
  // The press takes both the capture and the focus; the capture is what brings a window the mouse
  // moves made outside it.
  Send(b, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(Send(b, BM_GETSTATE), BST_PUSHED | BST_FOCUS);
  // The button is 100 wide, so x = 300 lies outside to the right, as -3 does to the left further
  // down.
  Send(b, WM_MOUSEMOVE, MK_LBUTTON, At(300, 5));
  EXPECT_EQ(Send(b, BM_GETSTATE), BST_FOCUS) << "dragged off, the button comes up";
  Send(b, WM_MOUSEMOVE, MK_LBUTTON, At(6, 6));
  EXPECT_EQ(Send(b, BM_GETSTATE) & BST_PUSHED, BST_PUSHED) << "and goes down again when back";
  Send(b, WM_MOUSEMOVE, MK_LBUTTON, At(-3, 6));
  // Released outside, the button still gives up the capture, but it tells the parent nothing and
  // its check does not toggle.
  Send(b, WM_LBUTTONUP, 0, At(-3, 6));
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_TRUE(Log().Codes(b).empty());
  EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
  DestroyWindow(parent);
}

TEST(Button, SpaceBarClicksOnRelease) {
  HWND parent = MakeParent();
  HWND b = MakeControl(parent, "Button", "Go", BS_AUTOCHECKBOX, 7);
  SetFocus(b);
  Log().Clear();
  Send(b, WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(Send(b, BM_GETSTATE) & BST_PUSHED, BST_PUSHED);
  EXPECT_TRUE(Log().Codes(b).empty()) << "nothing happens until the key comes up";
  Send(b, WM_KEYUP, VK_SPACE);
  EXPECT_EQ(Log().Codes(b), kClicked);
  // The whole state is compared, so this also shows that the pushed bit is gone after the click.
  EXPECT_EQ(Send(b, BM_GETSTATE), BST_CHECKED | BST_FOCUS);
  // Losing the focus with the key down lets the button up without a click.
  Send(b, WM_KEYDOWN, VK_SPACE);
  SetFocus(parent);
  // The key comes up after the focus has left and must not complete the press: the one
  // notification is still that of the first press, and the box stays checked.
  Send(b, WM_KEYUP, VK_SPACE);
  EXPECT_EQ(Log().Codes(b).size(), 1u);
  EXPECT_EQ(Send(b, BM_GETSTATE), BST_CHECKED);
  DestroyWindow(parent);
}

TEST(Button, SetCheckTakesWhatTheKindCanShow) {
  struct Case {
    DWORD style;
    WPARAM given;
    LRESULT shown;
  };
  // A value too high for the kind is brought down to its highest state: 2 on a two-state box gives
  // 1, and 7 on a three-state box gives 2. Kinds without a check mark stay at 0.
  const Case cases[] = {
      {BS_CHECKBOX, 1, 1},   {BS_CHECKBOX, 2, 1},   {BS_AUTOCHECKBOX, 0, 0},
      {BS_3STATE, 2, 2},     {BS_AUTO3STATE, 7, 2}, {BS_RADIOBUTTON, 1, 1},
      {BS_PUSHBUTTON, 1, 0}, {BS_GROUPBOX, 1, 0},   {BS_OWNERDRAW, 1, 0},
  };
  HWND parent = MakeParent();
  for (const Case& c : cases) {
    HWND b = MakeControl(parent, "Button", "x", c.style, 1);
    Send(b, BM_SETCHECK, c.given);
    EXPECT_EQ(Send(b, BM_GETCHECK), c.shown) << "style " << c.style << " given " << c.given;
    DestroyWindow(b);
  }
  DestroyWindow(parent);
}

TEST(Button, AutoRadioClickUnchecksOnlyItsOwnGroup) {
  HWND parent = MakeParent();
  // WS_GROUP starts a group that runs up to the next sibling with that style. Creation order
  // therefore matters: a, b and c form one group, and the fourth button begins another.
  HWND a = MakeControl(parent, "Button", "a", BS_AUTORADIOBUTTON | WS_GROUP, 1);
  HWND b = MakeControl(parent, "Button", "b", BS_AUTORADIOBUTTON, 2);
  HWND c = MakeControl(parent, "Button", "c", BS_AUTORADIOBUTTON, 3);
  HWND other = MakeControl(parent, "Button", "d", BS_AUTORADIOBUTTON | WS_GROUP, 4);
  // Checks one button in each group by message, so the click on b has one to uncheck and one to
  // leave alone.
  Send(a, BM_SETCHECK, 1);
  Send(other, BM_SETCHECK, 1);
  Click(b);
  EXPECT_EQ(Send(a, BM_GETCHECK), 0);
  EXPECT_EQ(Send(b, BM_GETCHECK), 1);
  EXPECT_EQ(Send(c, BM_GETCHECK), 0);
  EXPECT_EQ(Send(other, BM_GETCHECK), 1) << "another group is left alone";
  DestroyWindow(parent);
}

TEST(Button, SetStyleChangesTheKind) {
  HWND parent = MakeParent();
  HWND b = MakeControl(parent, "Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, 1);
  Send(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The low four bits of the style hold the button kind.
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_NE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP, 0) << "other style bits stay";
  // The dialog code has to follow the new kind, because dialogs find their default button by it.
  EXPECT_EQ(static_cast<UINT>(Send(b, WM_GETDLGCODE)),
            static_cast<UINT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
  DestroyWindow(parent);
}

TEST(Button, OwnerDrawnButtonIsAskedToDrawPressFocusAndPaint) {
  HWND parent = MakeParent();
  HWND b = MakeControl(parent, "Button", "", BS_OWNERDRAW, 9, 60, 20);
  Log().Clear();
  // The focus is given before the press so that it causes a draw of its own; otherwise the press
  // would take it.
  SetFocus(b);
  Send(b, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
  Send(b, WM_LBUTTONUP, 0, At(3, 3));
  InvalidateRect(b, nullptr, TRUE);
  // UpdateWindow paints at once, so this draw is recorded while the button is still enabled.
  UpdateWindow(b);
  EnableWindow(b, FALSE);
  InvalidateRect(b, nullptr, TRUE);
  UpdateWindow(b);

  struct Seen {
    UINT action;
    UINT state;
  };
  std::vector<Seen> seen;
  for (const Event& e : Log().Of(WM_DRAWITEM)) {
    EXPECT_EQ(e.draw.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(e.draw.CtlID, 9u);
    EXPECT_EQ(e.draw.hwndItem, b);
    EXPECT_EQ(e.draw.rcItem.right, 60);
    EXPECT_EQ(e.draw.rcItem.bottom, 20);
    seen.push_back({e.draw.itemAction, e.draw.itemState});
  }
  // Focus, press, release and two paints make five. Disabling may add draws between the paints, so
  // the last one is reached with back() and not by index. The ASSERT guards the indexing below.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[0].action, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(seen[0].state, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(seen[1].action, static_cast<UINT>(ODA_SELECT));
  EXPECT_EQ(seen[1].state, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(seen[2].action, static_cast<UINT>(ODA_SELECT));
  EXPECT_EQ(seen[2].state, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(seen[3].action, static_cast<UINT>(ODA_DRAWENTIRE));
  // Disabling took the focus away too; the last paint shows the button disabled.
  EXPECT_EQ(seen.back().action, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(seen.back().state, static_cast<UINT>(ODS_DISABLED));
  EXPECT_EQ(Log().Codes(b), kClicked);
  DestroyWindow(parent);
}

TEST(Button, PaintAsksForColoursAndGroupBoxLetsTheMouseThrough) {
  HWND parent = MakeParent();
  HWND push = MakeControl(parent, "Button", "OK", BS_PUSHBUTTON, 1);
  HWND group = MakeControl(parent, "Button", "Group", BS_GROUPBOX, 2);
  Log().Clear();
  InvalidateRect(push, nullptr, TRUE);
  UpdateWindow(push);
  std::vector<Event> colours = Log().Of(WM_CTLCOLOR);
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0].control, push);
  EXPECT_EQ(colours[0].code, CTLCOLOR_BTN);
  RECT r{};
  // Passing FALSE reads the update rectangle without erasing. A window left invalid would go on
  // getting paint messages.
  GetUpdateRect(push, &r, FALSE);
  EXPECT_EQ(r.right - r.left, 0) << "the paint validated the button";
  // HTTRANSPARENT sends the hit test on to the windows beneath, so controls placed inside a group
  // box get the mouse.
  EXPECT_EQ(Send(group, WM_NCHITTEST, 0, At(15, 15)), HTTRANSPARENT);
  EXPECT_EQ(Send(push, WM_GETFONT), 0);
  // The redraw argument is FALSE, so the button only has to keep the handle and give it back.
  Send(push, WM_SETFONT, 0x1234, FALSE);
  EXPECT_EQ(Send(push, WM_GETFONT), 0x1234);
  DestroyWindow(parent);
}

}  // namespace
