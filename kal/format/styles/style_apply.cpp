// Applying a style: a character style to the selection's fonts, a paragraph style to the
// selected paragraphs; each re-layers what still carries the old style.
#include "core/editing/undo.h"
#include "core/layout/geometry.h"
#include "core/resources/param_dialog.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/charfmt/char_format.h"
#include "format/parafmt/para_format.h"
#include "format/styles/style_sheet.h"
#include "kal.h"

namespace kal {

namespace {

// The style index the call works with: the one given, or for a negative one the user's choice
// from the styles of `kind`; -1 when the user cancels.
int16_t ChosenStyle(WindowState* state, int16_t index, int16_t kind) {
  if (index >= 0) return index;
  return RunParamDialog(state, "SelectStyleParam", SELECTSTYLEPARAM, kind);
}

bool IsStyleOfKind(const WindowState* state, int16_t index, int16_t kind) {
  const StyleItem* item = StyleAt(state, index);
  return item && item->kind == kind;
}

// Gives font `id` on `line` character style `v1`: the paragraph's style is taken off, the
// slot's character style exchanged for the new one, and the paragraph's style put back on.
int16_t MapCharStyle(WindowState* state, int16_t id, intptr_t v1, intptr_t, intptr_t, intptr_t,
                     int32_t line) {
  const FontEntry* slot = SlotOf(state, id);
  if (!slot || IsPictureSlot(*slot)) return id;
  const auto style = static_cast<int16_t>(v1);
  const ParaFormat* format = LineParaFormat(state, line);
  const StyleItem q = StyleOrBlank(state, format ? format->styleId : kStyleNormal);
  FontEntry copy = *slot;  // the table may move while a slot is made
  TakeParaStyleOff(state, copy, q);
  CopyStyleToFontEntry(state, copy, StyleOrBlank(state, slot->charStyleId),
                       StyleOrBlank(state, style), false);
  CopyStyleToFontEntry(state, copy, StyleOrBlank(state, slot->paraStyleId), q, false);
  const int16_t mapped = FindOrAddFont(state, state->hDC, id, copy.face, copy.pointSize,
                                       copy.styleBits, copy.textColor, copy.bkColor, copy.fieldKind,
                                       copy.charAuxId, copy.aux1Id, style, copy.paraStyleId);
  return mapped < 0 ? id : mapped;
}

}  // namespace

}  // namespace kal

extern "C" int16_t KALSELECTCHARSTYLE(HWND hwnd, int16_t index, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  index = ChosenStyle(state, index, kCharStyle);
  if (index < 0) return -1;
  if (!IsStyleOfKind(state, index, kCharStyle)) return 0;
  return ApplyToSelectionFormats(state, MapCharStyle, index, 0, 0, 0, repaint);
}

extern "C" int16_t KALSELECTPARASTYLE(HWND hwnd, int16_t index, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  if (!state->wordWrap) return 0;
  index = ChosenStyle(state, index, kParaStyle);
  if (index < 0) return -1;
  if (!IsStyleOfKind(state, index, kParaStyle)) return 0;
  FreeUndo(state);
  int32_t first = 0, last = 0;
  GetSelectedParaRange(state, &first, &last);
  for (int32_t line = first; line <= last && line < state->lineCount; ++line) {
    const ParaFormat* current = LineParaFormat(state, line);
    if (!current) continue;
    ParaFormat f = *current;  // the table may move while it grows
    ApplyStyleToParaFormat(state, f, StyleOrBlank(state, f.styleId), StyleOrBlank(state, index));
    f.styleId = index;
    StoreLineFormat(state, line, f);
  }
  state->modifyCount++;
  // The fonts follow when the paragraphs are wrapped (SetFontParaStyle).
  MarkUnpaginatedFrom(state, first);
  return FinishParaChange(state, first, last, repaint, false);
}
