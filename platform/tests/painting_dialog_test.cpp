// A dialog with each kind of standard control, as SaveWindowImage shows it: checked at
// chosen pixels against the system colours.
#include <gtest/gtest.h>

#include "dialogs_test_support.h"
#include "painting_test_support.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace {

using namespace painttest;
using platform::res::DialogBuilder;

// Builds one dialog holding the standard controls and checks its painted picture pixel by pixel.
// The fixture puts the controls into known states and paints them before a test takes its picture;
// a test that changes a state afterwards paints again first. Probe points are computed from each
// control's rectangle in the dialog, from system metrics and from the dialog font's measurements,
// because the layout scales with that font. The last test builds a smaller dialog of its own,
// whose procedure answers the colour queries, and looks for the answered colours in the picture.
enum : int {
  kCancel = IDCANCEL,
  kOff = 100,
  kCheck,
  kThree,
  // The two radio IDs must stay consecutive (103 and 104): CheckRadioButton treats its first and
  // last IDs as a range, clearing the buttons in it before it checks one.
  kRadio,
  kRadio2,
  kGroup,
  kEdit,
  kList,
  kCombo,
  kLabel,
  kBlackRect,
  kBar,
};

// Positions and sizes here are dialog units, which the dialog's font turns into pixels. Changing
// the font moves and resizes the controls, so tests ask for rectangles instead of repeating these
// numbers.
HWND MakeDialog() {
  DialogBuilder b(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10, 10, 220, 150,
                  "Paint Me");
  b.Font(8, "MS Sans Serif");
  b.DefPushButton("OK", IDOK, 160, 6, 50, 14);
  b.PushButton("Cancel", kCancel, 160, 24, 50, 14);
  b.PushButton("Off", kOff, 160, 42, 50, 14, WS_TABSTOP | WS_DISABLED);
  b.CheckBox("Checked", kCheck, 6, 6, 60, 10);
  b.CheckBox("Maybe", kThree, 6, 20, 60, 10, BS_AUTO3STATE | WS_TABSTOP);
  // WS_GROUP opens the radio group; the second button leaves it out and so belongs to the same
  // group.
  b.RadioButton("One", kRadio, 80, 16, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
  b.RadioButton("Two", kRadio2, 80, 28, 60, 10, BS_AUTORADIOBUTTON);
  b.Edit(kEdit, 6, 44, 100, 12);
  b.ListBox(kList, 6, 62, 70, 40);
  b.ComboBox(kCombo, 90, 62, 60, 50);
  b.Label("A label", kLabel, 6, 110, 60, 8);
  b.Label("", kBlackRect, 90, 120, 20, 10, SS_BLACKRECT);
  b.Item("ScrollBar", "", kBar, SBS_HORZ, 120, 120, 90, 10);
  // The group lies beneath its buttons: pictures lay each window's pixels over those below.
  b.GroupBox("Group", kGroup, 74, 4, 80, 36);
  return dlgtest::Modeless(b.Build());
}

class PaintedDialog : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, but TearDown still runs.
  void SetUp() override {
    TrueColor();
    dlgtest::ResetProc();
    dialog = MakeDialog();
    ASSERT_NE(dialog, HWND{});
    CheckDlgButton(dialog, kCheck, BST_CHECKED);
    CheckDlgButton(dialog, kThree, BST_INDETERMINATE);
    CheckRadioButton(dialog, kRadio, kRadio2, kRadio);
    SetDlgItemText(dialog, kEdit, "Hello world");
    for (const char* s : {"One", "Two", "Three"})
      SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Index 1 is the middle of three rows, which leaves an unselected row above it to compare
    // with.
    SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 1, 0);
    SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Red"));
    SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 0, 0);
    // Position 5 of 0 to 10 keeps the thumb in the middle, clear of the page area that is probed
    // just after the left arrow. The FALSE arguments skip a redraw, since everything is painted at
    // the end.
    SetScrollRange(GetDlgItem(dialog, kBar), SB_CTL, 0, 10, FALSE);
    SetScrollPos(GetDlgItem(dialog, kBar), SB_CTL, 5, FALSE);
    // An edit control normally hides its selection without the focus, so the focus has to be here
    // when the dialog is painted.
    SetFocus(GetDlgItem(dialog, kEdit));
    // The selection's ends are packed into lParam: 0 to 5 covers "Hello" and leaves " world"
    // unselected.
    SendDlgItemMessage(dialog, kEdit, EM_SETSEL, 0, MAKELPARAM(0, 5));
    PaintAll(dialog);
  }
  void TearDown() override {
    // The handle is null when the dialog could not be created, and the check covers that case.
    if (IsWindow(dialog)) DestroyWindow(dialog);
  }
  RECT Client(int id) const { return ClientIn(dialog, GetDlgItem(dialog, id)); }
  HWND dialog{};
};

