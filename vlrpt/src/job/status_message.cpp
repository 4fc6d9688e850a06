// What the organizer asks of the Printing dialog while a run formats and prints: a status
// line, and whether the user pressed Cancel.
#include <cstdarg>
#include <cstdio>

#include "output/output_layer.h"
#include "viewpass/printing_dialog.h"
#include "vlrpt/print_job.h"

using namespace vlrpt;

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

extern "C" int16_t PRDIDUSERCANCEL() { return UserCancelled() ? 1 : 0; }
