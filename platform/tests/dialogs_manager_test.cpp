// The dialog manager's defaults (DefDlgProc), the dialog's controls reached by id, and
// dialog units.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs_test_support.h"
#include "windows.h"

using namespace dlgtest;
using platform::res::Bytes;
using platform::res::DialogBuilder;

namespace {

// Builds small modeless dialogs from templates in memory and checks what the dialog manager makes
// of them: items by id, dialog units, creation order, default answers and focus. A shared
// recording dialog procedure keeps the messages it hears, and a test can give it a hook to answer
// with. ResetProc therefore comes before each dialog is made, so that no hook or record of an
// earlier one is left. The dialogs are modeless, so the tests destroy them themselves, directly or
// through their parent.
constexpr int kEdit = 101;
constexpr int kCheck = 102;
constexpr int kProbe = 110;

// The tab stops are the edit, the check box, OK and Cancel, in that order. The radio buttons 201
// to 203 form a group that ends at OK's WS_GROUP. The focus tests rely on both. Pass a style
// without WS_VISIBLE for a dialog that stays hidden.
Bytes SmallTemplate(DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE) {
  return DialogBuilder(style, 10, 10, 120, 60, "Small")
      .Edit(kEdit, 5, 5, 60, 12)
      .CheckBox("&Check", kCheck, 5, 20, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX)
      .Item("Button", "A", 201, BS_AUTORADIOBUTTON | WS_GROUP, 70, 5, 40, 10)
      .Item("Button", "B", 202, BS_AUTORADIOBUTTON, 70, 15, 40, 10)
      .Item("Button", "C", 203, BS_AUTORADIOBUTTON, 70, 25, 40, 10)
      .DefPushButton("OK", IDOK, 5, 40, 40, 14, WS_TABSTOP | WS_GROUP)
      .PushButton("Cancel", IDCANCEL, 60, 40, 40, 14)
      .Build();
}

// The class is registered once per run, on the first call, because registering the same name again
// would fail. The caller destroys the window.
HWND Frame() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DlgTestFrame";
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindow("DlgTestFrame", "frame", WS_POPUP | WS_VISIBLE, 300, 300, 300, 200, HWND{},
                      HMENU{}, HINSTANCE{}, nullptr);
}

TEST(DialogItems, GetDlgItemIntReadsSixteenBitNumbers) {
  ResetProc();
  HWND dialog = Modeless(SmallTemplate());
  ASSERT_NE(dialog, HWND{});
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
  };
  // Unsigned reading accepts 0 to 65535 and signed reading -32768 to 32767; one step outside fails
  // and gives 0. Blanks around the number are allowed, blanks inside it are not, nor is a plus
  // sign or a minus sign without digits.
  const Case cases[] = {
      {"42", FALSE, TRUE, 42},
      {"  42  ", TRUE, TRUE, 42},
      {"\t7", FALSE, TRUE, 7},
      {"-17", TRUE, TRUE, -17},
      {"-17", FALSE, FALSE, 0},
      {"65535", FALSE, TRUE, 65535},
      {"65536", FALSE, FALSE, 0},
      {"32767", TRUE, TRUE, 32767},
      {"32768", TRUE, FALSE, 0},
      {"-32768", TRUE, TRUE, -32768},
      {"-32769", TRUE, FALSE, 0},
      {"", FALSE, FALSE, 0},
      {"12a", FALSE, FALSE, 0},
      {"4 2", FALSE, FALSE, 0},
      {"+5", TRUE, FALSE, 0},
      {"-", TRUE, FALSE, 0},
      {"99999999999999999999", FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SetDlgItemText(dialog, kEdit, c.text);
    // Starts at 7, neither TRUE nor FALSE, so a call that never writes the flag fails the
    // comparison.
    BOOL translated = 7;
    UINT got = GetDlgItemInt(dialog, kEdit, &translated, c.isSigned);
    EXPECT_EQ(translated, c.translated) << "'" << c.text << "'";
    // A negative value comes back sign-extended to the full UINT: -17 is expected again after the
    // cast, not 65519.
    EXPECT_EQ(static_cast<int>(got), c.value) << "'" << c.text << "'";
  }
  // The flag pointer may be null, and a missing item reads as 0.
  EXPECT_EQ(GetDlgItemInt(dialog, 999, nullptr, FALSE), 0u);

  struct Written {
    UINT value;
    BOOL isSigned;
    const char* text;
  };
  // Just the low sixteen bits count. Written as signed, 40000 becomes 40000 - 65536 = -25536.
  const Written written[] = {{40000, FALSE, "40000"},
                             {40000, TRUE, "-25536"},
                             {static_cast<UINT>(-5), TRUE, "-5"},
                             {0, FALSE, "0"}};
  for (const Written& w : written) {
    EXPECT_TRUE(SetDlgItemInt(dialog, kEdit, w.value, w.isSigned));
    char text[16];
    GetDlgItemText(dialog, kEdit, text, sizeof text);
    EXPECT_STREQ(text, w.text);
  }
  EXPECT_FALSE(SetDlgItemInt(dialog, 999, 1, FALSE));
  DestroyWindow(dialog);
}

