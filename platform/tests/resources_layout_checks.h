// Checks shared by the resource layout tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace resources_test {

inline std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X ", v);
    s += b;
  }
  return s;
}

// Every proper prefix of a valid layout is refused. Each prefix is copied into a buffer of
// exactly its size, so a read past its end shows under AddressSanitizer.
template <class Parse>
void ExpectEveryPrefixRefused(const std::vector<uint8_t>& bytes, Parse parse) {
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
    const void* data = n ? prefix.data() : nullptr;
    EXPECT_FALSE(parse(data, n)) << "prefix of " << n << " bytes of " << bytes.size();
  }
}

}  // namespace resources_test
