// Reading and writing the drop block, byte for byte and little-endian.
#include "drop_block.h"

#include <cstring>

namespace platform::shell {

namespace {

void PutWord(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t GetWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<uint8_t> EncodeDrop(const DropList& drop) {
  std::vector<uint8_t> out;
  PutWord(out, static_cast<uint16_t>(kDropHeaderSize));
  PutWord(out, static_cast<uint16_t>(drop.point.x));
  PutWord(out, static_cast<uint16_t>(drop.point.y));
  PutWord(out, drop.nonClient ? 1 : 0);
  for (const std::string& file : drop.files) {
    // A name cannot hold a zero: it would end the name early.
    out.insert(out.end(), file.begin(),
               file.begin() + static_cast<ptrdiff_t>(strnlen(file.c_str(), file.size())));
    out.push_back(0);
  }
  out.push_back(0);
  return out;
}

std::optional<DropList> DecodeDrop(const uint8_t* data, size_t size) {
  if (!data || size < kDropHeaderSize) return std::nullopt;
  size_t offset = GetWord(data);
  if (offset < kDropHeaderSize || offset >= size) return std::nullopt;
  DropList drop;
  drop.point.x = static_cast<int16_t>(GetWord(data + 2));
  drop.point.y = static_cast<int16_t>(GetWord(data + 4));
  drop.nonClient = GetWord(data + 6) != 0;
  const char* names = reinterpret_cast<const char*>(data);
  for (size_t at = offset;;) {
    // Past the end: a name without its ending zero, or no empty name to end the list.
    if (at >= size) return std::nullopt;
    size_t length = strnlen(names + at, size - at);
    if (length == 0) return drop;
    drop.files.emplace_back(names + at, length);
    at += length + 1;
  }
}

std::optional<DropList> ReadDrop(HDROP drop) {
  HGLOBAL block = static_cast<HGLOBAL>(HandleValue(drop));
  DWORD size = GlobalSize(block);
  if (size == 0) return std::nullopt;
  const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  if (!data) return std::nullopt;
  std::optional<DropList> list = DecodeDrop(data, size);
  GlobalUnlock(block);
  return list;
}

}  // namespace platform::shell
