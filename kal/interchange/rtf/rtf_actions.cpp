// Where the RTF reader changes the document: the start of a read, each flushed text run
// becoming a line, section breaks, and the work done once at the end of a read.
#include <algorithm>
#include <cstring>

#include "core/layout/word_wrap.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "format/tables/table_records.h"
#include "interchange/rtf/rtf_reader.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

namespace {

// Masks a paragraph's flags down to its header and footer bits, which BeginRead carries from the
// cursor line into an insertion.
constexpr uint16_t kHdrFtrKinds = PF_PAGE_HEADER | PF_PAGE_FOOTER;
constexpr int16_t kLastReportedSlot = 448;         // taking the 449th slot is reported
constexpr uint32_t kKeepOrientationFlag = 0x0008;  // window flag: sections follow the printer
constexpr uint32_t kNoDeferredPaginationStyle = 0x1000;
constexpr int32_t kLongDocumentLines = 5000;
constexpr int32_t kFirstPaginationStop = 1000;
constexpr int32_t kReadWrapGrowLines = 50;

// A run ending in one of these gets LF_HARD_BREAK, which also stops InsertRtfText's walk back over
// earlier lines of a paragraph.
bool IsBreakChar(char c) {
  return c == kPageBreakChar || c == kSectionBreakChar || c == kColumnBreakChar ||
         c == kRowBreakChar || c == kPageHeaderChar || c == kPageFooterChar;
}

// The family code of a family word (case-insensitive).
uint8_t FamilyCode(const char* family) {
  // The codes are the family numbers 1 to 5 in the high four bits, so FamilyWord undoes them with
  // a shift: "swiss" gives 32, and 32 >> 4 is 2. An unlisted word, "nil" included, gives 0.
  static const struct {
    const char* word;
    uint8_t code;
  } kFamilies[] = {{"roman", 16}, {"swiss", 32}, {"modern", 48}, {"script", 64}, {"decor", 80}};
  for (const auto& f : kFamilies)
    if (lstrcmpi(family, f.word) == 0) return f.code;
  return 0;
}

// The family word of a pitch-and-family byte.
const char* FamilyWord(uint8_t pitchFamily) {
  // The shift drops the pitch in the low four bits: 0x22 gives 2, "swiss".
  switch (pitchFamily >> 4) {
    case 1:
      return "Roman";
    case 2:
      return "swiss";
    case 3:
      return "modern";
    case 4:
      return "script";
    case 5:
      return "decor";
    default:
      return "nil";
  }
}

// The font slot of a run in the group's format: an equal slot in use, else a new one; the
// default font 0 when the table is full or the font cannot be made.
int16_t RunFontSlot(WindowState* state, const RtfGroup* g) {
  WindowState& s = *state;
  Table<FontEntry>& t = s.fontTable;
  if (!t.items) return 0;
  // An empty face or a size of 0 means the group names none, and the window's own font fills in.
  // Group sizes are in half points: 24 becomes 12, and an odd 23 is cut to 11.
  const char* face = g->face[0] ? g->face : s.fontName;
  const int16_t points = g->size ? static_cast<int16_t>(g->size / 2) : s.pointSize;
  for (int16_t i = 0; i < t.count && i < t.capacity; ++i) {
    const FontEntry& f = t.items[i];
    if (f.inUse && f.pointSize == points && f.styleBits == g->styleBits &&
        f.textColor == g->color && f.bkColor == g->background && f.charStyleId == g->charStyle &&
        f.paraStyleId == g->paraStyle && f.fieldKind == g->fieldKind &&
        // The same spelling, as nearly every run has, needs no case-blind comparison.
        (std::strcmp(f.face, face) == 0 || lstrcmpi(f.face, face) == 0))
      return i;
  }
  // A freed slot inside the table is taken before the table is extended, so the count rises only
  // when there is no gap.
  int16_t slot = -1;
  for (int16_t i = 0; i < t.count && i < t.capacity; ++i) {
    if (!t.items[i].inUse) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (t.count >= kMaxFontSlots) return 0;
    if (t.count == kLastReportedSlot) ReportError(state, kMsgFontTableFull, "Default Font Used");
    if (t.count >= t.capacity) {
      // Grows by a third plus one: a capacity of 30 becomes 41. The clamp needs its lower bound
      // not above its upper one, which the kMaxFontSlots test above ensures.
      int grown = t.capacity + t.capacity / 3 + 1;
      grown = std::clamp<int>(grown, t.count + 1, kMaxFontSlots);
      if (!GrowFontTable(state, static_cast<int16_t>(grown)) || t.count >= t.capacity) return 0;
    }
    slot = t.count++;
  }
  InitFontSlot(state, slot);
  // The reference is taken after any growth, so it points into the table's present items.
  FontEntry& f = t.items[slot];
  f.inUse = 1;
  lstrcpyn(f.face, face, sizeof f.face);
  f.pointSize = points;
  f.textColor = g->color;
  f.bkColor = g->background;
  f.styleBits = g->styleBits;
  f.fieldKind = g->fieldKind;
  f.charStyleId = g->charStyle;
  f.paraStyleId = g->paraStyle;
  f.familyByte = FamilyCode(g->family);
  // When the font cannot be made, the slot is initialised again and the run uses font 0. A count
  // raised for the slot stays raised.
  if (!CreateSlotFont(state, s.hDC, slot, 1)) {
    InitFontSlot(state, slot);
    return 0;
  }
  return slot;
}

// Opens the line a run goes into: before the cursor line in an insertion, else at the end.
// The line number, or -1 when the line table cannot grow.
int32_t TakeRunLine(WindowState* state) {
  WindowState& s = *state;
  if (!GrowLineTable(state, s.lineCount + 1)) {
    ReportError(state, kMsgLinesTruncated, MessageText(kMsgMaxLineExceeded));
    return -1;
  }
  // In an insertion curLine is the place to open. The result of MoveLineSlots is judged by the
  // line count, which must have gone up by exactly one.
  if (s.rtfReadMode == 2) {
    const int32_t line = s.curLine;
    const int32_t before = s.lineCount;
    MoveLineSlots(state, line, 1, 'B');
    if (s.lineCount != before + 1) {
      ReportError(state, kMsgLinesTruncated, MessageText(kMsgMaxLineExceeded));
      return -1;
    }
    return line;
  }
  // A whole document grows at its end: no line after it moves.
  const int32_t line = s.lineCount;
  if (!InitLineRecord(state, line)) {
    ReportError(state, kMsgLinesTruncated, MessageText(kMsgMaxLineExceeded));
    return -1;
  }
  s.lineCount = line + 1;
  s.curLine = line;
  return line;
}

// Turns one run into one line: opens it, copies the text, picks font and cell, then derives marks
// and flags from the last character. The order matters, because the text may be changed while it
// is copied and the later steps read it back from the line. Returns 0 when no line or no line info
// can be had.
int16_t InsertRtfText(WindowState* state, RtfGroup* g, const char* text) {
  WindowState& s = *state;
  RtfReader* r = g->reader;
  const int16_t length = static_cast<int16_t>(strnlen(text, sizeof r->pending - 1));
  const int32_t line = TakeRunLine(state);
  if (line < 0) return 0;
  AttachRtfFrame(state, r, line, g);
  if (g->styleBits & CS_FOOTNOTE_TEXT) SetRtfLastCharStyle(state, line - 1);

  LineRecord* rec = Line(state, line);
  rec->lineFontId = 0;
  LineAlloc(state, line, 0, length);
  if (length > 0 && rec->text) {
    std::memcpy(rec->text, text, static_cast<size_t>(length));
    char& last = rec->text[length - 1];
    // In a positioned frame a row or cell end becomes a paragraph end. As the character is read
    // again below, such a line gets LF_ENDS_PARAGRAPH and no row or cell mark.
    if ((g->frameFlags & RFF_POSITIONED) && (last == kRowBreakChar || last == s.cellEndChar))
      last = s.paraEndChar;
  }

  int16_t font = RunFontSlot(state, g);
  // A picture slot replaces the run's font, but only if it is in use and really has the picture
  // style; otherwise the text font found above stays.
  if (g->objectSlot > 0) {
    const FontEntry* object = SlotInUse(state, g->objectSlot);
    if (object && (object->styleBits & CS_PICTURE)) font = g->objectSlot;
  }
  rec->lineFontId = font;
  rec->lineHeight = s.fontExtra && font < s.fontTable.capacity ? s.fontExtra[font].height
                                                               : s.fontTable.items[font].lineHeight;
  rec->lineY = rec->lineX = 0;
  // A frame takes precedence over a table: while one is in force, its lines belong to no cell.
  rec->cellId = s.rtfFrameInUse ? int16_t{0} : s.rtfCell;
  SetRtfParaId(state, line, g);

  const char last = length > 0 ? rec->text[length - 1] : 0;
  uint16_t marks = 0;
  // A section, header or footer character alone on its line makes a marker line, whose flags are
  // set afresh and which records the current section. The test further down only adds a flag, and
  // also covers a header or footer character that ends a longer run.
  if (length == 1 && last == kSectionBreakChar) marks = LI_SECTION_BREAK;
  if (length == 1 && last == kPageHeaderChar) marks = LI_PAGE_HEADER;
  if (length == 1 && last == kPageFooterChar) marks = LI_PAGE_FOOTER;
  if (marks) {
    if (!rec->lineInfo && !AllocLineInfo(state, line)) return 0;
    rec->lineInfo->lineInfoFlags = marks;
    rec->lineInfo->sectionId = s.rtfSection;
    rec->lineInfo->tabCount = 0;
  }
  uint16_t endMark = 0;
  if (last == kRowBreakChar) endMark = LI_ROW_END;
  // An empty run has 0 as its last character. The length test keeps that from matching a cell end
  // character that is itself 0.
  if (length > 0 && last == s.cellEndChar) endMark = LI_CELL_END;
  if (last == kPageHeaderChar) endMark = LI_PAGE_HEADER;
  if (last == kPageFooterChar) endMark = LI_PAGE_FOOTER;
  if (endMark) {
    if (!rec->lineInfo && !AllocLineInfo(state, line)) return 0;
    rec->lineInfo->lineInfoFlags |= endMark;
  }
  rec->lineFlags = 0;
  if (length > 0 && (last == s.paraEndChar || last == s.cellEndChar))
    rec->lineFlags |= LF_ENDS_PARAGRAPH;
  if (length > 0 && IsBreakChar(last)) rec->lineFlags |= LF_HARD_BREAK;
  if (rec->lineFlags & LF_ENDS_PARAGRAPH) {
    // Every line of the paragraph takes the format in force at its end. Lines that were in
    // the document before the read keep theirs.
    for (int32_t l = line - 1; l >= r->firstLine && l >= 0; --l) {
      LineRecord* before = Line(state, l);
      if (!before || (before->lineFlags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK))) break;
      before->paraId = rec->paraId;
    }
  }
  // The cursor moves past the new line, so the next run of an insertion lands after this one and
  // the text keeps its order.
  s.curLine = line + 1;
  return 1;
}

