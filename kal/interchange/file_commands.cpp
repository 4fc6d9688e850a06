// The window's file commands: New starts a document (after offering to save the one shown);
// Open, Save As and the file-name dialog ask the user nothing and answer 0.
#include "core/dispatch/command_routines.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "interchange/document_io.h"
#include "kal.h"

namespace kal {

int16_t GetFileNameDialog(WindowState*) { return 0; }

int16_t SaveDocumentAs(WindowState*, const char*) { return 0; }

int16_t NewDocument(WindowState* state, const char* name) {
  if (state->inputType == 'B') return 0;
  if (state->modifyCount != 0) {
    const int answer =
        MessageBox(state->hWnd, MessageText(kMsgSaveChangesQuestion), "", MB_YESNOCANCEL);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES) {
      const int16_t saved = state->fileName[0] ? KalSave(state, state->fileName)
                                               : SaveDocumentAs(state, state->fileName);
      if (!saved) return 0;
    }
  }
  // A name that names no file leaves the document as it was.
  if (!READKALFILE(state->hWnd, name ? name : "")) return 0;
  KALSHRINKFONTTABLE();
  SetWindowText(state->hWnd, name ? name : "");
  return 1;
}

int16_t NewDocumentCommand(WindowState* state) { return NewDocument(state, ""); }
int16_t OpenDocument(WindowState*) { return 0; }
int16_t SaveDocumentAsCommand(WindowState* state) { return SaveDocumentAs(state, state->fileName); }

}  // namespace kal
