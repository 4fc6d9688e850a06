// The clipboard as another program sees it, for the cut, copy and paste tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vlplatform/clipboard.h"
#include "vlplatform/faults.h"
#include "core/window/window_state.h"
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

// A character block from (l0, c0) to (l1, c1), the caret at its end, as a selection leaves it.
inline void CharBlock(kal::WindowState* s, int32_t l0, int16_t c0, int32_t l1, int16_t c1) {
  s->blockMode = 2;
  s->blockBeginLine = l0;
  s->blockBeginCol = c0;
  s->blockEndLine = l1;
  s->blockEndCol = c1;
  s->curLine = l1;
  s->curCol = c1;
}

// Each test starts with an empty clipboard and leaves it free and without faults.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { EmptyIt(); }
  void TearDown() override {
    platform::clipboard::ReleaseByOtherApplication();
    platform::faults::ClearAll();
  }
};

}  // namespace clip
