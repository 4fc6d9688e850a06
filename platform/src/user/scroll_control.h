// The "ScrollBar" control class.
#pragma once

namespace platform::scroll {

// Registers the global "ScrollBar" class (the layer does so when it loads); true when the
// class is there afterwards.
bool RegisterControlClass();

}  // namespace platform::scroll
