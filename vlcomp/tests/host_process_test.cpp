// A host registers the server and the mail client; a second process whose Windows directory
// holds nothing but the registry file creates the server by program id and reads.
#include <cstdio>
#include <filesystem>

#include "vlcomp_test_support.h"
#include "vlplatform/modules.h"
#include "vlplatform/registry.h"
#include "windows.h"

namespace vlcomp_test {
namespace {

std::string RunHost(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), p)) out += buffer;
  pclose(p);
  return out;
}

TEST(HostProcessTest, ASecondProcessCreatesTheServerByProgramId) {
  HINSTANCE server = LoadLibrary("VLCOMP.DLL");
  ASSERT_GE(HandleValue(server), 32u);
  auto regServer = platform::ProcAs<HRESULT()>(GetProcAddress(server, "DllRegisterServer"));
  ASSERT_NE(regServer, nullptr);
  EXPECT_EQ(regServer(), S_OK);
  ASSERT_EQ(mailclient::RegisterServer(), S_OK);

  std::string windir = MakeScratchDir("host-windows");
  std::filesystem::copy_file(platform::sysreg::RegistryFile(), windir + "/REG.DAT");
  std::string out = RunHost("VL_WINDIR=" + windir + " " + VL_HOST_PROGRAM);
  // The built-in sample store: three contacts, one note.
  EXPECT_EQ(out, "contacts 3\ncallback 42 1\nnotes 1\n");
}

}  // namespace
}  // namespace vlcomp_test
