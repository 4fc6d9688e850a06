// The key state: the synchronous one (as of the last input message retrieved, what
// GetKeyState reads) and the asynchronous one (the keys as they are now). Mouse buttons
// (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) are keys like the others.
#pragma once

#include "windows.h"

namespace platform::window {

// An input message was retrieved: the key goes down (+1, toggling) or up (-1).
void ApplyToSyncState(BYTE vk, int change);
// The input helpers press or release a key now.
void SetAsyncKey(BYTE vk, bool down);
bool AsyncKeyDown(BYTE vk);
bool SyncKeyDown(BYTE vk);
bool SyncKeyToggled(BYTE vk);

}  // namespace platform::window
