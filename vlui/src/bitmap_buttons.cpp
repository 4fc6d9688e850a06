// Smart buttons with pictures: centred bitmaps, bitmap and caption, pop-up menus, the
// button-bar set-up button, splash and dog-ear buttons.
#include <algorithm>
#include <new>

#include "owl/applicat.h"
#include "vlui/smart_buttons.h"

namespace {
UIQMBitmap* LoadFace(int bitmapId, owl::TModule* module, QMPaletteMgr* mgr) {
  if (bitmapId == -1) return nullptr;
  HINSTANCE instance = module ? module->GetInstance() : HINSTANCE{};
  return new (std::nothrow) UIQMBitmap(bitmapId, instance, mgr, SRCCOPY);
}

HWND MainWindowOf(owl::TWindow& w) {
  owl::TApplication* app = w.GetApplication();
  owl::TWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->HWindow : HWND{};
}
}  // namespace

// ---- UIQMSmartButton ----------------------------------------------------------------------

UIQMSmartButton::UIQMSmartButton(owl::TWindow* parent, int id, int bitmapId, int x, int y, int w,
                                 int h, bool isDefault, stBrushes* brushes, QMStatusBar* bar,
                                 QMHelpBalloon** balloon, QMPaletteMgr* mgr, unsigned helpId,
                                 int focusMarking, owl::TModule* module, int ownerValue)
    : UIVLSmartButton(parent, id, x, y, w, h, isDefault, brushes, bar, balloon, helpId,
                      focusMarking, module, ownerValue),
      mgr_(mgr) {
  bitmap_ = LoadFace(bitmapId, Module, mgr);
}

UIQMSmartButton::UIQMSmartButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                                 QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                                 unsigned helpId, int focusMarking, owl::TModule* module,
                                 int ownerValue)
    : UIVLSmartButton(parent, id, brushes, bar, balloon, helpId, focusMarking, module,
                      ownerValue),
      mgr_(mgr) {
  bitmap_ = LoadFace(bitmapId, Module, mgr);
}

UIQMSmartButton::~UIQMSmartButton() { delete bitmap_; }

void UIQMSmartButton::DrawButton(HWND, HDC dc, const RECT& rect, int pressed, int disabled) {
  if (!bitmap_) return;
  if (disabled)
    bitmap_->DrawDisabledBitmapCentered(dc, rect, pressed);
  else
    bitmap_->DrawTransparentBitmapCentered(dc, rect, vlui::kFaceKey, pressed);
}

void UIQMSmartButton::ChangeBitmap(int bitmapId, int systemBitmap, unsigned long rop) {
  delete bitmap_;
  HINSTANCE instance = systemBitmap ? HINSTANCE{} : (Module ? Module->GetInstance() : HINSTANCE{});
  bitmap_ = new (std::nothrow) UIQMBitmap(bitmapId, instance, mgr_, rop);
}

// ---- UIBitmapTextSmartButton --------------------------------------------------------------

UIBitmapTextSmartButton::UIBitmapTextSmartButton(
    owl::TWindow* parent, int id, int bitmapId, int x, int y, int w, int h, bool isDefault,
    POSITION position, stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
    QMPaletteMgr* mgr, unsigned helpId, int focusMarking, owl::TModule* module, int ownerValue)
    : UIQMSmartButton(parent, id, bitmapId, x, y, w, h, isDefault, brushes, bar, balloon, mgr,
                      helpId, focusMarking, module, ownerValue),
      position_(position) {}

UIBitmapTextSmartButton::UIBitmapTextSmartButton(owl::TWindow* parent, int id, int bitmapId,
                                                 POSITION position, stBrushes* brushes,
                                                 QMStatusBar* bar, QMHelpBalloon** balloon,
                                                 QMPaletteMgr* mgr, unsigned helpId,
                                                 int focusMarking, owl::TModule* module,
                                                 int ownerValue)
    : UIQMSmartButton(parent, id, bitmapId, brushes, bar, balloon, mgr, helpId, focusMarking,
                      module, ownerValue),
      position_(position) {}

