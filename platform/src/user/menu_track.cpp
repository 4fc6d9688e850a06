// TrackPopupMenu: the scripted user picks from a floating popup.
#include "scripted/ask.h"
#include "user/menu_object.h"

extern "C" {

// The owner prepares the popup (WM_INITMENUPOPUP) before the user sees it, and each popup
// the pick lies in as the user opens it; a pick that is greyed or disabled by then does
// nothing, any other is posted to the owner as WM_COMMAND (lParam 0, as from a menu).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    LPCRECT /*rect*/) {
  if (!platform::menu::Get(menu) || !IsWindow(owner)) return FALSE;
  SendMessage(owner, WM_INITMENUPOPUP, HandleValue(menu), MAKELPARAM(0, 0));
  if (!platform::menu::Get(menu) || !IsWindow(owner)) return TRUE;
  UINT picked = platform::user::detail::AskPopupMenu(menu, owner, x, y, flags);
  if (picked == 0) return TRUE;
  platform::menu::ItemRef ref;
  if (!platform::menu::Find(menu, picked, MF_BYCOMMAND, ref)) return TRUE;
  HMENU parent = menu;
  for (HMENU popup : ref.path) {
    int index = platform::menu::IndexOfPopup(parent, popup);
    SendMessage(owner, WM_INITMENUPOPUP, HandleValue(popup), MAKELPARAM(index < 0 ? 0 : index, 0));
    if (!IsWindow(owner)) return TRUE;
    parent = popup;
  }
  // The owner may have changed the menu while preparing it: look again.
  if (!platform::menu::Find(menu, picked, MF_BYCOMMAND, ref)) return TRUE;
  if (ref.item().flags & (MF_GRAYED | MF_DISABLED)) return TRUE;
  PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(picked), 0);
  return TRUE;
}

}  // extern "C"
