// Copying the selection out as plain text: to the clipboard for Cut and Copy, or into a
// block the host takes over (KALGETTEXTSEL).
#include <algorithm>

#include "core/blocks/block_delete.h"
#include "core/blocks/clipboard.h"
#include "core/dispatch/command_ids.h"
#include "core/window/control_window.h"
#include "kal.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/typing.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int16_t kCutCommand = kCmdCut;
constexpr UINT kTextBlockFlags = GMEM_DDESHARE | GMEM_MOVEABLE;

// Plain text leaves out footnote text, the rest of footnote marks and hidden text that is
// not shown.
bool LeftOut(WindowState* state, int16_t fontId) {
  const uint16_t style = FontStyle(state, fontId);
  if (style & (CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST)) return true;
  return (style & CS_HIDDEN) && !state->showHidden;
}

}  // namespace

int16_t ExtractPlainText(WindowState* state, int32_t line, int16_t firstCol, int16_t lastCol,
                         char* buffer, int32_t* position) {
  if (!state || !buffer || !position) return 1;
  int32_t at = *position;
  const int32_t start = at;
  const LineRecord* rec = Line(state, line);
  const int16_t length = LineLength(state, line);
  const int16_t from = std::max<int16_t>(firstCol, 0);
  const int16_t to = std::min<int16_t>(lastCol, static_cast<int16_t>(length - 1));
  if (rec && from <= to) {
    if (IsCompact(*rec)) {
      // One font for the whole line: kept or left out as one run.
      if (!LeftOut(state, rec->lineFontId)) {
        std::copy(rec->text + from, rec->text + to + 1, buffer + at);
        at += to - from + 1;
      }
    } else {
      for (int16_t c = from; c <= to; ++c)
        if (!LeftOut(state, rec->fontIds[c])) buffer[at++] = rec->text[c];
    }
  }
  if (state->wordWrap) {
    // A soft-wrapped line runs on into the next; a paragraph or cell end becomes CR LF.
    bool dropped = false;
    if (at > start && buffer[at - 1] == kSectionBreakChar) {
      --at;
      dropped = true;
    }
    if (at > start && (buffer[at - 1] == kParaEndChar || buffer[at - 1] == kCellEndChar)) {
      --at;
      dropped = true;
    }
    if (dropped) {
      buffer[at++] = 13;
      buffer[at++] = 10;
    }
  } else {
    buffer[at++] = 13;
    buffer[at++] = 10;
  }
  buffer[at] = 0;
  *position = at;
  return 1;
}

int16_t CopyToClipboard(WindowState* state, int16_t commandId, int16_t toClipboard) {
  if (!state || state->blockMode == 0) return 0;
  const bool cut = commandId == kCutCommand;
  if (cut && CheckBlockDeletion(state, 1)) return 0;
  if (!NormalizeBlock(state) || state->blockMode == 0) return 0;
  // Only a character block can split a footnote; a line block holds whole lines.
  if (state->blockMode == 2 && !WidenBlockOverFootnotes(state)) return 0;
  if (toClipboard && !OpenClipboard(state->hTextWnd)) {
    ReportError(state, kMsgClipboardBusy, "");
    return 0;
  }
  const bool lines = state->blockMode == 1;
  const int32_t firstLine = state->blockBeginLine;
  const int32_t lastLine = std::min<int32_t>(state->blockEndLine, state->lineCount - 1);
  const int16_t beginCol = lines ? 0 : state->blockBeginCol;
  // The end column is exclusive; a line block reaches to the end of its last line.
  const int16_t endCol =
      lines ? static_cast<int16_t>(LineLength(state, lastLine) + 1) : state->blockEndCol;

  int64_t size = 1;
  for (int32_t l = firstLine; l <= lastLine; ++l) size += LineLength(state, l) + 2;
  HGLOBAL block{};
  char* text = nullptr;
  if (size <= 0x7FFFFFFF) block = GlobalAlloc(kTextBlockFlags, static_cast<DWORD>(size));
  if (!!block) text = static_cast<char*>(GlobalLock(block));
  if (!text) {
    if (!!block) GlobalFree(block);
    ReportError(state, kMsgOutOfMemory, "CopyToClipboard");
    if (toClipboard) CloseClipboard();
    return 0;
  }

  int32_t at = 0;
  text[0] = 0;
  for (int32_t l = firstLine; l <= lastLine; ++l) {
    const int16_t from = l == firstLine ? beginCol : 0;
    const int16_t to = l == lastLine ? static_cast<int16_t>(endCol - 1)
                                     : static_cast<int16_t>(LineLength(state, l) - 1);
    ExtractPlainText(state, l, from, to, text, &at);
  }
  GlobalUnlock(block);

  if (!toClipboard) {
    state->selBuffer = block;
    state->selBufferSize = at + 1;
    return 1;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  // The selection as "Rich Text Format" joins it here once the RTF writer is built.
  CloseClipboard();
  if (cut) DeleteBlock(state, 1);
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

}  // namespace kal

extern "C" HGLOBAL KALGETTEXTSEL(HWND hwnd, int32_t* size) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  if (!state || !kal::CopyToClipboard(state, 629, 0)) return HGLOBAL{};
  if (size) *size = state->selBufferSize;
  return state->selBuffer;
}
