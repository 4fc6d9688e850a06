// Shared by the dialog tests: a module for templates, and a dialog procedure that records
// what it is sent and acts as each test asks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace dlgtest {

inline HINSTANCE Module() {
  static HINSTANCE m = platform::RegisterModule("DLGTEST.DLL");
  return m;
}

inline void AddTemplate(const char* name, const platform::res::Bytes& bytes) {
  platform::res::AddResource(Module(), platform::res::Name(RT_DIALOG), platform::res::Name(name),
                             bytes);
}

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

struct Proc {
  std::vector<Seen> seen;
  // Answers a message (the dialog procedure's BOOL); unset: FALSE.
  std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> act;
  // WM_COMMAND ids that end the dialog with their id (IDOK and IDCANCEL unless cleared).
  std::vector<WORD> ending{IDOK, IDCANCEL};
  BOOL initAnswer = TRUE;  // WM_INITDIALOG's answer when `act` leaves it

  std::vector<Seen> Of(UINT msg) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.msg == msg) out.push_back(s);
    return out;
  }
};

inline Proc& P() {
  static Proc p;
  return p;
}

inline void ResetProc() { P() = Proc{}; }

inline BOOL RecordingDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  Proc& p = P();
  p.seen.push_back({msg, wParam, lParam});
  if (p.act) {
    if (BOOL r = p.act(dialog, msg, wParam, lParam)) return r;
  }
  if (msg == WM_INITDIALOG) return p.initAnswer;
  if (msg == WM_COMMAND) {
    for (WORD id : p.ending) {
      if (wParam == id) {
        EndDialog(dialog, id);
        return TRUE;
      }
    }
  }
  return FALSE;
}

// A modeless dialog from a built template.
inline HWND Modeless(const platform::res::Bytes& bytes, HWND owner = HWND{}, LPARAM param = 0) {
  return CreateDialogIndirectParam(Module(), bytes.data(), owner, RecordingDlgProc, param);
}

inline MSG Key(HWND target, UINT msg, WPARAM wParam) {
  MSG m{};
  m.hwnd = target;
  m.message = msg;
  m.wParam = wParam;
  return m;
}

// A key as the dialog's loop would hand it to IsDialogMessage: to the focus window.
inline BOOL Press(HWND dialog, WPARAM vk, UINT msg = WM_KEYDOWN) {
  MSG m = Key(GetFocus() != HWND{} ? GetFocus() : dialog, msg, vk);
  return IsDialogMessage(dialog, &m);
}

inline void HoldKey(int vk, bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[vk] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace dlgtest
