// The bodies of calendar entry records and schedule hour rows as their printers read them
// back from the page file. Input: the record kind (1 to 4, or 8 an hour row), the record's
// first line, then the body.
#include <cstring>

#include "daily/schedule_drawing.h"
#include "entries/record_printers.h"
#include "store/record_store.h"
#include "vlfuzz.h"
#include "vlrpt/entries.h"
#include "vlrpt/format.h"
#include "vlrpt/view_pass.h"

namespace {

constexpr char kNames[] = "PostScript Printer\0PSCRIPT\0LPT1:";

// One daily run on form 5, kept for the whole program.
view_pass* Pass() {
  static PrinterContext printer{};
  static PrintRequest request{};
  static ReportSettings settings{};
  static view_pass* pass = [] {
    std::memcpy(printer.names, kNames, sizeof kNames);
    settings.formId = 5;
    settings.paragraphOption = 3;
    settings.barStyle = 1;
    request.settings = &settings;
    request.firstMinute = 8 * 60;
    request.lastMinute = 18 * 60;
    return STARTVIEWPASS(&printer, &request);
  }();
  return pass;
}

// A panel with all four columns used.
PanelDef Panel(int16_t format) {
  PanelDef p{};
  p.kind = 4;
  p.number = 4;
  p.height = 3000;
  p.format = format;
  p.columns[0] = {0, 200};
  p.columns[1] = {200, 1600};
  p.columns[2] = {1600, 1900};
  p.columns[3] = {1900, 2064};
  return p;
}

vlfuzz::Bytes Stored(view_pass* pass, int16_t format, const CalendarEntry& e) {
  PanelDef panel = Panel(format);
  FormatContext context{};
  context.pass = pass;
  context.panel = &panel;
  context.fillY = 104;
  FORMATITEM(&context, &e);
  const auto* r = static_cast<data_entry*>(
      vlrpt::GetStoredRecord(&pass->pageRecords, pass->pageRecords.count - 1));
  if (!r) return {};
  vlfuzz::Bytes b{r->kind, 0};
  const size_t at = b.size();
  b.resize(at + r->bodyLength);
  _llseek(pass->pageFile, r->bodyPosition, 0);
  _lread(pass->pageFile, b.data() + at, r->bodyLength);
  _llseek(pass->pageFile, 0, 2);
  return b;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  view_pass* pass = Pass();
  if (!pass) return {};
  CalendarEntry e{};
  e.start = (1997u * 16 + 3) << 16 | 23u << 11 | 540u;
  e.end = (1997u * 16 + 3) << 16 | 23u << 11 | 630u;
  e.subject = "Dentist";
  e.text = "Bring the x-rays and the insurance card";
  e.duration = 90;
  std::memcpy(e.keptText, "A1", 3);
  std::vector<Bytes> seeds;
  for (int16_t format : {5, 7, 8, 10, 13}) seeds.push_back(Stored(pass, format, e));
  seeds.push_back({8, 0, 9, 0});
  return seeds;
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  view_pass* pass = Pass();
  if (!pass || size < 2) return 0;
  const PanelDef panel = Panel(0);
  data_entry record{};
  record.kind = data[0];
  record.firstLine = data[1];
  // The printers read no further than the body's length: a copy of exactly that size.
  vlfuzz::Bytes body(data + 2, data + size);
  vlrpt::entries::PrintedRecord r{pass,        &panel, &record, body.data(),
                                  static_cast<uint16_t>(body.size()),
                                  CRECT{500, 1000, 2564, 1600}, 0};
  vlrpt::daily::ResetScheduleBars(600);
  switch (record.kind) {
    case 1: vlrpt::entries::PrintTimedEntry(r); break;
    case 2: vlrpt::entries::PrintDatedEntry(r); break;
    case 3: vlrpt::entries::PrintNumberedEntry(r); break;
    case 4: vlrpt::entries::PrintCategoryEntry(r); break;
    case 8: vlrpt::daily::PrintHourRow(r); break;
    default: break;
  }
  return 0;
}
