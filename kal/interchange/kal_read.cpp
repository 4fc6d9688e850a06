// Reading a document into a window from its memory block ('B') or a file ('F'): the text
// part, and the formatting part of a native document; a document without a valid trailer
// and separator line is plain text.
#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "pages/pages.h"
#include "interchange/document_io.h"
#include "interchange/rtf/rtf_reader.h"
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

namespace {

// The document after its parts are read: at least one line, its format, sections, the caret
// at its start and nothing modified.
int16_t FinishRead(WindowState* state, DocInput& in, const char* file, bool separator,
                   bool hasTrailer) {
  WindowState& s = *state;
  if (s.lineCount == 0) {
    InitLineRecord(state, 0);
    s.lineCount = 1;
  }
  int16_t result = 1;
  if (separator && hasTrailer) {
    if (in.source != 'B') {
      _lclose(in.file);
      in.file = HFILE_ERROR;
    }
    result = ReadCfmt(state, file, in.data, in.pos, in.source);
  } else {
    s.inputFormat = 1;
    LineRecord* only = Line(state, 0);
    if (s.lineCount == 1 && only && only->length == 0) s.inputFormat = 0;
  }
  if (!result) return 0;

  // Section 0 ends with the document.
  if (s.sections.items && s.sections.count > 0) s.sections.items[0].lastLine = s.lineCount - 1;
  if ((s.flags & 0x8) && s.devMode) SetAllSectionsOrient(state, s.devMode->dmOrientation);
  if (!AttachSectionData(state)) return 0;

  s.curCol = 0;
  s.curRow = 0;
  s.curLine = 0;
  s.topLine = 0;
  s.paginationModifyCount = -1;
  if (s.pageMode) Repaginate(state, 0, 0, 0, 1);
  if (s.wordWrap) ArrangeHdrFtrLines(state, 0);
  s.modifyCount = 0;
  s.linesPaginated = 0;
  return 1;
}

// Reads the lines and the formatting part from `in`, which is open or locked.
int16_t ReadDocument(WindowState* state, DocInput& in, const char* file, bool hasTrailer) {
  WindowState& s = *state;
  WaitCursor wait(state);
  s.passToDefault = 1;
  FreeAllLines(state);
  const bool separator = ReadTextPart(state, in, hasTrailer) != 0;
  const int16_t result = FinishRead(state, in, file, separator, hasTrailer);
  s.passToDefault = 0;
  return result;
}

}  // namespace

int16_t KalRead(WindowState* state, const char* name) {
  WindowState& s = *state;
  if (s.inputType == 'B') {
    if (!s.hBuffer) return 1;
    DocInput in;
    in.source = 'B';
    in.data = static_cast<const uint8_t*>(GlobalLock(s.hBuffer));
    if (!in.data) {
      // No block behind the handle: there is nothing the window could own and free.
      s.hBuffer = HGLOBAL{};
      return ReportError(state, kMsgBufferLockError, "KalRead");
    }
    in.length = ReadableBlockLength(state);
    // RTF is tried first; 0 means the data are not RTF and are read below.
    if (RtfRead(state, 1, nullptr, in.data, static_cast<int32_t>(in.length))) {
      GlobalUnlock(s.hBuffer);
      return 1;
    }
    const bool hasTrailer = ReadFileInfo(state, nullptr, in.data, 'B', 0) != 0;
    s.crlfLineEnds = s.lineDelimiter == 13 ? 1 : 0;
    const int16_t result = ReadDocument(state, in, nullptr, hasTrailer);
    GlobalUnlock(s.hBuffer);
    return result;
  }

  // The name in upper case, without trailing blanks, also in the caller's buffer.
  char file[sizeof s.fileName] = {};
  if (name) lstrcpyn(file, name, sizeof file);
  AnsiUpper(file);
  for (int n = lstrlen(file); n > 0 && file[n - 1] == ' '; --n) file[n - 1] = 0;
  if (name == s.fileName) lstrcpy(s.fileName, file);
  if (!file[0]) return 1;

  OFSTRUCT of{};
  if (OpenFile(file, &of, OF_EXIST) == HFILE_ERROR) {
    int answer = MessageBox(s.hWnd, MessageText(kMsgCreateNewFileQuestion), file, MB_YESNO);
    if (answer == IDNO) {
      CLOSEKAL(s.hWnd, 1);
      return 0;
    }
    return 1;
  }
  if (RtfRead(state, 0, file, nullptr, 0)) return 1;
  const bool hasTrailer = ReadFileInfo(state, file, nullptr, 'F', 0) != 0;
  DocInput in;
  in.source = 'F';
  in.file = _lopen(file, OF_READ);
  if (in.file == HFILE_ERROR) return ReportError(state, kMsgFileOpenError, "KalRead");
  const int16_t result = ReadDocument(state, in, file, hasTrailer);
  if (in.file != HFILE_ERROR) _lclose(in.file);
  return result;
}

}  // namespace kal