// Prepares the state and the first group before any run arrives. An insertion (mode 2) inherits
// header or footer kind, cell, frame and section from the cursor line; any other mode empties the
// document first.
int16_t BeginRead(WindowState* state, RtfGroup* g) {
  WindowState& s = *state;
  RtfReader* r = g->reader;
  s.rtfReading = 1;
  r->firstLine = s.curLine;
  lstrcpyn(g->face, s.fontName, sizeof g->face);
  const uint8_t pitchFamily = s.fontTable.items ? s.fontTable.items[0].familyByte : uint8_t{0};
  lstrcpyn(g->family, FamilyWord(pitchFamily), sizeof g->family);
  // Stored in half points, as RunFontSlot expects: 12 points are held as 24 and halved again
  // there.
  g->size = static_cast<int16_t>(2 * s.pointSize);
  g->color = 0;
  g->background = kRtfNoColor;
  if (s.rtfReadMode == 2) {
    const LineRecord* at = Line(state, s.curLine);
    const ParaFormat* format =
        at && s.paraFormats.items && at->paraId >= 0 && at->paraId < s.paraFormats.count
            ? &s.paraFormats.items[at->paraId]
            : nullptr;
    s.rtfHdrFtrKind = format ? static_cast<uint16_t>(format->flags & kHdrFtrKinds) : 0;
    g->paraFlags = s.rtfHdrFtrKind;
    // The text goes into the cell that holds the cursor, so the reader starts out inside a table
    // without having met a row.
    if (at && at->cellId > 0) {
      if (const CellRecord* cell = CellInUse(state, at->cellId)) {
        s.rtfCell = at->cellId;
        s.rtfRow = cell->row;
        g->inTable = 1;
        r->flags |= RTF_INSERT_IN_CELL;
      }
    }
    if (at && at->paraFrameId > 0 && at->paraFrameId < s.paraFrames.count && s.paraFrames.items) {
      const ParaFrame& frame = s.paraFrames.items[at->paraFrameId];
      s.rtfFrameInUse = at->paraFrameId;
      // The state and the group get the same five values in the same order. The positioned flag
      // then makes InsertRtfText turn cell and row ends into paragraph ends.
      const int16_t pos[5] = {frame.x, frame.y, frame.width, frame.height, frame.distanceFromText};
      std::memcpy(s.rtfFramePos, pos, sizeof pos);
      std::memcpy(g->framePos, pos, sizeof pos);
      g->frameFlags |= RFF_POSITIONED;
    }
    r->sectionSlot = GetLineSection(state, s.curLine);
  } else {
    FreeAllLines(state);
    s.lineCount = 0;
    s.curLine = 0;
    s.curCol = 0;
    // Replaces the old cursor line noted above, which no longer exists once the lines are freed.
    r->firstLine = 0;
    s.inputFormat = 3;
    s.rtfHdrFtrKind = 0;
    r->sectionSlot = 0;
  }
  s.rtfSection = r->sectionSlot;
  s.linesPaginated = s.curLine;
  return 1;
}

