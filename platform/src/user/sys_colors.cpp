// The system colours, starting from the Windows 3.1 default scheme.
#include <mutex>

#include "windows.h"

namespace {

constexpr int kColorCount = COLOR_ENDCOLORS + 1;

constexpr COLORREF kDefaults[kColorCount] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

struct Colors {
  std::mutex lock;
  COLORREF values[kColorCount];
  Colors() {
    for (int i = 0; i < kColorCount; ++i) values[i] = kDefaults[i];
  }
};

Colors& colors() {
  static Colors* c = new Colors;
  return *c;
}

BOOL NotifyColorChange(HWND hwnd, LPARAM) {
  SendMessage(hwnd, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

}  // namespace

extern "C" {

// An index outside the table answers 0 (black), as Windows 3.1 reads nothing there.
DWORD GetSysColor(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  Colors& c = colors();
  std::lock_guard<std::mutex> g(c.lock);
  return c.values[index];
}

// Indexes outside the table are passed over; every top-level window then hears of the change.
void SetSysColors(int count, const int* indexes, const COLORREF* values) {
  if (count <= 0 || !indexes || !values) return;
  {
    Colors& c = colors();
    std::lock_guard<std::mutex> g(c.lock);
    for (int i = 0; i < count; ++i) {
      if (indexes[i] >= 0 && indexes[i] < kColorCount) c.values[indexes[i]] = values[i] & 0xFFFFFF;
    }
  }
  EnumWindows(NotifyColorChange, 0);
}

}  // extern "C"
