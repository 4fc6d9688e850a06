// Reclaiming slots of a full font table: equal font slots are merged into the lowest one and
// slots that nothing uses are freed. Every font id the window holds is rewritten or counted
// as used, so that no text, undo entry or pending format is left naming a freed or reused slot.
#include <cstring>
#include <vector>

#include "core/text/line_store.h"
#include "core/render/paint_cache.h"
#include "format/fonts/font_internal.h"

namespace kal {

namespace {

struct Remap {
  std::vector<int16_t> map;
  std::vector<bool> used;
  int16_t count = 0;

  // The new id of an id, marked used; an id naming no slot becomes 0.
  int16_t Take(int16_t id) {
    int16_t out = (id >= 0 && id < count) ? map[id] : 0;
    used[out] = true;
    return out;
  }
  // An optional id held in a member (negative: none).
  void TakeMember(int16_t* id) {
    if (*id >= 0) *id = Take(*id);
  }
};

void RemapLines(WindowState* state, Remap& r) {
  for (int32_t line = 0; line < state->lineCount; ++line) {
    LineRecord* rec = Line(state, line);
    if (!rec) continue;
    if (IsCompact(*rec)) {
      rec->lineFontId = r.Take(rec->lineFontId);
      continue;
    }
    // The array holds length + 1 entries; the spare one follows the line's last id.
    int n = rec->length > 0 ? rec->length + 1 : 0;
    for (int i = 0; i < n; ++i) rec->fontIds[i] = r.Take(rec->fontIds[i]);
  }
}

// The saved font ids of the undo entries (i16 each, ending in 0): rewritten in place.
void RemapUndo(WindowState* state, Remap& r) {
  int count = state->undoCount;
  if (count > 20) count = 20;
  for (int i = 0; i < count; ++i) {
    HGLOBAL block = state->undoFontIds[i];
    if (!block) continue;
    DWORD entries = GlobalSize(block) / sizeof(int16_t);
    auto* ids = static_cast<int16_t*>(GlobalLock(block));
    if (!ids) continue;
    for (DWORD k = 0; k < entries; ++k) ids[k] = r.Take(ids[k]);
    GlobalUnlock(block);
  }
}

}  // namespace

int16_t ReclaimFontSlots(WindowState* state) {
  if (!state || !state->fontTable.items) return 0;
  Table<FontEntry>& t = state->fontTable;
  Remap r;
  r.count = t.count < t.capacity ? t.count : t.capacity;
  if (r.count <= 1) return 0;
  r.map.resize(r.count);
  r.used.assign(r.count, false);
  r.map[0] = 0;
  r.used[0] = true;
  for (int16_t i = 1; i < r.count; ++i) {
    r.map[i] = i;
    const FontEntry& f = t.items[i];
    if (!f.inUse || IsPictureSlot(f)) continue;
    for (int16_t j = 0; j < i; ++j) {
      const FontEntry& g = t.items[j];
      if (g.inUse && !IsPictureSlot(g) && SameFontFormat(g, f, false)) {
        r.map[i] = j;
        break;
      }
    }
  }

  RemapLines(state, r);
  RemapUndo(state, r);
  r.TakeMember(&state->pendingFontId);
  r.TakeMember(&state->toolBarFontId);
  r.TakeMember(&state->reclaimKeepId);
  // A slot the host named for the next allocation stays.
  if (state->presetFontId >= 0 && state->presetFontId < r.count) r.used[state->presetFontId] = true;

  int16_t freed = 0;
  for (int16_t i = 1; i < r.count; ++i) {
    if (!t.items[i].inUse) continue;
    if (r.map[i] != i || !r.used[i]) {
      FreeFontSlot(state, i);
      ++freed;
    }
  }
  if (freed) {
    // Painted segments are keyed by slot: a reused slot must not match an old segment.
    FlushPaintCache(state, 0);
    SelectDefaultFont(state);
  }
  return freed;
}

}  // namespace kal