// Text extents and metrics of the dialog's font, measured as a program would.
struct Measure {
  // The font comes from the dialog through WM_GETFONT and stays the dialog's property; it is only
  // borrowed here, so the dialog should outlive this object.
  explicit Measure(HWND dialog) : ic(CreateIC("DISPLAY", nullptr, nullptr, nullptr)) {
    old = SelectObject(ic, static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    GetTextMetrics(ic, &tm);
  }
  ~Measure() {
    // The borrowed font is selected out before its DC goes away.
    SelectObject(ic, old);
    DeleteDC(ic);
  }
  // The extent packs the width in the low word and the height in the high word.
  int Width(const char* text) const { return LOWORD(GetTextExtent(ic, text, lstrlen(text))); }
  HDC ic;
  HFONT old{};
  TEXTMETRIC tm{};
};

TEST_F(PaintedDialog, CaptionAndFrameInTheActiveColours) {
  Picture pic(dialog, "dialog");
  ASSERT_TRUE(pic.ok());
  RECT window{};
  GetWindowRect(dialog, &window);
  // The picture spans the whole window, frame included, so its origin is the window's corner and
  // not the client area's.
  EXPECT_EQ(pic.width(), window.right - window.left);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  const int box = GetSystemMetrics(SM_CXSIZE);
  EXPECT_EQ(pic.At(0, 10), kBlack) << "the frame's outer line";
  EXPECT_EQ(pic.At(1, 10), Sys(COLOR_ACTIVECAPTION)) << "a modal frame in the caption colour";
  EXPECT_EQ(pic.At(frame - 1, 30), kBlack) << "the frame's inner line";
  // The system-menu box takes the first SM_CXSIZE pixels inside the frame; three more reach the
  // bare caption bar.
  EXPECT_EQ(pic.At(frame + box + 3, frame + 2), Sys(COLOR_ACTIVECAPTION)) << "the caption bar";
  // The row of the line under the caption. With a 4-pixel frame, a 20-pixel caption and a 1-pixel
  // border it would be 4 + 20 - 1 - 1 = 22.
  const int lineBelow = frame + GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER) - 1;
  EXPECT_EQ(pic.At(frame + box + 3, lineBelow), kBlack);
  // The bottom edge is exclusive, so the black line at lineBelow stays out of the count.
  RECT title{static_cast<int16_t>(frame + box), static_cast<int16_t>(frame),
             static_cast<int16_t>(pic.width() - frame), static_cast<int16_t>(lineBelow)};
  EXPECT_GT(pic.Count(title, Sys(COLOR_CAPTIONTEXT)), 0) << "the caption's text";
  EXPECT_EQ(pic.At(frame + 2, frame + 2), Sys(COLOR_BTNFACE)) << "the system-menu box";
  RECT client = ClientIn(dialog, dialog);
  EXPECT_EQ(pic.At(client.left + 1, client.top + 1), Sys(COLOR_WINDOW)) << "the background";
}

