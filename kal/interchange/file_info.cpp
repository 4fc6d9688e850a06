// The trailer that ends a native document: 602 bytes that begin with 0xBC, 0x28 and the
// format version. A document without it is plain text.
#include <cstring>

#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "interchange/document_io.h"

namespace kal {

namespace {

constexpr uint8_t kTrailerSign = 0xBC;

void SetTrailerDefaults(WindowState* state) {
  state->fileInfo[0] = kTrailerSign;
  state->fileInfo[1] = 0x28;
  state->fileInfo[2] = 0;
}

}  // namespace

int16_t ReadFileInfo(WindowState* state, const char* name, const uint8_t* buffer, char source,
                     int16_t report) {
  SetTrailerDefaults(state);
  DocInput in;
  in.source = source;
  int32_t at = 0;
  if (source == 'B') {
    in.data = buffer;
    in.length = buffer ? ReadableBlockLength(state) : 0;
    at = in.length - kFileInfoTrailer;
  } else {
    in.file = _lopen(name, OF_READ);
    if (in.file == HFILE_ERROR) return ReportError(state, kMsgFileOpenError, "ReadFileInfo");
    const LONG size = _llseek(in.file, 0, 2);
    if (size == HFILE_ERROR) {
      _lclose(in.file);
      return ReportError(state, kMsgFileLengthError, "ReadFileInfo");
    }
    in.length = size;
    at = size - kFileInfoTrailer;
    if (at >= 0 && _llseek(in.file, at, 0) == HFILE_ERROR) {
      _lclose(in.file);
      return ReportError(state, kMsgFileSeekError, "ReadFileInfo");
    }
  }
  // The trailer is taken only whole and signed: a read that fails, or bytes that are no
  // trailer, leave the window's trailer as it was and the document counts as plain text.
  uint8_t trailer[kFileInfoTrailer];
  in.pos = at;
  const bool read = at >= 0 && ReadDocBytes(state, in, kFileInfoTrailer, trailer);
  if (in.file != HFILE_ERROR) _lclose(in.file);
  if (!read || trailer[0] != kTrailerSign) {
    if (report == 1) ReportError(state, kMsgNotAKalDocument, "ReadFileInfo");
    return 0;
  }
  std::memcpy(state->fileInfo, trailer, sizeof trailer);
  return 1;
}

}  // namespace kal
