// Reading a document into a window: from the window's memory block ('B') or a file ('F').
// The RTF and native readers are not built yet, so every document is read by the plain-text
// reader; a document with a native trailer or RTF source shows as its text.
#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "pages/pages.h"
#include "interchange/document_io.h"
#include "core/library/message_codes.h"

namespace kal {

int16_t AttachSectionData(WindowState* state) {
  if (!state->wordWrap) return 1;
  for (int16_t i = 1; i < state->sections.count && i < state->sections.capacity; ++i) {
    const SectionRecord& section = state->sections.items[i];
    if (!section.inUse) continue;
    if (section.lastLine < 0 || section.lastLine >= state->lineCount) {
      return ReportError(state, kMsgInvalidSectionData, nullptr);
    }
    LineRecord* line = Line(state, section.lastLine);
    if (!line || (!line->lineInfo && !AllocLineInfo(state, section.lastLine))) {
      return ReportError(state, kMsgOutOfMemory, "AttachSectionData");
    }
    line->lineInfo->lineInfoFlags = LI_SECTION_BREAK;
    line->lineInfo->sectionId = i;
    line->lineInfo->tabCount = 0;
  }
  SectionPageSizes(state);
  return 1;
}

int16_t KalRead(WindowState* state, const char* name) {
  if (state->inputType == 'B') {
    if (!state->hBuffer) return 1;
    return ReadPlainText(state, name);
  }

  // The name in upper case, without trailing blanks, also in the caller's buffer.
  char file[sizeof state->fileName] = {};
  if (name) lstrcpyn(file, name, sizeof file);
  AnsiUpper(file);
  for (int n = lstrlen(file); n > 0 && file[n - 1] == ' '; --n) file[n - 1] = 0;
  if (name == state->fileName) lstrcpy(state->fileName, file);
  if (!file[0]) return 1;

  OFSTRUCT of{};
  if (OpenFile(file, &of, OF_EXIST) == HFILE_ERROR) {
    int answer = MessageBox(state->hWnd, MessageText(kMsgCreateNewFileQuestion), file, MB_YESNO);
    if (answer == IDNO) {
      CLOSEKAL(state->hWnd, 1);
      return 0;
    }
    return 1;
  }
  return ReadPlainText(state, file);
}

}  // namespace kal
