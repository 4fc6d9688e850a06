// The room that paragraph frames take across a line. Answers no room for now: paragraph
// frames are not laid out on the pages yet, so none crosses a line.
#include "pages/pages.h"

namespace kal {

// No frame takes room yet: left, width and spacer height 0; 1.
int16_t FrameWrapRoom(WindowState*, int32_t, const RECT*, int16_t* left, int16_t* width,
                      int16_t* spacerHeight) {
  if (left) *left = 0;
  if (width) *width = 0;
  if (spacerHeight) *spacerHeight = 0;
  return 1;
}

}  // namespace kal
