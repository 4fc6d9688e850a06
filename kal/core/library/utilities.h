// Small routines shared by several areas: text searches, case conversion, number formatting,
// rounding, a page-coordinate conversion, a paragraph-end test, text measuring and the
// metafile-bits wrappers.
#pragma once

#include <cstdint>

#include "windows.h"

namespace kal {

struct WindowState;

// Index of the first occurrence of `pattern` in `text`, or the length of `text`.
int16_t FindSubstring(const char* text, const char* pattern);
// Index of the last occurrence of `pattern` ending at or before `end` of `data`, or `end`.
int16_t FindSubstringBack(const char* data, const char* pattern, int16_t end);
// Index of the first `character` among the first `count` bytes, or `count`.
int16_t FindCharInRange(const char* data, char character, int16_t count);
// The first `character` in the zero-terminated text, or null.
char* FindChar(const char* text, char character);
// Lower or raise A..Z / a..z in place; answer the text.
char* StrLower(char* text);
char* StrUpper(char* text);
// Writes `value` with `decimals` decimals ("-1.50", ".25") into `buffer`; answers it.
char* RealToText(double value, int16_t decimals, char* buffer);
// The multiple of `step` nearest to `value`, halves away from zero.
int16_t RoundToMultiple(int16_t value, int16_t step);
// Exchanges the two values; answers 1.
int16_t SwapShorts(int16_t* a, int16_t* b);
// 1 when no selection block exists or a line of first..last (the last only up to `lastCol`)
// ends with the paragraph-end character; else 0.
int16_t FindLineEndChar(WindowState* state, int32_t firstLine, int32_t lastLine, int16_t lastCol);
// The same test with another character ending the line.
int16_t RangeHasLineEnding(WindowState* state, int32_t firstLine, int32_t lastLine,
                           int16_t lastCol, char mark);
// 1 when c is one of the window's break characters (breakChars: page, section, column and
// row breaks, page header and footer).
int16_t IsWindowBreakChar(const WindowState* state, char c);
// A y in twips on the page view as a y relative to the current page's text.
int16_t ToPageTwipsY(WindowState* state, int16_t y);
// Width in logical units of `length` characters of `text` on `hdc`.
int16_t TextWidth(HDC hdc, const char* text, int16_t length);
// The metafile made of the bits in `bits`; the memory block of a metafile's bits.
HMETAFILE SetMetaBits(HGLOBAL bits);
HGLOBAL GetMetaBits(HMETAFILE metafile);

// The wait cursor while a long operation runs, unless window flag 0x200 is set; the cursor
// before it comes back when the object goes.
class WaitCursor {
 public:
  explicit WaitCursor(const WindowState* state);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_{};
  bool set_ = false;
};

}  // namespace kal
