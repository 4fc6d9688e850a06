// Line breaking: the wrap buffer of one paragraph is broken into lines that fit the width
// available to them, and the lines are written over the paragraph's old lines with their
// flags, layout records and, in print view, their heights.
//
// The work is done in three steps so that a paragraph is never half written: the whole buffer
// is first broken into line descriptions (nothing in the document changes), then the line
// slots and the text blocks the new lines need are secured, and only then are the lines
// written. When the slots or blocks cannot be had the paragraph keeps its old lines as they
// were.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "format/format.h"
#include "pages/pages.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/layout/line_widths.h"
#include "core/library/memory.h"
#include "core/library/report.h"
#include "core/layout/word_wrap.h"
#include "core/library/narrowing.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr const char* kTag = "WrapParseBuffer";

// Line flags page layout sets; they survive a rewrap.
constexpr uint32_t kLayoutMarks = 0x0020 | 0x1000;
// Paragraph flags read here.
constexpr uint16_t kPfBulleted = 0x0008;
constexpr uint16_t kPfTopBorder = 0x0010;
constexpr uint16_t kPfBottomBorder = 0x0020;
constexpr uint16_t kPfJustified = 0x0800;
constexpr uint16_t kPf2NoWrap = 0x0010;
// Window flag: lines never break outside page mode.
constexpr uint32_t kWindowNoWrap = 0x0800;
// Paragraph frames that are drawing objects do not grow with their text.
constexpr uint16_t kParaFrameDrawingObject = 0x0100 | 0x0200;
// A section that begins on a new page.
constexpr uint16_t kSectionNewPage = 0x01;
// The paragraph-style id of a font slot that is a page-number field.
constexpr int16_t kPageNumberField = 1;
// The picture kind of an embedded control window.
constexpr int16_t kControlWindowPicture = 2;

// The break characters that end a line as a hard break (line flag 0x0002): all but the line
// break.
bool IsHardBreak(char c) {
  return c == kCellEndChar || c == kSectionBreakChar || c == kRowBreakChar ||
         c == kPageHeaderChar || c == kPageFooterChar || c == kPageBreakChar ||
         c == kColumnBreakChar;
}

// The spaces among the n characters at p, eight at a time: a space becomes a zero byte, and
// each zero byte gives one bit that a multiplication adds up.
int CountSpaces(const char* p, int n) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  int count = 0, k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t v;
    std::memcpy(&v, p + k, sizeof v);
    v ^= kOnes * ' ';
    const uint64_t zero = ~(((v & kLow7) + kLow7) | v | kLow7);
    count += static_cast<int>(((zero >> 7) * kOnes) >> 56);
  }
  for (; k < n; ++k) count += p[k] == ' ';
  return count;
}

// The characters that stand at the start of their own line.
bool StartsOwnLine(char c) {
  return c == kRowBreakChar || c == kPageHeaderChar || c == kPageFooterChar ||
         c == kPageBreakChar || c == kColumnBreakChar;
}

// The layout-record flag of the character that ended a line.
uint16_t EndFlag(char c) {
  switch (c) {
    case kSectionBreakChar:
      return LI_SECTION_BREAK;
    case kPageBreakChar:
      return LI_PAGE_BREAK;
    case kColumnBreakChar:
      return LI_COLUMN_BREAK;
    case kCellEndChar:
      return LI_CELL_END;
    case kRowBreakChar:
      return LI_ROW_END;
    case kPageHeaderChar:
      return LI_PAGE_HEADER;
    case kPageFooterChar:
      return LI_PAGE_FOOTER;
    default:
      return 0;
  }
}

// One line as the breaking pass laid it out: where it lies in the buffer and everything of
// it that does not depend on its neighbours in the line table.
struct BrokenLine {
  int16_t start = 0;
  int16_t length = 0;
  char endChar = 0;           // its last character, before a section break taken after it
  char breakChar = 0;         // the break character that ended it, 0 none
  bool endsPara = false;      // ends with a paragraph end or cell end
  bool sectionAfter = false;  // a section break came along after its paragraph end, cell end
                              // or line break
  bool beginsPara = false;
  bool needsInfo = false;  // keeps a layout record
  bool boxed = false;      // holds boxed text
  bool oneFont = true;     // every character has the same font id
  uint32_t flags = 0;      // line flags known from its text
  int16_t spacer = 0;      // fixed height of a spacer line, 0 none
  int sx = 0;              // screen x reached at its end
  LineInfo info{};         // the image of its layout record (no character flags)
};

// The measuring set-up of one paragraph.
struct Units {
  bool printView = false;
  bool printScale = false;  // measured in printer pixels with the printer width tables
  bool printing = false;    // tabs and justification in printer pixels
  int scr = 96;             // screen pixels per inch (zoomed)
  int prn = 96;             // printer pixels per inch
  int ToScreen(int v) const { return printScale ? MulDiv(v, scr, prn) : v; }
  int FromScreen(int v) const { return printScale ? MulDiv(v, prn, scr) : v; }
  // Measuring unit to printer pixels and back.
  int ToPrinter(int v) const { return printScale ? v : MulDiv(v, prn, scr); }
  int FromPrinter(int v) const { return printScale ? v : MulDiv(v, scr, prn); }
};

class LineBreaker {
 public:
  LineBreaker(WindowState* state, int32_t first, int16_t length)
      : s_(*state), state_(state), first_(first), len_(length) {}

  void Run(std::vector<BrokenLine>& out);

 private:
  // The current font: normalised to the paragraph style, with its width tables. Runs of one
  // font take the cached answer without the call.
  void TakeFont(int16_t index) {
    const int16_t id = s_.wrapFontIds[index];
    if (id == normId_) return;
    if (id == rawId_) {
      s_.wrapFontIds[index] = normId_;
      return;
    }
    ChangeFont(index);
  }
  void ChangeFont(int16_t index);
  int ScreenWidth(uint8_t c) const { return screenWidths_ ? screenWidths_[c] : 0; }
  int MeasureWidth(uint8_t c) const {
    if (!units_.printScale) return ScreenWidth(c);
    return measureWidths_ ? measureWidths_[c] : 0;
  }
  bool BeginsParagraph(const std::vector<BrokenLine>& lines) const;
  // The running state of the line being broken that MeasurePlainRun carries on: the next
  // character, the stretchable spaces so far (and before the last tab), and the last break
  // point with the state there.
  struct LineRun {
    int16_t i = 0;
    int16_t stretch = 0, firstStretch = 0;
    int16_t breakAt = -1;
    int breakX = 0, breakSx = 0;
    int16_t breakStretch = 0, breakFirst = 0;
    bool breakCounted = false;
    int16_t wordStart = 0;
    int wordX = 0;
  };
  void MeasurePlainRun(int limit, int16_t maxLength, int16_t start, LineRun& at);
  int16_t FontSpanEnd(int16_t from);
  template <bool kOneTable>
  void MeasurePlainRunWith(int limit, int16_t maxLength, int16_t start, LineRun& at);
  void BreakLine(std::vector<BrokenLine>& lines);
  void FinishLine(BrokenLine& line, int16_t end);
  void FinishPendingTab(LineInfo& info);

