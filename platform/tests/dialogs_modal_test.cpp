// Modal dialogs from DIALOG templates, run by their own loop and worked by the scripted user.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs_test_support.h"
#include "vlplatform/user.h"
#include "vlplatform/windows_state.h"
#include "windows.h"

using namespace dlgtest;
using platform::res::DialogBuilder;
using platform::user::Request;

namespace {

// Runs modal dialogs from templates built in memory and checks their results, their messages and
// the request log. A test stores a template under a name, resets the shared record P(), may
// install `act` or a script, then calls DialogBox, which returns once the dialog has ended or
// could not be made. RecordingDlgProc records each message in P(), asks `act` first and otherwise
// ends the dialog on the ids in `ending`. Because P() outlives a test, ResetProc must come before
// the new `act` and before the dialog.
constexpr int kName = 101;
constexpr int kRemember = 102;

// With `withDefault` false, OK keeps its id and place but is a plain push button, so the template
// has no default button at all.
platform::res::Bytes NameTemplate(DWORD extraStyle = 0, bool withDefault = true) {
  DialogBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle, 10, 10, 160, 80,
                  "Your name");
  b.Font(8, "MS Sans Serif")
      .Label("&Name:", -1, 5, 6, 40, 10)
      .Edit(kName, 50, 5, 100, 12)
      .CheckBox("&Remember", kRemember, 5, 25, 80, 10, WS_TABSTOP | BS_AUTOCHECKBOX);
  if (withDefault)
    b.DefPushButton("OK", IDOK, 20, 60, 40, 14);
  else
    b.PushButton("OK", IDOK, 20, 60, 40, 14);
  b.PushButton("Cancel", IDCANCEL, 80, 60, 40, 14);
  return b.Build();
}

// What the dialog procedure read from its controls when OK came.
struct Answers {
  std::string name;
  // 99 is none of the button states IsDlgButtonChecked reports, so finding it afterwards proves
  // the OK branch never ran.
  UINT remember = 99;
};
Answers answers;

// Fills the name from the init parameter and reads the controls back on OK.
void ReadBackOnOk() {
  // Must come before `act` is set, since it replaces the whole Proc, `act` included.
  ResetProc();
  answers = Answers{};
  P().act = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) -> BOOL {
    if (msg == WM_INITDIALOG && lParam)
      SetDlgItemText(dialog, kName, reinterpret_cast<const char*>(lParam));
    // The controls are read here because they still exist: returning FALSE below lets
    // RecordingDlgProc go on to its `ending` list, which then ends the dialog with IDOK. Returning
    // TRUE would leave the dialog open.
    if (msg == WM_COMMAND && wParam == IDOK) {
      char buffer[64];
      GetDlgItemText(dialog, kName, buffer, sizeof buffer);
      answers.name = buffer;
      answers.remember = IsDlgButtonChecked(dialog, kRemember);
    }
    return FALSE;
  };
}

HWND MakeOwner() {
  // The static initialiser registers the class on the first call only; later owners reuse it, as
  // registering the same name twice would fail.
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      // The owner writes into the same record as the dialog procedure, so tests find WM_ENTERIDLE
      // through P().Of. Its other messages are left out to keep them from mixing with the
      // dialog's.
      if (m == WM_ENTERIDLE) P().seen.push_back({m, w, l});
      return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "DlgTestOwner";
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindow("DlgTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                      HWND{}, HMENU{}, HINSTANCE{}, nullptr);
}

// One row of the table. A null `readName` selects the branch that expects no OK, and
// `readRemember` is then ignored.
struct ModalCase {
  const char* name;
  std::function<void(platform::user::Dialog&)> act;  // null: no script
  int result;
  const char* readName;  // what the procedure read on OK, null when OK never came
  UINT readRemember;
};

class ModalRuns : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalRuns, ScriptWorksTheControlsAndTheProcedureReadsThem) {
  const ModalCase& c = GetParam();
  AddTemplate("NAMEDLG", NameTemplate());
  ReadBackOnOk();
  platform::user::ClearLog();
  HWND owner = MakeOwner();
  bool ownerDisabledMeanwhile = false;
  platform::user::Script script;
  if (c.act) {
    // The handler runs inside DialogBoxParam, while the dialog is up, so it can sample the owner's
    // state then. Capturing locals by reference works because they outlive that call.
    script.Dialog([&](platform::user::Dialog& d) {
      ownerDisabledMeanwhile = !IsWindowEnabled(owner);
      c.act(d);
    });
  }
  platform::user::ScopedResponder use(script);
  // Counted after the owner is made, so the owner is in both counts and only leftovers of the
  // dialog can make them differ.
  const size_t windowsBefore = platform::windows::LiveWindows();
  int result =
      DialogBoxParam(Module(), "namedlg", owner, RecordingDlgProc, reinterpret_cast<LPARAM>("Bob"));
  EXPECT_EQ(result, c.result);
  if (c.readName) {
    EXPECT_EQ(answers.name, c.readName);
    EXPECT_EQ(answers.remember, c.readRemember);
  } else {
    EXPECT_EQ(answers.remember, 99u) << "OK never came";
  }
  if (c.act) {
    EXPECT_TRUE(ownerDisabledMeanwhile);
  }
  EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
  EXPECT_EQ(platform::windows::LiveWindows(), windowsBefore)
      << "the dialog and its controls are gone";
  auto log = platform::user::LogOf(Request::Dialog);
  ASSERT_EQ(log.size(), 1u);
  // The template was added as NAMEDLG and asked for as namedlg: the lookup ignores case, and the
  // log keeps the caller's spelling.
  EXPECT_EQ(log[0].text, "namedlg");
  EXPECT_EQ(log[0].caption, "Your name");
  EXPECT_EQ(log[0].owner, owner);
  EXPECT_EQ(log[0].answer, c.result);
  auto init = P().Of(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].lParam, reinterpret_cast<LPARAM>("Bob"));
  DestroyWindow(owner);
}

