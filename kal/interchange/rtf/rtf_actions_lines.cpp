// What the RTF reader does to the lines it inserts: their paragraph frames and formats, the
// footnote reference before a footnote, the merging of runs into lines outside word wrap,
// and moving text that would start left of the page edge.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/library/message_codes.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "interchange/rtf/rtf_reader.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr int16_t kMinFrameWidth = 360;      // twips
constexpr int16_t kMinFrameTextMargin = 40;  // twips
constexpr int kMergedLineLength = 299;
constexpr uint16_t kInFrameOrCell = 0x0003;  // second paragraph flags: in a frame, in a cell

bool SameRtfFrameRect(const int16_t* a, const int16_t* b) {
  return std::memcmp(a, b, 5 * sizeof(int16_t)) == 0;
}

float PageWidthInches(const WindowState* state, int16_t section) {
  const Table<SectionPageInfo>& pages = state->sectionPages;
  if (pages.items && section >= 0 && section < pages.capacity && pages.items[section].pageWidth > 0)
    return pages.items[section].pageWidth;
  return state->defPageWidth;
}

// Whole-document reads bring the printer's paper in line with the window's before a frame's
// place is worked out from the page.
void MatchPrinterPaper(WindowState* state, RtfReader* r) {
  WindowState& s = *state;
  if (s.rtfReadMode == 2 || !s.printView || !s.printerReady || !s.devMode) return;
  if (s.devMode->dmPaperSize != s.paperSize || s.devMode->dmOrientation != s.defOrientation ||
      r->paperChanged) {
    KALSETPAPEREX(s.hWnd, s.paperSize, r->paperWidth, r->paperHeight, s.defOrientation, 0);
    r->paperChanged = 0;
  }
}

char LastChar(const LineRecord* rec) {
  const int16_t n = LineLength(rec);
  return n > 0 ? rec->text[n - 1] : char{0};
}

bool EndsRun(const WindowState* state, char c) {
  return c == state->paraEndChar || c == kPageBreakChar || c == kSectionBreakChar ||
         c == kColumnBreakChar || c == kRowBreakChar || c == kPageHeaderChar ||
         c == kPageFooterChar;
}

int16_t FontIdAt(const LineRecord* rec, int16_t col) {
  return IsCompact(*rec) ? rec->lineFontId : rec->fontIds[col];
}

}  // namespace

int16_t AttachRtfFrame(WindowState* state, RtfReader* r, int32_t line, RtfGroup* g) {
  WindowState& s = *state;
  const bool positioned = (g->frameFlags & RFF_POSITIONED) != 0;
  if (positioned && !s.rtfFrameInUse) r->flags |= RTF_FRAME_MADE;
  if (positioned && !(g->groupFlags & RGF_DRAWING_OBJECT)) {
    MatchPrinterPaper(state, r);
    const int16_t textWidth = static_cast<int16_t>(
        (PageWidthInches(state, r->sectionSlot) - r->section.leftMargin - r->section.rightMargin) *
        1440);
    int16_t& x = g->framePos[0];
    int16_t& width = g->framePos[2];
    if (width == 0) {
      width = std::max<int16_t>(static_cast<int16_t>(textWidth - x), kMinFrameWidth);
      g->frameFlags |= RFF_WIDTH_COMPUTED;
    }
    if (g->frameFlags & PFR_X_FROM_PAGE) {
      x = static_cast<int16_t>(x - r->section.leftMargin * 1440);
      g->frameFlags &= static_cast<uint16_t>(~PFR_X_FROM_PAGE);
    }
    if (g->frameFlags & (RFF_RIGHT | RFF_CENTRED)) {
      x = static_cast<int16_t>(textWidth - width);
      if (g->frameFlags & RFF_CENTRED) x = static_cast<int16_t>(x / 2);
    }
  }
  if ((!SameRtfFrameRect(g->framePos, s.rtfFramePos) || (r->flags & RTF_NEW_DRAWING)) &&
      (!r->frameAtStart || line == r->firstLine)) {
    s.rtfFrameInUse = 0;
    r->frameAtStart = 0;
    std::memcpy(s.rtfFramePos, g->framePos, sizeof s.rtfFramePos);
    r->flags &= static_cast<uint16_t>(~RTF_NEW_DRAWING);
  }
  if (!positioned) s.rtfFrameInUse = 0;
  if (!s.rtfFrameInUse && positioned) {
    const int16_t slot = GetParaFrameSlot(state);
    if (slot > 0) {
      ParaFrame& f = s.paraFrames.items[slot];
      f.inUse = 1;
      f.x = s.rtfFramePos[0];
      f.y = f.yOnPage = s.rtfFramePos[1];
      f.width = s.rtfFramePos[2];
      f.height = f.heightOnPage = s.rtfFramePos[3];
      f.distanceFromText = s.rtfFramePos[4];
      f.fillColor = kRtfNoColor;
      f.frameFlags = g->frameFlags;
      f.anchorLine = line;
      f.lineColor = 0;
      if (g->frameFlags & PFR_TEXT_BOX)
        f.textBoxMargin = g->textBoxMargin;
      else if (g->frameFlags & PFR_DRAWING_OBJECT)
        f.textBoxMargin = 0;
      else
        f.textBoxMargin = std::max<int16_t>(g->borderSpacing, kMinFrameTextMargin);
      s.rtfFrameInUse = slot;
    }
  }
  g->frameInUse = s.rtfFrameInUse;
  return 1;
}

