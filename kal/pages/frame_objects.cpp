// Paragraph frames and drawing objects as the editing keys reach them.
#include "pages/pages.h"

namespace kal {

// Deletes no object for now: nothing is asked and 0 is answered.
int16_t ConfirmDeleteObject(WindowState*) { return 0; }

}  // namespace kal
