// The library's cursors: "Table1" (dragging a table column border), "Tab1" (dragging a tab
// stop), "Hyperlink" (over a hyperlink) and "Plus" (moving a frame or drawing object).
// 32 x 32 monochrome shapes: '#' black, '.' white, ' ' transparent.
#include <string>
#include <vector>

#include "core/library/report.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace kal {

namespace {

// Pads each row to 32 columns and the shape to 32 rows with transparent pixels.
template <size_t N>
std::vector<std::string> Shape(const char* const (&rows)[N]) {
  std::vector<std::string> shape(rows, rows + N);
  for (auto& r : shape) r.resize(32, ' ');
  shape.resize(32, std::string(32, ' '));
  return shape;
}

// Two vertical bars with arrows pointing out to both sides; hot spot between the bars.
constexpr const char* kTable1[] = {
    "          ...  ...",        "          .#.  .#.",         "          .#.  .#.",
    "          .#.  .#.",        "     ..   .#.  .#.   ..",    "    .#.   .#.  .#.   .#.",
    "   .##.....#.  .#.....##.", "  .#########.  .#########.", "   .##.....#.  .#.....##.",
    "    .#.   .#.  .#.   .#.",  "     ..   .#.  .#.   ..",    "          .#.  .#.",
    "          .#.  .#.",        "          .#.  .#.",         "          ...  ...",
};

// A tab-stop mark with a short arrow each side; hot spot at the foot of the stem.
constexpr const char* kTab1[] = {
    "        ...",        "        .#.",        "   ..   .#.   ..",   "  .#.   .#.   .#.",
    " .##.....#.....##.", ".################.", " .##.....#.....##.", "  .#.   .#.   .#.",
    "   ..   .#.   ..",   "        .#......",   "        .######.",   "        ........",
};

// A pointing hand; hot spot at the tip of the finger.
constexpr const char* kHyperlink[] = {
    "     ..",           "    .##.",          "    .##.",         "    .##.",
    "    .##...",        "    .##.##...",     "    .##.##.##..",  " ...######.##.#.",
    ".##.##########.#.", ".###.#########.#.", " .##.##########.", "  .############.",
    "  .###########.",   "   .##########.",   "   .#########.",   "    .########.",
    "    ..........",
};

// Arrows in four directions from the centre; hot spot in the centre.
constexpr const char* kPlus[] = {
    "        .",      "       .#.",      "      .###.",      "     .#####.",    "      ..#..",
    "   .   .#.   .", "  .#....#....#.", " .#############.", "  .#....#....#.", "   .   .#.   .",
    "      ..#..",    "     .#####.",    "      .###.",      "       .#.",      "        .",
};

}  // namespace

void RegisterCursorResources(HINSTANCE instance) {
  platform::res::AddCursor(instance, "Table1", 13, 7, Shape(kTable1));
  platform::res::AddCursor(instance, "Tab1", 9, 10, Shape(kTab1));
  platform::res::AddCursor(instance, "Hyperlink", 5, 1, Shape(kHyperlink));
  platform::res::AddCursor(instance, "Plus", 8, 7, Shape(kPlus));
}

}  // namespace kal
