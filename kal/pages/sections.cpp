// The section table kept in step with the section-break lines, and the header and footer
// runs: kept at the start of their sections, well-formed, and created empty on request.
#include <algorithm>

#include "core/library/narrowing.h"
#include "core//library/report.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

// From this many lines on, ArrangeHdrFtrLines does not repaginate by itself after moving lines.
constexpr int32_t kLongDocument = 5000;

// The break may be marked in the line's own flags or in its line info; either one is enough.
bool IsSectionBreakLine(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec && ((rec->lineFlags & LF_SECTION_BREAK) || (LineInfoFlags(rec) & LI_SECTION_BREAK));
}

char FirstChar(const LineRecord* rec) {
  return rec && rec->text && rec->length > 0 ? rec->text[0] : 0;
}

// The line holds `c` alone, in font 0.
void MakeOneCharLine(WindowState* state, int32_t line, char c) {
  LineRecord* rec = Line(state, line);
  if (!rec) return;
  // The length is checked again afterwards, since the text may be written only if the line really
  // came out one character long.
  LineAlloc(state, line, rec->length, 1);
  if (!rec->text || rec->length != 1) return;
  rec->text[0] = c;
  if (rec->fontIds) rec->fontIds[0] = 0;
  rec->lineFontId = 0;
  CompactLineCfmt(state, line);
}

// `off` is applied after `on`, so a bit in both ends up clear. Line info is allocated only when
// there is something to set: a line without any already has every flag clear.
void SetMarkerFlags(WindowState* state, int32_t line, uint16_t on, uint16_t off) {
  LineRecord* rec = Line(state, line);
  if (!rec) return;
  if (!rec->lineInfo && on && !AllocLineInfo(state, line)) return;
  if (!rec->lineInfo) return;
  rec->lineInfo->lineInfoFlags = static_cast<uint16_t>((rec->lineInfo->lineInfoFlags | on) & ~off);
}

void NormalizePart(WindowState* state, int32_t first, int32_t last, char marker, uint16_t flag,
                   uint16_t other) {
  for (int32_t l = first; l <= last; ++l) {
    const LineRecord* rec = Line(state, l);
    if (!rec) continue;
    if (l == first || l == last) {
      if (FirstChar(rec) != marker) MakeOneCharLine(state, l, marker);
      SetMarkerFlags(state, l, flag, other);
    } else {
      if (FirstChar(rec) == marker) MakeOneCharLine(state, l, kParaEndChar);
      SetMarkerFlags(state, l, 0, flag | other);
    }
  }
}

// Some paragraph format of the table is a page header's or a page footer's.
bool AnyHdrFtrFormat(const WindowState* state) {
  const Table<ParaFormat>& t = state->paraFormats;
  if (!t.items) return false;
  for (int32_t id = 0; id < t.count && id <= t.capacity; ++id)
    if (t.items[id].flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) return true;
  return false;
}

// The comparison is strict, so a caller that wants line `at` itself to move passes at - 1.
void MoveLinesDown(int32_t& line, int32_t after, int32_t delta) {
  if (line > after) line += delta;
}

}  // namespace

// Searches the ranges written by RebuildSectionTable, so the answer is as fresh as that table.
// Section 0 is not searched: it is the answer for any line that no numbered section claims.
int16_t GetLineSection(WindowState* state, int32_t line) {
  if (!state->wordWrap || !state->sections.items) return 0;
  const int16_t count = std::min<int16_t>(state->sections.count, state->sections.capacity);
  for (int16_t i = 1; i < count && i < kMaxSections; ++i) {
    const SectionRecord& s = state->sections.items[i];
    if (s.inUse && s.firstLine <= line && line <= s.lastLine) return i;
  }
  return 0;
}

