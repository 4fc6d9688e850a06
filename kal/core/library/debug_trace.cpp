// Diagnostic lines for the "DBWin" debug-output window, or a message box when none is open.
#include <cstdarg>

#include "core/library/report.h"
#include "windows.h"

namespace kal {

namespace {

constexpr int kTraceLength = 299;  // characters of one trace line

}  // namespace

int16_t DebugTrace(const char* format, ...) {
  // wvsprintf writes at most 1024 bytes; the line keeps the first 299 characters and room
  // for CR LF.
  char formatted[1024];
  formatted[0] = 0;
  if (format) {
    va_list args;
    va_start(args, format);
    wvsprintf(formatted, format, args);
    va_end(args);
  }
  char line[kTraceLength + 3];
  lstrcpyn(line, formatted, kTraceLength + 1);

  HWND dbwin = FindWindow("DBWin", nullptr);
  if (dbwin == HWND{}) {
    MessageBox(HWND{}, line, nullptr, MB_OK);
    return 1;
  }
  HWND edit = GetWindow(dbwin, GW_CHILD);
  if (edit == HWND{}) return 1;
  lstrcat(line, "\r\n");
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0x7FFF, 0x7FFF));
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line));
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0x7FFF, 0x7FFF));
  return 1;
}

}  // namespace kal
