// The application: the program's module with its main window and message loop, and the
// switch for 3-D controls (CTL3D) that dialogs consult.
#pragma once

#include "owl/module.h"
#include "owl/window.h"
#include "vlowl_export.h"

namespace owl {

class VLOWL_API TApplication : public TModule {
 public:
  // The program's own instance when none is given. The newest application is the current
  // one, which windows made without a parent belong to.
  explicit TApplication(const char* name = nullptr, HINSTANCE instance = HINSTANCE{});
  ~TApplication() override;

  TWindow* GetMainWindow() const { return MainWindow; }
  // Takes ownership of the main window object (the old one is deleted).
  void SetMainWindow(TWindow* window);

  // Makes the main window (InitMainWindow), creates and shows it, runs the message loop;
  // answers the WM_QUIT code.
  virtual int Run();
  virtual void InitMainWindow();
  virtual int MessageLoop();

  // 3-D controls: when switched on, "CTL3DV2.DLL" is loaded; dialogs look up their
  // subclassing entry in it.
  bool EnableCtl3d(bool enable = true);
  bool Ctl3dEnabled() const { return Ctl3dModule != HINSTANCE{}; }
  HINSTANCE GetCtl3dModule() const { return Ctl3dModule; }

  int nCmdShow = SW_SHOWNORMAL;

 protected:
  TWindow* MainWindow = nullptr;
  HINSTANCE Ctl3dModule{};
};

// The current application (null before one is made).
VLOWL_API TApplication* GetApplicationObject();

}  // namespace owl
