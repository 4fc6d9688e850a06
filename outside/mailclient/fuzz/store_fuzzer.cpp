// Mail-client data files from outside: JSON text read as the store loads it and written out
// again. What is written must read back to the same text.
#include <cstdlib>
#include <string>

#include "mailclient.h"
#include "vlfuzz.h"

namespace {

vlfuzz::Bytes Of(const std::string& s) { return vlfuzz::Bytes(s.begin(), s.end()); }

}  // namespace

namespace vlfuzz {

// The built-in sample store as the data file holds it, and written compactly.
std::vector<Bytes> Seeds() {
  std::string sample = mailclient::StoreText();
  return {Of(sample), Of(mailclient::ParseAndWrite(sample))};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string once = mailclient::ParseAndWrite(std::string(reinterpret_cast<const char*>(data), size));
  if (!once.empty() && mailclient::ParseAndWrite(once) != once) std::abort();
  return 0;
}
