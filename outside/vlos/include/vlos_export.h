// The mark of what libvlos.so exports: the declarations of its public headers that carry
// VLOS_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLOS_API __attribute__((visibility("default")))
