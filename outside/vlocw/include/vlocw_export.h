// The mark of what libvlocw.so exports: the declarations of its public headers that carry
// VLOCW_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLOCW_API __attribute__((visibility("default")))
