// The application object and the module objects.
#include "owl/applicat.h"

#include "vlplatform/modules.h"

namespace owl {

namespace {
// Runs the program: constructing a TApplication makes it the current object, and Run creates the
// main window, shows it and dispatches messages until WM_QUIT, whose wParam becomes the exit code.
// DefaultModule and GetApplicationObject read the same pointer. The application owns its main
// window and deletes it when another replaces it or when it is itself destroyed.
TApplication* current = nullptr;
}  // namespace

TModule::TModule(const char* name, HINSTANCE instance) : Name(name ? name : ""), Instance(instance) {}

TModule::~TModule() = default;

TModule* DefaultModule() {
  if (current) return current;
  // Made on first use and never deleted, so the pointer stays valid until the process ends.
  static TModule* program = new TModule(nullptr, platform::ProgramInstance());
  return program;
}

TApplication* GetApplicationObject() { return current; }

TApplication::TApplication(const char* name, HINSTANCE instance)
    : TModule(name, instance != HINSTANCE{} ? instance : platform::ProgramInstance()) {
  current = this;
}

TApplication::~TApplication() {
  // The window is deleted while current still points here, so its destructor can reach the
  // application object.
  TWindow* main = MainWindow;
  MainWindow = nullptr;
  delete main;
  if (Ctl3dModule != HINSTANCE{}) FreeLibrary(Ctl3dModule);
  if (current == this) current = nullptr;
}

void TApplication::SetMainWindow(TWindow* window) {
  if (MainWindow == window) return;
  TWindow* old = MainWindow;
  MainWindow = window;
  if (window) window->SetFlag(wfMainWindow);
  // Passing null detaches the old window without deleting it; the caller then has to.
  if (old && window) delete old;
}

void TApplication::InitMainWindow() {
  if (!MainWindow) SetMainWindow(new TWindow(nullptr, GetName()));
}

int TApplication::Run() {
  InitMainWindow();
  if (!MainWindow || !MainWindow->Create()) return -1;
  MainWindow->ShowWindow(nCmdShow);
  return MessageLoop();
}

int TApplication::MessageLoop() {
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool TApplication::EnableCtl3d(bool enable) {
  if (!enable) {
    if (Ctl3dModule != HINSTANCE{}) FreeLibrary(Ctl3dModule);
    Ctl3dModule = HINSTANCE{};
    return true;
  }
  if (Ctl3dModule != HINSTANCE{}) return true;
  HINSTANCE lib = LoadLibrary("CTL3DV2.DLL");
  // By the 16-bit convention a LoadLibrary result below 32 is an error code, not a handle.
  if (HandleValue(lib) < 32) return false;
  Ctl3dModule = lib;
  return true;
}

}  // namespace owl
