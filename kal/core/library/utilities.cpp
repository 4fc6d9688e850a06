// Small shared routines: text searches, case conversion, number text, rounding, the page
// y conversion, the paragraph-end test, text measuring and the metafile-bits wrappers.
#include "core/library/utilities.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kal.h"
#include "core/text/line_store.h"
#include "core/window/window_state.h"

namespace kal {

namespace {

// Supplies small helpers that keep no state of their own: they work on the caller's buffers or
// read the window state passed in. The text searches report a miss as the length or limit they
// worked with, not as -1, except FindChar, which answers null. FindLineEndChar only picks the mark
// and leaves the walk over the lines to RangeHasLineEnding. WaitCursor works by lifetime: its
// destructor undoes what its constructor did.
int Length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

int FindIn(const char* data, char character, int count) {
  for (int i = 0; i < count; i++)
    if (data[i] == character) return i;
  // A miss is the count itself, so callers compare against it; a negative count searches nothing
  // and answers 0.
  return count < 0 ? 0 : count;
}

}  // namespace

int16_t FindSubstring(const char* text, const char* pattern) {
  int n = Length(text);
  int m = Length(pattern);
  if (!text || !pattern || n < m) return static_cast<int16_t>(n);
  // Positions where a match could still start are searched for the pattern's first
  // character (the text's terminator matches an empty pattern at its end).
  for (int pos = 0;;) {
    // Counts the starts that still leave room for the whole pattern. For "ab" in "xaab" there are
    // 3: the 'a' at 1 fails on its second character, pos becomes 2, one start is left and it
    // matches, so the answer is 2.
    int candidates = n - m - pos + 1;
    if (candidates <= 0) return static_cast<int16_t>(n);
    int k = FindIn(text + pos, pattern[0], candidates);
    if (k == candidates) return static_cast<int16_t>(n);
    pos += k;
    if (m <= 1 || std::memcmp(text + pos + 1, pattern + 1, static_cast<size_t>(m - 1)) == 0)
      return static_cast<int16_t>(pos);
    pos++;
  }
}

int16_t FindSubstringBack(const char* data, const char* pattern, int16_t end) {
  int m = Length(pattern);
  if (!data || !pattern || end < m) return end;
  // An empty pattern matches at once at `end`, the same answer as a miss.
  for (int i = end - m; i >= 0; i--)
    if (std::memcmp(data + i, pattern, static_cast<size_t>(m)) == 0) return static_cast<int16_t>(i);
  return end;
}

int16_t FindCharInRange(const char* data, char character, int16_t count) {
  if (!data) return count;
  return static_cast<int16_t>(FindIn(data, character, count));
}

char* FindChar(const char* text, char character) {
  if (!text) return nullptr;
  for (const char* p = text; *p; p++)
    if (*p == character) return const_cast<char*>(p);
  return nullptr;
}

char* StrLower(char* text) {
  if (!text) return text;
  for (char* p = text; *p; p++)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  return text;
}

char* StrUpper(char* text) {
  if (!text) return text;
  for (char* p = text; *p; p++)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return text;
}

char* RealToText(double value, int16_t decimals, char* buffer) {
  // No length is passed, so the buffer must have room: sign, 10 digits, point, 9 decimals and
  // terminator can take 22 bytes.
  if (!buffer) return buffer;
  char* out = buffer;
  *out = 0;
  // NaN would pass both comparisons below and has no defined conversion to an integer, so it
  // prints as zero.
  if (std::isnan(value)) value = 0;
  if (value < 0) {
    *out++ = '-';
    value = -value;
  }
  // The integer part is a 32-bit value; at most 9 decimals fit the fraction's 32 bits.
  if (value > 2147483647.0) value = 2147483647.0;
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  int64_t scale = 1;
  for (int i = 0; i < decimals; i++) scale *= 10;
  int64_t whole = static_cast<int32_t>(value);
  double scaled = (value - static_cast<double>(whole)) * static_cast<double>(scale);
  int64_t fraction = static_cast<int64_t>(scaled);
  if (scaled - static_cast<double>(fraction) >= 0.5) fraction++;
  // Rounding can fill the fraction: 1.996 with 2 decimals gives 99.6, rounded to 100, which
  // carries into the whole part as 2.00.
  if (fraction >= scale) {
    whole++;
    fraction = 0;
  }
  char digits[24];
  // A zero whole part prints no digit, as in ".25", while the point is written even with no
  // decimals, as in "3.".
  if (whole > 0) {
    wsprintf(digits, "%ld", static_cast<long>(whole));
    lstrcpy(out, digits);
    out += lstrlen(digits);
  }
  *out++ = '.';
  // The fraction, padded with zeros on the left to `decimals` digits.
  for (int i = decimals - 1; i >= 0; i--) {
    out[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out[decimals] = 0;
  return buffer;
}

int16_t RoundToMultiple(int16_t value, int16_t step) {
  if (step == 0) return value;
  int magnitude = std::abs(static_cast<int>(value));
  // Rounds the magnitude and restores the sign afterwards, so both sides of zero mirror: with step
  // 4, 6 gives 4 * (8 / 4) = 8 and -6 gives -8.
  int rounded = step * ((magnitude + step / 2) / step);
  return static_cast<int16_t>(value < 0 ? -rounded : rounded);
}

int16_t SwapShorts(int16_t* a, int16_t* b) {
  if (!a || !b) return 0;
  int16_t t = *a;
  *a = *b;
  *b = t;
  return 1;
}

int16_t IsWindowBreakChar(const WindowState* state, char c) {
  // A zero ends the list, so c = 0 is never a break character.
  for (char b : state->breakChars) {
    if (b == 0) break;
    if (b == c) return 1;
  }
  return 0;
}

int16_t RangeHasLineEnding(WindowState* state, int32_t firstLine, int32_t lastLine,
                           int16_t lastCol, char mark) {
  if (!state) return 0;
  if (state->blockMode == 0) return 1;
  if (firstLine < 0) firstLine = 0;
  // A last line past the document's end counts the lines up to the end whole.
  bool lastExists = lastLine <= state->lineCount - 1;
  if (!lastExists) lastLine = state->lineCount - 1;
  for (int32_t l = firstLine; l <= lastLine; l++) {
    const LineRecord* rec = Line(state, l);
    if (!rec || !rec->text || rec->length <= 0) continue;
    // The last line counts only up to the last column.
    int len = rec->length;
    if (l == lastLine && lastExists && lastCol < len) len = lastCol;
    // Tests just the last character counted: with lastCol 4 on a 10-character last line that is
    // text[3], and lastCol 0 leaves the line out.
    if (len > 0 && rec->text[len - 1] == mark) return 1;
  }
  return 0;
}

int16_t FindLineEndChar(WindowState* state, int32_t firstLine, int32_t lastLine, int16_t lastCol) {
  if (!state) return 0;
  const char paraEnd = state->paraEndChar ? state->paraEndChar : kParaEndChar;
  return RangeHasLineEnding(state, firstLine, lastLine, lastCol, paraEnd);
}

int16_t ToPageTwipsY(WindowState* state, int16_t y) {
  if (!state) return y;
  int value = y;
  int bottom = state->screenPxPerInchY > 0
                   ? MulDiv(state->firstPageBottom, 1440, state->screenPxPerInchY)
                   : 0;
  // A y below the first page is counted from that page's bottom: 960 pixels at 96 per inch are
  // 14400 twips, so 15000 becomes 600.
  if (value > bottom) value -= bottom;
  if (state->pageBorderShown) {
    int top = state->printerPxPerInchY > 0
                  ? MulDiv(state->pageTextTop, 1440, state->printerPxPerInchY)
                  : 0;
    return static_cast<int16_t>(value - top);
  }
  if (state->hdrFtrMode) return static_cast<int16_t>(value);
  int16_t section = KALGETPAGESECT(state->hWnd, state->curPage);
  const SectionRecord* sections = state->sections.items;
  if (sections && section >= 0 && section < kMaxSections &&
      (section < state->sections.capacity || section < state->sections.count))
    value += static_cast<int>(sections[section].topMargin * 1440.0f);
  return static_cast<int16_t>(value);
}

int16_t TextWidth(HDC hdc, const char* text, int16_t length) {
  if (!text || length <= 0) return 0;
  return static_cast<int16_t>(LOWORD(GetTextExtent(hdc, text, length)));
}

HMETAFILE SetMetaBits(HGLOBAL bits) { return SetMetaFileBits(bits); }

HGLOBAL GetMetaBits(HMETAFILE metafile) { return GetMetaFileBits(metafile); }

WaitCursor::WaitCursor(const WindowState* state) {
  if (!(state->flags & 0x200) && !!state->waitCursor) {
    previous_ = SetCursor(state->waitCursor);
    set_ = true;
  }
}

WaitCursor::~WaitCursor() {
  // set_ is kept apart from previous_ because SetCursor answers null when there was no cursor, and
  // that state has to come back too.
  if (set_) SetCursor(previous_);
}

}  // namespace kal
