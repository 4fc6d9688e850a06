// The smart-button base: 3-D frames, focus return after mouse clicks, auto-repeat, and help
// on the status bar and in the balloon.
#include <algorithm>

#include "owl/applicat.h"
#include "vlui/smart_buttons.h"

// Adds to a push button what the plain control lacks: bevelled drawing, a press that can repeat,
// focus that goes back where it came from, and help. Draw requests end in DrawEntire, which
// UIVLSmartButton replaces with a face, its own picture and the 3-D frame. The drawing handlers
// also record whether the button was last drawn pressed, and the mouse-up handler relies on this
// to decide when focus may leave. Gaining focus stores the window that lost it, and that handle
// must be there before a click can return focus. Mouse moves feed the balloon, while focus changes
// feed the status bar.
DEFINE_RESPONSE_TABLE1(UISmartButton, TButton)
EV_WM_LBUTTONDOWN
EV_WM_LBUTTONUP
EV_WM_MOUSEMOVE
EV_WM_SETFOCUS
EV_WM_KILLFOCUS
END_RESPONSE_TABLE;

// Null brushes or a null bar are allowed, since drawing and focus code test them before use. Help
// ids are cut to 16 bits, so 0x10001 would be kept as 1.
UISmartButton::UISmartButton(owl::TWindow* parent, int id, int x, int y, int w, int h,
                             bool isDefault, stBrushes* brushes, QMStatusBar* bar,
                             QMHelpBalloon** balloon, unsigned helpId, owl::TModule* module,
                             int ownerValue)
    : TButton(parent, id, "", x, y, w, h, isDefault, module),
      ownerValue(static_cast<int16_t>(ownerValue)),
      helpId_(static_cast<uint16_t>(helpId)),
      brushes_(brushes),
      bar_(bar),
      balloon_(balloon) {}

UISmartButton::UISmartButton(owl::TWindow* parent, int id, stBrushes* brushes, QMStatusBar* bar,
                             QMHelpBalloon** balloon, unsigned helpId, owl::TModule* module,
                             int ownerValue)
    : TButton(parent, id, module),
      ownerValue(static_cast<int16_t>(ownerValue)),
      helpId_(static_cast<uint16_t>(helpId)),
      brushes_(brushes),
      bar_(bar),
      balloon_(balloon) {}

UISmartButton::~UISmartButton() = default;

// Stores the held-down state and returns the old one so that a caller can put it back. Nothing is
// repainted here: the new look appears at the next draw, where UIVLSmartButton::DrawEntire
// combines it with the control's own selected bit.
int UISmartButton::ChangeState(int pressed) {
  int previous = pressed_;
  pressed_ = static_cast<int16_t>(pressed);
  return previous;
}

