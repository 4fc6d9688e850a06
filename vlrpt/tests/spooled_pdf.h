// Shared by the printing tests: the text of a spooled job's PDF as pdftotext reads it, laid
// out as on the page.
#pragma once

#include <cstdio>
#include <string>

namespace rpttest {

inline std::string PdfText(const std::string& path) {
  std::string text;
  if (FILE* pipe = popen(("pdftotext -layout '" + path + "' -").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
    pclose(pipe);
  }
  return text;
}

}  // namespace rpttest
