// The paragraph-format table, the paragraphs a formatting call works on, and the paragraph
// kind test.
#include "format/parafmt/para_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/blocks/block_delete.h"
#include "core/window/control_window.h"
#include "core/window/record_tables.h"
#include "core/layout/geometry.h"
#include "core/layout/word_wrap.h"
#include "core/render/paint.h"
#include "core/render/ruler.h"
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// Characters that end a paragraph for the formatting calls.
bool EndsParagraph(char c) {
  // Cell ends, row, section, page and column breaks and the header and footer characters count
  // like a paragraph mark, so the range walk in GetSelectedParaRange never crosses one of them.
  switch (c) {
    case kParaEndChar:
    case kCellEndChar:
    case kRowBreakChar:
    case kPageHeaderChar:
    case kPageFooterChar:
    case kSectionBreakChar:
    case kPageBreakChar:
    case kColumnBreakChar:
      return true;
    default:
      return false;
  }
}

// Only the last character of the line decides. A missing or empty line answers false, so the walk
// passes over it and counts it with its neighbours.
bool LineEndsParagraph(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec && rec->text && rec->length > 0 && EndsParagraph(rec->text[rec->length - 1]);
}

// The lowest id from 1 up that no line uses, or -1.
int16_t UnusedParaId(WindowState* state) {
  Table<ParaFormat>& t = state->paraFormats;
  std::vector<bool> used(static_cast<size_t>(t.capacity) + 1, false);
  for (int32_t i = 0; i < state->lineCount; ++i) {
    const LineRecord* rec = Line(state, i);
    if (rec && rec->paraId >= 0 && rec->paraId < t.capacity) used[rec->paraId] = true;
  }
  // Id 0 is never handed out for reuse, and the count bounds the search because slots past it have
  // not been given out yet.
  for (int16_t id = 1; id < t.capacity && id < t.count; ++id)
    if (!used[id]) return id;
  return -1;
}

// Grows the table to min(capacity + capacity/2, 2000) entries; false (the old block kept)
// when it cannot be had.
bool GrowParaTable(WindowState* state) {
  // From 200 entries the steps are 300, 450, 675, 1012, 1518 and then 2000, where the limit cuts
  // off 2277.
  Table<ParaFormat>& t = state->paraFormats;
  return GrowRecordTable(t, std::min(t.capacity + t.capacity / 2, static_cast<int>(kParaTableMax)));
}

}  // namespace

// A format field left out of this comparison would let two formats that differ only there share
// one id, so a new field has to be added here too.
bool SameParaFields(const ParaFormat& f, const ParaFormat& g) {
  return f.leftIndent == g.leftIndent && f.rightIndent == g.rightIndent &&
         f.firstIndent == g.firstIndent && f.tabId == g.tabId && f.auxId == g.auxId &&
         f.styleId == g.styleId && f.shading == g.shading && f.flags2 == g.flags2 &&
         f.spaceBefore == g.spaceBefore && f.spaceAfter == g.spaceAfter &&
         f.lineSpacing == g.lineSpacing && f.flags == g.flags;
}

// The indents are in twips, 1440 to the inch: at 96 pixels per inch an indent of 720 becomes 48
// pixels.
void DeriveParaPixels(const WindowState* state, ParaFormat* f) {
  f->leftPx = static_cast<int16_t>(MulDiv(f->leftIndent, state->pxPerInchX, 1440));
  f->rightPx = static_cast<int16_t>(MulDiv(f->rightIndent, state->pxPerInchX, 1440));
  f->firstPx = static_cast<int16_t>(MulDiv(f->firstIndent, state->pxPerInchX, 1440));
}

ParaFormat WantedParaFormat(int16_t left, int16_t right, int16_t first, int16_t tabId,
                            int16_t auxId, int16_t styleId, int16_t shading, uint16_t flags2,
                            int16_t spaceBefore, int16_t spaceAfter, int16_t lineSpacing,
                            uint16_t flags) {
  ParaFormat want{};
  want.leftIndent = left;
  want.rightIndent = right;
  want.firstIndent = first;
  want.flags = flags;
  want.tabId = tabId;
  want.styleId = styleId;
  want.shading = shading;
  want.flags2 = flags2;
  want.spaceBefore = spaceBefore;
  want.spaceAfter = spaceAfter;
  want.lineSpacing = lineSpacing;
  want.auxId = auxId;
  return want;
}

int16_t FindOrAddParaId(WindowState* state, int16_t hint, int16_t left, int16_t right,
                        int16_t first, int16_t tabId, int16_t /*ignored*/, int16_t auxId,
                        int16_t styleId, int16_t shading, uint16_t flags2, int16_t spaceBefore,
                        int16_t spaceAfter, int16_t lineSpacing, uint16_t flags) {
  return FindOrAddParaFormat(state, hint,
                             WantedParaFormat(left, right, first, tabId, auxId, styleId, shading,
                                              flags2, spaceBefore, spaceAfter, lineSpacing, flags));
}

