// Searches for characters by their style: the runs of a style (merge fields are the runs of
// double-underlined text) and the nearest character with or without a style.
#include "core/editing/typing.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/fonts/font_records.h"
#include "kal.h"

using namespace kal;

namespace {

// Picture and object slots match only a mask that asks for them.
bool StyleMatches(uint16_t style, uint16_t mask, bool present) {
  // This comes before `present` is looked at, so a search for characters without bold does not
  // stop at a picture either.
  if ((style & CS_PICTURE) && !(mask & CS_PICTURE)) return false;
  return ((style & mask) != 0) == present;
}

bool CharMatches(WindowState* state, const LineRecord* rec, int16_t col, uint16_t mask,
                 bool present) {
  // A compact line has one font for all its characters, so `col` matters only when the line keeps
  // a font id for each character.
  const int16_t id = IsCompact(*rec) ? rec->lineFontId : rec->fontIds[col];
  return StyleMatches(FontStyle(state, id), mask, present);
}

}  // namespace

// Finds the first run having any style of the mask, at or after the given place, and returns its
// line, column and length. A run ends with its line, so text styled across two lines takes two
// calls. On 0 the caller's values are unchanged.
extern "C" int16_t KALLOCATESTYLE(HWND hwnd, int16_t mask, int32_t* line, uint16_t* col,
                                  int16_t* length) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !line || !col || !length) return 0;
  const uint16_t bits = static_cast<uint16_t>(mask);
  for (int32_t l = *line < 0 ? 0 : *line; l < state->lineCount; ++l) {
    const LineRecord* rec = Line(state, l);
    const int16_t n = LineLength(rec);
    const int16_t start = l == *line ? static_cast<int16_t>(*col) : int16_t{0};
    if (n == 0 || start >= n) continue;
    if (IsCompact(*rec)) {
      // One font for the whole line: it matches as a whole or not at all.
      if (!StyleMatches(FontStyle(state, rec->lineFontId), bits, true)) continue;
      *line = l;
      *col = static_cast<uint16_t>(start);
      *length = static_cast<int16_t>(n - start);
      return 1;
    }
    int16_t c = start;
    while (c < n && !CharMatches(state, rec, c, bits, true)) ++c;
    if (c == n) continue;
    // With the style on columns 3..6, a start at 0 gives column 3 and length 4, while a start at 5
    // gives the remaining two characters.
    int16_t end = c;
    while (end < n && CharMatches(state, rec, end, bits, true)) ++end;
    *line = l;
    *col = static_cast<uint16_t>(c);
    *length = static_cast<int16_t>(end - c);
    return 1;
  }
  return 0;
}

// The starting character itself is tested, so a caller stepping from match to match must move past
// the last one. On 0, `line` and `col` are unchanged.
extern "C" int16_t KALLOCATESTYLECHAR(HWND hwnd, int16_t mask, int16_t present, int32_t* line,
                                      int16_t* col, int16_t forward) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !line || !col || *line < 0 || *line >= state->lineCount) return 0;
  const uint16_t bits = static_cast<uint16_t>(mask);
  const bool want = present != 0;
  if (forward) {
    for (int32_t l = *line; l < state->lineCount; ++l) {
      const LineRecord* rec = Line(state, l);
      const int16_t n = LineLength(rec);
      for (int16_t c = l == *line ? (*col < 0 ? int16_t{0} : *col) : int16_t{0}; c < n; ++c) {
        if (!CharMatches(state, rec, c, bits, want)) continue;
        *line = l;
        *col = c;
        return 1;
      }
    }
    return 0;
  }
  for (int32_t l = *line; l >= 0; --l) {
    const LineRecord* rec = Line(state, l);
    const int16_t n = LineLength(rec);
    int16_t c = static_cast<int16_t>(n - 1);
    // A column past the end falls back to the line's last character. A negative one skips this
    // line, and the search goes on from the end of the line above.
    if (l == *line && *col < c) c = *col;
    for (; c >= 0; --c) {
      if (!CharMatches(state, rec, c, bits, want)) continue;
      *line = l;
      *col = c;
      return 1;
    }
  }
  return 0;
}
