// The help balloon: one per application slot, placed above (or below) its anchor, shown by
// its timer while the cursor stays on the anchor.
#include <cstring>
#include <new>

#include "vlui/help_balloon.h"

namespace {
// Pops up a text window that points at a rectangle on the screen. BalloonHelp is the way in: it
// reuses, replaces or deletes the balloon held in the caller's slot. Reset stores the target,
// setPosition measures and places the hidden window and starts the timer, and EvTimer then shows
// or hides it by where the cursor is. Paint relies on setPosition for above_ and the window size,
// so both must use the same font and text. Mouse clicks go on to the owner window.
constexpr int kTextMax = 300;
constexpr int kTextLeft = 6;
constexpr int kNarrow = 170, kMiddle = 300, kWide = 420;
constexpr int kNarrowMaxHeight = 340, kMiddleMaxHeight = 600;
constexpr int kPointerSpace = 38;  // pointer band and margins below the text
constexpr int kPointerBand = 32;
}  // namespace

int16_t QMHelpBalloon::ShowHelpBalloons = 1;

DEFINE_RESPONSE_TABLE1(QMHelpBalloon, TWindow)
{WM_DESTROY, 0, &::owl::DispatchVoid<&QMHelpBalloon::EvDestroy>},
{WM_ERASEBKGND, 0, &::owl::DispatchEraseBkgnd<&QMHelpBalloon::EvEraseBkgnd>},
{WM_LBUTTONDOWN, 0, &::owl::DispatchMouse<&QMHelpBalloon::EvLButtonDown>},
{WM_LBUTTONUP, 0, &::owl::DispatchMouse<&QMHelpBalloon::EvLButtonUp>},
{WM_MOUSEACTIVATE, 0, &::owl::DispatchMouseActivate<&QMHelpBalloon::EvMouseActivate>},
{WM_RBUTTONDOWN, 0, &::owl::DispatchMouse<&QMHelpBalloon::EvRButtonDown>},
{WM_RBUTTONUP, 0, &::owl::DispatchMouse<&QMHelpBalloon::EvRButtonUp>},
{WM_SETFOCUS, 0, &::owl::DispatchFocus<&QMHelpBalloon::EvSetFocus>},
{WM_TIMER, 0, &::owl::DispatchTimer<&QMHelpBalloon::EvTimer>},
END_RESPONSE_TABLE;

void QMHelpBalloon::BalloonHelp(const RECT& anchor, unsigned stringId, QMHelpBalloon** slot,
                                HWND owner, owl::TModule* module) {
  if (!slot) return;
  if (!ShowHelpBalloons || stringId == static_cast<unsigned>(-1)) {
    delete *slot;
    *slot = nullptr;
    return;
  }
  QMHelpBalloon* b = *slot;
  // A balloon loads its text from its own module, so it is kept only when the caller's module is
  // the same.
  if (b && module && b->Module && b->Module->GetInstance() == module->GetInstance()) {
    // The same string again changes nothing, so repeated calls do not hide the balloon or restart
    // its timer. After EvTimer has cleared stringId_, the same string counts as new.
    if (b->stringId_ != stringId) b->Reset(anchor, stringId, owner);
    return;
  }
  delete b;
  *slot = nullptr;
  b = new (std::nothrow) QMHelpBalloon(anchor, stringId, slot, owner, module);
  if (!b) return;
  *slot = b;
  b->Create();
}

QMHelpBalloon::QMHelpBalloon(const RECT& anchor, unsigned stringId, QMHelpBalloon** slot,
                             HWND owner, owl::TModule* module)
    : TWindow(nullptr, nullptr, module), slot_(slot) {
  Reset(anchor, stringId, owner);
  Attr.Style = WS_POPUP;
  Attr.ExStyle = WS_EX_TOPMOST;
  Attr.X = Attr.Y = Attr.W = Attr.H = 0;
  screenWidth_ = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
}

QMHelpBalloon::~QMHelpBalloon() {
  if (HWindow != HWND{}) ::DestroyWindow(HWindow);
}

const char* QMHelpBalloon::GetClassName() { return vlui::kBalloonClass; }

