// What the organizer hands VLUI: an application with a main window that logs the messages it
// gets, the brush set, the palette manager, the balloon slot and the help-id cell.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "owl/applicat.h"
#include "vlplatform/clock.h"
#include "vlui/help_balloon.h"
#include "vlui/library.h"
#include "vlui/palette.h"

namespace vltest {

// Records traffic without changing it: each message is noted, then passed to the base class, whose
// result is returned.
class LoggingMain : public owl::TWindow {
 public:
  LoggingMain() : TWindow(nullptr, "Organizer") {
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 600;
    Attr.H = 400;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Logged before handling, so a message sent from inside the base handler lands after the one
    // that caused it.
    messages.push_back(msg);
    // wParam is kept whole, so a notification code in its high part stays in the logged value.
    if (msg == WM_COMMAND) commands.push_back(static_cast<UINT>(wParam));
    return TWindow::WindowProc(msg, wParam, lParam);
  }
  std::vector<UINT> messages;
  std::vector<UINT> commands;
};

// A bitmap compatible with the screen, filled with one colour, to draw on and read back.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill) {
    HDC screen = GetDC(HWND{});
    dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a 1 by 1 monochrome bitmap and would
    // yield a monochrome one.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(HWND{}, screen);
    old_ = SelectObject(dc, bitmap_);
    // Width and height must fit in 16 signed bits, at most 32767.
    RECT all{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
    SelectObject(dc, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  // A copy would delete the same DC and bitmap twice.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

  HDC dc{};

 private:
  HBITMAP bitmap_{};
  HBITMAP old_{};
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is made virtual before any window exists, so tests start at the same time value;
    // TearDown restores the real one.
    platform::clock::UseVirtual(1000);
    app = std::make_unique<owl::TApplication>("Organizer");
    main = new LoggingMain;
    app->SetMainWindow(main);
    ASSERT_TRUE(main->Create());
    brushes.frame = CreateSolidBrush(RGB(0, 0, 0));
    brushes.setupButton = CreateSolidBrush(RGB(160, 160, 160));
    brushes.buttonFace = CreateSolidBrush(RGB(192, 192, 192));
    palettes = std::make_unique<QMPaletteMgr>(*app);
  }
  void TearDown() override {
    // Deleting null does nothing, so tests that make no balloon need no special case.
    delete balloon;
    balloon = nullptr;
    // The palette manager was built on a reference to the application, so it goes first. The
    // brushes go after both, since windows may hold a pointer to them.
    palettes.reset();
    app.reset();
    DeleteObject(brushes.frame);
    DeleteObject(brushes.setupButton);
    DeleteObject(brushes.buttonFace);
    platform::clock::UseReal();
  }

  std::unique_ptr<owl::TApplication> app;
  LoggingMain* main = nullptr;
  stBrushes brushes{};
  std::unique_ptr<QMPaletteMgr> palettes;
  QMHelpBalloon* balloon = nullptr;
  unsigned long helpCell = 0;
};

}  // namespace vltest
