// The page-mode forms of the cursor and scroll moves. They come with the page layout; until
// then no move has one (false) and the normal-view routine runs.
#include "core/navigation/moves.h"

namespace kal {

bool RunPageModeMove(WindowState*, PageModeMove, int16_t) { return false; }

}  // namespace kal
