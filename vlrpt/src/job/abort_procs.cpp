// The abort procedures: while a run formats or prints they let the organizer's waiting
// messages through, so the user can press Cancel in the Printing dialog.
#include "output/output_layer.h"
#include "vlrpt/print_job.h"

namespace vlrpt {

namespace {

// Dispatches waiting messages until there is none, the user cancelled, or a paint message
// comes (it is taken off the queue and left for later). 1 when not cancelled.
int16_t LetMessagesThrough() {
  output::OutputState& s = output::State();
  MSG msg;
  while (!s.userCancelled && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_PAINT) break;
    // The Cancel press may close the dialog: its handle is read anew for every message.
    if (s.printingDialog != HWND{} && IsDialogMessage(s.printingDialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return s.userCancelled ? 0 : 1;
}

}  // namespace

}  // namespace vlrpt

extern "C" BOOL SPRINTABORTPROC(HDC, int code) {
  // Only "no error" and "out of disk, waiting" let the job go on.
  if (code != 0 && code != SP_OUTOFDISK) return FALSE;
  return vlrpt::LetMessagesThrough();
}

extern "C" int16_t PRFORMATABORTPROC() { return vlrpt::LetMessagesThrough(); }
