// BITMAP resources: a .bmp file without its 14-byte BITMAPFILEHEADER. The bits of a bitmap
// resource follow its header and colour table at once, so a file whose bits lie elsewhere
// is refused rather than registered in a form LoadBitmap would misread.
#include "resources/byte_io.h"
#include "resources/registry.h"

namespace platform::res {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint16_t kBmSignature = 0x4D42;  // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;

// Bytes between the start of the info header and the bits, nullopt for a header that is
// not one of the known forms.
std::optional<uint64_t> HeaderAndColoursSize(ByteReader r) {
  uint32_t headerSize;
  if (!r.U32(headerSize)) return std::nullopt;
  if (headerSize == kCoreHeaderSize) {
    uint16_t bitCount;
    if (!r.Skip(6) || !r.U16(bitCount)) return std::nullopt;  // after width, height, planes
    uint64_t colours = bitCount <= 8 ? (1u << bitCount) : 0;
    return headerSize + colours * 3;
  }
  if (headerSize < kInfoHeaderSize) return std::nullopt;
  uint16_t bitCount;
  uint32_t compression, clrUsed;
  // width, height and planes; then size of image and resolutions
  if (!r.Skip(10) || !r.U16(bitCount) || !r.U32(compression) || !r.Skip(12) || !r.U32(clrUsed))
    return std::nullopt;
  uint64_t colours = clrUsed ? clrUsed : (bitCount <= 8 ? (1u << bitCount) : 0);
  uint64_t masks = (headerSize == kInfoHeaderSize && compression == kBitFields) ? 12 : 0;
  return headerSize + masks + colours * 4;
}

}  // namespace

bool AddBitmapFile(HINSTANCE module, const Name& name, const Bytes& bmpFile) {
  ByteReader r(bmpFile.data(), bmpFile.size());
  uint16_t type, reserved1, reserved2;
  uint32_t fileSize, bitsOffset;
  if (!r.U16(type) || !r.U32(fileSize) || !r.U16(reserved1) || !r.U16(reserved2) ||
      !r.U32(bitsOffset))
    return false;
  if (type != kBmSignature || fileSize != bmpFile.size()) return false;
  std::optional<uint64_t> before = HeaderAndColoursSize(r);
  if (!before || kFileHeaderSize + *before != bitsOffset || bitsOffset > bmpFile.size())
    return false;
  registry::Add(module, Name(RT_BITMAP), name,
                Bytes(bmpFile.begin() + kFileHeaderSize, bmpFile.end()));
  return true;
}

}  // namespace platform::res
