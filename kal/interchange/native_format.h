// The stored forms of the native document format: the records of its formatting part and its
// trailer as little-endian bytes, in both directions, and the size of the formatting part.
//
// A document is its text part, the separator line (the window's formatSeparator and a line
// end), the formatting part (ten tables, the first without a marker, the others behind the
// marker partMarkers[0] = 0xBF) and, behind the marker 0xBC, the 602-byte trailer. Tab tables,
// sections, rows, cells, paragraph frames and style items are stored as the records they are
// in memory, every byte of them, kept bytes included; font slots and paragraph formats have
// saved forms of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// ---- Little-endian words ----

inline uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// ---- Part markers and sizes ----

constexpr uint8_t kTrailerMarker = 0xBC;  // before the trailer, and the trailer's first byte
constexpr uint8_t kTrailerTag = 0x28;     // the trailer's second byte
constexpr uint8_t kNativeVersion = 15;    // the version every save writes

constexpr size_t kSavedFontEntrySize = 88;
constexpr size_t kSavedParaFormatSize = 44;
constexpr size_t kStoredTabTableSize = 102;
constexpr size_t kStoredSectionSize = 56;
constexpr size_t kStoredRowSize = 64;
constexpr size_t kStoredCellSize = 64;
constexpr size_t kStoredParaFrameSize = 64;
constexpr size_t kStoredStyleItemSize = 158;
constexpr size_t kFileInfoTrailerSize = 602;
static_assert(kFileInfoTrailerSize == kFileInfoTrailer);
static_assert(sizeof(TabTable) == kStoredTabTableSize);
static_assert(sizeof(SectionRecord) == kStoredSectionSize);
static_assert(sizeof(RowRecord) == kStoredRowSize);
static_assert(sizeof(CellRecord) == kStoredCellSize);
static_assert(sizeof(ParaFrame) == kStoredParaFrameSize);
static_assert(sizeof(StyleItem) == kStoredStyleItemSize);

// The nine 0xBF markers, the eight count words, the 0xBC marker and the trailer.
constexpr int32_t kFormatPartFixedSize = 9 + 8 * 2 + 1 + kFileInfoTrailerSize;
static_assert(kFormatPartFixedSize == 628);
// Each picture or object slot in use: its display height and width and its two block sizes.
constexpr int32_t kPictureSlotHeadSize = 12;

// ---- Font slots ----

// The saved form of a slot of the font/picture/object table (88 bytes).
struct SavedFontEntry {
  uint16_t styleBits;
  int16_t pointSize;
  char face[31];       // NUL-terminated
  uint8_t familyByte;  // pitch and family, the face field's last byte
  int16_t pictKind;
  COLORREF textColor;
  int16_t naturalWidth, naturalHeight;  // screen pixels
  int16_t objectKind;                   // 0 none, 1 embedded, 2 linked
  uint32_t objectDataSize;              // bytes of object data after the slot
  COLORREF bkColor;
  int16_t fieldKind;
  int16_t pictAlign;
  int16_t charAuxId;
  int16_t charStyleId;
  int16_t paraStyleId;
  int16_t linkNameSize;  // the link file name's length + 1, 0 none
};

void EncodeSavedFontEntry(const SavedFontEntry& entry, uint8_t out[kSavedFontEntrySize]);
SavedFontEntry DecodeSavedFontEntry(const uint8_t in[kSavedFontEntrySize]);
// The saved form of a slot: a temporary object (kind 3) is saved as none; the object data size
// and link name size are the caller's.
SavedFontEntry SavedFromFontEntry(const FontEntry& slot);
// Puts the saved fields into a slot (the other fields stay as they are).
void FontEntryFromSaved(const SavedFontEntry& saved, FontEntry* slot);

// ---- Paragraph formats ----

// The saved form of a paragraph format (44 bytes).
struct SavedParaFormat {
  int16_t leftIndent, rightIndent, firstIndent;  // twips
  uint16_t flags;
  int16_t tabId;
  int16_t oldCellId;  // written 0; older documents kept the line's cell id here
  int16_t shading;
  uint16_t flags2;  // older documents kept the line's frame id here
  int16_t spaceBefore, spaceAfter;
  int16_t lineSpacing;
  int16_t auxId;
  int16_t styleId;
};

