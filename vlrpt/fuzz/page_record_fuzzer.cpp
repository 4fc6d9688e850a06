// Page records of the kinds the sheet renderer prints itself, as a host writes them through
// ADDBYTES and the renderer reads them back from the page file: drawing-command lists,
// panel and body paragraphs, address-book bands. Input: a kind selector, then the body.
#include <cstring>

#include "sheet/sheet.h"
#include "vlfuzz.h"
#include "vlrpt/format.h"
#include "vlrpt/view_pass.h"

namespace {

constexpr char kNames[] = "PostScript Printer\0PSCRIPT\0LPT1:";
constexpr uint8_t kKinds[] = {12, 7, 10, 14};

// One free-form run on form 3, kept for the whole program.
view_pass* Pass() {
  static PrinterContext printer{};
  static PrintRequest request{};
  static ReportSettings settings{};
  static view_pass* pass = [] {
    std::memcpy(printer.names, kNames, sizeof kNames);
    settings.formId = 3;
    request.settings = &settings;
    request.reportType = 9;
    return STARTVIEWPASS(&printer, &request);
  }();
  return pass;
}

void Add(vlfuzz::Bytes& b, std::initializer_list<int16_t> words) {
  for (int16_t w : words) b.push_back(static_cast<uint8_t>(w)), b.push_back(static_cast<uint8_t>(w >> 8));
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  Bytes commands{0};
  Add(commands, {12, 1, 100, 100, 900, 900});
  Add(commands, {26, 2, 200, 300, 0, 0, 0, 0, 0, -1});
  commands.insert(commands.end(), {'H', 'e', 'l', 'l', 'o', 0});
  Add(commands, {6, 3, 2});
  Add(commands, {8, 4, 2, 0});
  Add(commands, {8, 5, 255, 0});
  Add(commands, {22, 7, -1, 0, 0, 2000, 500, 0});
  commands.insert(commands.end(), {'B', 'o', 'x', 0, 0, 0});
  Add(commands, {24, 6, 0, 0, 0, 2000, 1000, 8});
  commands.insert(commands.end(), {'R', 'i', 'c', 'h', ' ', 't', 'e', 'x'});
  Bytes band(212, 0);
  band[0] = 3;
  band[1] = 1;  // index letters
  band[15] = 100;
  std::memcpy(&band[29], "Smith - Taylor", 14);
  band[209] = 's';
  band[210] = 't';
  return {commands, band};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  view_pass* pass = Pass();
  if (!pass || size < 1 || size > 0xFFFF) return 0;
  FormatContext context{};
  context.pass = pass;
  data_entry* header = STARTAPAGE(&context);
  if (!header) return 0;
  header->kind = kKinds[data[0] % sizeof kKinds];
  header->bodyPosition = _llseek(pass->pageFile, 0, 0);
  ADDBYTES(pass, header, data + 1, static_cast<uint16_t>(size - 1));
  header->right = 3000;
  header->bottom = 2000;
  PageIndexRecord index{};
  index.panel = header->panel;
  index.code = header->code;
  vlrpt::RenderPageRecord(pass, &index, header);
  VLFREE(header);
  return 0;
}
