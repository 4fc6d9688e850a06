// Procedure instances. A 16-bit program bound each callback to its data segment through a
// thunk; here a procedure is called as it is, so the instance is the procedure itself.
#include "windows.h"

extern "C" {

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }

void FreeProcInstance(FARPROC) {}

}  // extern "C"
