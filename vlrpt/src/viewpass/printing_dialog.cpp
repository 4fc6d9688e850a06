// The Printing dialog: a status line and a Cancel button, owned by the caller's window.
#include "viewpass/printing_dialog.h"

#include "library.h"
#include "output/output_layer.h"
#include "resources/resources.h"
#include "vlos/vlos.h"
#include "vlplatform/modules.h"
#include "vlrpt/printing_dialog.h"

namespace vlrpt {

namespace {
// Outlives a cancelled dialog, so the next one can use it again; null when none is made.
FARPROC g_procedure = nullptr;
}

int16_t ShowPrintingDialog() {
  output::OutputState& s = output::State();
  // After a Cancel the window is gone but the procedure instance remains, and just the window is
  // made anew.
  if (s.printingDialog != HWND{} && g_procedure) return 1;
  if (!g_procedure)
    g_procedure = MakeProcInstance(platform::Export("", &SPRINTDLGPROC).proc, Instance());
  s.printingDialog = CreateDialog(Instance(), MAKEINTRESOURCE(kDlgPrinting), s.owner,
                                  platform::ProcAs<BOOL(HWND, UINT, WPARAM, LPARAM)>(g_procedure));
  if (s.printingDialog != HWND{}) return 1;
  MessageBoxObject box;
  box.Show("Could not create a Cancel dialog box", nullptr, MB_ICONSTOP);
  // Let go here so that a later call starts afresh.
  FreeProcInstance(g_procedure);
  g_procedure = nullptr;
  return 0;
}

void ReleasePrintingDialog() {
  output::OutputState& s = output::State();
  // The window goes first, because its procedure still receives messages while it is destroyed.
  if (s.printingDialog != HWND{}) DestroyWindow(s.printingDialog);
  s.printingDialog = HWND{};
  if (g_procedure) FreeProcInstance(g_procedure);
  g_procedure = nullptr;
}

bool UserCancelled() { return output::State().userCancelled; }

}  // namespace vlrpt

extern "C" BOOL SPRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  vlrpt::output::OutputState& s = vlrpt::output::State();
  switch (message) {
    case WM_INITDIALOG:
      SetWindowText(dialog, "Vantelo Organizer");
      // With Close greyed in the system menu, the user ends the dialog through Cancel.
      EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
      s.userCancelled = false;
      return TRUE;
    case WM_COMMAND:
      // A high word of 0 is a button click; other notifications are left alone.
      if (wParam != IDCANCEL || HIWORD(lParam) != 0) return FALSE;
      s.userCancelled = true;
      // The owner is enabled before the dialog goes, so that activation can return to it.
      if (s.owner != HWND{}) EnableWindow(s.owner, TRUE);
      DestroyWindow(dialog);
      // The procedure instance is not freed here, since this very call runs through it.
      if (s.printingDialog == dialog) s.printingDialog = HWND{};
      if (s.owner != HWND{}) UpdateWindow(s.owner);
      return TRUE;
    default:
      return FALSE;
  }
}
