// CURSOR and ICON resources in their 16-bit forms: written by AddCursor and AddIcon, read by
// LoadCursorImage.
//
// The group resource (RT_GROUP_CURSOR, RT_GROUP_ICON): WORD reserved 0, WORD type (1 icon,
// 2 cursor), WORD count, then 14-byte directory entries ending in the image's WORD id.
// Icon entry: BYTE width, height, colour count, reserved, WORD planes, bit count, DWORD bytes
// in resource, WORD id. Cursor entry: WORD width, height (doubled), planes, bit count, DWORD
// bytes, WORD id. The image (RT_ICON; RT_CURSOR after a WORD hot spot x and y): a
// BITMAPINFOHEADER with doubled height, two colours, the XOR mask and then the AND mask,
// rows bottom-up, each padded to 32 bits.
#include <cstring>

#include "resources/byte_io.h"
#include "resources/registry.h"
#include "resources/templates.h"

namespace platform::res {

namespace {

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr size_t kEntrySize = 14;
constexpr size_t kEntryIdOffset = 12;
static_assert(kEntrySize == kEntryIdOffset + 2);
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int kWidestIcon = 255;  // an icon entry holds each size in a byte
constexpr int kWidestCursor = 0x7FFF;

struct Masks {
  int width = 0, height = 0;
  std::vector<bool> andMask, xorMask;  // rows top first
};

// '#' black, '.' white, ' ' transparent (the screen shows through), 'x' the screen inverted.
std::optional<Masks> MasksOf(const std::vector<std::string>& rows) {
  Masks m;
  m.height = static_cast<int>(rows.size());
  m.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  if (m.width == 0 || m.height == 0) return std::nullopt;
  for (const std::string& row : rows) {
    if (static_cast<int>(row.size()) != m.width) return std::nullopt;
    for (char c : row) {
      const char* kinds = "#. x";  // AND bit: the last two; XOR bit: the second and fourth
      const char* kind = c ? std::strchr(kinds, c) : nullptr;
      if (!kind) return std::nullopt;
      int k = static_cast<int>(kind - kinds);
      m.andMask.push_back(k >= 2);
      m.xorMask.push_back(k % 2 == 1);
    }
  }
  return m;
}

uint64_t RowBytes(uint64_t width) { return (width + 31) / 32 * 4; }

void WriteMask(ByteWriter& w, const Masks& m, const std::vector<bool>& mask) {
  for (int y = m.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(RowBytes(m.width), 0);
    for (int x = 0; x < m.width; ++x)
      if (mask[static_cast<size_t>(y) * m.width + x]) row[x / 8] |= 0x80 >> (x % 8);
    w.Raw(row);
  }
}

Bytes ImageBytes(const Masks& m) {
  uint32_t maskBytes = static_cast<uint32_t>(RowBytes(m.width) * m.height);
  ByteWriter w;
  w.U32(kInfoHeaderSize);
  w.U32(static_cast<uint32_t>(m.width));
  w.U32(static_cast<uint32_t>(m.height * 2));
  w.U16(1);  // planes
  w.U16(1);  // bits per pixel
  w.U32(0);  // BI_RGB
  w.U32(maskBytes * 2);
  w.U32(0);  // resolution
  w.U32(0);
  w.U32(0);           // colours used: all two
  w.U32(0);           // colours important
  w.U32(0x00000000);  // black
  w.U32(0x00FFFFFF);  // white
  WriteMask(w, m, m.xorMask);
  WriteMask(w, m, m.andMask);
  return w.Take();
}

// The image ids a group names, nullopt when it is not a group of that kind.
std::optional<std::vector<uint16_t>> ReadGroup(const Bytes& bytes, bool icon) {
  ByteReader r(bytes.data(), bytes.size());
  uint16_t reserved, type, count;
  if (!r.U16(reserved) || !r.U16(type) || !r.U16(count)) return std::nullopt;
  if (reserved != 0 || type != (icon ? kIconType : kCursorType) || count == 0) return std::nullopt;
  std::vector<uint16_t> ids;
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t id;
    if (!r.Skip(kEntryIdOffset) || !r.U16(id)) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}

bool ReadMask(ByteReader& r, const CursorImage& image, std::vector<bool>& mask) {
  mask.assign(static_cast<size_t>(image.width) * image.height, false);
  std::vector<uint8_t> row;
  for (int y = image.height - 1; y >= 0; --y) {
    if (!r.Bytes(RowBytes(image.width), row)) return false;
    for (int x = 0; x < image.width; ++x)
      mask[static_cast<size_t>(y) * image.width + x] = row[x / 8] & (0x80 >> (x % 8));
  }
  return true;
}

std::optional<CursorImage> ReadImage(const Bytes& bytes, bool icon) {
  ByteReader r(bytes.data(), bytes.size());
  CursorImage image;
  uint16_t hotX = 0, hotY = 0;
  if (!icon && (!r.U16(hotX) || !r.U16(hotY))) return std::nullopt;
  uint32_t headerSize, width, height, compression, colours;
  uint16_t planes, bitCount;
  if (!r.U32(headerSize) || !r.U32(width) || !r.U32(height) || !r.U16(planes) || !r.U16(bitCount) ||
      !r.U32(compression) || !r.Skip(12) || !r.U32(colours) || !r.Skip(4))
    return std::nullopt;
  if (headerSize != kInfoHeaderSize || planes != 1 || bitCount != 1 || compression != 0 ||
      (colours != 0 && colours != 2))
    return std::nullopt;
  // Sizes are signed in the header; the height counts both masks.
  if (width == 0 || width > INT32_MAX || height == 0 || height > INT32_MAX || height % 2)
    return std::nullopt;
  if (!r.Skip(8)) return std::nullopt;  // the two colours
  uint64_t maskBytes = RowBytes(width) * (height / 2);
  if (r.Remaining() / 2 < maskBytes) return std::nullopt;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height / 2);
  if (!icon && (hotX >= width || hotY >= height / 2)) return std::nullopt;
  image.hotX = hotX;
  image.hotY = hotY;
  if (!ReadMask(r, image, image.xorMask) || !ReadMask(r, image, image.andMask)) return std::nullopt;
  return image;
}

const char* GroupType(bool icon) { return icon ? RT_GROUP_ICON : RT_GROUP_CURSOR; }
const char* ImageType(bool icon) { return icon ? RT_ICON : RT_CURSOR; }

bool AddImage(HINSTANCE module, const Name& name, bool icon, int hotX, int hotY,
              const std::vector<std::string>& rows) {
  std::optional<Masks> m = MasksOf(rows);
  int widest = icon ? kWidestIcon : kWidestCursor;
  if (!m || m->width > widest || m->height > widest) return false;
  if (!icon && (hotX < 0 || hotY < 0 || hotX >= m->width || hotY >= m->height)) return false;

  // A group replaced by a new one takes its old images with it.
  if (registry::SharedBytes old = registry::BytesOf(module, Name(GroupType(icon)), name))
    if (auto ids = ReadGroup(*old, icon))
      for (uint16_t id : *ids) registry::Remove(module, Name(ImageType(icon)), Name(id));

  std::optional<uint16_t> id = registry::NextFreeNumber(module, Name(ImageType(icon)));
  if (!id) return false;

  ByteWriter image;
  if (!icon) {
    image.U16(static_cast<uint16_t>(hotX));
    image.U16(static_cast<uint16_t>(hotY));
  }
  image.Raw(ImageBytes(*m));

  ByteWriter group;
  group.U16(0);
  group.U16(icon ? kIconType : kCursorType);
  group.U16(1);
  if (icon) {
    group.U8(static_cast<uint8_t>(m->width));
    group.U8(static_cast<uint8_t>(m->height));
    group.U8(2);  // colours
    group.U8(0);
  } else {
    group.U16(static_cast<uint16_t>(m->width));
    group.U16(static_cast<uint16_t>(m->height * 2));
  }
  group.U16(1);  // planes
  group.U16(1);  // bits per pixel
  group.U32(static_cast<uint32_t>(image.Size()));
  group.U16(*id);

  registry::Add(module, Name(ImageType(icon)), Name(*id), image.Take());
  registry::Add(module, Name(GroupType(icon)), name, group.Take());
  return true;
}

}  // namespace

bool AddCursor(HINSTANCE module, const Name& name, int hotX, int hotY,
               const std::vector<std::string>& rows) {
  return AddImage(module, name, false, hotX, hotY, rows);
}

bool AddIcon(HINSTANCE module, const Name& name, const std::vector<std::string>& rows) {
  return AddImage(module, name, true, 0, 0, rows);
}

// A group with several images answers its first.
std::optional<CursorImage> LoadCursorImage(HINSTANCE module, LPCSTR name, bool icon) {
  if (!name) return std::nullopt;
  registry::SharedBytes group = registry::BytesOf(module, Name(GroupType(icon)), Name(name));
  if (!group) return std::nullopt;
  std::optional<std::vector<uint16_t>> ids = ReadGroup(*group, icon);
  if (!ids) return std::nullopt;
  registry::SharedBytes image =
      registry::BytesOf(module, Name(ImageType(icon)), Name(ids->front()));
  if (!image) return std::nullopt;
  return ReadImage(*image, icon);
}

}  // namespace platform::res