int16_t SetRtfParaId(WindowState* state, int32_t line, RtfGroup* g) {
  LineRecord* rec = Line(state, line);
  if (!rec) return 1;
  if (rec->lineInfo) FreeLineInfo(state, line);
  rec->paraFrameId = state->rtfFrameInUse;
  uint16_t flags2 = g->paraFlags2;
  if (state->rtfFrameInUse) flags2 |= 0x0001;
  if (rec->cellId) flags2 |= 0x0002;
  const int16_t tabId = FindOrMakeTabId(state, 0, &g->tabs);
  // Runs mostly ask for the format the run before asked for. The record asked for is kept and
  // made again only when a value differs: a record just made and read back at once as a whole
  // costs a stall far beyond its few instructions.
  RtfReader* r = g->reader;
  ParaFormat& want = r->paraWant;
  if (!r->paraWantMade || want.leftIndent != g->leftIndent || want.rightIndent != g->rightIndent ||
      want.firstIndent != g->firstIndent || want.tabId != tabId || want.styleId != g->paraStyle ||
      want.shading != g->shading || want.flags2 != flags2 || want.spaceBefore != g->spaceBefore ||
      want.spaceAfter != g->spaceAfter || want.lineSpacing != g->lineSpacing ||
      want.flags != g->paraFlags) {
    want = WantedParaFormat(g->leftIndent, g->rightIndent, g->firstIndent, tabId, 0, g->paraStyle,
                            g->shading, flags2, g->spaceBefore, g->spaceAfter, g->lineSpacing,
                            g->paraFlags);
    r->paraWantMade = 1;
  }
  // A request for a new entry even where an equal one exists gives an id that is not the first
  // equal one: it is not kept as the hint.
  const bool reuse = state->reuseEqual != 0;
  const int16_t id = FindOrAddParaFormat(state, r->paraIdHint, want);
  r->paraIdHint = reuse && id >= 0 ? id : int16_t{0};
  if (id >= 0) rec->paraId = id;
  return 1;
}

int16_t SetRtfLastCharStyle(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  const int16_t n = LineLength(rec);
  if (n <= 0) return 1;
  const int16_t font = FontIdAt(rec, static_cast<int16_t>(n - 1));
  const FontEntry* f = SlotOf(state, font);
  if (!f || (f->styleBits & (CS_FOOTNOTE_MARK | CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST)))
    return 1;
  const FontEntry was = *f;  // the table may move while a slot is made
  const int16_t mark = FindOrAddFont(state, state->hDC, font, was.face, was.pointSize,
                                     static_cast<uint16_t>(was.styleBits | CS_FOOTNOTE_MARK),
                                     was.textColor, was.bkColor, was.fieldKind, was.charAuxId,
                                     was.aux1Id, was.charStyleId, was.paraStyleId);
  if (mark == font) return 1;
  if (IsCompact(*rec) && n == 1) {
    rec->lineFontId = mark;
    return 1;
  }
  ExpandLineCfmt(state, line);
  if (!rec->fontIds) return 1;
  rec->fontIds[n - 1] = mark;
  CompactLineCfmt(state, line);
  return 1;
}

