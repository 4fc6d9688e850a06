// The font and colours of each drawn segment: the colour modes, the shared colour table
// and the window's palette of the non-standard colours in use.
#include "core/render/draw_colors.h"

#include <algorithm>

#include "core/library/library_state.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

constexpr COLORREF kNoColor = 0x00FFFFFF;  // a slot or frame background of none
constexpr COLORREF kRgbMask = 0x00FFFFFF;
constexpr COLORREF kPaletteRelative = 0x02000000;
constexpr COLORREF kShiftView = 0x004F4F4F;  // protected text, headers, style editing
constexpr COLORREF kShiftAux = 0x003F3F3F;   // characters with a host aux id
constexpr uint16_t kStyleProtected = 0x0200;
constexpr uint16_t kStylePicture = 0x0080;
constexpr uint16_t kParaFrameKinds = PF_PAGE_HEADER | PF_PAGE_FOOTER;

// The slot drawn: an id outside the table draws with slot 0, so a damaged id never reads
// past the table. Null when the table has no slot at all.
const FontEntry* DrawnSlot(WindowState* state, int16_t* slot) {
  const Table<FontEntry>& t = state->fontTable;
  const int16_t usable = std::min(t.count, t.capacity);
  if (!t.items || usable <= 0) return nullptr;
  if (*slot < 0 || *slot >= usable) *slot = 0;
  return &t.items[*slot];
}

COLORREF Rgb(COLORREF c) { return c & kRgbMask; }

// A grey of `level` in all three components.
COLORREF Grey(int level) {
  const auto v = static_cast<BYTE>(std::clamp(level, 0, 255));
  return RGB(v, v, v);
}

// Each component times percent / 100, at most 255.
COLORREF Scaled(COLORREF c, int percent) {
  auto part = [percent](int v) { return static_cast<BYTE>(std::min(v * percent / 100, 255)); };
  return RGB(part(GetRValue(c)), part(GetGValue(c)), part(GetBValue(c)));
}

// The paragraph of the line being drawn carries header or footer bits.
bool ParaIsHeaderFooter(WindowState* state) {
  const Table<ParaFormat>& t = state->paraFormats;
  const int16_t id = state->rulerParaId;
  if (!t.items || id < 0 || id >= std::min(t.count, t.capacity)) return false;
  return (t.items[id].flags & kParaFrameKinds) != 0;
}

// The index of the colour in the library table, appending it while there is room; -1 when
// the table is full and does not hold it.
int FindOrAddColor(COLORREF color, bool* grew) {
  LibraryState& lib = Lib();
  lib.colorCount = std::clamp<int16_t>(lib.colorCount, 0, kColorTable);
  for (int i = 0; i < lib.colorCount; ++i)
    if (Rgb(lib.colorTable[i]) == Rgb(color)) return i;
  if (lib.colorCount >= kColorTable) return -1;
  lib.colorTable[lib.colorCount] = Rgb(color);
  *grew = true;
  return lib.colorCount++;
}

// The colour as it is set into the DC: lightened when dark, and palette-relative unless it is
// one of the standard colours.
COLORREF MapColor(WindowState* state, COLORREF color, bool* grew) {
  const COLORREF adjusted = AdjustDrawColor(state, color, 0);
  const int index = FindOrAddColor(adjusted, grew);
  return index >= 0 && index < kStdColors ? adjusted : adjusted | kPaletteRelative;
}

// A palette of every non-standard colour of the table, selected into the window's DC and
// realised; it replaces the window's palette. Nothing changes when the palette cannot be
// made: drawing goes on with the old one.
void RebuildPalette(WindowState* state) {
  const LibraryState& lib = Lib();
  const int first = std::clamp<int>(lib.stdColorCount, 0, kColorTable);
  const int count = std::clamp<int>(lib.colorCount, 0, kColorTable) - first;
  if (count <= 0) return;
  const DWORD bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<DWORD>(count);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!block) return;
  auto* log = static_cast<LOGPALETTE*>(GlobalLock(block));
  if (!log) {
    GlobalFree(block);
    return;
  }
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    const COLORREF c = lib.colorTable[first + i];
    log->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), PC_RESERVED};
  }
  HPALETTE palette = CreatePalette(log);
  GlobalUnlock(block);
  GlobalFree(block);
  if (!palette) return;
  if (!!state->hDC) {
    // The first selection of a whole-window pass takes the foreground.
    const bool foreground = state->repaintMode == kRepaintWindow && state->paletteForeground;
    if (foreground) state->paletteForeground = 0;
    SelectPalette(state->hDC, palette, foreground ? FALSE : TRUE);
    RealizePalette(state->hDC);
  }
  if (!!state->hPalette) DeleteObject(state->hPalette);
  state->hPalette = palette;
}

}  // namespace

