// The forms that documents of older format versions stored, read into the records of today.
// A short record of a table that only grew at its end is its first bytes: it is read into a
// zeroed record of full size with the current decoder, so fields beyond its length read as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interchange/native_format.h"

namespace kal {

constexpr size_t kOldSavedFontEntrySize = 34;     // the slot table behind the old-form marker
constexpr size_t kEarlyParaFormatSize = 28;       // versions 1 to 4
constexpr size_t kMarkedOldParaFormatSize = 26;   // the format table behind the old-form marker
constexpr size_t kOldTabTableSize = 82;           // before version 8: no leaders
constexpr size_t kOldRowSize = 42;                // before version 10
constexpr size_t kOldCellSize = 44;               // before version 11
constexpr size_t kEarlyParaFrameSize = 26;        // before version 6
constexpr size_t kVersion6ParaFrameSize = 46;     // version 6

// A font slot of the oldest form: byte style bits, word point size, 31 bytes face name.
struct OldSavedFontEntry {
  uint8_t styleBits;
  int16_t pointSize;
  char face[31];  // NUL-terminated
};
OldSavedFontEntry DecodeOldSavedFontEntry(const uint8_t in[kOldSavedFontEntrySize]);
// Puts the old slot's fields into a slot; the others keep their defaults.
void FontEntryFromOldSaved(const OldSavedFontEntry& saved, FontEntry* slot);

// A paragraph format of 28 bytes (space before and after, line spacing and style id taken as
// 0) or, behind the old-form marker, of 26 (left and right indent and flags, 20 bytes skipped).
SavedParaFormat DecodeOldParaFormat(const uint8_t* in, size_t size);

// Tab tables of 82 bytes, rows of 42, cells of 44, paragraph frames of 26 or 46.
TabTable DecodeOldTabTable(const uint8_t in[kOldTabTableSize]);
RowRecord DecodeOldRowRecord(const uint8_t in[kOldRowSize]);
CellRecord DecodeOldCellRecord(const uint8_t in[kOldCellSize]);
ParaFrame DecodeOldParaFrame(const uint8_t* in, size_t size);

}  // namespace kal