TEST(DialogItems, TextsChecksAndMessagesById) {
  ResetProc();
  HWND dialog = Modeless(SmallTemplate());
  EXPECT_TRUE(SetDlgItemText(dialog, kEdit, "abcdef"));
  char text[4];
  // Four bytes hold three characters and the terminator, and the answer is the number of
  // characters copied.
  EXPECT_EQ(GetDlgItemText(dialog, kEdit, text, sizeof text), 3);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0);
  // The buffer still held "abc", so a missing item must empty it rather than leave the old text.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(GetDlgItemText(dialog, kEdit, nullptr, 5), 0);
  EXPECT_FALSE(SetDlgItemText(dialog, 999, "x"));

  EXPECT_TRUE(CheckDlgButton(dialog, kCheck, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
  // The first two ids give the range to clear and the third the button to check, so moving the
  // mark from 202 to 203 takes one call.
  EXPECT_TRUE(CheckRadioButton(dialog, 201, 203, 202));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 201), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 202), 1u);
  EXPECT_TRUE(CheckRadioButton(dialog, 201, 203, 203));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 202), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 203), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u) << "outside the range: left alone";

  // Still 6: the short read above cut only the copy, not the control's text.
  EXPECT_EQ(SendDlgItemMessage(dialog, kEdit, WM_GETTEXTLENGTH, 0, 0), 6);
  EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(GetDlgItem(dialog, 999), HWND{});
  EXPECT_EQ(GetDlgItem(HWND{}, kEdit), HWND{});
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, IDCANCEL)), IDCANCEL);
  DestroyWindow(dialog);
}

TEST(DialogUnits, MapWithTheDialogsFont) {
  struct Case {
    const char* face;  // null: no DS_SETFONT
    int points;
    int unitX, unitY;
  };
  // Four horizontal or eight vertical dialog units make one base unit, given here in pixels for
  // each font. Without a font the dialog uses the system font's 8 by 16.
  const Case cases[] = {{nullptr, 0, 8, 16},          {"System", 10, 8, 16},
                        {"MS Sans Serif", 8, 6, 13},  {"Helv", 8, 6, 13},
                        {"MS Sans Serif", 10, 7, 16}, {"MS Sans Serif", 9, 6, 13}};
  for (const Case& c : cases) {
    ResetProc();
    DialogBuilder b(WS_POPUP, 0, 0, 100, 40);
    if (c.face) b.Font(c.points, c.face);
    b.Edit(kEdit, 8, 16, 40, 8);
    HWND dialog = Modeless(b.Build());
    ASSERT_NE(dialog, HWND{});
    // Chosen so that the results are whole multiples of the base units. With 8 point MS Sans Serif
    // (6 by 13) it becomes 6, 13, 60, 26.
    RECT r{4, 8, 40, 16};
    EXPECT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r.left, c.unitX);
    EXPECT_EQ(r.top, c.unitY);
    EXPECT_EQ(r.right, 10 * c.unitX);
    EXPECT_EQ(r.bottom, 2 * c.unitY);
    RECT client{};
    GetClientRect(dialog, &client);
    // For 6 by 13 the 100 by 40 units give 100 * 6 / 4 = 150 and 40 * 13 / 8 = 65 pixels. This is
    // compared with the client area, as a frame would come on top.
    EXPECT_EQ(client.right, MulDiv(100, c.unitX, 4)) << "the template gives the client area";
    EXPECT_EQ(client.bottom, MulDiv(40, c.unitY, 8));
    RECT item{};
    GetWindowRect(GetDlgItem(dialog, kEdit), &item);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates, so the dialog's client origin is subtracted to
    // get the edit's place within it.
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(item.left - origin.x, 2 * c.unitX);
    EXPECT_EQ(item.top - origin.y, 2 * c.unitY);
    EXPECT_EQ(item.right - item.left, 10 * c.unitX);
    DestroyWindow(dialog);
  }
  // The system font's units, width in the low word and height in the high word, whatever fonts the
  // dialogs above used.
  EXPECT_EQ(GetDialogBaseUnits(), static_cast<DWORD>(MAKELONG(8, 16)));
  RECT r{};
  EXPECT_FALSE(MapDialogRect(HWND{}, &r));
}

