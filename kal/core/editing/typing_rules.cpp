// The position tests of the editing keys and the small character stores they share.

#include "core/text/line_store.h"
#include "core/editing/typing.h"
#include "core/layout/geometry.h"

namespace kal {

namespace {

// The font of the character before the position: the previous column, or the last character
// of the nearest earlier line that has one; 0 when there is none.
int16_t FontBefore(WindowState* state, int32_t line, int16_t col) {
  if (col > 0) return CharFontIdAt(state, line, static_cast<int16_t>(col - 1));
  for (int32_t l = line - 1; l >= 0; --l) {
    const int16_t length = LineLength(Line(state, l));
    if (length > 0) return CharFontIdAt(state, l, static_cast<int16_t>(length - 1));
  }
  return 0;
}

// The font of the character after the position: the next column, or the first character of
// the nearest later line that has one; 0 when there is none.
int16_t FontAfter(WindowState* state, int32_t line, int16_t col) {
  if (col + 1 < LineLength(Line(state, line)))
    return CharFontIdAt(state, line, static_cast<int16_t>(col + 1));
  for (int32_t l = line + 1; l < state->lineCount; ++l)
    if (LineLength(Line(state, l)) > 0) return CharFontIdAt(state, l, 0);
  return 0;
}

}  // namespace

int16_t CharFontIdAt(WindowState* state, int32_t line, int16_t col) {
  const LineRecord* rec = Line(state, line);
  if (!rec || col < 0 || col >= rec->length) return 0;
  return rec->fontIds ? rec->fontIds[col] : rec->lineFontId;
}

uint16_t FontStyle(WindowState* state, int16_t fontId) {
  if (!state->fontTable.items || fontId < 0 || fontId >= state->fontTable.count) return 0;
  return state->fontTable.items[fontId].styleBits;
}

void SetCharFontIds(WindowState* state, int32_t line, int16_t col, int16_t count,
                    const int16_t* ids) {
  LineRecord* rec = Line(state, line);
  if (!rec || !ids || col < 0 || count <= 0 || col + count > rec->length) return;
  if (IsCompact(*rec)) {
    bool same = true;
    for (int16_t i = 0; i < count; ++i) same = same && ids[i] == rec->lineFontId;
    if (same) return;
    if (count == rec->length) {
      bool uniform = true;
      for (int16_t i = 1; i < count; ++i) uniform = uniform && ids[i] == ids[0];
      if (uniform) {
        rec->lineFontId = ids[0];
        return;
      }
    }
    ExpandLineCfmt(state, line);
  }
  if (!rec->fontIds) return;
  for (int16_t i = 0; i < count; ++i) rec->fontIds[col + i] = ids[i];
  CompactLineCfmt(state, line);
}

void PutCharAt(WindowState* state, int32_t line, int16_t col, char c, int16_t fontId) {
  LineRecord* rec = Line(state, line);
  if (!rec || !rec->text || col < 0 || col >= rec->length) return;
  rec->text[col] = c;
  SetCharFontIds(state, line, col, 1, &fontId);
}

int16_t IsLockedHdrFtrText(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec && state->pageMode && !state->hdrFtrEditing && IsHdrFtrText(state, rec) ? 1 : 0;
}

int16_t IsHdrFtrMarkerLine(WindowState* state, int32_t line) {
  return (LineInfoFlags(state, line) & (LI_PAGE_HEADER | LI_PAGE_FOOTER)) ? 1 : 0;
}

int16_t CanInsertAt(WindowState* state, int32_t line, int16_t col) {
  const LineRecord* rec = state ? Line(state, line) : nullptr;
  if (!rec || col < 0) return 0;
  if (col >= LineLength(rec)) return state->wordWrap ? 0 : 1;
  if (IsLockedHdrFtrText(state, line) || IsHdrFtrMarkerLine(state, line)) return 0;
  // Text goes in before a protected run, never inside it.
  if ((FontStyle(state, CharFontIdAt(state, line, col)) & CS_PROTECTED) &&
      (FontStyle(state, FontBefore(state, line, col)) & CS_PROTECTED))
    return 0;
  if (LineInfoFlags(rec) & LI_ROW_END) return 0;
  return 1;
}

int16_t IsDeleteBlocked(WindowState* state, int32_t line, int16_t col) {
  const LineRecord* rec = state ? Line(state, line) : nullptr;
  const int16_t length = LineLength(rec);
  if (!rec || col < 0 || col >= length) return 0;
  const LineRecord* next = Line(state, line + 1);
  const bool lastLine = line + 1 >= state->lineCount;
  const char c = rec->text[col];
  const bool lastChar = col == length - 1;
  const bool endsParagraph = (rec->lineFlags & LF_ENDS_PARAGRAPH) != 0;

  // Header and footer text outside their editing, and their marker lines.
  if (IsLockedHdrFtrText(state, line) || IsHdrFtrMarkerLine(state, line)) return 1;
  // The one-character line that closes a section's header or footer run.
  const LineRecord* previous = Line(state, line - 1);
  if (length == 1 && previous && IsHdrFtrText(state, previous) && !IsHdrFtrText(state, rec) &&
      (lastLine || (LineInfoFlags(next) & LI_SECTION_BREAK)))
    return 1;
  // Protected text, and a character between two protected ones.
  const uint16_t style = FontStyle(state, CharFontIdAt(state, line, col));
  const uint16_t before = FontStyle(state, FontBefore(state, line, col));
  const uint16_t after = FontStyle(state, FontAfter(state, line, col));
  if ((style & CS_PROTECTED) || ((before & CS_PROTECTED) && (after & CS_PROTECTED))) return 1;
  // Footnote marks; footnote text right after its mark that the text does not go on after.
  if (style & (CS_FOOTNOTE_MARK | CS_FOOTNOTE_MARK_REST)) return 1;
  if ((style & CS_FOOTNOTE_TEXT) && (before & CS_FOOTNOTE_MARK) && !(after & CS_FOOTNOTE_TEXT))
    return 1;
  // Table marks.
  if (c == state->cellEndChar || c == kRowBreakChar) return 1;
  // The paragraph end that closes a paragraph frame.
  if (rec->paraFrameId > 0 && c == state->paraEndChar &&
      (lastLine || !next || next->paraFrameId <= 0))
    return 1;
  // A paragraph end that would join the paragraph to a frame or a marker line.
  if (lastChar && endsParagraph && next &&
      ((next->paraFrameId > 0 && next->paraFrameId != rec->paraFrameId) ||
       (LineInfoFlags(next) & (LI_PAGE_HEADER | LI_PAGE_FOOTER))))
    return 1;
  // HTML tables: paragraphs of different kinds are not joined.
  if (state->htmlTables && col > 0 && lastChar && endsParagraph) {
    const ParaFormat* mine = ParaFormatOf(state, rec);
    const ParaFormat* theirs = ParaFormatOf(state, next);
    if (!next || (mine ? mine->auxId : 0) != (theirs ? theirs->auxId : 0)) return 1;
  }
  return 0;
}

}  // namespace kal
