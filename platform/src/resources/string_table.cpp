// STRINGTABLE resources: string id n lives in RT_STRING block (n >> 4) + 1 as string n & 15;
// a block holds its 16 strings in order, each a length byte and its characters.
#include <algorithm>
#include <array>
#include <cstring>

#include "resources/byte_io.h"
#include "resources/registry.h"

namespace platform::res {

namespace {

constexpr int kStringsPerBlock = 16;
constexpr size_t kLongestString = 255;  // what a length byte can say

using Block = std::array<std::string, kStringsPerBlock>;

Name BlockName(UINT id) { return Name(static_cast<int>((id >> 4) + 1)); }

// The strings of a block; a string that runs past the block's end, and all after it, are
// missing (empty).
Block DecodeBlock(const Bytes& bytes) {
  Block block;
  ByteReader r(bytes.data(), bytes.size());
  for (std::string& s : block) {
    uint8_t length;
    std::vector<uint8_t> chars;
    if (!r.U8(length) || !r.Bytes(length, chars)) break;
    s.assign(chars.begin(), chars.end());
  }
  return block;
}

Bytes EncodeBlock(const Block& block) {
  ByteWriter w;
  for (const std::string& s : block) {
    size_t n = std::min(s.size(), kLongestString);
    w.U8(static_cast<uint8_t>(n));
    w.Raw(reinterpret_cast<const uint8_t*>(s.data()), n);
  }
  return w.Take();
}

}  // namespace

// Strings added to a block already registered join the strings it holds, as the
// STRINGTABLE statements of one module do. Texts longer than 255 characters are cut.
void AddStrings(HINSTANCE module, const std::vector<std::pair<UINT, std::string>>& strings) {
  std::vector<std::pair<UINT, Block>> blocks;  // block number, strings
  for (const auto& [id, text] : strings) {
    if (id > 0xFFFF) continue;
    UINT number = (id >> 4) + 1;
    auto it = std::find_if(blocks.begin(), blocks.end(),
                           [&](const auto& b) { return b.first == number; });
    if (it == blocks.end()) {
      registry::SharedBytes old = registry::BytesOf(module, Name(RT_STRING), BlockName(id));
      blocks.emplace_back(number, old ? DecodeBlock(*old) : Block{});
      it = blocks.end() - 1;
    }
    it->second[id & 15] = text.substr(0, std::min(text.find('\0'), kLongestString));
  }
  for (const auto& [number, block] : blocks)
    registry::Add(module, Name(RT_STRING), Name(static_cast<int>(number)), EncodeBlock(block));
}

}  // namespace platform::res

using namespace platform::res;

extern "C" int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // A missing string leaves the buffer empty and ended, for callers that use it unchecked.
  buffer[0] = '\0';
  if (id > 0xFFFF) return 0;
  registry::SharedBytes bytes = registry::BytesOf(instance, Name(RT_STRING), BlockName(id));
  if (!bytes) return 0;
  const std::string text = DecodeBlock(*bytes)[id & 15];
  int copied = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(copied));
  buffer[copied] = '\0';
  return copied;
}
