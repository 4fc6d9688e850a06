// The punched holes of the planner forms and the place of each form's pre-printed colour
// block, as the preview shows the paper and the paper-handling test sheets mark it.
#pragma once

#include <cstdint>

namespace vlrpt {

struct HoleRow {
  int16_t form;
  int16_t diameter;
  int16_t edgeDistance;  // from the binding edge
  int16_t count;         // at most 7
  int16_t positions[7];  // along the binding edge
  int16_t colourBlock[4];
};

// The row of a form, or null for a form without holes or colour block.
const HoleRow* HoleRowOf(int16_t form);

}  // namespace vlrpt
