// Fuzz programs: each defines LLVMFuzzerTestOneInput and the seeds it starts from. Run with
// VL_FUZZ_SEEDS=<folder>, a program writes its seeds there and ends; every run gets its own
// empty Windows directory, as the tests do.
#pragma once

#include <cstdint>
#include <vector>

namespace vlfuzz {

using Bytes = std::vector<uint8_t>;

// The inputs a fuzz program starts from, made by the code it fuzzes.
std::vector<Bytes> Seeds();

}  // namespace vlfuzz
