// The plain-text reader: the window's lines from a file (split at CR LF, in chunks of at most
// 301 bytes) or from its memory block (split at the line delimiter, in chunks of at most 298
// characters).
#include <cstring>

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "pages/pages.h"
#include "interchange/document_io.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kFileChunk = 301;    // bytes a file line is read in at most
constexpr int kBlockChunk = 298;   // characters a block line is taken in at most
constexpr int kLongestLine = 300;  // longer lines are cut to 299 characters

struct LineSink {
  WindowState* state;
  bool storing = true;
};

// Appends one line to the document (cut when too long), unless storing has stopped.
void StoreLine(LineSink& sink, const char* text, int length) {
  WindowState* s = sink.state;
  if (length > kLongestLine) {
    ReportError(s, kMsgLinesTruncated, "KalRead");
    length = kLongestLine - 1;
  }
  if (!sink.storing) return;
  if (!GrowLineTable(s, s->lineCount + 1)) {
    // Reported while messages still go to the default handling, then no line is stored more.
    ReportError(s, kMsgLinesTruncated, "KalRead");
    s->passToDefault = 0;
    sink.storing = false;
    return;
  }
  int32_t n = s->lineCount;
  if (!InitLineRecord(s, n)) {
    sink.storing = false;
    return;
  }
  s->lineCount = n + 1;
  LineRecord* line = Line(s, n);
  if (!line) return;
  if (length == 1 && (text[0] == kRowBreakChar || text[0] == kCellEndChar) && AllocLineInfo(s, n)) {
    line->lineInfo->lineInfoFlags |= text[0] == kRowBreakChar ? LI_ROW_END : LI_CELL_END;
  }
  if (length > 0) {
    LineAlloc(s, n, 0, static_cast<int16_t>(length));
    if (line->text) std::memcpy(line->text, text, static_cast<size_t>(length));
    // A line that ends with the paragraph end ends its paragraph (word wrap keeps the flag).
    if (line->text && text[length - 1] == kParaEndChar) line->lineFlags |= LF_ENDS_PARAGRAPH;
  }
}

void ReadFileLines(LineSink& sink, HFILE file) {
  WindowState* s = sink.state;
  char chunk[kFileChunk + 2];
  for (;;) {
    int16_t length = 0;
    if (ReadTextLine(chunk, kFileChunk, file, &length) < 0) {
      ReportError(s, kMsgFileReadError, "KalRead");
      break;
    }
    if (length == 0) break;
    if (chunk[length - 1] == '\n') --length;
    // Without formatting data a wrapped line ends its paragraph.
    if (s->wordWrap) chunk[length++] = kParaEndChar;
    StoreLine(sink, chunk, length);
  }
}

void ReadBlockLines(LineSink& sink, const uint8_t* data, int32_t size) {
  WindowState* s = sink.state;
  const uint8_t delimiter = static_cast<uint8_t>(s->lineDelimiter);
  char line[kBlockChunk + 2];
  int32_t pos = 0;
  bool first = true;
  while (pos < size) {
    int length = 0;
    while (pos < size && data[pos] != delimiter && length < kBlockChunk) {
      line[length++] = static_cast<char>(data[pos++]);
    }
    bool ended = pos < size && data[pos] == delimiter;
    if (first && ended && delimiter == 13 && !(pos + 1 < size && data[pos + 1] == 10)) {
      s->crlfLineEnds = 0;
    }
    first = false;
    if (ended) {
      ++pos;
      if (s->crlfLineEnds && pos < size && data[pos] == 10) ++pos;
    }
    // A chunk cut at 298 characters goes on in the next line; the end of the data ends
    // the last paragraph as a delimiter would.
    if (s->wordWrap && (ended || pos >= size)) line[length++] = kParaEndChar;
    StoreLine(sink, line, length);
  }
}

}  // namespace

int16_t ReadTextLine(char* buffer, int16_t maxBytes, HFILE file, int16_t* length) {
  *length = 0;
  buffer[0] = 0;
  UINT got = _lread(file, buffer, static_cast<UINT>(maxBytes));
  if (got == static_cast<UINT>(HFILE_ERROR)) return -1;
  if (got == 0) return 0;
  int n = static_cast<int>(got);
  for (int i = 0; i + 1 < n; ++i) {
    if (buffer[i] == '\r' && buffer[i + 1] == '\n') {
      // The file goes on just after the LF.
      if (_llseek(file, -(n - (i + 2)), 1) == HFILE_ERROR) return -1;
      buffer[i] = '\n';
      buffer[i + 1] = 0;
      *length = static_cast<int16_t>(i + 1);
      return 0;
    }
  }
  buffer[n] = 0;
  *length = static_cast<int16_t>(n);
  return 0;
}

int16_t ReadPlainText(WindowState* state, const char* name) {
  WindowState& s = *state;
  HFILE file = HFILE_ERROR;
  const uint8_t* data = nullptr;
  int32_t size = 0;
  if (s.inputType == 'B') {
    data = static_cast<const uint8_t*>(GlobalLock(s.hBuffer));
    if (!data) {
      // No block behind the handle: there is nothing the window could own and free.
      s.hBuffer = HGLOBAL{};
      return ReportError(state, kMsgBufferLockError, "KalRead");
    }
    // Never past the block, whatever length the host gave.
    DWORD blockSize = GlobalSize(s.hBuffer);
    size = s.bufferLength < 0 ? 0 : s.bufferLength;
    if (static_cast<DWORD>(size) > blockSize) size = static_cast<int32_t>(blockSize);
    s.crlfLineEnds = s.lineDelimiter == 13 ? 1 : 0;
  } else {
    file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return ReportError(state, kMsgFileOpenError, "KalRead");
  }

  WaitCursor wait(state);
  s.passToDefault = 1;
  FreeAllLines(state);

  LineSink sink{state};
  if (data) {
    ReadBlockLines(sink, data, size);
    GlobalUnlock(s.hBuffer);
  } else {
    ReadFileLines(sink, file);
    _lclose(file);
  }
  if (s.lineCount == 0) {
    InitLineRecord(state, 0);
    s.lineCount = 1;
  }

  s.inputFormat = 1;
  LineRecord* only = Line(state, 0);
  if (s.lineCount == 1 && only && only->length == 0) s.inputFormat = 0;

  // Section 0 ends with the document.
  if (s.sections.items && s.sections.count > 0) s.sections.items[0].lastLine = s.lineCount - 1;
  if ((s.flags & 0x8) && s.devMode) SetAllSectionsOrient(state, s.devMode->dmOrientation);
  int16_t result = AttachSectionData(state);

  if (result) {
    s.curCol = 0;
    s.curRow = 0;
    s.curLine = 0;
    s.topLine = 0;
    s.paginationModifyCount = -1;
    if (s.pageMode) Repaginate(state, 0, 0, 0, 1);
    if (s.wordWrap) ArrangeHdrFtrLines(state, 0);
    s.modifyCount = 0;
    s.linesPaginated = 0;
  }
  s.passToDefault = 0;
  return result;
}

}  // namespace kal
