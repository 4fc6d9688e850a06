// The one library-wide record.
#include "core/library/library_state.h"

namespace kal {

LibraryState& Lib() {
  // Zero-filled before any initializer runs, so the start-up code may reach it first.
  static LibraryState state;
  return state;
}

}  // namespace kal
