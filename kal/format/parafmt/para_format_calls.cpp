// The exported paragraph calls: they change the format of the selected paragraphs (or of
// the paragraph style being recorded) through the shared table of paragraph formats.
#include <algorithm>

#include "core/window/control_window.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/render/ruler.h"
#include "core/editing/undo.h"
#include "core/library/utilities.h"
#include "core/layout/word_wrap.h"
#include "pages/pages.h"
#include "kal.h"
#include "format/parafmt/para_format.h"
#include "format/tabs/tab_stops.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

constexpr uint16_t kBorderBits = 0x03F0;
constexpr uint16_t kHostFlags2 = 0xFFF0;     // the low four bits are page layout's markers
constexpr uint16_t kBreakLineInfo = 0x007E;  // section, page, column break, cell or row end
constexpr int32_t kRepaginateLineLimit = 5000;

ParaFormat FromStyle(const StyleItem& s) {
  ParaFormat f{};
  f.leftIndent = s.leftIndent;
  f.rightIndent = s.rightIndent;
  f.firstIndent = s.firstIndent;
  f.flags = s.paraFlags;
  f.tabId = s.tabId;
  f.shading = s.shading;
  f.flags2 = s.paraFlags2;
  f.spaceBefore = s.spaceBefore;
  f.spaceAfter = s.spaceAfter;
  f.lineSpacing = s.lineSpacing;
  return f;
}

void ToStyle(const ParaFormat& f, StyleItem& s) {
  s.leftIndent = f.leftIndent;
  s.rightIndent = f.rightIndent;
  s.firstIndent = f.firstIndent;
  s.paraFlags = f.flags & kStyleParaFlags;  // a style makes no page header or footer
  s.tabId = f.tabId;
  s.shading = f.shading;
  s.paraFlags2 = f.flags2 & kStyleParaFlags2;
  s.spaceBefore = f.spaceBefore;
  s.spaceAfter = f.spaceAfter;
  s.lineSpacing = f.lineSpacing;
}

// Applies `change`(format, line) to every line of the range; line is -1 for the style item.
// Answers true when the style item being recorded took the change (the text is untouched).
template <class Change>
bool ChangeParagraphs(WindowState* state, int32_t first, int32_t last, Change change) {
  if (StyleItem* style = EditedParaStyle(state)) {
    ParaFormat f = FromStyle(*style);
    change(f, -1);
    ToStyle(f, *style);
    return true;
  }
  for (int32_t line = first; line <= last && line < state->lineCount; ++line) {
    const ParaFormat* current = LineParaFormat(state, line);
    if (!current) continue;
    ParaFormat f = *current;  // the table may move while it grows
    change(f, line);
    StoreLineFormat(state, line, f);
  }
  state->modifyCount++;
  return false;
}

void PaginateAfter(WindowState* state, int32_t first, bool pageLayoutBits) {
  if (state->printView && pageLayoutBits && state->lineCount < kRepaginateLineLimit)
    Repaginate(state, 0, 0, 0, 0);
  else
    state->linesPaginated = first;
}

// The frame of the selected-paragraph calls: undo dropped, the range taken, the change made.
// Answers true when the change went to the style item being recorded.
template <class Change>
bool Begin(WindowState* state, int32_t* first, int32_t* last, Change change) {
  FreeUndo(state);
  GetSelectedParaRange(state, first, last);
  return ChangeParagraphs(state, *first, *last, change);
}

// The end of the indent calls: a recorded style shows its indents on the ruler; text is
// repaginated from the first paragraph on and rewrapped, or repainted.
int16_t IndentsChanged(WindowState* state, bool toStyle, int32_t first, int32_t last,
                       int16_t repaint) {
  if (toStyle) {
    PaintRuler(state, 1);
    return 1;
  }
  MarkUnpaginatedFrom(state, first);
  return FinishParaChange(state, first, last, repaint, false);
}

