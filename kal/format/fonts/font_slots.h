// The font, picture and object slots of a window and their GDI fonts, and the font cache that
// all windows share.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

constexpr int16_t kMaxFontSlots = 450;
constexpr int kFaceChars = 30;  // a face name holds at most 30 characters and its terminator

// ---- The slot table ----

// A fresh initialised slot (the preset one when set); its id, or -1 after message 106.
int16_t AllocFontSlot(WindowState* state);
// Grows the slot table and its companion table to `capacity` entries (at most 450); 1 or 0.
int16_t GrowFontTable(WindowState* state, int16_t capacity);
// Clears a slot to its defaults (free), keeping its width tables.
int16_t InitFontSlot(WindowState* state, int16_t slot);
// Releases what a slot in use holds (font, picture, object) and re-initialises it; 1.
int16_t FreeFontSlot(WindowState* state, int16_t slot);
// With every slot handed out: merges equal font slots and frees the slots nothing uses,
// rewriting every font id the window holds. Answers the number of slots freed.
int16_t ReclaimFontSlots(WindowState* state);

// The id of a slot with exactly this format, made when there is none (its font made on
// `hdc`); the current id when no slot can be had. Pictures keep their id.
int16_t FindOrAddFont(WindowState* state, HDC hdc, int16_t currentId, const char* face,
                      int16_t pointSize, uint16_t styleBits, COLORREF textColor, COLORREF bkColor,
                      int16_t fieldKind, int16_t charAuxId, int16_t aux1Id, int16_t charStyleId,
                      int16_t paraStyleId);
// How FindOrAddFont came to its answer.
enum class FontFound { kSame, kEqual, kMade, kFailed };
// FindOrAddFont, also telling how: the answer goes to `id`.
FontFound FindOrAddFontSlot(WindowState* state, HDC hdc, int16_t currentId, const char* face,
                            int16_t pointSize, uint16_t styleBits, COLORREF textColor,
                            COLORREF bkColor, int16_t fieldKind, int16_t charAuxId, int16_t aux1Id,
                            int16_t charStyleId, int16_t paraStyleId, int16_t* id);
// Whether two font slots have the same format (face compared exactly, or ignoring case).
bool SameFontFormat(const FontEntry& a, const FontEntry& b, bool ignoreFaceCase);

// The font id of a character; 0 for no line, a negative column or one at or past the end.
int16_t GetCharFontId(WindowState* state, int32_t line, int16_t col);
// The line's per-character font ids (a compact line is expanded first); null for an empty or
// missing line. Paired with ReleaseLineCfmtArray, which compacts the line when it can.
int16_t* GetLineCfmtArray(WindowState* state, int32_t line);
int16_t ReleaseLineCfmtArray(WindowState* state, int32_t line);

// ---- Fonts of the slots ----

// Makes the slot's font on `hdc` and measures it into the slot; screen 1 for the window's
// own font. 1, or 0 when the font cannot be made or measured.
int16_t CreateSlotFont(WindowState* state, HDC hdc, int16_t slot, int16_t screen);
// Fills the slot's 256 widths from its font on `hdc`; 1, or 0.
int16_t MeasureFontWidths(WindowState* state, HDC hdc, int16_t slot, int16_t screen);
// The face that stands in for an old one ("Helv" -> "Arial" ...); 1 when there is one.
int16_t SubstituteFaceName(WindowState* state, const char* face, char* out);
// The character set of a face on a device, with its pitch-and-family and scalability.
uint8_t GetFaceCharset(WindowState* state, HDC hdc, const char* face, uint8_t* pitchFamily,
                       int16_t* scalable);
// In print view, the slot's printer metrics scaled from its screen ones (pictures); 1.
int16_t ScaleFontEntryToScreen(WindowState* state, int16_t slot);
// Remakes the font of every slot in use for a device (pictures are sized for it); 1.
int16_t RecreateFonts(WindowState* state, HDC hdc);
// The same on the window's device context.
int16_t RecreateFonts(WindowState* state);

// ---- The shared font cache ----

// The index of an entry holding a font made from `logFont` (one more use), or -1 when the
// cache is full or the font cannot be made.
int16_t GetSharedFont(WindowState* state, const LOGFONT* logFont);
// Gives back one use of a cache entry (the font stays for reuse); 1.
int16_t ReleaseSharedFont(int16_t index);
// Allocates the shared cache when it does not exist; 1, or 0 when memory runs out.
int16_t AllocFontCache();
// Deletes every font of the shared cache and frees it; 1.
int16_t FreeFontCache();

// Copies a face name, cut to 30 characters, with its terminator; a null face copies "".
void CopyFaceName(char* out, const char* face);

}  // namespace kal
