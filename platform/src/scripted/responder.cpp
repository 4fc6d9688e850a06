// The responder's defaults (every answer left to the request) and the installed responder.
#include <atomic>

#include "active_responder.h"

namespace platform::user {

namespace {

// Atomic, so one thread can install a responder while others make requests. The pointer is not
// owned.
std::atomic<Responder*> installed{nullptr};

}  // namespace

std::optional<int> Responder::OnMessageBox(HWND, const std::string&, const std::string&, UINT) {
  return std::nullopt;
}
// Doing nothing leaves the dialog open, so DialogWaits goes on to its default button, then to
// cancel.
void Responder::OnDialog(Dialog&, int) {}
std::optional<BOOL> Responder::OnChooseColor(CHOOSECOLOR&) { return std::nullopt; }
std::optional<BOOL> Responder::OnPrintDlg(PRINTDLG&) { return std::nullopt; }
std::optional<BOOL> Responder::OnOpenFileName(OPENFILENAME&) { return std::nullopt; }
std::optional<BOOL> Responder::OnSaveFileName(OPENFILENAME&) { return std::nullopt; }
std::optional<UINT> Responder::OnPopupMenu(HMENU, HWND, int, int) { return std::nullopt; }
std::optional<int> Responder::OnDeviceMode(HWND, const std::string&, DEVMODE&) {
  return std::nullopt;
}

// Null brings back the defaults.
void SetResponder(Responder* responder) { installed.store(responder); }

Responder* CurrentResponder() { return installed.load(); }

namespace detail {

Responder& ActiveResponder() {
  static Responder* defaults = new Responder;
  // Loaded once, so the pointer tested is the one used even if another thread replaces it in
  // between.
  Responder* r = installed.load();
  return r ? *r : *defaults;
}

}  // namespace detail

}  // namespace platform::user
