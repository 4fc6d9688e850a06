// The block behind an HDROP: a WORD offset of the file list, the drop point (two 16-bit
// coordinates), a 16-bit flag set when the drop was in the non-client area, and at that
// offset the zero-ended file names, ended by an empty name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::shell {

constexpr size_t kDropHeaderSize = 8;

struct DropList {
  POINT point{};
  bool nonClient = false;
  std::vector<std::string> files;
};

std::vector<uint8_t> EncodeDrop(const DropList& drop);
// Nullopt when the header, the offset or the name list runs past the end of the data.
std::optional<DropList> DecodeDrop(const uint8_t* data, size_t size);
// Decodes the global block an HDROP is.
std::optional<DropList> ReadDrop(HDROP drop);

}  // namespace platform::shell
