// The formatting part of a native document: the per-line font ids, the font/picture/object
// slots, the per-line paragraph, cell and frame ids, and the tables of paragraph formats, tab
// tables, sections, rows, cells, paragraph frames and styles, then the trailer. The version
// byte of the trailer selects the older forms a table was stored in.
//
// Every count, size and id taken from the document is checked against what the window's
// tables and the data really hold before it indexes or sizes anything: ids that name nothing
// become 0, records beyond what a table can hold are skipped, and a part that ends early stops
// the reading with its message, keeping what was read before it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/library/memory.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/record_tables.h"
#include "format/format.h"
#include "interchange/document_io.h"
#include "interchange/native_old_forms.h"

namespace kal {

namespace {

constexpr uint8_t kCurrentForm = 0xBF;
constexpr uint8_t kOldForm = 0xBE;
constexpr int kMaxSlots = kMaxFontSlots;
constexpr uint32_t kAnyCount = 0xFFFF;  // a table that grows to what the document holds

// Why the reading stopped.
struct Stop {};

class CfmtReader {
 public:
  CfmtReader(WindowState* state, DocInput& in)
      : s_(*state), state_(state), in_(in), filePos_(in.pos) {
    version_ = s_.fileInfo[2];
  }

  // Tables a to j and the trailer; false when a part stopped the reading (its message shown).
  bool ReadTables();
  // What follows the tables whether or not they were all read: the slots' fonts and
  // pictures, the ids checked. 1, or 0 when a font cannot be made.
  int16_t Finish();

 private:
  // ---- Reading ----
  // A file is read through a stage, so that the document's many words do not each cost a
  // read; in_.pos is what was taken, filePos_ where the file stands.
  bool Bytes(void* dest, int32_t count) {
    if (in_.source == 'B') return ReadDocBytes(state_, in_, count, dest) != 0;
    if (count < 0 || count > BytesLeft(in_)) return false;
    auto* out = static_cast<uint8_t*>(dest);
    while (count > 0) {
      if (staged_ == stageEnd_) {
        if (count >= kStage) {
          if (!ReadDocBytes(state_, 'F', in_.file, nullptr, &filePos_, 0, count, out)) return false;
          in_.pos += count;
          return true;
        }
        const int32_t want = std::min<int32_t>(kStage, in_.length - filePos_);
        if (want <= 0 || !ReadDocBytes(state_, 'F', in_.file, nullptr, &filePos_, 0, want, stage_))
          return false;
        staged_ = 0;
        stageEnd_ = want;
      }
      const int32_t n = std::min(count, stageEnd_ - staged_);
      std::memcpy(out, stage_ + staged_, static_cast<size_t>(n));
      staged_ += n;
      out += n;
      count -= n;
      in_.pos += n;
    }
    return true;
  }
  bool Skip(int64_t count) {
    if (count < 0 || count > BytesLeft(in_)) return false;
    if (in_.source == 'B') {
      in_.pos += static_cast<int32_t>(count);
      return true;
    }
    const int32_t inStage = std::min<int32_t>(static_cast<int32_t>(count), stageEnd_ - staged_);
    staged_ += inStage;
    const int32_t rest = static_cast<int32_t>(count) - inStage;
    if (rest > 0 && _llseek(in_.file, rest, 1) == HFILE_ERROR) return false;
    filePos_ += rest;
    in_.pos += static_cast<int32_t>(count);
    return true;
  }
  bool Byte(uint8_t* v) { return Bytes(v, 1); }
  bool Word(uint16_t* v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    *v = GetLe16(b);
    return true;
  }
  bool Dword(uint32_t* v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    *v = GetLe32(b);
    return true;
  }
  // A byte before version `wordFrom`, else a word.
  bool Small(uint16_t* v, int wordFrom) {
    if (version_ >= wordFrom) return Word(v);
    uint8_t b = 0;
    if (!Byte(&b)) return false;
    *v = b;
    return true;
  }
  // Whether `count` records of `size` bytes are there to be read.
  bool Holds(uint32_t count, size_t size) const {
    return static_cast<uint64_t>(count) * size <= static_cast<uint64_t>(BytesLeft(in_));
  }
  // Reports `code` and stops.
  [[noreturn]] void Fail(int16_t code) {
    ReportError(state_, code, "ReadCfmt");
    throw Stop{};
  }
  // A part marker: the current form, or the old form when `oldToo`; else `code`.
  uint8_t Marker(int16_t code, bool oldToo) {
    uint8_t m = 0;
    if (!Byte(&m) || !(m == kCurrentForm || (oldToo && m == kOldForm))) Fail(code);
    return m;
  }

