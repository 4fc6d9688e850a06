// A responder of prepared answers: one queue per kind of request, each answer used once, in
// order; a request whose queue is empty gets the default.
#include <algorithm>
#include <cstring>

#include "vlplatform/user.h"

namespace platform::user {

namespace {

template <class T>
bool TakeFront(std::vector<T>& queue, T& out) {
  if (queue.empty()) return false;
  out = std::move(queue.front());
  queue.erase(queue.begin());
  return true;
}

// Writes a chosen name into the responder's copy of the record, as typing it into the
// dialog's name box would (the box holds at most nMaxFile - 1 characters).
BOOL ChooseFile(OPENFILENAME& ofn, const std::optional<std::string>& chosen) {
  if (!chosen) return FALSE;
  if (ofn.lpstrFile && ofn.nMaxFile > 0) {
    size_t n = std::min<size_t>(chosen->size(), ofn.nMaxFile - 1);
    std::memcpy(ofn.lpstrFile, chosen->data(), n);
    ofn.lpstrFile[n] = '\0';
  }
  return TRUE;
}

}  // namespace

Script& Script::Box(int answer) {
  boxes_.push_back(answer);
  return *this;
}
Script& Script::Dialog(std::function<void(user::Dialog&)> act) {
  dialogs_.push_back(std::move(act));
  return *this;
}
Script& Script::Color(std::optional<COLORREF> chosen) {
  colors_.push_back(chosen);
  return *this;
}
Script& Script::Print(std::function<BOOL(PRINTDLG&)> act) {
  prints_.push_back(std::move(act));
  return *this;
}
Script& Script::OpenFile(std::optional<std::string> chosen) {
  opens_.push_back(std::move(chosen));
  return *this;
}
Script& Script::SaveFile(std::optional<std::string> chosen) {
  saves_.push_back(std::move(chosen));
  return *this;
}
Script& Script::Menu(UINT command) {
  menus_.push_back(command);
  return *this;
}
Script& Script::DeviceMode(std::function<int(DEVMODE&)> act) {
  devModes_.push_back(std::move(act));
  return *this;
}

size_t Script::Pending() const {
  return boxes_.size() + dialogs_.size() + colors_.size() + prints_.size() + opens_.size() +
         saves_.size() + menus_.size() + devModes_.size();
}

std::optional<int> Script::OnMessageBox(HWND, const std::string&, const std::string&, UINT) {
  int answer;
  if (!TakeFront(boxes_, answer)) return std::nullopt;
  return answer;
}

// One prepared action per dialog, taken when the dialog first waits for the user; later
// turns are left to the default policy.
void Script::OnDialog(user::Dialog& dialog, int turn) {
  if (turn != 0) return;
  std::function<void(user::Dialog&)> act;
  if (TakeFront(dialogs_, act) && act) act(dialog);
}

std::optional<BOOL> Script::OnChooseColor(CHOOSECOLOR& cc) {
  std::optional<COLORREF> chosen;
  if (!TakeFront(colors_, chosen)) return std::nullopt;
  if (!chosen) return FALSE;
  cc.rgbResult = *chosen;
  return TRUE;
}

std::optional<BOOL> Script::OnPrintDlg(PRINTDLG& pd) {
  std::function<BOOL(PRINTDLG&)> act;
  if (!TakeFront(prints_, act)) return std::nullopt;
  return act ? act(pd) : TRUE;
}

std::optional<BOOL> Script::OnOpenFileName(OPENFILENAME& ofn) {
  std::optional<std::string> chosen;
  if (!TakeFront(opens_, chosen)) return std::nullopt;
  return ChooseFile(ofn, chosen);
}

std::optional<BOOL> Script::OnSaveFileName(OPENFILENAME& ofn) {
  std::optional<std::string> chosen;
  if (!TakeFront(saves_, chosen)) return std::nullopt;
  return ChooseFile(ofn, chosen);
}

std::optional<UINT> Script::OnPopupMenu(HMENU, HWND, int, int) {
  UINT command;
  if (!TakeFront(menus_, command)) return std::nullopt;
  return command;
}

std::optional<int> Script::OnDeviceMode(HWND, const std::string&, DEVMODE& dm) {
  std::function<int(DEVMODE&)> act;
  if (!TakeFront(devModes_, act)) return std::nullopt;
  return act ? act(dm) : IDOK;
}

}  // namespace platform::user
