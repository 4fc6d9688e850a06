// Typing, editing keys and the mouse in an edit control.
#include <algorithm>

#include "controls/combo_internal.h"
#include "controls/edit_state.h"

namespace platform::controls {

namespace {

// GetKeyState returns a short whose sign bit is set while the key is held, so the test ignores the
// toggle bit of keys such as Caps Lock.
bool Down(int key) { return GetKeyState(key) < 0; }

bool ReadOnly(HWND hwnd) { return (EditStyle(hwnd) & ES_READONLY) != 0; }

void Backspace(HWND hwnd, EditState& st) {
  if (st.text.hasSelection()) {
    UserReplace(hwnd, st, "", EditText::Run::Deleting);
  } else if (st.text.caret() > 0) {
    // Prev steps over a CR LF pair as one, so with "a\r\n" and the caret at 3 the range is 1..3
    // and no lone CR is left behind.
    UserReplaceRange(hwnd, st, st.text.Prev(st.text.caret()), st.text.caret(), "",
                     EditText::Run::Deleting);
  }
}

void DeleteForward(HWND hwnd, EditState& st) {
  if (st.text.hasSelection()) {
    UserReplace(hwnd, st, "", EditText::Run::Deleting);
  } else if (st.text.caret() < st.text.size()) {
    UserReplaceRange(hwnd, st, st.text.caret(), st.text.Next(st.text.caret()), "",
                     EditText::Run::Deleting);
  }
}

// The keys a combo box's field leaves to its combo box.
bool ForComboBox(HWND hwnd, WPARAM key) {
  // The arrow, page and F4 keys go to the combo box in every state, but Enter and Escape only
  // while its list is dropped.
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_F4:
      return true;
    case VK_RETURN:
    case VK_ESCAPE:
      return ComboDropped(GetParent(hwnd));
    default:
      return false;
  }
}

bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

}  // namespace

// The clipboard characters are handled ahead of the read-only test, which lets Ctrl+C work in an
// edit that takes no typing. Undo changes the text, so it makes the test itself.
void EditChar(HWND hwnd, EditState& st, WPARAM ch) {
  switch (ch) {
    case 3:  // Ctrl+C
      EditCopy(hwnd, st);
      return;
    case 22:  // Ctrl+V
      EditPaste(hwnd, st);
      return;
    case 24:  // Ctrl+X
      EditCut(hwnd, st);
      return;
    case 26:  // Ctrl+Z
      if (!ReadOnly(hwnd)) UndoChange(hwnd, st);
      return;
    default:
      break;
  }
  // The text is kept in single bytes. A larger code would lose its high bits in the cast below and
  // insert some other character.
  if (ch > 0xFF) return;
  if (ReadOnly(hwnd)) {
    // Only input that would have changed the text beeps; other control characters are dropped
    // silently.
    if (ch >= ' ' || ch == VK_BACK) MessageBeep(0);
    return;
  }
  if (ch == VK_BACK) {
    Backspace(hwnd, st);
  } else if (ch == '\r' || ch == '\n') {
    // Enter and Ctrl+Enter start a new line; a single-line edit has none to start.
    if (st.multiline) UserReplace(hwnd, st, "\r\n", EditText::Run::Typing);
  } else if (ch == '\t') {
    if (st.multiline) UserReplace(hwnd, st, "\t", EditText::Run::Typing);
  } else if (ch >= ' ') {
    UserReplace(hwnd, st, std::string(1, static_cast<char>(ch)), EditText::Run::Typing);
  }
}

