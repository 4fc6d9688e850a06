// What the organizer hands VLUI, made once for a fuzz program: the application and its main
// window, the brush set, the palette manager and the balloon slot.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "owl/applicat.h"
#include "vlplatform/clock.h"
#include "vlplatform/gdi.h"
#include "vlplatform/windows_state.h"
#include "vlui/help_balloon.h"
#include "vlui/library.h"
#include "vlui/palette.h"

namespace vluifuzz {

struct Host {
  Host() : app("Organizer"), palettes(app) {
    platform::clock::UseVirtual(1000);
    main = new owl::TWindow(nullptr, "Organizer");
    main->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    main->Attr.W = 600;
    main->Attr.H = 400;
    app.SetMainWindow(main);
    main->Create();
    brushes.frame = CreateSolidBrush(RGB(0, 0, 0));
    brushes.setupButton = CreateSolidBrush(RGB(160, 160, 160));
    brushes.buttonFace = CreateSolidBrush(RGB(192, 192, 192));
  }
  static Host& Get() {
    static Host* host = new Host;  // lives as long as the program
    return *host;
  }

  // Runs one input twice: the messages it left queued are taken as the organizer's loop
  // would, and the second time every window and GDI object it made must have been given back
  // (the first may fill the platform's caches: stock objects, fonts).
  template <class F>
  void Run(F input) {
    input();
    Pump();
    const size_t windows = platform::windows::LiveWindows();
    const size_t objects = platform::gdi::LiveObjects();
    input();
    Pump();
    const size_t windowsAfter = platform::windows::LiveWindows();
    const size_t objectsAfter = platform::gdi::LiveObjects();
    if (windowsAfter != windows || objectsAfter != objects) {
      std::fprintf(stderr, "windows %zu -> %zu, GDI objects %zu -> %zu\n", windows, windowsAfter,
                   objects, objectsAfter);
      std::abort();
    }
  }
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  owl::TApplication app;
  owl::TWindow* main = nullptr;
  stBrushes brushes{};
  QMPaletteMgr palettes;
  QMHelpBalloon* balloon = nullptr;
};

}  // namespace vluifuzz