// The next (or previous) stop of the paragraph's tab table; past its stops (or with none) the
// next multiple of the default tab width.
int16_t StepLeft(WindowState* state, const ParaFormat& f, int16_t increase) {
  const int d = state->defTabWidth > 0 ? state->defTabWidth : 720;
  const int L = f.leftIndent;
  const TabTable t = CopyTabTable(state, f.tabId);
  int result = 0;
  bool found = false;
  if (increase) {
    for (int16_t i = 0; i < t.count && !found; ++i)
      if (t.positions[i] > L) result = t.positions[i], found = true;
    if (!found) result = d * (L / d + 1);
  } else {
    for (int16_t i = t.count - 1; i >= 0 && !found; --i)
      if (t.positions[i] < L) result = t.positions[i], found = true;
    if (!found) {
      int q = L / d;
      if (q * d == L) --q;
      result = q * d;
    }
  }
  return static_cast<int16_t>(std::clamp(result, 0, static_cast<int>(kMaxParaIndent)));
}

// Leaves the leftmost text edge at 0 or right of it.
void KeepFirstLineIn(ParaFormat& f) {
  if (f.leftIndent < 0) f.leftIndent = 0;
  if (f.leftIndent + f.firstIndent < 0) f.firstIndent = static_cast<int16_t>(-f.leftIndent);
}

void ApplyParaFlags(WindowState* state, ParaFormat& f, int32_t line, uint16_t bits, int16_t set) {
  uint16_t flags = set ? (f.flags | bits) : (f.flags & ~bits);
  if (bits & 0x0400) flags &= ~(0x0001 | 0x0002 | 0x0800);
  if (bits & 0x0001) flags &= ~(0x0002 | 0x0400 | 0x0800);
  if (bits & 0x0002) flags &= ~(0x0001 | 0x0400 | 0x0800);
  if (bits & 0x0800) flags &= ~(0x0001 | 0x0002 | 0x0400);
  if (bits & 0x1000) flags &= ~0x2000;
  if (bits & 0x2000) flags &= ~0x1000;
  const LineRecord* rec = line >= 0 ? Line(state, line) : nullptr;
  // A paragraph that ends with a break or a cell or row end is no header or footer text.
  if (state->editStyleItem < 0 && rec && rec->lineInfo &&
      (rec->lineInfo->lineInfoFlags & kBreakLineInfo))
    flags &= ~(PF_PAGE_HEADER | PF_PAGE_FOOTER);
  f.flags = flags;

  if (bits & 0x0040) {
    if (set) {
      const int edge = f.firstIndent < 0 ? f.leftIndent + f.firstIndent : f.leftIndent;
      if (edge < 60) f.leftIndent = static_cast<int16_t>(f.leftIndent + 60 - edge);
    } else if (f.leftIndent == 60) {
      f.leftIndent = 0;
    }
    if (f.leftIndent < 0) f.leftIndent = 0;
  }
  if (bits & 0x0080) {
    if (set) {
      if (f.rightIndent < 60) f.rightIndent = 60;
    } else if (f.rightIndent == 60) {
      f.rightIndent = 0;
    }
  }
  if (f.flags & 0x0004) f.lineSpacing = 0;
  const bool outsideFrame = line < 0 || !rec || rec->paraFrameId == 0;
  if (outsideFrame && (bits & 0x0010)) {
    if (set)
      f.spaceBefore = std::max<int16_t>(f.spaceBefore, 60);
    else
      f.spaceBefore = static_cast<int16_t>(std::max(f.spaceBefore - 60, 0));
  }
  if (outsideFrame && (bits & 0x0020)) {
    if (set)
      f.spaceAfter = std::max<int16_t>(f.spaceAfter, 40);
    else if (f.spaceAfter >= 40)
      f.spaceAfter = static_cast<int16_t>(f.spaceAfter - 40);
  }
}

