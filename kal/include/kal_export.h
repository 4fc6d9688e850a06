// The mark of what libvlkal16.so exports: the control's documented calls and the window and
// dialog procedures hosts reach by name. The library is compiled with hidden visibility, so
// nothing else leaves it; its module registers the same calls, with their ordinals, in its
// export table when it loads.
#pragma once

#define VLKAL16_API __attribute__((visibility("default")))
