// The formatting commands of the control menu: character styles, colours and fonts,
// paragraph alignment, indents, spacing, borders, bullets and keep flags, tab stops, the
// protection lock and the zoom.
#include "core/dispatch/commands.h"
#include "core/layout/geometry.h"
#include "format/charfmt/char_format.h"
#include "format/fonts/font_internal.h"
#include "kal.h"
#include "format/parafmt/para_format.h"
#include "format/tabs/tab_stops.h"

namespace kal {

namespace {

WindowState* Mutable(const WindowState* state) { return const_cast<WindowState*>(state); }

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

ParaValues ParaValuesOf(const WindowState* state) { return ParaValuesInEffect(Mutable(state)); }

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

template <uint16_t Bit>
bool CharHas(const WindowState* state) {
  return (CharStyleInEffect(state) & Bit) != 0;
}
template <uint16_t Bits>
bool ParaHas(const WindowState* state) {
  return (ParaValuesOf(state).flags & Bits) != 0;
}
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

// A style bit goes on when the menu shows it off, and off when the menu shows it on.
template <uint16_t Id, uint16_t Bit>
int16_t CharToggle(WindowState* state) {
  return SETKALCHARSTYLE(state->hWnd, Bit, KALMENUSELECT(state->hWnd, Id) == 0 ? 1 : 0, 1);
}
template <uint16_t Id, uint16_t Bit>
int16_t ParaToggle(WindowState* state) {
  return SETKALPARAFMT(state->hWnd, Bit, KALMENUSELECT(state->hWnd, Id) == 0 ? 1 : 0, 1);
}

int16_t TextColor(WindowState* state) { return ChooseTextColor(state, 1); }
int16_t BackColor(WindowState* state) { return ChooseTextColor(state, 0); }
int16_t ParaNormal(WindowState* state) { return PARANORMAL(state->hWnd, 1); }
int16_t IndentLeft(WindowState* state) { return PARALEFTINDENT(state->hWnd, 1, 1); }
int16_t IndentRight(WindowState* state) { return PARARIGHTINDENT(state->hWnd, 1, 1); }
int16_t HangingIndent(WindowState* state) { return PARAHANGINGINDENT(state->hWnd, 1, 1); }
int16_t ClearAllTabs(WindowState* state) { return CLEARALLTABS(state->hWnd, 1); }

// The bullet follows the paragraph values the menu shows, so that the command always flips
// what the check mark says (also while a paragraph style is recorded).
int16_t Bullet(WindowState* state) {
  return KALSETBULLET(state->hWnd, (ParaValuesOf(state).flags & 0x8) ? 0 : 1, 1);
}
int16_t WidowOrphan(WindowState* state) {
  return KALSETPFLAGS(state->hWnd, 0x20, WidowControl(state) ? 0 : 1, 1);
}
int16_t FlipProtectionLock(WindowState* state) {
  state->protectionLock = state->protectionLock ? 0 : 1;
  return 1;
}
int16_t Zoom(WindowState* state) { return KALSETZOOM(state->hWnd, -1); }

constexpr CommandRow kFormatCommands[] = {
    {647, CharNormal, true, Fmt, nullptr, true},
    {648, CharToggle<648, CS_BOLD>, true, Fmt, CharHas<CS_BOLD>, true},
    {649, CharToggle<649, CS_UNDERLINE>, true, Fmt, CharHas<CS_UNDERLINE>, true},
    {650, CharToggle<650, CS_ITALIC>, true, Fmt, CharHas<CS_ITALIC>, true},
    {651, CharToggle<651, CS_STRIKE>, true, Fmt, CharHas<CS_STRIKE>, true},
    {652, CharToggle<652, CS_SUPERSCRIPT>, true, Fmt, CharHas<CS_SUPERSCRIPT>, true},
    {653, CharToggle<653, CS_SUBSCRIPT>, true, Fmt, CharHas<CS_SUBSCRIPT>, true},
    {654, TextColor, true, Fmt, nullptr, true},
    {655, SelectFontDialog, true, Fmt, nullptr, true},
    {656, ParaNormal, true, Para, nullptr, true},
    {657, ParaToggle<657, 0x1>, true, Para, ParaHas<0x1>, true},
    {658, ParaToggle<658, 0x2>, true, Para, ParaHas<0x2>, true},
    {659, IndentLeft, true, Para, LeftIndented, true},
    {660, IndentRight, true, Para, RightIndented, true},
    {661, ParaToggle<661, 0x4>, true, Para, ParaHas<0x4>, true},
    {662, HangingIndent, true, Para, FirstIndented, true},
    {663, ParaToggle<663, 0x800>, true, Para, ParaHas<0x800>, true},
    {666, ClearTabDialog, true, ParaTabStops, nullptr, true},
    {667, ClearAllTabs, true, ParaTabStops, nullptr, true},
    {687, CharToggle<687, CS_HIDDEN>, true, Fmt, CharHas<CS_HIDDEN>, true},
    {688, CharToggle<688, CS_DOUBLE_UNDERLINE>, true, Fmt, CharHas<CS_DOUBLE_UNDERLINE>, true},
    {689, CharToggle<689, CS_PROTECTED>, true, FmtUnlocked, CharHas<CS_PROTECTED>, true},
    {690, FlipProtectionLock, true, Edit, Locked, true},
    {691, ParaBoxDialog, true, Para, ParaHas<0xF0>, true},
    {711, BackColor, true, Fmt, nullptr, true},
    {720, ParaSpaceDialog, true, Para, Spaced, true},
    {723, ParaToggle<723, 0x4000>, true, Para, ParaHas<0x4000>, true},
    {724, ParaToggle<724, 0x8000>, true, Para, ParaHas<0x8000>, true},
    {725, CharToggle<725, CS_BOXED>, true, FmtNoStyle, CharHas<CS_BOXED>, true},
    {729, Bullet, true, Para, ParaHas<0x8>, true},
    {733, Zoom, true, Always, Zoomed, false},
    {734, SetTabCommand, true, Para, nullptr, true},
    {743, WidowOrphan, true, Para, WidowControl, true},
};

}  // namespace

std::span<const CommandRow> FormatCommands() { return kFormatCommands; }

}  // namespace kal
