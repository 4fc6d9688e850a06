// Finding the slot of a character format (or making one), and reading the font ids of lines.
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "format/fonts/font_internal.h"
#include "core/library/message_codes.h"

namespace kal {

// Tries the current slot, then scans the table in id order, and only then allocates. The result
// tells the cases apart: kSame for the current slot, kEqual for one the scan found, kMade for a
// new one, kFailed when none could be had. `id` may be null.
FontFound FindOrAddFontSlot(WindowState* state, HDC hdc, int16_t currentId, const char* face,
                            int16_t pointSize, uint16_t styleBits, COLORREF textColor,
                            COLORREF bkColor, int16_t fieldKind, int16_t charAuxId, int16_t aux1Id,
                            int16_t charStyleId, int16_t paraStyleId, int16_t* id) {
  int16_t answer = 0;
  FontFound how = FontFound::kFailed;
  if (!state || !state->fontTable.items) {
    if (id) *id = 0;
    return how;
  }
  Table<FontEntry>& t = state->fontTable;
  const bool currentValid = currentId >= 0 && currentId < t.count && currentId < t.capacity;
  // An id naming no slot is answered as the default font when nothing can be had.
  answer = currentValid ? currentId : 0;

  FontEntry wanted{};
  CopyFaceName(wanted.face, face);
  wanted.pointSize = pointSize;
  wanted.styleBits = styleBits;
  wanted.textColor = textColor;
  wanted.bkColor = bkColor;
  wanted.fieldKind = fieldKind;
  wanted.charAuxId = charAuxId;
  wanted.aux1Id = aux1Id;
  wanted.charStyleId = charStyleId;
  wanted.paraStyleId = paraStyleId;

  // Pictures never change format this way.
  if (currentValid && IsPictureSlot(t.items[currentId])) {
    if (id) *id = currentId;
    return FontFound::kSame;
  }
  bool search = true;
  // The flag works once: it is set back here, so the next call searches again unless it is cleared
  // anew.
  if (!state->reuseEqual) {
    state->reuseEqual = 1;
    search = false;
  }
  if (search) {
    if (currentValid && t.items[currentId].inUse &&
        SameFontFormat(t.items[currentId], wanted, true)) {
      if (id) *id = currentId;
      return FontFound::kSame;
    }
    for (int16_t i = 0; i < t.count && i < t.capacity; ++i) {
      const FontEntry& f = t.items[i];
      if (f.inUse && !IsPictureSlot(f) && SameFontFormat(f, wanted, false)) {
        if (id) *id = i;
        return FontFound::kEqual;
      }
    }
  }

  // Reclaiming during the allocation may rewrite the id the caller holds.
  int16_t keptBefore = state->reclaimKeepId;
  state->reclaimKeepId = answer;
  int16_t slot = AllocFontSlot(state);
  // Read before the old value goes back, since it may now hold the caller's slot under a new id.
  answer = state->reclaimKeepId;
  state->reclaimKeepId = keptBefore;
  if (slot < 0) {
    if (id) *id = answer;
    return FontFound::kFailed;
  }
  // `t` refers to the state's own table, so t.items is read after the allocation and holds even if
  // growing moved the array.
  FontEntry& f = t.items[slot];
  f.inUse = 1;
  CopyFaceName(f.face, wanted.face);
  f.pointSize = pointSize;
  f.styleBits = styleBits;
  f.textColor = textColor;
  f.bkColor = bkColor;
  f.fieldKind = fieldKind;
  f.charAuxId = charAuxId;
  f.aux1Id = aux1Id;
  f.charStyleId = charStyleId;
  f.paraStyleId = paraStyleId;
  if (!hdc) hdc = state->hDC;
  // A font that cannot be made is reported; the slot still holds the format.
  if (!CreateSlotFont(state, hdc, slot, 1)) ReportError(state, kMsgFontCreateError, nullptr);
  // Making the font can leave the system font in the window's DC, so slot 0's font is selected
  // again.
  SelectDefaultFont(state);
  how = FontFound::kMade;
  if (id) *id = slot;
  return how;
}

// Drops the outcome: on failure the caller gets its current id back, or 0, and cannot tell that
// from a match.
int16_t FindOrAddFont(WindowState* state, HDC hdc, int16_t currentId, const char* face,
                      int16_t pointSize, uint16_t styleBits, COLORREF textColor, COLORREF bkColor,
                      int16_t fieldKind, int16_t charAuxId, int16_t aux1Id, int16_t charStyleId,
                      int16_t paraStyleId) {
  int16_t id = 0;
  FindOrAddFontSlot(state, hdc, currentId, face, pointSize, styleBits, textColor, bkColor,
                    fieldKind, charAuxId, aux1Id, charStyleId, paraStyleId, &id);
  return id;
}

// An expanded line has length + 1 ids, yet only columns 0 to length - 1 are answered; anything
// outside gives 0, which is also the id of slot 0.
int16_t GetCharFontId(WindowState* state, int32_t line, int16_t col) {
  LineRecord* rec = state ? Line(state, line) : nullptr;
  if (!rec || col < 0 || col >= rec->length) return 0;
  return IsCompact(*rec) ? rec->lineFontId : rec->fontIds[col];
}

// The array belongs to the line and holds until it is resized or compacted. Expanding leaves
// modifyCount as it was, so fetching the ids does not count as a change.
int16_t* GetLineCfmtArray(WindowState* state, int32_t line) {
  LineRecord* rec = state ? Line(state, line) : nullptr;
  if (!rec || rec->length <= 0) return nullptr;
  ExpandLineCfmt(state, line);
  return rec->fontIds;
}

// Answers 1 even when the array has to stay, as when its ids differ; a pointer from
// GetLineCfmtArray must not be used afterwards.
int16_t ReleaseLineCfmtArray(WindowState* state, int32_t line) {
  if (!state || !Line(state, line)) return 0;
  return CompactLineCfmt(state, line);
}

}  // namespace kal
