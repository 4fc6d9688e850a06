// The text saves: every line with a line end (CR LF in a file; the line delimiter, with LF
// in CR LF mode, in a block); in word-wrap mode format 1 joins the lines of a paragraph.
#include <cstring>
#include <string>

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "interchange/document_io.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

bool IsBreakChar(const WindowState* state, char c) {
  if (c == kParaEndChar || c == kLineBreakChar) return true;
  for (char b : state->breakChars) {
    if (!b) break;
    if (b != 12 && b == c) return true;
  }
  return false;
}

// The name of a file's backup: its extension (a '.' among its last four characters after
// the last folder separator) replaced by ".BU".
std::string BackupName(const char* name) {
  std::string backup = name;
  size_t n = backup.size();
  for (size_t i = 1; i <= 4 && i <= n; ++i) {
    char c = backup[n - i];
    if (c == '\\' || c == '/') break;
    if (c == '.') {
      backup.resize(n - i);
      break;
    }
  }
  return backup + ".BU";
}

// Where the text goes: a file, or the window's block at a running position.
struct Output {
  HFILE file = HFILE_ERROR;
  uint8_t* block = nullptr;
  int32_t size = 0;
  int32_t pos = 0;

  bool Write(const char* bytes, int count) {
    if (count <= 0) return true;
    if (block) {
      if (pos + count > size) return false;
      std::memcpy(block + pos, bytes, static_cast<size_t>(count));
      pos += count;
      return true;
    }
    UINT written = _lwrite(file, bytes, static_cast<UINT>(count));
    if (written == static_cast<UINT>(HFILE_ERROR) || written != static_cast<UINT>(count))
      return false;
    pos += count;
    return true;
  }
};

// Writes every line as the format says; false when a write fails.
bool WriteLines(WindowState* state, Output& out, int16_t format, const char* lineEnd,
                int endLength) {
  for (int32_t i = 0; i < state->lineCount; ++i) {
    const LineRecord* line = Line(state, i);
    int length = line ? line->length : 0;
    const char* text = line ? line->text : nullptr;
    if (!text) length = 0;
    bool breakLast = length > 0 && IsBreakChar(state, text[length - 1]);
    bool withEnd = true;
    if (state->wordWrap && format == 2) {
      if (breakLast) --length;
    } else if (state->wordWrap && format == 1) {
      if (breakLast) {
        --length;
      } else {
        withEnd = false;
      }
    }
    if (!out.Write(text, length)) return false;
    if (withEnd && !out.Write(lineEnd, endLength)) return false;
  }
  return true;
}

int16_t SaveToBlock(WindowState* state, int16_t format) {
  WindowState& s = *state;
  if (s.lineDelimiter != 13) s.crlfLineEnds = 0;
  const char lineEnd[2] = {s.lineDelimiter, '\n'};
  int endLength = s.crlfLineEnds ? 2 : 1;

  // The block is sized before writing: every line with its end.
  int32_t size = 0;
  for (int32_t i = 0; i < s.lineCount; ++i) {
    const LineRecord* line = Line(state, i);
    size += (line ? line->length : 0) + endLength;
  }
  if (size < endLength) size = endLength;
  // A block that cannot be had is reported; the window keeps the block it had.
  if (!s.hBuffer || s.bufferLength != size || GlobalSize(s.hBuffer) < static_cast<DWORD>(size)) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    if (!block) return ReportError(state, kMsgOutOfMemory, "KalSave");
    if (!!s.hBuffer) GlobalFree(s.hBuffer);
    s.hBuffer = block;
    s.bufferLength = size;
  }
  Output out;
  out.block = static_cast<uint8_t*>(GlobalLock(s.hBuffer));
  if (!out.block) return ReportError(state, kMsgOutOfMemory, "KalSave");
  out.size = size;
  WriteLines(state, out, format, lineEnd, endLength);
  // An empty text is one line end.
  if (out.pos == 0) out.Write(lineEnd, endLength);
  s.bufferLength = out.pos;
  GlobalUnlock(s.hBuffer);
  s.modifyCount = 0;
  s.paginationModifyCount = 0;
  s.modifyNoticeSent = 0;
  return 1;
}

int16_t SaveToFile(WindowState* state, const char* name, int16_t format) {
  WindowState& s = *state;
  // No file-name dialog is shown: without a name nothing is saved.
  if (!name || !name[0]) return 0;
  // File names match without regard to case, as the document was read: a file that exists
  // is written under the spelling it has, so a save never leaves the old file as a backup
  // and the text under a second name that differs only in case.
  std::string target = name;
  OFSTRUCT parsed{};
  if (OpenFile(name, &parsed, OF_PARSE) != HFILE_ERROR) {
    const size_t n = strnlen(parsed.szPathName, sizeof parsed.szPathName);
    if (n > 0 && n < sizeof parsed.szPathName - 1) target.assign(parsed.szPathName, n);
  }
  std::string backup = BackupName(target.c_str());
  OFSTRUCT of{};
  bool existed = OpenFile(target.c_str(), &of, OF_EXIST) != HFILE_ERROR;
  if (existed) {
    DeleteFile(backup.c_str());
    MoveFile(target.c_str(), backup.c_str());
  }
  HFILE file = _lcreat(target.c_str(), 0);
  if (file == HFILE_ERROR) {
    // The old file comes back under its name.
    if (existed) MoveFile(backup.c_str(), target.c_str());
    return ReportError(state, kMsgFileOpenError, "KalSave");
  }

  WaitCursor wait(state);
  Output out;
  out.file = file;
  bool written = WriteLines(state, out, format, "\r\n", 2);
  _lclose(file);
  if (!written) {
    ReportError(state, kMsgFileWriteError, "KalSave");
    // The old file comes back under its name.
    DeleteFile(target.c_str());
    if (existed) MoveFile(backup.c_str(), target.c_str());
    return 0;
  }
  s.modifyCount = 0;
  s.paginationModifyCount = 0;
  s.modifyNoticeSent = 0;
  SetWindowText(s.hWnd, name);
  return 1;
}

}  // namespace

int16_t SavePlainText(WindowState* state, const char* name, int16_t format) {
  if (state->inputType == 'B') return SaveToBlock(state, format);
  return SaveToFile(state, name, format);
}

}  // namespace kal
