// The mark of what libvlrpt.so exports: the declarations of its public headers that carry
// VLRPT_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define VLRPT_API __attribute__((visibility("default")))
