// Reading and writing metafile files whole with _lcreat, _lopen, _hread and _hwrite.
#include "gdi/metafile_file_io.h"

#include "vlplatform/kernel.h"
#include "winbase.h"

namespace platform::gdi::meta {

// Maps DOS names to paths and moves whole metafiles between disk and memory. The path from
// MetafilePath is what the other functions open, and each closes its handle before returning once
// the open has succeeded.
std::optional<std::string> MetafilePath(const char* name) {
  if (!name || !*name) return std::nullopt;
  return platform::MapDosName(name);
}

bool CreateMetafileFile(const std::string& path) {
  HFILE f = _lcreat(path.c_str(), 0);
  if (f == HFILE_ERROR) return false;
  _lclose(f);
  return true;
}

bool WriteMetafileFile(const std::string& path, const std::vector<uint8_t>& bits) {
  HFILE f = _lcreat(path.c_str(), 0);
  if (f == HFILE_ERROR) return false;
  const LONG size = static_cast<LONG>(bits.size());
  // A short count, as on a full disk, is a failure too.
  const bool written = _hwrite(f, bits.data(), size) == size;
  _lclose(f);
  return written;
}

bool ReadMetafileFile(const std::string& path, size_t limit, std::vector<uint8_t>* bits) {
  HFILE f = _lopen(path.c_str(), OF_READ);
  if (f == HFILE_ERROR) return false;
  // Seeking to the end gives the length, so the limit is checked before memory is taken.
  const LONG size = _llseek(f, 0, 2);
  bool read = false;
  if (size >= 0 && static_cast<size_t>(size) <= limit && _llseek(f, 0, 0) == 0) {
    bits->assign(static_cast<size_t>(size), 0);
    read = size == 0 || _hread(f, bits->data(), size) == size;
  }
  _lclose(f);
  return read;
}

}  // namespace platform::gdi::meta
