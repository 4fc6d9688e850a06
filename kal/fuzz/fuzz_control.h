// What the control's fuzz programs share: one control window per word-wrap choice, made the
// first time it is wanted, with its messages recorded rather than shown; and a movable block
// holding an input.
#pragma once

#include <cstdlib>
#include <cstring>

#include "kal.h"
#include "windows.h"

namespace vlfuzz {

inline HWND FuzzControl(bool wrap, int16_t outputFormat, uint32_t shown = 0) {
  static HWND windows[2] = {};
  HWND& w = windows[wrap ? 1 : 0];
  if (!IsWindow(w)) {
    CreateArgs a{};
    a.width = 400;
    a.height = 300;
    a.wordWrap = wrap;
    a.initLine = 1;
    a.inputType = 'B';
    a.lineDelimiter = 13;
    a.outputFormat = outputFormat;
    a.style = WS_OVERLAPPEDWINDOW | shown | (wrap ? KAL_WORD_WRAP : 0);
    std::strcpy(a.fontName, "Arial");
    a.pointSize = 12;
    w = CREATEKALWINDOW(&a);
    if (!IsWindow(w)) std::abort();
    KALSETFLAGS(w, 1, 0x4);  // messages recorded, not shown
  }
  return w;
}

inline HGLOBAL FuzzBlock(const uint8_t* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size ? size : 1));
  if (void* p = GlobalLock(block)) {
    if (size) std::memcpy(p, data, size);
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace vlfuzz
