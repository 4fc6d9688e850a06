// The Windows interface as the libraries use it.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "winuser.h"
#include "wingdi.h"
#include "winerror.h"
#include "handleapi.h"
#include "processthreadsapi.h"
#include "synchapi.h"
#include "winreg.h"