// Two rows press no button, one having no script and one only setting the text; both expect IDOK
// from the default button.
INSTANTIATE_TEST_SUITE_P(
    Table, ModalRuns,
    ::testing::Values(ModalCase{"TypeCheckAndOk",
                                [](platform::user::Dialog& d) {
                                  d.SetText(kName, "Ada");
                                  d.Check(kRemember);
                                  d.Press(IDOK);
                                },
                                IDOK, "Ada", BST_CHECKED},
                      ModalCase{"NoScriptTakesTheDefaultButton", nullptr, IDOK, "Bob",
                                BST_UNCHECKED},
                      ModalCase{"Cancel", [](platform::user::Dialog& d) { d.Press(IDCANCEL); },
                                IDCANCEL, nullptr, 0},
                      ModalCase{"LeftAloneTakesTheDefault",
                                [](platform::user::Dialog& d) { d.SetText(kName, "Eve"); }, IDOK,
                                "Eve", BST_UNCHECKED}),
    [](const ::testing::TestParamInfo<ModalCase>& i) { return std::string(i.param.name); });

TEST(ModalDialog, NoAnswerAtAllEndsWithMinusOne) {
  AddTemplate("STUBBORN", NameTemplate());
  ResetProc();
  // With the list empty and no `act`, the procedure answers FALSE to both commands and nothing
  // calls EndDialog.
  P().ending.clear();  // neither OK nor Cancel ends it
  platform::user::ClearLog();
  EXPECT_EQ(DialogBox(Module(), "STUBBORN", HWND{}, RecordingDlgProc), -1);
  std::vector<Seen> commands;
  // Commands with other ids are dropped, so the count covers only the two closing attempts.
  for (const Seen& s : P().Of(WM_COMMAND))
    if (s.wParam == IDOK || s.wParam == IDCANCEL) commands.push_back(s);
  ASSERT_EQ(commands.size(), 2u) << "Enter, then Escape, were tried";
  EXPECT_EQ(commands[0].wParam, IDOK);
  EXPECT_EQ(commands[1].wParam, IDCANCEL);
  EXPECT_EQ(platform::user::LogOf(Request::Dialog).at(0).answer, -1);
}

TEST(ModalDialog, EndDialogWhileStartingIsNeverShown) {
  AddTemplate("QUICK", NameTemplate());
  ResetProc();
  P().act = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) {
      EndDialog(dialog, 7);
      return TRUE;
    }
    return FALSE;
  };
  platform::user::ClearLog();
  bool shown = false;
  platform::user::Script script;
  script.Dialog([&](platform::user::Dialog&) { shown = true; });
  platform::user::ScopedResponder use(script);
  // The refused call must leave no log entry, as entry 0 is expected below to be QUICK's, with
  // answer 7.
  EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(0), HWND{}, RecordingDlgProc, 0), -1)
      << "a template that is not there";
  EXPECT_EQ(DialogBox(Module(), "QUICK", HWND{}, RecordingDlgProc), 7);
  EXPECT_FALSE(shown) << "the user never saw it";
  // A WM_SHOWWINDOW with wParam zero reports hiding and is allowed; only a nonzero one means the
  // window was being shown.
  for (const Seen& s : P().Of(WM_SHOWWINDOW)) EXPECT_FALSE(s.wParam) << "never shown";
  EXPECT_EQ(platform::user::LogOf(Request::Dialog).at(0).answer, 7);
}

TEST(ModalDialog, OwnerHearsWhenTheDialogIdles) {
  for (DWORD style : {static_cast<DWORD>(0), static_cast<DWORD>(DS_NOIDLEMSG)}) {
    // Both passes use the same name, so the second relies on the newer template replacing the
    // older.
    AddTemplate("IDLE", NameTemplate(style));
    // Also drops the idle messages of the first pass, which would otherwise fail the empty check
    // in the second.
    ResetProc();
    HWND owner = MakeOwner();
    DialogBox(Module(), "IDLE", owner, RecordingDlgProc);
    auto idle = P().Of(WM_ENTERIDLE);
    if (style) {
      EXPECT_TRUE(idle.empty());
    } else {
      ASSERT_FALSE(idle.empty());
      EXPECT_EQ(idle[0].wParam, MSGF_DIALOGBOX);
      // lParam carries the dialog's window handle, so it must not be null.
      EXPECT_NE(idle[0].lParam, 0);
    }
    DestroyWindow(owner);
  }
}

