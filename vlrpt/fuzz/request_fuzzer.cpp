// The blocks a host hands to a report run: its printer record's names, its request and its
// settings (form, one-page variant, custom panel list without its closing 0, minutes).
// Input: 100 bytes of printer names, then the request's words, then the settings record.
#include <algorithm>
#include <cstring>

#include "vlfuzz.h"
#include "vlrpt/view_pass.h"

namespace {

constexpr char kNames[] = "PostScript Printer\0PSCRIPT\0LPT1:";

struct Input {
  char names[100];
  int16_t reportType, rotate, firstMinute, lastMinute, font1, font2;
  ReportSettings settings;
};

vlfuzz::Bytes Make(int16_t type, int16_t form, int16_t onePage, bool custom,
                   std::initializer_list<int16_t> kinds) {
  Input in{};
  std::memcpy(in.names, kNames, sizeof kNames);
  in.reportType = type;
  in.firstMinute = 7 * 60;
  in.lastMinute = 19 * 60;
  in.settings.formId = form;
  in.settings.onePage = onePage;
  in.settings.customPanels = custom;
  int i = 0;
  for (int16_t k : kinds) in.settings.panelKinds[i++] = k;
  const auto* p = reinterpret_cast<const uint8_t*>(&in);
  return vlfuzz::Bytes(p, p + sizeof in);
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  return {Make(0, 3, 0, false, {}), Make(0, 5, 0, true, {2, 4, 3}),
          Make(2, 9, 1, true, {2, 7, 5, 6, 3}), Make(1, 0, 0, true, {6, 4, 5, 2, 3, 8}),
          Make(5, 0, 0, false, {})};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{};
  std::memcpy(&in, data, std::min(size, sizeof in));
  PrinterContext printer{};
  std::memcpy(printer.names, in.names, sizeof printer.names);
  PrintRequest request{};
  request.reportType = in.reportType;
  request.rotate = in.rotate;
  request.firstMinute = in.firstMinute;
  request.lastMinute = in.lastMinute;
  request.font1.height = in.font1;
  request.font2.height = in.font2;
  request.settings = &in.settings;
  if (view_pass* pass = STARTVIEWPASS(&printer, &request)) STOPVIEWPASS(pass);
  return 0;
}
