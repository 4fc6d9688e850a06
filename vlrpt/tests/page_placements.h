// Shared by the sheet and print-job tests: pages made as a formatter makes them, a store's
// records, and the printers a host names.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "report_host.h"
#include "store/record_store.h"
#include "vlrpt/format.h"

namespace rpttest {

// A new page counter (unless told otherwise), then the page's placement.
inline void AddPage(view_pass* pass, int16_t kind = 0, bool newCounter = true) {
  if (newCounter) ++pass->pageCounter;
  ASSERT_GE(SETPAGEDATA(pass, static_cast<int16_t>(pass->pagePlacements.count), pass->layout->id,
                        pass->sequence++, kind),
            0);
}

// A page the host writes itself: one line of text in the run's font 1.
inline void AddTextPage(view_pass* pass, const std::string& text) {
  FormatContext context{};
  context.pass = pass;
  data_entry* header = STARTAPAGE(&context);
  ASSERT_NE(header, nullptr);
  std::vector<uint8_t> list;
  auto word = [&](int v) {
    list.push_back(static_cast<uint8_t>(v));
    list.push_back(static_cast<uint8_t>(v >> 8));
  };
  word(6), word(3), word(1);  // the font
  word(static_cast<int>(20 + text.size() + 1)), word(2), word(500), word(1000);
  for (int i = 0; i < 5; ++i) word(0);
  word(-1);  // the text runs to its zero
  list.insert(list.end(), text.begin(), text.end());
  list.push_back(0);
  ADDBYTES(pass, header, list.data(), static_cast<uint16_t>(list.size()));
  ASSERT_GE(COMPLETEAPAGE(&context, header), 0);
}

inline std::vector<PagePlacement> Records(RecordStore* store) {
  std::vector<PagePlacement> all;
  for (int32_t i = 0; i < store->count; ++i)
    all.push_back(*static_cast<const PagePlacement*>(vlrpt::GetStoredRecord(store, i)));
  return all;
}

// The stand-in lasers: one that cannot print both sides, one whose driver can.
constexpr char kLaser[] = "PCL Laser Printer\0HPPCL\0LPT2:";
constexpr char kDuplexLaser[] = "PCL 5 Laser Printer\0HPPCL5\0LPT1:";

template <size_t N>
void UsePrinter(Host& host, const char (&names)[N]) {
  static_assert(N <= sizeof host.printer.names);
  std::memset(host.printer.names, 0, sizeof host.printer.names);
  std::memcpy(host.printer.names, names, N);
}

}  // namespace rpttest
