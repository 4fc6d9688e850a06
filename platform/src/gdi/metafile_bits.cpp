// Metafile handles, the header check and the record walk.
#include "gdi/metafile_bits.h"

#include <memory>

namespace platform::gdi::meta {

// Keeps metafile bits behind typed handles and steps through their records. ReadHeader comes
// first: the Header it fills tells RecordWalker where the records end, and each successful Next
// moves an offset that starts just past the header. The walker holds a reference to the vector, so
// the bits must outlive it and keep their size during the walk.
MetaFileObject* LookupMetaFile(HMETAFILE metafile) {
  return Lookup<MetaFileObject>(metafile, HandleKind::MetaFile);
}

HMETAFILE NewMetaFile(std::vector<uint8_t> bits, std::string file) {
  auto object = std::make_unique<MetaFileObject>();
  object->bits = std::move(bits);
  object->file = std::move(file);
  return NewHandle<HMETAFILE>(HandleKind::MetaFile, std::move(object));
}

bool ReadHeader(const uint8_t* data, size_t size, Header* header) {
  if (!data || size < kHeaderBytes) return false;
  Header h;
  h.type = WordAt(data);
  WORD headerWords = WordAt(data + 2);
  h.version = WordAt(data + 4);
  h.sizeWords = DwordAt(data + 6);
  h.objects = WordAt(data + 10);
  h.maxRecord = DwordAt(data + 12);
  if (h.type != kMemoryMetafile && h.type != kDiskMetafile) return false;
  if (headerWords != kHeaderWords) return false;
  if (h.version != 0x100 && h.version != kVersion) return false;
  if (h.sizeWords < kHeaderWords) return false;
  // Doubled in 64 bits so that a huge count cannot wrap: 0x80000009 words would come to 18 bytes
  // in 32 bits and pass.
  if (static_cast<uint64_t>(h.sizeWords) * 2 > size) return false;
  if (header) *header = h;
  return true;
}

void SetType(std::vector<uint8_t>& bits, WORD type) {
  if (bits.size() < 2) return;
  bits[0] = static_cast<uint8_t>(type);
  bits[1] = static_cast<uint8_t>(type >> 8);
}

RecordWalker::RecordWalker(const std::vector<uint8_t>& bits, const Header& header) : bits_(bits) {
  uint64_t end = static_cast<uint64_t>(header.sizeWords) * 2;
  end_ = end < bits.size() ? static_cast<size_t>(end) : bits.size();
}

bool RecordWalker::Next(RecordView* record) {
  if (done_) return false;
  size_t left = end_ > offset_ ? end_ - offset_ : 0;
  if (left == 0) {
    // Data that end without the closing record end the walk there.
    done_ = true;
    return false;
  }
  if (left < kRecordWords * 2) {
    done_ = malformed_ = true;
    return false;
  }
  const uint8_t* p = bits_.data() + offset_;
  DWORD words = DwordAt(p);
  // A size of 0 would leave the offset where it is and repeat the same record forever. With 10
  // bytes left, 5 words fit and 6 are malformed.
  if (words < kRecordWords || static_cast<uint64_t>(words) * 2 > left) {
    done_ = malformed_ = true;
    return false;
  }
  record->offset = offset_;
  record->words = words;
  record->function = WordAt(p + 4);
  offset_ += static_cast<size_t>(words) * 2;
  if (record->function == 0) done_ = true;
  return true;
}

}  // namespace platform::gdi::meta
