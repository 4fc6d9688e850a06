// The mapping of font ids over the selection, and the mappings of the format changes.
#include <algorithm>

#include "core/blocks/block_delete.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/editing/undo.h"
#include "format/charfmt/char_format.h"
#include "format/fonts/font_internal.h"

namespace kal {

namespace {

// The slot with the format of `id` changed by `change`; the character keeps its id when no
// slot can be had (or the id names no slot).
template <typename Change>
int16_t MapWith(WindowState* state, int16_t id, Change change) {
  const FontEntry* current = SlotOf(state, id);
  if (!current) return id;
  FontEntry f = *current;
  change(f);
  int16_t answer =
      FindOrAddFont(state, state->hDC, id, f.face, f.pointSize, f.styleBits, f.textColor, f.bkColor,
                    f.fieldKind, f.charAuxId, f.aux1Id, f.charStyleId, f.paraStyleId);
  return answer < 0 ? id : answer;
}

// Maps the line's characters from `from` up to (not including) `to`, clipped to its length.
void MapColumns(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2, intptr_t v3,
                intptr_t v4, int32_t line, int16_t from, int16_t to) {
  LineRecord* rec = Line(state, line);
  if (!rec || rec->length <= 0) return;
  from = std::max<int16_t>(from, 0);
  to = std::min<int16_t>(to, rec->length);
  if (from >= to) return;
  if (IsCompact(*rec) && from == 0 && to == rec->length) {
    rec->lineFontId = mapping(state, rec->lineFontId, v1, v2, v3, v4, line);
    return;
  }
  if (!GetLineCfmtArray(state, line)) return;
  for (int16_t c = from; c < to; ++c) {
    // A mapping may reclaim slots and rewrite the array: read it afresh every time.
    rec = Line(state, line);
    if (!rec || !rec->fontIds || c >= rec->length) break;
    int16_t mapped = mapping(state, rec->fontIds[c], v1, v2, v3, v4, line);
    rec = Line(state, line);
    if (!rec || !rec->fontIds || c >= rec->length) break;
    rec->fontIds[c] = mapped;
  }
  ReleaseLineCfmtArray(state, line);
}

// Maps a whole line: a compact line's single id once (an empty line's too, since typing
// into it takes that id), else every character.
void MapWholeLine(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2, intptr_t v3,
                  intptr_t v4, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return;
  if (IsCompact(*rec)) {
    rec->lineFontId = mapping(state, rec->lineFontId, v1, v2, v3, v4, line);
    return;
  }
  MapColumns(state, mapping, v1, v2, v3, v4, line, 0, rec->length);
}

}  // namespace

int16_t ApplyToSelectionFormats(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2,
                                intptr_t v3, intptr_t v4, int16_t repaint) {
  if (!state || !mapping) return 0;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (state->blockMode == 1)
    return ApplyToLineBlockFormats(state, mapping, v1, v2, v3, v4, repaint);
  if (state->blockMode == 2)
    return ApplyToCharBlockFormats(state, mapping, v1, v2, v3, v4, repaint);
  // No selection: the format goes to the next typed character.
  state->pendingFontId = mapping(state, GetEffectiveFontId(state), v1, v2, v3, v4, state->curLine);
  return 1;
}

int16_t ApplyToLineBlockFormats(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2,
                                intptr_t v3, intptr_t v4, int16_t repaint) {
  if (!NormalizeBlock(state) || state->blockMode != 1) return 1;
  const int32_t first = state->blockBeginLine;
  const int32_t last = state->blockEndLine;
  SaveUndo(state, first, 0, last, static_cast<int16_t>(LineLength(state, last) - 1), 'F');
  for (int32_t l = first; l <= last && l < state->lineCount; ++l)
    MapWholeLine(state, mapping, v1, v2, v3, v4, l);
  if (repaint) PaintWindow(state);
  return 1;
}

int16_t ApplyToCharBlockFormats(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2,
                                intptr_t v3, intptr_t v4, int16_t repaint) {
  if (!NormalizeBlock(state) || state->blockMode != 2) return 1;
  const int32_t first = state->blockBeginLine;
  const int32_t last = state->blockEndLine;
  const int16_t beginCol = state->blockBeginCol;
  const int16_t endCol = state->blockEndCol;
  SaveUndo(state, first, beginCol, last, static_cast<int16_t>(endCol - 1), 'F');
  if (first == last) {
    MapColumns(state, mapping, v1, v2, v3, v4, first, beginCol, endCol);
  } else {
    MapColumns(state, mapping, v1, v2, v3, v4, first, beginCol, LineLength(state, first));
    MapColumns(state, mapping, v1, v2, v3, v4, last, 0, endCol);
    for (int32_t l = first + 1; l < last && l < state->lineCount; ++l)
      MapWholeLine(state, mapping, v1, v2, v3, v4, l);
  }
  if (repaint) PaintWindow(state);
  return 1;
}

int16_t MapStyleBits(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t v3, intptr_t,
                     int32_t) {
  // The picture bit is never set or cleared by a style change.
  const uint16_t bits = static_cast<uint16_t>(v1) & static_cast<uint16_t>(~CS_PICTURE);
  const bool on = v3 != 0;
  auto change = [&](FontEntry& f) {
    uint16_t s =
        on ? static_cast<uint16_t>(f.styleBits | bits) : static_cast<uint16_t>(f.styleBits & ~bits);
    // Superscript and subscript exclude each other.
    if (on && (bits & CS_SUPERSCRIPT)) s = static_cast<uint16_t>(s & ~CS_SUBSCRIPT);
    if (on && (bits & CS_SUBSCRIPT)) s = static_cast<uint16_t>(s & ~CS_SUPERSCRIPT);
    f.styleBits = s;
  };
  const FontEntry* current = SlotOf(state, id);
  if (current && current->inUse && IsPictureSlot(*current)) {
    // A picture or object takes the bits in place and keeps its id.
    change(state->fontTable.items[id]);
    return id;
  }
  return MapWith(state, id, change);
}

int16_t MapFace(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                int32_t) {
  const char* face = reinterpret_cast<const char*>(v1);
  if (!face) return id;
  return MapWith(state, id, [&](FontEntry& f) { CopyFaceName(f.face, face); });
}

int16_t MapPointSize(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                     int32_t) {
  return MapWith(state, id, [&](FontEntry& f) { f.pointSize = static_cast<int16_t>(v1); });
}

int16_t MapTextColor(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                     int32_t) {
  return MapWith(state, id, [&](FontEntry& f) { f.textColor = static_cast<COLORREF>(v1); });
}

int16_t MapBkColor(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                   int32_t) {
  return MapWith(state, id, [&](FontEntry& f) { f.bkColor = static_cast<COLORREF>(v1); });
}

int16_t MapCharAuxId(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                     int32_t) {
  return MapWith(state, id, [&](FontEntry& f) { f.charAuxId = static_cast<int16_t>(v1); });
}

int16_t MapFieldKind(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                     int32_t) {
  return MapWith(state, id, [&](FontEntry& f) { f.fieldKind = static_cast<int16_t>(v1); });
}

StyleItem* EditedStyleItem(WindowState* state) {
  if (!state || state->editStyleItem < 0) return nullptr;
  Table<StyleItem>& t = state->styleItems;
  if (!t.items || state->editStyleItem >= t.count || state->editStyleItem >= t.capacity)
    return nullptr;
  return &t.items[state->editStyleItem];
}

}  // namespace kal
