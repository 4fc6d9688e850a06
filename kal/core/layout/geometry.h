// The control's measuring layer: where a column of a line lies in pixels and which column
// lies under an x, where a line lies and which line lies under a point (normal layout and
// page frames), how tall a line is with its paragraph spacing, and the widths of tabs and
// stretched spaces. Nothing here changes the window's state.
//
// Lines are i32, columns and pixels i16. Outside page mode the answers come from the
// screen-line tables the last paint filled.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// ---- Columns and pixels ----

// Mode of ColToPix: the centre of the character; any other value gives its left edge.
constexpr int16_t kColCentre = 1;

// Window x of the column's character (left edge, or centre with mode 1); 0 for a line at or
// beyond the end.
int16_t ColToPix(WindowState* state, int16_t col, int32_t line, int16_t mode);
// The column under window x; 0 for a line outside the document.
int16_t PixToCol(WindowState* state, int16_t x, int32_t line);
// Pixels from x to the end of the line's tab number `tabIndex`.
int16_t TabWidth(WindowState* state, int32_t line, int16_t tabIndex, int16_t x);
// Extra pixels of the line's stretched space number `spaceIndex`.
int16_t JustifyExtra(WindowState* state, int32_t line, int16_t spaceIndex);
// 1 when characters of that style are not shown in the current view.
int16_t IsHiddenStyle(WindowState* state, uint16_t style);

// ---- Lines on the screen ----

// Window y of the line's top; line -1: the bottom of the visible text.
int16_t LineToPix(WindowState* state, int32_t line);
// y of the line's top.
int16_t ScreenLineY(WindowState* state, int32_t line);
// x offset at which the line's text starts, 0 when the line is not on screen.
int16_t LineTextStartX(WindowState* state, int32_t line);
// The line's font height as painted, 0 when the line is not on screen.
int16_t ScreenLineTextHeight(WindowState* state, int32_t line);
// The line under the point.
int32_t PagePixToLine(WindowState* state, int16_t x, int16_t y);
// The page frame holding the line: 0 outside page mode, -1 when none holds it.
int16_t FrameOfLine(WindowState* state, int32_t line);

// ---- Heights and spacing ----

// Screen height of the line with its paragraph spacing.
int16_t LineHeightPix(WindowState* state, int32_t line);
// Height in pixels of the line's fonts; its ascent and leading through the pointers that
// are given.
int16_t LineMetrics(WindowState* state, int32_t line, int16_t* ascent, int16_t* leading);
// The space before and after the line (screen 1: screen pixels, 0: printer pixels) for a
// line of that height (0: measured); 1.
int16_t GetParaSpacing(WindowState* state, int32_t line, int16_t height, int16_t* before,
                       int16_t* after, int16_t screen);

// ---- What the measuring files share ----

// The resolutions the conversions divide by. A resolution that was never set (0) falls back
// to the unzoomed screen's, then to 96, so that no conversion divides by zero.
int16_t ZoomedPxPerInchX(const WindowState* state);
int16_t ZoomedPxPerInchY(const WindowState* state);
int16_t PrinterPxPerInchY(const WindowState* state);

// The font slot a character's id names; slot 0 for an id outside the table; null when the
// window has no slots.
const FontEntry* GeometryFont(const WindowState* state, int16_t fontId);
// Whether a font id names a picture slot; false for an id outside the table.
bool IsPictureSlot(const WindowState* state, int16_t fontId);
// The paragraph format of a line, null when the line or its format does not exist.
const ParaFormat* LineParaFormat(const WindowState* state, int32_t line);
// The paragraph format with that id, null outside the table.
const ParaFormat* ParaFormatOf(const WindowState* state, int16_t paraId);
// The paragraph format of a line record, null for a null record or a format that does not exist.
const ParaFormat* ParaFormatOf(const WindowState* state, const LineRecord* rec);
// Text of a page header or page footer (by its paragraph's kind bits); false for a line that
// does not exist.
bool IsHdrFtrText(const WindowState* state, const LineRecord* rec);
bool IsHdrFtrText(const WindowState* state, int32_t line);
// The line height of font slot 0 (the height of an empty view).
int16_t DefaultLineHeight(const WindowState* state);
// The page frame at an index of the laid-out frames, null outside them.
const PageFrame* LaidOutFrame(const WindowState* state, int16_t index);

// The character-width walk that ColToPix, PixToCol and the line-extent measure share: the
// columns of a line are measured one after the other from column 0, with the line's font
// ids, the running tab index and the running index of stretched spaces.
class CharWidthWalk {
 public:
  CharWidthWalk(WindowState* state, int32_t line);
  // Measures the next column (0, 1, 2 ... in order). `x` is the x reached so far, for a tab.
  // Box pads are included.
  int16_t Next(int16_t x);
  // The column the next call measures.
  int16_t col() const { return col_; }
  // Box pads of a column of the line (its character flags 0x01 and 0x02).
  int16_t LeftPad(int16_t col) const;
  int16_t RightPad(int16_t col) const;
  // Pixels of the flow gap that lies before the column's character, 0 for other columns.
  int16_t GapBefore(int16_t col) const;

 private:
  void TakeFont(int16_t fontId);

  WindowState* state_;
  int32_t line_;
  const LineRecord* rec_;
  const LineInfo* info_;
  int16_t col_ = 0;
  int16_t tabIndex_ = 0;
  int16_t spaceIndex_ = 0;
  int16_t fontId_ = -1;
  const int16_t* widths_ = nullptr;
  bool hidden_ = false;
};

}  // namespace kal
