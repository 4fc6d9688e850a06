// Shared by the output-layer tests: the layer attached to a fresh stand-in PostScript printer
// for each test, and the drawing calls a context logged.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/output_layer.h"
#include "vlplatform/faults.h"
#include "vlplatform/gdi.h"
#include "windows.h"

namespace rpttest {

class OnPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
    ASSERT_NE(dc, HDC{});
    vlrpt::output::AttachPrinter(dc, 0);
  }
  void TearDown() override {
    vlrpt::output::ReleasePrinter();
    platform::faults::ClearAll();
  }
  static HDC Printer() { return vlrpt::output::State().printer; }
};

// The logged calls of one name, in order.
inline std::vector<platform::gdi::DrawLogEntry> Calls(HDC dc, const char* name) {
  std::vector<platform::gdi::DrawLogEntry> found;
  for (const auto& e : platform::gdi::DCLog(dc))
    if (e.call == name) found.push_back(e);
  return found;
}

// The texts of the text calls logged on the context, in order.
inline std::vector<std::string> DrawnTexts(HDC dc) {
  std::vector<std::string> texts;
  for (const auto& e : platform::gdi::DCLog(dc))
    if (!e.text.empty()) texts.push_back(e.text);
  return texts;
}

}  // namespace rpttest