void EncodeSavedParaFormat(const SavedParaFormat& format, uint8_t out[kSavedParaFormatSize]);
SavedParaFormat DecodeSavedParaFormat(const uint8_t in[kSavedParaFormatSize]);
SavedParaFormat SavedFromParaFormat(const ParaFormat& format);
// Puts the saved fields into a format (the pixel fields stay as they are).
void ParaFormatFromSaved(const SavedParaFormat& saved, ParaFormat* format);

// ---- Records stored as they are ----

void EncodeTabTable(const TabTable& table, uint8_t out[kStoredTabTableSize]);
TabTable DecodeTabTable(const uint8_t in[kStoredTabTableSize]);
void EncodeSectionRecord(const SectionRecord& section, uint8_t out[kStoredSectionSize]);
SectionRecord DecodeSectionRecord(const uint8_t in[kStoredSectionSize]);
void EncodeRowRecord(const RowRecord& row, uint8_t out[kStoredRowSize]);
RowRecord DecodeRowRecord(const uint8_t in[kStoredRowSize]);
void EncodeCellRecord(const CellRecord& cell, uint8_t out[kStoredCellSize]);
CellRecord DecodeCellRecord(const uint8_t in[kStoredCellSize]);
void EncodeParaFrame(const ParaFrame& frame, uint8_t out[kStoredParaFrameSize]);
ParaFrame DecodeParaFrame(const uint8_t in[kStoredParaFrameSize]);
void EncodeStyleItem(const StyleItem& item, uint8_t out[kStoredStyleItemSize]);
StyleItem DecodeStyleItem(const uint8_t in[kStoredStyleItemSize]);

// ---- The trailer ----

// The 602 bytes that end a document: the marker, the tag, the version, and 599 bytes nothing
// reads, which the window keeps from the last document it read and writes back.
struct FileInfoTrailer {
  uint8_t marker;
  uint8_t tag;
  uint8_t version;
  uint8_t reserved[kFileInfoTrailerSize - 3];
};
static_assert(sizeof(FileInfoTrailer) == kFileInfoTrailerSize);

void EncodeFileInfoTrailer(const FileInfoTrailer& trailer, uint8_t out[kFileInfoTrailerSize]);
FileInfoTrailer DecodeFileInfoTrailer(const uint8_t in[kFileInfoTrailerSize]);
// Marks the window's trailer as the current version (its reserved bytes kept) and gives it.
FileInfoTrailer CurrentTrailer(WindowState* state);
// Keeps the trailer of a document read into the window.
void KeepTrailer(WindowState* state, const FileInfoTrailer& trailer);

// ---- Picture and object data ----

// The link file name's length + 1 that a slot saves: 0 when the picture is not linked or the
// window saves no link names (window flag 0x10).
int16_t SavedLinkNameSize(const WindowState* state, const FontEntry& slot);
// The sizes of a picture slot's two data blocks: a DIB's bits and its header with colours, a
// metafile's bits (also for a metafile kept isotropic), an embedded control's control block
// (held in hDibInfo);
// both 0 for a linked picture or a slot not in use.
void PictureBlockSizes(const WindowState* state, const FontEntry& slot, uint32_t* first,
                       uint32_t* second);

// ---- Sizes ----

// The bytes of table a and table c for one line: 10 when all its characters carry one font id,
// else 2 x length + 8.
int32_t StoredLineFormatSize(WindowState* state, int32_t line);
// The bytes a picture or object slot adds behind its record: its head, its link name or its
// two data blocks, and its object data. 0 for a font slot and a slot not in use.
int32_t StoredPictureDataSize(const WindowState* state, const FontEntry& slot,
                              uint32_t objectDataSize);
// The size of the formatting part and trailer of the window's document.
int32_t NativeFormatSize(WindowState* state);

}  // namespace kal
