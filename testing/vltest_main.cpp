// Test entry: every test process gets its own empty Windows directory, so settings files,
// spool files and registry files written by one test never reach another.
#include "vltest.h"

#include <gtest/gtest.h>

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

}  // namespace vltest

int main(int argc, char** argv) {
  char tmpl[] = "/tmp/vltest.XXXXXX";
  if (!mkdtemp(tmpl)) return 2;
  Root() = tmpl;
  fs::create_directories(Root() / "windows");
  setenv("VL_WINDIR", vltest::WindowsDir().c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  if (!std::getenv("VL_KEEP_TEST_DIR")) {
    std::error_code ec;
    fs::remove_all(Root(), ec);
  }
  return rc;
}
