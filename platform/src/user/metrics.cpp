// System metrics: Windows 3.1 on a 96-dpi VGA screen (640x480 unless a test sizes it).
#include <atomic>

#include "user/window_internal.h"
#include "user/window_record.h"
#include "vlplatform/windows_state.h"

namespace platform::window {

namespace {

// Answers GetSystemMetrics from two stored screen dimensions and a table of fixed pixel sizes.
// SetScreenSize alone changes the dimensions, and it also copies them to the desktop window's
// rectangles so that both agree. ScreenWidth and ScreenHeight read the stored values without a
// lock.
std::atomic<int> g_screenWidth{640};
std::atomic<int> g_screenHeight{480};

}  // namespace

int ScreenWidth() { return g_screenWidth.load(); }
int ScreenHeight() { return g_screenHeight.load(); }

// Both sides must fit the int16_t fields of a RECT: 32767 is accepted, while 32768 would turn
// negative in the cast below. A refused size changes nothing.
bool SetScreenSize(int width, int height) {
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return false;
  g_screenWidth.store(width);
  g_screenHeight.store(height);
  // Without a desktop window the new size lives in the atomics alone.
  if (Window* d = Desktop()) {
    d->rect = RECT{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    d->client = d->rect;
  }
  return true;
}

}  // namespace platform::window

namespace platform::windows {

bool SetScreenSize(int width, int height) { return platform::window::SetScreenSize(width, height); }

}  // namespace platform::windows

extern "C" {

// An index not listed gives 0, which a caller can't tell from a listed metric whose value is 0.
int GetSystemMetrics(int index) {
  using platform::window::ScreenHeight;
  using platform::window::ScreenWidth;
  switch (index) {
    case SM_CXSCREEN:
      return ScreenWidth();
    case SM_CYSCREEN:
      return ScreenHeight();
    case SM_CXVSCROLL:
      return 17;
    case SM_CYHSCROLL:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
      return 1;
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
      return 4;
    case SM_CYDLGFRAME:
      return 4;
    case SM_CYVTHUMB:
      return 17;
    case SM_CXHTHUMB:
      return 17;
    case SM_CXICON:
      return 32;
    case SM_CYICON:
      return 32;
    case SM_CXCURSOR:
      return 32;
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
      return 18;
    // The client area of a maximized window: the screen less the caption.
    case SM_CXFULLSCREEN:
      return ScreenWidth();
    // The 20 repeats SM_CYCAPTION, so the two must change together; a 480-line screen gives 460.
    case SM_CYFULLSCREEN:
      return ScreenHeight() - 20;
    case SM_CYKANJIWINDOW:
      return 0;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_CYVSCROLL:
      return 17;
    case SM_CXHSCROLL:
      return 17;
    case SM_DEBUG:
      return 0;
    case SM_SWAPBUTTON:
      return 0;
    case SM_CXMIN:
      return 100;
    // 27 is what FrameInsets takes vertically from a thick-framed window with a caption: 4 + 19
    // above and 4 below.
    case SM_CYMIN:
      return 27;
    // Also sets how far a corner reaches along a thick frame in HitTest: 18 + 4 = 22 pixels.
    case SM_CXSIZE:
      return 18;
    case SM_CYSIZE:
      return 18;
    case SM_CXFRAME:
      return 4;
    case SM_CYFRAME:
      return 4;
    case SM_CXMINTRACK:
      return 100;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXDOUBLECLK:
      return 4;
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXICONSPACING:
      return 64;
    case SM_CYICONSPACING:
      return 64;
    case SM_MENUDROPALIGNMENT:
      return 0;
    case SM_PENWINDOWS:
      return 0;
    case SM_DBCSENABLED:
      return 0;
    default:
      return 0;
  }
}

}  // extern "C"
