// The mark of what libvlowl.so exports: the declarations of its public headers that carry
// VLOWL_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLOWL_API __attribute__((visibility("default")))
