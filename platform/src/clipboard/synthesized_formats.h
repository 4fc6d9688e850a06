// The formats the clipboard makes itself from one the owner set, as Windows does: CF_OEMTEXT
// from CF_TEXT and back (AnsiToOem, OemToAnsi), CF_DIB from CF_BITMAP and back. Such a
// format is offered as soon as its source is on the clipboard and made the first time it is
// asked for; the copy is the clipboard's and goes when its source is replaced or emptied.
#pragma once

#include <cstdint>
#include <vector>

#include "clipboard/clipboard_state.h"

namespace platform::clipboard {

// The format `format` can be made from, 0 when none.
UINT SourceOf(UINT format);

// A format the owner set (not one made here).
const Entry* FindSet(const State& s, UINT format);

// The formats the clipboard offers, in the order EnumClipboardFormats lists them: those
// the owner set, in the order set, then those that can be made from them (CF_OEMTEXT or
// CF_TEXT, then CF_DIB or CF_BITMAP).
std::vector<UINT> OfferedFormats(const State& s);

// Moves into `dropped` the made formats whose source is `format`.
void DropMadeFrom(State& s, UINT format, std::vector<Entry>& dropped);

// Makes `format` from its source's data; answers the new handle's value, 0 when the source
// cannot be read or memory is short.
uint16_t MakeFormat(UINT format, uint16_t sourceData);

}  // namespace platform::clipboard
