// Modal dialogs as the user meets them: logged when shown, worked by the responder each time
// the dialog waits, and given the default answers a person would give in the end: Enter
// (the default push button), then Escape, then nothing more.
#include <mutex>
#include <vector>

#include "active_responder.h"
#include "log_store.h"
#include "scripted/ask.h"

namespace platform::user::detail {

namespace {

struct Running {
  HWND dialog;
  uint64_t serial;
};

struct Dialogs {
  std::mutex lock;
  std::vector<Running> running;  // innermost last
};

Dialogs& dialogs() {
  static Dialogs* d = new Dialogs;
  return *d;
}

// The log entry of a running dialog, 0 when it was not shown through DialogShown.
uint64_t SerialOf(HWND dialog, bool remove) {
  Dialogs& d = dialogs();
  std::lock_guard<std::mutex> g(d.lock);
  for (size_t i = d.running.size(); i-- > 0;) {
    if (d.running[i].dialog == dialog) {
      uint64_t serial = d.running[i].serial;
      if (remove) d.running.erase(d.running.begin() + static_cast<ptrdiff_t>(i));
      return serial;
    }
  }
  return 0;
}

std::string TemplateText(LPCSTR name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(LOWORD(reinterpret_cast<uintptr_t>(name)));
  return name;
}

void AddNote(uint64_t serial, const std::string& note) {
  UpdateEntry(serial, [&](LogEntry& e) { e.note += e.note.empty() ? note : "; " + note; });
}

}  // namespace

void DialogShown(HWND owner, LPCSTR templateName, HWND dialog) {
  LogEntry e;
  e.request = Request::Dialog;
  e.owner = owner;
  e.text = TemplateText(templateName);
  e.caption = Dialog(dialog).Caption();
  uint64_t serial = AddEntry(std::move(e));
  Dialogs& d = dialogs();
  std::lock_guard<std::mutex> g(d.lock);
  d.running.push_back({dialog, serial});
}

bool DialogWaits(HWND dialog, int turn) {
  if (!IsWindow(dialog)) return false;
  Dialog view(dialog);
  uint64_t serial = SerialOf(dialog, false);
  // The caption may have been set while the dialog started; log what the user sees.
  std::string caption = view.Caption();
  UpdateEntry(serial, [&](LogEntry& e) { e.caption = caption; });

  ActiveResponder().OnDialog(view, turn);
  if (!view.IsOpen()) return true;
  if (turn == 0) {
    int id = view.DefaultId();
    AddNote(serial, "default button " + std::to_string(id) + " pressed");
    view.Press(id);
    return true;
  }
  if (turn == 1) {
    AddNote(serial, "cancelled");
    view.Press(IDCANCEL);
    return true;
  }
  AddNote(serial, "left without an answer");
  return false;
}

void DialogEnded(HWND dialog, int result) {
  uint64_t serial = SerialOf(dialog, true);
  if (serial) UpdateEntry(serial, [&](LogEntry& e) { e.answer = result; });
}

}  // namespace platform::user::detail
