// Pasting a picture from the clipboard (or a handle the host gives) into a new picture slot
// of the font table, inserted at the caret as one picture character.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// The picture character: every picture slot's character in the text.
constexpr char kPictureChar = '_';

// KALPASTEPICTURE on a window's state: format 3 (CF_METAFILEPICT), 8 (CF_DIB), 2
// (CF_BITMAP) or 0 (the first of them the clipboard offers); `data` null takes it from the
// clipboard. The new slot, or 0 (nothing on offer, the clipboard busy: message 9, data that
// cannot be read: message 11, a position that takes no text: a beep).
int16_t PastePicture(WindowState* state, int16_t format, HANDLE data, int16_t insert);

}  // namespace kal
