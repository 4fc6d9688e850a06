// A popup menu shown to the user: the responder picks a command, or the menu is dismissed.
#include "active_responder.h"
#include "log_store.h"
#include "scripted/ask.h"

namespace platform::user::detail {

UINT AskPopupMenu(HMENU menu, HWND owner, int x, int y, UINT flags) {
  LogEntry e;
  e.request = Request::PopupMenu;
  e.owner = owner;
  e.flags = flags;
  e.x = x;
  e.y = y;
  uint64_t serial = AddEntry(std::move(e));
  UINT command = ActiveResponder().OnPopupMenu(menu, owner, x, y).value_or(0);
  UpdateEntry(serial, [&](LogEntry& entry) { entry.answer = command; });
  return command;
}

}  // namespace platform::user::detail
