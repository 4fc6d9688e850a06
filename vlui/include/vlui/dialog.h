// The organizer's dialog base: a help id kept in the application's help-id cell, the Help
// command, smart buttons from the dialog's SmartButtonMap resource, shaded colours, and the
// main window told around modal dialogs (1788 on the first activation, 1789 at the end).
// The merge dialog pours a second template's controls into a placeholder and removes them.
#pragma once

#include <string>

#include "owl/dialog.h"
#include "vlui/help_balloon.h"
#include "vlui/library.h"
#include "vlui/palette.h"
#include "vlui/status_bar.h"
#include "vlui_export.h"

class VLUI_API UIQMDialog : public owl::TDialog {
 public:
  UIQMDialog(unsigned long helpId, owl::TWindow* parent, int resId, unsigned long* helpIdCell,
             const char* helpFile, stBrushes* brushes, QMStatusBar* bar,
             QMHelpBalloon** balloonSlot, QMPaletteMgr* mgr, owl::TModule* module);
  ~UIQMDialog() override;

  BOOL DialogFunction(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void CloseWindow(int retVal = 0) override { TDialog::CloseWindow(retVal); }
  void SetupWindow() override { TDialog::SetupWindow(); }
  void CmOk() { TDialog::CmOk(); }
  virtual void CmHelp();
  virtual void CmCancel();

  void EvActivate(UINT active, bool minimized, HWND other);
  void EvClose();
  HBRUSH EvCtlColor(HDC dc, HWND control, UINT ctlType);

  void setHelpID(unsigned long id);
  void MakeSmartButtons(int resId);
  void DeleteSmartButtons(int resId);

  unsigned long HelpId() const { return helpId_; }

 protected:
  // Calls `make` for each record of the map (kind, control id, help id, bitmap id).
  template <class F>
  void ForEachMapRecord(int resId, F make);
  void CmHelpEntry() { CmHelp(); }
  void CmCancelEntry() { CmCancel(); }

  unsigned long* helpIdCell_;
  std::string helpFile_;
  stBrushes* brushes_;
  QMStatusBar* bar_;
  QMHelpBalloon** balloonSlot_;
  QMPaletteMgr* mgr_;
  int16_t announced_ = 0;
  uint16_t shadeMessage_ = 0;
  unsigned long savedHelpId_ = 0;
  unsigned long helpId_;

  DECLARE_RESPONSE_TABLE(UIQMDialog);
};

class VLUI_API UIQMMergeDialog : public UIQMDialog {
 public:
  UIQMMergeDialog(owl::TWindow* parent, int resId, unsigned long* helpIdCell,
                  const char* helpFile, stBrushes* brushes, QMStatusBar* bar,
                  QMHelpBalloon** balloonSlot, QMPaletteMgr* mgr, owl::TModule* module);
  int MergeControlsIntoDlg(unsigned placeholderId, HINSTANCE templateInstance,
                           const char* templateName);
  void DestroyControlsInChangeableArea(unsigned placeholderId);
  void MergeSmartButtons(int resId);
  void AssocControlToOWL(owl::TWindow* control);

 protected:
  int16_t firstMerge_ = 1;
  int16_t mergedId_ = 0;
};