  // ---- The tables ----
  void ReadLineFonts();
  void ReadLineFontIds();
  void ReadSlots();
  void ReadSlot(int16_t slot, bool oldForm, bool keep);
  void ReadPictureData(FontEntry* f, const SavedFontEntry& saved, bool keep);
  void ReadPictureBlocks(FontEntry* f, const SavedFontEntry& saved, bool keep);
  static void ReleasePictureData(FontEntry& f);
  void ReadLineParas();
  void ReadParaFormats();
  void ReadTabTables();
  void ReadSections();
  void ReadRows();
  void ReadCells();
  void ReadParaFrames();
  void ReadStyles();
  void ReadTrailer(uint8_t marker);
  template <class Entry, class Decode>
  void ReadTable(Table<Entry>& table, int16_t code, size_t size, uint32_t least, uint32_t most,
                 Decode decode);

  // ---- After the tables ----
  void CheckIds();
  void MakePicture(int16_t slot);
  void ToDefaultFont(FontEntry& f);

  static constexpr int32_t kStage = 32 * 1024;
  WindowState& s_;
  WindowState* state_;
  DocInput& in_;
  int32_t filePos_;
  int32_t staged_ = 0, stageEnd_ = 0;
  uint8_t stage_[kStage];
  int version_ = 0;
  bool used_[kMaxSlots] = {true};
  int16_t slotsRead_ = 0;  // slots whose record was read (slot 0 always counts)
  // Before version 11 the lines' cell and frame ids lay in their paragraph formats.
  std::vector<int16_t> oldCellIds_, oldFrameIds_;
};

// Table a: per line a count, then that many font ids (a compact line: one). A count that is
// not the line's length, or data that end, end the table with message 8; the part marker
// then looked for in the wrong place gives its own message.
void CfmtReader::ReadLineFonts() {
  try {
    ReadLineFontIds();
  } catch (Stop) {
  }
}

void CfmtReader::ReadLineFontIds() {
  std::vector<uint16_t> ids;
  for (int32_t n = 0; n < s_.lineCount; ++n) {
    LineRecord* line = Line(state_, n);
    if (!line) continue;
    uint16_t count = 0;
    if (!Small(&count, 3)) Fail(kMsgCharFormatMissing);
    if (count == 1) {
      uint16_t id = 0;
      if (!Small(&id, 13)) Fail(kMsgCharFormatMissing);
      if (id >= kMaxSlots) id = 0;
      used_[id] = true;
      if (!line->fontIds) {
        line->lineFontId = static_cast<int16_t>(id);
      } else if (int16_t* array = GetLineCfmtArray(state_, n)) {
        for (int16_t k = 0; k < line->length; ++k) array[k] = static_cast<int16_t>(id);
        ReleaseLineCfmtArray(state_, n);
      }
      continue;
    }
    // The count must be the line's length; anything else is a misplaced part.
    if (count != LineLength(line)) Fail(kMsgCharFormatMissing);
    if (count == 0) continue;
    ids.resize(count);
    for (uint16_t k = 0; k < count; ++k) {
      if (!Small(&ids[k], 13)) Fail(kMsgCharFormatMissing);
      if (ids[k] >= kMaxSlots) ids[k] = 0;
      used_[ids[k]] = true;
    }
    int16_t* array = GetLineCfmtArray(state_, n);
    if (!array) continue;
    for (uint16_t k = 0; k < count; ++k) array[k] = static_cast<int16_t>(ids[k]);
    ReleaseLineCfmtArray(state_, n);
  }
}

// Table b: the slot count and every slot with its picture and object data.
void CfmtReader::ReadSlots() {
  const uint8_t marker = Marker(kMsgFontTableIncomplete, true);
  uint16_t count = 0;
  if (!Small(&count, 13)) Fail(kMsgFontTableIncomplete);
  const int16_t kept = static_cast<int16_t>(std::clamp<int>(count, 1, kMaxSlots));
  if (s_.fontTable.capacity < kept) GrowFontTable(state_, kept);
  const int16_t room = std::min<int16_t>(kept, s_.fontTable.capacity);
  for (uint32_t i = 0; i < count; ++i) {
    // Slots beyond the table are read past.
    const bool keep = i < static_cast<uint32_t>(room);
    ReadSlot(static_cast<int16_t>(i), marker == kOldForm, keep);
  }
}

void CfmtReader::ReadSlot(int16_t slot, bool oldForm, bool keep) {
  FontEntry scratch{};
  FontEntry* f = keep ? &s_.fontTable.items[slot] : &scratch;
  if (keep && slot != 0) InitFontSlot(state_, slot);
  uint8_t record[kSavedFontEntrySize];
  const size_t size = oldForm ? kOldSavedFontEntrySize : kSavedFontEntrySize;
  if (!Bytes(record, static_cast<int32_t>(size))) Fail(kMsgFontTableIncomplete);
  const SavedFontEntry saved = oldForm ? SavedFontEntry{} : DecodeSavedFontEntry(record);
  if (oldForm) {
    FontEntryFromOldSaved(DecodeOldSavedFontEntry(record), f);
  } else {
    FontEntryFromSaved(saved, f);
  }
  if (keep) {
    // A slot whose record was read is in the table; it holds what is read into it from here
    // on, and is released with it when no line uses it.
    f->inUse = 1;
    slotsRead_ = static_cast<int16_t>(slot + 1);
    if (s_.fontTable.count < slotsRead_) s_.fontTable.count = slotsRead_;
  }
  if (oldForm) return;
  if (version_ < 8) {
    f->charStyleId = 1;
    f->paraStyleId = 0;
  }
  if (IsPictureSlot(*f)) ReadPictureData(f, saved, keep);
}

// What follows a picture or object slot: its link name, display size and data blocks, and
// its object data. A block that cannot be had is message 108 (captioned with what it was for);
// either failure stops the reading with message 79.
void CfmtReader::ReadPictureData(FontEntry* f, const SavedFontEntry& saved, bool keep) {
  try {
    ReadPictureBlocks(f, saved, keep);
  } catch (Stop) {
    // A picture read in part is no picture: the slot keeps none of it.
    ReleasePictureData(*f);
    f->styleBits = 0;
    throw;
  }
}

void CfmtReader::ReleasePictureData(FontEntry& f) {
  if (!!f.hDibBits) GlobalFree(f.hDibBits);
  if (!!f.hDibInfo) GlobalFree(f.hDibInfo);
  f.hDibBits = f.hDibInfo = HGLOBAL{};
  f.dibBitsSize = f.pictBitsSize = 0;
  OurFree(f.linkName);
  f.linkName = nullptr;
}

void CfmtReader::ReadPictureBlocks(FontEntry* f, const SavedFontEntry& saved, bool keep) {
  auto outOfMemory = [&](const char* what) {
    ReportError(state_, kMsgOutOfMemory, what);
    Fail(kMsgFontTableIncomplete);
  };
  // Reads `size` bytes into a new movable block (or past them when the slot is not kept).
  auto block = [&](uint32_t size, const char* what) -> HGLOBAL {
    if (size == 0) return HGLOBAL{};
    if (!Holds(size, 1)) Fail(kMsgFontTableIncomplete);
    if (!keep) {
      if (!Skip(size)) Fail(kMsgFontTableIncomplete);
      return HGLOBAL{};
    }
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    void* p = !!h ? GlobalLock(h) : nullptr;
    if (!p) {
      if (!!h) GlobalFree(h);
      outOfMemory(what);
    }
    const bool read = Bytes(p, static_cast<int32_t>(size));
    GlobalUnlock(h);
    if (!read) {
      GlobalFree(h);
      Fail(kMsgFontTableIncomplete);
    }
    return h;
  };

  if (saved.linkNameSize > 1) {
    const auto size = static_cast<uint16_t>(saved.linkNameSize);
    if (!Holds(size, 1)) Fail(kMsgFontTableIncomplete);
    if (keep) {
      // The name is used only up to its stored length.
      char* name = static_cast<char*>(OurAlloc(static_cast<uint32_t>(size) + 1));
      if (!name) outOfMemory("Link file name");
      f->linkName = name;
      if (!Bytes(name, size)) Fail(kMsgFontTableIncomplete);
      name[size] = 0;
    } else if (!Skip(size)) {
      Fail(kMsgFontTableIncomplete);
    }
  }
  uint16_t height = 0, width = 0;
  uint32_t first = 0, second = 0;
  if (!Word(&height) || !Word(&width) || !Dword(&first) || !Dword(&second))
    Fail(kMsgFontTableIncomplete);
  f->pictHeight = static_cast<int16_t>(height);
  f->pictWidth = static_cast<int16_t>(width);
  // The first block: a DIB's bits, a metafile's bits; the second: a DIB's header with its
  // colours, an embedded control's control block.
  f->hDibBits = block(first, "Image Data");
  f->dibBitsSize = f->hDibBits != HGLOBAL{} ? first : 0;
  f->hDibInfo = block(second, "Image info");
  f->pictBitsSize = f->pictKind == 1 || f->pictKind == 3 ? first : second;
  if (saved.objectKind != 0 && saved.objectDataSize != 0) {
    // The object data are for the OLE loader (KalOleLoad), which is not built yet: they are
    // read past and the slot keeps its picture.
    if (!Holds(saved.objectDataSize, 1) || !Skip(saved.objectDataSize))
      Fail(kMsgFontTableIncomplete);
  }
  f->objectKind = 0;
}

// Table c: per line its paragraph id, and from version 11 on its cell and frame ids.
void CfmtReader::ReadLineParas() {
  Marker(kMsgParaFormatMissing, true);
  for (int32_t n = 0; n < s_.lineCount; ++n) {
    LineRecord* line = Line(state_, n);
    if (!line) continue;
    uint16_t para = 0, cell = 0, frame = 0;
    if (!Small(&para, 2)) Fail(kMsgParaFormatMissing);
    if (version_ >= 11 && (!Word(&cell) || !Word(&frame))) Fail(kMsgParaFormatMissing);
    line->paraId = static_cast<int16_t>(para);
    line->cellId = static_cast<int16_t>(cell);
    line->paraFrameId = static_cast<int16_t>(frame);
  }
}

// Table d: the paragraph formats.
void CfmtReader::ReadParaFormats() {
  const uint8_t marker = Marker(kMsgParaTableMissing, true);
  uint16_t count = 0;
  if (!Word(&count)) Fail(kMsgParaTableMissing);
  const size_t size = marker == kOldForm ? kMarkedOldParaFormatSize
                      : version_ < 5     ? kEarlyParaFormatSize
                                         : kSavedParaFormatSize;
  const uint32_t wanted = std::max<uint32_t>(count, 1);
  Table<ParaFormat>& t = s_.paraFormats;
  if (!Holds(count, size)) Fail(kMsgParaTableMissing);
  if (t.capacity < static_cast<int>(wanted) && !GrowRecordTable(t, static_cast<int>(wanted)))
    Fail(kMsgParaTableMissing);
  if (version_ < 11) {
    oldCellIds_.assign(wanted, 0);
    oldFrameIds_.assign(wanted, 0);
  }
  uint8_t record[kSavedParaFormatSize];
  for (uint32_t i = 0; i < count; ++i) {
    if (!Bytes(record, static_cast<int32_t>(size))) Fail(kMsgParaTableMissing);
    const SavedParaFormat saved = size == kSavedParaFormatSize
                                      ? DecodeSavedParaFormat(record)
                                      : DecodeOldParaFormat(record, size);
    ParaFormat& f = t.items[i];
    ParaFormatFromSaved(saved, &f);
    if (!(f.flags & (0x0001 | 0x0002 | 0x0800))) f.flags |= PF_LEFT;
    if (version_ < 8) f.styleId = 0;
    if (version_ < 11) {
      oldCellIds_[i] = saved.oldCellId;
      oldFrameIds_[i] = static_cast<int16_t>(saved.flags2);
      f.flags2 = 0;
    }
    t.count = static_cast<int16_t>(i + 1);
  }
  t.count = static_cast<int16_t>(wanted);
  if (version_ < 11) {
    // The lines take their cell and frame ids from their formats; a format's second flags
    // held the frame id then and become the widow and orphan flag of a framed format.
    for (int32_t n = 0; n < s_.lineCount; ++n) {
      LineRecord* line = Line(state_, n);
      if (!line || line->paraId < 0 || line->paraId >= t.count) continue;
      line->cellId = oldCellIds_[static_cast<size_t>(line->paraId)];
      line->paraFrameId = oldFrameIds_[static_cast<size_t>(line->paraId)];
    }
    for (int16_t i = 1; i < t.count; ++i)
      if (oldFrameIds_[static_cast<size_t>(i)] != 0) t.items[i].flags2 = 1;
  }
}

// A table of records: its count word, then that many records of `size` bytes. The first
// `most` go into the table, grown to hold them when it is smaller; the others are read past.
// The table then counts the records kept, at least `least`. Data that end early, or a table
// that cannot grow, give message `code`.
template <class Entry, class Decode>
void CfmtReader::ReadTable(Table<Entry>& t, int16_t code, size_t size, uint32_t least,
                           uint32_t most, Decode decode) {
  uint16_t count = 0;
  if (!Word(&count)) Fail(code);
  const uint32_t keep = std::min<uint32_t>(count, most);
  const uint32_t wanted = std::max<uint32_t>(keep, least);
  if (!Holds(count, size)) Fail(code);
  if (t.capacity < static_cast<int>(wanted) && !GrowRecordTable(t, static_cast<int>(wanted)))
    Fail(code);
  uint8_t record[sizeof(Entry)] = {};
  for (uint32_t i = 0; i < keep; ++i) {
    if (!Bytes(record, static_cast<int32_t>(size))) Fail(code);
    t.items[i] = decode(record);
  }
  if (count > keep && !Skip(static_cast<int64_t>(count - keep) * static_cast<int64_t>(size)))
    Fail(code);
  t.count = static_cast<int16_t>(wanted);
}

void CfmtReader::ReadTabTables() {
  uint8_t marker = 0;
  if (!Byte(&marker) || marker != kCurrentForm) {
    // The formats' tab tables are gone with the table.
    for (int16_t i = 0; i < s_.paraFormats.count; ++i) s_.paraFormats.items[i].tabId = 0;
    Fail(kMsgTabTableMissing);
  }
  const size_t size = version_ < 8 ? kOldTabTableSize : kStoredTabTableSize;
  ReadTable(s_.tabTables, kMsgTabTableMissing, size, 1, kTabTables, [&](const uint8_t* r) {
    TabTable table = size == kStoredTabTableSize ? DecodeTabTable(r) : DecodeOldTabTable(r);
    table.count = static_cast<int16_t>(std::clamp<int>(table.count, 0, 20));
    return table;
  });
}

void CfmtReader::ReadSections() {
  Marker(kMsgSectionTableMissing, false);
  ReadTable(s_.sections, kMsgSectionTableMissing, kStoredSectionSize, 1, kMaxSections,
            [&](const uint8_t* r) {
              SectionRecord section = DecodeSectionRecord(r);
              if (version_ < 8) section.orientation = 1;
              if (version_ < 15) section.sectFlags ^= 0x0001;
              return section;
            });
}

// Rows follow a marker read by the caller, which also tells whether they are there at all.
void CfmtReader::ReadRows() {
  const size_t size = version_ < 10 ? kOldRowSize : kStoredRowSize;
  ReadTable(s_.rows, kMsgTableArrayMissing, size, 1, kAnyCount, [&](const uint8_t* r) {
    RowRecord row = size == kStoredRowSize ? DecodeRowRecord(r) : DecodeOldRowRecord(r);
    if (version_ < 8) row.height = 0;
    return row;
  });
}

void CfmtReader::ReadCells() {
  Marker(kMsgCellTableMissing, false);
  const size_t size = version_ < 11 ? kOldCellSize : kStoredCellSize;
  ReadTable(s_.cells, kMsgCellTableMissing, size, 1, kAnyCount, [&](const uint8_t* r) {
    CellRecord cell = size == kStoredCellSize ? DecodeCellRecord(r) : DecodeOldCellRecord(r);
    if (version_ == 11) cell.background = 0x00FFFFFF;
    return cell;
  });
}

void CfmtReader::ReadParaFrames() {
  Marker(kMsgParaFrameTableMissing, false);
  const size_t size = version_ < 6    ? kEarlyParaFrameSize
                      : version_ == 6 ? kVersion6ParaFrameSize
                                      : kStoredParaFrameSize;
  ReadTable(s_.paraFrames, kMsgParaFrameTableMissing, size, 1, kMaxParaFrames,
            [&](const uint8_t* r) {
              ParaFrame frame = size == kStoredParaFrameSize ? DecodeParaFrame(r)
                                                             : DecodeOldParaFrame(r, size);
              if (version_ < 7) {
                frame.fillColor = 0x00FFFFFF;
                frame.fillOn = 1;
              }
              return frame;
            });
}

void CfmtReader::ReadStyles() {
  Marker(kMsgStyleSheetMissing, false);
  ReadTable(s_.styleItems, kMsgStyleSheetMissing, kStoredStyleItemSize, 2, kAnyCount,
            [&](const uint8_t* r) {
              StyleItem item = DecodeStyleItem(r);
              // Names are used as text: each ends inside its field.
              item.name[sizeof item.name - 1] = 0;
              item.face[sizeof item.face - 1] = 0;
              if (version_ < 14) item.paraFlags2 = 0;
              return item;
            });
}

void CfmtReader::ReadTrailer(uint8_t marker) {
  if (marker != kTrailerMarker) Fail(kMsgFileInfoMissing);
  uint8_t trailer[kFileInfoTrailer];
  if (!Bytes(trailer, sizeof trailer)) Fail(kMsgFileInfoMissing);
  if (trailer[0] != kTrailerMarker) Fail(kMsgFileInfoSignatureMissing);
  std::memcpy(s_.fileInfo, trailer, sizeof trailer);
}

bool CfmtReader::ReadTables() {
  try {
    ReadLineFonts();
    ReadSlots();
    ReadLineParas();
    ReadParaFormats();
    ReadTabTables();
    ReadSections();
    // A trailer marker here: the tables of rows, cells, frames and styles are absent.
    uint8_t marker = 0;
    if (!Byte(&marker)) Fail(kMsgTableArrayMissing);
    if (marker != kTrailerMarker) {
      if (marker != kCurrentForm) Fail(kMsgTableArrayMissing);
      ReadRows();
      ReadCells();
      ReadParaFrames();
      ReadStyles();
      if (!Byte(&marker)) Fail(kMsgFileInfoMissing);
    }
    ReadTrailer(marker);
  } catch (Stop) {
    return false;
  }
  return true;
}

// Ids that name no record of the tables as read become 0.
void CfmtReader::CheckIds() {
  const int16_t slots = std::max<int16_t>(slotsRead_, 1);
  auto valid = [](int16_t id, int16_t count) { return id >= 0 && id < count; };
  for (int32_t n = 0; n < s_.lineCount; ++n) {
    LineRecord* line = Line(state_, n);
    if (!line) continue;
    if (!valid(line->paraId, s_.paraFormats.count)) line->paraId = 0;
    if (!valid(line->cellId, s_.cells.count)) line->cellId = 0;
    if (!valid(line->paraFrameId, s_.paraFrames.count)) line->paraFrameId = 0;
    if (!line->fontIds) {
      if (!valid(line->lineFontId, slots)) line->lineFontId = 0;
      continue;
    }
    bool changed = false;
    for (int16_t k = 0; k < line->length; ++k) {
      if (!valid(line->fontIds[k], slots)) {
        line->fontIds[k] = 0;
        changed = true;
      }
    }
    if (changed) CompactLineCfmt(state_, n);
  }
  for (int i = slots; i < kMaxSlots; ++i) used_[i] = false;
  for (int16_t i = 0; i < s_.paraFormats.count; ++i) {
    ParaFormat& f = s_.paraFormats.items[i];
    if (!valid(f.tabId, s_.tabTables.count)) f.tabId = 0;
    if (!valid(f.styleId, s_.styleItems.count)) f.styleId = 0;
  }
  for (int16_t i = 0; i < s_.styleItems.count; ++i) {
    StyleItem& item = s_.styleItems.items[i];
    if (!valid(item.tabId, s_.tabTables.count)) item.tabId = 0;
  }
  for (int16_t i = 0; i < slots; ++i) {
    FontEntry& f = s_.fontTable.items[i];
    if (!valid(f.charStyleId, s_.styleItems.count)) f.charStyleId = 0;
    if (!valid(f.paraStyleId, s_.styleItems.count)) f.paraStyleId = 0;
  }
  // Table links: a row's cells and neighbours, a cell's row and neighbours (-1 ends a chain).
  auto link = [&](int16_t& id, int16_t count) {
    if (id != -1 && !valid(id, count)) id = 0;
  };
  for (int16_t i = 0; i < s_.rows.count; ++i) {
    RowRecord& r = s_.rows.items[i];
    link(r.firstCell, s_.cells.count);
    link(r.lastCell, s_.cells.count);
    link(r.prevRow, s_.rows.count);
    link(r.nextRow, s_.rows.count);
  }
  for (int16_t i = 0; i < s_.cells.count; ++i) {
    CellRecord& c = s_.cells.items[i];
    link(c.row, s_.rows.count);
    link(c.nextCell, s_.cells.count);
    link(c.prevCell, s_.cells.count);
  }
}

void CfmtReader::ToDefaultFont(FontEntry& f) {
  f.styleBits &= static_cast<uint16_t>(~CS_PICTURE);
  ReleasePictureData(f);
  lstrcpyn(f.face, s_.fontName, sizeof f.face);
  f.pointSize = s_.pointSize;
}

// A picture slot becomes drawable: a metafile from its bits, its size on the screen.
void CfmtReader::MakePicture(int16_t slot) {
  FontEntry& f = s_.fontTable.items[slot];
  const int ppiX = s_.screenPxPerInchX > 0 ? s_.screenPxPerInchX : 96;
  const int ppiY = s_.screenPxPerInchY > 0 ? s_.screenPxPerInchY : 96;
  if (f.pictKind == 1 || f.pictKind == 3) {
    // The bits pass to the metafile.
    if (!!f.hDibBits) f.hMetafile = SetMetaBits(f.hDibBits);
    if (!!f.hMetafile) f.hDibBits = HGLOBAL{};
    f.dibBitsSize = 0;
  }
  // A DIB keeps its header and bits for drawing; its screen bitmap (DIB2Bitmap) is made here
  // once the picture code has it, as is an embedded control's window (CreateControlWindow).
  const int16_t height = static_cast<int16_t>(MulDiv(f.pictHeight, ppiY, 72));
  const int16_t width = static_cast<int16_t>(MulDiv(f.pictWidth, ppiX, 72));
  SetPictEntrySize(state_, slot, height, width);
  if (f.pictWords1[0] == 0) f.pictWords1[0] = width;
  if (f.pictWords1[1] == 0) f.pictWords1[1] = height;
  ScaleFontEntryToScreen(state_, slot);
}

int16_t CfmtReader::Finish() {
  CheckIds();
  s_.inputFormat = 0;
  const int16_t slots = std::max<int16_t>(slotsRead_, 1);
  if (s_.fontTable.count > slots) s_.fontTable.count = slots;
  s_.fontTable.items[0].inUse = 1;
  int16_t result = 1;
  for (int16_t i = 0; i < slots; ++i) {
    FontEntry& f = s_.fontTable.items[i];
    if (!used_[i]) {
      // What a slot no line uses holds is released; the slot is free.
      f.inUse = 1;
      FreeFontSlot(state_, i);
      continue;
    }
    f.inUse = 1;
    if (version_ < 1) f.bkColor = 0x00FFFFFF;
    if (IsPictureSlot(f) && f.linkName) {
      // A linked picture is loaded again from its file (KALINSERTPICTUREFILE, not built yet);
      // until then the slot is what a failed load leaves: text in the default font.
      ToDefaultFont(f);
    }
    if (IsPictureSlot(f)) {
      MakePicture(i);
      continue;
    }
    if (result && !CreateSlotFont(state_, s_.hDC, i, 1)) {
      char caption[80];
      std::snprintf(caption, sizeof caption, "Font: %s, PointSize: %d", f.face, f.pointSize);
      ReportError(state_, kMsgFontCreateError, caption);
      result = 0;
    }
  }
  SelectDefaultFont(state_);
  if (!!s_.hDC) GetTextMetrics(s_.hDC, &s_.defaultMetrics);
  SetTextArea(state_);
  if (s_.showStatusRibbon && !!s_.hWnd) InvalidateRect(s_.hWnd, nullptr, FALSE);
  for (int16_t i = 0; i < s_.paraFormats.count; ++i)
    DeriveParaPixels(state_, &s_.paraFormats.items[i]);
  return result;
}

}  // namespace

int16_t ReadCfmt(WindowState* state, const char* name, const uint8_t* buffer, int32_t start,
                 char source) {
  WindowState& s = *state;
  if (start == 0) return 1;
  if (!ReadFileInfo(state, name, buffer, source, 1)) return 1;

  if (!!s.hDC) SelectObject(s.hDC, GetStockObject(SYSTEM_FONT));
  for (int16_t i = 0; i < s.fontTable.count; ++i)
    if (s.fontTable.items[i].inUse) FreeFontSlot(state, i);
  // Slot 0 stays the window's default font unless the document gives its own.
  FontEntry& first = s.fontTable.items[0];
  lstrcpyn(first.face, s.fontName, sizeof first.face);
  first.pointSize = s.pointSize;
  first.inUse = 1;
  if (s.fontTable.count < 1) s.fontTable.count = 1;

  DocInput in;
  in.source = source;
  if (source == 'B') {
    in.data = buffer;
    in.length = ReadableBlockLength(state);
  } else {
    in.file = _lopen(name, OF_READ);
    if (in.file == HFILE_ERROR) return ReportError(state, kMsgFileOpenError, "ReadCfmt");
    const LONG size = _llseek(in.file, 0, 2);
    if (size == HFILE_ERROR || _llseek(in.file, start, 0) == HFILE_ERROR) {
      _lclose(in.file);
      return ReportError(state, kMsgFileSeekError, "ReadCfmt");
    }
    in.length = size;
  }
  in.pos = start;

  CfmtReader reader(state, in);
  reader.ReadTables();
  if (in.file != HFILE_ERROR) _lclose(in.file);
  return reader.Finish();
}

}  // namespace kal
