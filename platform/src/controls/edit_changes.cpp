// Changes to an edit control's text: filtered as its styles ask, held to its limit, kept in
// its memory block (refused with EN_ERRSPACE when the block cannot grow), and told to the
// parent with EN_UPDATE then EN_CHANGE.
#include "controls/control_notify.h"
#include "controls/edit_state.h"

namespace platform::controls {

namespace {

// Applies `change`, and undoes it when the block cannot hold the result.
template <class Change>
bool Commit(HWND hwnd, EditState& st, Change change) {
  EditText saved = st.text;
  change(st.text);
  Relayout(hwnd, st);
  if (SyncBlock(st, ReadableText(st))) return true;
  st.text = std::move(saved);
  Relayout(hwnd, st);
  NotifyParent(hwnd, EN_ERRSPACE);
  return false;
}

void Changed(HWND hwnd, EditState& st) {
  st.modified = true;
  st.wantX = -1;
  ShowCaretPosition(hwnd, st);
  Redraw(hwnd, st);
  NotifyParent(hwnd, EN_UPDATE);
  if (!st.gone) NotifyParent(hwnd, EN_CHANGE);
}

// ES_UPPERCASE and ES_LOWERCASE turn every inserted character to that case.
void ApplyCase(LONG_PTR style, std::string& text) {
  if (text.empty()) return;
  if (style & ES_UPPERCASE) AnsiUpperBuff(text.data(), static_cast<UINT>(text.size()));
  if (style & ES_LOWERCASE) AnsiLowerBuff(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

std::string FilterInserted(HWND hwnd, const EditState& st, std::string text) {
  LONG_PTR style = EditStyle(hwnd);
  if (!st.multiline) {
    size_t brk = text.find_first_of("\r\n");
    if (brk != std::string::npos) text.resize(brk);
  }
  ApplyCase(style, text);
  return text;
}

bool UserReplaceRange(HWND hwnd, EditState& st, size_t start, size_t end, const std::string& with,
                      EditText::Run run) {
  std::string insert = FilterInserted(hwnd, st, with);
  const size_t removed = end > start ? end - start : 0;
  const size_t kept = st.text.size() - removed;
  bool cut = false;
  if (kept + insert.size() > st.limit) {
    size_t room = st.limit > kept ? st.limit - kept : 0;
    if (room > 0 && room < insert.size() && insert[room - 1] == '\r' && insert[room] == '\n')
      --room;
    insert.resize(room);
    cut = true;
  }
  if (cut && insert.empty() && removed == 0) {
    NotifyParent(hwnd, EN_MAXTEXT);
    return false;
  }
  if (!Commit(hwnd, st, [&](EditText& t) { t.ReplaceRange(start, end, insert, run); }))
    return false;
  if (cut) NotifyParent(hwnd, EN_MAXTEXT);
  if (!st.gone) Changed(hwnd, st);
  return true;
}

bool UserReplace(HWND hwnd, EditState& st, const std::string& with, EditText::Run run) {
  return UserReplaceRange(hwnd, st, st.text.selStart(), st.text.selEnd(), with, run);
}

bool ResetText(HWND hwnd, EditState& st, std::string text) {
  ApplyCase(EditStyle(hwnd), text);
  if (!Commit(hwnd, st, [&](EditText& t) { t.SetText(std::move(text)); })) return false;
  st.modified = false;
  st.topLine = 0;
  st.xOffset = 0;
  st.wantX = -1;
  ShowCaretPosition(hwnd, st);
  Redraw(hwnd, st);
  return true;
}

bool UndoChange(HWND hwnd, EditState& st) {
  if (!st.text.CanUndo()) return false;
  if (!Commit(hwnd, st, [](EditText& t) { t.Undo(); })) return false;
  Changed(hwnd, st);
  return true;
}

}  // namespace platform::controls
