// A closed metafile as Windows keeps it: the header (METAHEADER, nine words) followed by the
// records, each a DWORD size in words, the function number and its parameter words, ending
// with the closing record of three words (size 3, function 0). Handles of kind MetaFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "windows.h"
#include "wingdi.h"

namespace platform::gdi::meta {

constexpr WORD kMemoryMetafile = 1;
constexpr WORD kDiskMetafile = 2;
constexpr WORD kHeaderWords = 9;
constexpr size_t kHeaderBytes = kHeaderWords * 2;
constexpr WORD kVersion = 0x300;
// A record's own words before its parameters: the size (two words) and the function.
constexpr DWORD kRecordWords = 3;
// The slot number a META_SELECTCLIPREGION record gives for "no clip region".
constexpr WORD kNoRegionSlot = 0xFFFF;
// The most bytes a metafile may hold here: what one global block can take.
constexpr size_t kMaxMetafileBytes = 16u * 1024 * 1024;

struct MetaFileObject : HandleObject {
  std::vector<uint8_t> bits;  // exactly mtSize words
  std::string file;           // the Linux path of a disk metafile, empty for memory
};

MetaFileObject* LookupMetaFile(HMETAFILE metafile);
// Registers a metafile of these bits (already checked by ReadHeader); null when the handle
// table is full.
HMETAFILE NewMetaFile(std::vector<uint8_t> bits, std::string file);

struct Header {
  WORD type = 0;
  WORD version = 0;
  DWORD sizeWords = 0;
  WORD objects = 0;
  DWORD maxRecord = 0;
};

// Reads and checks the header of `size` bytes of metafile bits: type 1 or 2, header size 9,
// version 0x100 or 0x300, and a total size that the bytes hold. False for anything else (a
// placeable metafile's own header among them).
bool ReadHeader(const uint8_t* data, size_t size, Header* header);
// Sets mtType of bits that hold a header.
void SetType(std::vector<uint8_t>& bits, WORD type);

// One record of a metafile's bits: where it starts, its size in words and its function.
struct RecordView {
  size_t offset = 0;
  DWORD words = 0;
  WORD function = 0;
};

// Walks the records of checked bits. Each record's size is checked against the data left
// (within mtSize); a record too small to step over or running past the end stops the walk
// as malformed. The closing record is given like any other and ends the walk.
class RecordWalker {
 public:
  RecordWalker(const std::vector<uint8_t>& bits, const Header& header);
  bool Next(RecordView* record);
  bool Malformed() const { return malformed_; }

 private:
  const std::vector<uint8_t>& bits_;
  size_t end_ = 0;
  size_t offset_ = kHeaderBytes;
  bool done_ = false;
  bool malformed_ = false;
};

// Little-endian words of a byte buffer; the caller has checked the bounds.
inline WORD WordAt(const uint8_t* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD DwordAt(const uint8_t* p) {
  return static_cast<DWORD>(WordAt(p)) | (static_cast<DWORD>(WordAt(p + 2)) << 16);
}

}  // namespace platform::gdi::meta
