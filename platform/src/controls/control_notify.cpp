/*
 * Sends a control's messages to its parent and settles which brush paints a background: the answer
 * to WM_CTLCOLOR is used when GDI confirms it is a brush, otherwise the window defaults are asked
 * with the same parameters.
 */
#include "controls/control_notify.h"

namespace platform::controls {

namespace {

bool IsBrush(HBRUSH brush) {
  LOGBRUSH lb{};
  return brush != HBRUSH{} && GetObject(brush, sizeof lb, &lb) == sizeof lb;
}

HBRUSH BrushOf(LRESULT answer) { return static_cast<HBRUSH>(static_cast<uint16_t>(answer)); }

}  // namespace

WORD ControlId(HWND control) { return static_cast<WORD>(GetDlgCtrlID(control)); }

void NotifyParent(HWND control, int code) {
  HWND parent = GetParent(control);
  if (parent == HWND{}) return;
  SendMessage(parent, WM_COMMAND, ControlId(control),
              MAKELPARAM(HandleValue(control), static_cast<WORD>(code)));
}

HBRUSH AskColor(HWND asked, HWND about, HDC dc, int kind) {
  const LPARAM lParam = MAKELPARAM(HandleValue(about), static_cast<WORD>(kind));
  HBRUSH brush = BrushOf(SendMessage(asked, WM_CTLCOLOR, HandleValue(dc), lParam));
  // The asked window may be destroyed while it handles the message; its defaults can then no
  // longer be asked, so the answer goes back unchecked.
  if (IsBrush(brush) || !IsWindow(asked)) return brush;
  return BrushOf(DefWindowProc(asked, WM_CTLCOLOR, HandleValue(dc), lParam));
}

HBRUSH AskCtlColor(HWND control, HDC dc, int kind) {
  HWND parent = GetParent(control);
  return AskColor(parent != HWND{} ? parent : control, control, dc, kind);
}

HDC ControlDC(HWND control) { return GetDC(control); }

void ReleaseControlDC(HWND control, HDC dc) {
  if (dc != HDC{}) ReleaseDC(control, dc);
}

}  // namespace platform::controls