  WindowState& s_;
  WindowState* state_;
  int32_t first_;
  int16_t len_;
  Units units_;
  int16_t paraId_ = 0;
  ParaFormat para_{};
  int width_ = 0;  // W: the line width, measuring unit
  int right_ = 0;  // R: the right indent, measuring unit
  bool noWrap_ = false;
  bool justified_ = false;

  // Font cache: the id last seen in the buffer and what it was normalised to.
  int16_t rawId_ = -32768;
  int16_t normId_ = -32768;
  const int16_t* screenWidths_ = nullptr;
  const int16_t* measureWidths_ = nullptr;
  uint16_t styleBits_ = 0;
  // Buffer indexes [spanStart_, spanEnd_) known to hold the current font's normalised id;
  // emptied when the font changes.
  int16_t spanStart_ = 0, spanEnd_ = 0;
  // A control character was taken by the general steps of the line being broken (plain runs
  // hold none), perhaps one left for the next line.
  bool controlSeen_ = false;

  // Running state of the line being broken.
  int x_ = 0, sx_ = 0;
  int16_t tabAt_[kMaxLineTabs] = {};
  bool pending_ = false;  // a right, centre or decimal tab waits for its text
  int16_t pendingType_ = 0;
  int16_t pendingIndex_ = 0;
  int16_t pendingSlot_ = -1;
  int pendingStop_ = 0;  // tab unit
  int textWidth_ = 0;    // tab unit: the text after the pending tab that aligns it
  bool pointSeen_ = false;
};

void LineBreaker::ChangeFont(int16_t index) {
  int16_t id = s_.wrapFontIds[index];
  rawId_ = id;
  const FontEntry* font = GeometryFont(&s_, id);
  if (font && id >= 0 && id < s_.fontTable.count && font->paraStyleId != para_.styleId)
    id = SetFontParaStyle(state_, id, para_.styleId);
  normId_ = id;
  // The slot table may have moved while a slot was made.
  font = GeometryFont(&s_, id);
  screenWidths_ = font ? font->widths : nullptr;
  measureWidths_ = nullptr;
  if (font && s_.fontExtra) {
    const auto slot = static_cast<int>(font - s_.fontTable.items);
    measureWidths_ = s_.fontExtra[slot].widths;
  }
  styleBits_ = font ? font->styleBits : 0;
  s_.wrapFontIds[index] = normId_;
  spanStart_ = spanEnd_ = 0;
}

// Where the current font's run that holds `from` ends: the ids from `from` on that are the
// normalised id or the raw one it stands for (those are rewritten on the way, as TakeFont
// would). Ids already normalised are passed eight at a time.
int16_t LineBreaker::FontSpanEnd(int16_t from) {
  if (from >= spanStart_ && from < spanEnd_) return spanEnd_;
  int16_t* ids = s_.wrapFontIds;
  const int16_t norm = normId_, raw = rawId_;
  const uint64_t four = 0x0001000100010001ull * static_cast<uint16_t>(norm);
  const int n = len_;
  int k = from;
  for (;;) {
    while (n - k >= 8) {
      uint64_t a, b;
      std::memcpy(&a, ids + k, sizeof a);
      std::memcpy(&b, ids + k + 4, sizeof b);
      if (((a ^ four) | (b ^ four)) != 0) break;
      k += 8;
    }
    if (k >= n) break;
    if (ids[k] != norm) {
      if (ids[k] != raw) break;
      ids[k] = norm;
    }
    ++k;
  }
  spanStart_ = from;
  spanEnd_ = static_cast<int16_t>(k);
  return spanEnd_;
}

// A right, centre or decimal tab takes the room left before its stop once the text after it
// is measured: less half that text for a centre tab, less the text before the point for a
// decimal tab. The width replaces the one stored for the tab.
void LineBreaker::FinishPendingTab(LineInfo& info) {
  if (!pending_) return;
  const int pos = units_.printing ? units_.ToPrinter(x_) : sx_;
  int w = pendingStop_ - pos;
  if (pendingType_ == kTabCentre) w += std::max(textWidth_, 0) / 2;
  if (pendingType_ == kTabDecimal) w += std::max(textWidth_, 0);
  w = std::max(w, 0);
  if (pendingSlot_ >= 0) info.tabWidths[pendingSlot_] = Saturate16(w);
  if (units_.printing) {
    x_ += units_.FromPrinter(w);
    sx_ += MulDiv(w, units_.scr, units_.prn);
  } else {
    sx_ += w;
    x_ += units_.FromScreen(w);
  }
  pending_ = false;
}

// A line begins a paragraph when it is line 0 or the line before it (stepping back over one
// spacer line) ended a paragraph or was ended by a hard break. Lines of this paragraph are
// read from the descriptions made so far, lines before it from the table.
bool LineBreaker::BeginsParagraph(const std::vector<BrokenLine>& lines) const {
  const int32_t line = first_ + static_cast<int32_t>(lines.size());
  if (line <= 0) return true;
  auto isSpacer = [&](int32_t l) {
    if (l >= first_) return lines[static_cast<size_t>(l - first_)].spacer > 0;
    const LineRecord* rec = Line(state_, l);
    return rec && rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_FIXED_HEIGHT);
  };
  int32_t before = line - 1;
  if (isSpacer(before)) {
    if (before == 0) return true;
    --before;
  }
  if (before >= first_) {
    const BrokenLine& prev = lines[static_cast<size_t>(before - first_)];
    return prev.endsPara || IsHardBreak(prev.breakChar);
  }
  const LineRecord* rec = Line(state_, before);
  return rec && (rec->lineFlags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK));
}

void LineBreaker::Run(std::vector<BrokenLine>& out) {
  units_.printView = s_.printView != 0;
  units_.printScale = s_.printView && !s_.fittedView;
  units_.printing = s_.mergePrinting != 0;
  units_.scr = ZoomedPxPerInchX(&s_);
  units_.prn = s_.printerPxPerInchX > 0 ? s_.printerPxPerInchX : units_.scr;

  const Table<ParaFormat>& formats = s_.paraFormats;
  const int16_t count =
      std::min<int16_t>(formats.count, static_cast<int16_t>(formats.capacity + 1));
  paraId_ = std::clamp<int16_t>(s_.wrapParaId, 0, std::max<int16_t>(count - 1, 0));
  if (formats.items && count > 0) para_ = formats.items[paraId_];

  width_ = LineTextWidth(state_, s_.wrapLastLine);
  if (units_.printScale) width_ = static_cast<int32_t>(width_) * units_.prn / units_.scr;
  right_ = units_.FromScreen(para_.rightPx);
  justified_ = (para_.flags & kPfJustified) != 0;
  noWrap_ = (para_.flags2 & kPf2NoWrap) || ((s_.flags & kWindowNoWrap) && !s_.pageMode);

  // The first character's font is taken at once (the first line would take it first thing),
  // so that a paragraph's text begins in a plain run.
  if (len_ > 0) TakeFont(0);
  int16_t at = 0;
  while (at < len_) {
    const size_t before = out.size();
    BreakLine(out);
    if (out.size() == before) break;  // nothing taken: cannot happen, but never loop
    at = static_cast<int16_t>(out.back().start + out.back().length);
  }
}

// Takes the characters from at.i on that fit while they are plain (no control characters) and
// in the current font, as the general steps of BreakLine would take them: each is measured,
// and spaces and hyphens are remembered as break points. Stops before the first character
// that is not plain, is in another font, does not fit or would pass the longest line.
void LineBreaker::MeasurePlainRun(int limit, int16_t maxLength, int16_t start, LineRun& at) {
  // Outside print view's printer scale both widths come from the screen table.
  if (units_.printScale)
    MeasurePlainRunWith<false>(limit, maxLength, start, at);
  else
    MeasurePlainRunWith<true>(limit, maxLength, start, at);
}

template <bool kOneTable>
void LineBreaker::MeasurePlainRunWith(int limit, int16_t maxLength, int16_t start, LineRun& at) {
  static const int16_t kNoWidths[256] = {};
  const int16_t* screen = screenWidths_ ? screenWidths_ : kNoWidths;
  const int16_t* measure = kOneTable ? screen : (measureWidths_ ? measureWidths_ : kNoWidths);
  const char* text = s_.wrapBuffer;
  // A line that never wraps takes every width; x stays far below the largest int.
  const int fitLimit = noWrap_ ? std::numeric_limits<int>::max() : limit;
  const bool spaceHangs = units_.printView;
  const bool spaceCounts = !(styleBits_ & CS_HIDDEN) || s_.showHidden;
  const int16_t from = at.i;
  // The run ends at the buffer's end, where the line reaches its longest or where the font
  // changes.
  int16_t end = static_cast<int16_t>(std::min<int>(len_, start + maxLength));
  if (from >= end) return;
  end = std::min(end, FontSpanEnd(from));
  const int x0 = x_, sx0 = sx_;
  int x = x0, sx = sx0;
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  const uint8_t* q = p + from;
  const uint8_t* const stop = p + end;
  for (;;) {
    // Two characters at a time while both are plain and fit (the second's width not below
    // 0, so the first fits too)...
    while (stop - q >= 2) {
      const uint8_t c0 = q[0], c1 = q[1];
      const int w1 = measure[c1];
      const int nx = x + measure[c0] + w1;
      if (std::min(c0, c1) < 0x20 || nx >= fitLimit || w1 < 0) break;
      x = nx;
      if (!kOneTable) sx += screen[c0] + screen[c1];
      q += 2;
    }
    // ...else one, which decides where the run stops.
    if (q >= stop) break;
    const uint8_t uc = *q;
    if (uc < 0x20) break;
    const int nx = x + measure[uc];
    if (nx >= fitLimit && !(spaceHangs && uc == ' ')) break;
    x = nx;
    if (!kOneTable) sx += screen[uc];
    ++q;
  }
  const auto i = static_cast<int>(q - p);
  // With one table both positions move alike.
  if (kOneTable) sx = sx0 + (x - x0);
  x_ = x;
  sx_ = sx;
  at.i = static_cast<int16_t>(i);

  // The last space or hyphen taken is the line's break point now; the positions there are
  // those at the run's end less the characters after it.
  int b = i;
  while (b > from && text[b - 1] != ' ' && text[b - 1] != '-') --b;
  if (b == from) return;
  int bx = x, bsx = sx;
  for (int k = b; k < i; ++k) {
    const auto uc = static_cast<uint8_t>(text[k]);
    bx -= measure[uc];
    if (!kOneTable) bsx -= screen[uc];
  }
  if (kOneTable) bsx = sx0 + (bx - x0);
  // Only justification reads the stretchable spaces.
  if (spaceCounts && justified_)
    at.stretch = static_cast<int16_t>(at.stretch + CountSpaces(text + from, b - from));
  at.breakCounted = text[b - 1] == ' ' && spaceCounts;
  at.breakAt = static_cast<int16_t>(b);
  at.breakX = bx;
  at.breakSx = bsx;
  at.breakStretch = at.stretch;
  at.breakFirst = at.firstStretch;
  at.wordStart = static_cast<int16_t>(b);
  at.wordX = bx;
}

// Breaks off the line that starts after the last description (or at the buffer's start).
void LineBreaker::BreakLine(std::vector<BrokenLine>& lines) {
  const int16_t s =
      lines.empty() ? 0 : static_cast<int16_t>(lines.back().start + lines.back().length);
  const bool beginsPara = BeginsParagraph(lines);

  int first = para_.firstPx;
  if (first < 0 && (para_.flags & kPfBulleted)) first = 0;
  x_ = units_.FromScreen(para_.leftPx + (beginsPara ? first : 0));
  sx_ = units_.ToScreen(x_);
  pending_ = false;
  pendingSlot_ = -1;
  controlSeen_ = false;

  // The band of a paragraph frame that the line crosses (print view).
  int16_t frameLeft = 0, frameWidth = 0, spacer = 0;
  if (units_.printView) {
    const int32_t lineNo = first_ + static_cast<int32_t>(lines.size());
    FrameWrapRoom(state_, lineNo, nullptr, &frameLeft, &frameWidth, &spacer);
  }
  const bool afterSpacer = !lines.empty() && lines.back().spacer > 0;
  // The description is made in place; nothing else adds to the list while it is.
  BrokenLine& line = lines.emplace_back();
  line.start = s;
  line.beginsPara = beginsPara;
  line.info.lineInfoFlags = LI_TABS;
  line.info.flowGapCol = -1;
  // A spacer pushes the text below a frame; two spacers in a row would make no progress.
  if (spacer >= 1 && !afterSpacer) {
    line.spacer = spacer;
    line.info.fixedHeight = spacer;
    line.info.lineInfoFlags |= LI_FIXED_HEIGHT;
    line.needsInfo = true;
    x_ = units_.FromPrinter(frameWidth);
    line.sx = units_.ToScreen(x_);
    return;
  }
  const bool gapPossible = frameWidth > 0 && s_.wrapFrameId == 0;
  // The band in the measuring unit, needed only where there is one.
  const int gapLeft = gapPossible ? units_.FromPrinter(frameLeft) : 0;
  const int gapRight = gapPossible ? units_.FromPrinter(frameLeft + frameWidth) : 0;

  const int limit = width_ - right_;
  const int16_t maxLength = s_.maxLineLength > 0 ? s_.maxLineLength : kMaxLineLength;
  LineRun at;
  at.i = at.wordStart = s;
  at.wordX = x_;
  bool boxOn = false;

  // The tab unit: printer pixels while printing, else screen pixels.
  auto tabPos = [&] { return units_.printing ? units_.ToPrinter(x_) : sx_; };

  while (at.i < len_) {
    // Runs of plain characters in one font are measured in a tight loop; the general steps
    // below take the character it stops at.
    if (!pending_ && !(gapPossible && line.info.flowGapCol < 0) &&
        boxOn == ((styleBits_ & CS_BOXED) != 0)) {
      MeasurePlainRun(limit, maxLength, s, at);
      if (at.i >= len_) break;
    }
    const char c = s_.wrapBuffer[at.i];
    const auto uc = static_cast<uint8_t>(c);
    if (uc < 0x20) controlSeen_ = true;
    TakeFont(at.i);

    if (c == kCellEndChar || c == kLineBreakChar) {
      ++at.i;
      if (at.i < len_ && s_.wrapBuffer[at.i] == kSectionBreakChar) ++at.i;
      break;
    }
    if (c == kSectionBreakChar) {
      ++at.i;
      break;
    }
    if (StartsOwnLine(c)) {
      if (at.i == s) ++at.i;
      break;
    }

    const int cs = ScreenWidth(uc);
    const int cm = MeasureWidth(uc);
    if (c == kTabChar) {
      FinishPendingTab(line.info);  // a following tab ends the text that aligns the one before
      const int pos = tabPos();
      int16_t stop = 0, type = kTabLeft;
      NextTabStop(state_, paraId_, para_.tabId, Saturate16(pos), &stop, &type,
                  units_.printing ? 0 : 1);
      int16_t slot = -1;
      if (line.info.tabCount < kMaxLineTabs) {
        slot = line.info.tabCount++;
        line.info.tabWidths[slot] = Saturate16(stop - pos);
        tabAt_[slot] = at.i;
      }
      if (type == kTabLeft) {
        if (units_.printing) {
          x_ = units_.FromPrinter(stop);
          sx_ = MulDiv(stop, units_.scr, units_.prn);
        } else {
          sx_ = stop;
          x_ = units_.FromScreen(stop);
        }
      } else {
        // Right, centre and decimal tabs take their width once the text after them is known.
        pending_ = true;
        pendingType_ = type;
        pendingIndex_ = at.i;
        pendingSlot_ = slot;
        pendingStop_ = stop;
        textWidth_ = 0;
        pointSeen_ = false;
      }
    } else {
      if (c != kParaEndChar) {
        x_ += cm;
        sx_ += cs;
      }
      const bool boxed = (styleBits_ & CS_BOXED) != 0;
      if (boxed != boxOn) {
        boxOn = boxed;
        x_ += units_.printScale ? s_.printerBoxPad : s_.boxPadPix;
        sx_ += s_.boxPadPix;
      }
      // Text that reaches a frame's band moves past it, from the word's start on.
      if (gapPossible && line.info.flowGapCol < 0 && x_ >= gapLeft && at.wordX < gapRight) {
        const int wordWidth = x_ - at.wordX;
        const int gapStart = std::max(gapLeft, at.wordX);
        line.info.flowGapCol = static_cast<int16_t>(at.wordStart - s);
        line.info.gapStart = Saturate16(gapStart);
        line.info.gapWidth = Saturate16(gapRight - gapStart);
        line.info.flowGapWidth = Saturate16(units_.ToScreen(gapRight - at.wordX));
        sx_ += line.info.flowGapWidth;
        at.wordX = gapRight;
        x_ = gapRight + wordWidth;
      }
      if (c == '.') pointSeen_ = true;
      if (pending_ && c != kParaEndChar &&
          (pendingType_ == kTabCentre || (pendingType_ == kTabDecimal && pointSeen_)))
        textWidth_ += units_.printing ? units_.ToPrinter(cm) : cs;
    }

    // The fit test. In print view a space may hang past the margin, and so may a paragraph
    // end after a space or tab. Elsewhere the space after a word must fit too.
    const char before = at.i > 0 ? s_.wrapBuffer[at.i - 1] : 0;
    const bool fits =
        noWrap_ || x_ < limit || (units_.printView && c == ' ') ||
        (units_.printView && c == kParaEndChar && (before == ' ' || before == kTabChar));
    if (fits && at.i - s < maxLength) {
      ++at.i;
      if (c == kParaEndChar) {
        if (at.i < len_ && s_.wrapBuffer[at.i] == kSectionBreakChar) ++at.i;
        break;
      }
      if (c == ' ' || c == kTabChar || c == '-') {
        if (c == kTabChar) at.firstStretch = at.stretch;
        at.breakCounted = c == ' ' && (!(styleBits_ & CS_HIDDEN) || s_.showHidden);
        if (at.breakCounted) ++at.stretch;
        at.breakAt = at.i;
        at.breakX = x_;
        at.breakSx = sx_;
        at.breakStretch = at.stretch;
        at.breakFirst = at.firstStretch;
        at.wordStart = at.i;
        at.wordX = x_;
      }
      continue;
    }
    // Overflow: c does not fit or the line is full.
    if (at.breakAt < 0) {
      // Every line holds a character, and a paragraph end stays with its text.
      if (at.i == s || (c == kParaEndChar && before != kParaEndChar)) {
        ++at.i;
        continue;
      }
      break;
    }
    at.i = at.breakAt;
    x_ = at.breakX;
    sx_ = at.breakSx;
    at.stretch = static_cast<int16_t>(at.breakStretch - (at.breakCounted ? 1 : 0));
    at.firstStretch = at.breakFirst;
    if (pending_ && pendingIndex_ >= at.i) pending_ = false;
    break;
  }
  if (at.i == s) {  // a line never ends empty
    ++at.i;
    controlSeen_ = true;
  }
  FinishLine(line, at.i);

  // Justification: the slack of a line ended by wrapping is spread over its stretchable
  // spaces after the last tab.
  LineInfo& info = line.info;
  if (justified_ && !line.spacer && info.flowGapCol < 0 && !line.endsPara && !line.breakChar) {
    const int slack = units_.printing ? limit - x_ : units_.ToScreen(limit) - sx_;
    const int spaces = at.stretch - at.firstStretch;
    if (slack > 0 && spaces > 0) {
      info.lineInfoFlags |= LI_JUSTIFIED;
      info.justifyExtra = Saturate16(slack / spaces);
      info.justifyRemainder = Saturate16(slack - info.justifyExtra * spaces);
      info.justifyEnd = at.stretch;
      info.justifyFirst = at.firstStretch;
    }
  }
  if (justified_) line.needsInfo = true;
  line.sx = sx_;
}

// What a line's text tells: how it ended, its marks, whether it keeps a layout record. The
// pending aligned tab is finished and the ending characters measured.
void LineBreaker::FinishLine(BrokenLine& line, int16_t end) {
  const int16_t s = line.start;
  line.length = static_cast<int16_t>(end - s);
  const char* text = s_.wrapBuffer;
  int16_t last = static_cast<int16_t>(end - 1);
  line.endChar = text[last];
  if (line.length >= 2 && text[last] == kSectionBreakChar &&
      (text[last - 1] == kParaEndChar || text[last - 1] == kCellEndChar ||
       text[last - 1] == kLineBreakChar)) {
    line.sectionAfter = true;
    line.endChar = text[last - 1];
    --last;
  }
  const char e = line.endChar;
  line.endsPara = e == kParaEndChar || e == kCellEndChar;
  if (IsHardBreak(e) || e == kLineBreakChar) line.breakChar = e;

  LineInfo& info = line.info;
  if (line.endsPara || line.breakChar) {
    FinishPendingTab(info);
    for (int16_t k = last; k < end; ++k) {
      TakeFont(k);
      const auto uc = static_cast<uint8_t>(text[k]);
      x_ += MeasureWidth(uc);
      sx_ += ScreenWidth(uc);
    }
  }

  // Only the tabs that stayed on the line are stored; a line ended by a break other than a
  // cell end or line break stores none.
  int16_t tabs = 0;
  while (tabs < info.tabCount && tabAt_[tabs] < end) ++tabs;
  info.tabCount = tabs;
  if (line.breakChar && line.breakChar != kCellEndChar && line.breakChar != kLineBreakChar)
    info.tabCount = 0;
  if (info.flowGapCol >= line.length) {
    // The word that met the frame went on to the next line.
    info.flowGapCol = -1;
    info.gapStart = info.gapWidth = info.flowGapWidth = 0;
  }
  if (info.flowGapCol >= 0 && units_.printView) info.lineInfoFlags |= LI_FRAME_GAP;

  info.lineInfoFlags |= EndFlag(line.breakChar);
  if (line.sectionAfter) info.lineInfoFlags |= LI_SECTION_BREAK;
  if (line.breakChar || line.sectionAfter) info.sectionId = s_.wrapSectionNo;
  if (line.breakChar == kSectionBreakChar || line.sectionAfter) line.flags |= LF_SECTION_BREAK;
  if (line.breakChar == kLineBreakChar) line.flags |= LF_LINE_BREAK;
  if (line.endsPara) line.flags |= LF_ENDS_PARAGRAPH;
  if (IsHardBreak(line.breakChar)) line.flags |= LF_HARD_BREAK;
  if (line.beginsPara) line.flags |= LF_BEGINS_PARAGRAPH;

  // Most lines are one run of one font with no control character but a paragraph end: a
  // line within the font span measured last holds its font alone (else a branch-free scan
  // tells), and only lines with more runs or where a control character was seen are walked
  // character by character.
  const int16_t* ids = s_.wrapFontIds;
  if (s >= spanStart_ && end <= spanEnd_) {
    line.oneFont = true;
  } else {
    int16_t idsDiffer = 0;
    for (int16_t k = s; k < end; ++k) idsDiffer |= static_cast<int16_t>(ids[k] ^ ids[s]);
    line.oneFont = idsDiffer == 0;
  }

  bool hasTab = false, pageNumber = false;
  // What a font gives the line is taken once for each run of it.
  auto takeRun = [&](int16_t id) {
    if (const FontEntry* font = GeometryFont(&s_, id)) {
      if (font->fieldKind == kPageNumberField) pageNumber = true;
      if ((font->styleBits & CS_PICTURE) && font->pictKind == kControlWindowPicture)
        line.flags |= LF_CONTROL_WINDOW;
      if (font->styleBits & (CS_FOOTNOTE_MARK | CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST))
        line.flags |= LF_FOOTNOTE;
      if (font->styleBits & CS_BOXED) line.boxed = true;
    }
  };
  constexpr int16_t kNoRun = -32768;  // the id no run is taken for
  if (line.oneFont) {
    if (end > s && ids[s] != kNoRun) takeRun(ids[s]);
  } else {
    int16_t lastId = kNoRun;
    for (int16_t k = s; k < end; ++k) {
      if (ids[k] == lastId) continue;
      lastId = ids[k];
      takeRun(lastId);
    }
  }
  if (controlSeen_) {
    for (int16_t k = s; k < end; ++k) {
      const char c = text[k];
      if (static_cast<uint8_t>(c) >= 0x20) continue;  // no control character
      if (c == kTabChar) hasTab = true;
      if (c == kNoBreakSpaceChar) line.flags |= LF_NO_BREAK_SPACE;
      if (c == kNoBreakDashChar) line.flags |= LF_NO_BREAK_DASH;
    }
  }
  if (pageNumber) info.lineInfoFlags |= LI_PAGE_NUMBER;
  line.needsInfo = hasTab || info.flowGapCol >= 0 || line.boxed || pageNumber ||
                   IsHardBreak(line.breakChar) || line.sectionAfter;
}

// ---- Writing ----

// The text and font-id blocks a line needs before it can be written: new blocks where the
// line's own are missing or too short (a block longer than the text is kept), and whether
// the line ends up compact.
struct LineBlocks {
  char* text = nullptr;
  int16_t* ids = nullptr;
  bool compact = false;
  // The gathered line past the paragraph's new lines whose text block `text` is: it stays
  // that line's until the line is written, and the caller empties that line afterwards.
  LineRecord* donor = nullptr;
};

void FreeBlocks(std::vector<LineBlocks>& blocks) {
  for (LineBlocks& b : blocks) {
    if (b.text && !b.donor) sFree(b.text);
    if (b.ids) sFree(b.ids);
    b = {};
  }
}

// Whether the written line keeps no per-character font ids, as CompactLineCfmt decides it
// once the line is written (a line whose layout record cannot be had is compacted there).
bool EndsCompact(const WindowState& s, const BrokenLine& line) {
  const int16_t n = line.length;
  if (n <= 0) return true;
  if (s.wordWrap) {
    if (line.needsInfo || (line.flags & (LF_NO_BREAK_SPACE | LF_NO_BREAK_DASH))) return false;
  } else if (std::find(s.wrapBuffer + line.start, s.wrapBuffer + line.start + n, kTabChar) !=
             s.wrapBuffer + line.start + n) {
    return false;
  }
  return line.oneFont;
}

// Secures the blocks of every line: a line's own text and font-id blocks are grown in place
// where they are too short (their characters stay, so the old line is still whole), and new
// ones are taken where it has none. False, with the new blocks given back, when memory runs
// out.
bool TakeBlocks(WindowState* state, int32_t first, const std::vector<BrokenLine>& lines,
                std::vector<LineBlocks>& blocks) {
  blocks.assign(lines.size(), LineBlocks{});
  // The gathered lines past the new ones are emptied once the paragraph is written: their
  // text blocks are handed on to new lines they are long enough for, instead of one block
  // being freed there and another taken here.
  int32_t donor = first + static_cast<int32_t>(lines.size());
  auto takeDonor = [&](int16_t n) -> LineRecord* {
    for (; donor <= state->wrapLastLine; ++donor) {
      LineRecord* rec = Line(state, donor);
      if (rec && rec->text && rec->length >= n) {
        ++donor;
        return rec;
      }
    }
    return nullptr;
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    const int16_t n = lines[k].length;
    blocks[k].compact = EndsCompact(*state, lines[k]);
    if (n <= 0) continue;
    LineRecord* rec = Line(state, first + static_cast<int32_t>(k));
    const int16_t held = rec && rec->text && rec->length > 0 ? rec->length : 0;
    bool ok = true;
    if (held >= n) {
      // The line's own block holds the text.
    } else if (held > 0) {
      auto* text = static_cast<char*>(sReAlloc(rec->text, static_cast<uint16_t>(n + 1)));
      ok = text != nullptr;
      if (ok) rec->text = text;
    } else if (LineRecord* from = takeDonor(n)) {
      // A block that held a line at least this long holds this one and its two zero bytes.
      blocks[k].text = from->text;
      blocks[k].donor = from;
    } else {
      blocks[k].text = static_cast<char*>(sAlloc(static_cast<uint16_t>(n + 1)));
      ok = blocks[k].text != nullptr;
    }
    if (ok && !blocks[k].compact) {
      const auto bytes = static_cast<uint16_t>((n + 1) * 2);
      if (held > 0 && !IsCompact(*rec)) {
        if (held < n) {
          auto* ids = static_cast<int16_t*>(sReAlloc(rec->fontIds, bytes));
          ok = ids != nullptr;
          if (ok) rec->fontIds = ids;
        }
      } else {
        blocks[k].ids = static_cast<int16_t*>(sAlloc(bytes));
        ok = blocks[k].ids != nullptr;
      }
    }
    if (!ok) {
      FreeBlocks(blocks);
      return false;
    }
  }
  return true;
}

// Makes room for `needed` lines from `first`: the paragraph's old lines, then new slots in
// steps of wrapGrowLines. False, with the slots taken given back, when the table is full.
bool SecureLines(WindowState* state, int32_t first, int32_t needed) {
  WindowState& s = *state;
  const int32_t oldLast = s.wrapLastLine;
  while (s.wrapLastLine - first + 1 < needed) {
    const int32_t step = std::max<int32_t>(s.wrapGrowLines, 1);
    const int32_t before = s.wrapLastLine;
    if (!AdjustWrapLines(state, s.wrapLastLine + 1, step) || s.wrapLastLine <= before) {
      const int32_t taken = s.wrapLastLine - oldLast;
      if (taken > 0) AdjustWrapLines(state, oldLast + 1 + taken, -taken);
      s.wrapLastLine = oldLast;
      return false;
    }
  }
  return true;
}

// The printer height of a line's fonts.
int16_t PrinterFontHeight(WindowState* state, const LineRecord* rec, bool endsPara) {
  WindowState& s = *state;
  auto metrics = [&](int16_t id, int& height, int& ascent, int& leading) {
    const FontEntry* font = GeometryFont(&s, id);
    height = ascent = leading = 0;
    if (!font) return;
    const auto slot = static_cast<int>(font - s.fontTable.items);
    if (s.fontExtra && s.fontExtra[slot].height > 0) {
      height = s.fontExtra[slot].height;
      ascent = s.fontExtra[slot].ascent;
      leading = s.fontExtra[slot].extLeading;
    } else {
      // No printer metrics: the screen's, scaled.
      const int sy = ZoomedPxPerInchY(&s), py = PrinterPxPerInchY(&s);
      height = MulDiv(font->lineHeight, py, sy);
      ascent = MulDiv(font->ascent, py, sy);
      leading = MulDiv(font->extLeading, py, sy);
    }
  };
  int height = 0, ascent = 0, leading = 0;
  if (IsCompact(*rec)) {
    metrics(rec->lineFontId, height, ascent, leading);
    return Saturate16(height);
  }
  int16_t count = rec->length;
  if (count > 1 && endsPara) --count;
  int maxAscent = 0, maxDescent = 0, maxLeading = 0;
  int16_t lastId = -32768;
  for (int16_t k = 0; k < count; ++k) {
    if (rec->fontIds[k] == lastId) continue;
    lastId = rec->fontIds[k];
    metrics(lastId, height, ascent, leading);
    maxAscent = std::max(maxAscent, ascent);
    maxDescent = std::max(maxDescent, height - ascent - leading);
    maxLeading = std::max(maxLeading, leading);
  }
  return Saturate16(maxAscent + maxDescent + maxLeading);
}

bool HasBreakMark(const LineRecord* rec) {
  return rec && rec->lineInfo && (rec->lineInfo->lineInfoFlags & (LI_PAGE_HEADER | LI_PAGE_FOOTER));
}

// What decides the pixels of a line besides its text, taken before the line is written so
// that a rewrap can tell whether it changed what the line shows.
struct LineLook {
  uint32_t flags = 0;
  int16_t paraId = 0, cellId = 0, frameId = 0, height = 0, y = 0;
  bool hasInfo = false;
  bool charFlags = false;  // boxed runs: never compared, always taken as changed
  LineInfo info{};

  static LineLook Of(const LineRecord& rec) {
    LineLook look;
    look.flags = rec.lineFlags;
    look.paraId = rec.paraId;
    look.cellId = rec.cellId;
    look.frameId = rec.paraFrameId;
    look.height = rec.lineHeight;
    look.y = rec.lineY;
    look.hasInfo = rec.lineInfo != nullptr;
    if (rec.lineInfo) {
      look.info = *rec.lineInfo;
      look.charFlags = rec.lineInfo->charFlags != nullptr;
    }
    return look;
  }
};

bool SameLayout(const LineInfo& a, const LineInfo& b) {
  if (a.lineInfoFlags != b.lineInfoFlags || a.tabCount != b.tabCount ||
      a.sectionId != b.sectionId || a.justifyRemainder != b.justifyRemainder ||
      a.justifyExtra != b.justifyExtra || a.justifyEnd != b.justifyEnd ||
      a.justifyFirst != b.justifyFirst || a.flowGapCol != b.flowGapCol ||
      a.gapStart != b.gapStart || a.gapWidth != b.gapWidth || a.flowGapWidth != b.flowGapWidth ||
      a.fixedHeight != b.fixedHeight || a.charFlagCount != b.charFlagCount)
    return false;
  return std::equal(a.tabWidths, a.tabWidths + kMaxLineTabs, b.tabWidths);
}

bool SameLook(const LineLook& a, const LineLook& b) {
  if (a.flags != b.flags || a.paraId != b.paraId || a.cellId != b.cellId ||
      a.frameId != b.frameId || a.height != b.height || a.y != b.y || a.hasInfo != b.hasInfo)
    return false;
  if (a.charFlags || b.charFlags) return false;
  return !a.hasInfo || SameLayout(a.info, b.info);
}

// Whether the line already holds the n characters and font ids from buffer index s.
bool HoldsText(const WindowState& s, const LineRecord& rec, int16_t start, int16_t n) {
  if (rec.length != n) return false;
  if (n == 0)
    return IsCompact(rec) && rec.lineFontId == (start < s.wrapLength ? s.wrapFontIds[start] : 0);
  if (!rec.text || !std::equal(rec.text, rec.text + n, s.wrapBuffer + start)) return false;
  if (!IsCompact(rec)) return std::equal(rec.fontIds, rec.fontIds + n, s.wrapFontIds + start);
  return std::all_of(s.wrapFontIds + start, s.wrapFontIds + start + n,
                     [&](int16_t id) { return id == rec.lineFontId; });
}

class LineWriter {
 public:
  LineWriter(WindowState* state, int16_t paraId) : s_(*state), state_(state), paraId_(paraId) {
    const Table<ParaFormat>& formats = s_.paraFormats;
    if (formats.items && paraId >= 0 && paraId < formats.count) para_ = formats.items[paraId];
  }
  void Write(int32_t line, const BrokenLine& broken, LineBlocks& blocks, bool lastOfParagraph);
  // Whether a gathered line's text block went to a written line.
  bool handedOn() const { return handedOn_; }

 private:
  void Height(int32_t line, LineRecord* rec, const BrokenLine& broken);

  WindowState& s_;
  WindowState* state_;
  int16_t paraId_;
  ParaFormat para_{};
  bool handedOn_ = false;
};

void LineWriter::Write(int32_t line, const BrokenLine& broken, LineBlocks& blocks,
                       bool lastOfParagraph) {
  LineRecord* rec = Line(state_, line);
  if (!rec) return;
  const int16_t n = broken.length;
  const int16_t s = broken.start;
  // A repaint of the cursor line alone stays so only while no other line changes.
  const bool watched = s_.repaintMode == kRepaintCursorLine && line != s_.curLine;
  const bool sameText = watched && HoldsText(s_, *rec, s, n);
  const LineLook before = watched ? LineLook::Of(*rec) : LineLook{};

  // Position within the paragraph frame, page layout's mark of a frame's first line first.
  if (rec->lineFlags & 0x1000) s_.wrapY = rec->lineY;
  if (s_.wrapY >= 0) rec->lineY = s_.wrapY;

  // Text and font ids, in the blocks TakeBlocks secured.
  const bool lengthChanged = rec->length != n || !rec->text;
  if (n == 0) {
    if (rec->text) sFree(rec->text);
    if (rec->fontIds) sFree(rec->fontIds);
    rec->text = nullptr;
    rec->fontIds = nullptr;
    rec->lineFontId = s < s_.wrapLength ? s_.wrapFontIds[s] : 0;
  } else {
    if (blocks.text) {
      if (rec->text) sFree(rec->text);
      rec->text = blocks.text;
      blocks.text = nullptr;
      if (blocks.donor) {
        // The line it came from keeps no text; it is emptied after the paragraph.
        blocks.donor->text = nullptr;
        blocks.donor->length = 0;
        LineLengthsChanged(state_, line);
        handedOn_ = true;
      }
    }
    if (blocks.compact) {
      if (rec->fontIds) sFree(rec->fontIds);
      rec->fontIds = nullptr;
      rec->lineFontId = s_.wrapFontIds[s];
    } else if (blocks.ids) {
      if (rec->fontIds) sFree(rec->fontIds);
      rec->fontIds = blocks.ids;
      blocks.ids = nullptr;
    }
    std::copy(s_.wrapBuffer + s, s_.wrapBuffer + s + n, rec->text);
    // The two bytes after the characters stay zero, so the text also reads as a string.
    rec->text[n] = 0;
    rec->text[n + 1] = 0;
    if (!blocks.compact) {
      std::copy(s_.wrapFontIds + s, s_.wrapFontIds + s + n, rec->fontIds);
      rec->fontIds[n] = rec->fontIds[n - 1];
    }
  }
  if (lengthChanged) {
    LineLengthsChanged(state_, line);
    rec->length = n;
    if (s_.repaintMode != kRepaintWindow && s_.repaintMode != kRepaintFlushed && !broken.endsPara)
      s_.repaintMode = kRepaintWindow;
  }
  rec->paraId = paraId_;
  rec->cellId = s_.wrapCellId;
  rec->paraFrameId = s_.wrapFrameId;

  // Flags: the text's own, then those that depend on the neighbours.
  uint32_t flags = broken.flags;
  if (s_.htmlTables && para_.auxId > 0 && IsParaKind3(state_, paraId_)) flags |= LF_NO_PARA_SPACING;
  const bool inFrame = s_.wrapFrameId != 0;
  if ((para_.flags & kPfTopBorder) && (flags & LF_BEGINS_PARAGRAPH) && !inFrame &&
      (line == 0 || !IsSameParaLayout(state_, line - 1, line)))
    flags |= LF_TOP_BORDER;
  if ((para_.flags & kPfBottomBorder) && (flags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK)) &&
      !inFrame) {
    // Within the paragraph the next line shares its layout; after its last line comes the
    // line after the paragraph's old lines (surplus old lines are emptied or removed).
    const int32_t next = lastOfParagraph ? s_.wrapLastLine + 1 : line + 1;
    if (next >= s_.lineCount || (lastOfParagraph && !IsSameParaLayout(state_, next, line)))
      flags |= LF_BOTTOM_BORDER;
  }
  rec->lineFlags = (rec->lineFlags & kLayoutMarks) | flags;

  // The layout record.
  const bool hadSectionBreak = rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_SECTION_BREAK);
  bool hasInfo = false;
  if (broken.needsInfo) {
    if (AllocLineInfo(state_, line)) {
      *rec->lineInfo = broken.info;
      rec->lineInfo->charFlags = nullptr;
      rec->lineInfo->charFlagCount = 0;
      hasInfo = true;
    } else {
      // The line goes on without its layout data.
      ReportError(state_, kMsgOutOfMemory, kTag);
    }
  } else {
    FreeLineInfo(state_, line);
  }
  const bool hasSectionBreak = hasInfo && (rec->lineInfo->lineInfoFlags & LI_SECTION_BREAK);
  if (hadSectionBreak != hasSectionBreak) {
    s_.sectionsDirty = 1;
    s_.hdrFtrLayoutDue = 1;
  }

  // Boxed runs: a pad before the first and after the last character of each.
  if (hasInfo && broken.boxed && n > 0 && AllocCharFlags(state_, line)) {
    uint8_t* marks = rec->lineInfo->charFlags;
    const int16_t count = std::min<int16_t>(rec->lineInfo->charFlagCount, n);
    auto boxed = [&](int16_t k) {
      const FontEntry* font = GeometryFont(&s_, rec->fontIds[k]);
      return font && (font->styleBits & CS_BOXED);
    };
    for (int16_t k = 0; k < count; ++k) {
      if (!boxed(k)) continue;
      if (k == 0 || !boxed(static_cast<int16_t>(k - 1))) marks[k] |= 0x01;
      if (k == count - 1 || !boxed(static_cast<int16_t>(k + 1))) marks[k] |= 0x02;
    }
  }

  // A paragraph frame holding one character grows to fit it.
  if (s_.wrapFrameId > 0 && n == 1 && s_.paraFrames.items && s_.wrapFrameId < s_.paraFrames.count &&
      s_.wrapFrameId <= s_.paraFrames.capacity) {
    ParaFrame& frame = s_.paraFrames.items[s_.wrapFrameId];
    if (!(frame.frameFlags & kParaFrameDrawingObject)) {
      const int w = MulDiv(broken.sx, 1440, ZoomedPxPerInchX(&s_));
      const int wanted = 2 * frame.textBoxMargin + w;
      if (frame.width < wanted) frame.width = Saturate16(wanted);
    }
  }

  CompactLineCfmt(state_, line);
  if (s_.printView) Height(line, rec, broken);
  if (watched && !(sameText && SameLook(before, LineLook::Of(*rec))))
    s_.repaintMode = kRepaintWindow;
}

// Print view: the line's height in printer pixels with its paragraph spacing.
void LineWriter::Height(int32_t line, LineRecord* rec, const BrokenLine& broken) {
  int h;
  if (broken.spacer > 0) {
    h = broken.spacer;
  } else {
    h = PrinterFontHeight(state_, rec, (rec->lineFlags & LF_ENDS_PARAGRAPH) != 0);
    int16_t before = 0, after = 0;
    GetParaSpacing(state_, line, Saturate16(h), &before, &after, 0);
    h += before + after;
  }
  const char b = broken.breakChar;
  const bool hdrFtrText = para_.flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER);
  if (rec->length == 1 && hdrFtrText && !s_.hdrFtrEditing && HasBreakMark(Line(state_, line - 1)) &&
      HasBreakMark(Line(state_, line + 1)))
    h = 0;
  if (b == kRowBreakChar || b == kPageHeaderChar || b == kPageFooterChar) h = 0;
  if (s_.pageMode) {
    if (b == kColumnBreakChar || b == kPageBreakChar)
      h = MulDiv(s_.markFont8Height, PrinterPxPerInchY(&s_), ZoomedPxPerInchY(&s_));
    if (rec->length == 1 && rec->text && rec->text[0] == kSectionBreakChar &&
        line + 1 < s_.lineCount) {
      const int16_t section = GetLineSection(state_, line + 1);
      const Table<SectionRecord>& sections = s_.sections;
      const bool newPage = sections.items && section >= 0 && section < sections.count &&
                           (sections.items[section].sectFlags & kSectionNewPage);
      if (!newPage) h = 0;
    }
  }
  const auto height = Saturate16(h);
  if (height != rec->lineHeight && s_.repaintMode < kRepaintWindow) s_.repaintMode = kRepaintWindow;
  rec->lineHeight = height;
  if (s_.wrapY >= 0) s_.wrapY = Saturate16(s_.wrapY + height);
}

// The line descriptions and blocks of one paragraph, kept from call to call so that each
// paragraph reuses their room instead of allocating it anew. A call made while another runs
// (a host answering an error box may rewrap) works in room of its own.
struct BreakScratch {
  std::vector<BrokenLine> lines;
  std::vector<LineBlocks> blocks;
  bool busy = false;
};

class ScratchUse {
 public:
  ScratchUse() : scratch_(shared_.busy ? own_ : shared_) {
    scratch_.busy = true;
    scratch_.lines.clear();
    scratch_.blocks.clear();
  }
  ~ScratchUse() { scratch_.busy = false; }
  ScratchUse(const ScratchUse&) = delete;
  ScratchUse& operator=(const ScratchUse&) = delete;
  std::vector<BrokenLine>& lines() { return scratch_.lines; }
  std::vector<LineBlocks>& blocks() { return scratch_.blocks; }

 private:
  static thread_local BreakScratch shared_;
  BreakScratch own_;
  BreakScratch& scratch_;
};

thread_local BreakScratch ScratchUse::shared_;

}  // namespace

int16_t WrapParseBuffer(WindowState* state, int32_t first) {
  if (!state) return 1;
  WindowState& s = *state;
  s.wrapOutLine = first - 1;
  if (!s.lineTable || !s.wrapBuffer || !s.wrapFontIds || first < 0 || first >= s.lineCount)
    return 1;
  // The buffer holds wrapCapacity + 3 entries; the old lines lie in the document.
  const auto length = static_cast<int16_t>(
      std::clamp<int32_t>(s.wrapLength, 0, std::max<int32_t>(s.wrapCapacity, 0) + 3));
  s.wrapLastLine = std::clamp<int32_t>(s.wrapLastLine, first - 1, s.lineCount - 1);
  if (length == 0) return 1;

  ScratchUse scratch;
  std::vector<BrokenLine>& lines = scratch.lines();
  // Room for lines of about 32 characters, so that a paragraph is broken without regrowing.
  lines.reserve(static_cast<size_t>(length) / 32 + 4);
  LineBreaker breaker(state, first, length);
  const int16_t savedLength = s.wrapLength;
  s.wrapLength = length;
  breaker.Run(lines);
  const auto needed = static_cast<int32_t>(lines.size());

  // The slots and blocks first: a paragraph that cannot have them keeps its old lines.
  const int32_t oldLast = s.wrapLastLine;
  if (!SecureLines(state, first, needed)) {
    s.wrapLength = savedLength;
    ReportError(state, kMsgMaxLineExceeded, kTag);
    s.wrapOutLine = s.wrapLastLine;
    return 1;
  }
  std::vector<LineBlocks>& blocks = scratch.blocks();
  if (!TakeBlocks(state, first, lines, blocks)) {
    // The allocator has told of it.
    const int32_t taken = s.wrapLastLine - oldLast;
    if (taken > 0) AdjustWrapLines(state, oldLast + 1 + taken, -taken);
    s.wrapLastLine = oldLast;
    s.wrapLength = savedLength;
    s.wrapOutLine = s.wrapLastLine;
    return 1;
  }

  const Table<ParaFormat>& formats = s.paraFormats;
  const int16_t count =
      std::min<int16_t>(formats.count, static_cast<int16_t>(formats.capacity + 1));
  const int16_t paraId = std::clamp<int16_t>(s.wrapParaId, 0, std::max<int16_t>(count - 1, 0));
  LineWriter writer(state, paraId);
  for (int32_t k = 0; k < needed; ++k) {
    writer.Write(first + k, lines[static_cast<size_t>(k)], blocks[static_cast<size_t>(k)],
                 k == needed - 1);
    s.wrapOutLine = first + k;
  }
  // A line whose text went on to a new line changed as much as one emptied with its text
  // still there, which widens a repaint of the cursor line alone.
  if (writer.handedOn() && s.repaintMode == kRepaintCursorLine) s.repaintMode = kRepaintWindow;
  FreeBlocks(blocks);
  s.wrapLength = savedLength;
  return 1;
}

}  // namespace kal
