// The host calls of character formatting: style bits, face, size, colours, the auxiliary id,
// the default font, the font in effect and the zoom.
#include <cstring>

#include "core/window/control_window.h"
#include "core/resources/param_dialog.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/library/report.h"
#include "core/editing/undo.h"
#include "format/charfmt/char_format.h"
#include "format/fonts/font_internal.h"
#include "kal.h"
#include "core/library/message_codes.h"

using namespace kal;

namespace {

// The edited style item's fields change in place; recording a style (the style sheet's own
// editing) picks the change up from there.
StyleItem* StyleHook(WindowState* state) { return EditedStyleItem(state); }

// One character-format call: the style item being edited takes the value, else the mapping
// runs over the selection. An edit index that names no item changes nothing.
template <class SetItem>
int16_t FormatCall(HWND hwnd, SetItem setItem, FormatMapping mapping, intptr_t value,
                   int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (StyleItem* item = StyleHook(state)) {
    setItem(*item);
    return 1;
  }
  if (state->editStyleItem >= 0) return 0;
  return ApplyToSelectionFormats(state, mapping, value, 0, 0, 0, repaint);
}

}  // namespace

extern "C" int16_t SETKALCHARSTYLE(HWND hwnd, uint16_t bits, int16_t on, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // Hyperlink text is drawn as such from now on; the bit is set once however often it is
  // turned on, so that the other marking bits are never carried into.
  if (on && (bits & CS_HYPERLINK))
    state->hyperlinkStyles = static_cast<uint16_t>(state->hyperlinkStyles | CS_HYPERLINK);
  if (StyleItem* item = StyleHook(state)) {
    // A style keeps no boxed, picture or footnote bits.
    const uint16_t b = static_cast<uint16_t>(bits & kStyleCharBits);
    item->styleBits = on ? static_cast<uint16_t>(item->styleBits | b)
                         : static_cast<uint16_t>(item->styleBits & ~b);
    return 1;
  }
  if (state->editStyleItem >= 0) return 0;  // an index that names no style item
  return ApplyToSelectionFormats(state, MapStyleBits, bits, 0, on, 0, repaint);
}

extern "C" int16_t SETKALFONT(HWND hwnd, const char* face, int16_t repaint) {
  if (!face) return 0;
  return FormatCall(
      hwnd, [face](StyleItem& item) { CopyFaceName(item.face, face); }, MapFace,
      reinterpret_cast<intptr_t>(face), repaint);
}

extern "C" int16_t SETKALPOINTSIZE(HWND hwnd, int16_t size, int16_t repaint) {
  return FormatCall(
      hwnd, [size](StyleItem& item) { item.pointSize = size; }, MapPointSize, size, repaint);
}

extern "C" int16_t SETKALCOLOR(HWND hwnd, COLORREF color, int16_t repaint) {
  return FormatCall(
      hwnd, [color](StyleItem& item) { item.textColor = color; }, MapTextColor,
      static_cast<intptr_t>(color), repaint);
}

extern "C" int16_t SETKALBKCOLOR(HWND hwnd, COLORREF color, int16_t repaint) {
  return FormatCall(
      hwnd, [color](StyleItem& item) { item.bkColor = color; }, MapBkColor,
      static_cast<intptr_t>(color), repaint);
}

extern "C" int16_t KALSETCHARAUXID(HWND hwnd, int16_t id, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // A style item has no auxiliary id: nothing changes while one is edited.
  if (state->editStyleItem >= 0) return 0;
  return ApplyToSelectionFormats(state, MapCharAuxId, id, 0, 0, 0, repaint);
}

extern "C" int16_t KALGETEFFECTIVEFONT(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  return GetEffectiveFontId(state);
}

extern "C" int16_t KALSETZOOM(HWND hwnd, int16_t percent) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  const int16_t before = state->zoomPercent;
  // A negative percent asks the user; a cancelled dialog answers -1.
  if (percent < 0) {
    percent = RunParamDialog(state, "ZoomParam", ZOOMPARAM, 0);
    if (percent < 0) return -1;
  }
  if (percent == state->zoomPercent) return before;
  if (percent < 25) percent = 25;
  if (percent > 200) percent = 200;
  state->pxPerInchX = static_cast<int16_t>(MulDiv(state->screenPxPerInchX, percent, 100));
  state->pxPerInchY = static_cast<int16_t>(MulDiv(state->screenPxPerInchY, percent, 100));
  Table<ParaFormat>& p = state->paraFormats;
  for (int16_t i = 0; p.items && i < p.count && i < p.capacity; ++i) {
    ParaFormat& f = p.items[i];
    f.leftPx = static_cast<int16_t>(MulDiv(f.leftIndent, state->pxPerInchX, 1440));
    f.rightPx = static_cast<int16_t>(MulDiv(f.rightIndent, state->pxPerInchX, 1440));
    f.firstPx = static_cast<int16_t>(MulDiv(f.firstIndent, state->pxPerInchX, 1440));
  }
  state->zoomPercent = percent;
  RecreateFonts(state);
  KALREPAINT(hwnd, 1);
  return before;
}

extern "C" int16_t SETKALDEFAULTFONT(HWND hwnd, const char* face, int16_t size, uint16_t styleBits,
                                     COLORREF color, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (!face || !state->fontTable.items || !state->fontExtra || !state->hDC) return 0;
  FreeUndo(state);
  // The new font is made in a spare slot first, so that slot 0 keeps its font when the new
  // one cannot be made.
  const int16_t keptPreset = state->presetFontId;
  state->presetFontId = -1;
  const int16_t trial = AllocFontSlot(state);
  state->presetFontId = keptPreset;
  if (trial <= 0) return 0;
  FontEntry& f = state->fontTable.items[trial];
  f.inUse = 1;
  CopyFaceName(f.face, face);
  f.pointSize = size;
  f.styleBits = styleBits;
  SelectObject(state->hDC, SystemFont());
  state->hDefaultFont = state->curFontObj = SystemFont();
  if (!CreateSlotFont(state, state->hDC, trial, 1)) {
    FreeFontSlot(state, trial);
    ReportError(state, kMsgFontCreateError, "SetKalDefaultFont");
    // The old default font stays.
    if (HFONT old = state->fontTable.items[0].hFont; !!old) {
      SelectObject(state->hDC, old);
      state->hDefaultFont = state->curFontObj = old;
    }
    return 0;
  }
  MoveSlotFormat(state, trial, 0);
  FontEntry& slot0 = state->fontTable.items[0];
  slot0.inUse = 1;
  slot0.textColor = color;
  state->hDefaultFont = state->curFontObj = slot0.hFont;
  lstrcpyn(state->fontName, slot0.face, sizeof state->fontName);
  state->pointSize = size;
  Table<StyleItem>& styles = state->styleItems;
  if (styles.items && styles.count > 0 && styles.capacity > 0) {
    CopyFaceName(styles.items[0].face, face);
    styles.items[0].pointSize = size;
    styles.items[0].styleBits = styleBits;
  }
  SelectObject(state->hDC, slot0.hFont);
  GetTextMetrics(state->hDC, &state->defaultMetrics);
  SetTextArea(state);
  FlushPaintCache(state, 0);
  state->toolBarFontId = -1;
  if (state->showStatusRibbon) PaintStatusRibbon(state);
  if (repaint) PaintWindow(state);
  return 1;
}