int16_t FindOrAddParaFormat(WindowState* state, int16_t hint, ParaFormat want) {
  if (!state) return -1;
  Table<ParaFormat>& t = state->paraFormats;
  if (!t.items || t.count < 1) return -1;

  if (state->reuseEqual) {
    // The hint is tried before the search, so a line whose format did not change keeps its id even
    // when an equal entry with a lower id exists.
    if (hint >= 0 && hint < t.count && SameParaFields(t.items[hint], want)) return hint;
    for (int16_t id = 0; id < t.count; ++id)
      if (SameParaFields(t.items[id], want)) return id;
  } else {
    state->reuseEqual = 1;  // one-shot request for a new entry
  }

  int16_t id = -1;
  // Reclaiming scans every line, so it is tried only for a full table of at least 1000 entries;
  // smaller tables grow instead. A reclaimed id is overwritten in place and leaves the count as it
  // is.
  if (t.count >= t.capacity && t.capacity >= 1000 && state->reclaimUnused) id = UnusedParaId(state);
  if (id < 0) {
    if (t.count >= kParaTableMax) {
      if (!(state->fullTableReported & kParaTableReported)) {
        state->fullTableReported |= kParaTableReported;
        ReportError(state, kMsgParaTableFull, nullptr);
      }
      // The hint comes back without holding the wanted values, so a caller that depends on them
      // must compare. For StoreLineFormat the hint is the line's own id, which leaves the line as
      // it was.
      return hint;
    }
    // Growth can move the entries, so a pointer into the table taken before this call must be
    // fetched again afterwards.
    if (t.count >= t.capacity && !GrowParaTable(state)) return -1;
    id = t.count++;
  }

  // The pixel fields are filled in only now because the comparisons above ignore them.
  DeriveParaPixels(state, &want);
  t.items[id] = want;
  return id;
}

void StoreLineFormat(WindowState* state, int32_t line, const ParaFormat& f) {
  LineRecord* rec = Line(state, line);
  if (!rec) return;
  const int16_t id = FindOrAddParaId(state, rec->paraId, f.leftIndent, f.rightIndent, f.firstIndent,
                                     f.tabId, f.reserved, f.auxId, f.styleId, f.shading, f.flags2,
                                     f.spaceBefore, f.spaceAfter, f.lineSpacing, f.flags);
  if (id >= 0) rec->paraId = id;
}

int16_t FinishParaChange(WindowState* state, int32_t first, int32_t last, int16_t repaint,
                         bool rulerWhenDirty) {
  if (repaint) {
    PaintWindow(state);
    if (rulerWhenDirty && state->rulerDirty) PaintRuler(state, 1);
  } else {
    WordWrap(state, first, last - first + 10);
  }
  return 1;
}

StyleItem* EditedParaStyle(const WindowState* state) {
  if (!state || !state->styleEditMode) return nullptr;
  const Table<StyleItem>& styles = state->styleItems;
  // The mode flag alone is not enough: the item index may be negative or past the table, and
  // callers then get null rather than a bad pointer.
  if (!styles.items || state->editStyleItem < 0 || state->editStyleItem >= styles.count)
    return nullptr;
  return &styles.items[state->editStyleItem];
}

ParaValues ParaValuesInEffect(WindowState* state) {
  ParaValues p;
  // A style item and a format name their indents and spacing alike.
  auto take = [&p](const auto& from, uint16_t flags, uint16_t flags2) {
    p.flags = flags;
    p.flags2 = flags2;
    p.left = from.leftIndent;
    p.right = from.rightIndent;
    p.first = from.firstIndent;
    p.shading = from.shading;
    p.spaceBefore = from.spaceBefore;
    p.spaceAfter = from.spaceAfter;
    p.lineSpacing = from.lineSpacing;
  };
  // In style-edit mode without a valid item neither branch runs, so the values stay 0 instead of
  // showing the cursor line's format.
  if (const StyleItem* item = EditedParaStyle(state)) {
    take(*item, item->paraFlags, item->paraFlags2);
  } else if (state && !state->styleEditMode) {
    if (const ParaFormat* f = LineParaFormat(state, state->curLine)) take(*f, f->flags, f->flags2);
  }
  return p;
}

WindowState* WrapWindow(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state && state->wordWrap ? state : nullptr;
}

void GetSelectedParaRange(WindowState* state, int32_t* first, int32_t* last) {
  int32_t a = 0, b = 0;
  if (state) {
    // A block that cannot be normalized is dropped, and the call falls back to the cursor line.
    if (state->blockMode && !NormalizeBlock(state)) state->blockMode = 0;
    if (state->blockMode) {
      a = state->blockBeginLine;
      b = state->blockEndLine;
      // A character block that ends at the start of a line does not take that line.
      if (state->blockEndCol == 0 && b > a) --b;
    } else {
      a = b = state->curLine;
    }
    // An empty document gives 0 here, which keeps the bounds of both clamps in order.
    const int32_t lastLine = std::max<int32_t>(state->lineCount - 1, 0);
    a = std::clamp<int32_t>(a, 0, lastLine);
    b = std::clamp<int32_t>(b, a, lastLine);
    int32_t i = a - 1;
    while (i >= 0 && !LineEndsParagraph(state, i)) --i;
    a = i + 1;
    while (b < lastLine && !LineEndsParagraph(state, b)) ++b;
  }
  // Either pointer may be null, and a null state yields 0 for both.
  if (first) *first = a;
  if (last) *last = b;
}

int16_t IsParaKind3(WindowState* state, int16_t paraId) {
  const ParaFormat* format = ParaFormatOf(state, paraId);
  // The kind is the three-bit number in bits 9 to 11 of auxId: 0x0600 gives 3 and answers 1, while
  // 0x0E00 gives 7 and answers 0. An id without a format also answers 0.
  return format && ((static_cast<uint16_t>(format->auxId) >> 9) & 7) == 3 ? 1 : 0;
}

}  // namespace kal
