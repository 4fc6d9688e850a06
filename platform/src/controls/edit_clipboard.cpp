// The edit commands that reach the clipboard (WM_CUT, WM_COPY, WM_PASTE) and WM_CLEAR.
//
// The edit window itself opens the clipboard and becomes the owner of the text it puts
// there (CF_TEXT, lines ended by CR LF). When the clipboard cannot be opened or memory is
// short nothing is copied, a cut keeps the text it could not copy (so nothing is lost), and
// a paste inserts nothing.
#include <cstring>
#include <optional>

#include "controls/edit_state.h"

namespace platform::controls {

namespace {

// Puts CF_TEXT on the clipboard; false when it could not.
bool PutTextOnClipboard(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  char* p = block != HGLOBAL{} ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (block != HGLOBAL{}) GlobalFree(block);
    CloseClipboard();
    return false;
  }
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = 0;
  GlobalUnlock(block);
  bool put = EmptyClipboard() && SetClipboardData(CF_TEXT, block) != HANDLE{};
  if (!put) GlobalFree(block);
  CloseClipboard();
  return put;
}

// The clipboard's CF_TEXT up to its first 0; nullopt when it cannot be opened or holds no
// text.
std::optional<std::string> TextFromClipboard(HWND owner) {
  if (!OpenClipboard(owner)) return std::nullopt;
  std::optional<std::string> text;
  HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  const DWORD size = GlobalSize(block);
  if (const char* p = block != HGLOBAL{} ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    text.emplace(p, strnlen(p, size));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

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
