// The user, as tests script them. Every message box, modal dialog, common dialog, popup
// menu and help call asks the current responder and is logged with its texts. Without a
// responder (or where it takes the default) a message box answers its default button, a
// modal dialog its default push button, a common dialog OK with what it was given, and a
// popup menu is dismissed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commdlg.h"
#include "windows.h"

namespace platform::user {

enum class Request {
  MessageBox,
  Dialog,  // a modal dialog (DialogBox and its kin)
  ChooseColor,
  PrintDlg,
  OpenFileName,
  SaveFileName,
  PopupMenu,
  WinHelp,
  DeviceMode,  // a printer driver's own setup dialog (ExtDeviceMode with DM_PROMPT)
};

struct LogEntry {
  Request request = Request::MessageBox;
  HWND owner{};
  std::string caption;  // box or dialog caption, common dialog title, help file
  std::string text;     // box text, dialog template name ("#id" for a number), device name,
                        // the file name chosen (or shown, when cancelled), a help key
  uint32_t flags = 0;   // MB_, CC_, PD_, OFN_ or TPM_ flags; the HELP_ command
  intptr_t data = 0;    // WinHelp data; the colour chosen by ChooseColor; 0 elsewhere
  intptr_t answer = 0;  // button id, dialog result, TRUE/FALSE, chosen command (0 none)
  int x = 0, y = 0;     // where a popup menu was shown
  std::string note;     // why an answer was not the responder's: a refused answer, a
                        // failed check ("" when the responder's answer was taken as given)
};

VLPLATFORM_API const std::vector<LogEntry>& Log();
VLPLATFORM_API void ClearLog();
// Entries of one kind, in order.
VLPLATFORM_API std::vector<LogEntry> LogOf(Request request);

// A modal dialog as the user sees it: controls found by id and worked as a person would.
class VLPLATFORM_API Dialog {
 public:
  explicit Dialog(HWND dialog) : hwnd_(dialog) {}
  HWND hwnd() const { return hwnd_; }
  bool IsOpen() const;
  std::string Caption() const;
  HWND Item(int id) const;
  std::string Text(int id) const;
  // Types into an edit control, or a combo box's edit: selects all and replaces it, so the
  // control notifies its parent as typing does.
  void SetText(int id, const std::string& text);
  // Check boxes and radio buttons: clicks until the state is reached.
  bool Checked(int id) const;
  void Check(int id, bool on = true);
  // List and combo boxes: selects the item and notifies as a click would (LBN_/CBN_SELCHANGE).
  void Select(int id, int index);
  bool Select(int id, const std::string& text);
  int Selected(int id) const;
  // Clicks a button: BN_CLICKED to its parent. Pressing IDCANCEL is also the Escape key.
  void Press(int id);
  // The control that would answer Enter: the default push button's id (DM_GETDEFID).
  int DefaultId() const;

 private:
  HWND hwnd_;
};

// Answers requests. Every member may leave the answer to the default (nullopt, or for
// OnDialog by not closing the dialog).
class VLPLATFORM_API Responder {
 public:
  virtual ~Responder() = default;
  virtual std::optional<int> OnMessageBox(HWND owner, const std::string& text,
                                          const std::string& caption, UINT type);
  // Called when a modal dialog is shown and waits for the user (its queue is empty); `turn`
  // counts the calls for this dialog from 0. A dialog still open after turn 0 gets its
  // default push button pressed, after turn 1 Cancel, and after that it ends with -1.
  virtual void OnDialog(Dialog& dialog, int turn);
  // Common dialogs: the responder fills the record as the user's choice and answers TRUE
  // (OK) or FALSE (Cancel). It works on a copy: for the file dialogs lpstrFile points to a
  // buffer of nMaxFile bytes holding the name shown, where the chosen name is written (the
  // dialog then checks it and stores it in the caller's buffer); for PrintDlg hDevMode and
  // hDevNames are blocks of the printer shown, which the responder may change; ChooseColor's
  // lpCustColors points to a copy of the 16 custom colours.
  virtual std::optional<BOOL> OnChooseColor(CHOOSECOLOR& cc);
  virtual std::optional<BOOL> OnPrintDlg(PRINTDLG& pd);
  virtual std::optional<BOOL> OnOpenFileName(OPENFILENAME& ofn);
  virtual std::optional<BOOL> OnSaveFileName(OPENFILENAME& ofn);
  // The command id picked from the menu, 0 to dismiss it.
  virtual std::optional<UINT> OnPopupMenu(HMENU menu, HWND owner, int x, int y);
  // A printer driver's setup dialog over the device mode it shows: IDOK or IDCANCEL.
  virtual std::optional<int> OnDeviceMode(HWND owner, const std::string& device, DEVMODE& dm);
};

// Installs a responder (not owned); null goes back to the defaults.
VLPLATFORM_API void SetResponder(Responder* responder);
VLPLATFORM_API Responder* CurrentResponder();

// A responder that takes prepared answers in order, one list per kind of request; a
// request whose list is empty gets the default.
class VLPLATFORM_API Script : public Responder {
 public:
  Script& Box(int answer);
  Script& Dialog(std::function<void(user::Dialog&)> act);
  Script& Color(std::optional<COLORREF> chosen);  // nullopt: Cancel
  Script& Print(std::function<BOOL(PRINTDLG&)> act);
  Script& OpenFile(std::optional<std::string> chosen);
  Script& SaveFile(std::optional<std::string> chosen);
  Script& Menu(UINT command);
  Script& DeviceMode(std::function<int(DEVMODE&)> act);
  // Answers not yet taken.
  size_t Pending() const;

  std::optional<int> OnMessageBox(HWND, const std::string&, const std::string&, UINT) override;
  void OnDialog(user::Dialog& dialog, int turn) override;
  std::optional<BOOL> OnChooseColor(CHOOSECOLOR& cc) override;
  std::optional<BOOL> OnPrintDlg(PRINTDLG& pd) override;
  std::optional<BOOL> OnOpenFileName(OPENFILENAME& ofn) override;
  std::optional<BOOL> OnSaveFileName(OPENFILENAME& ofn) override;
  std::optional<UINT> OnPopupMenu(HMENU, HWND, int, int) override;
  std::optional<int> OnDeviceMode(HWND, const std::string&, DEVMODE&) override;

 private:
  std::vector<int> boxes_;
  std::vector<std::function<void(user::Dialog&)>> dialogs_;
  std::vector<std::optional<COLORREF>> colors_;
  std::vector<std::function<BOOL(PRINTDLG&)>> prints_;
  std::vector<std::optional<std::string>> opens_;
  std::vector<std::optional<std::string>> saves_;
  std::vector<UINT> menus_;
  std::vector<std::function<int(DEVMODE&)>> devModes_;
};

// Installs a responder for the lifetime of a scope.
class ScopedResponder {
 public:
  explicit ScopedResponder(Responder& r) : previous_(CurrentResponder()) { SetResponder(&r); }
  ~ScopedResponder() { SetResponder(previous_); }
  ScopedResponder(const ScopedResponder&) = delete;
  ScopedResponder& operator=(const ScopedResponder&) = delete;

 private:
  Responder* previous_;
};

}  // namespace platform::user
