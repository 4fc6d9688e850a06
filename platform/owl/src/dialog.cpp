// Dialogs: the dialog procedure that hands messages to the object, modal and modeless
// creation, set-up with transfer, and the OK and Cancel commands.
#include "owl/dialog.h"

namespace owl {

// Runs dialogs built from templates. Execute and Create register the object as awaiting a window,
// and StdDlgProc finds it when the dialog manager sends the first messages. WM_INITDIALOG leads to
// SetupWindow, which fills the controls from TransferBuffer; other messages go through WindowProc.
// CmOk closes only if CanClose agrees and reads the controls back first, while CmCancel does
// neither.
DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
EV_COMMAND(IDOK, CmOk)
EV_COMMAND(IDCANCEL, CmCancel)
EV_WM_CLOSE
END_RESPONSE_TABLE;

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module)
    : TWindow(parent, nullptr, module), ResId(resId) {
  // Dialogs run when asked (Execute or Create), never from the parent's set-up.
  ClearFlag(wfAutoCreate);
  Attr.Style = 0;
}

TDialog::~TDialog() {
  if (HWindow != HWND{} && ::IsWindow(HWindow)) {
    // A modal dialog has to end through EndDialog so that DialogBoxParam returns to Execute.
    if (IsModal) {
      EndDialog(HWindow, IDCANCEL);
    } else {
      ::DestroyWindow(HWindow);
    }
  }
}

BOOL TDialog::StdDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* d = dynamic_cast<TDialog*>(GetWindowPtr(hwnd));
  // Messages arrive before the creating call has returned a handle, so at first no object is found
  // for the window.
  if (!d) d = dynamic_cast<TDialog*>(TakeExpected(hwnd));
  if (!d) return FALSE;
  // A handler may send the dialog another message; saving the record gives the outer one its own
  // values back.
  TCurrentEvent saved = d->CurrentEvent;
  d->CurrentEvent = {msg, wParam, lParam};
  BOOL r = d->DialogFunction(msg, wParam, lParam);
  d->CurrentEvent = saved;
  if (msg == WM_NCDESTROY) {
    d->ClearFlag(wfFullyCreated);
    d->Bind(HWND{});
  }
  return r;
}

BOOL TDialog::DialogFunction(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return EvInitDialog(static_cast<HWND>(wParam));
  if (msg == WM_NCDESTROY) return FALSE;
  // DefaultProcessing sets Unhandled, which tells a handler's answer of 0 from no handler at all.
  // The outer value is kept so that a nested message cannot change the verdict on the one around
  // it.
  bool outer = Unhandled;
  Unhandled = false;
  LRESULT r = WindowProc(msg, wParam, lParam);
  bool handled = !Unhandled;
  Unhandled = outer;
  if (!handled) return FALSE;
  // For these messages the dialog manager takes the answer from the return value itself, such as
  // the brush for WM_CTLCOLOR. For the rest it reads DWL_MSGRESULT, and TRUE only means handled.
  switch (msg) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return static_cast<BOOL>(r);
    default:
      // The handler may have destroyed the dialog, as CmCancel does to a modeless one.
      if (::IsWindow(HWindow)) SetWindowLong(HWindow, DWL_MSGRESULT, r);
      return TRUE;
  }
}

LRESULT TDialog::DefaultProcessing() {
  // Inside the dialog procedure "not handled" lets the dialog manager do its defaults.
  Unhandled = true;
  return 0;
}

bool TDialog::EvInitDialog(HWND) {
  SetupWindow();
  SetFlag(wfFullyCreated);
  return true;
}

void TDialog::SetupWindow() {
  if (!Title.empty()) ::SetWindowText(HWindow, Title.c_str());
  TWindow::SetupWindow();
  // Comes after the children are attached, because controls without a window are skipped.
  TransferData(tdSetData);
}

int TDialog::Execute() {
  IsModal = true;
  HWND owner = Parent ? Parent->HWindow : HWND{};
  ExpectCreation(this);
  int r = DialogBoxParam(Module ? Module->GetInstance() : HINSTANCE{}, ResId, owner,
                         &StdDlgProc, 0);
  // If creation failed before a message claimed the object, the registration is withdrawn;
  // otherwise the next window made on this thread would be taken for this dialog.
  if (IsExpected(this)) ExpectCreation(nullptr);
  return r;
}

bool TDialog::Create() {
  if (HWindow != HWND{}) return true;
  IsModal = false;
  HWND owner = Parent ? Parent->HWindow : HWND{};
  ExpectCreation(this);
  HWND hwnd = CreateDialogParam(Module ? Module->GetInstance() : HINSTANCE{}, ResId, owner,
                                &StdDlgProc, 0);
  if (IsExpected(this)) ExpectCreation(nullptr);
  return hwnd != HWND{};
}

void TDialog::Destroy(int retVal) {
  if (HWindow == HWND{}) return;
  CleanupWindow();
  if (IsModal)
    EndDialog(HWindow, retVal);
  else
    ::DestroyWindow(HWindow);
}

void TDialog::CloseWindow(int retVal) {
  if (!CanClose()) return;
  // The controls must be read before Destroy takes their windows away.
  TransferData(tdGetData);
  Destroy(retVal);
}

void TDialog::TransferData(TTransferDirection direction) {
  if (!TransferBuffer) return;
  // Fields lie packed in child order: a check box takes offsets 0 and 1, a 20-byte edit after it
  // starts at 2, and the next at 22. A control with transfer disabled takes no space, so the
  // buffer's layout must match the enabled ones.
  auto* p = static_cast<uint8_t*>(TransferBuffer);
  for (TWindow* c : ChildList)
    if (c->IsTransferEnabled() && c->HWindow != HWND{}) p += c->Transfer(p, direction);
}

void TDialog::CmOk() { CloseWindow(IDOK); }

void TDialog::CmCancel() { Destroy(IDCANCEL); }

void TDialog::EvClose() { CmCancel(); }

}  // namespace owl
