// Character formatting: the font that typed text takes, the mapping of font ids over the
// selection and the dialogs that choose a face, a size or a colour.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/format.h"
#include "windows.h"

namespace kal {

// A per-character format change: takes a character's font id (on `line`) and answers the id
// of the slot with the wanted format. The four values are the operation's arguments; a face
// or a colour travels whole in the first value, since a native pointer has no two halves.
using FormatMapping = int16_t (*)(WindowState* state, int16_t id, intptr_t v1, intptr_t v2,
                                  intptr_t v3, intptr_t v4, int32_t line);

// Applies the mapping over the selection (line or character block) or, with none, to the
// pending font of the next typed character; records a format undo step; 1.
int16_t ApplyToSelectionFormats(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2,
                                intptr_t v3, intptr_t v4, int16_t repaint);
int16_t ApplyToLineBlockFormats(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2,
                                intptr_t v3, intptr_t v4, int16_t repaint);
int16_t ApplyToCharBlockFormats(WindowState* state, FormatMapping mapping, intptr_t v1, intptr_t v2,
                                intptr_t v3, intptr_t v4, int16_t repaint);

// The mappings: style bits (v1 bits, v3 on/off), face (v1 const char*), point size (v1),
// text colour and background colour (v1 COLORREF), auxiliary id (v1), field kind (v1).
int16_t MapStyleBits(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3,
                     intptr_t v4, int32_t line);
int16_t MapFace(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                int32_t line);
int16_t MapPointSize(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3,
                     intptr_t v4, int32_t line);
int16_t MapTextColor(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3,
                     intptr_t v4, int32_t line);
int16_t MapBkColor(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3,
                   intptr_t v4, int32_t line);
int16_t MapCharAuxId(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3,
                     intptr_t v4, int32_t line);
int16_t MapFieldKind(WindowState* state, int16_t id, intptr_t v1, intptr_t v2, intptr_t v3,
                     intptr_t v4, int32_t line);

// The style item being edited, null when none is (or the index names no item).
StyleItem* EditedStyleItem(WindowState* state);

// The font of the text at a line and column, as the font and colour dialogs start from: a
// compact line's font, else the character's (0 beyond the line's end); 0 for a picture.
int16_t TextFontAt(WindowState* state, int32_t line, int16_t col);

// Lists the point sizes of a face (the default slot's when empty) in combo box 780 of the
// dialog and selects the wanted size; the number listed, 0 when memory fails.
int16_t SetPointSizes(WindowState* state, HWND dialog, const char* face, int16_t wanted);
// The "Text Color..." (text 1) and "Background Color..." (0) commands: the colour dialog,
// then SETKALCOLOR or SETKALBKCOLOR with repaint; 0 on cancel.
int16_t ChooseTextColor(WindowState* state, int16_t text);

}  // namespace kal
