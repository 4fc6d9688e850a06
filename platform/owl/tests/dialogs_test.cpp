// Dialogs as a host runs them: modal through the scripted user with a transfer buffer,
// CanClose holding a dialog open, modeless dialogs, template controls bound to objects.
#include <gtest/gtest.h>

#include <cstring>

#include "owl/applicat.h"
#include "owl/controls.h"
#include "owl/dialog.h"
#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "vlplatform/user.h"

namespace {

using namespace owl;
using platform::res::DialogBuilder;

constexpr int kDialogId = 300;
constexpr int kEdit = 10, kCheck = 11, kApply = 12;

// Registers the form under kDialogId, the id TForm asks for, so each test that uses TForm calls
// this first.
void AddTemplate(DWORD style = WS_POPUP | WS_CAPTION) {
  DialogBuilder d(style, 0, 0, 160, 80, "Form");
  d.Edit(kEdit, 5, 5, 100, 12).CheckBox("Keep", kCheck, 5, 20, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
  d.PushButton("Apply", kApply, 5, 40, 40, 14).DefPushButton("OK", IDOK, 50, 60, 40, 14);
  d.PushButton("Cancel", IDCANCEL, 100, 60, 40, 14);
  platform::res::AddResource(platform::ProgramInstance(), RT_DIALOG, kDialogId, d.Build());
}

#pragma pack(push, 1)
// Packed so that the fields follow each other without gaps: 16 bytes of text, then the 2-byte
// check state, in the order TForm makes its controls.
struct FormData {
  char name[16];
  uint16_t keep;
};
#pragma pack(pop)

class TForm : public TDialog {
 public:
  explicit TForm(TWindow* parent) : TDialog(parent, kDialogId) {
    // The controls belong to the form through its child list, and ~TWindow deletes them.
    new TEdit(this, kEdit, sizeof FormData::name);
    new TCheckBox(this, kCheck);
    // data is initialised before this body runs and lives as long as the form, so the pointer
    // stays good for every transfer.
    SetTransferBuffer(&data);
  }
  bool CanClose() override { return allowClose; }
  void CmApply() { ++applied; }
  FormData data{};
  bool allowClose = true;
  int applied = 0;
  DECLARE_RESPONSE_TABLE(TForm);
};
DEFINE_RESPONSE_TABLE1(TForm, TDialog)
EV_COMMAND(kApply, CmApply)
END_RESPONSE_TABLE;

}  // namespace

TEST(Dialogs, ModalTransferFillsTheControlsAndOkReadsThemBack) {
  AddTemplate();
  TApplication app;
  TForm form(nullptr);
  std::strcpy(form.data.name, "Ann");
  form.data.keep = BF_CHECKED;
  platform::user::Script script;
  // The lambda plays the user while Execute runs, so its checks see the controls after the buffer
  // has filled them.
  script.Dialog([&](platform::user::Dialog& d) {
    EXPECT_EQ(d.Text(kEdit), "Ann");
    EXPECT_TRUE(d.Checked(kCheck));
    d.SetText(kEdit, "Bob");
    d.Check(kCheck, false);
    // Goes through the response table to CmApply and leaves the dialog open, so OK can still be
    // pressed.
    d.Press(kApply);
    d.Press(IDOK);
  });
  platform::user::ScopedResponder use(script);
  EXPECT_EQ(form.Execute(), IDOK);
  EXPECT_TRUE(form.IsModal);
  EXPECT_EQ(form.applied, 1);
  EXPECT_STREQ(form.data.name, "Bob");
  // Copied first because EXPECT_EQ takes references, and a compiler may refuse to bind one to a
  // packed field.
  uint16_t keep = form.data.keep;
  EXPECT_EQ(keep, BF_UNCHECKED);
  EXPECT_EQ(form.HWindow, HWND{}) << "the window is gone with the dialog";
}

TEST(Dialogs, CancelLeavesTheBufferAndCanCloseHoldsOk) {
  AddTemplate();
  TForm form(nullptr);
  std::strcpy(form.data.name, "Ann");
  // OK is refused while this is false, but Cancel still closes the dialog, and "Bob" never reaches
  // the buffer.
  form.allowClose = false;
  platform::user::Script script;
  script.Dialog([&](platform::user::Dialog& d) {
    d.SetText(kEdit, "Bob");
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen()) << "CanClose said no";
    d.Press(IDCANCEL);
  });
  platform::user::ScopedResponder use(script);
  EXPECT_EQ(form.Execute(), IDCANCEL);
  EXPECT_STREQ(form.data.name, "Ann");
}

TEST(Dialogs, ModelessDialogsAttachTheirControlsAndDestroyWithTheObject) {
  AddTemplate(WS_POPUP | WS_CAPTION | WS_VISIBLE);
  auto* form = new TForm(nullptr);
  ASSERT_TRUE(form->Create());
  EXPECT_FALSE(form->IsModal);
  HWND hwnd = form->HWindow;
  EXPECT_TRUE(IsWindowVisible(hwnd));
  auto* edit = dynamic_cast<TEdit*>(form->ChildWithId(kEdit));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->HWindow, GetDlgItem(hwnd, kEdit));
  EXPECT_EQ(TWindow::GetWindowPtr(edit->HWindow), edit);
  // Built like a real click: the button's handle in the low word and code 0 in the high word.
  // EvCommand then falls back to the command entry for id 12.
  SendMessage(hwnd, WM_COMMAND, kApply, MAKELONG(HandleValue(GetDlgItem(hwnd, kApply)), 0));
  EXPECT_EQ(form->applied, 1);
  // Deleting the object must also destroy the window, since the form made it and is no alias.
  delete form;
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Dialogs, AMissingTemplateAnswersMinusOne) {
  // No test adds a template with this id.
  TDialog d(nullptr, 9999);
  EXPECT_EQ(d.Execute(), -1);
}