void UISmartButton::DrawEntire(DRAWITEMSTRUCT& item) {
  // The framework button's own drawing of an owner-drawn button: the face and the caption.
  FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  std::string caption = GetWindowText();
  // Without transparent mode the caption would paint its own background box over the face just
  // filled.
  SetBkMode(item.hDC, TRANSPARENT);
  DrawText(item.hDC, caption.c_str(), -1, &item.rcItem, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A full draw ends a pending focus return whatever the selected bit says, whereas ODASelect waits
// for the draw that shows the release.
void UISmartButton::ODADrawEntire(DRAWITEMSTRUCT& item) {
  drawnSelected_ = (item.itemState & ODS_SELECTED) ? 1 : 0;
  DrawEntire(item);
  ReturnFocusIfPending();
}

// The button control draws its press and release as selection changes, so those requests
// record the selected bit and end a pending focus return as well.
void UISmartButton::ODAFocus(DRAWITEMSTRUCT& item) { DrawEntire(item); }
void UISmartButton::ODASelect(DRAWITEMSTRUCT& item) {
  drawnSelected_ = (item.itemState & ODS_SELECTED) ? 1 : 0;
  DrawEntire(item);
  if (!drawnSelected_) ReturnFocusIfPending();
}

void UISmartButton::ReturnFocusIfPending() {
  if (!focusReturn_) return;
  // The remembered window may be null or may have been destroyed since focus arrived, so the
  // parent is the fallback.
  HWND to = previousFocus_ != HWND{} && ::IsWindow(previousFocus_) ? previousFocus_
                                                                   : GetParentH();
  // Cleared before the focus moves, because losing focus can redraw this button at once and come
  // back into this method; a flag still set would start a second return.
  focusReturn_ = 0;
  ::SetFocus(to);
}

// Releases a button held down through ChangeState and then reports its id to the application's
// main window rather than to the parent. Without an application or a main window only the repaint
// happens.
void UISmartButton::DropEntry() {
  pressed_ = 0;
  ::InvalidateRect(HWindow, nullptr, FALSE);
  // Paints now, so that the button already looks released while the main window handles the
  // command sent below.
  UpdateWindow();
  owl::TApplication* app = GetApplication();
  owl::TWindow* main = app ? app->GetMainWindow() : nullptr;
  if (main && main->HWindow != HWND{})
    ::SendMessage(main->HWindow, WM_COMMAND, Attr.Id, MAKELPARAM(HandleValue(HWindow), 0));
}

// Draws from the outside in: an optional one-pixel frame for a default or focused button, then
// either two nested bevels or, when pressed with focus, a single flat shadow line. For a focused,
// unpressed item of 0,0,80,24 the frame takes the edge, the outer bevel runs from 1,1 to 78,22 and
// the inner one from 2,2 to 77,21.
void UISmartButton::Draw3DButtonFrame(DRAWITEMSTRUCT& item, int pressed, int isDefault,
                                      int focus) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  if ((isDefault || focus) && brushes_) {
    FrameRect(dc, &r, brushes_->frame);
    InflateRect(&r, -1, -1);
  }
  // The bevel lines run on the right and bottom coordinates themselves, so the rectangle gives up
  // one pixel there; FrameRect in the other branch already stays inside.
  if (!(pressed && focus)) {
    r.right -= 1;
    r.bottom -= 1;
  }
  if (pressed && focus) {
    HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    FrameRect(dc, &r, shadow);
    DeleteObject(shadow);
  } else {
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    auto bevel = [&](RECT b, COLORREF topLeft, COLORREF bottomRight) {
      HPEN tl = CreatePen(PS_SOLID, 1, topLeft);
      HPEN br = CreatePen(PS_SOLID, 1, bottomRight);
      HPEN old = SelectObject(dc, tl);
      MoveToEx(dc, b.left, b.bottom, nullptr);
      LineTo(dc, b.left, b.top);
      LineTo(dc, b.right, b.top);
      SelectObject(dc, br);
      LineTo(dc, b.right, b.bottom);
      // LineTo leaves out its end point, so going to left - 1 still colours the bottom-left pixel.
      // That corner and the top-right one therefore take the bottom-right colour.
      LineTo(dc, b.left - 1, b.bottom);
      // The old pen goes back first, since a pen must not be deleted while it is selected into a
      // DC.
      SelectObject(dc, old);
      DeleteObject(tl);
      DeleteObject(br);
    };
    // Swapping the two colours is what turns a raised button into a sunken one; the inner bevel
    // below does the same with face and shadow.
    bevel(r, pressed ? black : white, pressed ? white : black);
    RECT in = r;
    InflateRect(&in, -1, -1);
    bevel(in, pressed ? shadow : face, pressed ? face : shadow);
  }
  if (focus) {
    RECT f = item.rcItem;
    // Four pixels in keeps the dotted rectangle clear of the frame and both bevels, which together
    // are at most three pixels deep.
    InflateRect(&f, -4, -4);
    COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF bk = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    DrawFocusRect(dc, &f);
    SetTextColor(dc, text);
    SetBkColor(dc, bk);
  }
}

// Builds a full-draw request by hand and sends it to the button's own window, so the look changes
// at once. The auto-repeat loop needs this because it bypasses the control's own press handling
// and dispatches no paint messages.
void UISmartButton::SendOwnerDraw(UINT state) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(Attr.Id);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = HWindow;
  dis.hDC = GetDC(HWindow);
  ::GetClientRect(HWindow, &dis.rcItem);
  ::SendMessage(HWindow, WM_DRAWITEM, Attr.Id, reinterpret_cast<LPARAM>(&dis));
  ReleaseDC(HWindow, dis.hDC);
}

