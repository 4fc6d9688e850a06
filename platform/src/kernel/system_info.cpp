// What the system says about itself: Windows 3.10 in 386 enhanced mode on DOS 5.0.
#include "winbase.h"

extern "C" {

// Low word: major version in the low byte, minor in the high byte (3.10);
// high word: the DOS version, major in the high byte (5.00).
DWORD GetVersion() { return 0x05000A03; }

DWORD GetWinFlags() { return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87; }

}  // extern "C"
