// Kernel object handles (threads): closing them.
#pragma once

#include "vlplatform/export.h"
#include "windef.h"

#define INVALID_HANDLE_VALUE ((HANDLE)0xFFFF)

extern "C" {

// Closes a thread handle; the thread itself runs on. FALSE for anything else.
VLPLATFORM_API BOOL CloseHandle(HANDLE object);

}  // extern "C"