// Stores the section format read so far in a slot of its own, then inserts the pending text.
// rtfSection is set before that, because a section break line copies it into its line info. With
// no slot left, nothing is inserted.
int16_t NewRtfSection(WindowState* state, RtfReader* r, RtfGroup* g) {
  WindowState& s = *state;
  Table<SectionRecord>& t = s.sections;
  if (!t.items) return 0;
  int16_t slot = -1;
  // Slot 0 is passed over: it is the default section, which EndRead fills in for a whole document.
  for (int16_t i = 1; i < t.count && i < t.capacity; ++i) {
    if (!t.items[i].inUse) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (t.count >= kMaxSections || t.count >= t.capacity)
      return ReportError(state, kMsgSectionTableFull, nullptr);
    slot = t.count++;
  }
  t.items[slot] = r->section;
  t.items[slot].inUse = 1;
  s.rtfSection = slot;
  return InsertRtfText(state, g, r->pending);
}

int16_t SectionsInUse(const WindowState* state) {
  int16_t n = 0;
  for (int16_t i = 0; state->sections.items && i < state->sections.count; ++i)
    if (state->sections.items[i].inUse) ++n;
  return n;
}

// A plain paragraph frame (no drawing object) in use.
bool HasPlainFrame(const WindowState* state) {
  for (int16_t i = 1; state->paraFrames.items && i < state->paraFrames.count; ++i) {
    const ParaFrame& f = state->paraFrames.items[i];
    if (f.inUse && !(f.frameFlags & PFR_DRAWING_OBJECT)) return true;
  }
  return false;
}

