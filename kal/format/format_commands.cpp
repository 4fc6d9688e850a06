// The formatting commands of the control menu: character styles, colours and fonts,
// paragraph alignment, indents, spacing, borders, bullets and keep flags, tab stops, the
// protection lock and the zoom.

#include "core/dispatch/commands.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "format/charfmt/char_format.h"
#include "format/fonts/font_internal.h"
#include "kal.h"
#include "format/parafmt/para_format.h"
#include "format/tabs/tab_stops.h"

namespace kal {

namespace {

WindowState* Mutable(const WindowState* state) { return const_cast<WindowState*>(state); }

ParaValues ParaValuesOf(const WindowState* state) { return ParaValuesInEffect(Mutable(state)); }

}  // namespace

// ---- What the menu reads ----

// The character style bits in effect: those of the style item being edited, else those of the
// font the caret or the selection shows.
uint16_t CharStyleInEffect(const WindowState* state) {
  WindowState* s = Mutable(state);
  if (state->editStyleItem >= 0) {
    const StyleItem* item = EditedStyleItem(s);
    return item ? item->styleBits : 0;
  }
  const FontEntry* slot = SlotOf(state, GetEffectiveFontId(s));
  return slot ? slot->styleBits : 0;
}

// ---- Enabled rules ----

bool Fmt(const WindowState* state) { return !state->readOnly; }
bool FmtUnlocked(const WindowState* state) { return Fmt(state) && !state->protectionLock; }
bool FmtNoStyle(const WindowState* state) { return Fmt(state) && state->editStyleItem < 0; }

// Paragraph commands need word wrap, and change a style only when it is a paragraph style.
bool Para(const WindowState* state) {
  if (state->readOnly || !state->wordWrap) return false;
  if (state->editStyleItem < 0) return true;
  const StyleItem* item = EditedStyleItem(Mutable(state));
  return item && item->kind == 2;
}

// The cursor paragraph's tab table holds a stop.
bool ParaTabStops(const WindowState* state) {
  if (!Para(state)) return false;
  WindowState* s = Mutable(state);
  return CopyTabTable(s, LineTabId(s, state->curLine)).count > 0;
}

// ---- Check rules ----

bool LeftIndented(const WindowState* state) { return ParaValuesOf(state).left != 0; }
bool RightIndented(const WindowState* state) { return ParaValuesOf(state).right != 0; }
bool FirstIndented(const WindowState* state) { return ParaValuesOf(state).first != 0; }
bool Spaced(const WindowState* state) {
  const ParaValues p = ParaValuesOf(state);
  return p.spaceBefore != 0 || p.spaceAfter != 0 || p.lineSpacing != 0;
}
bool WidowControl(const WindowState* state) { return (ParaValuesOf(state).flags2 & 0x20) != 0; }
bool Locked(const WindowState* state) { return state->protectionLock != 0; }
bool Zoomed(const WindowState* state) { return state->zoomPercent != 100; }

// ---- What the commands run ----

// Normal: the plain character styles go; hidden text only while it is shown, protection only
// while the lock is off.
int16_t CharNormal(WindowState* state) {
  uint16_t mask = CS_UNDERLINE | CS_BOLD | CS_ITALIC | CS_STRIKE | CS_SUPERSCRIPT | CS_SUBSCRIPT |
                  CS_DOUBLE_UNDERLINE;
  if (state->showHidden) mask |= CS_HIDDEN;
  if (!state->protectionLock) mask |= CS_PROTECTED;
  return SETKALCHARSTYLE(state->hWnd, mask, 0, 1);
}

int16_t TextColorCommand(WindowState* state) { return ChooseTextColor(state, 1); }
int16_t BackColorCommand(WindowState* state) { return ChooseTextColor(state, 0); }
int16_t ParaNormalCommand(WindowState* state) { return PARANORMAL(state->hWnd, 1); }
int16_t IndentLeftCommand(WindowState* state) { return PARALEFTINDENT(state->hWnd, 1, 1); }
int16_t IndentRightCommand(WindowState* state) { return PARARIGHTINDENT(state->hWnd, 1, 1); }
int16_t HangingIndentCommand(WindowState* state) { return PARAHANGINGINDENT(state->hWnd, 1, 1); }
int16_t ClearAllTabsCommand(WindowState* state) { return CLEARALLTABS(state->hWnd, 1); }

// The bullet follows the paragraph values the menu shows, so that the command always flips
// what the check mark says (also while a paragraph style is recorded).
int16_t BulletCommand(WindowState* state) {
  return KALSETBULLET(state->hWnd, (ParaValuesOf(state).flags & 0x8) ? 0 : 1, 1);
}
int16_t WidowOrphanCommand(WindowState* state) {
  return KALSETPFLAGS(state->hWnd, 0x20, WidowControl(state) ? 0 : 1, 1);
}
int16_t FlipProtectionLock(WindowState* state) {
  state->protectionLock = state->protectionLock ? 0 : 1;
  return 1;
}
int16_t ZoomCommand(WindowState* state) { return KALSETZOOM(state->hWnd, -1); }
int16_t EditStyleCommand(WindowState* state) {
  return KALEDITSTYLE(state->hWnd, 1, nullptr, 1, 0, 1);
}
int16_t SelectCharStyleCommand(WindowState* state) {
  return KALSELECTCHARSTYLE(state->hWnd, -1, 1);
}
int16_t SelectParaStyleCommand(WindowState* state) {
  return KALSELECTPARASTYLE(state->hWnd, -1, 1);
}

uint16_t ParaFlagsInEffect(const WindowState* state) { return ParaValuesOf(state).flags; }
uint16_t ParaFlags2InEffect(const WindowState* state) { return ParaValuesOf(state).flags2; }

bool OnPageNumberField(const WindowState* state) {
  const FontEntry* slot = SlotOf(state, GetEffectiveFontId(Mutable(state)));
  return slot && slot->aux1Id == 1;
}
bool CharStyled(const WindowState* state) {
  const FontEntry* slot = SlotOf(state, GetEffectiveFontId(Mutable(state)));
  return slot && slot->charStyleId > 1;
}
bool ParaStyled(const WindowState* state) {
  const LineRecord* rec = Line(Mutable(state), state->curLine);
  if (!rec || !state->paraFormats.items || rec->paraId < 0 ||
      rec->paraId >= state->paraFormats.count)
    return false;
  return state->paraFormats.items[rec->paraId].styleId >= 1;
}

}  // namespace kal
