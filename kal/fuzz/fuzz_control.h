// What the control's fuzz programs share: one control window per word-wrap choice, made the
// first time it is wanted, with its messages recorded rather than shown; a movable block
// holding an input, and a file holding one.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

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

// Writes an input to the file `name` in the Windows directory, for the readers that take a
// file; the file's path, or an empty string when it cannot be written.
inline std::string FuzzFile(const char* name, const uint8_t* data, size_t size) {
  char path[300];
  GetWindowsDirectory(path, sizeof path - 20);
  lstrcat(path, "\\");
  lstrcat(path, name);
  HFILE f = _lcreat(path, 0);
  if (f == HFILE_ERROR) return std::string();
  _hwrite(f, data, static_cast<LONG>(size));
  _lclose(f);
  return path;
}

}  // namespace vlfuzz