// A control class of the test's own: it keeps what its creation and WM_SETFONT gave it.
std::vector<uint8_t> probeParams;
// Counts across windows, like the bytes above, so the test resets both before it creates a dialog.
int probeFonts = 0;

// Creation hands over a pointer straight to the item's extra bytes, with no length. Three are
// copied, so an item of this class must bring at least three or none; a null pointer gives an
// empty vector.
LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    auto* bytes = static_cast<const uint8_t*>(cs->lpCreateParams);
    probeParams.assign(bytes, bytes ? bytes + 3 : bytes);
  }
  if (msg == WM_SETFONT) ++probeFonts;
  // Recorded messages go on to the default procedure as well, which stores the text that is read
  // back later.
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(DialogCreation, ControlsGetTheirExtraBytesAndTheFont) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = Module();  // a class of the module whose dialog uses it
  wc.lpszClassName = "DlgProbe";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The class stays registered through both rounds; what differs is the template's font, and with
  // it whether WM_SETFONT is sent at all.
  for (bool setFont : {true, false}) {
    probeParams.clear();
    probeFonts = 0;
    ResetProc();
    DialogBuilder b(WS_POPUP, 0, 0, 100, 40);
    if (setFont) b.Font(8, "MS Sans Serif");
    b.Item("DlgProbe", "probe", kProbe, 0, 0, 0, 20, 10, {1, 2, 3});
    HWND dialog = Modeless(b.Build());
    ASSERT_NE(dialog, HWND{});
    EXPECT_EQ(probeParams, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(probeFonts, setFont ? 1 : 0);
    EXPECT_EQ(P().Of(WM_SETFONT).size(), setFont ? 1u : 0u) << "the dialog procedure hears it too";
    char text[8];
    GetDlgItemText(dialog, kProbe, text, sizeof text);
    EXPECT_STREQ(text, "probe");
    DestroyWindow(dialog);
  }
}

TEST(DialogCreation, ControlsKeepTheTemplatesVisibility) {
  ResetProc();
  // Hidden() applies to the item added just before it, here the edit, and leaves the check box
  // visible.
  HWND dialog = Modeless(DialogBuilder(WS_POPUP | WS_VISIBLE, 0, 0, 100, 40)
                             .Edit(kEdit, 5, 5, 60, 12)
                             .Hidden()
                             .CheckBox("&Check", kCheck, 5, 20, 60, 10)
                             .Build());
  ASSERT_NE(dialog, HWND{});
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kEdit)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kCheck)));
  // A hidden control is no tab stop: the focus goes past it.
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kCheck));
  DestroyWindow(dialog);
}

