// The mark of what libmailclient.so exports: the declarations of its public headers that carry
// MAILCLIENT_API. The library is compiled with hidden visibility, so nothing else leaves it.
#pragma once

#define MAILCLIENT_API __attribute__((visibility("default")))
