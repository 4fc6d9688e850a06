// The mark of what libspell.so exports: the declarations of its public headers that carry
// SPELL_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define SPELL_API __attribute__((visibility("default")))
