// The Dialog helper and the modal-dialog turns: what the helper sends a dialog's controls,
// a modal dialog worked through real controls by a script, and the default answers given
// to a dialog nobody answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "vlplatform/user.h"
#include "windows.h"

namespace user = platform::user;

namespace {

// ---- What the helper sends: a parent and controls that record their messages -----------

struct Sent {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;  // EM_REPLACESEL's text
};
// One list shared by both window procedures, in order of arrival. It outlives each test, so SetUp
// empties it.
std::vector<Sent> sent;
// The id the recording parent reports as its default button; 0 means that it reports none.
WORD parentDefId = 0;

// DM_GETDEFID is answered as a dialog would: the id in the low word and DC_HASDEFID in the high
// word, or 0 without a default. A recorded WM_COMMAND still goes on to DefWindowProc.
LRESULT RecordingParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) sent.push_back({hwnd, msg, wParam, lParam, ""});
  if (msg == DM_GETDEFID) return parentDefId ? MAKELRESULT(parentDefId, DC_HASDEFID) : 0;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Plays edit control, check box and list box at once. It records the messages of interest and acts
// on none of them, so a test sees what the helper sends and not what a real control makes of it.
LRESULT RecordingControl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case EM_SETSEL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case LB_SETCURSEL:
      sent.push_back({hwnd, msg, wParam, lParam, ""});
      return 0;
    case EM_REPLACESEL:
      // lParam points at the sender's text, so the text is copied while the call is still running.
      sent.push_back({hwnd, msg, wParam, lParam, reinterpret_cast<const char*>(lParam)});
      return 0;
    case LB_GETCOUNT:
      // Items 0 to 3 exist, which makes 9 an index the helper has to turn down.
      return 4;
    case BM_GETCHECK:
      return 0;  // a box its dialog never checks
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class DialogHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    // A static initialiser runs once per process. The classes stay registered between tests, and
    // registering the same name again would fail.
    static bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = RecordingParent;
      wc.lpszClassName = "UserRecordingParent";
      RegisterClass(&wc);
      wc.lpfnWndProc = RecordingControl;
      wc.lpszClassName = "UserRecordingControl";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    parent_ = CreateWindow("UserRecordingParent", "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                           HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    // For a child window the menu argument carries the control id; 101 is the id the tests pass to
    // the helper.
    control_ = CreateWindow("UserRecordingControl", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20,
                            parent_, static_cast<HMENU>(101), HINSTANCE{}, nullptr);
    ASSERT_NE(control_, HWND{});
    sent.clear();
    parentDefId = 0;
  }
  // Destroying the parent destroys its child as well, so control_ needs no call of its own.
  void TearDown() override { DestroyWindow(parent_); }

  // Returns copies in the order they were sent, so a result stays usable after the shared list is
  // cleared.
  std::vector<Sent> SentTo(HWND hwnd) {
    std::vector<Sent> out;
    for (const Sent& s : sent) {
      if (s.hwnd == hwnd) out.push_back(s);
    }
    return out;
  }

  HWND parent_{}, control_{};
};

}  // namespace

TEST_F(DialogHelperTest, TypingSelectsAllAndReplaces) {
  user::Dialog d(parent_);
  d.SetText(101, "Hello");
  std::vector<Sent> got = SentTo(control_);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].msg, static_cast<UINT>(EM_SETSEL));
  // The selection travels in lParam, start in the low word and end in the high word: 0 to 0xFFFF
  // covers the whole text. It must come first, or the new text would be inserted beside the old
  // instead of replacing it.
  EXPECT_EQ(LOWORD(got[0].lParam), 0);
  EXPECT_EQ(HIWORD(got[0].lParam), 0xFFFF);
  EXPECT_EQ(got[1].msg, static_cast<UINT>(EM_REPLACESEL));
  EXPECT_EQ(got[1].text, "Hello");
  EXPECT_EQ(GetFocus(), control_);
}

TEST_F(DialogHelperTest, CheckClicksAtTheCentreUntilTheStateOrThreeClicks) {
  user::Dialog d(parent_);
  d.Check(101, false);  // already unchecked: no click
  EXPECT_TRUE(SentTo(control_).empty());
  d.Check(101, true);
  std::vector<Sent> got = SentTo(control_);
  // BM_GETCHECK keeps answering 0, so the wanted state never comes and the helper gives up after
  // three clicks, each a button down and a button up: 6 messages.
  ASSERT_EQ(got.size(), 6u);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].msg, static_cast<UINT>(i % 2 ? WM_LBUTTONUP : WM_LBUTTONDOWN));
    // The control is 40 by 20, so its centre is (20, 10) in its own coordinates; its position (10,
    // 10) in the parent plays no part.
    EXPECT_EQ(LOWORD(got[i].lParam), 20);
    EXPECT_EQ(HIWORD(got[i].lParam), 10);
  }
}

