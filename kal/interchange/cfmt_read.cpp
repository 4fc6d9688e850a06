// The formatting part of a native document.
#include "interchange/document_io.h"

namespace kal {

int16_t ReadCfmt(WindowState* state, const char*, const uint8_t*, int32_t, char) {
  state->inputFormat = 0;
  return 1;
}

}  // namespace kal
