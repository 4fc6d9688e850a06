// The start of every fuzz program: an empty Windows directory of its own, and the seeds
// written out when asked for.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vlfuzz.h"

namespace fs = std::filesystem;

namespace {

fs::path& Root() {
  static fs::path root;
  return root;
}

void RemoveRoot() {
  std::error_code ec;
  fs::remove_all(Root(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/vlfuzz.XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  Root() = tmpl;
  fs::create_directories(Root() / "windows");
  setenv("VL_WINDIR", (Root() / "windows").c_str(), 1);
  std::atexit(RemoveRoot);
  if (const char* folder = std::getenv("VL_FUZZ_SEEDS")) {
    fs::create_directories(folder);
    int n = 0;
    for (const vlfuzz::Bytes& seed : vlfuzz::Seeds()) {
      std::ofstream out(fs::path(folder) / ("seed-" + std::to_string(n++)), std::ios::binary);
      out.write(reinterpret_cast<const char*>(seed.data()),
                static_cast<std::streamsize>(seed.size()));
    }
    std::printf("%d seeds written to %s\n", n, folder);
    std::exit(0);
  }
  return 0;
}
