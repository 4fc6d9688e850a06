// What tests read of carets, cursors, scroll bars and menu bars that the Windows calls do
// not show: nothing is drawn headless, so the state the screen would show is kept here.
#pragma once

#include <string>

#include "windows.h"

namespace platform::ui {

// The calling thread's caret (each thread has at most one, as each task had in Windows).
struct CaretInfo {
  bool exists = false;
  HWND owner{};
  HBITMAP bitmap{};  // 0 solid, 1 grey, else the bitmap it was made from
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideCount = 0;     // HideCaret calls not yet undone; a new caret starts hidden (1)
  bool visible = false;  // exists and hideCount is 0
};
VLPLATFORM_API CaretInfo Caret();

// What a cursor or icon handle was loaded as.
struct CursorInfo {
  bool valid = false;   // a live cursor (for DescribeCursor) or icon (for DescribeIcon)
  bool system = false;  // one of the system's shapes (a null instance)
  // "IDC_ARROW", "IDI_HAND" ... for system shapes; the resource name for a module's, a
  // number written as "#12".
  std::string name;
  HINSTANCE module{};
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
};
VLPLATFORM_API CursorInfo DescribeCursor(HCURSOR cursor);
VLPLATFORM_API CursorInfo DescribeIcon(HICON icon);
// The name of the cursor SetCursor last set ("" when none).
VLPLATFORM_API std::string CurrentCursorName();
// The ShowCursor display count (the cursor shows while it is 0 or more).
VLPLATFORM_API int CursorDisplayCount();

// A window's own scroll bar (SB_HORZ, SB_VERT) or a scroll-bar control (SB_CTL).
struct ScrollBarInfo {
  bool valid = false;
  bool visible = false;  // the window's WS_HSCROLL/WS_VSCROLL style, a control's visibility
  int minPos = 0, maxPos = 0, pos = 0;
  UINT disabledArrows = 0;  // ESB_DISABLE_ bits
  int redraws = 0;          // calls that asked for the bar to be redrawn
};
VLPLATFORM_API ScrollBarInfo ScrollBar(HWND hwnd, int bar);

// DrawMenuBar calls for the window.
VLPLATFORM_API int MenuBarDrawCount(HWND hwnd);

}  // namespace platform::ui
