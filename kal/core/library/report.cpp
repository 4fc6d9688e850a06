// Error reporting: a message box with the text of a message code, or the recorded last
// message when the window (or the library default) asks for recording; the fatal-error exit;
// the host's access to the last message.
#include "core/library/report.h"

#include <cstdlib>

#include "kal.h"
#include "core/library/library_state.h"
#include "core/window/window_state.h"

namespace kal {

namespace {

constexpr uint32_t kRecordMessages = 0x0004;  // window flag: record instead of showing

}  // namespace

int16_t ReportError(WindowState* state, int16_t code, const char* tag) {
  LibraryState& lib = Lib();
  HWND owner{};
  bool record;
  if (state) {
    if (state->hWnd != HWND{} && IsWindowVisible(state->hWnd)) owner = state->hWnd;
    record = (state->flags & kRecordMessages) != 0;
  } else {
    record = (lib.defaultFlags & kRecordMessages) != 0;
  }
  if (record) {
    lib.lastMessageCode = code;
    lstrcpyn(lib.lastMessageTag, tag ? tag : "", sizeof lib.lastMessageTag);
  } else {
    // Every caller passes a code of the table; a code without text shows an empty box.
    const char* text =
        code >= 0 && code < kMessageSlots && lib.messageTexts[code] ? lib.messageTexts[code] : "";
    MessageBox(owner, text, tag ? tag : "Error", MB_OK);
  }
  return 0;
}

[[noreturn]] void FatalError(const char* text) {
  if (text && *text) MessageBox(HWND{}, text, "Fatal Error", MB_OK);
  OutputDebugString("VLKAL16: abnormal program termination\r\n");
  // Ends at once: no control window is closed and no exit handler runs.
  std::_Exit(3);
}

}  // namespace kal

extern "C" {

int16_t KALGETLASTMESSAGE(char* message, char* tag) {
  kal::LibraryState& lib = kal::Lib();
  int16_t code = lib.lastMessageCode;
  if (message) {
    const char* text = code >= 0 && code < kal::kMessageSlots ? lib.messageTexts[code] : nullptr;
    lstrcpyn(message, text ? text : "", 80);
  }
  if (tag) lstrcpyn(tag, lib.lastMessageTag, sizeof lib.lastMessageTag);
  return code;
}

int16_t KALRESETLASTMESSAGE() {
  kal::LibraryState& lib = kal::Lib();
  lib.lastMessageCode = 0;
  lib.lastMessageTag[0] = 0;
  return 1;
}

}  // extern "C"
