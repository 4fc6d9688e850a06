// The font id in effect at the caret or the selection.
#include "format/charfmt/char_format.h"

#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "format/fonts/font_slots.h"

namespace kal {

namespace {

// An id with no font entry reads as style 0, so every style test on it fails and the id passes
// through unchanged.
uint16_t StyleOf(const WindowState* state, int16_t id) {
  const FontEntry* font = GeometryFont(state, id);
  return font ? font->styleBits : 0;
}

int16_t FieldOf(const WindowState* state, int16_t id) {
  const FontEntry* font = GeometryFont(state, id);
  return font ? font->fieldKind : 0;
}

// The font of the last character of the nearest non-empty line above `line`, 0 none.
int16_t LastFontAbove(WindowState* state, int32_t line) {
  for (int32_t l = line - 1; l >= 0; --l) {
    const LineRecord* rec = Line(state, l);
    if (rec && rec->length > 0)
      return GetCharFontId(state, l, static_cast<int16_t>(rec->length - 1));
  }
  return 0;
}

// The format the caret continues.
int16_t CaretFont(WindowState* state) {
  const int32_t line = state->curLine;
  const LineRecord* rec = Line(state, line);
  if (!rec) return 0;
  if (line > 0) {
    const bool beginsPara = rec->lineFlags & LF_BEGINS_PARAGRAPH;
    // True for a last line that holds a single character and ends its paragraph.
    const bool lastOneCharPara =
        line == state->lineCount - 1 && (rec->lineFlags & LF_ENDS_PARAGRAPH) && rec->length == 1;
    // An empty line looks upward at any column. Otherwise only column 0 does, on a wrapped
    // continuation line or that one-character last line; the start of an ordinary paragraph falls
    // through to its own first character.
    if (rec->length == 0 ||
        (state->curCol == 0 && !state->htmlTables && (!beginsPara || lastOneCharPara)))
      return LastFontAbove(state, line);
  }
  if (IsCompact(*rec)) return rec->lineFontId;
  if (state->curCol >= rec->length)
    return GetCharFontId(state, line, static_cast<int16_t>(rec->length - 1));
  // Text continues the character before the caret: at column 5 the font comes from column 4, at
  // column 0 from the line's first character.
  return GetCharFontId(state, line,
                       state->curCol > 0 ? static_cast<int16_t>(state->curCol - 1) : 0);
}

}  // namespace

int16_t GetEffectiveFontId(WindowState* state) {
  const bool charBlock = state->blockMode == 2;
  int16_t a;
  if (state->pendingFontId >= 0) {
    a = state->pendingFontId;
  } else if (charBlock) {
    const bool beginFirst = state->blockBeginLine < state->blockEndLine ||
                            (state->blockBeginLine == state->blockEndLine &&
                             state->blockBeginCol <= state->blockEndCol);
    a = beginFirst ? GetCharFontId(state, state->blockBeginLine, state->blockBeginCol)
                   : GetCharFontId(state, state->blockEndLine, state->blockEndCol);
  } else {
    a = CaretFont(state);
  }
  // Typed text never takes on a field, hidden, footnote or protected font the character at
  // the caret lacks.
  const int16_t k = GetCharFontId(state, state->curLine, state->curCol);
  const uint16_t ks = StyleOf(state, k);
  // Each test reads the style of `a` afresh, since an earlier one may have replaced it with `k`. A
  // character block keeps its field font.
  if (FieldOf(state, a) > 0 && !charBlock && FieldOf(state, k) == 0) a = k;
  if ((StyleOf(state, a) & CS_HIDDEN) && !state->showHidden && !(ks & CS_HIDDEN)) a = k;
  if ((StyleOf(state, a) & CS_FOOTNOTE_TEXT) && !state->showFootnoteText &&
      !(ks & CS_FOOTNOTE_TEXT))
    a = k;
  if ((StyleOf(state, a) & CS_PROTECTED) && !charBlock && !(ks & CS_PROTECTED)) a = k;
  // Footnote marks are refused even in a character block; when `k` is itself footnote material,
  // the default id 0 is used instead.
  if (StyleOf(state, a) & (CS_FOOTNOTE_MARK | CS_FOOTNOTE_MARK_REST)) {
    a = k;
    if (ks & (CS_FOOTNOTE_MARK | CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST)) a = 0;
  }
  // Tested last, so that a picture slot brought in through `k` also becomes 0.
  return (StyleOf(state, a) & CS_PICTURE) ? 0 : a;
}

}  // namespace kal