void UISmartButton::HideBalloon() {
  QMHelpBalloon::BalloonHelp(RECT{0, 0, 0, 0}, 0, balloon_, HWindow, Module);
}

// Ordinary buttons leave the press to the control. An auto-repeat button handles it entirely here:
// it draws itself pressed, sends one click at once, and stays in the loop until the mouse button
// is up.
void UISmartButton::EvLButtonDown(UINT, owl::TPoint&) {
  HideBalloon();
  if (!autoRepeat) {
    DefaultProcessing();
    return;
  }
  SetCapture(HWindow);
  SendOwnerDraw(ODS_SELECTED | ODS_FOCUS);
  const LPARAM fromMe = MAKELPARAM(HandleValue(HWindow), BN_CLICKED);
  HWND parent = GetParentH();
  ::SendMessage(parent, WM_COMMAND, Attr.Id, fromMe);
  // The first wait is the longest; after each repeat it shrinks by the step until it reaches the
  // fastest interval.
  int interval = vlui::kRepeatFirstMs;
  DWORD last = GetTickCount();
  // Polled while the button is held; no messages are dispatched meanwhile.
  while (GetAsyncKeyState(VK_LBUTTON) < 0 && ::IsWindow(HWindow)) {
    DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32 ms.
    if (now - last >= static_cast<DWORD>(interval)) {
      ::SendMessage(parent, WM_COMMAND, Attr.Id, fromMe);
      // Uses the time read before the click was sent, so time spent in the parent's handler counts
      // towards the next wait.
      last = now;
      interval = std::max(vlui::kRepeatFastestMs, interval - vlui::kRepeatStepMs);
    }
  }
  // The parent's command handler may have destroyed the window, so it is checked again before
  // drawing.
  if (::IsWindow(HWindow)) {
    SendOwnerDraw(0);
    ReleaseCapture();
  }
}

// Arms the focus return before default processing, because that is where the control draws the
// release that completes it.
void UISmartButton::EvLButtonUp(UINT, owl::TPoint&) {
  if (GetFocus() == HWindow) {
    focusReturn_ = 1;
    // If the last draw already showed the button released, no release drawing is to be waited for,
    // so focus goes back immediately.
    if (!drawnSelected_) {
      HWND to = previousFocus_ != HWND{} && ::IsWindow(previousFocus_) ? previousFocus_
                                                                       : GetParentH();
      focusReturn_ = 0;
      ::SetFocus(to);
    }
  }
  DefaultProcessing();
}

void UISmartButton::EvMouseMove(UINT modKeys, owl::TPoint& point) {
  // Windows can send a move message although the cursor stands still; the position test keeps such
  // messages from asking for the balloon again. Moves with a mouse button, Shift or Ctrl held are
  // passed over too.
  if (modKeys != 0 || (point.x == lastMouse_.x && point.y == lastMouse_.y)) {
    DefaultProcessing();
    return;
  }
  lastMouse_ = point;
  RECT screen = GetWindowRect();
  if (helpId_) {
    QMHelpBalloon::BalloonHelp(screen, helpId_, balloon_, HWindow, Module);
  } else {
    // Without a help id of its own, a button with a standard id gets the library's text. That
    // string must then be loaded from the library's module, not the button's.
    unsigned id = Attr.Id == IDOK       ? vlui::kStrOk
                  : Attr.Id == IDCANCEL ? vlui::kStrCancel
                  : Attr.Id == vlui::kIdHelp ? vlui::kStrHelp
                                             : 0;
    QMHelpBalloon::BalloonHelp(screen, id, balloon_, HWindow, id ? vlui::Module() : Module);
  }
  DefaultProcessing();
}

void UISmartButton::EvSetFocus(HWND lost) {
  previousFocus_ = lost;
  if (helpId_ && bar_) bar_->UpdateHelp(helpId_);
  DefaultProcessing();
}

