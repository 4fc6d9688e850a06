// Registry files from outside: REG.DAT text read as the registry loads it and written out
// again. What is written must read back to the same text.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "vlfuzz.h"
#include "vlplatform/registry.h"
#include "winreg.h"

namespace {

// The file the registry writes for a few keys and values of every kind it keeps.
vlfuzz::Bytes Written() {
  HKEY key{};
  RegSetValue(HKEY_CLASSES_ROOT, "Sample.Program\\CLSID", REG_SZ,
              "{0123ABCD-4567-89EF-FEDC-BA9876543210}", 0);
  RegSetValue(HKEY_CLASSES_ROOT,
              "CLSID\\{0123ABCD-4567-89EF-FEDC-BA9876543210}\\InprocServer32", REG_SZ,
              "C:\\WINDOWS\\SYSTEM\\SAMPLE.DLL", 0);
  if (RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Odd [name] 100%", &key) == ERROR_SUCCESS) {
    const char text[] = "\"quoted\"\n\xE9";
    const BYTE number[] = {0x2A, 0, 0, 0x80};
    const BYTE inside[] = {'a', 0, 'b', 0};
    RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    RegSetValueEx(key, "Number", 0, REG_DWORD, number, sizeof(number));
    RegSetValueEx(key, "Zero inside", 0, REG_SZ, inside, sizeof(inside));
    RegSetValueEx(key, "Nothing", 0, REG_BINARY, nullptr, 0);
    RegCloseKey(key);
  }
  std::ifstream in(platform::sysreg::RegistryFile(), std::ios::binary);
  std::ostringstream file;
  file << in.rdbuf();
  std::string s = file.str();
  return vlfuzz::Bytes(s.begin(), s.end());
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() { return {Written()}; }

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string once = platform::sysreg::ParseAndWrite(text);
  if (platform::sysreg::ParseAndWrite(once) != once) std::abort();
  return 0;
}
