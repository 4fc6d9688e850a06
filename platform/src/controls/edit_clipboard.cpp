// The edit commands that reach the clipboard (WM_CUT, WM_COPY, WM_PASTE) and WM_CLEAR.
//
// The clipboard comes with the GDI work. Until then it cannot be opened here, and the
// commands behave as Windows' do when OpenClipboard fails: nothing is copied, a cut keeps
// the text it could not copy (so nothing is lost), a paste inserts nothing.
#include <optional>

#include "controls/edit_state.h"

namespace platform::controls {

namespace {

// Puts CF_TEXT on the clipboard; false when the clipboard cannot be opened.
bool PutTextOnClipboard(HWND /*owner*/, const std::string& /*text*/) { return false; }

// The clipboard's CF_TEXT; nullopt when it cannot be opened or holds no text.
std::optional<std::string> TextFromClipboard(HWND /*owner*/) { return std::nullopt; }

bool ReadOnly(HWND hwnd) { return (EditStyle(hwnd) & ES_READONLY) != 0; }

std::string Selected(const EditState& st) {
  return st.text.text().substr(st.text.selStart(), st.text.selEnd() - st.text.selStart());
}

}  // namespace

void EditCopy(HWND hwnd, EditState& st) {
  // A password is never copied out of its edit.
  if (!st.text.hasSelection() || st.passwordChar) return;
  PutTextOnClipboard(hwnd, Selected(st));
}

void EditCut(HWND hwnd, EditState& st) {
  if (ReadOnly(hwnd) || !st.text.hasSelection() || st.passwordChar) return;
  if (PutTextOnClipboard(hwnd, Selected(st))) UserReplace(hwnd, st, "", EditText::Run::None);
}

void EditPaste(HWND hwnd, EditState& st) {
  if (ReadOnly(hwnd)) return;
  std::optional<std::string> text = TextFromClipboard(hwnd);
  if (text) UserReplace(hwnd, st, *text, EditText::Run::None);
}

void EditClear(HWND hwnd, EditState& st) {
  if (ReadOnly(hwnd) || !st.text.hasSelection()) return;
  UserReplace(hwnd, st, "", EditText::Run::None);
}

}  // namespace platform::controls