void UISmartButton::EvKillFocus(HWND) {
  // Minus one tells QMStatusBar::UpdateHelp to drop the help line and show the panes again.
  if (bar_) bar_->UpdateHelp(static_cast<unsigned>(-1));
  DefaultProcessing();
}

// ---- UIVLSmartButton ----------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(UIVLSmartButton, UISmartButton)
EV_WM_SETFOCUS
EV_WM_KILLFOCUS
END_RESPONSE_TABLE;

UIVLSmartButton::UIVLSmartButton(owl::TWindow* parent, int id, int x, int y, int w, int h,
                                 bool isDefault, stBrushes* brushes, QMStatusBar* bar,
                                 QMHelpBalloon** balloon, unsigned helpId, int focusMarking,
                                 owl::TModule* module, int ownerValue)
    : UISmartButton(parent, id, x, y, w, h, isDefault, brushes, bar, balloon, helpId, module,
                    ownerValue),
      focusMarking_(static_cast<int16_t>(focusMarking)) {
  // The low four bits of a button style hold its type, so they are replaced as a unit and the
  // other style bits stay. A default push button thereby loses its mark in the style, which is why
  // IsDefaultButton asks the parent.
  Attr.Style = (Attr.Style & ~0xFu) | BS_OWNERDRAW;
  pressed_ = 0;
}

UIVLSmartButton::UIVLSmartButton(owl::TWindow* parent, int id, stBrushes* brushes,
                                 QMStatusBar* bar, QMHelpBalloon** balloon, unsigned helpId,
                                 int focusMarking, owl::TModule* module, int ownerValue)
    : UISmartButton(parent, id, brushes, bar, balloon, helpId, module, ownerValue),
      focusMarking_(static_cast<int16_t>(focusMarking)) {
  Attr.Style = (Attr.Style & ~0xFu) | BS_OWNERDRAW;
  pressed_ = 0;
}

// Checks the style of the real window, since a control created from a dialog template takes it
// from there and not from Attr.
void UIVLSmartButton::SetupWindow() {
  UISmartButton::SetupWindow();
  LONG_PTR style = GetWindowLong(HWindow, GWL_STYLE);
  if ((style & 0xF) != BS_OWNERDRAW) {
    SetWindowLong(HWindow, GWL_STYLE, (style & ~0xF) | BS_OWNERDRAW);
    Invalidate(true);
  }
}

// A dialog answers with DC_HASDEFID in the high word and the default id in the low word. A parent
// that returns 0 makes this false.
bool UIVLSmartButton::IsDefaultButton() const {
  LRESULT r = ::SendMessage(GetParentH(), DM_GETDEFID, 0, 0);
  return HIWORD(r) == DC_HASDEFID && LOWORD(r) == Attr.Id;
}

void UIVLSmartButton::DrawEntire(DRAWITEMSTRUCT& item) {
  const int pressed = (item.itemState & ODS_SELECTED) || pressed_ ? 1 : 0;
  const int isDefault = IsDefaultButton() ? 1 : 0;
  if (brushes_) FillRect(item.hDC, &item.rcItem, brushes_->buttonFace);
  // DrawButton may select objects or change colours; saving the DC keeps that from reaching the
  // frame drawn afterwards.
  int saved = SaveDC(item.hDC);
  DrawButton(item.hwndItem, item.hDC, item.rcItem, pressed,
             (item.itemState & ODS_DISABLED) ? 1 : 0);
  RestoreDC(item.hDC, saved);
  Draw3DButtonFrame(item, pressed, isDefault, focusMarked_);
}

void UIVLSmartButton::EvSetFocus(HWND lost) {
  // Set before the base handler runs, so that a redraw during default processing already shows the
  // focus mark.
  if (focusMarking_) focusMarked_ = 1;
  UISmartButton::EvSetFocus(lost);
}

void UIVLSmartButton::EvKillFocus(HWND gaining) {
  // The mark is cleared first and the repaint comes last, so the button is drawn without it before
  // this handler returns.
  focusMarked_ = 0;
  UISmartButton::EvKillFocus(gaining);
  Invalidate(true);
  UpdateWindow();
}
