// Taking bytes of a document being read, from a file or from the window's block, never past
// what is really there.
#include <cstring>

#include "interchange/document_io.h"

namespace kal {

int32_t ReadableBlockLength(const WindowState* state) {
  if (!state->hBuffer || state->bufferLength <= 0) return 0;
  const DWORD blockSize = GlobalSize(state->hBuffer);
  if (static_cast<DWORD>(state->bufferLength) > blockSize) return static_cast<int32_t>(blockSize);
  return state->bufferLength;
}

int16_t ReadDocBytes(WindowState*, char source, HFILE file, const uint8_t* buffer, int32_t* pos,
                     int32_t bufferLength, int32_t count, void* dest) {
  if (count < 0) return 0;
  if (count == 0) return 1;
  if (source == 'B') {
    if (!buffer || *pos < 0 || *pos > bufferLength || count > bufferLength - *pos) return 0;
    std::memcpy(dest, buffer + *pos, static_cast<size_t>(count));
    *pos += count;
    return 1;
  }
  const LONG got = _hread(file, dest, count);
  if (got != count) return 0;
  *pos += count;
  return 1;
}

int16_t ReadDocBytes(WindowState* state, DocInput& in, int32_t count, void* dest) {
  return ReadDocBytes(state, in.source, in.file, in.data, &in.pos, in.length, count, dest);
}

}  // namespace kal