TEST_F(PaintedDialog, PushButtonsFramedRaisedAndGreyedWhenDisabled) {
  Picture pic(dialog, "buttons");
  ASSERT_TRUE(pic.ok());
  const RECT ok = Client(IDOK);
  const int mid = (ok.top + ok.bottom) / 2, center = (ok.left + ok.right) / 2;
  EXPECT_EQ(pic.At(ok.left, ok.top), Sys(COLOR_WINDOW)) << "corners are cut";
  EXPECT_EQ(pic.At(center, ok.top), kBlack);
  EXPECT_EQ(pic.At(center, ok.top + 1), kBlack) << "the default button's second line";
  // On the default button, columns 0 and 1 are black and the highlight starts at column 2. A plain
  // button has a single black line, which is why Cancel is probed for its highlight at offset 1.
  EXPECT_EQ(pic.At(ok.left + 2, mid), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pic.At(ok.left + 4, mid), Sys(COLOR_BTNFACE));
  // The right edge is exclusive: right - 1 is the last column, right - 2 the inner black line and
  // right - 3 the shadow.
  EXPECT_EQ(pic.At(ok.right - 3, mid), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(pic.At(ok.right - 2, mid), kBlack);

  const RECT cancel = Client(kCancel);
  const int cmid = (cancel.top + cancel.bottom) / 2;
  EXPECT_EQ(pic.At((cancel.left + cancel.right) / 2, cancel.top + 1), Sys(COLOR_BTNHIGHLIGHT))
      << "one line for a plain button";
  EXPECT_EQ(pic.At(cancel.left + 3, cmid), Sys(COLOR_BTNFACE));
  // Inset past the border and the raised edges, so that only the face and the text are counted.
  RECT text{static_cast<int16_t>(cancel.left + 4), static_cast<int16_t>(cancel.top + 3),
            static_cast<int16_t>(cancel.right - 5), static_cast<int16_t>(cancel.bottom - 4)};
  EXPECT_GT(pic.Count(text, Sys(COLOR_BTNTEXT)), 0);

  const RECT off = Client(kOff);
  // The inset matters more here: the button's black outline would otherwise spoil the zero count
  // of black below.
  RECT inside{static_cast<int16_t>(off.left + 4), static_cast<int16_t>(off.top + 3),
              static_cast<int16_t>(off.right - 5), static_cast<int16_t>(off.bottom - 4)};
  EXPECT_GT(pic.Count(inside, Sys(COLOR_GRAYTEXT)), 0) << "disabled text in grey";
  EXPECT_EQ(pic.Count(inside, kBlack), 0);
}

TEST_F(PaintedDialog, PressedButtonSinksAndComesBack) {
  HWND cancel = GetDlgItem(dialog, kCancel);
  const RECT c = Client(kCancel);
  const int center = (c.left + c.right) / 2;
  // BM_SETSTATE changes only the pressed look. It is not a click, so the dialog gets no Cancel
  // command and stays open for the second picture.
  SendMessage(cancel, BM_SETSTATE, TRUE, 0);
  PaintAll(dialog);
  {
    Picture pic(dialog, "pressed");
    EXPECT_EQ(pic.At(center, c.top + 1), Sys(COLOR_BTNSHADOW)) << "the shadow moves to the top";
    EXPECT_EQ(pic.At(c.right - 3, (c.top + c.bottom) / 2), Sys(COLOR_BTNFACE));
  }
  SendMessage(cancel, BM_SETSTATE, FALSE, 0);
  // The release has to be painted too before the second picture can show the raised edge again.
  PaintAll(dialog);
  Picture pic(dialog, "released");
  EXPECT_EQ(pic.At(center, c.top + 1), Sys(COLOR_BTNHIGHLIGHT));
}

TEST_F(PaintedDialog, CheckMarksRadioDotsAndTheGroupFrame) {
  Picture pic(dialog, "checks");
  ASSERT_TRUE(pic.ok());
  // The 13-pixel box sits at the left, centred down the control.
  auto boxOf = [&](int id) {
    // For a control 16 pixels high with its top at 40, the box starts at 40 + (16 - 13) / 2 = 41,
    // the half pixel being dropped.
    RECT r = Client(id);
    return POINT{r.left, static_cast<int16_t>(r.top + (r.bottom - r.top - 13) / 2)};
  };
  POINT check = boxOf(kCheck);
  EXPECT_EQ(pic.At(check.x, check.y + 6), kBlack) << "the box";
  // In a box of offsets 0 to 12, (6, 6) is the centre where both diagonals meet and (3, 3) lies on
  // one of them, while (3, 6) lies on neither and must show the background.
  EXPECT_EQ(pic.At(check.x + 6, check.y + 6), Sys(COLOR_WINDOWTEXT)) << "the X crosses";
  EXPECT_EQ(pic.At(check.x + 3, check.y + 3), Sys(COLOR_WINDOWTEXT));
  EXPECT_EQ(pic.At(check.x + 3, check.y + 6), Sys(COLOR_WINDOW));
  POINT three = boxOf(kThree);
  EXPECT_EQ(pic.At(three.x + 6, three.y + 6), Sys(COLOR_BTNFACE)) << "indeterminate is grey";
  EXPECT_EQ(pic.At(three.x + 3, three.y + 3), Sys(COLOR_BTNFACE));
  POINT on = boxOf(kRadio), off = boxOf(kRadio2);
  EXPECT_EQ(pic.At(on.x + 5, on.y + 5), Sys(COLOR_WINDOWTEXT)) << "the dot";
  EXPECT_EQ(pic.At(off.x + 5, off.y + 5), Sys(COLOR_WINDOW));
  EXPECT_EQ(pic.At(on.x, on.y + 5), kBlack) << "the circle";
  RECT label = Client(kCheck);
  // Skips the box, whose own marks could otherwise be counted as text.
  label.left = static_cast<int16_t>(label.left + 13);
  EXPECT_GT(pic.Count(label, Sys(COLOR_WINDOWTEXT)), 0) << "the text beside the box";

  Measure m(dialog);
  const RECT g = Client(kGroup);
  // The frame's top line runs through the middle of the caption's text, half a line below the
  // control's top: 6 pixels for a 13-pixel font.
  const int line = g.top + m.tm.tmHeight / 2;
  EXPECT_EQ(pic.At(g.left, (line + g.bottom) / 2), kBlack);
  EXPECT_EQ(pic.At(g.right - 2, line), kBlack);
  const int textLeft = g.left + m.tm.tmAveCharWidth, textWidth = m.Width("Group");
  // A strip one pixel high along the frame's top line, as wide as the caption. An uncut line would
  // make every pixel black, 30 of 30 for a 30-pixel caption, so a smaller count proves the gap.
  RECT under{static_cast<int16_t>(textLeft), static_cast<int16_t>(line),
             static_cast<int16_t>(textLeft + textWidth), static_cast<int16_t>(line + 1)};
  EXPECT_LT(pic.Count(under, kBlack), textWidth) << "the caption cuts into the frame";
}

TEST_F(PaintedDialog, EditShowsItsSelectionInverted) {
  Picture pic(dialog, "edit");
  ASSERT_TRUE(pic.ok());
  Measure m(dialog);
  const RECT e = Client(kEdit);
  const int hello = m.Width("Hello"), all = m.Width("Hello world");
  // The text starts right at the client corner with no margin, so the corner pixel already belongs
  // to the selected cell.
  EXPECT_EQ(pic.At(e.left, e.top), Sys(COLOR_HIGHLIGHT)) << "the selected cell";
  EXPECT_EQ(pic.At(e.left + hello - 1, e.top), Sys(COLOR_HIGHLIGHT));
  RECT selected{e.left, e.top, static_cast<int16_t>(e.left + hello),
                static_cast<int16_t>(e.top + m.tm.tmHeight)};
  EXPECT_GT(pic.Count(selected, Sys(COLOR_HIGHLIGHTTEXT)), 0) << "its text";
  // Starts at the first column after the selection. If "Hello" is 25 pixels wide and the full text
  // 55, this covers offsets 25 to 54.
  RECT rest{static_cast<int16_t>(e.left + hello), e.top, static_cast<int16_t>(e.left + all),
            static_cast<int16_t>(e.top + m.tm.tmHeight)};
  EXPECT_EQ(pic.Count(rest, Sys(COLOR_HIGHLIGHT)), 0);
  EXPECT_GT(pic.Count(rest, Sys(COLOR_WINDOWTEXT)), 0) << "the rest in the window colours";
  EXPECT_EQ(pic.At(e.left + all + 2, e.top + 1), Sys(COLOR_WINDOW));
  // The border lies outside the client area, so this probe needs the control's outer rectangle.
  RECT edit = PlaceIn(dialog, GetDlgItem(dialog, kEdit));
  EXPECT_EQ(pic.At(edit.left, (edit.top + edit.bottom) / 2), kBlack) << "the border";
}

TEST_F(PaintedDialog, ListHighlightsItsSelectionAndComboShowsItsField) {
  Picture pic(dialog, "lists");
  ASSERT_TRUE(pic.ok());
  Measure m(dialog);
  HWND list = GetDlgItem(dialog, kList);
  const int row = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(row, m.tm.tmHeight) << "items are a line of the list's font";
  const RECT l = Client(kList);
  // Probed near the right edge, beyond the short item text, to show that the highlight fills the
  // whole row. With 13-pixel rows, offset 14 falls in the second row and offset 1 in the first.
  EXPECT_EQ(pic.At(l.right - 3, l.top + row + 1), Sys(COLOR_HIGHLIGHT));
  EXPECT_EQ(pic.At(l.right - 3, l.top + 1), Sys(COLOR_WINDOW));
  RECT second{l.left, static_cast<int16_t>(l.top + row), l.right,
              static_cast<int16_t>(l.top + 2 * row)};
  EXPECT_GT(pic.Count(second, Sys(COLOR_HIGHLIGHTTEXT)), 0);

  HWND combo = GetDlgItem(dialog, kCombo);
  RECT window{}, client{};
  GetWindowRect(combo, &window);
  GetClientRect(combo, &client);
  EXPECT_EQ(client.right, window.right - window.left) << "its scroll bar is the list's";
  const RECT c = Client(kCombo);
  // 0xFFFF is -1 in a 16-bit wParam, which asks for the height of the selection field instead of a
  // list item.
  const int field = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0xFFFF, 0));
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(pic.At(c.left, c.top + field / 2), kBlack) << "the field's frame";
  EXPECT_EQ(pic.At(c.right - button + 3, c.top + 3), Sys(COLOR_BTNFACE)) << "the drop-down button";
  // Leaves out the field's frame and the button, so that neither can pass for text.
  RECT text{static_cast<int16_t>(c.left + 1), static_cast<int16_t>(c.top + 1),
            static_cast<int16_t>(c.right - button - 1), static_cast<int16_t>(c.top + field - 1)};
  EXPECT_GT(pic.Count(text, Sys(COLOR_WINDOWTEXT)), 0) << "the selected item's text";
  EXPECT_EQ(pic.At(c.left + 2, c.top + field + 4), Sys(COLOR_WINDOW)) << "no list while closed";
}

