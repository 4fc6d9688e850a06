// The help balloon: a pop-up with curved corners and a pointer aimed at a control, holding a
// word-wrapped help text. The application keeps one balloon slot; controls ask for the
// balloon through BalloonHelp, which creates, re-targets or deletes the one in the slot.
#pragma once

#include "owl/window.h"
#include "vlui_export.h"

namespace vlui {
constexpr UINT kBalloonTimer = 100;
constexpr UINT kBalloonTickMs = 250;
constexpr const char* kBalloonClass = "VLOHelpBox";
}  // namespace vlui

class VLUI_API QMHelpBalloon : public owl::TWindow {
 public:
  static void BalloonHelp(const RECT& anchor, unsigned stringId, QMHelpBalloon** slot,
                          HWND owner, owl::TModule* module);
  QMHelpBalloon(const RECT& anchor, unsigned stringId, QMHelpBalloon** slot, HWND owner,
                owl::TModule* module);
  ~QMHelpBalloon() override;

  void Reset(const RECT& anchor, unsigned stringId, HWND owner);
  void DisableHelp(int disable);
  static int GetBalloonState();
  static int SetBalloonState(int on);
  HFONT createFont();
  void setPosition();

  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
  void SetupWindow() override;
  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wc) override;

  virtual void EvDestroy();
  virtual bool EvEraseBkgnd(HDC dc);
  virtual void EvLButtonDown(UINT modKeys, owl::TPoint& point);
  virtual void EvLButtonUp(UINT modKeys, owl::TPoint& point);
  virtual UINT EvMouseActivate(HWND topParent, UINT hitTest, UINT msg);
  virtual void EvRButtonDown(UINT modKeys, owl::TPoint& point);
  virtual void EvRButtonUp(UINT modKeys, owl::TPoint& point);
  virtual void EvSetFocus(HWND lost);
  virtual void EvTimer(UINT id);

  // The process-wide switch (initially 1).
  static int16_t ShowHelpBalloons;

  // What tests and owners read.
  unsigned StringId() const { return stringId_; }
  bool Above() const { return above_ != 0; }
  const RECT& Anchor() const { return anchor_; }

 private:
  void PassToOwner(UINT msg, UINT modKeys, const owl::TPoint& point);
  int16_t above_ = 1;
  int16_t screenWidth_ = 0;
  int16_t disabled_ = 0;
  uint16_t stringId_ = 0;
  RECT anchor_{};
  POINT centre_{};
  HWND owner_{};
  int16_t shown_ = 0;
  QMHelpBalloon** slot_;

  DECLARE_RESPONSE_TABLE(QMHelpBalloon);
};
