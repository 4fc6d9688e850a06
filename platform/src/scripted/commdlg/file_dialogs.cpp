// GetOpenFileName and GetSaveFileName. The dialog opens with the caller's name in its name
// box; the user (the responder) writes a name and presses OK, or cancels. A name the checks
// refuse keeps the dialog open and the user is asked again; without an answer on a later
// try the user gives up (Cancel). OK stores the full name, its parts and the title in the
// caller's record.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg.h"
#include "windows.h"
#include "commdlg_error.h"
#include "dialog_checks.h"
#include "file_name_checks.h"
#include "file_names.h"
#include "scripted/active_responder.h"
#include "scripted/log_store.h"
#include "scripted/owner_disabled.h"

namespace {

using namespace platform;

// The name box of the dialog holds at least this much, so a name too long for the
// caller's buffer can still be typed and then refused with FNERR_BUFFERTOOSMALL.
constexpr size_t kMinNameBox = 4096;
constexpr size_t kMaxNameBox = 0x10000;
// Tries before a user who keeps giving refused names is taken to have cancelled.
constexpr int kMaxTries = 8;

DWORD CheckRecord(const OPENFILENAME* ofn) {
  if (!ofn) return CDERR_INITIALIZATION;
  if (!commdlg::IsRecordSize(ofn->lStructSize, sizeof(OPENFILENAME), 72)) return CDERR_STRUCTSIZE;
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) return CDERR_INITIALIZATION;
  commdlg::Customisation custom;
  custom.hookWanted = ofn->Flags & OFN_ENABLEHOOK;
  custom.hook = reinterpret_cast<const void*>(ofn->lpfnHook);
  custom.templateWanted = ofn->Flags & OFN_ENABLETEMPLATE;
  custom.instance = ofn->hInstance;
  custom.templateName = ofn->lpTemplateName;
  custom.templateHandleWanted = ofn->Flags & OFN_ENABLETEMPLATEHANDLE;
  custom.templateHandle = static_cast<HGLOBAL>(HandleValue(ofn->hInstance));
  return commdlg::CheckCustomisation(custom);
}

void CopyBounded(LPSTR out, size_t size, const std::string& text) {
  if (!out || size == 0) return;
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Stores the accepted name; answers 0 or the FNERR_ code.
DWORD Store(OPENFILENAME& ofn, const OPENFILENAME& shown, const std::string& name) {
  const size_t needed = name.size() + 1;
  if (needed > ofn.nMaxFile) {
    // The first word of the buffer tells the caller the size it needs.
    if (ofn.nMaxFile >= 2) {
      WORD size = static_cast<WORD>(std::min<size_t>(needed, 0xFFFF));
      ofn.lpstrFile[0] = static_cast<char>(size & 0xFF);
      ofn.lpstrFile[1] = static_cast<char>(size >> 8);
    }
    return FNERR_BUFFERTOOSMALL;
  }
  std::memcpy(ofn.lpstrFile, name.c_str(), needed);
  size_t title = commdlg::TitleOffset(name);
  size_t ext = commdlg::ExtensionOffset(name);
  ofn.nFileOffset = static_cast<WORD>(title);
  // No extension: the offset of the ending zero; a name ending in a dot: 0.
  if (ext == std::string::npos) {
    ofn.nFileExtension = static_cast<WORD>(name.size());
  } else {
    ofn.nFileExtension = static_cast<WORD>(ext == name.size() ? 0 : ext);
  }
  CopyBounded(ofn.lpstrFileTitle, ofn.nMaxFileTitle, name.substr(title));
  ofn.nFilterIndex = shown.nFilterIndex;
  ofn.Flags = (ofn.Flags & ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT)) |
              (shown.Flags & OFN_READONLY) |
              (commdlg::ExtensionDiffers(name, ofn.lpstrDefExt) ? OFN_EXTENSIONDIFFERENT : 0);
  return 0;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  if (DWORD error = CheckRecord(ofn)) {
    commdlg::SetError(error);
    return FALSE;
  }
  const size_t boxSize = std::clamp<size_t>(ofn->nMaxFile, kMinNameBox, kMaxNameBox);
  std::string initial(ofn->lpstrFile,
                      strnlen(ofn->lpstrFile, std::min<size_t>(ofn->nMaxFile, boxSize - 1)));
  if (!initial.empty() && commdlg::ClassifyName(initial) == commdlg::NameKind::Invalid &&
      !(ofn->Flags & OFN_NOVALIDATE)) {
    commdlg::SetError(FNERR_INVALIDFILENAME);
    return FALSE;
  }
  const std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");

  user::LogEntry e;
  e.request = save ? user::Request::SaveFileName : user::Request::OpenFileName;
  e.owner = ofn->hwndOwner;
  e.caption = title;
  e.text = initial;
  e.flags = ofn->Flags;
  uint64_t serial = user::detail::AddEntry(std::move(e));
  std::string notes;
  auto note = [&](const std::string& n) { notes += notes.empty() ? n : "; " + n; };

  std::vector<char> box(boxSize, '\0');
  std::memcpy(box.data(), initial.data(), initial.size());
  OPENFILENAME shown{};
  commdlg::ChosenName chosen;
  bool ok = false;
  user::detail::OwnerDisabled modal(ofn->hwndOwner);
  for (int attempt = 0; attempt < kMaxTries && !ok; ++attempt) {
    shown = *ofn;
    shown.lpstrFile = box.data();
    shown.nMaxFile = static_cast<DWORD>(box.size());
    shown.lpstrFileTitle = nullptr;
    shown.nMaxFileTitle = 0;
    user::Responder& r = user::detail::ActiveResponder();
    std::optional<BOOL> answer = save ? r.OnSaveFileName(shown) : r.OnOpenFileName(shown);
    box.back() = '\0';
    // Without an answer the user presses OK on what the dialog shows, the first time; a
    // dialog still open after that is cancelled.
    if (answer ? !*answer : attempt > 0) break;
    chosen = commdlg::CheckChosenName(*ofn, save, std::string(box.data()), title);
    ok = chosen.accepted;
    if (!ok) note(chosen.note);
  }
  std::string shownName(box.data());

  DWORD error = 0;
  if (ok) error = Store(*ofn, shown, chosen.name);
  if (error) note("buffer too small: " + std::to_string(chosen.name.size() + 1) + " bytes needed");
  commdlg::SetError(error);
  const BOOL result = ok && !error;
  user::detail::UpdateEntry(serial, [&](user::LogEntry& entry) {
    entry.text = ok ? chosen.name : shownName;
    entry.answer = result;
    entry.note = notes;
  });
  return result;
}

}  // namespace

extern "C" BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }
extern "C" BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }
