// Columns and pixels: the character-width walk, the x of a column, the column under an x,
// the widths of tabs and of stretched spaces, and the hidden-style test.
#include <algorithm>

#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

constexpr int16_t kMaxWalkColumns = 300;  // a line holds at most 300 characters
constexpr int16_t kDefaultTabTwips = 720;


// The text x of the frame holding the line in page mode, else 0.
int16_t FrameTextLeft(WindowState* state, int32_t line) {
  if (!state->pageMode) return 0;
  const PageFrame* frame = LaidOutFrame(state, FrameOfLine(state, line));
  return frame ? frame->textXOffset : 0;
}

}  // namespace

// ---- The character-width walk ----

CharWidthWalk::CharWidthWalk(WindowState* state, int32_t line)
    : state_(state), line_(line), rec_(Line(state, line)), info_(rec_ ? rec_->lineInfo : nullptr) {
  // A compact line has its one font throughout; otherwise slot 0 until the first character.
  TakeFont(rec_ && IsCompact(*rec_) ? rec_->lineFontId : 0);
}

void CharWidthWalk::TakeFont(int16_t fontId) {
  if (fontId == fontId_) return;
  fontId_ = fontId;
  const FontEntry* font = GeometryFont(state_, fontId);
  widths_ = font ? font->widths : nullptr;
  hidden_ = font && (font->styleBits & CS_HIDDEN) && !state_->showHidden;
}

int16_t CharWidthWalk::LeftPad(int16_t col) const {
  if (!info_ || !info_->charFlags || col < 0 || col >= info_->charFlagCount) return 0;
  return (info_->charFlags[col] & kCharFlagBoxStart) ? state_->boxPadPix : 0;
}

int16_t CharWidthWalk::RightPad(int16_t col) const {
  if (!info_ || !info_->charFlags || col < 0 || col >= info_->charFlagCount) return 0;
  return (info_->charFlags[col] & kCharFlagBoxEnd) ? state_->boxPadPix : 0;
}

int16_t CharWidthWalk::GapBefore(int16_t col) const {
  if (!info_ || !(info_->lineInfoFlags & LI_FRAME_GAP) || col != info_->flowGapCol) return 0;
  return info_->flowGapWidth;
}

int16_t CharWidthWalk::Next(int16_t x) {
  const int16_t col = col_;
  if (col_ < 0x7FFF) ++col_;
  const bool inLine = rec_ && rec_->text && col >= 0 && col < rec_->length;
  if (inLine && rec_->fontIds) TakeFont(rec_->fontIds[col]);
  auto width = [this](uint8_t c) -> int16_t { return widths_ ? widths_[c] : 0; };
  // Past the end (virtual space) every column is a space of the last font.
  if (!inLine) return width(' ');
  const auto c = static_cast<uint8_t>(rec_->text[col]);
  if (c == 9) return TabWidth(state_, line_, tabIndex_++, x);
  if (c == ' ' && info_ && (info_->lineInfoFlags & LI_JUSTIFIED) && !hidden_)
    return Wrap16(JustifyExtra(state_, line_, spaceIndex_++) + width(' '));
  return Wrap16(width(c) + LeftPad(col) + RightPad(col));
}

// ---- Columns and pixels ----

int16_t ColToPix(WindowState* state, int16_t col, int32_t line, int16_t mode) {
  if (line < 0 || line >= state->lineCount) return 0;
  int x = LineTextStartX(state, line);
  const int16_t frameLeft = FrameTextLeft(state, line);
  // The window x of the line's start, frame offset included, like every other answer.
  if (col < 0) return Wrap16(x + frameLeft);
  CharWidthWalk walk(state, line);
  for (int16_t c = 0; c < col; ++c) {
    x += walk.GapBefore(c);
    x += walk.Next(Wrap16(x));
  }
  x += walk.GapBefore(col);
  const int16_t left = walk.LeftPad(col);
  if (mode == kColCentre) {
    const int16_t width = walk.Next(Wrap16(x));
    x += left + (width - left - walk.RightPad(col)) / 2;
  } else {
    x += left;
  }
  return Wrap16(x + frameLeft);
}

int16_t PixToCol(WindowState* state, int16_t x, int32_t line) {
  if (line < 0 || line >= state->lineCount) return 0;
  const LineRecord* rec = Line(state, line);
  const int16_t length = LineLength(rec);
  int remainder = x - LineTextStartX(state, line) - FrameTextLeft(state, line);
  const int16_t limit =
      state->wordWrap ? std::min<int16_t>(length, kMaxWalkColumns) : kMaxWalkColumns;
  CharWidthWalk walk(state, line);
  int measured = 0;  // from the line's text start, for the tabs
  int16_t reached = limit;
  for (int16_t c = 0; c < limit; ++c) {
    const int gap = walk.GapBefore(c);  // the flow gap counts with the column it precedes
    const int width = gap + walk.Next(Wrap16(measured + gap));
    measured += width;
    remainder -= width;
    if (remainder < 0) {
      reached = c;
      break;
    }
  }
  if (state->wordWrap) return reached < length ? reached : std::max<int16_t>(length - 1, 0);
  // Without word wrap the caret may stand in virtual space only on an empty line.
  if (length > 0 && reached > length) return length;
  return reached;
}

int16_t TabWidth(WindowState* state, int32_t line, int16_t tabIndex, int16_t x) {
  const LineRecord* rec = Line(state, line);
  const LineInfo* info = rec ? rec->lineInfo : nullptr;
  if (info && (info->lineInfoFlags & LI_TABS) && tabIndex >= 0 && tabIndex < info->tabCount &&
      tabIndex < kMaxLineTabs)
    return info->tabWidths[tabIndex];
  // The default grid of stops every defTabWidth twips; a width never set counts as the
  // default 720, so that the grid never divides by zero.
  const int16_t dpi = ZoomedPxPerInchX(state);
  const int step = state->defTabWidth > 0 ? state->defTabWidth : kDefaultTabTwips;
  const int twips = MulDiv(x + 1, 1440, dpi);
  const int stop = (twips / step + 1) * step;
  return Wrap16(MulDiv(stop, dpi, 1440) - x);
}

int16_t JustifyExtra(WindowState* state, int32_t line, int16_t spaceIndex) {
  const LineRecord* rec = Line(state, line);
  const LineInfo* info = rec ? rec->lineInfo : nullptr;
  if (!info || !(info->lineInfoFlags & LI_JUSTIFIED)) return 0;
  if (spaceIndex < info->justifyFirst || spaceIndex >= info->justifyEnd) return 0;
  const int16_t more = (spaceIndex - info->justifyFirst) < info->justifyRemainder ? 1 : 0;
  return Wrap16(info->justifyExtra + more);
}

int16_t IsHiddenStyle(WindowState* state, uint16_t style) {
  if ((style & CS_HIDDEN) && !state->showHidden) return 1;
  if ((style & CS_FOOTNOTE_TEXT) && !state->showFootnoteText) return 1;
  return 0;
}

}  // namespace kal