void EditKeyDown(HWND hwnd, EditState& st, WPARAM key) {
  if (st.inCombo && ForComboBox(hwnd, key)) {
    HWND combo = GetParent(hwnd);
    if (combo != HWND{}) SendMessage(combo, WM_KEYDOWN, key, 0);
    return;
  }
  const bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL);
  EditText& t = st.text;
  const size_t caret = t.caret();
  const size_t line = st.layout.LineOf(caret);
  size_t to = caret;
  bool keepColumn = false;
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses a selection to its near end: with 2..5
      // selected, Left gives 2 and Right gives 5, even with Ctrl held.
      to = t.hasSelection() && !shift ? t.selStart() : ctrl ? t.WordStart(caret) : t.Prev(caret);
      break;
    case VK_RIGHT:
      to = t.hasSelection() && !shift ? t.selEnd() : ctrl ? t.WordEnd(caret) : t.Next(caret);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      // On a single line Up and Down act as Left and Right. The page keys leave the caret in
      // place, yet still reach Select below and so drop a selection unless Shift is held.
      if (!st.multiline) {
        if (key == VK_UP) to = t.Prev(caret);
        if (key == VK_DOWN) to = t.Next(caret);
        break;
      }
      // A page is one line less than the window shows, so a line of context remains: 10 visible
      // lines give a step of 9. It is signed because the steps upward are negative.
      const long long page = static_cast<long long>(std::max<size_t>(1, VisibleLines(st) - 1));
      long long step = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
      long long last = static_cast<long long>(st.layout.Count()) - 1;
      long long target = std::clamp(static_cast<long long>(line) + step, 0LL, last);
      if (key == VK_PRIOR || key == VK_NEXT) {
        long long top = std::clamp(static_cast<long long>(st.topLine) + step, 0LL, last);
        // The view moves by the same step as the caret, which keeps the caret on about the same
        // row; ShowCaretPosition then corrects what clamping upset.
        st.topLine = static_cast<size_t>(top);
      }
      // The column is taken only at the first vertical move. Passing through a short line
      // therefore doesn't lose it, and any other movement resets it to -1.
      if (st.wantX < 0) st.wantX = XOfPosition(st, caret);
      to = PositionInLine(st, static_cast<size_t>(target), st.wantX);
      keepColumn = true;
      break;
    }
    case VK_HOME:
      to = ctrl ? 0 : st.layout.Line(line).start;
      break;
    case VK_END:
      to = ctrl ? t.size() : st.layout.Line(line).start + st.layout.Line(line).length;
      break;
    case VK_DELETE:
      if (ReadOnly(hwnd)) return;
      if (shift)
        EditCut(hwnd, st);
      else
        DeleteForward(hwnd, st);
      return;
    case VK_INSERT:
      if (ctrl) EditCopy(hwnd, st);
      if (shift && !ctrl) EditPaste(hwnd, st);
      return;
    default:
      return;
  }
  // With Shift the anchor stays and the selection grows or shrinks at the caret; without it both
  // ends meet at the new position.
  t.Select(shift ? t.anchor() : to, to);
  if (!keepColumn) st.wantX = -1;
  ShowCaretPosition(hwnd, st);
  Redraw(hwnd, st);
}

void EditMouse(HWND hwnd, EditState& st, UINT msg, WPARAM keys, LPARAM lParam) {
  EditText& t = st.text;
  const POINT p = MAKEPOINT(lParam);
  switch (msg) {
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus sends its messages before it returns, and their handlers can run code that ends
      // this control, so the state is checked before further use.
      if (st.gone) return;
      size_t at = PositionAt(st, p);
      t.Select((keys & MK_SHIFT) ? t.anchor() : at, at);
      SetCapture(hwnd);
      st.tracking = true;
      break;
    }
    case WM_MOUSEMOVE:
      if (!st.tracking) return;
      // With the mouse captured, moves outside the window arrive too. A point above the format
      // rectangle maps to the line before the top one, so ShowCaretPosition scrolls up by one line
      // for such a move.
      t.Select(t.anchor(), PositionAt(st, p));
      break;
    case WM_LBUTTONUP:
      if (!st.tracking) return;
      st.tracking = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return;
    case WM_LBUTTONDBLCLK: {
      // The word under the pointer.
      const std::string& s = t.text();
      // In "ab cd" a double click at position 1 selects 0..2, without the blank that follows.
      // Between two blanks neither loop moves and the selection is empty.
      size_t at = PositionAt(st, p), from = at, to = at;
      while (from > 0 && IsWordChar(s[from - 1])) --from;
      while (to < s.size() && IsWordChar(s[to])) ++to;
      t.Select(from, to);
      break;
    }
    default:
      return;
  }
  st.wantX = -1;
  ShowCaretPosition(hwnd, st);
  Redraw(hwnd, st);
}

}  // namespace platform::controls