// Rebuilds the ranges in one pass. A section ends at its break line, which carries the section's
// id, and the lines after the last break form section 0. In 30 lines with breaks at 9 (id 2) and
// 19 (id 1), section 2 is 0..9, section 1 is 10..19 and section 0 is 20..29. Returns 1 when a
// range differs from the one stored before.
int16_t RebuildSectionTable(WindowState* state) {
  WindowState& s = *state;
  if (!s.wordWrap || !s.sections.items || !s.sectionPages.items) return 0;
  const int16_t capacity = std::min<int16_t>(s.sections.capacity, kMaxSections);
  // Only inUse is cleared. The old firstLine and lastLine must survive until `close` has compared
  // them with the new ones.
  for (int16_t i = 0; i < capacity; ++i) s.sections.items[i].inUse = 0;
  bool changed = false;
  int32_t start = 0;
  int16_t prev = -1;
  int32_t hdr[2] = {-1, -1}, ftr[2] = {-1, -1};
  // Ends section v at `last` and resets the running state for the next section: its start, its
  // header and footer lines, and the previous section. Sections must be closed in document order
  // for prevSection to be right.
  auto close = [&](int16_t v, int32_t last) {
    SectionRecord& sec = s.sections.items[v];
    sec.inUse = 1;
    if (sec.firstLine != start || sec.lastLine != last) changed = true;
    sec.firstLine = start;
    sec.lastLine = last;
    // Two orientations cannot share a page, so a section turned differently from the one before it
    // has to start a new page.
    if (prev >= 0 && s.sections.items[prev].orientation != sec.orientation)
      sec.sectFlags |= SECT_NEW_PAGE;
    SectionPageInfo& info = s.sectionPages.items[v];
    info.prevSection = prev;
    info.hdrFirstLine = hdr[0];
    info.hdrLastLine = hdr[1];
    info.ftrFirstLine = ftr[0];
    info.ftrLastLine = ftr[1];
    hdr[0] = hdr[1] = ftr[0] = ftr[1] = -1;
    start = last + 1;
    prev = v;
    // Section ids need not appear in ascending order, so the count grows to cover the highest id
    // closed.
    if (v >= s.sections.count) s.sections.count = static_cast<int16_t>(v + 1);
  };
  // The line records lie scattered through the heap, and the walk does little with each: the
  // record some lines ahead is fetched while this one is looked at, so the walk does not wait
  // for each record in turn.
  constexpr int32_t kFetchAhead = 32;
  for (int32_t l = 0; l < s.lineCount; ++l) {
    FetchLineRecordAhead(state, l + kFetchAhead);
    const LineRecord* rec = Line(state, l);
    const uint16_t info = LineInfoFlags(rec);
    if (info & LI_PAGE_HEADER) {
      if (hdr[0] < 0) hdr[0] = l;
      hdr[1] = l;
    }
    if (info & LI_PAGE_FOOTER) {
      if (ftr[0] < 0) ftr[0] = l;
      ftr[1] = l;
    }
    if (info & LI_SECTION_BREAK) {
      // A section id a document names outside the table ends no section.
      const int16_t v = rec->lineInfo->sectionId;
      // Id 0 is refused along with ids past the table, because it is kept for the tail closed
      // after the loop.
      if (v >= 1 && v < capacity) close(v, l);
    }
  }
  close(0, s.lineCount - 1);
  SectionPageSizes(state);
  s.sectionsDirty = 0;
  return changed ? 1 : 0;
}

int16_t NormalizeHdrFtrRun(WindowState* state, int32_t first, int32_t last) {
  int32_t header = -1, footer = -1;
  for (int32_t l = first; l <= last; ++l) {
    const uint16_t kind = HdrFtrKind(state, l);
    if (kind == PF_PAGE_HEADER && header < 0) header = l;
    if (kind == PF_PAGE_FOOTER && footer < 0) footer = l;
  }
  if (header >= 0)
    NormalizePart(state, header, footer > header ? footer - 1 : last, kPageHeaderChar,
                  LI_PAGE_HEADER, LI_PAGE_FOOTER);
  if (footer >= 0)
    NormalizePart(state, footer, header > footer ? header - 1 : last, kPageFooterChar,
                  LI_PAGE_FOOTER, LI_PAGE_HEADER);
  return 1;
}

// Walks the lines from the bottom up, gathering for each section the lowest run a..n of header and
// footer lines. On reaching the section's upper boundary it moves that run to the section's start
// if body lines stand before it.
int16_t ArrangeHdrFtrLines(WindowState* state, int16_t repaint) {
  WindowState& s = *state;
  if (!s.wordWrap) {
    s.hdrFtrLayoutDue = 0;
    return 1;
  }
  // The block is dropped first, because its line numbers are not carried along when lines move
  // below.
  s.blockMode = 0;
  RebuildSectionTable(state);
  bool moved = false;
  int32_t a = -1, n = -1;
  bool bodyBefore = false;
  // Without a header or footer format no line is one: nothing moves.
  const int32_t from = AnyHdrFtrFormat(state) ? s.lineCount - 1 : -2;
  for (int32_t l = from; l >= -1; --l) {
    // Line -1 stands for a break above the document, so the first section is finished by the same
    // code as the others.
    if (l == -1 || IsSectionBreakLine(state, l)) {
      const int32_t b = l;
      if (n >= 0 && bodyBefore && a != b + 1) {
        NormalizeHdrFtrRun(state, a, n);
        // The run's line pointers move to the gap after the boundary, as a whole.
        std::rotate(s.lineTable + b + 1, s.lineTable + a, s.lineTable + n + 1);
        LineLengthsChanged(state, b + 1);
        MarkUnpaginatedFrom(state, b + 1);
        moved = true;
      }
      a = n = -1;
      bodyBefore = false;
      continue;
    }
    const bool hdrFtr = HdrFtrKind(state, l) != 0;
    if (n < 0) {
      if (hdrFtr) a = n = l;
    } else if (!bodyBefore) {
      if (hdrFtr)
        a = l;
      else
        bodyBefore = true;
    } else if (hdrFtr && s.lineCount > 1) {
      // A second run of the section: its lines go.
      MoveLineSlots(state, l, 1, 'D');
      // The deleted line lay above the run, so the run has moved up by one slot and both its ends
      // must follow.
      --a;
      --n;
      moved = true;
    }
  }
  // The document must keep at least one line record, even if the deletions took them all.
  if (s.lineCount < 1) {
    if (GrowLineTable(state, 1) && s.lineTable) {
      s.lineCount = 1;
      InitLineRecord(state, 0);
    }
  }
  s.curLine = std::clamp<int32_t>(s.curLine, 0, std::max<int32_t>(s.lineCount - 1, 0));
  // The section ranges and table links were built for the old line order, so they are renewed
  // before pagination uses them.
  if (moved) {
    RebuildSectionTable(state);
    RelinkTables(state);
    if (s.lineCount < kLongDocument) Repaginate(state, 0, 0, 0, 1);
  }
  s.sectionsDirty = 0;
  s.hdrFtrLayoutDue = 0;
  if (repaint) PaintWindow(state);
  return 1;
}

