// Saving a window's document in its output format. The native and RTF writers are not built
// yet: a document for the native format is saved as plain text, and RTF reports that the save
// is not complete.
#include "core/layout/word_wrap.h"
#include "core/library/report.h"
#include "pages/pages.h"
#include "interchange/document_io.h"
#include "core/library/message_codes.h"

namespace kal {

int16_t KalSave(WindowState* state, const char* name) {
  RebuildSectionTable(state);
  int16_t format = state->outputFormat;
  if (format == 4) format = state->inputFormat;
  if (format == 0) format = 1;
  if (format == 2) RewrapDocument(state);
  if (format == 1 || format == 2) return SavePlainText(state, name, format);
  return ReportError(state, kMsgSaveIncomplete, "KalSave");
}

}  // namespace kal