int16_t PostProcessRtfLines(WindowState* state, int32_t first, int32_t last) {
  WindowState& s = *state;
  if (first < 0) first = 0;
  if (last >= s.lineCount) last = s.lineCount - 1;
  if (first > last) return 1;

  // The caret as a count of characters, without the end characters removed below.
  int32_t offset = 0;
  for (int32_t l = 0; l < s.curLine && l < s.lineCount; ++l) {
    const LineRecord* rec = Line(state, l);
    offset += LineLength(rec);
    if (l >= first && l <= last && EndsRun(state, LastChar(rec))) --offset;
  }
  offset += std::max<int16_t>(s.curCol, 0);

  // Each line's paragraph-end or break character goes; the line then ends a run.
  std::vector<char> endsRun(static_cast<size_t>(last - first + 1), 0);
  for (int32_t l = first; l <= last; ++l) {
    LineRecord* rec = Line(state, l);
    if (!rec || !EndsRun(state, LastChar(rec))) continue;
    LineAlloc(state, l, rec->length, static_cast<int16_t>(rec->length - 1));
    endsRun[static_cast<size_t>(l - first)] = 1;
  }

  char text[kMergedLineLength + 1];
  int16_t ids[kMergedLineLength + 1];
  int32_t l = first;
  while (l <= last) {
    const int32_t runStart = l;
    int16_t gathered = 0;
    bool ended = false;
    while (l <= last && !ended) {
      const LineRecord* rec = Line(state, l);
      const int16_t n = LineLength(rec);
      if (l > runStart && gathered + n > kMergedLineLength) break;
      for (int16_t i = 0; i < n && gathered < kMergedLineLength; ++i) {
        text[gathered] = rec->text[i];
        ids[gathered++] = FontIdAt(rec, i);
      }
      ended = endsRun[static_cast<size_t>(l - first)] != 0;
      ++l;
    }
    const int32_t lines = l - runStart;
    if (lines > 1) {
      LineRecord* rec = Line(state, runStart);
      LineAlloc(state, runStart, rec->length, gathered);
      if (gathered > 0 && rec->text) {
        std::memcpy(rec->text, text, static_cast<size_t>(gathered));
        if (ExpandLineCfmt(state, runStart) && rec->fontIds) {
          std::memcpy(rec->fontIds, ids, static_cast<size_t>(gathered) * sizeof(int16_t));
          rec->fontIds[gathered] = ids[gathered - 1];
          CompactLineCfmt(state, runStart);
        }
      }
      MoveLineSlots(state, runStart + 1, lines - 1, 'D');
      // The run's end marks the merged line now.
      endsRun[static_cast<size_t>(runStart - first)] = endsRun[static_cast<size_t>(l - 1 - first)];
      endsRun.erase(endsRun.begin() + (runStart + 1 - first), endsRun.begin() + (l - first));
      last -= lines - 1;
      l = runStart + 1;
    }
  }

  for (int32_t k = first; k <= last; ++k) {
    LineRecord* rec = Line(state, k);
    if (!rec) continue;
    rec->paraId = 0;
    FreeLineInfo(state, k);
  }
  // The format table is cut back to its first entry, but never below a format that a line
  // outside the range still names.
  int16_t kept = 1;
  for (int32_t k = 0; k < s.lineCount; ++k) {
    if (k == first) k = last + 1;
    if (const LineRecord* rec = Line(state, k); rec && rec->paraId >= kept)
      kept = static_cast<int16_t>(rec->paraId + 1);
  }
  if (s.paraFormats.count > kept) s.paraFormats.count = kept;

  // The caret goes back on its character.
  for (int32_t k = 0; k < s.lineCount; ++k) {
    const int16_t n = LineLength(state, k);
    if (n > offset) {
      s.curLine = k;
      s.curCol = static_cast<int16_t>(offset);
      return 1;
    }
    offset -= n;
  }
  s.curLine = s.lineCount - 1;
  s.curCol = LineLength(state, s.curLine);
  return 1;
}

int16_t FixNegativeIndents(WindowState* state) {
  WindowState& s = *state;
  Table<ParaFormat>& formats = s.paraFormats;
  if (!formats.items) return 1;
  auto plain = [](const ParaFormat& f) { return (f.flags2 & kInFrameOrCell) == 0; };
  int smallest = 0;
  for (int16_t i = 0; i < formats.count; ++i) {
    const ParaFormat& f = formats.items[i];
    if (!plain(f)) continue;
    const int effective = f.leftIndent + (f.firstIndent < 0 ? f.firstIndent : 0);
    smallest = std::min(smallest, effective);
  }
  if (smallest >= 0) return 1;
  const int b = -smallest;
  for (int16_t i = 0; i < formats.count; ++i) {
    ParaFormat& f = formats.items[i];
    if (!plain(f)) continue;
    f.leftIndent = static_cast<int16_t>(f.leftIndent + b);
    DeriveParaPixels(state, &f);
  }
  for (int16_t i = 0; s.sections.items && i < s.sections.count; ++i) {
    SectionRecord& section = s.sections.items[i];
    const float margin = section.leftMargin - static_cast<float>(b) / 1440.0f;
    section.leftMargin = margin < 0 ? 0 : margin;
  }
  for (int16_t i = 1; s.paraFrames.items && i < s.paraFrames.count; ++i) {
    ParaFrame& f = s.paraFrames.items[i];
    f.x = static_cast<int16_t>(f.x + ((f.frameFlags & RFF_CENTRED) ? b / 2 : b));
  }
  return 1;
}

}  // namespace kal
