// Pasting the clipboard at the caret: rich text through INSERTRTFBUF, plain text through the
// text-buffer insertion, a picture through the picture paste. The clipboard is read and the
// caret position checked before the selection is deleted, so that a paste that cannot happen
// deletes nothing.
#include <algorithm>
#include <vector>

#include "core/blocks/block_delete.h"
#include "core/blocks/clipboard.h"
#include "kal.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/text_insert.h"
#include "core/editing/typing.h"
#include "core/layout/word_wrap.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The picture format to paste when the clipboard offers no rich text: 0 none.
UINT OfferedPicture() {
  for (UINT format : {UINT{CF_METAFILEPICT}, UINT{CF_DIB}, UINT{CF_BITMAP}})
    if (IsClipboardFormatAvailable(format)) return format;
  return 0;
}

enum class Read { kDone, kBusy, kMissing, kLockFailed };

// Takes the clipboard's data in `format`, read no further than its block really holds, ending
// in 0.
Read ReadClipboardText(WindowState* state, UINT format, std::vector<char>* text) {
  if (!OpenClipboard(state->hTextWnd)) return Read::kBusy;
  Read result = Read::kDone;
  const HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(format));
  if (!block) {
    result = Read::kMissing;
  } else if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
    // Another program's block need not end in 0 within its size.
    const DWORD size = GlobalSize(block);
    const char* end = std::find(bytes, bytes + size, '\0');
    text->assign(bytes, end);
    text->push_back(0);
    GlobalUnlock(block);
  } else {
    result = Read::kLockFailed;
  }
  CloseClipboard();
  return result;
}

}  // namespace

int16_t CopyFromClipboard(WindowState* state, UINT format) {
  if (!state || !Line(state, state->curLine)) return 0;
  const bool rtfOffered = !!state->cfRtf && IsClipboardFormatAvailable(state->cfRtf);
  if (format == 0 && !rtfOffered) {
    if (const UINT picture = OfferedPicture())
      return KALPASTEPICTURE(state->hTextWnd, static_cast<int16_t>(picture), HANDLE{}, 0, 0, 1);
  }
  // Format 1 forces plain text, the rich-text format forces RTF, 0 takes RTF when offered.
  const bool rtf = format == 0 ? rtfOffered : format != 1 && format == state->cfRtf;
  std::vector<char> text;
  switch (ReadClipboardText(state, rtf ? state->cfRtf : UINT{CF_TEXT}, &text)) {
    case Read::kBusy:
      ReportError(state, kMsgClipboardBusy, "");
      return 0;
    case Read::kMissing:
      ReportError(state, kMsgClipboardFormatMissing, "");
      return 0;
    case Read::kLockFailed:
      ReportError(state, kMsgOutOfMemory, "CopyFromClipboard");
      return 0;
    case Read::kDone:
      break;
  }

  state->curCol = std::clamp<int16_t>(state->curCol, 0, LineLength(state, state->curLine));
  // The text goes where the selection begins, or at the caret.
  const bool replaces = state->blockMode == 2 && NormalizeBlock(state) && state->blockMode == 2;
  const int32_t atLine = replaces ? state->blockBeginLine : state->curLine;
  const int16_t atCol = replaces ? state->blockBeginCol : state->curCol;
  if (!CanInsertAt(state, atLine, atCol)) {
    MessageBeep(0);
    return 0;
  }
  // A selection that may not be deleted is not replaced either (its message was shown).
  if (replaces && !DeleteBlock(state, 1)) return 0;
  // The pasted text joins the undo group of the deletion it replaces or, without one, of the
  // step before it.
  state->undoGroup = static_cast<int16_t>(state->undoGroup - 1);
  state->curCol = std::clamp<int16_t>(state->curCol, 0, LineLength(state, state->curLine));
  const int32_t firstLine = state->curLine;
  if (rtf) {
    INSERTRTFBUF(state->hTextWnd, text.data(), static_cast<int32_t>(text.size() - 1),
                 state->curLine, state->curCol, 0);
  } else {
    InsertTextBuffer(state, text.data(), nullptr, nullptr, 0);
    if (state->wordWrap) {
      state->wrapScope = 3;
      WordWrap(state, firstLine, state->curLine - firstLine + 1);
    }
  }

  if (state->curLine >= state->lineCount) state->curLine = state->lineCount - 1;
  if (state->curLine < 0) state->curLine = 0;
  if (state->curLine < state->topLine || state->curLine >= state->topLine + state->windowRows)
    state->topLine = std::max<int32_t>(state->curLine - state->windowRows / 2, 0);
  state->curRow = static_cast<int16_t>(state->curLine - state->topLine);
  state->blockMode = 0;
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
  return 1;
}

}  // namespace kal
