// Word wrap. Not built yet: the lines keep the breaks they have; the call only clears the
// deferral flag and answers 0, so no caller takes the lines for rewrapped.
#include "word_wrap.h"

namespace kal {

int16_t WordWrap(WindowState* state, int32_t, int32_t) {
  if (!state) return 0;
  state->wrapDeferred = 0;
  return 0;
}

}  // namespace kal
