// What every control says to its parent: WM_COMMAND notifications in the Win16 packing,
// WM_CTLCOLOR requests when it paints, and the device context owner-drawn items draw on.
#pragma once

#include "windows.h"

namespace platform::controls {

// The control's id as its parent knows it.
WORD ControlId(HWND control);

// WM_COMMAND to the parent: wParam the id, lParam MAKELONG(control, code).
void NotifyParent(HWND control, int code);

// WM_CTLCOLOR to the parent (wParam the DC, lParam MAKELONG(control, kind)); answers the
// brush to paint the control's background with. The DC keeps the text and background
// colours the parent set. A parent that answers no brush gets the window defaults (its
// DefWindowProc sets the colours and names the brush), as Windows does.
HBRUSH AskCtlColor(HWND control, HDC dc, int kind);
// The same asked of any window about any other: WM_CTLCOLOR to `asked` with lParam
// MAKELONG(about, kind), its DefWindowProc's answer when it gives no brush. A dialog asks
// itself (CTLCOLOR_DLG) for its own background this way.
HBRUSH AskColor(HWND asked, HWND about, HDC dc, int kind);

// Paints the control: BeginPaint (which validates), the colour request, `draw` with the
// paint DC, the update rectangle and the background brush, EndPaint.
template <class Draw>
void PaintControl(HWND control, int ctlColorKind, Draw draw) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(control, &ps);
  HBRUSH brush = AskCtlColor(control, dc, ctlColorKind);
  draw(dc, ps.rcPaint, brush);
  EndPaint(control, &ps);
}

// A DC of the control's client area for drawing outside WM_PAINT (owner-drawn press and
// focus changes); ReleaseControlDC gives it back.
HDC ControlDC(HWND control);
void ReleaseControlDC(HWND control, HDC dc);

}  // namespace platform::controls
