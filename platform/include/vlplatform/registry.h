// The system registry as tests reach it from C++.
#pragma once

#include <string>
#include <vector>

#include "vlplatform/export.h"

namespace platform::sysreg {

// The file that holds the registry: REG.DAT in the Windows directory.
VLPLATFORM_API std::string RegistryFile();

// Every key that RegCreateKey or RegCreateKeyEx created or opened, as a full path
// ("HKEY_CLASSES_ROOT\CLSID\{...}"), in call order since the process started or the last
// ClearKeyLog.
VLPLATFORM_API std::vector<std::string> KeyLog();
VLPLATFORM_API void ClearKeyLog();

// Open key handles, for leak checks.
VLPLATFORM_API size_t OpenKeys();

// Parses registry file text and answers it written out again (what a load followed by a
// save gives), for tests and the fuzz target.
VLPLATFORM_API std::string ParseAndWrite(const std::string& fileText);

}  // namespace platform::sysreg
