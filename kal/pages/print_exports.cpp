// The print entries of the control: the print and preview calls that answer fixed results
// (the control prints only through KALMERGEPRINT), the menu commands that run them, the abort
// procedure of a print job and the metafile callback of printed pictures.
#include <cstring>

#include "core/dispatch/command_routines.h"
#include "core/library/library_state.h"
#include "core/resources/param_dialog.h"
#include "core/window/control_window.h"
#include "kal.h"

namespace kal {

int16_t PrintCommand(WindowState*) { return KALPRINT(0, 0); }
int16_t PrintPreviewCommand(WindowState*) { return KALPRINTPREVIEWMODE(0, 0); }
// Printer Setup does nothing.
int16_t PrinterSetupCommand(WindowState*) { return 1; }

}  // namespace kal

using namespace kal;

extern "C" {

int16_t KALPRINT(uint16_t, uint16_t) { return 1; }
int16_t KALSELECTPRINT(uint16_t) { return 0; }
int16_t KALSETPRINTPREVIEW(uint16_t, uint16_t) { return 1; }
int16_t KALPRINTPREVIEW(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) { return 1; }
int16_t KALSETPREVIEW(uint16_t, uint16_t, uint16_t, uint16_t) { return 1; }
int16_t KALPRINTPREVIEWMODE(uint16_t, uint16_t) { return 1; }
int16_t KALMERGEPRINTVB(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                        uint16_t) {
  return 0;
}
int32_t KALMERGEPRINTREP(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                         uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                         uint16_t, uint16_t) {
  return -1;
}

BOOL PRINTPROC(HDC, int16_t) {
  const HWND dialog = Lib().printAbortDialog;
  WindowState* state =
      !!dialog ? DialogState(dialog) : nullptr;
  MSG msg;
  while (!(state && state->printAbort) && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (!!dialog && IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return state && state->printAbort ? 0 : 1;
}

BOOL PRINTABORTPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  LibraryState& lib = Lib();
  switch (message) {
    case WM_INITDIALOG:
      SetFocus(GetDlgItem(dialog, IDCANCEL));
      return FALSE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE)
        lib.printAbortDialog = dialog;
      else if (lib.printAbortDialog == dialog)
        lib.printAbortDialog = HWND{};
      return FALSE;
    case WM_COMMAND:
      if (WindowState* state = DialogState(dialog)) state->printAbort = 1;
      return TRUE;
    default:
      return FALSE;
  }
}

int PRTENUMMETAFILE(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objectCount, LPARAM) {
  if (!record) return 1;
  WORD function = 0;
  std::memcpy(&function, reinterpret_cast<const char*>(record) + sizeof(DWORD), sizeof function);
  // The picture's own window origin would undo the place it is printed at.
  if (function == META_SETWINDOWORG) return 1;
  PlayMetaFileRecord(hdc, handles, record, objectCount > 0 ? static_cast<UINT>(objectCount) : 0);
  return 1;
}

}  // extern "C"