void UIBitmapTextSmartButton::DrawButton(HWND hwnd, HDC dc, const RECT& rect, int pressed,
                                         int disabled) {
  char caption[128] = {};
  ::GetWindowText(hwnd, caption, sizeof caption);
  if (!caption[0]) {
    UIQMSmartButton::DrawButton(hwnd, dc, rect, pressed, disabled);
    return;
  }
  RECT text{0, 0, 0, 0};
  DrawText(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
  SIZE space{};
  GetTextExtentPoint(dc, " ", 1, &space);
  const int bw = bitmap_ ? bitmap_->Width() : 0;
  const int bh = bitmap_ ? bitmap_->Height() : 0;
  const int gap = bitmap_ ? space.cx : 0;
  const int tw = text.right - text.left, th = text.bottom - text.top;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  const int shift = pressed ? 1 : 0;
  const int x = std::max<int>(rect.left, rect.left + (width - bw - gap - tw) / 2) + shift;
  const int by = std::max<int>(rect.top, rect.top + (height - bh) / 2) + shift;
  const int tx = x + bw + gap;
  const int ty = std::max<int>(rect.top, rect.top + (height - th) / 2) + shift;
  // The caption's '&' marks its mnemonic, underlined as DrawText shows it.
  auto drawCaption = [&](int left, int top) {
    RECT at{static_cast<int16_t>(left), static_cast<int16_t>(top),
            static_cast<int16_t>(left + tw), static_cast<int16_t>(top + th)};
    DrawText(dc, caption, -1, &at, DT_SINGLELINE | DT_NOCLIP);
  };
  SetBkMode(dc, TRANSPARENT);
  if (disabled) {
    if (bitmap_) bitmap_->DrawDisabledBitmap(dc, x, by);
    SetTextColor(dc, RGB(255, 255, 255));
    drawCaption(tx + 1, ty + 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    drawCaption(tx, ty);
  } else {
    if (bitmap_) bitmap_->DrawTransparentBitmap(dc, x, by, vlui::kFaceKey);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    drawCaption(tx, ty);
  }
}

// ---- UIQMMenuButton -----------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(UIQMMenuButton, UIBitmapTextSmartButton)
EV_WM_LBUTTONDOWN
END_RESPONSE_TABLE;

UIQMMenuButton::UIQMMenuButton(owl::TWindow* parent, int id, int bitmapId, int x, int y, int w,
                               int h, bool isDefault, stBrushes* brushes, QMStatusBar* bar,
                               QMHelpBalloon** balloon, QMPaletteMgr* mgr, unsigned helpId,
                               int focusMarking, owl::TModule* module)
    : UIBitmapTextSmartButton(parent, id, bitmapId, x, y, w, h, isDefault, 0, brushes, bar,
                              balloon, mgr, helpId, focusMarking, module, 0),
      menuId_(0),
      commandWindow_(MainWindowOf(*this)) {}

UIQMMenuButton::UIQMMenuButton(owl::TWindow* parent, int id, int bitmapId, int menuId,
                               stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                               QMPaletteMgr* mgr, unsigned helpId, int focusMarking,
                               owl::TModule* module)
    : UIBitmapTextSmartButton(parent, id, bitmapId, 0, brushes, bar, balloon, mgr, helpId,
                              focusMarking, module, 0),
      menuId_(static_cast<int16_t>(menuId)),
      commandWindow_(MainWindowOf(*this)) {}

UIQMMenuButton::UIQMMenuButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                               QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                               unsigned helpId, int focusMarking, owl::TModule* module)
    : UIQMMenuButton(parent, id, bitmapId, 0, brushes, bar, balloon, mgr, helpId, focusMarking,
                     module) {}

HMENU UIQMMenuButton::loadMenu() {
  if (!Module || menuId_ == 0) return HMENU{};
  HMENU menu = Module->LoadMenu(menuId_);
  if (menu == HMENU{}) return menu;
  HMENU popup = GetSubMenu(menu, 0);
  if (popup == HMENU{}) DestroyMenu(menu);
  return popup;
}

void UIQMMenuButton::EvLButtonDown(UINT, owl::TPoint&) {
  // The click that closed the menu must not open it again.
  if (menuEverClosed_ && GetTickCount() - menuClosedAt_ < vlui::kMenuReclickMs) return;
  HideBalloon();
  pressed_ = 1;
  SendOwnerDraw(ODS_SELECTED);
  if (HMENU popup = loadMenu(); popup != HMENU{}) {
    RECT r = GetWindowRect();
    TrackPopupMenu(popup, TPM_LEFTBUTTON, r.left, r.bottom, 0,
                   commandWindow_ != HWND{} ? commandWindow_ : MainWindowOf(*this), &r);
    DestroyMenu(popup);
    menuClosedAt_ = GetTickCount();
    menuEverClosed_ = true;
  }
  pressed_ = 0;
  SendOwnerDraw(0);
}

// ---- UIQMSetupBBarButton ------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(UIQMSetupBBarButton, UIQMSmartButton)
EV_WM_LBUTTONDOWN
EV_WM_MOUSEMOVE
END_RESPONSE_TABLE;

UIQMSetupBBarButton::UIQMSetupBBarButton(owl::TWindow* parent, int id, int bitmapId,
                                         stBrushes* brushes, QMStatusBar* bar,
                                         QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                                         unsigned helpId, int focusMarking,
                                         owl::TModule* module)
    : UIQMSmartButton(parent, id, bitmapId, brushes, bar, balloon, mgr, helpId, focusMarking,
                      module, 0) {}

void UIQMSetupBBarButton::DrawEntire(DRAWITEMSTRUCT& item) {
  const bool disabled = item.itemState & ODS_DISABLED;
  const bool selected = item.itemState & ODS_SELECTED;
  HBRUSH back = brushes_ ? brushes_->setupButton : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  if (!disabled && selected) {
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(item.hDC, &item.rcItem, green);
    DeleteObject(green);
  } else {
    FillRect(item.hDC, &item.rcItem, back);
  }
  if (bitmap_) {
    if (disabled)
      bitmap_->DrawDisabledBitmapCentered(item.hDC, item.rcItem, 0);
    else
      bitmap_->DrawTransparentBitmapCentered(item.hDC, item.rcItem, vlui::kFaceKey, 0);
  }
  Draw3DButtonFrame(item, selected ? 1 : 0, 0, focusMarked_);
}

void UIQMSetupBBarButton::EvMouseMove(UINT modKeys, owl::TPoint& point) {
  if (modKeys == 0 && balloon_) {
    RECT screen = GetWindowRect();
    // Its own balloon, whatever the global switch says; the default module has the text.
    if (!*balloon_) {
      *balloon_ = new (std::nothrow) QMHelpBalloon(screen, helpId_, balloon_, HWindow, nullptr);
      if (*balloon_) (*balloon_)->Create();
    } else if ((*balloon_)->StringId() != helpId_) {
      (*balloon_)->Reset(screen, helpId_, HWindow);
    }
  }
  (void)point;
  DefaultProcessing();
}

void UIQMSetupBBarButton::EvLButtonDown(UINT, owl::TPoint&) {
  if (balloon_ && *balloon_) (*balloon_)->Reset(RECT{0, 0, 0, 0}, 0, HWindow);
  DefaultProcessing();
}

// ---- UIQMSplashButton ---------------------------------------------------------------------

UIQMSplashButton::UIQMSplashButton(owl::TWindow* parent, int id, int bitmapId,
                                   stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                                   QMPaletteMgr* mgr, unsigned helpId, int focusMarking,
                                   owl::TModule* module, int layout)
    : UIQMSmartButton(parent, id, bitmapId, brushes, bar, balloon, mgr, helpId, focusMarking,
                      module, 0),
      layout_(static_cast<int16_t>(layout)) {}

void UIQMSplashButton::DrawEntire(DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT r = item.rcItem;
  if (brushes_) FillRect(dc, &r, brushes_->buttonFace);
  char caption[41] = {};
  ::GetWindowText(HWindow, caption, sizeof caption);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int line = tm.tmHeight;
  const bool disabled = item.itemState & ODS_DISABLED;
  RECT picture = r;
  SetBkMode(dc, TRANSPARENT);
  if (!layout_) {
    RECT band = r;
    band.bottom = static_cast<int16_t>(r.bottom - line / 3);
    RECT measure = band;
    DrawText(dc, caption, -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    band.top = static_cast<int16_t>(band.bottom - (measure.bottom - measure.top));
    DrawText(dc, caption, -1, &band, DT_WORDBREAK | DT_CENTER);
    picture.top = static_cast<int16_t>(r.top + line / 3);
    picture.bottom = static_cast<int16_t>(band.top - 5);
  } else {
    const int w = r.right - r.left;
    RECT text{static_cast<int16_t>(r.left + w / 4), r.top, r.right, r.bottom};
    DrawText(dc, caption, -1, &text, DT_SINGLELINE | DT_VCENTER);
    picture.right = static_cast<int16_t>(r.left + w / 2 - w / 8);
  }
  if (bitmap_) {
    if (disabled)
      bitmap_->DrawDisabledBitmapCentered(dc, picture, 0);
    else
      bitmap_->DrawTransparentBitmapCentered(dc, picture, vlui::kFaceKey, 0);
  }
  Draw3DButtonFrame(item, (item.itemState & ODS_SELECTED) ? 1 : 0, 0, focusMarked_);
}

// ---- UIQMDogearButton ---------------------------------------------------------------------

UIQMDogearButton::UIQMDogearButton(owl::TWindow* parent, int id, int bitmapId,
                                   stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                                   QMPaletteMgr* mgr, unsigned helpId, owl::TModule* module)
    : UIQMSmartButton(parent, id, bitmapId, brushes, bar, balloon, mgr, helpId, 0, module, 0) {}

void UIQMDogearButton::DrawEntire(DRAWITEMSTRUCT& item) {
  if (bitmap_) bitmap_->DrawTransparentBitmapCentered(item.hDC, item.rcItem, vlui::kDogearKey, 0);
}
