// Whole documents between the host and a window: saved into a memory block or a file, read
// from a block or a file, with the block's owner decided by the call; and the reset that
// makes a window's document new before a read.
#include <cstring>

#include "core/editing/undo.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/navigation/caret.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "interchange/interchange.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

int16_t ResetDocument(WindowState* state) {
  WindowState& s = *state;
  s.lineCount = 0;
  if (InitLineRecord(state, 0)) s.lineCount = 1;
  // The first entry of each table stays as it is.
  auto one = [](int16_t& count) {
    if (count > 1) count = 1;
  };
  one(s.paraFormats.count);
  one(s.rows.count);
  one(s.cells.count);
  one(s.paraFrames.count);
  one(s.tabTables.count);
  one(s.sections.count);
  if (s.pageCount > 1) s.pageCount = 1;
  InitSection(state, 0);
  s.topLine = 0;
  s.curRow = 0;
  s.curLine = 0;
  s.curCol = 0;
  s.caretInView = 1;
  s.hdrFtrEditing = 0;
  s.hdrFtrMode = 0;
  s.hdrFtrLayoutDue = 0;
  s.blockMode = 0;
  s.paginationModifyCount = 0;
  s.modifyCount = 0;
  s.modifyNoticeSent = 0;
  s.defOrientation = 1;
  FreeUndo(state);
  for (int16_t slot = 1; slot < s.fontTable.count; ++slot)
    if (s.fontTable.items && s.fontTable.items[slot].inUse) FreeFontSlot(state, slot);
  if (s.fontTable.count > 1) s.fontTable.count = 1;
  s.pendingFontId = -1;
  NewPageFrame(state, 0);
  return 1;
}

namespace {

// Frees the window's block, which the window owns.
void FreeOwnBlock(WindowState* state) {
  if (!!state->hBuffer) {
    while (GlobalUnlock(state->hBuffer)) {
    }
    GlobalFree(state->hBuffer);
  }
  state->hBuffer = HGLOBAL{};
  state->bufferLength = 0;
}

// A file name the host gives fits the window's field, or is refused.
bool CopyName(WindowState* state, const char* name) {
  const char* text = name ? name : "";
  const size_t length = strnlen(text, sizeof state->fileName);
  if (length >= sizeof state->fileName) return false;
  std::memcpy(state->fileName, text, length + 1);
  return true;
}

// A window that does not read blocks does for the length of one call: with no block.
void SwitchToBlock(WindowState* state) {
  if (state->inputType == 'B') return;
  state->inputType = 'B';
  state->hBuffer = HGLOBAL{};
  state->bufferLength = 0;
}

void UpdateThumbs(WindowState* state) {
  if (state->vScrollBar || state->hScrollBar) UpdateScrollBars(state);
}

}  // namespace

}  // namespace kal

using kal::GetWindowState;
using kal::WindowState;

extern "C" {

// After any successful save the block is the host's, also when the save left the document
// counted as modified (a format whose writer keeps the count).
HGLOBAL GETKALBUFFER(HWND hwnd, int32_t* size) {
  WindowState* state = GetWindowState(hwnd);
  if (size) *size = 0;
  if (!state) return HGLOBAL{};
  WindowState& s = *state;
  const char inputType = s.inputType;
  if (s.inputType != 'B') s.lineDelimiter = 13;
  kal::SwitchToBlock(state);
  bool ready = s.modifyCount == 0 && !!s.hBuffer;
  if (!ready) ready = kal::KalSave(state, s.fileName) != 0;
  HGLOBAL answer{};
  if (ready && !!s.hBuffer) {
    if (size) *size = s.bufferLength;
    answer = s.hBuffer;
    s.hBuffer = HGLOBAL{};
    s.bufferLength = 0;
  }
  s.inputType = inputType;
  return answer;
}

// Without `keep` the block stays the host's whatever happens; with it the control owns the
// block and frees it (at once when the window reads files, else when it closes).
int16_t SETKALBUFFER(HWND hwnd, HGLOBAL hMem, int32_t length, const char* title, int16_t keep,
                     char delimiter) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  WindowState& s = *state;
  const char inputType = s.inputType;
  kal::SwitchToBlock(state);
  s.lineDelimiter = delimiter;
  {
    kal::WaitCursor wait(state);
    kal::FreeAllLines(state);
  }
  kal::ResetDocument(state);
  if (s.hBuffer != hMem) kal::FreeOwnBlock(state);
  s.hBuffer = hMem;
  s.bufferLength = length;

  const int16_t read = kal::KalRead(state, s.fileName);
  // The reader drops a block it cannot use; the control still owns it with `keep`.
  const bool held = s.hBuffer == hMem;
  if (!keep) {
    s.hBuffer = HGLOBAL{};
    s.bufferLength = 0;
  } else if (inputType != 'B' || !held) {
    s.hBuffer = hMem;
    kal::FreeOwnBlock(state);
  }
  if (read) {
    if (title) SetWindowText(hwnd, title);
    kal::UpdateThumbs(state);
  }
  s.inputType = inputType;
  kal::PaintWindow(state);
  return read ? 1 : 0;
}

int16_t SAVEKALFILE(HWND hwnd, const char* name) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  WindowState& s = *state;
  if (strnlen(name ? name : "", sizeof s.fileName) >= sizeof s.fileName) return 0;
  const char inputType = s.inputType;
  if (s.inputType != 'F') {
    s.inputType = 'F';
    kal::FreeOwnBlock(state);
  }
  kal::CopyName(state, name);
  const int16_t saved = kal::KalSave(state, s.fileName);
  s.inputType = inputType;
  return saved ? 1 : 0;
}

int16_t READKALFILE(HWND hwnd, const char* name) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  WindowState& s = *state;
  const char* text = name ? name : "";
  if (strnlen(text, sizeof s.fileName) >= sizeof s.fileName) return 0;
  if (text[0]) {
    // A file that cannot be read leaves the document as it is.
    HFILE file = _lopen(text, OF_READ);
    if (file == HFILE_ERROR) return 0;
    _lclose(file);
  }
  const char inputType = s.inputType;
  if (s.inputType != 'F') {
    s.inputType = 'F';
    kal::FreeOwnBlock(state);
  }
  int16_t read = 0;
  {
    kal::WaitCursor wait(state);
    kal::FreeAllLines(state);
    kal::ResetDocument(state);
    kal::CopyName(state, text);
    read = kal::KalRead(state, s.fileName);
    if (read) kal::UpdateThumbs(state);
  }
  s.inputType = inputType;
  SetWindowText(hwnd, text);
  kal::PaintWindow(state);
  return read ? 1 : 0;
}

}  // extern "C"
