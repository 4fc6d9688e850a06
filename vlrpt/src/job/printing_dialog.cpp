// The modeless "Printing..." dialog: a status line and a Cancel button that stays while a
// run formats and prints. Its Cancel only sets the cancel flag; the abort procedures and
// the sheet printing read it.
#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "job/print_job.h"
#include "library.h"
#include "output/output_layer.h"
#include "viewpass/printing.h"
#include "vlos/vlos.h"
#include "vlplatform/resources.h"
#include "vlrpt/print_job.h"

namespace vlrpt {

// Registers a dialog template as a resource, creates the window from it and keeps its handle in
// the shared output state. ShowPrintingDialog finds the template by its id, so AddPrintingDialog
// has to run first. The dialog procedure records a Cancel press in that same state, where
// PRDIDUSERCANCEL reads it, and PRSETSTATUSMESSAGE writes to the window while its handle is set.
void AddPrintingDialog(HINSTANCE instance) {
  platform::res::DialogBuilder d(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                 60, 40, 160, 60, "Printing...");
  d.Font(8, "Helv")
      .Label("", output::kStatusControl, 8, 10, 144, 20, SS_CENTER)
      .DefPushButton("Cancel", IDCANCEL, 55, 38, 50, 14);
  platform::res::AddResource(instance, RT_DIALOG, kPrintingDialog, d.Build());
}

int16_t ShowPrintingDialog() {
  output::OutputState& s = output::State();
  // A dialog still open is kept with its procedure instance; making a second one would lose the
  // handles of the first.
  if (s.printingDialog != HWND{} && s.dialogProc) return 1;
  s.dialogProc = MakeJobProcInstance(&SPRINTDLGPROC, Instance());
  s.printingDialog = CreateDialog(Instance(), MAKEINTRESOURCE(kPrintingDialog),
                                  CopiedPrinterContext().owner,
                                  ProcAs<std::remove_pointer_t<DLGPROC>>(s.dialogProc));
  if (s.printingDialog != HWND{}) return 1;
  MessageBoxObject box;
  box.Show("Could not create a Cancel dialog box", nullptr, MB_ICONSTOP);
  // No window was made to use the instance, so it is freed here and the pointer cleared.
  FreeProcInstance(s.dialogProc);
  s.dialogProc = nullptr;
  return 0;
}

}  // namespace vlrpt

using namespace vlrpt;

extern "C" BOOL SPRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  output::OutputState& s = output::State();
  switch (message) {
    case WM_INITDIALOG:
      SetWindowText(dialog, "Vantelo Organizer");
      EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
      // Only a newly created dialog clears the flag.
      s.cancelled = false;
      return TRUE;
    case WM_COMMAND:
      // The high word of lParam is the notification code; 0 is a button click.
      if (wParam != IDCANCEL || HIWORD(lParam) != 0) return FALSE;
      {
        s.cancelled = true;
        // The parent must be read before DestroyWindow, and enabled before it too, or Windows
        // would activate some other window.
        HWND parent = GetParent(dialog);
        EnableWindow(parent, TRUE);
        DestroyWindow(dialog);
        // The window is gone: nothing may reach it through the stored handle any more.
        if (s.printingDialog == dialog) s.printingDialog = HWND{};
        if (parent != HWND{}) UpdateWindow(parent);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

extern "C" void PRSETSTATUSMESSAGE(const char* format, ...) {
  const HWND dialog = output::State().printingDialog;
  if (dialog == HWND{} || !format) return;
  char text[80];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  SetDlgItemText(dialog, output::kStatusControl, text);
}

extern "C" int16_t PRDIDUSERCANCEL() { return output::State().cancelled ? 1 : 0; }
