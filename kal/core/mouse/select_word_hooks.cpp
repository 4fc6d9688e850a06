// The object and hyperlink hooks of a double click.
#include "core/mouse/select_word_hooks.h"

namespace kal {

// Embedded objects cannot be activated yet: no object was activated (0).
int16_t EditOleObject(WindowState*, int16_t) { return 0; }

// Hyperlink notices are not sent yet: no hyperlink was handled (0).
int16_t NotifyHyperlink(WindowState*) { return 0; }

}  // namespace kal
