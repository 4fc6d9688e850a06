// The EM_ messages of the "Edit" class.
#include <algorithm>
#include <cstring>

#include "controls/edit_state.h"

namespace platform::controls {

namespace {

// EM_LIMITTEXT 0: as much as a 16-bit edit holds.
constexpr size_t kLargestLimit = 0xFFFF;

// Message parameters carry 16-bit values, so 0xFFFF has to come out as -1 and not as 65535.
int16_t Signed(WORD w) { return static_cast<int16_t>(w); }

// Unselected characters on the lines the selection touches (EM_LINELENGTH with -1).
size_t UnselectedOnSelectedLines(const EditState& st) {
  // With the line "hello" and 1..3 selected, one character lies before the selection and two after
  // it, so the answer is 3. Lines wholly inside the selection add nothing.
  const EditLine& first = st.layout.Line(st.layout.LineOf(st.text.selStart()));
  const EditLine& last = st.layout.Line(st.layout.LineOf(st.text.selEnd()));
  size_t lastEnd = last.start + last.length;
  return (st.text.selStart() - first.start) +
         (lastEnd > st.text.selEnd() ? lastEnd - st.text.selEnd() : 0);
}

// A nonzero noScroll moves only the system caret and leaves the view where it is; zero scrolls
// until the caret shows.
void SetSelection(HWND hwnd, EditState& st, WPARAM noScroll, LPARAM lParam) {
  const int start = Signed(LOWORD(lParam));
  const int end = Signed(HIWORD(lParam));
  const size_t size = st.text.size();
  if (start == -1) {
    st.text.Select(st.text.caret(), st.text.caret());  // -1 removes the selection
  } else {
    // Positions count as 16-bit unsigned words; an end of -1 means the end of the text.
    size_t from = LOWORD(lParam);
    // The whole word is compared as signed but used as unsigned, so 0 and -1 select everything
    // while 40000 remains a position. Select clamps whatever lies past the end.
    size_t to = end == -1 ? size : HIWORD(lParam);
    st.text.Select(from, to);
  }
  st.wantX = -1;
  if (noScroll)
    PlaceCaret(hwnd, st);
  else
    ShowCaretPosition(hwnd, st);
  Redraw(hwnd, st);
}

LRESULT GetLine(const EditState& st, WPARAM lineParam, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer) return 0;
  WORD room = 0;
  // The caller passes the buffer's capacity in its first word, which must be read before the text
  // overwrites it. The copy avoids assuming that the buffer is aligned for a WORD.
  memcpy(&room, buffer, sizeof room);
  size_t line = st.multiline ? lineParam : 0;
  if (line >= st.layout.Count()) return 0;
  const EditLine& l = st.layout.Line(line);
  size_t n = std::min<size_t>(room, l.length);
  // No terminating zero is written; the caller has to go by the returned count.
  memcpy(buffer, st.text.text().data() + l.start, n);
  return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT EditMessage(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case EM_GETSEL:
      // Both positions are cut to 16 bits, the start in the low word and the end in the high one,
      // with no regard to which of them is the caret.
      return MAKELRESULT(st.text.selStart(), st.text.selEnd());
    case EM_SETSEL:
      SetSelection(hwnd, st, wParam, lParam);
      return TRUE;
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = st.formatRect;
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP: {
      if (!st.multiline) return 0;
      if (auto* r = reinterpret_cast<const RECT*>(lParam)) {
        st.formatRect = *r;
        st.formatRectSet = true;
      } else {
        // A null rectangle gives up the program's own one, and Relayout then takes the client area
        // again.
        st.formatRectSet = false;
      }
      // A new width can change where lines wrap, so the layout is rebuilt before the caret is
      // placed by it.
      Relayout(hwnd, st);
      ShowCaretPosition(hwnd, st);
      if (msg == EM_SETRECT) Redraw(hwnd, st);
      return 0;
    }
    case EM_SCROLL: {
      if (!st.multiline) return FALSE;
      size_t before = st.topLine;
      long long page = static_cast<long long>(std::max<size_t>(1, VisibleLines(st) - 1));
      long long step = wParam == SB_LINEUP     ? -1
                       : wParam == SB_LINEDOWN ? 1
                       : wParam == SB_PAGEUP   ? -page
                       : wParam == SB_PAGEDOWN ? page
                                               : 0;
      ScrollBy(hwnd, st, step, 0);
      long long moved = static_cast<long long>(st.topLine) - static_cast<long long>(before);
      return MAKELRESULT(static_cast<WORD>(moved), TRUE);
    }
    case EM_LINESCROLL:
      // lParam: lines down in the low word, characters right in the high word.
      if (!st.multiline) return FALSE;
      ScrollBy(hwnd, st, Signed(LOWORD(lParam)), Signed(HIWORD(lParam)));
      return TRUE;
    case EM_GETMODIFY:
      return st.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      st.modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return st.multiline ? static_cast<LRESULT>(st.layout.Count()) : 1;
    case EM_LINEINDEX: {
      int line = Signed(wParam);
      // Here -1 asks for the line of the caret, whereas EM_LINEFROMCHAR takes -1 as the start of
      // the selection.
      if (line == -1) line = static_cast<int>(st.layout.LineOf(st.text.caret()));
      if (line < 0 || static_cast<size_t>(line) >= st.layout.Count()) return -1;
      return static_cast<LRESULT>(st.layout.Line(static_cast<size_t>(line)).start);
    }
    case EM_SETHANDLE: {
      std::string text;
      HLOCAL given = static_cast<HLOCAL>(wParam);
      // The text is read out before the handle is adopted, so an unreadable block leaves both the
      // old block and the old text in place.
      if (given == st.block || !ReadBlock(given, text)) return 0;
      // The previous block stays the program's to free, as Windows asks of it.
      st.block = given;
      ResetText(hwnd, st, std::move(text));
      return 0;
    }
    case EM_GETHANDLE:
      return HandleValue(st.block);
    case EM_GETTHUMB:
      return VerticalThumb(st);
    case EM_LINELENGTH: {
      int at = Signed(wParam);
      if (at == -1) return static_cast<LRESULT>(UnselectedOnSelectedLines(st));
      if (!st.multiline) return static_cast<LRESULT>(st.text.size());
      // Negative positions count as 0 and those past the end as the end, so LineOf is asked only
      // about positions within the text.
      size_t pos = std::min<size_t>(static_cast<size_t>(std::max(at, 0)), st.text.size());
      return static_cast<LRESULT>(st.layout.Line(st.layout.LineOf(pos)).length);
    }
    case EM_REPLACESEL: {
      auto text = reinterpret_cast<LPCSTR>(lParam);
      // Run::None keeps the replacement out of a typing run, so it is undone on its own. A null
      // pointer counts as empty text, which deletes the selection.
      UserReplace(hwnd, st, text ? text : "", EditText::Run::None);
      return 0;
    }
    case EM_GETLINE:
      return GetLine(st, wParam, lParam);
    case EM_LIMITTEXT:
      // Only the limit changes; text already longer than it is not cut here.
      st.limit = wParam ? wParam : kLargestLimit;
      return 0;
    case EM_CANUNDO:
      return st.text.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
      return UndoChange(hwnd, st) ? TRUE : FALSE;
    case EM_FMTLINES:
      if (!st.multiline) return FALSE;
      st.fmtLines = wParam != 0;
      // The switch changes how the text reads, not the text or its layout, so the block alone has
      // to be brought up to date.
      SyncBlock(st, ReadableText(st));
      return st.fmtLines ? TRUE : FALSE;
    case EM_LINEFROMCHAR: {
      if (!st.multiline) return 0;
      int at = Signed(wParam);
      size_t pos = at == -1
                       ? st.text.selStart()
                       : std::min<size_t>(static_cast<size_t>(std::max(at, 0)), st.text.size());
      return static_cast<LRESULT>(st.layout.LineOf(pos));
    }
    case EM_SETTABSTOPS: {
      if (!st.multiline) return FALSE;
      auto* stops = reinterpret_cast<const int*>(lParam);
      if (wParam > 0 && !stops) return FALSE;
      // A count of 0 empties the list, which brings back the default stops, and a null pointer is
      // accepted in that case.
      st.tabStops.assign(stops, stops + wParam);
      // Tab widths count towards the width of a line, so new stops can move the places where it
      // wraps.
      Relayout(hwnd, st);
      ShowCaretPosition(hwnd, st);
      Redraw(hwnd, st);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
      if (st.multiline) return FALSE;
      st.passwordChar = static_cast<char>(wParam);
      LONG_PTR style = EditStyle(hwnd);
      // The style bit is kept in step with the character, but measuring and painting go by the
      // character. Wrapping doesn't apply to a single line, so no new layout is needed.
      SetWindowLong(hwnd, GWL_STYLE, wParam ? style | ES_PASSWORD : style & ~ES_PASSWORD);
      Redraw(hwnd, st);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
      st.text.EmptyUndo();
      return 0;
    case EM_GETFIRSTVISIBLELINE:
      return st.multiline ? static_cast<LRESULT>(st.topLine) : 0;
    case EM_SETREADONLY: {
      LONG_PTR style = EditStyle(hwnd);
      // The style bit is the only record of the read-only state, and typing reads it afresh for
      // each character.
      SetWindowLong(hwnd, GWL_STYLE, wParam ? style | ES_READONLY : style & ~ES_READONLY);
      Redraw(hwnd, st);
      return TRUE;
    }
    case EM_GETPASSWORDCHAR:
      // Without the cast, a character of 0x80 or above could come back as a negative number where
      // char is signed.
      return static_cast<unsigned char>(st.passwordChar);
    default:
      return 0;
  }
}

}  // namespace platform::controls
