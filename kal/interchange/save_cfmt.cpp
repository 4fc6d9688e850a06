// The native formatting part behind a document's text: the lines' font ids, the slots of the
// font/picture/object table with their pictures, the lines' paragraph, cell and frame ids, the
// paragraph formats, tab tables, sections, rows, cells, paragraph frames and style items, and
// the trailer.
#include <cstring>

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "interchange/doc_writer.h"
#include "interchange/document_io.h"
#include "interchange/native_format.h"

namespace kal {

namespace {

// How writing a table ended: done, a write failed, or stopped after its own message.
enum class Step { Done, WriteFailed, Stopped };

Step Check(bool written) { return written ? Step::Done : Step::WriteFailed; }

// Table a: per line the count k and the font ids; k is 1 for a line in one font.
Step WriteLineFontIds(WindowState* state, DocWriter& out) {
  for (int32_t line = 0; line < state->lineCount; ++line) {
    CompactLineCfmt(state, line);
    const LineRecord* rec = Line(state, line);
    if (!rec || IsCompact(*rec)) {
      if (!out.PutWord(1) || !out.PutWord(rec ? rec->lineFontId : 0)) return Step::WriteFailed;
      continue;
    }
    const int16_t length = rec->length > 0 ? rec->length : 0;
    bool oneFont = length > 0;
    for (int16_t i = 1; oneFont && i < length; ++i) oneFont = rec->fontIds[i] == rec->fontIds[0];
    if (oneFont) {
      if (!out.PutWord(1) || !out.PutWord(rec->fontIds[0])) return Step::WriteFailed;
      continue;
    }
    if (!out.PutWord(length)) return Step::WriteFailed;
    for (int16_t i = 0; i < length; ++i)
      if (!out.PutWord(rec->fontIds[i])) return Step::WriteFailed;
  }
  return Step::Done;
}

// Bytes of a global block, locked while the object lives; null when it cannot be locked or
// holds fewer bytes than are to be written.
class Locked {
 public:
  Locked(HGLOBAL block, uint32_t size) : block_(block) {
    if (!block_ || GlobalSize(block_) < size) return;
    bytes_ = GlobalLock(block_);
  }
  ~Locked() {
    if (bytes_) GlobalUnlock(block_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  const void* bytes() const { return bytes_; }

 private:
  HGLOBAL block_;
  const void* bytes_ = nullptr;
};

// A metafile's bits taken from a copy, so that the slot keeps its own metafile whatever
// happens to the bits.
class MetafileBits {
 public:
  explicit MetafileBits(HMETAFILE metafile) {
    if (!metafile) return;
    const HMETAFILE copy = CopyMetaFile(metafile, nullptr);
    if (!!copy) bits_ = GetMetaBits(copy);
  }
  ~MetafileBits() {
    if (!!bits_) GlobalFree(bits_);
  }
  MetafileBits(const MetafileBits&) = delete;
  MetafileBits& operator=(const MetafileBits&) = delete;
  HGLOBAL handle() const { return bits_; }
  uint32_t size() const { return !!bits_ ? GlobalSize(bits_) : 0; }

 private:
  HGLOBAL bits_{};
};

// What follows a picture slot's record: its link name, or its display size, block sizes and
// blocks. A block that cannot be read stops the save with message 108.
Step WritePictureData(WindowState* state, DocWriter& out, const FontEntry& f) {
  const int16_t link = SavedLinkNameSize(state, f);
  if (link > 1 && !out.Put(f.linkName, link)) return Step::WriteFailed;
  if (!out.PutWord(f.pictHeight) || !out.PutWord(f.pictWidth)) return Step::WriteFailed;
  uint32_t firstSize = 0, secondSize = 0;
  PictureBlockSizes(state, f, &firstSize, &secondSize);
  // A metafile is written from its bits, whichever mapping mode it keeps.
  const bool metafile = (f.pictKind == 1 || f.pictKind == 3) && firstSize > 0;
  MetafileBits bits(metafile ? f.hMetafile : HMETAFILE{});
  if (metafile) firstSize = bits.size();
  // A DIB's bits and header, a metafile's bits, an embedded control's control block (held
  // where a DIB holds its header).
  const Locked firstBytes(metafile ? bits.handle() : f.pictKind == 0 ? f.hDibBits : HGLOBAL{},
                          firstSize);
  const Locked secondBytes(f.hDibInfo, secondSize);
  if ((firstSize > 0 && !firstBytes.bytes()) || (secondSize > 0 && !secondBytes.bytes())) {
    ReportError(state, kMsgOutOfMemory, MessageText(kMsgSaveIncomplete));
    return Step::Stopped;
  }
  return Check(out.PutDword(firstSize) && out.PutDword(secondSize) &&
               out.Put(firstBytes.bytes(), static_cast<int32_t>(firstSize)) &&
               out.Put(secondBytes.bytes(), static_cast<int32_t>(secondSize)));
}

// Table b: every slot, a slot not in use first reset to its defaults.
Step WriteFontSlots(WindowState* state, DocWriter& out) {
  Table<FontEntry>& fonts = state->fontTable;
  const int16_t count = fonts.items ? fonts.count : 0;
  if (!out.PutWord(count)) return Step::WriteFailed;
  for (int16_t i = 0; i < count; ++i) {
    if (!fonts.items[i].inUse) InitFontSlot(state, i);
    const FontEntry& f = fonts.items[i];
    SavedFontEntry saved = SavedFromFontEntry(f);
    if (saved.objectKind != 0) {
      // Embedded and linked objects are saved with their object data, which the control has
      // no means to produce: the save stops rather than writing a slot without its object.
      ReportError(state, kMsgObjectSizeSaveIncomplete, "");
      return Step::Stopped;
    }
    saved.linkNameSize = SavedLinkNameSize(state, f);
    uint8_t record[kSavedFontEntrySize];
    EncodeSavedFontEntry(saved, record);
    if (!out.Put(record, sizeof record)) return Step::WriteFailed;
    if (f.styleBits & CS_PICTURE) {
      const Step step = WritePictureData(state, out, f);
      if (step != Step::Done) return step;
    }
  }
  return Step::Done;
}

// Table c: per line its paragraph, cell and frame ids.
Step WriteLineIds(WindowState* state, DocWriter& out) {
  for (int32_t line = 0; line < state->lineCount; ++line) {
    const LineRecord* rec = Line(state, line);
    if (!out.PutWord(rec ? rec->paraId : 0) || !out.PutWord(rec ? rec->cellId : 0) ||
        !out.PutWord(rec ? rec->paraFrameId : 0))
      return Step::WriteFailed;
  }
  return Step::Done;
}

// A table behind its count: every record up to the count, each encoded to `Size` bytes.
template <class Record, size_t Size>
Step WriteRecords(DocWriter& out, const Table<Record>& table,
                  void (*encode)(const Record&, uint8_t*)) {
  const int16_t count = table.items ? table.count : 0;
  if (!out.PutWord(count)) return Step::WriteFailed;
  uint8_t bytes[Size];
  for (int16_t i = 0; i < count; ++i) {
    encode(table.items[i], bytes);
    if (!out.Put(bytes, Size)) return Step::WriteFailed;
  }
  return Step::Done;
}

void EncodeParaFormat(const ParaFormat& format, uint8_t* out) {
  EncodeSavedParaFormat(SavedFromParaFormat(format), out);
}

Step WriteTables(WindowState* state, DocWriter& out) {
  const uint8_t marker = state->partMarkers[0];
  Step step = WriteLineFontIds(state, out);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done) step = WriteFontSlots(state, out);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done) step = WriteLineIds(state, out);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<ParaFormat, kSavedParaFormatSize>(out, state->paraFormats,
                                                          EncodeParaFormat);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<TabTable, kStoredTabTableSize>(out, state->tabTables, EncodeTabTable);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<SectionRecord, kStoredSectionSize>(out, state->sections,
                                                           EncodeSectionRecord);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<RowRecord, kStoredRowSize>(out, state->rows, EncodeRowRecord);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<CellRecord, kStoredCellSize>(out, state->cells, EncodeCellRecord);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<ParaFrame, kStoredParaFrameSize>(out, state->paraFrames,
                                                         EncodeParaFrame);
  if (step == Step::Done) step = Check(out.PutByte(marker));
  if (step == Step::Done)
    step = WriteRecords<StyleItem, kStoredStyleItemSize>(out, state->styleItems,
                                                         EncodeStyleItem);
  if (step == Step::Done) {
    uint8_t trailer[kFileInfoTrailerSize];
    EncodeFileInfoTrailer(CurrentTrailer(state), trailer);
    step = Check(out.PutByte(kTrailerMarker) && out.Put(trailer, sizeof trailer));
  }
  if (step == Step::Done) step = Check(out.Flush());
  return step;
}

}  // namespace

int16_t SaveCfmt(WindowState* state, const char* name, uint8_t* buffer, int32_t start,
                 char target) {
  if (start == 0 || NativeFormatSize(state) == 0) return 1;
  HFILE file = HFILE_ERROR;
  int32_t length = 0;
  if (target == 'B') {
    length = static_cast<int32_t>(GlobalSize(state->hBuffer));
  } else {
    OFSTRUCT of{};
    file = name ? OpenFile(name, &of, OF_READWRITE) : HFILE_ERROR;
    if (file == HFILE_ERROR) return ReportError(state, kMsgFileOpenError, "SaveCfmt");
    if (_llseek(file, start, 0) != start) {
      _lclose(file);
      return ReportError(state, kMsgFileSeekError, "SaveCfmt");
    }
  }
  DocWriter out(state, target, file, buffer, length, start);
  const Step step = WriteTables(state, out);
  if (file != HFILE_ERROR) _lclose(file);
  if (step == Step::WriteFailed) return ReportError(state, kMsgSaveIncomplete, nullptr);
  if (step == Step::Stopped) return 0;
  if (target == 'B') state->bufferLength = out.Position();
  return 1;
}

}  // namespace kal
