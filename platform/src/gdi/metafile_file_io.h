// Disk metafiles: their files are read and written whole through the kernel's DOS file
// calls (which map DOS names and can be told to fail).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::gdi::meta {

// The Linux path a DOS-style file name maps to, nullopt when it names no file here.
std::optional<std::string> MetafilePath(const char* name);
// Creates (or empties) the file; false when it cannot be made.
bool CreateMetafileFile(const std::string& path);
bool WriteMetafileFile(const std::string& path, const std::vector<uint8_t>& bits);
// The file's bytes, at most `limit` of them; false when it cannot be read or is longer.
bool ReadMetafileFile(const std::string& path, size_t limit, std::vector<uint8_t>* bits);

}  // namespace platform::gdi::meta