TEST(DialogCreation, OrderOfWhatTheProcedureHears) {
  ResetProc();
  HWND dialog = Modeless(SmallTemplate(), HWND{}, 1234);
  std::vector<UINT> order;
  // WM_CREATE and WM_SETFONT are let through the filter although neither is expected; otherwise
  // the comparison could not show that they are absent.
  for (const Seen& s : P().seen)
    if (s.msg == WM_CREATE || s.msg == WM_SETFONT || s.msg == WM_INITDIALOG ||
        s.msg == WM_SHOWWINDOW)
      order.push_back(s.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_INITDIALOG, WM_SHOWWINDOW}))
      << "no WM_CREATE for the dialog procedure; no font without DS_SETFONT";
  auto init = P().Of(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].lParam, 1234);
  EXPECT_EQ(static_cast<HWND>(init[0].wParam), GetDlgItem(dialog, kEdit)) << "the first tab stop";
  EXPECT_TRUE(IsWindowVisible(dialog));
  DestroyWindow(dialog);

  // FALSE from WM_INITDIALOG leaves the focus where the procedure put it.
  ResetProc();
  P().initAnswer = FALSE;
  // The hook moves the focus to Cancel during WM_INITDIALOG. With TRUE as the answer the manager
  // would set it to the first tab stop, the edit.
  P().act = [](HWND d, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) SetFocus(GetDlgItem(d, IDCANCEL));
    return FALSE;
  };
  dialog = Modeless(SmallTemplate());
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
  DestroyWindow(dialog);

  // Without WS_VISIBLE a modeless dialog stays hidden.
  ResetProc();
  dialog = Modeless(SmallTemplate(WS_POPUP));
  EXPECT_FALSE(IsWindowVisible(dialog));
  DestroyWindow(dialog);
}

TEST(DefDlgProc, HandledAnswersComeFromDwlMsgResult) {
  ResetProc();
  // A dialog procedure returns only whether it handled the message. The real result goes into
  // DWL_MSGRESULT before it returns TRUE, and SendMessage then yields that value.
  P().act = [](HWND d, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_USER + 50) {
      SetWindowLong(d, DWL_MSGRESULT, 1234);
      return TRUE;
    }
    if (msg == WM_CTLCOLOR) return 0x55;  // the brush itself is the answer
    if (msg == DM_GETDEFID) {
      // The template's default is OK, so getting Cancel back proves that the procedure's answer
      // comes before the manager's own.
      SetWindowLong(d, DWL_MSGRESULT, MAKELONG(IDCANCEL, DC_HASDEFID));
      return TRUE;
    }
    return FALSE;
  };
  HWND dialog = Modeless(SmallTemplate());
  EXPECT_EQ(SendMessage(dialog, WM_USER + 50, 0, 0), 1234);
  EXPECT_EQ(SendMessage(dialog, WM_CTLCOLOR, 0, MAKELPARAM(0, CTLCOLOR_DLG)), 0x55);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
  EXPECT_EQ(GetWindowLong(dialog, DWL_DLGPROC), reinterpret_cast<LONG_PTR>(&RecordingDlgProc));
  SetWindowLong(dialog, DWL_USER, 0x12345678);
  EXPECT_EQ(GetWindowLong(dialog, DWL_USER), 0x12345678);
  // Unhandled list questions ask the list box to act itself.
  P().act = nullptr;
  // The hook is gone, so these answers are the manager's: -1 tells the list box to do its usual
  // action for the key.
  EXPECT_EQ(SendMessage(dialog, WM_VKEYTOITEM, VK_DOWN, 0), -1);
  EXPECT_EQ(SendMessage(dialog, WM_CHARTOITEM, 'a', 0), -1);
  DestroyWindow(dialog);
}

TEST(DefDlgProc, CloseIsCancelAndNextDlgCtlMovesTheFocus) {
  ResetProc();
  P().ending.clear();
  HWND dialog = Modeless(SmallTemplate());
  SendMessage(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(dialog)) << "the dialog is not destroyed by WM_CLOSE";
  MSG msg;
  // The cancel click need not have arrived when SendMessage returns, so the queue is drained
  // first. PeekMessage ends the loop when nothing is left, where GetMessage would wait.
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessage(dialog, &msg)) DispatchMessage(&msg);
  }
  bool cancelled = false;
  for (const Seen& s : P().Of(WM_COMMAND))
    if (s.wParam == IDCANCEL && HIWORD(s.lParam) == BN_CLICKED &&
        static_cast<HWND>(LOWORD(s.lParam)) == GetDlgItem(dialog, IDCANCEL))
      cancelled = true;
  EXPECT_TRUE(cancelled);

  // With TRUE in lParam, wParam is the handle of the control to focus. With FALSE it is a
  // direction: 0 goes to the next tab stop, from OK to Cancel, and nonzero to the previous one,
  // back to OK.
  SendMessage(dialog, WM_NEXTDLGCTL, HandleValue(GetDlgItem(dialog, IDOK)), TRUE);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
  SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
  SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
  // These calls only look up a control and leave the focus alone. Next after the last stop wraps
  // to the edit, and previous from no control at all gives the last stop.
  EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDCANCEL), FALSE),
            GetDlgItem(dialog, kEdit));
  EXPECT_EQ(GetNextDlgTabItem(dialog, HWND{}, TRUE), GetDlgItem(dialog, IDCANCEL));
  // Group search wraps inside 201 to 203 and does not run on into OK, which starts the next group.
  EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 203), FALSE), GetDlgItem(dialog, 201));
  EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 201), TRUE), GetDlgItem(dialog, 203));
  DestroyWindow(dialog);
}

