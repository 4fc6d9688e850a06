// What the other parts of the control call of formatting: the font, picture and object slots
// and their fonts, the font cache all windows share, the font typed text takes, the paragraph
// kind test, the paragraph style of a font, new style items, the ruler's tab strip, the tool
// bar, and the formatting commands with their grey and check rules.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/parafmt/para_format.h"
#include "format/tables/table_geometry.h"
#include "format/tabs/tab_stops.h"
#include "kal.h"
#include "windows.h"

namespace kal {

// ---- The slot table ----

// The slot a font id names, null when it names none.
inline const FontEntry* SlotOf(const WindowState* state, int32_t id) {
  const Table<FontEntry>& t = state->fontTable;
  if (!t.items || id < 0 || id >= t.count || id >= t.capacity) return nullptr;
  return &t.items[id];
}
// The slot a font id names when it is in use, else null.
inline const FontEntry* SlotInUse(const WindowState* state, int32_t id) {
  const FontEntry* slot = SlotOf(state, id);
  return slot && slot->inUse ? slot : nullptr;
}

// A fresh initialised slot (the preset one when set); its id, or -1 after message 106.
int16_t AllocFontSlot(WindowState* state);
// Clears a slot to its defaults (free), keeping its width tables.
int16_t InitFontSlot(WindowState* state, int16_t slot);
// Releases what a slot in use holds (font, picture, object) and re-initialises it; 1.
int16_t FreeFontSlot(WindowState* state, int16_t slot);
// Grows the slot table and its companion table to `capacity` entries (at most 450); 1 or 0.
int16_t GrowFontTable(WindowState* state, int16_t capacity);
// Selects slot 0's font into the window's DC as the default font (when it has one).
void SelectDefaultFont(WindowState* state);
// After slot 0's font was made anew: selects it, takes its metrics as the default ones and
// lays out the text area again (when the window has a DC and the slot a font).
void TakeNewDefaultFont(WindowState* state);

// The id of a slot with exactly this format, made when there is none (its font made on
// `hdc`); the current id when no slot can be had. Pictures keep their id.
int16_t FindOrAddFont(WindowState* state, HDC hdc, int16_t currentId, const char* face,
                      int16_t pointSize, uint16_t styleBits, COLORREF textColor, COLORREF bkColor,
                      int16_t fieldKind, int16_t charAuxId, int16_t aux1Id, int16_t charStyleId,
                      int16_t paraStyleId);

// The font id of a character; 0 for no line, a negative column or one at or past the end.
int16_t GetCharFontId(WindowState* state, int32_t line, int16_t col);
// The line's per-character font ids (a compact line is expanded first); null for an empty or
// missing line. Paired with ReleaseLineCfmtArray, which compacts the line when it can.
int16_t* GetLineCfmtArray(WindowState* state, int32_t line);
int16_t ReleaseLineCfmtArray(WindowState* state, int32_t line);

// ---- Fonts and pictures of the slots ----

// Makes the slot's font on `hdc` and measures it into the slot; screen 1 for the window's
// own font. 1, or 0 when the font cannot be made or measured.
int16_t CreateSlotFont(WindowState* state, HDC hdc, int16_t slot, int16_t screen);
// In print view, the slot's printer metrics scaled from its screen ones (pictures); 1.
int16_t ScaleFontEntryToScreen(WindowState* state, int16_t slot);
// Remakes the font of every slot in use for a device (pictures are sized for it); 1.
int16_t RecreateFonts(WindowState* state, HDC hdc);
// The same on the window's device context.
int16_t RecreateFonts(WindowState* state);
// Sets a picture or object slot's line height, ascent and widths; answers 1.
int16_t SetPictEntrySize(WindowState* state, int16_t slot, int16_t height, int16_t width);

// ---- The shared font cache ----

// Gives back one use of a cache entry (the font stays for reuse); 1.
int16_t ReleaseSharedFont(int16_t index);
// Allocates the shared cache when it does not exist; 1, or 0 when memory runs out.
int16_t AllocFontCache();
// Deletes every font of the shared cache and frees it; 1.
int16_t FreeFontCache();

// ---- Character and paragraph formats, styles ----

// Sets a paragraph format's pixel fields from its indents at the window's resolution.
void DeriveParaPixels(const WindowState* state, ParaFormat* format);

// The font id in effect at the caret or the selection: the pending font, the font of a
// character block's earlier end, or the one the caret continues, corrected so that typed text
// never takes a field, hidden, footnote or protected font the caret's character lacks. A
// picture or object slot answers 0.
int16_t GetEffectiveFontId(WindowState* state);

// 1 when bits 9 to 11 of the paragraph format's aux id hold 3 (an HTML paragraph kind whose
// lines take no paragraph spacing in HTML-table mode and refuse typing).
int16_t IsParaKind3(WindowState* state, int16_t paraId);

// The font id that carries paragraph style `paraStyle` in place of font `fontId`'s own: a
// copy of the font takes the style's face, size, style bits and colours (the plain style bits
// it had go). A picture or object slot takes the style in place and keeps its id; `fontId`
// when no slot can be had or the style does not exist.
int16_t SetFontParaStyle(WindowState* state, int16_t fontId, int16_t paraStyle);

// A zeroed style item for a new style: the first one not in use from 2 on, else one more (the
// table grown by half up to 225 items); -1 after message 113 when the table is full or cannot
// grow.
int16_t NewStyleItem(WindowState* state);

// ---- The ruler's tab strip and the tool bar ----

// A press (mouse message) at client x on the ruler's tab strip; answers 1.
int16_t RulerTabClick(WindowState* state, UINT message, int16_t x);

int16_t CreateToolBar(WindowState* state);
int16_t DestroyToolBar(WindowState* state);
int16_t UpdateToolBar(WindowState* state, int16_t force);

// ---- The formatting commands of the command table and their grey and check rules ----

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

// The "Fonts..." command: the FontParam dialog over the font at the selection's start, then
// SETKALFONT and SETKALPOINTSIZE with the choice; 1 when the user chose, 0 on cancel.
int16_t SelectFontDialog(WindowState* state);

// The Set Tab command: a left stop with no leader at the position the Set Tab dialog asks
// for, repainted. Answers what SETTAB answers.
int16_t SetTabCommand(WindowState* state);

// The Clear Tab command: the stop the user picks from the cursor paragraph's (or the recorded
// style's) table is cleared. Answers 1.
int16_t ClearTabDialog(WindowState* state);

// The "Edit Style..." command begins or ends a recording (asking for the style when it
// begins); the two "Style..." commands ask for a character or paragraph style and apply it.
int16_t EditStyleCommand(WindowState* state);
int16_t SelectCharStyleCommand(WindowState* state);
int16_t SelectParaStyleCommand(WindowState* state);

// The "Border and Shading..." and "Paragraph Spacing..." commands: the ParaBoxParam and
// ParaSpaceParam dialogs, then the paragraph calls with their answers; 0 when cancelled.
int16_t ParaBoxDialog(WindowState* state);
int16_t ParaSpaceDialog(WindowState* state);

}  // namespace kal