void QMHelpBalloon::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  // Windows can keep the pixels under the balloon, which may spare the windows below a repaint
  // when it hides.
  wc.style |= CS_SAVEBITS;
}

void QMHelpBalloon::SetupWindow() {
  TWindow::SetupWindow();
  setPosition();
}

void QMHelpBalloon::Reset(const RECT& anchor, unsigned stringId, HWND owner) {
  if (disabled_) {
    if (HWindow != HWND{}) ::ShowWindow(HWindow, SW_HIDE);
    anchor_ = RECT{-1, -1, -1, -1};
    return;
  }
  above_ = 1;
  shown_ = 0;
  // Zero stands for no string and makes EvTimer hide the balloon.
  stringId_ = static_cast<uint16_t>(stringId == static_cast<unsigned>(-1) ? 0 : stringId);
  anchor_ = anchor;
  owner_ = owner;
  centre_ = POINT{static_cast<int16_t>((anchor.left + anchor.right) / 2),
                  static_cast<int16_t>((anchor.top + anchor.bottom) / 2)};
  if (HWindow != HWND{}) setPosition();
}

// Affects this balloon alone, while ShowHelpBalloons governs BalloonHelp for every slot. Clearing
// it does not show the balloon by itself.
void QMHelpBalloon::DisableHelp(int disable) {
  disabled_ = static_cast<int16_t>(disable);
  if (disable && HWindow != HWND{}) ::ShowWindow(HWindow, SW_HIDE);
}

int QMHelpBalloon::GetBalloonState() { return ShowHelpBalloons; }

int QMHelpBalloon::SetBalloonState(int on) {
  int previous = ShowHelpBalloons;
  ShowHelpBalloons = static_cast<int16_t>(on);
  return previous;
}

// The caller owns the font and must select it out of the device context before deleting it.
HFONT QMHelpBalloon::createFont() {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfQuality = 1;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strcpy(lf.lfFaceName, "Arial");
  return CreateFontIndirect(&lf);
}

