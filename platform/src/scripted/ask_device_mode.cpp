// A printer driver's own setup dialog: the user changes the device mode and answers OK, or
// cancels and leaves it as it was. Without an answer the dialog is left with OK.
#include "active_responder.h"
#include "log_store.h"
#include "owner_disabled.h"
#include "scripted/ask.h"

namespace platform::user::detail {

int AskDeviceMode(HWND owner, const std::string& device, DEVMODE& dm) {
  LogEntry e;
  e.request = Request::DeviceMode;
  e.owner = owner;
  e.text = device;
  uint64_t serial = AddEntry(std::move(e));

  DEVMODE shown = dm;
  std::optional<int> answer;
  {
    OwnerDisabled modal(owner);
    answer = ActiveResponder().OnDeviceMode(owner, device, shown);
  }
  int result = IDOK;
  std::string note;
  if (answer && *answer != IDOK && *answer != IDCANCEL) {
    note = "answer " + std::to_string(*answer) + " refused: the dialog has only OK and Cancel";
  } else if (answer) {
    result = *answer;
  }
  if (result == IDOK) dm = shown;
  UpdateEntry(serial, [&](LogEntry& entry) {
    entry.answer = result;
    entry.note = note;
  });
  return result;
}

}  // namespace platform::user::detail
