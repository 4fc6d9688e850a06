// The style sheet: the window's table of named character and paragraph styles, the
// re-layering of a font or a paragraph format from one style to another, and the recording of
// a style through the ordinary formatting calls.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/format.h"
#include "windows.h"

namespace kal {

// The item `id` names, null for an id outside the table.
StyleItem* StyleAt(WindowState* state, int16_t id);
const StyleItem* StyleAt(const WindowState* state, int16_t id);
// The item `id` names, or an item that sets nothing for an id outside the table (an id a
// document brought in).
const StyleItem& StyleOrBlank(const WindowState* state, int16_t id);
// The item's name, terminated (a name read from a document may fill its field).
void CopyStyleName(const StyleItem& item, char (&out)[kStyleNameChars + 1]);
// The item in use with the name (case-insensitive), -1 when none has it.
int16_t FindStyleByName(const WindowState* state, const char* name);

// What an item's style bits, paragraph flags and second flags give the text: only what a style
// keeps (an item read from a document may hold more).
inline uint16_t StyleBitsOf(const StyleItem& item) { return item.styleBits & kStyleCharBits; }
inline uint16_t ParaFlagsOf(const StyleItem& item) { return item.paraFlags & kStyleParaFlags; }
inline uint16_t ParaFlags2Of(const StyleItem& item) { return item.paraFlags2 & kStyleParaFlags2; }

// Re-layers a font copy from style `from` to style `to`: the face, size and colours that still
// hold `from`'s values (or the defaults) take `to`'s, the style bits lose `from`'s and gain
// `to`'s. With `force` every attribute takes `to`'s value and the plain style bits go too.
void CopyStyleToFontEntry(const WindowState* state, FontEntry& font, const StyleItem& from,
                          const StyleItem& to, bool force);
// Takes paragraph style `style` off a font copy: the attributes that hold its values go back to
// the defaults.
void TakeParaStyleOff(const WindowState* state, FontEntry& font, const StyleItem& style);
// Re-layers a paragraph format copy from style `from` to style `to` (the pixel indents derived
// again).
void ApplyStyleToParaFormat(WindowState* state, ParaFormat& format, const StyleItem& from,
                            const StyleItem& to);

// The end of a recording: the recorded paragraph style (or character style) `item` goes into
// every font slot and paragraph format that carries it, in place.
void ApplyStyleChanges(WindowState* state, int16_t item);
void UpdateCharStyleFonts(WindowState* state, int16_t item);

}  // namespace kal
