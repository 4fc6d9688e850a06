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
// brush it gave.
HBRUSH AskCtlColor(HWND control, HDC dc, int kind);

// Paints the control: BeginPaint (which validates), the colour request, `draw` with the
// paint DC, EndPaint.
template <class Draw>
void PaintControl(HWND control, int ctlColorKind, Draw draw) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(control, &ps);
  AskCtlColor(control, dc, ctlColorKind);
  draw(dc, ps.rcPaint);
  EndPaint(control, &ps);
}

// A DC for drawing outside WM_PAINT (owner-drawn press and focus changes). No window DCs
// exist until the GDI work provides them: until then this answers a null DC, which the
// owner-draw messages carry as they are.
HDC ControlDC(HWND control);
void ReleaseControlDC(HWND control, HDC dc);

}  // namespace platform::controls
