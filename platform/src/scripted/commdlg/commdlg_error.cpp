// CommDlgExtendedError: one value for the process, as the 16-bit library kept it.
#include "commdlg_error.h"

#include <atomic>

#include "commdlg.h"
#include "windows.h"

namespace platform::commdlg {

namespace {

std::atomic<DWORD> lastError{0};

}  // namespace

void SetError(DWORD code) { lastError.store(code); }

}  // namespace platform::commdlg

extern "C" DWORD CommDlgExtendedError() { return platform::commdlg::lastError.load(); }
