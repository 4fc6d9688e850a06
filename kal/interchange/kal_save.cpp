// Saving a window's document in its output format, to a file (the previous file kept as its
// ".BU" backup) or into the window's block: native (the text, the separator line and the
// formatting part), text, and text with line breaks. The RTF writer is not built yet: an RTF
// save reports that it is not complete and changes nothing.
#include <cstring>
#include <string>

#include "core/layout/word_wrap.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "interchange/doc_writer.h"
#include "interchange/document_io.h"
#include "interchange/native_format.h"
#include "pages/pages.h"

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

// Writes every line as the format says, and for the native format the separator line; false
// when a write fails.
bool WriteTextPart(WindowState* state, DocWriter& out, int16_t format, const char* lineEnd,
                   int32_t endLength) {
  for (int32_t i = 0; i < state->lineCount; ++i) {
    const LineRecord* line = Line(state, i);
    int32_t length = LineLength(line);
    const char* text = length ? line->text : nullptr;
    const bool breakLast = length > 0 && IsBreakChar(state, text[length - 1]);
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
    if (!out.Put(text, length)) return false;
    if (withEnd && !out.Put(lineEnd, endLength)) return false;
  }
  if (format == 0) {
    const int32_t n = static_cast<int32_t>(strnlen(state->formatSeparator,
                                                   sizeof state->formatSeparator));
    if (!out.Put(state->formatSeparator, n) || !out.Put(lineEnd, endLength)) return false;
  }
  return out.Flush();
}

void ClearModified(WindowState* state) {
  state->modifyCount = 0;
  state->paginationModifyCount = 0;
  state->modifyNoticeSent = 0;
}

// A document without lines gets its one empty line back.
void KeepOneLine(WindowState* state) {
  if (state->lineCount > 0 || GrowLineTable(state, 1) != 1) return;
  if (InitLineRecord(state, 0)) state->lineCount = 1;
}

int16_t SaveToBlock(WindowState* state, int16_t format) {
  WindowState& s = *state;
  if (s.lineDelimiter != 13) s.crlfLineEnds = 0;
  const char lineEnd[2] = {s.lineDelimiter, '\n'};
  const int32_t endLength = s.crlfLineEnds ? 2 : 1;

  // The block is sized before writing: every line with its end, and the native parts.
  int32_t size = 0;
  for (int32_t i = 0; i < s.lineCount; ++i) size += LineLength(state, i) + endLength;
  if (format == 0) {
    const int32_t formatting = NativeFormatSize(state);
    if (formatting > 0)
      size += static_cast<int32_t>(strnlen(s.formatSeparator, sizeof s.formatSeparator)) +
              endLength + formatting;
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
  auto* bytes = static_cast<uint8_t*>(GlobalLock(s.hBuffer));
  if (!bytes) return ReportError(state, kMsgOutOfMemory, "KalSave");
  DocWriter out(state, 'B', HFILE_ERROR, bytes, size);
  // The block was sized for the text: a text that does not fit it is not saved.
  if (!WriteTextPart(state, out, format, lineEnd, endLength)) {
    GlobalUnlock(s.hBuffer);
    return ReportError(state, kMsgSaveIncomplete, "KalSave");
  }
  KeepOneLine(state);
  s.bufferLength = out.Position();
  // The native formatting part follows the text and sets the block's length.
  const int16_t done = format == 0 ? SaveCfmt(state, nullptr, bytes, out.Position(), 'B') : 1;
  // An empty text is one line end.
  if (done && s.bufferLength == 0) {
    int32_t pos = 0;
    WriteDocBytes(state, 'B', HFILE_ERROR, bytes, &pos, size, endLength, lineEnd);
    s.bufferLength = pos;
  }
  GlobalUnlock(s.hBuffer);
  if (!done) return 0;
  ClearModified(state);
  return 1;
}

// The name under which the file is written: a file that exists keeps the spelling it has.
// File names match without regard to case, as the document was read, so a save never leaves
// the old file as a backup and the text under a second name that differs only in case.
std::string TargetName(const char* name) {
  std::string target = name;
  OFSTRUCT parsed{};
  if (OpenFile(name, &parsed, OF_PARSE) != HFILE_ERROR) {
    const size_t n = strnlen(parsed.szPathName, sizeof parsed.szPathName);
    if (n > 0 && n < sizeof parsed.szPathName - 1) target.assign(parsed.szPathName, n);
  }
  return target;
}

int16_t SaveToFile(WindowState* state, const char* name, int16_t format) {
  WindowState& s = *state;
  // The control asks for no name: without one nothing is saved.
  if (!name || !name[0]) {
    GetFileNameDialog(state);
    return 0;
  }
  const std::string target = TargetName(name);
  const std::string backup = BackupName(target.c_str());
  OFSTRUCT of{};
  const bool existed = OpenFile(target.c_str(), &of, OF_EXIST) != HFILE_ERROR;
  if (existed) {
    DeleteFile(backup.c_str());
    MoveFile(target.c_str(), backup.c_str());
  }
  // The new file goes and the old one comes back under its name.
  auto restore = [&](bool made) {
    if (made) DeleteFile(target.c_str());
    if (existed) MoveFile(backup.c_str(), target.c_str());
  };
  HFILE file = _lcreat(target.c_str(), 0);
  if (file == HFILE_ERROR) {
    restore(false);
    return ReportError(state, kMsgFileOpenError, "KalSave");
  }

  WaitCursor wait(state);
  DocWriter out(state, 'F', file, nullptr, 0);
  const bool written = WriteTextPart(state, out, format, "\r\n", 2);
  _lclose(file);
  if (!written) {
    ReportError(state, kMsgFileWriteError, "KalSave");
    restore(true);
    return 0;
  }
  KeepOneLine(state);
  if (format == 0 && !SaveCfmt(state, target.c_str(), nullptr, out.Position(), 'F')) {
    // The formatting part is incomplete: the old file is kept rather than a damaged one.
    restore(true);
    return 0;
  }
  ClearModified(state);
  SetWindowText(s.hWnd, name);
  return 1;
}

}  // namespace

std::string BackupName(const char* name) {
  std::string backup = name;
  const size_t n = backup.size();
  for (size_t i = 1; i <= 4 && i <= n; ++i) {
    const char c = backup[n - i];
    if (c == '\\' || c == '/') break;
    if (c == '.') {
      backup.resize(n - i);
      break;
    }
  }
  return backup + ".BU";
}

int16_t WriteDocBytes(WindowState* state, char target, HFILE file, uint8_t* buffer,
                      int32_t* position, int32_t bufferLength, int32_t count, const void* source) {
  (void)state;
  if (count <= 0) return 1;
  if (target == 'B') {
    if (!buffer || *position < 0 || count > bufferLength - *position) return 0;
    std::memmove(buffer + *position, source, static_cast<size_t>(count));
    *position += count;
    return 1;
  }
  // A write that takes fewer bytes than it was given has failed too (a full disk).
  if (_hwrite(file, source, count) != count) return 0;
  *position += count;
  return 1;
}

int16_t KalSave(WindowState* state, const char* name) {
  RebuildSectionTable(state);
  int16_t format = state->outputFormat;
  if (format == 4) format = state->inputFormat;
  if (format != 0 && format != 1 && format != 2)
    return ReportError(state, kMsgSaveIncomplete, "KalSave");
  if (format == 2) RewrapDocument(state);
  if (state->inputType == 'B') return SaveToBlock(state, format);
  return SaveToFile(state, name, format);
}

}  // namespace kal
