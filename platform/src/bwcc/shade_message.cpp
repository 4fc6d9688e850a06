// The shade message of BWCC's shaded controls.
#include "bwcc.h"
#include "windows.h"

extern "C" {

// Everyone registering the same string gets the same number, so control and parent agree on it.
UINT BWCCShadeMessage() { return RegisterWindowMessage(BWCC_CTLCOLOR_SHADE); }

HBRUSH BWCCGetShadeBrush(HWND control, HDC dc) {
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (IsWindow(parent))
    brush = SendMessage(parent, BWCCShadeMessage(), HandleValue(dc),
                        MAKELPARAM(HandleValue(control), CTLCOLOR_STATIC));
  // With no parent, or a parent answering 0, the stock light gray brush is used, which needs no
  // deleting.
  if (brush) return static_cast<HBRUSH>(static_cast<uint16_t>(brush));
  return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

}  // extern "C"
