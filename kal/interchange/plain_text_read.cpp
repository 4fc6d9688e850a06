// The text part of a document: the window's lines from a file (split at CR LF, in pieces of
// at most 301 bytes) or from its block (split at the line delimiter, in pieces of at most
// 298 characters), up to the separator line of a native document.
#include <cstring>

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "interchange/document_io.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kFileChunk = 301;    // bytes a file line is read in at most
constexpr int kBlockChunk = 298;   // characters a block line is taken in at most
constexpr int kLongestLine = 300;  // longer lines are cut to 299 characters
constexpr int kSeparatorLength = 23;
constexpr int kOldFormatsBelow = 9;  // versions before it wrote 0xB6 and 0xA4 in the text

struct LineSink {
  WindowState* state;
  bool hasTrailer;
  bool storing = true;
  bool separatorFound = false;
};

bool IsSeparator(const WindowState* s, const char* text, int length) {
  return length == kSeparatorLength && std::memcmp(text, s->formatSeparator, kSeparatorLength) == 0;
}

// Takes one line without its line end (`ended`: it had one, or the data ended): the separator
// of a native document ends the text part, any other line is appended (cut when too long)
// unless storing has stopped. False when the text part has ended. `text` has room for one
// more character.
bool TakeLine(LineSink& sink, char* text, int length, bool ended) {
  WindowState* s = sink.state;
  // Without formatting data a wrapped line ends its paragraph. The separator counts only in a
  // document with a trailer: in plain text it is a line like any other.
  if (!sink.hasTrailer && s->wordWrap && ended) text[length++] = kParaEndChar;
  if (sink.hasTrailer && IsSeparator(s, text, length)) {
    sink.separatorFound = true;
    return false;
  }
  if (length > kLongestLine) {
    ReportError(s, kMsgLinesTruncated, "KalRead");
    length = kLongestLine - 1;
  }
  if (sink.hasTrailer && s->fileInfo[2] < kOldFormatsBelow) {
    for (int i = 0; i < length; ++i) {
      if (static_cast<uint8_t>(text[i]) == 0xB6) text[i] = kParaEndChar;
      if (static_cast<uint8_t>(text[i]) == 0xA4) text[i] = kCellEndChar;
    }
  }
  if (!sink.storing) return true;
  if (!GrowLineTable(s, s->lineCount + 1)) {
    // Reported while messages still go to the default handling, then no line is stored more.
    ReportError(s, kMsgLinesTruncated, "KalRead");
    s->passToDefault = 0;
    sink.storing = false;
    return true;
  }
  int32_t n = s->lineCount;
  if (!InitLineRecord(s, n)) {
    sink.storing = false;
    return true;
  }
  s->lineCount = n + 1;
  LineRecord* line = Line(s, n);
  if (!line) return true;
  if (length == 1 && (text[0] == kRowBreakChar || text[0] == kCellEndChar) && AllocLineInfo(s, n)) {
    line->lineInfo->lineInfoFlags |= text[0] == kRowBreakChar ? LI_ROW_END : LI_CELL_END;
  }
  if (length > 0) {
    LineAlloc(s, n, 0, static_cast<int16_t>(length));
    if (line->text) std::memcpy(line->text, text, static_cast<size_t>(length));
    // A line that ends with the paragraph end ends its paragraph (word wrap keeps the flag).
    if (line->text && text[length - 1] == kParaEndChar) line->lineFlags |= LF_ENDS_PARAGRAPH;
  }
  return true;
}

void ReadFileLines(LineSink& sink, DocInput& in) {
  WindowState* s = sink.state;
  char chunk[kFileChunk + 2];
  for (;;) {
    int16_t length = 0;
    if (ReadTextLine(chunk, kFileChunk, in.file, &length) < 0) {
      ReportError(s, kMsgFileReadError, "KalRead");
      break;
    }
    if (length == 0) break;
    if (chunk[length - 1] == '\n') --length;
    if (!TakeLine(sink, chunk, length, true)) break;
  }
  // The formatting part starts where the text part ended.
  const LONG at = _llseek(in.file, 0, 1);
  in.pos = at == HFILE_ERROR ? 0 : at;
}

void ReadBlockLines(LineSink& sink, DocInput& in) {
  WindowState* s = sink.state;
  const uint8_t delimiter = static_cast<uint8_t>(s->lineDelimiter);
  const uint8_t* data = in.data;
  const int32_t size = in.length;
  char line[kBlockChunk + 2];
  bool first = true;
  while (in.pos < size) {
    int length = 0;
    while (in.pos < size && data[in.pos] != delimiter && length < kBlockChunk) {
      line[length++] = static_cast<char>(data[in.pos++]);
    }
    bool ended = in.pos < size && data[in.pos] == delimiter;
    if (first && ended && delimiter == 13 && !(in.pos + 1 < size && data[in.pos + 1] == 10)) {
      s->crlfLineEnds = 0;
    }
    first = false;
    if (ended) {
      ++in.pos;
      if (s->crlfLineEnds && in.pos < size && data[in.pos] == 10) ++in.pos;
    }
    // A piece cut at 298 characters goes on in the next line; the end of the data ends
    // the last paragraph as a delimiter would.
    if (!TakeLine(sink, line, length, ended || in.pos >= size)) break;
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

int16_t ReadTextPart(WindowState* state, DocInput& in, bool hasTrailer) {
  LineSink sink{state, hasTrailer};
  if (in.source == 'B') {
    ReadBlockLines(sink, in);
  } else {
    ReadFileLines(sink, in);
  }
  return sink.separatorFound ? 1 : 0;
}

}  // namespace kal
