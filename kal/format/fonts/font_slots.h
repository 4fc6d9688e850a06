// The font, picture and object slots of a window and their GDI fonts, and the font cache that
// all windows share: the calls of the formatting code itself, beside those that format.h
// gives the other parts of the control.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/format.h"
#include "windows.h"

namespace kal {

constexpr int kFaceChars = 30;  // a face name holds at most 30 characters and its terminator

// ---- The slot table ----

// With every slot handed out: merges equal font slots and frees the slots nothing uses,
// rewriting every font id the window holds. Answers the number of slots freed.
int16_t ReclaimFontSlots(WindowState* state);

// How FindOrAddFont came to its answer.
enum class FontFound { kSame, kEqual, kMade, kFailed };
// FindOrAddFont, also telling how: the answer goes to `id`.
FontFound FindOrAddFontSlot(WindowState* state, HDC hdc, int16_t currentId, const char* face,
                            int16_t pointSize, uint16_t styleBits, COLORREF textColor,
                            COLORREF bkColor, int16_t fieldKind, int16_t charAuxId, int16_t aux1Id,
                            int16_t charStyleId, int16_t paraStyleId, int16_t* id);
// Whether two font slots have the same format (face compared exactly, or ignoring case).
bool SameFontFormat(const FontEntry& a, const FontEntry& b, bool ignoreFaceCase);

// ---- Fonts of the slots ----

// Fills the slot's 256 widths from its font on `hdc`; 1, or 0.
int16_t MeasureFontWidths(WindowState* state, HDC hdc, int16_t slot, int16_t screen);
// The face that stands in for an old one ("Helv" -> "Arial" ...); 1 when there is one.
int16_t SubstituteFaceName(WindowState* state, const char* face, char* out);
// The character set of a face on a device, with its pitch-and-family and scalability.
uint8_t GetFaceCharset(WindowState* state, HDC hdc, const char* face, uint8_t* pitchFamily,
                       int16_t* scalable);

// ---- The shared font cache ----

// The index of an entry holding a font made from `logFont` (one more use), or -1 when the
// cache is full or the font cannot be made.
int16_t GetSharedFont(WindowState* state, const LOGFONT* logFont);

// Copies a face name, cut to 30 characters, with its terminator; a null face copies "".
void CopyFaceName(char* out, const char* face);
// Two face names alike, ignoring case (each cut to 30 characters; null counts as "").
bool SameFaceName(const char* a, const char* b);

}  // namespace kal
