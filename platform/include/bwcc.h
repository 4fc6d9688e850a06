// BWCC, Borland's custom controls, as far as dialogs meet them: the registered message with
// which a shaded control ("BorShade" group boxes and bars) asks its dialog for the colours
// and the brush of its shaded area.
#pragma once

#include "windef.h"

extern "C" {

#define BWCC_CTLCOLOR_SHADE "BWCC_CtlColor_Shade"

// The shade message's number (RegisterWindowMessage of BWCC_CTLCOLOR_SHADE).
VLPLATFORM_API UINT BWCCShadeMessage();

// Sends the shade message to the control's parent (wParam the DC, lParam MAKELONG(control,
// CTLCOLOR_STATIC)). A dialog that answers it sets the DC's colours and gives its brush as the
// message result; a parent that does not answer leaves the DC as it is and gets the
// light grey stock brush.
VLPLATFORM_API HBRUSH BWCCGetShadeBrush(HWND control, HDC dc);

}  // extern "C"
