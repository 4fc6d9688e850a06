// Shared by the report tests: a host's printer record, request and settings for one run on
// the stand-in PostScript printer, and the run itself, ended when it goes out of scope.
#pragma once

#include <cstring>

#include "vlrpt/view_pass.h"

namespace rpttest {

struct Host {
  PrinterContext printer{};
  PrintRequest request{};
  ReportSettings settings{};
  Host(int16_t reportType, int16_t form, int16_t onePage = 0) {
    const char names[] = "PostScript Printer\0PSCRIPT\0LPT1:";
    std::memcpy(printer.names, names, sizeof names);
    settings.formId = form;
    settings.onePage = onePage;
    request.settings = &settings;
    request.reportType = reportType;
    request.firstMinute = 8 * 60;
    request.lastMinute = 18 * 60;
  }
};

struct ReportRun {
  view_pass* pass;
  explicit ReportRun(Host& host) : pass(STARTVIEWPASS(&host.printer, &host.request)) {}
  ~ReportRun() {
    if (pass) STOPVIEWPASS(pass);
  }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;
};

}  // namespace rpttest