int16_t Snap(const WindowState* state, int value) {
  const int16_t v = static_cast<int16_t>(value);
  if (!state->snapToGrid) return v;
  return RoundToMultiple(v, (state->flags & 0x2) ? 71 : 90);
}

// The indents plus the deltas under the rules of PARAINDENTTWIPS.
void AddIndents(const WindowState* state, ParaFormat& f, const ParaFormat& base, int dl, int dr,
                int df) {
  int left = base.leftIndent + dl;
  int right = base.rightIndent + dr;
  int first = base.firstIndent + df;
  if (left > kMaxParaIndent) left = kMaxParaIndent;
  if (left < 0) {
    first += left;
    left = 0;
  }
  right = std::clamp(right, 0, static_cast<int>(kMaxParaIndent));
  if (first > kMaxParaIndent) first = kMaxParaIndent;
  if (left + first < 0) first = -left;
  f.leftIndent = Snap(state, left);
  f.rightIndent = Snap(state, right);
  f.firstIndent = Snap(state, first);
}

// The line range of the two line-range calls: the selected paragraphs for a negative first
// line; false for lines outside the document.
bool LineRange(WindowState* state, int32_t* first, int32_t* last) {
  if (*first < 0) {
    GetSelectedParaRange(state, first, last);
    return true;
  }
  return *last >= *first && *last < state->lineCount;
}

}  // namespace

}  // namespace kal