TEST(DefDlgProc, FocusComesBackWhenTheDialogIsActiveAgain) {
  ResetProc();
  HWND dialog = Modeless(SmallTemplate());
  HWND other = Frame();
  SetActiveWindow(dialog);
  // The check box is used because it is not the first tab stop: if the manager merely chose a
  // default on activation, the focus would land on the edit.
  SetFocus(GetDlgItem(dialog, kCheck));
  SetActiveWindow(other);
  EXPECT_FALSE(IsChild(dialog, GetFocus()));
  SetActiveWindow(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kCheck));
  SetFocus(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kCheck)) << "the dialog passes its focus on";
  DestroyWindow(other);
  DestroyWindow(dialog);
}

TEST(DefDlgProc, DialogsOfTheirOwnClass) {
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // The class's own window procedure has to pass messages to DefDlgProc, since that is what
    // calls the dialog procedure and does the dialog's work.
    return DefDlgProc(h, m, w, l);
  };
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = Module();
  wc.lpszClassName = "OwnDialog";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The second class differs only in its name and in having no extra bytes. The manager keeps its
  // data for the dialog in those DLGWINDOWEXTRA bytes, so creating a dialog of this class must
  // fail.
  wc.cbWndExtra = 0;
  wc.lpszClassName = "NoRoomDialog";
  ASSERT_NE(RegisterClass(&wc), 0);
  ResetProc();
  HWND own = Modeless(
      DialogBuilder(WS_POPUP, 0, 0, 50, 50).Class("OwnDialog").Edit(kEdit, 0, 0, 20, 10).Build());
  ASSERT_NE(own, HWND{});
  char name[32];
  GetClassName(own, name, sizeof name);
  EXPECT_STREQ(name, "OwnDialog");
  EXPECT_EQ(P().Of(WM_INITDIALOG).size(), 1u);
  // For a modeless dialog EndDialog only hides the window, which is why DestroyWindow still
  // follows.
  EXPECT_TRUE(EndDialog(own, 3));
  EXPECT_TRUE(IsWindow(own)) << "a modeless dialog is the program's to destroy";
  EXPECT_FALSE(IsWindowVisible(own));
  DestroyWindow(own);
  EXPECT_EQ(Modeless(DialogBuilder(WS_POPUP, 0, 0, 50, 50).Class("NoRoomDialog").Build()), HWND{});
  EXPECT_FALSE(EndDialog(HWND{}, 1));
}

TEST(DialogChild, ChildDialogLivesInItsParent) {
  HWND parent = Frame();
  ResetProc();
  HWND strip = Modeless(DialogBuilder(WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 100, 20)
                            .Font(8, "MS Sans Serif")
                            .ComboBox(779, 2, 2, 60, 60, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL)
                            .Build(),
                        parent);
  ASSERT_NE(strip, HWND{});
  EXPECT_EQ(GetParent(strip), parent);
  EXPECT_TRUE(IsChild(parent, strip));
  // GetDlgItem works for any parent window, so it finds the combo box in the strip and then the
  // field inside the combo box.
  HWND combo = GetDlgItem(strip, 779);
  ASSERT_NE(combo, HWND{});
  EXPECT_NE(GetDlgItem(combo, 1001), HWND{}) << "the combo box's field";
  EXPECT_EQ(Modeless(DialogBuilder(WS_CHILD, 0, 0, 10, 10).Build(), HWND{}), HWND{})
      << "a child dialog needs its parent";
  // Destroying the frame destroys its children too, so the strip needs no call of its own.
  DestroyWindow(parent);
}

}  // namespace
