// The small calls a caller makes while it feeds a formatter: FORMATITEM, GETPANELID,
// GETPAGESETUP and COPYSTRINGS.
#include <cstdarg>
#include <cstring>

#include "format/formatting.h"
#include "viewpass/allocator.h"

using namespace vlrpt;

extern "C" int32_t FORMATITEM(FormatContext* context, const void* entry) {
  int16_t answer = 1;
  // Without a panel there is nothing to format into; the caller is answered as for an
  // entry format that formats nothing.
  if (context && context->pass && context->pass->layout && context->panel)
    if (EntryFormatter formatter = EntryFormatterFor(context->panel->format))
      answer = formatter(context, entry);
  return MAKELONG(answer, answer);
}

extern "C" int16_t GETPANELID(const FormatContext* context) {
  return context && context->panel ? context->panel->kind : 0;
}

extern "C" int32_t GETPAGESETUP(int16_t a, int16_t b) { return MAKELONG(a, b); }

extern "C" char* COPYSTRINGS(const char* first, ...) {
  size_t length = 0;
  va_list args;
  va_start(args, first);
  for (const char* s = first; s; s = va_arg(args, const char*)) length += std::strlen(s);
  va_end(args);
  // The blocks of the library's heap are at most 65535 bytes.
  if (length + 1 > 0xFFFF) return nullptr;
  auto* joined = static_cast<char*>(Allocate(length + 1));
  if (!joined) return nullptr;
  char* at = joined;
  va_start(args, first);
  for (const char* s = first; s; s = va_arg(args, const char*)) {
    const size_t n = std::strlen(s);
    std::memcpy(at, s, n);
    at += n;
  }
  va_end(args);
  *at = '\0';
  return joined;
}
