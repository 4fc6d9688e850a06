// Test entry: every test process gets its own empty Windows directory, so settings files,
// spool files and registry files written by one test never reach another.
#include "vltest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path& Root() {
  static fs::path root;
  return root;
}

}  // namespace

namespace vltest {

const std::string& WindowsDir() {
  static std::string dir = (Root() / "windows").string();
  return dir;
}

std::string MakeScratchDir(const std::string& name) {
  fs::path p = Root() / "scratch" / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

}  // namespace vltest

namespace {

// The name CTest knows a test by: the test file's name without its extension, then the test
// as GoogleTest names it. A value-parameterized test numbered by its instantiation carries
// its parameter's value in place of the number; one named by a name generator keeps the name.
std::string CTestName(const testing::TestInfo& test) {
  std::string file = fs::path(test.file()).stem().string();
  std::string name = test.name();
  if (const char* value = test.value_param()) {
    size_t slash = name.find_last_of('/');
    bool numbered = slash != std::string::npos && slash + 1 < name.size() &&
                    name.find_first_not_of("0123456789", slash + 1) == std::string::npos;
    if (numbered) name = name.substr(0, slash + 1) + value;
  }
  return file + "/" + test.test_suite_name() + "." + name;
}

// --vl_list_tests: one line per test, its CTest name and its GoogleTest filter split by a tab.
void ListTests() {
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); i++) {
    const testing::TestSuite& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); j++) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      std::printf("%s\t%s.%s\n", CTestName(test).c_str(), test.test_suite_name(), test.name());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--vl_list_tests") {
    ListTests();
    return 0;
  }
  char tmpl[] = "/tmp/vltest.XXXXXX";
  if (!mkdtemp(tmpl)) return 2;
  Root() = tmpl;
  fs::create_directories(Root() / "windows");
  setenv("VL_WINDIR", vltest::WindowsDir().c_str(), 1);
  int rc = RUN_ALL_TESTS();
  if (!std::getenv("VL_KEEP_TEST_DIR")) {
    std::error_code ec;
    fs::remove_all(Root(), ec);
  }
  return rc;
}
