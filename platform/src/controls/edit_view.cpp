// How an edit control's text lies in its window: lines, scrolling, the caret, the
// scroll-bar thumbs and hit testing.
#include <algorithm>

#include "controls/control_classes.h"
#include "controls/edit_state.h"
#include "controls/text_metrics.h"

namespace platform::controls {

namespace {

// Windows' default tab spacing: 32 dialog units, 8 average characters.
constexpr int kDefaultTabUnits = 32;

// The next tab stop right of x: the stops EM_SETTABSTOPS gave (one value is an interval),
// then every 32 dialog units.
int TabStopAfter(const EditState& st, int x) {
  // Stops are in quarters of the average character width: with a width of 7, the default 32 units
  // make 56 pixels. The minimum of 1 covers a font that reports no width.
  const int unit = std::max(1, MeasureFont(st.font).averageWidth);
  auto pixels = [&](int du) { return du * unit / 4; };
  if (st.tabStops.size() > 1) {
    for (int du : st.tabStops)
      if (pixels(du) > x) return pixels(du);
  }
  // Past the last of several stops the default grid applies, counted from the start of the line
  // and not from that stop.
  int interval = st.tabStops.size() == 1 ? st.tabStops[0] : kDefaultTabUnits;
  int step = std::max(1, pixels(interval));
  // The result is always right of x, so a tab has some width even on a stop: with a step of 56,
  // both 56 and 60 go to 112.
  return (x / step + 1) * step;
}

int RectWidth(const RECT& r) { return std::max(0, r.right - r.left); }
int RectHeight(const RECT& r) { return std::max(0, r.bottom - r.top); }

}  // namespace

std::shared_ptr<EditState> EditStateOf(HWND hwnd) {
  return FindStateOf<EditState>(hwnd, kStateOffset);
}

LONG_PTR EditStyle(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }

int LineHeight(const EditState& st) { return std::max(1, MeasureFont(st.font).height); }

// Text between tabs is measured as whole runs, and each tab then moves x to its stop. The pointer
// must be the start of a line, because the stops count from there.
int MeasureLine(const EditState& st, const char* line, size_t count) {
  // A password edit shows (and so measures) one password character for each.
  if (st.passwordChar && !st.multiline)
    return static_cast<int>(count) * TextWidth(st.font, &st.passwordChar, 1);
  int x = 0;
  size_t run = 0;  // characters since the last tab
  for (size_t i = 0; i < count; ++i) {
    if (line[i] == '\t' && st.multiline) {
      x += TextWidth(st.font, line + i - run, run);
      run = 0;
      x = TabStopAfter(st, x);
    } else {
      ++run;
    }
  }
  return x + TextWidth(st.font, line + count - run, run);
}

void Relayout(HWND hwnd, EditState& st) {
  if (!st.formatRectSet) GetClientRect(hwnd, &st.formatRect);
  const bool wraps = st.multiline && !(EditStyle(hwnd) & ES_AUTOHSCROLL);
  // A width of 0 tells Build not to wrap, which is how single-line and horizontally scrolling
  // edits keep their lines whole.
  const int wrapWidth = wraps ? RectWidth(st.formatRect) : 0;
  st.layout.Build(st.text.text(), st.multiline, wrapWidth,
                  [&st](const char* line, size_t count) { return MeasureLine(st, line, count); });
  // The new layout may have fewer lines than the old one. Build leaves at least one, so the
  // subtraction can't wrap around.
  if (st.topLine >= st.layout.Count()) st.topLine = st.layout.Count() - 1;
  if (wraps) st.xOffset = 0;
}

size_t VisibleLines(const EditState& st) {
  // A line only partly visible at the bottom isn't counted, but the answer is at least 1 so that
  // paging and scrolling still advance.
  return static_cast<size_t>(std::max(1, RectHeight(st.formatRect) / LineHeight(st)));
}

int XOfPosition(const EditState& st, size_t pos) {
  const EditLine& line = st.layout.Line(st.layout.LineOf(pos));
  size_t count = std::min(pos, line.start + line.length) - line.start;
  return MeasureLine(st, st.text.text().data() + line.start, count);
}

size_t PositionInLine(const EditState& st, size_t lineIndex, int x) {
  const EditLine& line = st.layout.Line(std::min(lineIndex, st.layout.Count() - 1));
  const char* chars = st.text.text().data() + line.start;
  // The boundary nearest to x.
  int previous = 0;
  for (size_t k = 1; k <= line.length; ++k) {
    int w = MeasureLine(st, chars, k);
    // The boundary changes at the middle of a character: for one spanning 10 to 17, an x of 13
    // gives the position before it and 14 the one after.
    if (x < (previous + w + 1) / 2) return line.start + k - 1;
    previous = w;
  }
  // A line that wraps after a blank ends before it, so the caret stays on that line.
  if (line.soft && line.length > 0 && chars[line.length - 1] == ' ')
    return line.start + line.length - 1;
  return line.start + line.length;
}

size_t PositionAt(const EditState& st, POINT p) {
  size_t lineIndex = 0;
  if (st.multiline) {
    // Division truncates towards zero, so a point just above the rectangle would otherwise count
    // as row 0; -1 lets a drag reach the line above.
    int row = p.y < st.formatRect.top ? -1 : (p.y - st.formatRect.top) / LineHeight(st);
    long long want = static_cast<long long>(st.topLine) + row;
    lineIndex = static_cast<size_t>(
        std::clamp<long long>(want, 0, static_cast<long long>(st.layout.Count()) - 1));
  }
  // This undoes the shift PlaceCaret applies, so a click and the caret agree on where a character
  // is.
  return PositionInLine(st, lineIndex, p.x - st.formatRect.left + st.xOffset);
}

void PlaceCaret(HWND, EditState& st) {
  // The system caret is shared between windows, so an edit without the focus must not move it.
  if (!st.focus) return;
  size_t line = st.layout.LineOf(st.text.caret());
  int x = st.formatRect.left + XOfPosition(st, st.text.caret()) - st.xOffset;
  int y = st.formatRect.top;
  // The minimum keeps the unsigned subtraction from wrapping when the caret's line lies above the
  // first one shown.
  if (st.multiline) y += static_cast<int>(line - std::min(line, st.topLine)) * LineHeight(st);
  SetCaretPos(x, y);
}

// Windows 3.1 edit scroll bars run from 0 to 100 and show the proportion scrolled.
int VerticalThumb(const EditState& st) {
  size_t last = st.layout.Count() > 1 ? st.layout.Count() - 1 : 0;
  return last ? static_cast<int>(st.topLine * 100 / last) : 0;
}

void UpdateScrollThumbs(HWND hwnd, EditState& st) {
  LONG_PTR style = EditStyle(hwnd);
  if (style & WS_VSCROLL) SetScrollPos(hwnd, SB_VERT, VerticalThumb(st), st.redraw);
  if (style & WS_HSCROLL) {
    int widest = 0;
    // The widest line is found by measuring all of them, a cost paid only by edits with a
    // horizontal scroll bar.
    for (size_t i = 0; i < st.layout.Count(); ++i) {
      const EditLine& l = st.layout.Line(i);
      widest = std::max(widest, MeasureLine(st, st.text.text().data() + l.start, l.length));
    }
    // The range is kept at 1 or more to avoid dividing by zero when everything fits. ScrollBy can
    // move past the widest line, hence the cap at 100.
    int room = std::max(1, widest - RectWidth(st.formatRect));
    SetScrollPos(hwnd, SB_HORZ, std::min(100, st.xOffset * 100 / room), st.redraw);
  }
}

// Scrolling is settled first, because PlaceCaret and the thumbs both work from topLine and
// xOffset. The layout must already match the text.
void ShowCaretPosition(HWND hwnd, EditState& st) {
  const size_t line = st.layout.LineOf(st.text.caret());
  if (st.multiline) {
    const size_t shown = VisibleLines(st);
    if (line < st.topLine) st.topLine = line;
    if (line >= st.topLine + shown) st.topLine = line - shown + 1;
  }
  const bool wraps = st.multiline && !(EditStyle(hwnd) & ES_AUTOHSCROLL);
  if (!wraps) {
    const int x = XOfPosition(st, st.text.caret());
    const int width = RectWidth(st.formatRect);
    // The view moves sideways only when the caret leaves it, and then just to the nearer edge.
    if (x < st.xOffset) st.xOffset = x;
    if (x > st.xOffset + width) st.xOffset = x - width;
  }
  PlaceCaret(hwnd, st);
  UpdateScrollThumbs(hwnd, st);
}

void ScrollBy(HWND hwnd, EditState& st, long long lines, long long chars) {
  long long last = static_cast<long long>(st.layout.Count()) - 1;
  // The last line may scroll all the way to the top. The selection is untouched, so the caret can
  // end up out of view.
  st.topLine =
      static_cast<size_t>(std::clamp(static_cast<long long>(st.topLine) + lines, 0LL, last));
  // Without this style a multi-line edit wraps and has nothing to the side, so the character count
  // is ignored.
  if (EditStyle(hwnd) & ES_AUTOHSCROLL) {
    long long x = st.xOffset + chars * MeasureFont(st.font).averageWidth;
    st.xOffset = static_cast<int>(std::clamp(x, 0LL, 0x7FFFLL));
  }
  PlaceCaret(hwnd, st);
  UpdateScrollThumbs(hwnd, st);
  Redraw(hwnd, st);
}

void Redraw(HWND hwnd, EditState& st) {
  if (st.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

std::string ReadableText(const EditState& st) {
  // Each soft break adds three characters, so positions in this text don't match those of the
  // selection or the layout.
  return st.fmtLines && st.multiline ? st.layout.WithSoftBreaks(st.text.text()) : st.text.text();
}

}  // namespace platform::controls
