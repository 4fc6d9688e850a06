// Shared by the printing tests: the text of a spooled job's PDF as pdftotext reads it, laid
// out as on the page.
#pragma once

#include <cstdio>
#include <string>

namespace rpttest {

// The whole document, or only page `page` (from 1).
inline std::string PdfText(const std::string& path, int page = 0) {
  std::string text;
  const std::string pages =
      page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
  if (FILE* pipe = popen(("pdftotext -layout " + pages + "'" + path + "' -").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
    pclose(pipe);
  }
  return text;
}

}  // namespace rpttest
