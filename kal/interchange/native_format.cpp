// The stored forms of the native document format, field by field in little-endian order, so
// that the bytes are the same whatever the host's own layout and byte order.
#include "interchange/native_format.h"

#include <cstring>

#include "core/text/line_store.h"

namespace kal {

namespace {

// Writes fields one after the other into a record's bytes.
class Out {
 public:
  // The pointer moves on with each call and no end is kept, so the fields an Encode routine writes
  // must add up exactly to the size of its out array.
  explicit Out(uint8_t* p) : p_(p) {}
  void U8(uint8_t v) { *p_++ = v; }
  void W(uint16_t v) {
    PutLe16(p_, v);
    p_ += 2;
  }
  void I(int16_t v) { W(static_cast<uint16_t>(v)); }
  void D(uint32_t v) {
    PutLe32(p_, v);
    p_ += 4;
  }
  void L(int32_t v) { D(static_cast<uint32_t>(v)); }
  // The float is stored as its raw 32 bits, taken with memcpy because reading it through a
  // uint32_t pointer would break the aliasing rules. 1.0f has the bits 0x3F800000 and is stored as
  // 00 00 80 3F.
  void F(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    D(bits);
  }
  void Bytes(const void* src, size_t n) {
    std::memcpy(p_, src, n);
    p_ += n;
  }
  void Zero(size_t n) {
    std::memset(p_, 0, n);
    p_ += n;
  }

