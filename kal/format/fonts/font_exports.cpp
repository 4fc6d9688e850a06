// The host calls of the font table: defining slots, the aux1 ids, the font of a character,
// the forced character set and the font enumeration callback.
#include <cstring>

#include "core/window/control_window.h"
#include "core/render/paint_cache.h"
#include "format/fonts/font_internal.h"

using namespace kal;

namespace {

// Moves the format made in slot `from` into slot `to`, with the system font in the DC.
void MoveSlot(WindowState* state, int16_t from, int16_t to) {
  // GDI will not delete a font that is selected into a DC, so the system font goes in before
  // MoveSlotFormat frees what slot `to` held.
  if (!!state->hDC) SelectObject(state->hDC, SystemFont());
  state->hDefaultFont = state->curFontObj = SystemFont();
  MoveSlotFormat(state, from, to);
}

}  // namespace

// A negative id asks for any slot with this format; an id from 0 up defines that very slot,
// growing the table if needed. Returns the slot's id, or -1 when nothing was defined.
extern "C" int16_t KALCREATEFONT(HWND hwnd, int16_t id, int16_t reuse, const char* face,
                                 int16_t pointSize, uint16_t styleBits, COLORREF textColor,
                                 COLORREF bkColor, int16_t fieldKind, int16_t charAuxId) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !state->fontTable.items || id >= kMaxFontSlots || !face) return -1;
  Table<FontEntry>& t = state->fontTable;
  if (id >= 0) {
    if (id >= t.capacity && !GrowFontTable(state, static_cast<int16_t>(id + 1))) return -1;
    if (id >= t.capacity) return -1;
    // With count 3 and id 6, slots 3 to 6 are initialised and count becomes 7, so no slot below
    // count is left unset.
    if (id >= t.count) {
      for (int16_t i = t.count; i <= id; ++i) InitFontSlot(state, i);
      t.count = static_cast<int16_t>(id + 1);
    }
  }
  // Clearing reuseEqual makes FindOrAddFontSlot skip its search once, so a fixed id gets a fresh
  // slot to move instead of one that other text may share.
  if (id >= 0 || reuse == 0) state->reuseEqual = 0;
  // A picture in the slot to define is replaced: the search starts from the default font.
  int16_t current = id > 0 ? id : 0;
  if (t.items[current].inUse && IsPictureSlot(t.items[current])) current = 0;
  int16_t answer = 0;
  FontFound how =
      FindOrAddFontSlot(state, state->hDC, current, face, pointSize, styleBits, textColor, bkColor,
                        fieldKind, charAuxId, state->nextAux1Id, 1, 0, &answer);
  // The pending aux1 id serves one definition, failed or not. reuseEqual is set again because
  // FindOrAddFontSlot can return for a picture slot before it resets the flag.
  state->nextAux1Id = 0;
  state->reuseEqual = 1;
  // No slot could be had (message 106 was shown): nothing was defined.
  if (how == FontFound::kFailed) return -1;
  if (id >= 0 && answer != id) {
    MoveSlot(state, answer, id);
    answer = id;
    SelectDefaultFont(state);
  }
  if (answer == 0) TakeNewDefaultFont(state);
  FlushPaintCache(state, 0);
  if (answer == 0 && state->showStatusRibbon && !!state->hWnd)
    InvalidateRect(state->hWnd, nullptr, FALSE);
  return answer;
}

// The id waits in the state until a KALCREATEFONT call gets as far as its search; a call refused
// for its arguments leaves it waiting.
extern "C" int16_t KALSETNEXTFONTAUX1ID(HWND hwnd, int16_t aux1Id) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  state->nextAux1Id = aux1Id;
  return 1;
}

extern "C" int16_t KALGETFONTAUX1ID(HWND hwnd, int16_t id) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !state->fontTable.items || id < 0 || id >= state->fontTable.count ||
      id >= state->fontTable.capacity || !state->fontTable.items[id].inUse) {
    return 0;
  }
  return state->fontTable.items[id].aux1Id;
}

extern "C" int16_t KALGETCURFONT(HWND hwnd, int32_t line, int16_t col) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  return GetCharFontId(state, line, col);
}

// Nothing is remade here: GetFaceCharset reads the value when a font is next made, and does not
// apply it to symbol faces. DEFAULT_CHARSET switches the override off.
extern "C" int16_t KALSETCHARSET(HWND hwnd, int16_t charset) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  state->charsetOverride = charset;
  return 1;
}

// Returning 0 ends the enumeration. Mode 0 takes the facts of the first font and stops; other
// modes collect distinct faces or heights, and a call that finds a list already full clears
// `found` and stops.
extern "C" int KALENUMFONTS(const LOGFONT* logFont, const TEXTMETRIC* metrics, int fontType,
                            LPARAM data) {
  auto* record = reinterpret_cast<EnumFontsRecord*>(data);
  if (!record || !logFont) return 0;
  if (record->mode == 0) {
    record->faceCount = 0;
    record->sizeCount = 0;
  }
  if (record->faceCount >= 50 || record->sizeCount >= 16 || record->faceCount < 0 ||
      record->sizeCount < 0) {
    record->found = 0;
    return 0;
  }
  char face[kFaceChars + 1];
  // One zero byte more than the field ends the name even when it fills all LF_FACESIZE bytes.
  char whole[LF_FACESIZE + 1] = {};
  std::memcpy(whole, logFont->lfFaceName, LF_FACESIZE);
  CopyFaceName(face, whole);
  record->found = 1;
  record->charset = lstrcmpi(face, "Symbol") == 0 ? SYMBOL_CHARSET : logFont->lfCharSet;
  record->pitchFamily = logFont->lfPitchAndFamily;
  record->scalable = (fontType & RASTER_FONTTYPE) ? 0 : 1;
  if (record->mode == 0) return 0;
  if (record->listFaces) {
    for (int i = 0; i < record->faceCount; ++i) {
      if (lstrcmpi(record->faces[i], face) == 0) return 1;
    }
    CopyFaceName(record->faces[record->faceCount++], face);
  } else if (metrics) {
    for (int i = 0; i < record->sizeCount; ++i) {
      if (record->sizes[i] == metrics->tmHeight) return 1;
    }
    record->sizes[record->sizeCount++] = metrics->tmHeight;
  }
  return 1;
}
