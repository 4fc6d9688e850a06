// The font slots of a window and their GDI fonts, and the font cache that all windows share.
#pragma once

#include <cstdint>

#include "window_state.h"
#include "windows.h"

namespace kal {

constexpr int16_t kMaxFontSlots = 450;

// A fresh initialised slot (the preset one when set); its id, or -1 after message 106.
int16_t AllocFontSlot(WindowState* state);
// Grows the slot table and its companion table to `capacity` entries (at most 450); 1 or 0.
int16_t GrowFontTable(WindowState* state, int16_t capacity);
// Clears a slot to its defaults (free), keeping its width tables.
int16_t InitFontSlot(WindowState* state, int16_t slot);
// Releases what a slot in use holds (font, picture, object) and re-initialises it; 1.
int16_t FreeFontSlot(WindowState* state, int16_t slot);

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
// Remakes the font of every slot in use on the window's device context; 1.
int16_t RecreateFonts(WindowState* state);

// The shared font cache: the index of an entry holding a font made from `logFont` (one more
// use), or -1 when the cache is full or the font cannot be made.
int16_t GetSharedFont(WindowState* state, const LOGFONT* logFont);
// Gives back one use of a cache entry (the font stays for reuse); 1.
int16_t ReleaseSharedFont(int16_t index);
// Allocates the shared cache when it does not exist; 1, or 0 when memory runs out.
int16_t AllocFontCache();
// Deletes every font of the shared cache and frees it; 1.
int16_t FreeFontCache();

}  // namespace kal
