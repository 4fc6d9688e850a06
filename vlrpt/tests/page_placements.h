// Shared by the sheet and print-job tests: pages made as a formatter makes them, a store's
// records, and the printers a host names.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "report_host.h"
#include "store/record_store.h"

namespace rpttest {

// A new page counter (unless told otherwise), then the page's placement.
inline void AddPage(view_pass* pass, int16_t kind = 0, bool newCounter = true) {
  if (newCounter) ++pass->pageCounter;
  ASSERT_GE(SETPAGEDATA(pass, static_cast<int16_t>(pass->pagePlacements.count), pass->layout->id,
                        pass->sequence++, kind),
            0);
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
