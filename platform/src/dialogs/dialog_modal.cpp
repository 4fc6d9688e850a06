// Modal dialogs: DialogBox and its kin run the dialog's own message loop until EndDialog,
// with the owner disabled meanwhile. Whenever the queue is empty the scripted user is
// asked to act; when it will do nothing more the dialog ends with -1.
#include "dialogs/dialog_state.h"
#include "scripted/ask.h"

namespace platform::dialogs {

namespace {

void EnableOwnerAgain(DialogState& st) {
  if (!st.ownerDisabled) return;
  st.ownerDisabled = false;
  if (IsWindow(st.owner)) EnableWindow(st.owner, TRUE);
}

// Runs the loop; answers the result. A dialog that ends otherwise than by EndDialog (the
// user gives no answer, WM_QUIT comes, the dialog is destroyed) answers -1.
int RunLoop(HWND dialog, DialogState& st, DWORD style) {
  int turn = 0;
  while (!st.ended && IsWindow(dialog)) {
    MSG msg{};
    if (PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE)) {
      if (!GetMessage(&msg, HWND{}, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the program's own loop
        return -1;
      }
      if (!IsDialogMessage(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      continue;
    }
    if (!(style & DS_NOIDLEMSG) && IsWindow(st.owner)) {
      SendMessage(st.owner, WM_ENTERIDLE, MSGF_DIALOGBOX, HandleValue(dialog));
      if (st.ended || !IsWindow(dialog)) break;
      if (PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE)) continue;
    }
    if (!user::detail::DialogWaits(dialog, turn++)) {
      if (!st.ended && IsWindow(dialog)) EndDialog(dialog, -1);
      break;
    }
  }
  return st.ended ? st.result : -1;
}

int RunModal(HINSTANCE instance, LPCSTR logName, const std::optional<res::DialogTemplate>& t,
             HWND owner, DLGPROC proc, LPARAM initParam) {
  if (!t) return -1;
  HWND dialog = CreateDialogFromTemplate(instance, *t, owner, proc, initParam, true);
  if (dialog == HWND{}) return -1;
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  if (!st) return -1;
  owner = st->owner;
  if (IsWindow(owner) && IsWindowEnabled(owner) && !st->ended) {
    EnableWindow(owner, FALSE);
    st->ownerDisabled = true;
  }
  // A modal dialog shows whatever its template says, unless it ended while starting.
  if (!st->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  user::detail::DialogShown(owner, logName, dialog);
  int result = RunLoop(dialog, *st, t->style);
  EnableOwnerAgain(*st);
  user::detail::DialogEnded(dialog, result);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (IsWindow(owner) && GetActiveWindow() == HWND{}) SetActiveWindow(owner);
  return result;
}

std::optional<res::DialogTemplate> TemplateInBlock(HGLOBAL block) {
  DWORD size = GlobalSize(block);
  if (size == 0) return std::nullopt;
  const void* bytes = GlobalLock(block);
  if (!bytes) return std::nullopt;
  std::optional<res::DialogTemplate> t = res::ParseDialogTemplate(bytes, size);
  GlobalUnlock(block);
  return t;
}

}  // namespace

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
  return RunModal(instance, templateName, TemplateByName(instance, templateName), owner, proc,
                  initParam);
}

int DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

// The template lies in a global block; it is read no further than the block's size.
int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc,
                           LPARAM initParam) {
  return RunModal(instance, nullptr, TemplateInBlock(dialogTemplate), owner, proc, initParam);
}

// Sets the result; a modal dialog's loop then ends, the owner is enabled again and the
// dialog hidden (as Windows 3.1 does) until the loop destroys it. A modeless dialog is
// only hidden: the program destroys it.
BOOL EndDialog(HWND dialog, int result) {
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  if (!st) return FALSE;
  st->result = result;
  st->ended = true;
  if (st->modal) EnableOwnerAgain(*st);
  SetWindowPos(dialog, HWND{}, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

}  // extern "C"
