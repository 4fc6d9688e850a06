// A control window whose characters' formats are read back as font slots, with the
// selections the formatting calls work on.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/typing_fixture.h"
#include "format/fonts/font_slots.h"

namespace charfmt {

class CharFormatTest : public ::testing::Test {
 protected:
  typing::Window w_;
  kal::WindowState* s() const { return w_.s(); }
  HWND hwnd() const { return w_.hwnd(); }
  const kal::FontEntry& Slot(int16_t id) const { return s()->fontTable.items[id]; }
  uint16_t Bits(int16_t id) const { return Slot(id).styleBits; }
  int16_t Id(int32_t line, int16_t col) const { return kal::GetCharFontId(s(), line, col); }
  std::vector<int16_t> Ids(int32_t line) const {
    std::vector<int16_t> out;
    const kal::LineRecord* rec = kal::Line(s(), line);
    for (int16_t c = 0; rec && c < rec->length; ++c) out.push_back(Id(line, c));
    return out;
  }
  // A character block from (bl, bc) to (el, ec); the caret stays where it is.
  void CharBlock(int32_t bl, int16_t bc, int32_t el, int16_t ec) const {
    s()->blockMode = 2;
    s()->blockBeginLine = bl;
    s()->blockBeginCol = bc;
    s()->blockEndLine = el;
    s()->blockEndCol = ec;
  }
  void LineBlock(int32_t first, int32_t last) const {
    s()->blockMode = 1;
    s()->blockBeginLine = first;
    s()->blockBeginCol = 0;
    s()->blockEndLine = last;
    s()->blockEndCol = 0;
  }
};

}  // namespace charfmt