TEST_F(PaintedDialog, StaticsAndTheScrollBarControl) {
  Picture pic(dialog, "statics");
  ASSERT_TRUE(pic.ok());
  const RECT black = Client(kBlackRect);
  EXPECT_EQ(pic.At((black.left + black.right) / 2, (black.top + black.bottom) / 2), kBlack);
  EXPECT_GT(pic.Count(Client(kLabel), Sys(COLOR_WINDOWTEXT)), 0);
  const RECT bar = Client(kBar);
  const int mid = (bar.top + bar.bottom) / 2;
  EXPECT_EQ(pic.At(bar.left, mid), kBlack) << "the outline";
  EXPECT_EQ(pic.At(bar.left + 3, bar.top + 3), Sys(COLOR_BTNFACE)) << "the arrow box";
  const int arrow = GetSystemMetrics(SM_CXHSCROLL);
  // The arrow box is SM_CXHSCROLL wide and its last column is the dividing line; two pixels past
  // the box the page area shows, as the thumb stands mid-range.
  EXPECT_EQ(pic.At(bar.left + arrow - 1, mid), kBlack) << "the arrow's line";
  EXPECT_EQ(pic.At(bar.left + arrow + 2, mid), Sys(COLOR_SCROLLBAR)) << "the page area";
}

