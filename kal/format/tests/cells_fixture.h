// A host that builds tables the way an HTML-reading host does: page mode and print view, the
// row and cell records made with KALCREATECELLID, and each cell's text appended right after
// its record as a line carrying the cell id and ending with the cell-end character (so that
// no collection frees a record before its line is there), each row closed by a row-end line.
// The default font is Courier New at 10 points: on the 300-dpi printer every character is 25
// printer pixels, 120 twips, wide.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/user.h"
#include "vlplatform/windows_state.h"

namespace cells {

constexpr char kCellEnd = 19;
constexpr char kRowEnd = 18;
constexpr int16_t kCharTwips = 120;  // one character of the default font on the printer

// The text width in pixels of the 96-dpi screen that gives a room of `twips` (a multiple of 15).
constexpr int16_t WidthFor(int twips) { return static_cast<int16_t>(twips / 15 + 1); }

// What a cell is made with: its requested width (0 automatic, negative a percentage) and its
// text (without the cell end).
struct NewCell {
  int16_t width = 0;
  std::string text = "x";
  int16_t left = 0, right = 0, top = 0, bottom = 0;
  int16_t shading = 0;
};

class HtmlHost {
 public:
  explicit HtmlHost(int16_t width = WidthFor(6000))
      : w_(Options(width)), h_(w_.hwnd()) {
    platform::user::ClearLog();
    platform::windows::ClearBeeps();
  }
  HWND hwnd() const { return h_; }
  kal::WindowState* s() const { return w_.state(); }
  const kaltest::HostedControl& control() const { return w_; }

  // A row of cells after the table row of `prevCell` (0: a new table); the cell ids.
  std::vector<int16_t> Row(const std::vector<NewCell>& wanted, int16_t prevCell = 0,
                           int16_t alignment = 0, int16_t rowHeight = 0) {
    std::vector<int16_t> ids;
    for (const NewCell& c : wanted) {
      const bool first = ids.empty();
      const int16_t id = KALCREATECELLID(h_, first ? 1 : 0, first ? prevCell : ids.back(),
                                         alignment, 0, rowHeight, c.width, c.shading, c.left,
                                         c.right, c.top, c.bottom, 1, 1, 0);
      EXPECT_GT(id, 0);
      if (id <= 0) return ids;
      Append(c.text + kCellEnd, id);
      ids.push_back(id);
    }
    if (!ids.empty()) Append(std::string(1, kRowEnd), ids.back());
    return ids;
  }
  void Append(const std::string& text, int16_t cell) {
    EXPECT_EQ(KALAPPENDTEXTEX(h_, text.c_str(), -1, -1, cell, -1, 0), 1);
  }

  int16_t Width(int16_t cell) const {
    int16_t width = -1;
    EXPECT_EQ(KALGETCELLINFO(h_, cell, nullptr, nullptr, nullptr, &width, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
              1)
        << "cell " << cell;
    return width;
  }
  std::vector<int16_t> Widths(const std::vector<int16_t>& ids) const {
    std::vector<int16_t> out;
    for (int16_t id : ids) out.push_back(Width(id));
    return out;
  }
  int16_t Sides(int16_t cell) const {
    int16_t sides = -1;
    KALGETCELLINFO(h_, cell, nullptr, nullptr, nullptr, nullptr, &sides, nullptr, nullptr,
                   nullptr, nullptr);
    return sides;
  }
  int16_t Shading(int16_t cell) const {
    int16_t shading = -1;
    KALGETCELLINFO(h_, cell, nullptr, nullptr, nullptr, nullptr, nullptr, &shading, nullptr,
                   nullptr, nullptr);
    return shading;
  }
  // The cell's flags without the selection marks the last range call left (0x1, 0x2).
  uint16_t Flags(int16_t cell) const {
    uint16_t flags = 0xFFFF;
    KALGETCELLINFO(h_, cell, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, &flags);
    return flags & ~3;
  }
  int16_t RowOf(int16_t cell) const {
    int16_t row = -1;
    KALGETCELLINFO(h_, cell, &row, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
    return row;
  }
  struct RowValues {
    int16_t height = -1, left = -1, widths = -1;
    uint16_t flags = 0;
  };
  RowValues RowInfo(int16_t row) const {
    RowValues r;
    EXPECT_EQ(KALGETROWINFO(h_, row, nullptr, &r.height, nullptr, nullptr, nullptr, &r.left,
                            &r.flags, nullptr, &r.widths),
              1);
    return r;
  }

  // The line of a cell's text (the first line carrying its id).
  int32_t LineOf(int16_t cell) const {
    const kal::WindowState* st = s();
    for (int32_t l = 0; l < st->lineCount; ++l) {
      int16_t id = 0;
      KALGETLINEINFO(h_, l, nullptr, &id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      if (id == cell) return l;
    }
    return -1;
  }
  void CaretIn(int16_t cell) const { SETKALCURSORPOS(h_, LineOf(cell), 0, 0); }
  // A character block from the start of one cell's line to the end of another's.
  void Select(int16_t from, int16_t to) const {
    const int32_t last = LineOf(to);
    SELECTKALTEXT(h_, LineOf(from), 0, last, 1, 0);
  }

  // Turns the view's HTML-table mode on or off through the field exchange.
  void HtmlMode(int16_t on) const {
    FieldExchange f{};
    ASSERT_EQ(GETKALFIELDS(h_, &f), 1);
    f.htmlTables = on;
    ASSERT_EQ(SETKALFIELDS(h_, &f), 1);
  }

 private:
  static kaltest::HostedOptions Options(int16_t width) {
    kaltest::HostedOptions o;
    o.kalStyle = KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;
    o.width = width;
    o.fontName = "Courier New";
    o.pointSize = 10;
    return o;
  }
  kaltest::HostedControl w_;
  HWND h_;
};

}  // namespace cells