COLORREF AdjustDrawColor(WindowState*, COLORREF color, int16_t paletteFlag) {
  auto lift = [](BYTE v) { return static_cast<BYTE>(v != 0 && v <= 64 ? 96 : v); };
  const COLORREF c = RGB(lift(GetRValue(color)), lift(GetGValue(color)), lift(GetBValue(color)));
  return paletteFlag ? c | kPaletteRelative : c;
}

int16_t SetDrawColors(WindowState* state, HDC dc, char mode, int16_t slot) {
  if (!state || mode == kColorNone) return 1;
  const FontEntry* f = DrawnSlot(state, &slot);
  const COLORREF slotText = f ? Rgb(f->textColor) : 0;
  const COLORREF slotBack = f ? f->bkColor : kNoColor;
  const uint16_t style = f ? f->styleBits : 0;
  const COLORREF window = Rgb(state->windowBackColor);

  // 1. The slot's background, else the window's.
  COLORREF back = Rgb(slotBack) == kNoColor ? window : Rgb(slotBack);
  if (mode == kColorPlain) {
    back = window;
    mode = kColorText;
  }

  // 2. The frame's background or shading shows where the slot has none.
  const COLORREF frame =
      Rgb(state->frameBackColor) == kNoColor ? window : Rgb(state->frameBackColor);
  if ((state->frameShade != 0 || frame != window) && back == window &&
      (mode == kColorText || mode == kColorHighlight)) {
    if (state->frameShade == -1) {
      back = frame;
    } else if (frame == window) {
      back = Grey(255 - state->frameShade * 255 / 100);
    } else {
      back = Scaled(frame, state->frameShade < 1 ? 100 : state->frameShade);
    }
  }

  // 3. A selection that goes on past the line end highlights every fill.
  if (state->selectToEdge && mode != kColorStatus) mode = kColorHighlight;

  // 4. The text colour of the mode.
  COLORREF text = slotText;
  if ((style & kStyleProtected) && state->showProtected) text ^= kShiftView;
  if (mode == kColorText) {
    if (state->hdrFtrMode && !state->hdrFtrEditing && ParaIsHeaderFooter(state))
      text ^= kShiftView;
    else if (state->editStyleItem >= 0)
      text ^= kShiftView;
  } else if (mode == kColorHighlight) {
    text ^= kRgbMask;
    back ^= kRgbMask;
  } else if (mode == kColorStatus) {
    text = Rgb(state->ribbonTextColor);
    back = Rgb(state->ribbonBackColor);
  }

  // 5. Paragraph shading: the default text colour and the background are mixed with grey.
  if (state->paraShading > 0) {
    const COLORREF grey = Grey(std::min(state->paraShading * 255 / 10000, 255));
    const COLORREF defaultText = state->fontTable.items && state->fontTable.count > 0
                                     ? Rgb(state->fontTable.items[0].textColor)
                                     : 0;
    const bool hyperlink = state->htmlTables && (style & state->hyperlinkStyles);
    if (text == defaultText && !hyperlink) text ^= grey;
    back = back == window ? kRgbMask ^ grey : back ^ grey;
  }

  // 6. Characters with a host aux id stand out.
  if (f && f->charAuxId > 0) {
    text ^= kShiftAux;
    back ^= kShiftAux;
  }

  // 7. Through the colour table; 8. the palette follows the table.
  bool grew = false;
  const COLORREF textSet = MapColor(state, text, &grew);
  const COLORREF backSet = MapColor(state, back, &grew);
  const LibraryState& lib = Lib();
  if (grew || (!state->hPalette && lib.colorCount > lib.stdColorCount)) RebuildPalette(state);

  // 9. Into the DC only when changed.
  if (!!dc) {
    if (textSet != state->dcTextColor) {
      SetTextColor(dc, textSet);
      state->dcTextColor = textSet;
    }
    if (backSet != state->dcBackColor) {
      SetBkColor(dc, backSet);
      state->dcBackColor = backSet;
    }
  }

  // 10. A frame that lets the background show draws text without background, unless the
  // segment has a background of its own.
  state->transparentText =
      static_cast<int16_t>(state->frameTransparent && Rgb(backSet) == window ? 1 : 0);
  if (!!dc) SetBkMode(dc, state->transparentText ? TRANSPARENT : OPAQUE);
  return 1;
}

int16_t SelectRunFont(WindowState* state, HDC dc, int16_t slot, char mode) {
  if (!state) return 1;
  if (mode != kColorNone) SetDrawColors(state, dc, mode, slot);
  const FontEntry* f = DrawnSlot(state, &slot);
  state->curFontSlot = slot;
  if (!f || (f->styleBits & kStylePicture) || !f->hFont || !dc) return 1;
  if (f->hFont != state->curFontObj) {
    SelectObject(dc, f->hFont);
    state->curFontObj = f->hFont;
  }
  return 1;
}

}  // namespace kal
