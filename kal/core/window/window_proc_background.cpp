// The window's background: the margins around the text in the border colour.
#include "core/window/window_proc.h"
#include "wingdi.h"

namespace kal {

// The colour is used as it is; on a palette screen GDI takes the nearest solid colour.
int16_t EraseBackground(WindowState* state, HDC hdc) {
  if (!hdc) return 1;
  const int saved = SaveDC(hdc);
  SetViewportOrg(hdc, 0, 0);
  SetWindowOrg(hdc, 0, 0);
  RECT client{};
  GetClientRect(state->hWnd, &client);
  SetBkColor(hdc, state->borderColor);
  ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &client, "", 0, nullptr);
  RestoreDC(hdc, saved);
  return 1;
}

}  // namespace kal
