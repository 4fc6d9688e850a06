// Test support shared by every library's tests.
#pragma once

#include <string>

namespace vltest {

// The Windows directory made for this test process (also in VL_WINDIR).
const std::string& WindowsDir();

// A fresh empty folder below the test process's scratch folder.
std::string MakeScratchDir(const std::string& name);

// What a shell command writes to its standard output; "" when it cannot run or fails.
std::string CommandOutput(const std::string& command);

}  // namespace vltest