// Finishes the read in dependent steps: sections first, then paper and orientation, then wrapping
// or pagination, then headers and footers, and last the cursor and change counts.
int16_t EndRead(WindowState* state, RtfReader* r) {
  WindowState& s = *state;
  const bool whole = s.rtfReadMode != 2;
  // An empty document gets one line, so that lineCount - 1 below is a valid line number.
  if (s.lineCount == 0) MoveLineSlots(state, 0, 1, 'B');
  if (!s.wordWrap && whole) PostProcessRtfLines(state, 0, s.lineCount - 1);
  if (s.sections.items && r->sectionSlot >= 0 && r->sectionSlot < s.sections.capacity) {
    SectionRecord& last = s.sections.items[r->sectionSlot];
    // Saved because the assignment below overwrites the whole record. The format still held by the
    // reader goes to the section the read began in: after two breaks stored in slots 1 and 2, the
    // last part of a whole document uses slot 0.
    const int32_t firstLine = last.firstLine, lastLine = last.lastLine;
    last = r->section;
    last.inUse = 1;
    // The record's place in the text stays; a whole document's default section covers it.
    last.firstLine = whole && r->sectionSlot == 0 ? 0 : firstLine;
    last.lastLine = whole && r->sectionSlot == 0 ? s.lineCount - 1 : lastLine;
    if (r->sectionSlot >= s.sections.count)
      s.sections.count = static_cast<int16_t>(r->sectionSlot + 1);
  }
  // An insertion keeps the document's margins: its text may start left of the margin.
  if (whole) FixNegativeIndents(state);
  if (whole && (s.flags & kKeepOrientationFlag) && s.devMode)
    SetAllSectionsOrient(state, s.devMode->dmOrientation);
  if (SectionsInUse(state) > 1) RebuildSectionTable(state);
  SectionPageSizes(state);
  if (s.printView) RelinkTables(state);
  if (!whole) s.curCol = 0;

  bool plainFrame = false;
  if (whole) {
    // Read after the printer's orientation may have been put on the sections above, so the paper
    // check that follows compares the final value.
    if (s.sections.items) s.defOrientation = s.sections.items[0].orientation;
    if (s.printView && s.printerReady && s.devMode &&
        (s.devMode->dmPaperSize != s.paperSize || s.devMode->dmOrientation != s.defOrientation ||
         r->paperChanged)) {
      KALSETPAPEREX(s.hWnd, s.paperSize, r->paperWidth, r->paperHeight, s.defOrientation, 0);
      r->paperChanged = 0;
    }
    s.curCol = s.curRow = 0;
    s.curLine = 0;
    s.linesPaginated = 0;
    if (s.paraFrames.count <= 1) s.wrapGrowLines = kReadWrapGrowLines;
    if (s.pageMode) {
      // With 5000 lines or more the first pass is given a stop of 1000, unless the window style
      // forbids it; with 4999 it is given 0.
      const bool deferred =
          s.lineCount >= kLongDocumentLines && !(s.style & kNoDeferredPaginationStyle);
      Repaginate(state, 0, 0, deferred ? kFirstPaginationStop : 0, 1);
      plainFrame = HasPlainFrame(state);
    } else if (s.wordWrap) {
      WordWrap(state, 0, s.lineCount);
    }
  }
  if (s.wordWrap) ArrangeHdrFtrLines(state, 0);
  if ((r->flags & (RTF_HDRFTR_READ | RTF_FRAME_MADE)) && !s.hdrFtrMode && s.pageMode) {
    // Refreshing is off during the switch and then gets its earlier value back, which may itself
    // have been off.
    const int16_t refresh = s.refreshOn;
    s.refreshOn = 0;
    ToggleHdrFtrDisplay(state);
    s.refreshOn = refresh;
  }
  if (whole) {
    if (plainFrame) {
      KALREPAGINATE(s.hWnd, 1);
      s.linesPaginated = 0;
    }
    if (s.hdrFtrMode && s.pageMode) {
      for (int32_t l = 0; l < s.lineCount; ++l) {
        const LineRecord* rec = Line(state, l);
        const ParaFormat* f = rec && rec->paraId >= 0 && rec->paraId < s.paraFormats.count
                                  ? &s.paraFormats.items[rec->paraId]
                                  : nullptr;
        // Finds the first line of header text. The marker lines around it carry LI_PAGE_HEADER and
        // are passed over.
        if (f && (f->flags & PF_PAGE_HEADER) && !(LineInfoFlags(rec) & LI_PAGE_HEADER)) {
          s.curLine = l;
          break;
        }
      }
    }
    s.modifyCount = 0;
  }
  // Leaves the two counts one apart, whereas a save sets both to 0. After a whole read they are -1
  // and 0.
  s.paginationModifyCount = static_cast<int16_t>(s.modifyCount - 1);
  s.rtfReading = 0;
  return 1;
}

}  // namespace

// The type behind `data` depends on the action: the reader for an end or a section, the text for a
// run. A begin does not use it and finds the reader through the group.
int16_t RtfAction(WindowState* state, int16_t action, RtfGroup* group, void* data) {
  switch (action) {
    case kRtfBegin:
      return BeginRead(state, group);
    case kRtfEnd:
      return EndRead(state, static_cast<RtfReader*>(data));
    case kRtfTextRun:
      return InsertRtfText(state, group, static_cast<const char*>(data));
    case kRtfGroupEnd:
      return 1;
    case kRtfSection:
      return NewRtfSection(state, static_cast<RtfReader*>(data), group);
    default:
      // Pictures and embedded objects are not read: their groups are skipped.
      return 1;
  }
}

}  // namespace kal
