// The commands of cut, copy and paste, and when the clipboard offers something to paste.
#include "core/blocks/clipboard.h"
#include "core/dispatch/command_routines.h"
#include "core/dispatch/commands.h"

namespace kal {

int16_t CutCommand(WindowState* state) { return CopyToClipboard(state, kCmdCut, 1); }
int16_t CopyCommand(WindowState* state) { return CopyToClipboard(state, kCmdCopy, 1); }
int16_t PasteCommand(WindowState* state) { return CopyFromClipboard(state, 0); }

// Paste needs the text format, or with word wrap RTF or a picture.
bool PasteEnabled(const WindowState* state) {
  if (!EditNotOnNote(state) || !EditInsertable(state)) return false;
  if (IsClipboardFormatAvailable(CF_TEXT)) return true;
  if (!state->wordWrap) return false;
  return (state->cfRtf && IsClipboardFormatAvailable(state->cfRtf)) ||
         IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB) ||
         IsClipboardFormatAvailable(CF_METAFILEPICT);
}

bool PasteSpecialEnabled(const WindowState* state) {
  if (!EditWrap(state) || !EditInsertable(state) || state->caretOnNote) return false;
  for (UINT format :
       {static_cast<UINT>(CF_TEXT), static_cast<UINT>(CF_BITMAP), static_cast<UINT>(CF_DIB),
        static_cast<UINT>(CF_METAFILEPICT), state->cfRtf, state->cfOwnerLink, state->cfObjectLink})
    if (format && IsClipboardFormatAvailable(format)) return true;
  return false;
}

}  // namespace kal