TEST_F(DialogHelperTest, SelectPressAndTheDefaultId) {
  user::Dialog d(parent_);
  // Without LBS_NOTIFY a click tells the parent nothing.
  d.Select(101, 2);
  d.Select(101, 9);  // no such item
  // Of the two calls only item 2 was sent on, since the control reports 4 items and 9 is out of
  // range.
  ASSERT_EQ(SentTo(control_).size(), 1u);
  EXPECT_EQ(SentTo(control_)[0].msg, static_cast<UINT>(LB_SETCURSEL));
  EXPECT_EQ(SentTo(control_)[0].wParam, 2);
  EXPECT_TRUE(SentTo(parent_).empty());
  // The recording control sends its parent nothing, so the LBN_SELCHANGE seen after this comes
  // from the helper, which looks at the style before it sends one.
  SetWindowLong(control_, GWL_STYLE, GetWindowLong(control_, GWL_STYLE) | LBS_NOTIFY);
  d.Select(101, 3);
  ASSERT_EQ(SentTo(parent_).size(), 1u);
  EXPECT_EQ(SentTo(parent_)[0].wParam, 101);
  EXPECT_EQ(SentTo(parent_)[0].lParam, MAKELPARAM(HandleValue(control_), LBN_SELCHANGE));

  sent.clear();
  // The parent answers DM_GETDEFID with 0 here, and the helper falls back to IDOK.
  EXPECT_EQ(d.DefaultId(), IDOK);
  d.Press(101);
  d.Press(IDCANCEL);  // no such button: Escape
  d.Press(IDOK);      // no such button, but the default: Enter
  d.Press(77);        // neither: nothing happens
  parentDefId = 55;
  EXPECT_EQ(d.DefaultId(), 55);
  d.Press(IDOK);  // no longer the default
  std::vector<Sent> got = SentTo(parent_);
  // Five presses leave three commands: 101, IDCANCEL, and IDOK while it was the default. 77 and
  // the last IDOK, pressed once 55 had become the default, send nothing.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].wParam, 101);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(HandleValue(control_), BN_CLICKED));
  EXPECT_EQ(got[1].wParam, IDCANCEL);
  // The low word is 0 because no control stands behind an Escape; a real button puts its handle
  // there.
  EXPECT_EQ(got[1].lParam, MAKELPARAM(0, BN_CLICKED));
  EXPECT_EQ(got[2].wParam, IDOK);

  // A disabled control is left alone.
  sent.clear();
  EnableWindow(control_, FALSE);
  d.Press(101);
  d.SetText(101, "x");
  d.Check(101);
  d.Select(101, 1);
  EXPECT_TRUE(sent.empty());
}

// ---- A modal dialog of real controls, worked by a script ---------------------------------

