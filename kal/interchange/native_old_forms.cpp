// The older stored forms of the native format.
#include "interchange/native_old_forms.h"

#include <cstring>

namespace kal {

namespace {

// Decodes the first `size` bytes of a record of `Full` bytes as the full record with zeros
// after them.
template <size_t Full, class Record>
Record DecodePadded(const uint8_t* in, size_t size, Record (*decode)(const uint8_t*)) {
  uint8_t padded[Full] = {};
  // The size is capped at Full so that an oversized record cannot overrun the buffer; a 46-byte
  // paragraph frame fills bytes 0 to 45 of 64 and leaves 18 zeros.
  std::memcpy(padded, in, size < Full ? size : Full);
  return decode(padded);
}

}  // namespace

OldSavedFontEntry DecodeOldSavedFontEntry(const uint8_t in[kOldSavedFontEntrySize]) {
  OldSavedFontEntry e{};
  e.styleBits = in[0];
  // The single style byte puts this word at odd offset 1, and the face follows at 3, ending at 3 +
  // 31 = 34.
  e.pointSize = static_cast<int16_t>(GetLe16(in + 1));
  std::memcpy(e.face, in + 3, sizeof e.face);
  // Forces an end even when the stored name fills all 31 bytes, at the cost of its last character.
  e.face[sizeof e.face - 1] = 0;
  return e;
}

void FontEntryFromOldSaved(const OldSavedFontEntry& e, FontEntry* f) {
  f->styleBits = e.styleBits;
  f->pointSize = e.pointSize;
  std::memcpy(f->face, e.face, sizeof f->face);
  f->face[sizeof f->face - 1] = 0;
}

SavedParaFormat DecodeOldParaFormat(const uint8_t* in, size_t size) {
  // The exact size picks the layout: here flags follow the two indents directly at offset 4, so
  // firstIndent stays 0.
  if (size == kMarkedOldParaFormatSize) {
    SavedParaFormat p{};
    p.leftIndent = static_cast<int16_t>(GetLe16(in));
    p.rightIndent = static_cast<int16_t>(GetLe16(in + 2));
    p.flags = GetLe16(in + 4);
    return p;
  }
  SavedParaFormat p = DecodePadded<kSavedParaFormatSize>(in, size, DecodeSavedParaFormat);
  // Cleared after decoding, so anything the stored bytes put into these fields is dropped.
  p.spaceBefore = p.spaceAfter = p.lineSpacing = 0;
  p.styleId = 0;
  return p;
}

TabTable DecodeOldTabTable(const uint8_t in[kOldTabTableSize]) {
  return DecodePadded<kStoredTabTableSize>(in, kOldTabTableSize, DecodeTabTable);
}

RowRecord DecodeOldRowRecord(const uint8_t in[kOldRowSize]) {
  return DecodePadded<kStoredRowSize>(in, kOldRowSize, DecodeRowRecord);
}

CellRecord DecodeOldCellRecord(const uint8_t in[kOldCellSize]) {
  return DecodePadded<kStoredCellSize>(in, kOldCellSize, DecodeCellRecord);
}

ParaFrame DecodeOldParaFrame(const uint8_t* in, size_t size) {
  return DecodePadded<kStoredParaFrameSize>(in, size, DecodeParaFrame);
}

}  // namespace kal
