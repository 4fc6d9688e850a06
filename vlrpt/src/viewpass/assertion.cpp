/*
 * Formats a failed expression and its place into a 512-byte buffer, cutting longer text, and shows
 * it in a message box.
 */
#include <cstdio>

#include "viewpass/view_pass_calls.h"
#include "vlos/vlos.h"

namespace vlrpt {

void ReportAssertion(const char* expression, const char* file, unsigned line) {
  char text[512];
  std::snprintf(text, sizeof text, "File: %s, line %u Expression: %s", file ? file : "", line,
                expression ? expression : "");
  MessageBoxObject box;
  box.Show(text, "Assertion Failure", MB_ICONSTOP);
}

}  // namespace vlrpt