namespace {

enum : int {
  kName = 101,
  kBold = 102,
  kList = 103,
  kCombo = 104,
  kPick = 105,
  kApply = 106,
};

struct Seen {
  std::string name, combo, pick;
  bool bold = false;
  int list = -1;
  std::vector<std::pair<int, int>> notices;  // (id, code)
} seen;

// Registers the module and its templates on the first call and answers the same handle afterwards,
// so the tests can share it in any order.
HINSTANCE Module() {
  static HINSTANCE module = [] {
    HINSTANCE m = platform::RegisterModule("USERDLG.DLL");
    namespace res = platform::res;
    res::DialogBuilder form(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 200, 150,
                            "Format");
    form.Font(8, "MS Sans Serif")
        .Edit(kName, 5, 5, 100, 12)
        .CheckBox("&Bold", kBold, 5, 20, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX)
        .ListBox(kList, 5, 35, 60, 40)
        .ComboBox(kCombo, 70, 35, 60, 40, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP)
        .ComboBox(kPick, 135, 35, 60, 40)
        .DefPushButton("OK", IDOK, 5, 120, 40, 14)
        .PushButton("Cancel", IDCANCEL, 50, 120, 40, 14)
        .PushButton("Apply", kApply, 95, 120, 40, 14);
    res::AddResource(m, RT_DIALOG, "FORMAT", form.Build());
    // The same form under a number, opened with MAKEINTRESOURCE(300) and logged as "#300".
    res::AddResource(m, RT_DIALOG, 300, form.Build());
    return m;
  }();
  return module;
}

// Keeps what a user would have entered in seen when OK arrives, and notes each command from the
// other controls as it comes.
BOOL FormProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const char* s : {"Red", "Green", "Blue"}) {
        SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessage(dlg, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      }
      for (const char* s : {"Alpha", "Beta"}) {
        SendDlgItemMessage(dlg, kPick, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      }
      // Replaces the template's caption "Format", so finding "Format Text" in the script and in
      // the log shows that the caption is read after this message.
      SetWindowText(dlg, "Format Text");
      return TRUE;
    case WM_COMMAND: {
      // wParam is the id alone and the notification code sits in the high word of lParam, the same
      // layout the recording parent's tests check.
      int id = wParam;
      int code = HIWORD(lParam);
      if (id == IDOK) {
        char buffer[64];
        // The controls are read before EndDialog, because they are gone by the time DialogBox
        // returns.
        GetDlgItemText(dlg, kName, buffer, sizeof buffer);
        seen.name = buffer;
        GetDlgItemText(dlg, kCombo, buffer, sizeof buffer);
        seen.combo = buffer;
        int pick = static_cast<int>(SendDlgItemMessage(dlg, kPick, CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL answers a negative value when nothing is chosen, which becomes an empty
        // string here.
        seen.pick = pick == 0 ? "Alpha" : pick == 1 ? "Beta" : "";
        seen.bold = IsDlgButtonChecked(dlg, kBold) == BST_CHECKED;
        seen.list = static_cast<int>(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0));
        EndDialog(dlg, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
      } else {
        seen.notices.emplace_back(id, code);
      }
      return TRUE;
    }
  }
  return FALSE;
}

// One match is enough; order and repeats do not count, since a control may send the same notice
// several times.
bool Noticed(int id, int code) {
  for (auto& n : seen.notices) {
    if (n.first == id && n.second == code) return true;
  }
  return false;
}

}  // namespace

TEST(ModalDialogTest, ScriptWorksRealControls) {
  // seen is global, so notices or values from an earlier dialog would otherwise pass for this
  // one's.
  seen = Seen{};
  user::ClearLog();
  user::Script script;
  // The action runs while DialogBox is still waiting, so its checks are made on the open dialog
  // before the call below returns.
  script.Dialog([](user::Dialog& d) {
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Caption(), "Format Text");
    d.SetText(kName, "Hello");
    EXPECT_EQ(d.Text(kName), "Hello");
    d.Check(kBold);
    EXPECT_TRUE(d.Checked(kBold));
    // The box goes on, off and on again, so both directions pass through a real automatic check
    // box and it ends checked, as seen.bold confirms.
    d.Check(kBold, false);
    d.Check(kBold);
    d.Select(kList, 2);
    EXPECT_EQ(d.Selected(kList), 2);
    d.SetText(kCombo, "typed");
    EXPECT_TRUE(d.Select(kPick, "Beta"));
    // There is no such item, so the call fails; the "Beta" chosen just before has to survive it,
    // which seen.pick shows later.
    EXPECT_FALSE(d.Select(kPick, "Gamma"));
    EXPECT_EQ(d.DefaultId(), IDOK);
    d.Press(IDOK);
    // FormProc has called EndDialog during the press, so the dialog counts as closed although
    // DialogBox has not yet returned.
    EXPECT_FALSE(d.IsOpen());
  });
  user::ScopedResponder scoped(script);
  EXPECT_EQ(DialogBox(Module(), "FORMAT", HWND{}, FormProc), IDOK);
  // If the action had never run, its checks would have been skipped without a failure; a count of
  // 0 shows that it did.
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(seen.name, "Hello");
  EXPECT_TRUE(seen.bold);
  EXPECT_EQ(seen.list, 2);
  EXPECT_EQ(seen.combo, "typed");
  EXPECT_EQ(seen.pick, "Beta");
  // The controls told the dialog, as typing and clicking do.
  EXPECT_TRUE(Noticed(kName, EN_CHANGE));
  EXPECT_TRUE(Noticed(kBold, BN_CLICKED));
  EXPECT_TRUE(Noticed(kList, LBN_SELCHANGE));
  EXPECT_TRUE(Noticed(kCombo, CBN_EDITCHANGE));
  EXPECT_TRUE(Noticed(kPick, CBN_SELCHANGE));

  std::vector<user::LogEntry> dialogs = user::LogOf(user::Request::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, "FORMAT");
  EXPECT_EQ(dialogs[0].caption, "Format Text");
  EXPECT_EQ(dialogs[0].answer, IDOK);
  // Default actions are written in the note, so an empty one means that the script alone closed
  // the dialog.
  EXPECT_TRUE(dialogs[0].note.empty()) << dialogs[0].note;
}