void QMHelpBalloon::setPosition() {
  ::ShowWindow(HWindow, SW_HIDE);
  HDC dc = GetDC(HWindow);
  if (dc != HDC{}) {
    HFONT font = createFont();
    HFONT old = SelectObject(dc, font);
    char text[kTextMax + 1] = {};
    if (Module) Module->LoadString(stringId_, text, sizeof text);
    auto measure = [&](int right) {
      RECT r{kTextLeft, 0, static_cast<int16_t>(right), 0};
      DrawText(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
      return r;
    };
    RECT r = measure(kNarrow);
    // A text 360 high at the narrow width is measured again at 300 wide, and at 420 only if it
    // then exceeds 600.
    if (r.bottom - r.top > kNarrowMaxHeight) r = measure(kMiddle);
    if (r.bottom - r.top > kMiddleMaxHeight) r = measure(kWide);
    const int width = r.right;
    const int h = r.bottom - r.top;
    int x = centre_.x;
    // Near the right edge the balloon opens to the left: with a 640 screen, centre 600 and width
    // 160, x becomes 440.
    if (x + width > screenWidth_) x = centre_.x - width;
    int y = centre_.y - h - kPointerSpace;
    // With centre 200 and h 40, y is 122 and the window ends at 200, on the centre. With centre
    // 50, y would be -28, so the window starts at 50 and lies below.
    if (y < 0) {
      above_ = 0;
      y = centre_.y;
    }
    ::SetWindowPos(HWindow, HWND{}, x, y, width, h + kPointerSpace,
                   SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(HWindow, dc);
  }
  KillTimer(vlui::kBalloonTimer);
  SetTimer(vlui::kBalloonTimer, vlui::kBalloonTickMs);
}

void QMHelpBalloon::EvTimer(UINT) {
  if (stringId_ != 0 && !disabled_) {
    if (owner_ != HWND{} && ::IsWindow(owner_) && ::IsWindowVisible(owner_)) {
      POINT cursor{};
      GetCursorPos(&cursor);
      if (cursor.x >= anchor_.left && cursor.x <= anchor_.right && cursor.y >= anchor_.top &&
          cursor.y <= anchor_.bottom) {
        if (!shown_) {
          ::ShowWindow(HWindow, SW_SHOWNA);
          shown_ = 1;
        }
        return;
      }
      // Once the cursor leaves, the target is dropped and the balloon stays hidden until Reset
      // supplies a string again.
      anchor_ = RECT{0, 0, 0, 0};
    }
    stringId_ = 0;
  }
  ::ShowWindow(HWindow, SW_HIDE);
}

void QMHelpBalloon::Paint(owl::TDC& dc, bool, owl::TRect&) {
  owl::TRect body = GetClientRect();
  if (above_)
    body.bottom -= kPointerBand;
  else
    body.top += kPointerBand;
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
  dc.RoundRect(body, owl::TPoint(10, 10));
  const int w = body.Width();
  const int edge = above_ ? body.bottom - 1 : body.top;
  POINT tip = centre_;
  ::ScreenToClient(HWindow, &tip);
  // The base runs from w/6 to w/3, 20 to 40 for a width of 120, and the tip is the anchor's
  // centre. The white line drawn next wipes the border between body and pointer.
  const owl::TPoint triangle[3] = {owl::TPoint(w / 6, edge), owl::TPoint(tip),
                                   owl::TPoint(2 * w / 6, edge)};
  dc.Polygon(triangle, 3);
  dc.SelectStockObject(WHITE_PEN);
  dc.MoveTo(w / 6 + 1, edge);
  dc.LineTo(2 * w / 6 - 1, edge);
  dc.RestorePen();
  body.Inflate(-2, -2);
  HFONT font = createFont();
  HFONT old = SelectObject(dc, font);
  char text[kTextMax + 1] = {};
  if (Module) Module->LoadString(stringId_, text, sizeof text);
  int mode = dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, -1, body, DT_WORDBREAK);
  dc.SetBkMode(mode);
  SelectObject(dc, old);
  DeleteObject(font);
}

void QMHelpBalloon::PassToOwner(UINT msg, UINT modKeys, const owl::TPoint& point) {
  if (owner_ == HWND{}) return;
  // The point is relative to the balloon, so it goes through screen coordinates to the owner's.
  POINT p = point;
  ::ClientToScreen(HWindow, &p);
  ::ScreenToClient(owner_, &p);
  ::SendMessage(owner_, msg, modKeys, MAKELPARAM(p.x, p.y));
}

void QMHelpBalloon::EvLButtonDown(UINT k, owl::TPoint& p) { PassToOwner(WM_LBUTTONDOWN, k, p); }
void QMHelpBalloon::EvLButtonUp(UINT k, owl::TPoint& p) { PassToOwner(WM_LBUTTONUP, k, p); }
void QMHelpBalloon::EvRButtonDown(UINT k, owl::TPoint& p) { PassToOwner(WM_RBUTTONDOWN, k, p); }
void QMHelpBalloon::EvRButtonUp(UINT k, owl::TPoint& p) { PassToOwner(WM_RBUTTONUP, k, p); }

// Passes the press on using the live key state, since this message brings no MK_ flags; without
// the left button it counts as a right press.
UINT QMHelpBalloon::EvMouseActivate(HWND, UINT, UINT) {
  if (owner_ != HWND{}) {
    UINT keys = 0;
    if (GetAsyncKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
    if (GetAsyncKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
    if (GetAsyncKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(owner_, &p);
    ::SendMessage(owner_, (keys & MK_LBUTTON) ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, keys,
                  MAKELPARAM(p.x, p.y));
  }
  return MA_NOACTIVATE;
}

void QMHelpBalloon::EvSetFocus(HWND lost) {
  if (lost != HWND{}) ::SetFocus(lost);
}

// Nothing is erased, so what lay under the corners and beside the pointer stays visible.
bool QMHelpBalloon::EvEraseBkgnd(HDC) { return false; }

void QMHelpBalloon::EvDestroy() {
  KillTimer(vlui::kBalloonTimer);
  // A slot that already holds another balloon is left alone.
  if (slot_ && *slot_ == this) *slot_ = nullptr;
}
