// Tab stops from the ruler.
#include "tab_ruler.h"

namespace kal {

// Setting and clearing stops from the ruler comes with the tab-stop calls: nothing is done yet.
int16_t RulerTabClick(WindowState*, UINT, int16_t) { return 1; }

}  // namespace kal
