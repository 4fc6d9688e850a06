// The slot table of a window: slot initialisation, growth, allocation with reclaiming at the
// cap, and release of what a slot owns.
#include <cstring>

#include "core/library/memory.h"
#include "core/window/control_window.h"
#include "core/library/report.h"
#include "interchange/interchange.h"
#include "format/fonts/font_internal.h"
#include "core/library/message_codes.h"

namespace kal {

// Manages the entries of a window's font table from allocation to release, keeping the slot array,
// its companion array and the width keys in step. Allocation tries the preset slot, then the
// lowest free one, then a new one at the end, and at the cap it merges and frees slots before one
// more search. Allocation, moving and release all end in InitFontSlot, which leaves the slot
// marked free. The caller must therefore set inUse before allocating again, or the same slot is
// handed out twice.
void CopyFaceName(char* out, const char* face) {
  if (!out) return;
  if (!face) face = "";
  lstrcpyn(out, face, kFaceChars + 1);
}

bool SameFaceName(const char* a, const char* b) {
  char faceA[kFaceChars + 1];
  char faceB[kFaceChars + 1];
  CopyFaceName(faceA, a);
  CopyFaceName(faceB, b);
  return lstrcmpi(faceA, faceB) == 0;
}

// The font handle, metrics and widths take no part, so two slots count as equal even when each has
// a font of its own.
bool SameFontFormat(const FontEntry& a, const FontEntry& b, bool ignoreFaceCase) {
  char faceA[kFaceChars + 1];
  char faceB[kFaceChars + 1];
  CopyFaceName(faceA, a.face);
  CopyFaceName(faceB, b.face);
  bool sameFace = ignoreFaceCase ? lstrcmpi(faceA, faceB) == 0 : lstrcmp(faceA, faceB) == 0;
  return sameFace && a.pointSize == b.pointSize && a.textColor == b.textColor &&
         a.bkColor == b.bkColor && a.styleBits == b.styleBits && a.charAuxId == b.charAuxId &&
         a.aux1Id == b.aux1Id && a.charStyleId == b.charStyleId && a.paraStyleId == b.paraStyleId &&
         a.fieldKind == b.fieldKind;
}

void ReleaseSlotFont(WindowState* state, FontEntry& f) {
  if (!f.hFont) return;
  // GDI must not delete a font that is still selected into a device context, so the system font
  // takes its place first.
  if (!!state->hDC) {
    SelectObject(state->hDC, SystemFont());
    state->curFontObj = SystemFont();
  }
  if (state->hDefaultFont == f.hFont) state->hDefaultFont = HFONT{};
  // A cached font may serve other slots and windows, so only one use is given back; a font the
  // slot made itself is deleted here.
  if (f.cacheIndex >= 0) {
    ReleaseSharedFont(f.cacheIndex);
  } else {
    DeleteObject(f.hFont);
  }
  f.hFont = HFONT{};
  f.cacheIndex = -1;
}

// False when either table is missing; a table that could not be allocated stays null and is tried
// again on the next call.
bool EnsureWidthTables(WindowState* state, int16_t slot) {
  FontEntry& f = state->fontTable.items[slot];
  if (!f.widths) {
    f.widths = static_cast<int16_t*>(OurAlloc(kWidthBytes));
    if (f.widths) std::memset(f.widths, 0, kWidthBytes);
  }
  FontEntryExtra& x = state->fontExtra[slot];
  if (!x.widths) {
    x.widths = static_cast<int16_t*>(OurAlloc(kWidthBytes));
    if (x.widths) std::memset(x.widths, 0, kWidthBytes);
  }
  return f.widths && x.widths;
}

void SelectDefaultFont(WindowState* state) {
  if (!state->fontTable.items || !state->hDC) return;
  HFONT font = state->fontTable.items[0].hFont;
  if (!font) return;
  state->hDefaultFont = font;
  SelectObject(state->hDC, font);
  state->curFontObj = font;
}

void TakeNewDefaultFont(WindowState* state) {
  if (!state->fontTable.items || !state->hDC || !state->fontTable.items[0].hFont) return;
  // GetTextMetrics reads the font selected in the device context, so the selection has to come
  // first.
  SelectDefaultFont(state);
  GetTextMetrics(state->hDC, &state->defaultMetrics);
  SetTextArea(state);
}

int16_t InitFontSlot(WindowState* state, int16_t slot) {
  if (!ValidSlot(state, slot) || !state->fontExtra) return 0;
  EnsureWidthTables(state, slot);
  FontEntry& f = state->fontTable.items[slot];
  int16_t* widths = f.widths;
  // This wipes handles and pointers without releasing them, so whatever the slot owned must
  // already be freed or moved elsewhere. Only the width table is carried across.
  std::memset(&f, 0, sizeof f);
  f.widths = widths;
  f.bkColor = 0x00FFFFFF;
  f.familyByte = 0;
  f.objectKind = 0;
  f.pictAlign = 0;
  f.cacheIndex = -1;
  f.charStyleId = 1;
  FontEntryExtra& x = state->fontExtra[slot];
  x.height = x.ascent = x.extLeading = 0;
  // The widths left in the table belong to no font now.
  state->fontWidthKey[slot] = 0;
  return 1;
}

int16_t GrowFontTable(WindowState* state, int16_t capacity) {
  if (!state || !state->fontTable.items || !state->fontExtra) return 0;
  if (capacity > kMaxFontSlots) capacity = kMaxFontSlots;
  int16_t old = state->fontTable.capacity;
  if (capacity <= old) return 1;
  // One spare entry is kept past the capacity, so a capacity of 40 takes 41 entries.
  uint32_t entries = static_cast<uint32_t>(capacity) + 1;
  auto* table =
      static_cast<FontEntry*>(OurRealloc(state->fontTable.items, entries * sizeof(FontEntry)));
  if (!table) return 0;
  // Stored at once, because the old block may be gone even if the second reallocation fails.
  state->fontTable.items = table;
  auto* extra =
      static_cast<FontEntryExtra*>(OurRealloc(state->fontExtra, entries * sizeof(FontEntryExtra)));
  if (!extra) return 0;  // the slot table is larger already; the capacity stays
  state->fontExtra = extra;
  // New entries: no width tables, not in use. The old spare entry joins them.
  for (int i = old; i <= capacity; ++i) {
    // Only the old spare entry can own width tables; the entries after it are raw memory whose
    // pointers must not be freed.
    if (i == old) {
      OurFree(table[i].widths);
      OurFree(extra[i].widths);
    }
    std::memset(&table[i], 0, sizeof table[i]);
    std::memset(&extra[i], 0, sizeof extra[i]);
    table[i].cacheIndex = -1;
    state->fontWidthKey[i] = 0;
  }
  state->fontTable.capacity = capacity;
  return 1;
}

int16_t AllocFontSlot(WindowState* state) {
  if (!state || !state->fontTable.items) return -1;
  Table<FontEntry>& t = state->fontTable;
  if (state->presetFontId >= 0) {
    int16_t id = state->presetFontId;
    // The preset serves one allocation only and is dropped even when its id lies outside the
    // table.
    state->presetFontId = -1;
    if (id < t.count && id < t.capacity) {
      // Freeing does nothing to a slot that is not in use, so the slot is initialised separately
      // as well.
      FreeFontSlot(state, id);
      InitFontSlot(state, id);
      return id;
    }
  }
  // The second pass runs only after reclaiming has freed at least one slot.
  for (int pass = 0; pass < 2; ++pass) {
    for (int16_t i = 0; i < t.count && i < t.capacity; ++i) {
      if (!t.items[i].inUse) {
        InitFontSlot(state, i);
        return i;
      }
    }
    if (t.count < kMaxFontSlots) {
      if (t.count >= t.capacity) {
        // Grows by a third plus one: 30 becomes 41, and 400 would become 534 but is cut to 450.
        // The extra one lets even a capacity of 1 or 2 grow.
        int grown = t.capacity + t.capacity / 3 + 1;
        if (grown > kMaxFontSlots) grown = kMaxFontSlots;
        if (!GrowFontTable(state, static_cast<int16_t>(grown)) || t.count >= t.capacity) {
          ReportError(state, kMsgFontTableFull, nullptr);
          return -1;
        }
      }
      int16_t id = t.count++;
      InitFontSlot(state, id);
      return id;
    }
    // Every slot is handed out: equal slots are merged and unused ones freed, then the
    // search starts again.
    if (!state->reclaimUnused || pass > 0 || ReclaimFontSlots(state) == 0) break;
  }
  ReportError(state, kMsgFontTableFull, nullptr);
  return -1;
}

// The two slots must differ, since the target is freed before the source is read.
void MoveSlotFormat(WindowState* state, int16_t from, int16_t to) {
  Table<FontEntry>& t = state->fontTable;
  FreeFontSlot(state, to);
  FontEntry& target = t.items[to];
  FontEntry& source = t.items[from];
  FontEntryExtra& targetX = state->fontExtra[to];
  FontEntryExtra& sourceX = state->fontExtra[from];
  int16_t* targetWidths = target.widths;
  int16_t* targetXWidths = targetX.widths;
  target = source;
  targetX = sourceX;
  // The width tables are swapped rather than copied, so each slot still owns exactly one and none
  // is shared or lost.
  source.widths = targetWidths;
  sourceX.widths = targetXWidths;
  // The key describes the widths that moved, and must be copied before the source is initialised,
  // which sets its key to 0.
  state->fontWidthKey[to] = state->fontWidthKey[from];
  // The font went with the format; the old slot is only cleared.
  source.hFont = HFONT{};
  source.cacheIndex = -1;
  source.inUse = 0;
  InitFontSlot(state, from);
}

int16_t FreeFontSlot(WindowState* state, int16_t slot) {
  if (!ValidSlot(state, slot)) return 1;
  FontEntry& f = state->fontTable.items[slot];
  if (!f.inUse) return 1;
  if (IsPictureSlot(f)) {
    if (f.objectKind != 0) ReleaseOleObject(state, slot);
    if (!!f.hMetafile) DeleteMetaFile(f.hMetafile);
    if (!!f.hBitmap) DeleteObject(f.hBitmap);
    if (!!f.hDibInfo) GlobalFree(f.hDibInfo);
    if (!!f.hDibBits) GlobalFree(f.hDibBits);
    f.hMetafile = HMETAFILE{};
    f.hBitmap = HBITMAP{};
    f.hDibInfo = f.hDibBits = HGLOBAL{};
    OurFree(f.pictData);
    OurFree(f.linkName);
    f.pictData = nullptr;
    f.linkName = nullptr;
    if (!!f.controlWnd && IsWindow(f.controlWnd)) {
      RECT area{};
      // The control's screen area is taken while the window still exists, then mapped to client
      // coordinates and validated, so that destroying the control leaves no repaint pending there.
      GetWindowRect(f.controlWnd, &area);
      DestroyWindow(f.controlWnd);
      if (!!state->hWnd) {
        MapWindowPoints(HWND{}, state->hWnd, reinterpret_cast<POINT*>(&area), 2);
        ValidateRect(state->hWnd, &area);
      }
    }
    f.controlWnd = HWND{};
    if (!!f.hPalette) {
      if (!!state->hDC) {
        // The palette is replaced in the device context before it is deleted, as with fonts.
        SelectPalette(state->hDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
      }
      DeleteObject(f.hPalette);
      f.hPalette = HPALETTE{};
    }
  }
  // Returns at once for a picture slot that has no font.
  ReleaseSlotFont(state, f);
  InitFontSlot(state, slot);
  return 1;
}

}  // namespace kal