extern "C" {

int16_t SETKALPARAFMT(HWND hwnd, uint16_t bits, int16_t set, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  int32_t first = 0, last = 0;
  if (Begin(state, &first, &last,
            [&](ParaFormat& f, int32_t line) { ApplyParaFlags(state, f, line, bits, set); }))
    return 1;
  PaginateAfter(state, first, (bits & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) != 0);
  if (repaint && !set && (bits & kBorderBits)) state->repaintMode = kRepaintFlushed;
  return FinishParaChange(state, first, last, repaint, false);
}

int16_t PARALEFTINDENT(HWND hwnd, int16_t increase, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  int32_t first = 0, last = 0;
  const bool toStyle = Begin(state, &first, &last, [&](ParaFormat& f, int32_t) {
    f.leftIndent = StepLeft(state, f, increase);
  });
  return IndentsChanged(state, toStyle, first, last, repaint);
}

int16_t PARARIGHTINDENT(HWND hwnd, int16_t increase, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  int32_t first = 0, last = 0;
  const bool toStyle = Begin(state, &first, &last, [&](ParaFormat& f, int32_t) {
    int right = f.rightIndent;
    if (increase) {
      right = std::min(right + 720, static_cast<int>(kMaxParaIndent));
    } else {
      right -= 720;
      if (right < 0) right = 0;
    }
    f.rightIndent = static_cast<int16_t>(right);
  });
  return IndentsChanged(state, toStyle, first, last, repaint);
}

int16_t PARAHANGINGINDENT(HWND hwnd, int16_t increase, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  int32_t first = 0, last = 0;
  const bool toStyle = Begin(state, &first, &last, [&](ParaFormat& f, int32_t) {
    const int16_t old = f.leftIndent;
    f.leftIndent = StepLeft(state, f, increase);
    f.firstIndent = static_cast<int16_t>(f.firstIndent + old - f.leftIndent);
  });
  return IndentsChanged(state, toStyle, first, last, repaint);
}

int16_t PARAINDENTTWIPS(HWND hwnd, int16_t leftDelta, int16_t rightDelta, int16_t firstDelta,
                        int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  FreeUndo(state);
  int32_t first = 0, last = 0;
  GetSelectedParaRange(state, &first, &last);
  // The cursor paragraph's indents give every paragraph of the range the same new indents.
  const ParaFormat* cursor = LineParaFormat(state, state->curLine);
  const bool shared = cursor && state->curLine >= first && state->curLine <= last;
  const ParaFormat base = shared ? *cursor : ParaFormat{};
  const bool toStyle = ChangeParagraphs(state, first, last, [&](ParaFormat& f, int32_t line) {
    AddIndents(state, f, shared && line >= 0 ? base : f, leftDelta, rightDelta, firstDelta);
  });
  return IndentsChanged(state, toStyle, first, last, repaint);
}

int16_t PARANORMAL(HWND hwnd, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  int32_t first = 0, last = 0;
  const bool toStyle = Begin(state, &first, &last, [&](ParaFormat& f, int32_t line) {
    ParaFormat n{};
    n.auxId = f.auxId;
    n.flags = line < 0 ? 0 : static_cast<uint16_t>((f.flags & 0x37F0) | PF_LEFT);
    // Page layout's markers in the second flags stay with the text.
    n.flags2 = line < 0 ? 0 : static_cast<uint16_t>(f.flags2 & ~kHostFlags2);
    f = n;
  });
  return IndentsChanged(state, toStyle, first, last, repaint);
}

int16_t KALSETBULLET(HWND hwnd, int16_t on, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  int32_t first = 0, last = 0;
  if (Begin(state, &first, &last, [&](ParaFormat& f, int32_t) {
        const bool had = (f.flags & 0x0008) != 0;
        if (on && !had) {
          f.flags |= 0x0008;
          f.leftIndent = static_cast<int16_t>(f.leftIndent + 360);
          f.firstIndent = static_cast<int16_t>(f.firstIndent - 360);
        } else if (!on && had) {
          f.flags &= ~0x0008;
          f.leftIndent = static_cast<int16_t>(f.leftIndent - 360);
          f.firstIndent = static_cast<int16_t>(f.firstIndent + 360);
        }
        KeepFirstLineIn(f);
      })) {
    PaintRuler(state, 1);
    return 1;
  }
  return FinishParaChange(state, first, last, repaint, true);
}

int16_t KALSETPARASHADING(HWND hwnd, int16_t shading, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  const int16_t value = std::clamp<int16_t>(shading, 0, 10000);
  int32_t first = 0, last = 0;
  if (Begin(state, &first, &last, [&](ParaFormat& f, int32_t) { f.shading = value; })) return 1;
  return FinishParaChange(state, first, last, repaint, true);
}

int16_t KALSETPARASPACING(HWND hwnd, int16_t spaceBefore, int16_t spaceAfter, int16_t lineSpacing,
                          int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  const int16_t before = std::clamp<int16_t>(spaceBefore, 0, 5000);
  const int16_t after = std::clamp<int16_t>(spaceAfter, 0, 5000);
  const int16_t spacing = std::clamp<int16_t>(lineSpacing, -2000, 2000);
  int32_t first = 0, last = 0;
  if (Begin(state, &first, &last, [&](ParaFormat& f, int32_t) {
        f.spaceBefore = before;
        f.spaceAfter = after;
        f.lineSpacing = spacing;
        if (spacing != 0) f.flags &= ~0x0004;
      }))
    return 1;
  return FinishParaChange(state, first, last, repaint, true);
}

int16_t KALSETPFLAGS(HWND hwnd, uint16_t bits, int16_t set, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  const uint16_t host = bits & kHostFlags2;
  // Refused before anything is touched, so the undo history survives a refused call.
  if (!host) return 0;
  int32_t first = 0, last = 0;
  if (Begin(state, &first, &last, [&](ParaFormat& f, int32_t) {
        f.flags2 = set ? (f.flags2 | host) : (f.flags2 & ~host);
      }))
    return 1;
  PaginateAfter(state, first, (host & 0x0020) != 0);
  return FinishParaChange(state, first, last, repaint, false);
}

int16_t KALSETPARAAUXID(HWND hwnd, int32_t firstLine, int32_t lastLine, int16_t auxId) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  // Lines outside the document are refused before the undo history goes.
  if (!LineRange(state, &firstLine, &lastLine)) return 0;
  FreeUndo(state);
  for (int32_t line = firstLine; line <= lastLine; ++line) {
    const ParaFormat* current = LineParaFormat(state, line);
    if (!current) continue;
    ParaFormat f = *current;
    f.auxId = auxId;
    StoreLineFormat(state, line, f);
  }
  state->modifyCount++;
  return 1;
}