namespace {

// Dialog procedures that ignore some buttons, for the default turns.
int ignoring = 0;  // 0: none, 1: OK, 2: OK and Cancel

// Closes on OK only when ignoring is 0 and on Cancel only when it is below 2, while Apply works in
// every mode. An ignored command still answers TRUE.
BOOL StubbornProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  int id = wParam;
  if (id == IDOK && ignoring < 1) EndDialog(dlg, IDOK);
  if (id == IDCANCEL && ignoring < 2) EndDialog(dlg, IDCANCEL);
  if (id == kApply) EndDialog(dlg, kApply);
  return TRUE;
}

// Makes Apply the default as the dialog opens, so Enter has to follow the dialog's current default
// and not a fixed IDOK.
BOOL ApplyIsDefaultProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SendMessage(dlg, DM_SETDEFID, kApply, 0);
    return TRUE;
  }
  return StubbornProc(dlg, msg, wParam, lParam);
}

}  // namespace

TEST(ModalDialogTest, UnansweredDialogsGetEnterThenEscapeThenEnd) {
  struct Case {
    const char* what;
    int ignore;
    DLGPROC proc;
    int result;
    size_t notes;  // default actions logged
  };
  // No responder is set. With ignoring at 1, Enter sends an IDOK that is ignored and Escape sends
  // the IDCANCEL that closes: 2 notes. At 2 both are ignored, and the third step ends the dialog
  // with -1.
  const Case cases[] = {
      {"Enter", 0, StubbornProc, IDOK, 1},
      {"Enter on another default button", 0, ApplyIsDefaultProc, kApply, 1},
      {"Escape", 1, StubbornProc, IDCANCEL, 2},
      {"nothing more", 2, StubbornProc, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user::ClearLog();
    ignoring = c.ignore;
    EXPECT_EQ(DialogBox(Module(), MAKEINTRESOURCE(300), HWND{}, c.proc), c.result);
    std::vector<user::LogEntry> dialogs = user::LogOf(user::Request::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "#300");
    EXPECT_EQ(dialogs[0].caption, "Format");
    EXPECT_EQ(dialogs[0].answer, c.result);
    // The actions in a note are separated by semicolons, so a note that is not empty holds one
    // more action than it has semicolons: two semicolons mean 3.
    size_t notes = dialogs[0].note.empty() ? 0 : 1;
    for (char ch : dialogs[0].note) notes += ch == ';';
    EXPECT_EQ(notes, c.notes) << dialogs[0].note;
  }
}

TEST(ModalDialogTest, NestedDialogsTakeTheNextScriptedAction) {
  user::ClearLog();
  ignoring = 0;
  int inner = 0;
  user::Script script;
  script
      .Dialog([&](user::Dialog& d) {
        // This call runs inside the outer dialog's action and does not return until the inner
        // dialog has closed. The inner one therefore takes the second action, and the press that
        // follows goes to the outer one.
        inner = DialogBox(Module(), "FORMAT", d.hwnd(), StubbornProc);
        d.Press(IDCANCEL);
      })
      .Dialog([](user::Dialog& d) { d.Press(kApply); });
  user::ScopedResponder scoped(script);
  EXPECT_EQ(DialogBox(Module(), MAKEINTRESOURCE(300), HWND{}, StubbornProc), IDCANCEL);
  EXPECT_EQ(inner, kApply);
  std::vector<user::LogEntry> dialogs = user::LogOf(user::Request::Dialog);
  ASSERT_EQ(dialogs.size(), 2u);
  // The outer dialog comes first in the log although it ends last: entries stand in the order the
  // dialogs opened and carry the final answer.
  EXPECT_EQ(dialogs[0].text, "#300");
  EXPECT_EQ(dialogs[0].answer, IDCANCEL);
  EXPECT_EQ(dialogs[1].text, "FORMAT");
  EXPECT_EQ(dialogs[1].answer, kApply);
  EXPECT_NE(dialogs[1].owner, HWND{});
}