// The colours a dialog procedure answers for its controls and itself are the ones drawn.
TEST(PaintedColours, TheParentsAnswersAreHonoured) {
  TrueColor();
  dlgtest::ResetProc();
  const COLORREF teal = RGB(0, 128, 128), yellow = RGB(255, 255, 0), red = RGB(255, 0, 0),
                 green = RGB(0, 255, 0);
  HBRUSH tealBrush = CreateSolidBrush(teal), yellowBrush = CreateSolidBrush(yellow),
         greenBrush = CreateSolidBrush(green);
  // The lambda holds the brushes by reference, so the dialog must be gone before these locals are.
  dlgtest::P().act = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> BOOL {
    if (msg != WM_CTLCOLOR) return FALSE;
    HDC dc = static_cast<HDC>(wParam);
    // The high word of lParam tells which kind of control is asking, and wParam carries the DC it
    // will draw with.
    switch (HIWORD(lParam)) {
      case CTLCOLOR_DLG:
        return HandleValue(tealBrush);
      case CTLCOLOR_STATIC:
        // The DC's colours apply to the text and its cells, the returned brush to the rest of the
        // control. Both backgrounds are yellow, so no window colour may remain.
        SetTextColor(dc, red);
        SetBkColor(dc, yellow);
        return HandleValue(yellowBrush);
      case CTLCOLOR_SCROLLBAR:
        return HandleValue(greenBrush);
      default:
        return FALSE;
    }
  };
  DialogBuilder b(WS_POPUP | WS_VISIBLE, 10, 10, 120, 60);
  b.Font(8, "MS Sans Serif");
  b.Label("Warm", kLabel, 6, 6, 60, 10);
  b.Item("ScrollBar", "", kBar, SBS_HORZ, 6, 30, 100, 10);
  HWND dialog = dlgtest::Modeless(b.Build());
  ASSERT_NE(dialog, HWND{});
  SetScrollRange(GetDlgItem(dialog, kBar), SB_CTL, 0, 10, FALSE);
  SetScrollPos(GetDlgItem(dialog, kBar), SB_CTL, 10, FALSE);  // the thumb at the far end
  PaintAll(dialog);
  Picture pic(dialog, "colours");
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.At(2, 2), teal) << "the dialog's own background";
  const RECT label = ClientIn(dialog, GetDlgItem(dialog, kLabel));
  // The far corner lies beyond the short text, so it shows the brush's fill rather than the text
  // background.
  EXPECT_EQ(pic.At(label.right - 1, label.bottom - 1), yellow);
  EXPECT_GT(pic.Count(label, red), 0) << "the text colour set";
  EXPECT_EQ(pic.Count(label, Sys(COLOR_WINDOW)), 0);
  const RECT bar = ClientIn(dialog, GetDlgItem(dialog, kBar));
  EXPECT_EQ(pic.At(bar.left + GetSystemMetrics(SM_CXHSCROLL) + 2, (bar.top + bar.bottom) / 2),
            green);
  DestroyWindow(dialog);
  // The brushes still belong to the test: drawing with them must not have deleted them, or these
  // calls would fail.
  for (HBRUSH brush : {tealBrush, yellowBrush, greenBrush}) EXPECT_TRUE(DeleteObject(brush));
}

}  // namespace
