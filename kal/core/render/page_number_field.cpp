// The page-number field of a line. Leaves the field's text as it stands for now: the
// number is written when pagination numbers the pages.
#include "core/render/page_number_field.h"

namespace kal {

// Leaves the line unchanged for now; 1.
int16_t UpdatePageNumberField(WindowState*, int32_t, int16_t) { return 1; }

}  // namespace kal
