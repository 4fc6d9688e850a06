// The formatting commands of the control menu and their grey and check rules, as the command
// table names them.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "kal.h"

namespace kal {

// ---- Enabled rules ----
bool Fmt(const WindowState* state);           // a writable window
bool FmtUnlocked(const WindowState* state);   // ... with the protection lock off
bool FmtNoStyle(const WindowState* state);    // ... with no style item being edited
bool Para(const WindowState* state);          // paragraph commands
bool ParaTabStops(const WindowState* state);  // ... on a paragraph with a tab stop

// ---- Check rules ----
// The character style bits in effect: those of the style item being edited, else those of the
// font the caret or the selection shows.
uint16_t CharStyleInEffect(const WindowState* state);
// The paragraph flags (second flags) in effect.
uint16_t ParaFlagsInEffect(const WindowState* state);
uint16_t ParaFlags2InEffect(const WindowState* state);
template <uint16_t Bit>
bool CharHas(const WindowState* state) {
  return (CharStyleInEffect(state) & Bit) != 0;
}
template <uint16_t Bits>
bool ParaHas(const WindowState* state) {
  return (ParaFlagsInEffect(state) & Bits) != 0;
}
bool LeftIndented(const WindowState* state);
bool RightIndented(const WindowState* state);
bool FirstIndented(const WindowState* state);
bool Spaced(const WindowState* state);
bool WidowControl(const WindowState* state);
bool Locked(const WindowState* state);
bool Zoomed(const WindowState* state);
// The font in effect is a page-number field; its character style id is above 1; the cursor
// paragraph has a paragraph style.
bool OnPageNumberField(const WindowState* state);
bool CharStyled(const WindowState* state);
bool ParaStyled(const WindowState* state);

// ---- What the commands run ----
// A style bit goes on when the menu shows it off, and off when the menu shows it on.
template <uint16_t Id, uint16_t Bit>
int16_t CharToggle(WindowState* state) {
  return SETKALCHARSTYLE(state->hWnd, Bit, KALMENUSELECT(state->hWnd, Id) == 0 ? 1 : 0, 1);
}
template <uint16_t Id, uint16_t Bit>
int16_t ParaToggle(WindowState* state) {
  return SETKALPARAFMT(state->hWnd, Bit, KALMENUSELECT(state->hWnd, Id) == 0 ? 1 : 0, 1);
}
int16_t CharNormal(WindowState* state);
int16_t TextColorCommand(WindowState* state);
int16_t BackColorCommand(WindowState* state);
int16_t ParaNormalCommand(WindowState* state);
int16_t IndentLeftCommand(WindowState* state);
int16_t IndentRightCommand(WindowState* state);
int16_t HangingIndentCommand(WindowState* state);
int16_t ClearAllTabsCommand(WindowState* state);
int16_t BulletCommand(WindowState* state);
int16_t WidowOrphanCommand(WindowState* state);
int16_t FlipProtectionLock(WindowState* state);
int16_t ZoomCommand(WindowState* state);

}  // namespace kal