TEST(ModalDialog, DefaultAnswerWithoutADefaultButtonIsIdOk) {
  AddTemplate("NODEF", NameTemplate(0, false));
  ResetProc();
  EXPECT_EQ(DialogBox(Module(), "NODEF", HWND{}, RecordingDlgProc), IDOK);
}

TEST(ModalDialog, MalformedTemplatesAreRefused) {
  const platform::res::Bytes good = NameTemplate();
  ResetProc();
  // Every cut of the template, in a block of just that size.
  for (size_t size = 1; size < good.size(); ++size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    memcpy(GlobalLock(block), good.data(), size);
    GlobalUnlock(block);
    EXPECT_EQ(DialogBoxIndirect(Module(), block, HWND{}, RecordingDlgProc), -1)
        << "cut at " << size;
    GlobalFree(block);
  }
  // The record was reset once before the loop, so this covers every cut: not one message reached
  // the procedure.
  EXPECT_TRUE(P().seen.empty()) << "no dialog was made";
  EXPECT_EQ(DialogBoxIndirect(Module(), HGLOBAL{}, HWND{}, RecordingDlgProc), -1);
  // The whole template in a block runs.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(good.size()));
  memcpy(GlobalLock(block), good.data(), good.size());
  GlobalUnlock(block);
  EXPECT_EQ(DialogBoxIndirect(Module(), block, HWND{}, RecordingDlgProc), IDOK);
  GlobalFree(block);

  // A bad class byte, a control class nobody registered, a menu that is not there.
  platform::res::Bytes badClass = good;
  // The first item's class byte follows its 14 bytes of geometry, id and style.
  size_t header = 4 + 1 + 8 + 1 + 1 + strlen("Your name") + 1 + 2 + strlen("MS Sans Serif") + 1;
  // The header is 4+1+8+1+1 = 15 bytes, plus 10 for the caption, 2 for the point size and 14 for
  // the font name, 41 in all. The class byte is thus at 41 + 14 = 55. Checking the label's 0x82
  // there first catches a wrong offset before the byte is overwritten.
  ASSERT_EQ(badClass[header + 14], 0x82);
  badClass[header + 14] = 0x86;
  // CreateDialogIndirect takes a pointer to the template, where DialogBoxIndirect takes a memory
  // handle, and it reports failure with a null window instead of -1.
  EXPECT_EQ(CreateDialogIndirect(Module(), badClass.data(), HWND{}, RecordingDlgProc), HWND{});
  const size_t windowsBefore = platform::windows::LiveWindows();
  platform::res::Bytes unknown =
      DialogBuilder(WS_POPUP, 0, 0, 50, 50).Item("NoSuchClass", "", 5, 0, 0, 0, 10, 10).Build();
  EXPECT_EQ(CreateDialogIndirect(Module(), unknown.data(), HWND{}, RecordingDlgProc), HWND{});
  EXPECT_EQ(platform::windows::LiveWindows(), windowsBefore) << "what was made is destroyed again";
  platform::res::Bytes menu =
      DialogBuilder(WS_POPUP, 0, 0, 50, 50).Menu(platform::res::Name(77)).Build();
  EXPECT_EQ(CreateDialogIndirect(Module(), menu.data(), HWND{}, RecordingDlgProc), HWND{});
  EXPECT_EQ(CreateDialogIndirect(Module(), nullptr, HWND{}, RecordingDlgProc), HWND{});
  EXPECT_EQ(CreateDialog(Module(), "NOSUCH", HWND{}, RecordingDlgProc), HWND{});
}

TEST(ModalDialog, NestedDialogsEachEndTheirOwnLoop) {
  AddTemplate("OUTER", NameTemplate());
  AddTemplate("INNER", NameTemplate());
  ResetProc();
  // Static because P() keeps the lambda after the test returns, when a captured local would be
  // gone.
  static int inner = 0;
  P().act = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
    // The inner dialog shares this `act` and record. Its script step presses only Cancel, which
    // falls through to `ending`, so no third dialog opens.
    if (msg == WM_COMMAND && wParam == kRemember) {
      inner = DialogBox(Module(), "INNER", dialog, RecordingDlgProc);
      return TRUE;
    }
    return FALSE;
  };
  // Handlers are used up in the order the dialogs open, outer first.
  platform::user::Script script;
  script
      .Dialog([](platform::user::Dialog& d) { d.Check(kRemember); })  // outer: opens inner
      .Dialog([](platform::user::Dialog& d) { d.Press(IDCANCEL); });  // inner
  platform::user::ScopedResponder use(script);
  // The outer handler presses no button, so once the inner dialog has ended, the outer one closes
  // by its default button with IDOK. The inner Cancel must not leak into this result.
  EXPECT_EQ(DialogBox(Module(), "OUTER", HWND{}, RecordingDlgProc), IDOK);
  EXPECT_EQ(inner, IDCANCEL);
  EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace
