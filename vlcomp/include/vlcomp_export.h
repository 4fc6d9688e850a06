// The mark of what libvlcomp.so exports: the declarations of its public headers that carry
// VLCOMP_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLCOMP_API __attribute__((visibility("default")))