 private:
  uint8_t* p_;
};

// Reads fields one after the other from a record's bytes.
class In {
 public:
  // Nothing in the bytes says which field comes next: a Decode routine must call the readers in
  // the same order and widths as its Encode partner, or every later field is read from the wrong
  // place. Each read stands in its own statement because the order within one expression could
  // vary.
  explicit In(const uint8_t* p) : p_(p) {}
  uint8_t U8() { return *p_++; }
  uint16_t W() {
    const uint16_t v = GetLe16(p_);
    p_ += 2;
    return v;
  }
  int16_t I() { return static_cast<int16_t>(W()); }
  uint32_t D() {
    const uint32_t v = GetLe32(p_);
    p_ += 4;
    return v;
  }
  int32_t L() { return static_cast<int32_t>(D()); }
  float F() {
    const uint32_t bits = D();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  void Bytes(void* dst, size_t n) {
    std::memcpy(dst, p_, n);
    p_ += n;
  }

 private:
  const uint8_t* p_;
};

}  // namespace

// ---- Font slots ----

void EncodeSavedFontEntry(const SavedFontEntry& e, uint8_t out[kSavedFontEntrySize]) {
  // Apart from the face, the fields take 37 bytes and the zeroed tail 20. Adding a field means
  // taking its bytes from the tail and changing DecodeSavedFontEntry at the same place, so that
  // the record keeps its length.
  Out o(out);
  o.W(e.styleBits);
  o.I(e.pointSize);
  // The entry is const, so the terminator goes into a copy. With byte 30 zero, a stored name has
  // at most 30 characters.
  char face[sizeof e.face];
  std::memcpy(face, e.face, sizeof face);
  face[30] = 0;
  o.Bytes(face, sizeof face);
  o.U8(e.familyByte);
  o.I(e.pictKind);
  o.D(e.textColor);
  o.I(e.naturalWidth);
  o.I(e.naturalHeight);
  o.I(e.objectKind);
  o.D(e.objectDataSize);
  o.D(e.bkColor);
  o.I(e.fieldKind);
  o.I(e.pictAlign);
  o.I(e.charAuxId);
  o.I(e.charStyleId);
  o.I(e.paraStyleId);
  o.I(e.linkNameSize);
  o.Zero(20);
}

// The zeroed tail is not read, as nothing follows it in the record.
SavedFontEntry DecodeSavedFontEntry(const uint8_t in[kSavedFontEntrySize]) {
  SavedFontEntry e{};
  In i(in);
  e.styleBits = i.W();
  e.pointSize = i.I();
  i.Bytes(e.face, sizeof e.face);
  // A stored name that fills the whole array without a zero would otherwise run on into the fields
  // behind it.
  e.face[sizeof e.face - 1] = 0;
  e.familyByte = i.U8();
  e.pictKind = i.I();
  e.textColor = i.D();
  e.naturalWidth = i.I();
  e.naturalHeight = i.I();
  e.objectKind = i.I();
  e.objectDataSize = i.D();
  e.bkColor = i.D();
  e.fieldKind = i.I();
  e.pictAlign = i.I();
  e.charAuxId = i.I();
  e.charStyleId = i.I();
  e.paraStyleId = i.I();
  e.linkNameSize = i.I();
  return e;
}

// objectDataSize and linkNameSize stay 0 from the initialiser, because they are not plain copies
// of slot fields. The link size, for one, is worked out by SavedLinkNameSize.
SavedFontEntry SavedFromFontEntry(const FontEntry& f) {
  SavedFontEntry e{};
  e.styleBits = f.styleBits;
  e.pointSize = f.pointSize;
  std::memcpy(e.face, f.face, sizeof e.face);
  e.face[sizeof e.face - 1] = 0;
  e.familyByte = f.familyByte;
  e.pictKind = f.pictKind;
  e.textColor = f.textColor;
  e.naturalWidth = f.pictWords1[0];
  e.naturalHeight = f.pictWords1[1];
  // Kind 3 is stored as 0, no object. StoredPictureDataSize makes the same change, so the entry
  // and the size counted for its data agree.
  e.objectKind = f.objectKind == 3 ? 0 : f.objectKind;
  e.bkColor = f.bkColor;
  e.fieldKind = f.fieldKind;
  e.pictAlign = f.pictAlign;
  e.charAuxId = f.charAuxId;
  e.charStyleId = f.charStyleId;
  e.paraStyleId = f.paraStyleId;
  return e;
}

// Only the fields that have a stored form are set. The slot's inUse, its picture handles and its
// link name stay as they were, and objectDataSize and linkNameSize must be taken from the saved
// entry itself.
void FontEntryFromSaved(const SavedFontEntry& e, FontEntry* f) {
  f->styleBits = e.styleBits;
  f->pointSize = e.pointSize;
  std::memcpy(f->face, e.face, sizeof f->face);
  f->face[sizeof f->face - 1] = 0;
  f->familyByte = e.familyByte;
  f->pictKind = e.pictKind;
  f->textColor = e.textColor;
  f->pictWords1[0] = e.naturalWidth;
  f->pictWords1[1] = e.naturalHeight;
  f->objectKind = e.objectKind;
  f->bkColor = e.bkColor;
  f->fieldKind = e.fieldKind;
  f->pictAlign = e.pictAlign;
  f->charAuxId = e.charAuxId;
  f->charStyleId = e.charStyleId;
  f->paraStyleId = e.paraStyleId;
}

// ---- Paragraph formats ----

void EncodeSavedParaFormat(const SavedParaFormat& p, uint8_t out[kSavedParaFormatSize]) {
  // Thirteen two-byte fields make 26 bytes and the zeroed tail 18, 44 in all.
  Out o(out);
  o.I(p.leftIndent);
  o.I(p.rightIndent);
  o.I(p.firstIndent);
  o.W(p.flags);
  o.I(p.tabId);
  o.I(p.oldCellId);
  o.I(p.shading);
  o.W(p.flags2);
  o.I(p.spaceBefore);
  o.I(p.spaceAfter);
  o.I(p.lineSpacing);
  o.I(p.auxId);
  o.I(p.styleId);
  o.Zero(18);
}

SavedParaFormat DecodeSavedParaFormat(const uint8_t in[kSavedParaFormatSize]) {
  SavedParaFormat p{};
  In i(in);
  p.leftIndent = i.I();
  p.rightIndent = i.I();
  p.firstIndent = i.I();
  p.flags = i.W();
  p.tabId = i.I();
  p.oldCellId = i.I();
  p.shading = i.I();
  p.flags2 = i.W();
  p.spaceBefore = i.I();
  p.spaceAfter = i.I();
  p.lineSpacing = i.I();
  p.auxId = i.I();
  p.styleId = i.I();
  return p;
}

// oldCellId has no source in ParaFormat and is stored as 0. Its two bytes still have to be
// written, since shading and the fields after it are found by position.
SavedParaFormat SavedFromParaFormat(const ParaFormat& f) {
  SavedParaFormat p{};
  p.leftIndent = f.leftIndent;
  p.rightIndent = f.rightIndent;
  p.firstIndent = f.firstIndent;
  p.flags = f.flags;
  p.tabId = f.tabId;
  p.shading = f.shading;
  p.flags2 = f.flags2;
  p.spaceBefore = f.spaceBefore;
  p.spaceAfter = f.spaceAfter;
  p.lineSpacing = f.lineSpacing;
  p.auxId = f.auxId;
  p.styleId = f.styleId;
  return p;
}

// oldCellId is not passed on; code that needs a cell number from a stored format has to read it
// from the saved record.
void ParaFormatFromSaved(const SavedParaFormat& p, ParaFormat* f) {
  f->leftIndent = p.leftIndent;
  f->rightIndent = p.rightIndent;
  f->firstIndent = p.firstIndent;
  f->flags = p.flags;
  f->tabId = p.tabId;
  f->shading = p.shading;
  f->flags2 = p.flags2;
  f->spaceBefore = p.spaceBefore;
  f->spaceAfter = p.spaceAfter;
  f->lineSpacing = p.lineSpacing;
  f->auxId = p.auxId;
  f->styleId = p.styleId;
}

// ---- Records stored as they are ----

void EncodeTabTable(const TabTable& t, uint8_t out[kStoredTabTableSize]) {
  // All 20 positions and types are written whatever count says, which keeps the record's length
  // fixed: positions start at byte 2, types at 42 and leaders at 82.
  Out o(out);
  o.I(t.count);
  for (int k = 0; k < 20; ++k) o.I(t.positions[k]);
  for (int k = 0; k < 20; ++k) o.I(t.types[k]);
  o.Bytes(t.leaders, sizeof t.leaders);
}

TabTable DecodeTabTable(const uint8_t in[kStoredTabTableSize]) {
  TabTable t{};
  In i(in);
  t.count = i.I();
  for (int k = 0; k < 20; ++k) t.positions[k] = i.I();
  for (int k = 0; k < 20; ++k) t.types[k] = i.I();
  i.Bytes(t.leaders, sizeof t.leaders);
  return t;
}

// The fields are packed: leftMargin starts at byte 2, straight after inUse, where a compiler would
// usually leave a gap before a float. This is why the struct cannot be copied as one piece.
void EncodeSectionRecord(const SectionRecord& s, uint8_t out[kStoredSectionSize]) {
  Out o(out);
  o.I(s.inUse);
  o.F(s.leftMargin);
  o.F(s.rightMargin);
  o.F(s.topMargin);
  o.F(s.bottomMargin);
  o.I(s.columns);
  o.F(s.columnSpacing);
  o.L(s.firstLine);
  o.L(s.lastLine);
  o.I(s.orientation);
  o.W(s.sectFlags);
  o.I(s.lastPage);
  o.I(s.lastPageHeight);
  o.I(s.firstPageNo);
  o.Bytes(s.reserved, sizeof s.reserved);
}

// Values come back as stored. With word wrap on, AttachSectionData compares lastLine with the line
// count for the sections in use from 1 on.
SectionRecord DecodeSectionRecord(const uint8_t in[kStoredSectionSize]) {
  SectionRecord s{};
  In i(in);
  s.inUse = i.I();
  s.leftMargin = i.F();
  s.rightMargin = i.F();
  s.topMargin = i.F();
  s.bottomMargin = i.F();
  s.columns = i.I();
  s.columnSpacing = i.F();
  s.firstLine = i.L();
  s.lastLine = i.L();
  s.orientation = i.I();
  s.sectFlags = i.W();
  s.lastPage = i.I();
  s.lastPageHeight = i.I();
  s.firstPageNo = i.I();
  i.Bytes(s.reserved, sizeof s.reserved);
  return s;
}

// Twenty two-byte fields fill bytes 0 to 39 and spare follows at 40. The fields called reserved
// and spare are carried through unchanged, so reading and writing a record gives the same bytes.
void EncodeRowRecord(const RowRecord& r, uint8_t out[kStoredRowSize]) {
  Out o(out);
  o.I(r.inUse);
  o.I(r.tableWidth);
  o.I(r.firstCell);
  o.I(r.lastCell);
  o.I(r.reserved);
  o.I(r.layoutHeight);
  o.I(r.prevRow);
  o.I(r.nextRow);
  o.I(r.leftPos);
  o.W(r.rowFlags);
  o.I(r.halfGap);
  o.I(r.borderSides);
  o.I(r.borderTop);
  o.I(r.borderBottom);
  o.I(r.borderLeft);
  o.I(r.borderRight);
  o.I(r.firstFrame);
  o.I(r.lastFrame);
  o.I(r.rtfLeftOffset);
  o.I(r.height);
  o.Bytes(r.spare, sizeof r.spare);
}

RowRecord DecodeRowRecord(const uint8_t in[kStoredRowSize]) {
  RowRecord r{};
  In i(in);
  r.inUse = i.I();
  r.tableWidth = i.I();
  r.firstCell = i.I();
  r.lastCell = i.I();
  r.reserved = i.I();
  r.layoutHeight = i.I();
  r.prevRow = i.I();
  r.nextRow = i.I();
  r.leftPos = i.I();
  r.rowFlags = i.W();
  r.halfGap = i.I();
  r.borderSides = i.I();
  r.borderTop = i.I();
  r.borderBottom = i.I();
  r.borderLeft = i.I();
  r.borderRight = i.I();
  r.firstFrame = i.I();
  r.lastFrame = i.I();
  r.rtfLeftOffset = i.I();
  r.height = i.I();
  i.Bytes(r.spare, sizeof r.spare);
  return r;
}

// Thirteen two-byte fields come first, so the four-byte firstLine sits at byte 26 and lastLine at
// 30, neither on a multiple of four. Writing byte by byte makes that harmless on any host.
void EncodeCellRecord(const CellRecord& c, uint8_t out[kStoredCellSize]) {
  Out o(out);
  o.I(c.inUse);
  o.I(c.row);
  o.I(c.nextCell);
  o.I(c.prevCell);
  o.I(c.cellX);
  o.I(c.width);
  o.I(c.borderSides);
  o.I(c.borderTop);
  o.I(c.borderBottom);
  o.I(c.borderLeft);
  o.I(c.borderRight);
  o.I(c.textMargin);
  o.I(c.spare);
  o.L(c.firstLine);
  o.L(c.lastLine);
  o.I(c.shading);
  o.W(c.cellFlags);
  o.I(c.rowSpan);
  o.I(c.colSpan);
  o.D(c.background);
  o.I(c.htmlWidth);
  o.Bytes(c.reserved, sizeof c.reserved);
}

CellRecord DecodeCellRecord(const uint8_t in[kStoredCellSize]) {
  CellRecord c{};
  In i(in);
  c.inUse = i.I();
  c.row = i.I();
  c.nextCell = i.I();
  c.prevCell = i.I();
  c.cellX = i.I();
  c.width = i.I();
  c.borderSides = i.I();
  c.borderTop = i.I();
  c.borderBottom = i.I();
  c.borderLeft = i.I();
  c.borderRight = i.I();
  c.textMargin = i.I();
  c.spare = i.I();
  c.firstLine = i.L();
  c.lastLine = i.L();
  c.shading = i.I();
  c.cellFlags = i.W();
  c.rowSpan = i.I();
  c.colSpan = i.I();
  c.background = i.D();
  c.htmlWidth = i.I();
  i.Bytes(c.reserved, sizeof c.reserved);
  return c;
}

void EncodeParaFrame(const ParaFrame& f, uint8_t out[kStoredParaFrameSize]) {
  Out o(out);
  o.I(f.inUse);
  o.I(f.x);
  o.I(f.yOnPage);
  o.I(f.y);
  o.I(f.width);
  o.I(f.textBoxMargin);
  o.I(f.heightOnPage);
  o.I(f.height);
  o.I(f.distanceFromText);
  o.I(f.page);
  o.W(f.frameFlags);
  o.L(f.anchorLine);
  o.I(f.lineDirection);
  o.D(f.fillColor);
  o.I(f.fillOn);
  o.I(f.lineWidth);
  o.I(f.reserved1);
  o.D(f.lineColor);
  o.Bytes(f.reserved2, sizeof f.reserved2);
}

ParaFrame DecodeParaFrame(const uint8_t in[kStoredParaFrameSize]) {
  ParaFrame f{};
  In i(in);
  f.inUse = i.I();
  f.x = i.I();
  f.yOnPage = i.I();
  f.y = i.I();
  f.width = i.I();
  f.textBoxMargin = i.I();
  f.heightOnPage = i.I();
  f.height = i.I();
  f.distanceFromText = i.I();
  f.page = i.I();
  f.frameFlags = i.W();
  f.anchorLine = i.L();
  f.lineDirection = i.I();
  f.fillColor = i.D();
  f.fillOn = i.I();
  f.lineWidth = i.I();
  f.reserved1 = i.I();
  f.lineColor = i.D();
  i.Bytes(f.reserved2, sizeof f.reserved2);
  return f;
}

// The name and face are written as whole arrays, including what lies behind their ending zero, so
// the fields after them keep their places however short the texts are.
void EncodeStyleItem(const StyleItem& s, uint8_t out[kStoredStyleItemSize]) {
  Out o(out);
  o.I(s.inUse);
  o.Bytes(s.name, sizeof s.name);
  o.I(s.kind);
  o.Bytes(s.face, sizeof s.face);
  o.U8(s.charSetPitch);
  o.I(s.pointSize);
  o.W(s.styleBits);
  o.D(s.textColor);
  o.D(s.bkColor);
  o.I(s.leftIndent);
  o.I(s.rightIndent);
  o.I(s.firstIndent);
  o.W(s.paraFlags);
  o.I(s.shading);
  o.I(s.spaceBefore);
  o.I(s.spaceAfter);
  o.I(s.lineSpacing);
  o.I(s.tabId);
  o.W(s.styleFlags);
  o.I(s.createdAsChar);
  o.I(s.zero);
  o.I(s.rtfNumber);
  o.W(s.paraFlags2);
  o.Bytes(s.spare, sizeof s.spare);
}

StyleItem DecodeStyleItem(const uint8_t in[kStoredStyleItemSize]) {
  StyleItem s{};
  In i(in);
  s.inUse = i.I();
  i.Bytes(s.name, sizeof s.name);
  s.kind = i.I();
  i.Bytes(s.face, sizeof s.face);
  s.charSetPitch = i.U8();
  s.pointSize = i.I();
  s.styleBits = i.W();
  s.textColor = i.D();
  s.bkColor = i.D();
  s.leftIndent = i.I();
  s.rightIndent = i.I();
  s.firstIndent = i.I();
  s.paraFlags = i.W();
  s.shading = i.I();
  s.spaceBefore = i.I();
  s.spaceAfter = i.I();
  s.lineSpacing = i.I();
  s.tabId = i.I();
  s.styleFlags = i.W();
  s.createdAsChar = i.I();
  s.zero = i.I();
  s.rtfNumber = i.I();
  s.paraFlags2 = i.W();
  i.Bytes(s.spare, sizeof s.spare);
  return s;
}

// ---- The trailer ----

void EncodeFileInfoTrailer(const FileInfoTrailer& t, uint8_t out[kFileInfoTrailerSize]) {
  // The marker has to be the first byte: ReadFileInfo looks at byte 0 to tell a native document
  // from plain text.
  Out o(out);
  o.U8(t.marker);
  o.U8(t.tag);
  o.U8(t.version);
  o.Bytes(t.reserved, sizeof t.reserved);
}

FileInfoTrailer DecodeFileInfoTrailer(const uint8_t in[kFileInfoTrailerSize]) {
  FileInfoTrailer t{};
  In i(in);
  t.marker = i.U8();
  t.tag = i.U8();
  t.version = i.U8();
  i.Bytes(t.reserved, sizeof t.reserved);
  return t;
}

// This changes the window as well as giving a result: the first three bytes of fileInfo are set
// anew, while the rest stay as the last trailer read left them and so pass through to the next
// save.
FileInfoTrailer CurrentTrailer(WindowState* state) {
  state->fileInfo[0] = kTrailerMarker;
  state->fileInfo[1] = kTrailerTag;
  state->fileInfo[2] = kNativeVersion;
  return DecodeFileInfoTrailer(state->fileInfo);
}

// The whole trailer is kept, reserved bytes included, for CurrentTrailer to build on; that routine
// replaces the first three bytes again.
void KeepTrailer(WindowState* state, const FileInfoTrailer& trailer) {
  EncodeFileInfoTrailer(trailer, state->fileInfo);
}

// ---- Picture and object data ----

int16_t SavedLinkNameSize(const WindowState* state, const FontEntry& slot) {
  // The size counts the ending zero: "a.bmp" gives 6. No name, an empty name or flag 0x10 gives 0,
  // so the result is never 1 and callers test for more than 1. The longest name taken has 32766
  // characters, whose size 32767 just fits an int16_t.
  if (!slot.linkName || (state->flags & 0x10)) return 0;
  const size_t n = std::strlen(slot.linkName);
  return n > 0 && n < 0x7FFF ? static_cast<int16_t>(n + 1) : 0;
}

void PictureBlockSizes(const WindowState* state, const FontEntry& slot, uint32_t* first,
                       uint32_t* second) {
  *first = *second = 0;
  // Both sizes stay 0 for a free slot, a slot without a picture and a linked picture, for which
  // the name is stored in place of the data.
  if (!slot.inUse || !(slot.styleBits & CS_PICTURE) || SavedLinkNameSize(state, slot) > 1) return;
  // pictBitsSize belongs to a different block by kind: hDibInfo for 0 and 2, hMetafile for 1 and
  // 3. A size counts only while its handle is held, so a stale number adds nothing.
  switch (slot.pictKind) {
    case 0:
      if (!!slot.hDibBits) *first = slot.dibBitsSize;
      if (!!slot.hDibInfo) *second = slot.pictBitsSize;
      break;
    case 1:
    case 3:
      if (!!slot.hMetafile) *first = slot.pictBitsSize;
      break;
    case 2:
      if (!!slot.hDibInfo) *second = slot.pictBitsSize;
      break;
    default:
      break;
  }
}

// ---- Sizes ----

int32_t StoredLineFormatSize(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  // IsCompact is asked before fontIds is indexed below; a compact line counts as having one font
  // throughout.
  if (!rec || IsCompact(*rec)) return 10;
  const int16_t length = rec->length > 0 ? rec->length : 0;
  // One differing character is enough for the long form. Fonts 1 1 2 1 1 differ at i = 2 and give
  // 2 * 5 + 8 = 18 bytes; five equal ones give 10. A line of one character or none skips the loop.
  for (int16_t i = 1; i < length; ++i)
    if (rec->fontIds[i] != rec->fontIds[0]) return 2 * length + 8;
  return 10;
}

int32_t StoredPictureDataSize(const WindowState* state, const FontEntry& slot,
                              uint32_t objectDataSize) {
  // A slot without a picture has no data part at all, not even the head.
  if (!slot.inUse || !(slot.styleBits & CS_PICTURE)) return 0;
  int32_t size = kPictureSlotHeadSize;
  const int16_t link = SavedLinkNameSize(state, slot);
  if (link > 1) {
    size += link;
  } else {
    uint32_t first = 0, second = 0;
    PictureBlockSizes(state, slot, &first, &second);
    size += static_cast<int32_t>(first + second);
  }
  const int16_t objectKind = slot.objectKind == 3 ? 0 : slot.objectKind;
  if (objectKind != 0) size += static_cast<int32_t>(objectDataSize);
  return size;
}

// SaveToBlock allocates the window's block from this total before anything is written, so a change
// to any stored form must be reflected here too.
int32_t NativeFormatSize(WindowState* state) {
  int32_t size = kFormatPartFixedSize;
  for (int32_t line = 0; line < state->lineCount; ++line)
    size += StoredLineFormatSize(state, line);
  const Table<FontEntry>& fonts = state->fontTable;
  // Each slot up to count has an entry, in use or not; picture data come on top for the slots that
  // hold a picture.
  size += static_cast<int32_t>(kSavedFontEntrySize) * fonts.count;
  for (int16_t i = 0; fonts.items && i < fonts.count; ++i)
    size += StoredPictureDataSize(state, fonts.items[i], 0);
  // The remaining tables are counted by count alone, without looking at inUse: three rows with one
  // of them free still take three records.
  size += static_cast<int32_t>(kSavedParaFormatSize) * state->paraFormats.count;
  size += static_cast<int32_t>(kStoredTabTableSize) * state->tabTables.count;
  size += static_cast<int32_t>(kStoredSectionSize) * state->sections.count;
  size += static_cast<int32_t>(kStoredRowSize) * state->rows.count;
  size += static_cast<int32_t>(kStoredCellSize) * state->cells.count;
  size += static_cast<int32_t>(kStoredParaFrameSize) * state->paraFrames.count;
  size += static_cast<int32_t>(kStoredStyleItemSize) * state->styleItems.count;
  return size;
}

}  // namespace kal
