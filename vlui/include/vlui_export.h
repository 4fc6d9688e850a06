// The mark of what libvlui.so exports: the declarations of its public headers that carry
// VLUI_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLUI_API __attribute__((visibility("default")))
