// The clipboard as another program sees it, for the cut, copy and paste tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vlplatform/clipboard.h"
#include "vlplatform/faults.h"
#include "windows.h"

namespace clip {

// The bytes of the clipboard's text block up to its first 0, or "<none>".
inline std::string ClipboardText() {
  if (!OpenClipboard(HWND{})) return "<busy>";
  std::string out = "<none>";
  const HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  if (!!block) {
    const char* p = static_cast<const char*>(GlobalLock(block));
    const DWORD size = GlobalSize(block);
    out.assign(p, strnlen(p, size));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return out;
}

// Empties the clipboard, as another program would.
inline void EmptyIt() {
  ASSERT_TRUE(OpenClipboard(HWND{}));
  EmptyClipboard();
  CloseClipboard();
}

// Puts text on the clipboard from another program; `bytes` as they stand (no 0 added).
inline void PutText(const std::string& bytes) {
  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_TEXT, bytes));
}

// Hands a GDI object or METAFILEPICT block to the clipboard, as another program would.
inline void PutHandle(UINT format, HANDLE data, bool empty = true) {
  ASSERT_TRUE(OpenClipboard(HWND{}));
  if (empty) EmptyClipboard();
  EXPECT_TRUE(!!SetClipboardData(format, data));
  CloseClipboard();
}

}  // namespace clip