// Inserts three lines at the section's start: marker, empty paragraph, marker. Kind 256 makes a
// header, any other value a footer. Returns 0 if the section is unknown, if there is no room or if
// the paragraph format cannot be had.
int16_t AddHdrFtrBlock(WindowState* state, int16_t kind, int16_t section) {
  WindowState& s = *state;
  if (!SectionIndexOk(state, section) || !s.paraFormats.items) return 0;
  if (!GrowLineTable(state, s.lineCount + 3) || s.lineCount + 3 > s.lineCapacity) return 0;
  const bool header = kind == 256;
  const ParaFormat& base = s.paraFormats.items[0];
  // The body format 0 is copied with both bits removed before one is set, so the new format is
  // never header and footer at once.
  const uint16_t flags = static_cast<uint16_t>((base.flags & ~(PF_PAGE_HEADER | PF_PAGE_FOOTER)) |
                                               (header ? PF_PAGE_HEADER : PF_PAGE_FOOTER));
  const int16_t para =
      FindOrAddParaId(state, 0, base.leftIndent, base.rightIndent, base.firstIndent, base.tabId, 0,
                      base.auxId, base.styleId, base.shading, base.flags2, base.spaceBefore,
                      base.spaceAfter, base.lineSpacing, flags);
  if (para < 0) return 0;
  const int32_t at = std::clamp<int32_t>(s.sections.items[section].firstLine, 0, s.lineCount);
  // This must be asked before the insertion, which shifts the line numbers that the section table
  // is searched by.
  const bool caretInSection = GetLineSection(state, s.curLine) == section;
  const int32_t before = s.lineCount;
  MoveLineSlots(state, at, 3, 'B');
  // The growth of lineCount is what shows that the slots were really inserted; nothing is written
  // to them otherwise.
  if (s.lineCount != before + 3) return 0;
  const char marker = header ? kPageHeaderChar : kPageFooterChar;
  const char texts[3] = {marker, kParaEndChar, marker};
  for (int32_t i = 0; i < 3; ++i) {
    MakeOneCharLine(state, at + i, texts[i]);
    if (LineRecord* rec = Line(state, at + i)) {
      rec->paraId = para;
      rec->cellId = 0;
      rec->paraFrameId = 0;
    }
  }
  SetMarkerFlags(state, at, header ? LI_PAGE_HEADER : LI_PAGE_FOOTER, 0);
  SetMarkerFlags(state, at + 2, header ? LI_PAGE_HEADER : LI_PAGE_FOOTER, 0);
  LineRecord* middle = Line(state, at + 1);
  if (middle) middle->lineFlags |= LF_BEGINS_PARAGRAPH | LF_ENDS_PARAGRAPH;
  // The new lines now belong to this section, so it has to start at the first of them.
  s.sections.items[section].firstLine = at;
  // For a new header in the caret's section the caret goes to the empty paragraph between the
  // markers. Otherwise it stays with its text: inserting at 10 takes a caret on 12 to 15 and
  // leaves one on 9.
  if (header && caretInSection && !s.rtfReading) {
    s.curLine = at + 1;
    s.curCol = 0;
  } else {
    MoveLinesDown(s.curLine, at - 1, 3);
  }
  MoveLinesDown(s.blockBeginLine, at - 1, 3);
  MoveLinesDown(s.blockEndLine, at - 1, 3);
  s.modifyCount = static_cast<int16_t>(s.modifyCount + 1);
  return 1;
}

}  // namespace kal