int16_t KALSETPARAID(HWND hwnd, int32_t firstLine, int32_t lastLine, int16_t paraId) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  if (paraId < 0 || paraId >= state->paraFormats.count) return 0;
  if (!LineRange(state, &firstLine, &lastLine)) return 0;
  FreeUndo(state);
  for (int32_t line = firstLine; line <= lastLine; ++line)
    if (LineRecord* rec = Line(state, line)) rec->paraId = paraId;
  state->modifyCount++;
  return 1;
}

int16_t KALGETPARAINFO(HWND hwnd, int32_t line, int16_t* left, int16_t* right, int16_t* first,
                       int16_t* tabId, int16_t* styleId, int16_t* auxId, int16_t* shading,
                       uint16_t* flags2, int16_t* spaceBefore, int16_t* spaceAfter,
                       int16_t* lineSpacing, uint16_t* flags) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  const ParaFormat* f = nullptr;
  if (line >= 0) {
    if (line >= state->lineCount) return 0;
    f = LineParaFormat(state, line);
  } else {
    const Table<ParaFormat>& t = state->paraFormats;
    if (t.items && line >= -static_cast<int32_t>(t.count) + 1) f = &t.items[-line];
  }
  if (!f) return 0;
  if (left) *left = f->leftIndent;
  if (right) *right = f->rightIndent;
  if (first) *first = f->firstIndent;
  if (tabId) *tabId = f->tabId;
  if (styleId) *styleId = f->styleId;
  if (auxId) *auxId = f->auxId;
  if (shading) *shading = f->shading;
  if (flags2) *flags2 = f->flags2;
  if (spaceBefore) *spaceBefore = f->spaceBefore;
  if (spaceAfter) *spaceAfter = f->spaceAfter;
  if (lineSpacing) *lineSpacing = f->lineSpacing;
  if (flags) *flags = f->flags;
  return 1;
}

int16_t KALCREATEPARAID(HWND hwnd, int16_t id, int16_t share, int16_t left, int16_t right,
                        int16_t first, int16_t tabId, int16_t styleId, int16_t auxId,
                        int16_t shading, uint16_t flags2, int16_t spaceBefore, int16_t spaceAfter,
                        int16_t lineSpacing, uint16_t flags) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  Table<ParaFormat>& t = state->paraFormats;
  if (!t.items || id >= t.capacity) return -1;
  if (id >= t.count) {
    for (int16_t i = t.count; i <= id; ++i) t.items[i] = ParaFormat{};
    t.count = static_cast<int16_t>(id + 1);
  }
  if (id >= 0 || share == 0) state->reuseEqual = 0;
  ParaFormat want = WantedParaFormat(left, right, first, tabId, auxId, styleId, shading, flags2,
                                     spaceBefore, spaceAfter, lineSpacing, flags);
  const int16_t got =
      FindOrAddParaId(state, std::max<int16_t>(id, 0), left, right, first, tabId, 0, auxId, styleId,
                      shading, flags2, spaceBefore, spaceAfter, lineSpacing, flags);
  if (got < 0) return -1;
  ParaFormat* items = state->paraFormats.items;  // the table may have moved while it grew
  // With the table exhausted the answer is the hint, which need not hold the values: any id
  // is refused then, while a named id still gets its values in place.
  if (id < 0) return SameParaFields(items[got], want) ? got : -1;
  if (got != id) {
    items[id] = items[got];
  } else if (!SameParaFields(items[id], want)) {
    DeriveParaPixels(state, &want);
    items[id] = want;
  }
  return id;
}

}  // extern "C"
