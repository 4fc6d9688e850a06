// Smart buttons: owner-drawn push buttons with flat 3-D frames, a help text on the status bar
// while focused and in a balloon while the mouse rests on them, optional auto-repeat, and
// optional bitmaps and captions. Each class comes in a form made at a position and a form
// bound to a dialog template's control by id.
#pragma once

#include "owl/controls.h"
#include "vlui/bitmap.h"
#include "vlui/help_balloon.h"
#include "vlui/library.h"
#include "vlui/status_bar.h"
#include "vlui_export.h"

namespace vlui {
// Declares a family of owner-drawn buttons in which each layer adds one concern. UISmartButton
// takes the mouse, focus and owner-draw messages and holds the shared brushes, status bar and
// balloon slot. UIVLSmartButton adds focus marking and leaves the face to a pure DrawButton, which
// UIQMSmartButton supplies with a bitmap and UIBitmapTextSmartButton supplies again with a caption
// position. The remaining classes specialise these for menus, the button bar, splash screens and
// dog-ears, mainly by replacing DrawEntire or the mouse handlers.
constexpr int kRepeatFirstMs = 300;
constexpr int kRepeatStepMs = 50;
constexpr int kRepeatFastestMs = 50;
constexpr DWORD kMenuReclickMs = 10;
constexpr COLORREF kFaceKey = RGB(192, 192, 192);
// A COLORREF keeps red in its low byte, so this blue is 0x00FF0000, not 0x000000FF.
constexpr COLORREF kDogearKey = RGB(0, 0, 255);
}  // namespace vlui

class VLUI_API UISmartButton : public owl::TButton {
 public:
  UISmartButton(owl::TWindow* parent, int id, int x, int y, int w, int h, bool isDefault,
                stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon, unsigned helpId,
                owl::TModule* module, int ownerValue);
  // Takes no position, size or default flag, because the template's control already has them.
  // HWindow is valid only once the object is attached to that control.
  UISmartButton(owl::TWindow* parent, int id, stBrushes* brushes, QMStatusBar* bar,
                QMHelpBalloon** balloon, unsigned helpId, owl::TModule* module, int ownerValue);
  ~UISmartButton() override;

  // The :: is needed: inside the class the plain name finds this one-argument member, not the
  // Windows function.
  bool EnableWindow(bool enable) override { return ::EnableWindow(HWindow, enable); }
  bool ShowWindow(int cmdShow) override { return ::ShowWindow(HWindow, cmdShow); }
  void ODADrawEntire(DRAWITEMSTRUCT& item) override;
  void ODAFocus(DRAWITEMSTRUCT& item) override;
  void ODASelect(DRAWITEMSTRUCT& item) override;
  virtual void DropEntry();
  virtual void Draw3DButtonFrame(DRAWITEMSTRUCT& item, int pressed, int isDefault, int focus);
  // The drawing hook that derived classes replace; it is separate from the ODA callbacks, which
  // OWL calls according to the item action.
  virtual void DrawEntire(DRAWITEMSTRUCT& item);

  int ChangeState(int pressed);
  unsigned HelpId() const { return helpId_; }

  // These handlers are reached through the response table. A derived class that redeclares one, as
  // UIVLSmartButton does with EvSetFocus, needs its own table entry to receive the message.
  void EvLButtonDown(UINT modKeys, owl::TPoint& point);
  void EvLButtonUp(UINT modKeys, owl::TPoint& point);
  void EvMouseMove(UINT modKeys, owl::TPoint& point);
  void EvSetFocus(HWND lost);
  void EvKillFocus(HWND gaining);

  // Holds 16 bits although the constructors take an int, so only values from -32768 to 32767 are
  // kept unchanged.
  int16_t ownerValue;
  int16_t autoRepeat = 0;

 protected:
  void SendOwnerDraw(UINT state);
  void ReturnFocusIfPending();
  void HideBalloon();
  int16_t focusReturn_ = 0;
  // Starts just outside the client area, so the first mouse position inside it always differs.
  POINT lastMouse_{-1, -1};
  HWND previousFocus_{};
  int16_t drawnSelected_ = 0;
  int16_t pressed_ = 0;
  // Help ids must fit in 16 bits: 70000 would be kept as 4464.
  uint16_t helpId_;
  stBrushes* brushes_;
  QMStatusBar* bar_;
  // Points to the application's slot, not to a balloon. The balloon can be created or deleted
  // during the button's life, so read the slot afresh instead of keeping its content.
  QMHelpBalloon** balloon_;

  DECLARE_RESPONSE_TABLE(UISmartButton);
};

class VLUI_API UIVLSmartButton : public UISmartButton {
 public:
  UIVLSmartButton(owl::TWindow* parent, int id, int x, int y, int w, int h, bool isDefault,
                  stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                  unsigned helpId, int focusMarking, owl::TModule* module, int ownerValue);
  UIVLSmartButton(owl::TWindow* parent, int id, stBrushes* brushes, QMStatusBar* bar,
                  QMHelpBalloon** balloon, unsigned helpId, int focusMarking,
                  owl::TModule* module, int ownerValue);
  void DrawEntire(DRAWITEMSTRUCT& item) override;
  // A template's control becomes owner-drawn when the object attaches to it.
  void SetupWindow() override;
  // Being pure, it keeps this class abstract; a new direct subclass must supply it.
  virtual void DrawButton(HWND hwnd, HDC dc, const RECT& rect, int pressed, int disabled) = 0;

