// The mark of what libvldb.so exports: the declarations of its public headers that carry
// VLDB_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLDB_API __attribute__((visibility("default")))
