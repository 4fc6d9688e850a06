// The "Edit" class: its window procedure (the EM_ messages are in edit_messages.cpp).
#include <algorithm>
#include <cstring>

#include "controls/combo_internal.h"
#include "controls/control_classes.h"
#include "controls/control_notify.h"
#include "controls/edit_state.h"
#include "controls/text_metrics.h"

namespace platform::controls {

namespace {

// The size counts the ending zero, so at most size - 1 characters are copied, and the answer
// leaves the zero out: "hello" into 4 bytes gives "hel" and answers 3. With no buffer or a size of
// 0 nothing is written.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM lParam) {
  auto* out = reinterpret_cast<char*>(lParam);
  if (!out || size == 0) return 0;
  size_t n = std::min<size_t>(text.size(), size - 1u);
  memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

void ScrollMessage(HWND hwnd, EditState& st, UINT msg, WPARAM code, LPARAM lParam) {
  if (!st.multiline) return;
  NotifyParent(hwnd, msg == WM_VSCROLL ? EN_VSCROLL : EN_HSCROLL);
  // The parent may destroy the control while it handles the notification, so this is checked
  // before the layout is used.
  if (st.gone) return;
  // A page is one line short of the visible count, so a line of the old view stays: 10 visible
  // lines scroll by 9, and a single one still by 1.
  const long long page = static_cast<long long>(std::max<size_t>(1, VisibleLines(st) - 1));
  const long long last = static_cast<long long>(st.layout.Count()) - 1;
  if (msg == WM_VSCROLL) {
    switch (code) {
      case SB_LINEUP:
        ScrollBy(hwnd, st, -1, 0);
        break;
      case SB_LINEDOWN:
        ScrollBy(hwnd, st, 1, 0);
        break;
      case SB_PAGEUP:
        ScrollBy(hwnd, st, -page, 0);
        break;
      case SB_PAGEDOWN:
        ScrollBy(hwnd, st, page, 0);
        break;
      case SB_TOP:
        ScrollBy(hwnd, st, -last - 1, 0);
        break;
      case SB_BOTTOM:
        ScrollBy(hwnd, st, last + 1, 0);
        break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: {
        long long want =
            std::clamp<long long>(static_cast<int16_t>(LOWORD(lParam)), 0, 100) * last / 100;
        ScrollBy(hwnd, st, want - static_cast<long long>(st.topLine), 0);
        break;
      }
      default:
        break;
    }
    return;
  }
  switch (code) {
    case SB_LINELEFT:
      ScrollBy(hwnd, st, 0, -1);
      break;
    case SB_LINERIGHT:
      ScrollBy(hwnd, st, 0, 1);
      break;
    case SB_PAGELEFT:
      ScrollBy(hwnd, st, 0, -8);
      break;
    case SB_PAGERIGHT:
      ScrollBy(hwnd, st, 0, 8);
      break;
    default:
      break;
  }
}

UINT DialogCode(HWND hwnd, const EditState& st, LPARAM lParam) {
  UINT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
  // While the list is dropped even a single-line edit claims all keys, so a dialog does not take
  // Enter or Escape for itself.
  if (st.inCombo && ComboDropped(GetParent(hwnd))) return code | DLGC_WANTALLKEYS;
  if (!st.multiline) return code;
  code |= DLGC_WANTALLKEYS;
  // Given the message, a multi-line edit in a dialog still leaves Tab, Escape and (without
  // ES_WANTRETURN) Enter to the dialog; with Ctrl held it keeps Tab and Enter.
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (msg && msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0) {
    if (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE ||
        (msg->wParam == VK_RETURN && !(EditStyle(hwnd) & ES_WANTRETURN)))
      code &= ~DLGC_WANTALLKEYS;
  }
  return code;
}

LRESULT Create(HWND hwnd, EditState& st, const CREATESTRUCT* cs) {
  LONG_PTR style = EditStyle(hwnd);
  // Set before the text goes in, because FilterInserted reads it: a single-line edit created with
  // "one\r\ntwo" keeps only "one".
  st.multiline = (style & ES_MULTILINE) != 0;
  if ((style & ES_PASSWORD) && !st.multiline) st.passwordChar = '*';
  if (style & WS_VSCROLL) SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
  if (style & WS_HSCROLL) SetScrollRange(hwnd, SB_HORZ, 0, 100, FALSE);
  std::string text = cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "";
  // A text the memory block cannot hold makes the creation fail, since -1 from WM_CREATE destroys
  // the window.
  if (!ResetText(hwnd, st, FilterInserted(hwnd, st, std::move(text)))) return -1;
  return 0;
}

void SetFocusTo(HWND hwnd, EditState& st) {
  st.focus = true;
  // CreateCaret makes the caret hidden, so it is placed first and shown after.
  CreateCaret(hwnd, HBITMAP{}, 1, LineHeight(st));
  ShowCaretPosition(hwnd, st);
  ShowCaret(hwnd);
  Redraw(hwnd, st);
  NotifyParent(hwnd, EN_SETFOCUS);
}

void KillFocus(HWND hwnd, EditState& st, HWND next) {
  st.focus = false;
  if (st.tracking) {
    st.tracking = false;
    // Capture is given up only if this window still holds it; another window may have taken it
    // since.
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  DestroyCaret();
  Redraw(hwnd, st);
  NotifyParent(hwnd, EN_KILLFOCUS);
  // The handler of EN_KILLFOCUS may destroy the edit, so the combo box is told only if the edit is
  // still there.
  if (st.inCombo && !st.gone) ComboEditFocusLeft(GetParent(hwnd), next);
}

LRESULT Handle(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= EM_GETSEL && msg <= EM_GETPASSWORDCHAR)
    return EditMessage(hwnd, st, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      return Create(hwnd, st, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY:
      // FreeBlock also clears the handle, so the cleanup given in EditWndProc does not free the
      // block twice.
      FreeBlock(st);
      return 0;
    case WM_SETTEXT: {
      auto text = reinterpret_cast<LPCSTR>(lParam);
      // ResetText comes first so that a refused text does not reach DefWindowProc. It sends no
      // EN_UPDATE or EN_CHANGE itself.
      if (!ResetText(hwnd, st, text ? text : "")) return FALSE;
      DefWindowProc(hwnd, msg, wParam, lParam);
      // A single-line edit tells its parent of text set by the program, as Windows 3.1 does.
      if (!st.multiline) {
        NotifyParent(hwnd, EN_UPDATE);
        if (!st.gone) NotifyParent(hwnd, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(ReadableText(st), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(ReadableText(st).size());
    case WM_CHAR:
      EditChar(hwnd, st, wParam);
      return 0;
    case WM_KEYDOWN:
      EditKeyDown(hwnd, st, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      EditMouse(hwnd, st, msg, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      SetFocusTo(hwnd, st);
      return 0;
    case WM_KILLFOCUS:
      KillFocus(hwnd, st, static_cast<HWND>(wParam));
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(hwnd, st, lParam);
    case WM_SETFONT:
      st.font = static_cast<HFONT>(wParam);
      Relayout(hwnd, st);
      if (st.focus) {
        // The caret's height follows the font, so a new caret replaces the old one; it starts
        // hidden and must be shown again.
        CreateCaret(hwnd, HBITMAP{}, 1, LineHeight(st));
        ShowCaret(hwnd);
      }
      ShowCaretPosition(hwnd, st);
      if (LOWORD(lParam)) Redraw(hwnd, st);
      return 0;
    case WM_GETFONT:
      return HandleValue(st.font);
    case WM_SIZE:
      Relayout(hwnd, st);
      ShowCaretPosition(hwnd, st);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollMessage(hwnd, st, msg, wParam, lParam);
      return 0;
    case WM_CUT:
      EditCut(hwnd, st);
      return 0;
    case WM_COPY:
      EditCopy(hwnd, st);
      return 0;
    case WM_PASTE:
      EditPaste(hwnd, st);
      return 0;
    case WM_CLEAR:
      EditClear(hwnd, st);
      return 0;
    case WM_UNDO:
      return UndoChange(hwnd, st) ? TRUE : FALSE;
    case WM_SETREDRAW:
      st.redraw = wParam != 0;
      if (st.redraw) Redraw(hwnd, st);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
      Redraw(hwnd, st);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(HINSTANCE{}, IDC_IBEAM));
        return TRUE;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      PaintControl(hwnd, CTLCOLOR_EDIT, [&](HDC dc, const RECT&, HBRUSH brush) {
        // The colour request runs the parent's code before this draws, so the control may be gone
        // by now; EndPaint still follows.
        if (!st.gone) PaintEdit(hwnd, st, dc, brush);
      });
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void MarkComboEdit(HWND edit) {
  if (std::shared_ptr<EditState> st = EditStateOf(edit)) st->inCombo = true;
}

// The setup callback gives the state a block of one zero byte, which reads as empty text until
// SyncBlock grows it.
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return StatefulWndProc<EditState>(
      hwnd, msg, wParam, lParam, kStateOffset, Handle,
      [](HWND, EditState& st) { return AllocBlock(st); }, [](EditState& st) { FreeBlock(st); });
}

}  // namespace platform::controls