  void EvSetFocus(HWND lost);
  void EvKillFocus(HWND gaining);

 protected:
  bool IsDefaultButton() const;
  int16_t focusMarked_ = 0;
  int16_t focusMarking_;

  DECLARE_RESPONSE_TABLE(UIVLSmartButton);
};

class VLUI_API UIQMSmartButton : public UIVLSmartButton {
 public:
  UIQMSmartButton(owl::TWindow* parent, int id, int bitmapId, int x, int y, int w, int h,
                  bool isDefault, stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                  QMPaletteMgr* mgr, unsigned helpId, int focusMarking, owl::TModule* module,
                  int ownerValue);
  UIQMSmartButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                  QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr, unsigned helpId,
                  int focusMarking, owl::TModule* module, int ownerValue);
  ~UIQMSmartButton() override;
  void DrawButton(HWND hwnd, HDC dc, const RECT& rect, int pressed, int disabled) override;
  void ChangeBitmap(int bitmapId, int systemBitmap, unsigned long rop);
  UIQMBitmap* Bitmap() const { return bitmap_; }

 protected:
  // Null until a bitmap object is set, and Bitmap() passes that null on to its caller.
  UIQMBitmap* bitmap_ = nullptr;
  QMPaletteMgr* mgr_;
};

class VLUI_API UIBitmapTextSmartButton : public UIQMSmartButton {
 public:
  UIBitmapTextSmartButton(owl::TWindow* parent, int id, int bitmapId, int x, int y, int w, int h,
                          bool isDefault, POSITION position, stBrushes* brushes,
                          QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                          unsigned helpId, int focusMarking, owl::TModule* module,
                          int ownerValue);
  UIBitmapTextSmartButton(owl::TWindow* parent, int id, int bitmapId, POSITION position,
                          stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                          QMPaletteMgr* mgr, unsigned helpId, int focusMarking,
                          owl::TModule* module, int ownerValue);
  void DrawButton(HWND hwnd, HDC dc, const RECT& rect, int pressed, int disabled) override;

 protected:
  POSITION position_;
};

class VLUI_API UIQMMenuButton : public UIBitmapTextSmartButton {
 public:
  // None of the three forms takes a POSITION or an ownerValue, yet both base constructors require
  // them, so these constructors must choose the values.
  UIQMMenuButton(owl::TWindow* parent, int id, int bitmapId, int x, int y, int w, int h,
                 bool isDefault, stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** balloon,
                 QMPaletteMgr* mgr, unsigned helpId, int focusMarking, owl::TModule* module);
  UIQMMenuButton(owl::TWindow* parent, int id, int bitmapId, int menuId, stBrushes* brushes,
                 QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr, unsigned helpId,
                 int focusMarking, owl::TModule* module);
  UIQMMenuButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                 QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr, unsigned helpId,
                 int focusMarking, owl::TModule* module);
  virtual HMENU loadMenu();
  void EvLButtonDown(UINT modKeys, owl::TPoint& point);

 protected:
  // This field and commandWindow_ have no initialiser, unlike the two after them, so every
  // constructor must set both.
  int16_t menuId_;
  HWND commandWindow_;
  // DWORD subtraction wraps, so the time from 0xFFFFFFFE to 5 still comes out as 7, within
  // kMenuReclickMs.
  DWORD menuClosedAt_ = 0;
  // Needed because 0 is also a possible clock reading, so menuClosedAt_ alone cannot say that no
  // menu has closed yet.
  bool menuEverClosed_ = false;

  DECLARE_RESPONSE_TABLE(UIQMMenuButton);
};

class VLUI_API UIQMSetupBBarButton : public UIQMSmartButton {
 public:
  UIQMSetupBBarButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                      QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                      unsigned helpId, int focusMarking, owl::TModule* module);
  void DrawEntire(DRAWITEMSTRUCT& item) override;
  // Only press and move are redeclared here; button release and focus messages still go to the
  // base classes' handlers.
  void EvLButtonDown(UINT modKeys, owl::TPoint& point);
  void EvMouseMove(UINT modKeys, owl::TPoint& point);

  DECLARE_RESPONSE_TABLE(UIQMSetupBBarButton);
};

class VLUI_API UIQMSplashButton : public UIQMSmartButton {
 public:
  // The last int is the layout, where the base class's constructors take ownerValue; a mix-up
  // would compile silently.
  UIQMSplashButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                   QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                   unsigned helpId, int focusMarking, owl::TModule* module, int layout);
  void DrawEntire(DRAWITEMSTRUCT& item) override;

 protected:
  int16_t layout_;
};

class VLUI_API UIQMDogearButton : public UIQMSmartButton {
 public:
  UIQMDogearButton(owl::TWindow* parent, int id, int bitmapId, stBrushes* brushes,
                   QMStatusBar* bar, QMHelpBalloon** balloon, QMPaletteMgr* mgr,
                   unsigned helpId, owl::TModule* module);
  // Replaces UIVLSmartButton's DrawEntire, so whatever that does around the face happens here only
  // if this override does it too.
  void DrawEntire(DRAWITEMSTRUCT& item) override;
};
