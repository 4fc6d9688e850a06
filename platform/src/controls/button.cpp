// The "Button" class: push and default push buttons, check boxes (two- and three-state,
// automatic or not), radio buttons, group boxes, user buttons and owner-drawn buttons.
#include <memory>

#include "controls/attached_state.h"
#include "controls/button_paint.h"
#include "controls/control_classes.h"
#include "controls/control_notify.h"
#include "dialogs/dialog_groups.h"

namespace platform::controls {

namespace {

// The type is a number in the low four bits, not a set of flags, so it is masked out and compared
// whole. BS_AUTORADIOBUTTON is 9, for example, and a bit test for BS_DEFPUSHBUTTON (1) would match
// it too.
constexpr LONG_PTR kTypeMask = 0x0F;

// One per window, made with these defaults at WM_NCCREATE. The button type is not kept here: it is
// read from the window style each time, because BM_SETSTYLE can change it while the button lives.
struct ButtonState : AttachedState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;  // drawn pressed (BM_SETSTATE, a press in progress)
  bool focus = false;
  bool mouseDown = false;  // the left button went down on the control and has capture
  bool spaceDown = false;  // the space bar went down while it had the focus
  HFONT font{};
};

LONG_PTR TypeOf(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE) & kTypeMask; }

bool IsCheckKind(LONG_PTR t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_RADIOBUTTON || t == BS_3STATE ||
         t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON;
}
bool IsThreeState(LONG_PTR t) { return t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(LONG_PTR t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

UINT DialogCode(LONG_PTR t) {
  switch (t) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

// Built afresh for each WM_DRAWITEM. The enabled bit comes from the window itself, and an
// indeterminate check sets no bit at all.
UINT ItemState(HWND hwnd, const ButtonState& st) {
  UINT s = 0;
  if (st.pushed) s |= ODS_SELECTED;
  if (st.focus) s |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd)) s |= ODS_DISABLED;
  if (st.check == BST_CHECKED) s |= ODS_CHECKED;
  return s;
}

// WM_DRAWITEM to the parent for an owner-drawn button.
void DrawOwnerItem(HWND hwnd, const ButtonState& st, UINT action, HDC dc) {
  HWND parent = GetParent(hwnd);
  if (parent == HWND{}) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = ControlId(hwnd);
  dis.itemID = 0;
  dis.itemAction = action;
  dis.itemState = ItemState(hwnd, st);
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  GetClientRect(hwnd, &dis.rcItem);
  SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// A press or focus change shows at once: owner-drawn buttons are asked to draw that part,
// user buttons hear of it, the others repaint.
void ShowChange(HWND hwnd, ButtonState& st, UINT action) {
  LONG_PTR t = TypeOf(hwnd);
  if (t == BS_OWNERDRAW) {
    // This draws outside WM_PAINT, so it needs a DC of its own, given back once the parent has
    // drawn.
    HDC dc = ControlDC(hwnd);
    DrawOwnerItem(hwnd, st, action, dc);
    ReleaseControlDC(hwnd, dc);
  } else if (t == BS_USERBUTTON && action == ODA_SELECT) {
    NotifyParent(hwnd, st.pushed ? BN_HILITE : BN_UNHILITE);
  } else {
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void SetPushed(HWND hwnd, ButtonState& st, bool on) {
  // A drag calls this for every mouse move, so only a real change may redraw the button or notify
  // the parent.
  if (st.pushed == on) return;
  // Stored before ShowChange, which reads it to choose between BN_HILITE and BN_UNHILITE and to
  // set ODS_SELECTED.
  st.pushed = on;
  ShowChange(hwnd, st, ODA_SELECT);
}

void SetCheck(HWND hwnd, ButtonState& st, WPARAM value) {
  LONG_PTR t = TypeOf(hwnd);
  // Types without a check mark ignore the request. For the others a value of 5 becomes
  // BST_INDETERMINATE (2) on a three-state button and BST_CHECKED (1) on a two-state one.
  if (!IsCheckKind(t)) return;
  // A two-state button shows any nonzero value as checked.
  UINT v = IsThreeState(t) ? (value > BST_INDETERMINATE ? BST_INDETERMINATE : value)
                           : (value ? BST_CHECKED : BST_UNCHECKED);
  if (v == st.check) return;
  st.check = v;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// A completed click: automatic buttons change state, then the parent hears BN_CLICKED.
void Click(HWND hwnd, ButtonState& st) {
  // Types that are not automatic match no case: their check stays as it is, and the parent may
  // change it when it hears BN_CLICKED.
  switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
      SetCheck(hwnd, st, st.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Steps from unchecked (0) to checked (1) to indeterminate (2) and back to 0.
      SetCheck(hwnd, st, (st.check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON: {
      SetCheck(hwnd, st, BST_CHECKED);
      HWND parent = GetParent(hwnd);
      for (HWND other : dialogs::GroupMembers(parent, hwnd)) {
        if (other == hwnd) continue;
        // Each member is asked what it is, so a check box or push button in the same group keeps
        // its state. BM_SETCHECK only changes the mark, so the other radio buttons send no
        // BN_CLICKED.
        if (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
          SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
      break;
    }
    default:
      break;
  }
  // The messages sent above can run code that destroys this button. The state outlives that, but
  // the window handle does not.
  if (!st.gone) NotifyParent(hwnd, BN_CLICKED);
}

// The right and bottom edges are outside: in a client area 80 wide, x = 79 is in and x = 80 is
// out. During capture the point can lie off the window, with negative coordinates.
bool InClient(HWND hwnd, LPARAM lParam) {
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT p = MAKEPOINT(lParam);
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Paint(HWND hwnd, ButtonState& st) {
  LONG_PTR t = TypeOf(hwnd);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (t == BS_OWNERDRAW) {
    DrawOwnerItem(hwnd, st, ODA_DRAWENTIRE, dc);
  } else {
    // Asked before any drawing, because the answer also sets the text and background colours in
    // the DC. The parent's code runs here, hence the check of st.gone before the button is drawn.
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_BTN);
    if (t == BS_USERBUTTON) {
      NotifyParent(hwnd, BN_PAINT);
    } else if (!st.gone) {
      ButtonLook look;
      look.type = t;
      look.leftText = (GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
      look.check = st.check;
      look.pushed = st.pushed;
      look.focus = st.focus;
      look.enabled = IsWindowEnabled(hwnd) != FALSE;
      look.font = st.font;
      DrawButton(hwnd, dc, look, brush);
    }
  }
  // Reached on every path, even when the parent destroyed the button, so that each BeginPaint has
  // its EndPaint.
  EndPaint(hwnd, &ps);
}

// StatefulWndProc holds the state for the whole message, so st can still be read after a call that
// destroyed the window. Test st.gone after anything that may run other code, before using hwnd
// again.
LRESULT Handle(HWND hwnd, ButtonState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DialogCode(TypeOf(hwnd));
    case BM_GETCHECK:
      return IsCheckKind(TypeOf(hwnd)) ? st.check : 0;
    case BM_SETCHECK:
      SetCheck(hwnd, st, wParam);
      return 0;
    case BM_GETSTATE:
      // The check value takes the two low bits, with pushed and focus above it: a checked button
      // with the focus answers 1 | 8 = 9.
      return st.check | (st.pushed ? BST_PUSHED : 0) | (st.focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(hwnd, st, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
      // Only the type bits are replaced, so BS_LEFTTEXT and the window's general styles survive a
      // change between default and plain push button.
      SetWindowLong(hwnd, GWL_STYLE, (style & ~kTypeMask) | (wParam & kTypeMask));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      LONG_PTR t = TypeOf(hwnd);
      // These types report the double click instead of starting a press. mouseDown stays false, so
      // the release that follows sends no second BN_CLICKED.
      if (IsRadio(t) || t == BS_USERBUTTON || t == BS_OWNERDRAW) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];  // the others take the second click as a press
    }
    case WM_LBUTTONDOWN:
      if (TypeOf(hwnd) == BS_GROUPBOX) return 0;
      // Done before the press is recorded, since moving the focus runs other windows' code, which
      // may destroy this button.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (st.gone) return 0;
      // Capture brings the moves and the release here even when the mouse has left the button.
      SetCapture(hwnd);
      st.mouseDown = true;
      SetPushed(hwnd, st, true);
      return 0;
    case WM_MOUSEMOVE:
      if (st.mouseDown) SetPushed(hwnd, st, InClient(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!st.mouseDown) return 0;
      // Cleared before the calls below, so that a focus change they cause finds no press left to
      // cancel.
      st.mouseDown = false;
      bool inside = InClient(hwnd, lParam);
      if (GetCapture() == hwnd) ReleaseCapture();
      SetPushed(hwnd, st, false);
      if (inside && !st.gone) Click(hwnd, st);
      return 0;
    }
    case WM_KEYDOWN:
      // The space bar is ignored during a mouse press, so the two cannot each end in a click.
      // Repeated key-downs do no harm, as SetPushed ignores an unchanged state.
      if (wParam == VK_SPACE && TypeOf(hwnd) != BS_GROUPBOX && !st.mouseDown) {
        st.spaceDown = true;
        SetPushed(hwnd, st, true);
      }
      return 0;
    case WM_KEYUP:
      // A space pressed in another window and released here has no spaceDown, so it does not
      // click.
      if (wParam == VK_SPACE && st.spaceDown) {
        st.spaceDown = false;
        SetPushed(hwnd, st, false);
        if (!st.gone) Click(hwnd, st);
      }
      return 0;
    case WM_SETFOCUS:
      st.focus = true;
      ShowChange(hwnd, st, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      st.focus = false;
      // Losing the focus abandons a press: the button comes up again and no BN_CLICKED is sent.
      if (st.mouseDown || st.spaceDown) {
        st.mouseDown = st.spaceDown = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        SetPushed(hwnd, st, false);
      }
      if (!st.gone) ShowChange(hwnd, st, ODA_FOCUS);
      return 0;
    case WM_CANCELMODE:
      if (st.mouseDown) {
        st.mouseDown = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        SetPushed(hwnd, st, false);
      }
      return 0;
    case WM_ENABLE:
      if (!wParam && TypeOf(hwnd) == BS_USERBUTTON) NotifyParent(hwnd, BN_DISABLE);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      st.font = static_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return HandleValue(st.font);
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_NCHITTEST:
      // A group box lets the mouse through to the windows beneath it, such as the controls it
      // surrounds.
      if (TypeOf(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, st);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return StatefulWndProc<ButtonState>(hwnd, msg, wParam, lParam, kStateOffset, Handle);
}

}  // namespace platform::controls
