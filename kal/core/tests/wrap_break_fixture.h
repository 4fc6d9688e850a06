// What the line-breaking tests share: a word-wrap window whose fonts measure every character
// with one fixed width, so that breaks fall at known columns, a readable notation for the
// control characters, and paragraph formats and tab tables made to measure.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/text/line_store.h"
#include "core/layout/line_widths.h"
#include "core/layout/word_wrap.h"
#include "testsupport/create_support.h"
#include "vlplatform/faults.h"
#include "vlplatform/user.h"

namespace wrapbreak {

// Control characters as written in the tests.
constexpr std::pair<char, char> kNotation[] = {
    {'$', 21},  // paragraph end
    {'#', 19},  // cell end
    {'/', 15},  // line break
    {'&', 20},  // section break
    {'^', 12},  // page break
    {'|', 22},  // column break
    {'%', 18},  // row break
    {'{', 17},  // page header
    {'}', 16},  // page footer
    {'~', 14},  // non-breaking space
    {'=', 23},  // non-breaking dash
    {'>', 9},   // tab
};

inline std::string Doc(const std::string& written) {
  std::string out = written;
  for (char& c : out)
    for (auto [mark, code] : kNotation)
      if (c == mark) c = code;
  return out;
}

inline std::string Show(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    for (auto [mark, code] : kNotation)
      if (c == code) c = mark;
  return out;
}

// The widths every character measures with: the screen's, and the printer's in print view.
constexpr int16_t kCharWidth = 10;
constexpr int16_t kPrinterCharWidth = 20;
// Room for the text of every line, screen pixels: 19 characters fit (x stays below it).
constexpr int kRoom = 200;

class WrapWindow : public create::HostedWindows {
 protected:
  void TearDown() override {
    platform::faults::ClearAll();
    HostedWindows::TearDown();
  }

  // A word-wrap window; print view measures with printer pixels at twice the screen's.
  void Open(uint32_t style = KAL_WORD_WRAP, int32_t maxLines = 0) {
    CreateArgs a = create::Args(host_, style | KAL_WORD_WRAP);
    a.maxLines = maxLines;
    w_ = Make(a);
    ASSERT_NE(w_, HWND{});
    s_ = create::State(w_);
    s_->textWidth = 400;
    if (s_->printView) s_->printerPxPerInchX = static_cast<int16_t>(2 * s_->pxPerInchX);
    UniformWidths();
    right_ = kal::LineTextWidth(s_, 0) - kRoom;
    s_->paraFormats.items[0].rightPx = static_cast<int16_t>(right_);
    platform::user::ClearLog();
  }

  // Every character of every slot measures kCharWidth (kPrinterCharWidth on the printer).
  void UniformWidths() {
    for (int16_t slot = 0; slot < s_->fontTable.count; ++slot) {
      if (int16_t* w = s_->fontTable.items[slot].widths)
        for (int c = 0; c < 256; ++c) w[c] = kCharWidth;
      if (s_->fontExtra && s_->fontExtra[slot].widths)
        for (int c = 0; c < 256; ++c) s_->fontExtra[slot].widths[c] = kPrinterCharWidth;
    }
  }
  void SetCharWidth(char c, int16_t screen) {
    s_->fontTable.items[0].widths[static_cast<uint8_t>(c)] = screen;
    if (s_->fontExtra && s_->fontExtra[0].widths)
      s_->fontExtra[0].widths[static_cast<uint8_t>(c)] = static_cast<int16_t>(2 * screen);
  }

  // A paragraph format like format 0 with the changes made by `change`; its id.
  template <class F>
  int16_t AddPara(F change) {
    kal::Table<kal::ParaFormat>& t = s_->paraFormats;
    EXPECT_LT(t.count, t.capacity);
    kal::ParaFormat f = t.items[0];
    change(f);
    t.items[t.count] = f;
    return t.count++;
  }
  // A tab table with these (position in twips, type) stops; its id.
  int16_t AddTabs(const std::vector<std::pair<int16_t, int16_t>>& stops) {
    kal::Table<kal::TabTable>& t = s_->tabTables;
    kal::TabTable tabs{};
    tabs.count = static_cast<int16_t>(stops.size());
    for (size_t i = 0; i < stops.size(); ++i) {
      tabs.positions[i] = stops[i].first;
      tabs.types[i] = stops[i].second;
    }
    t.items[t.count] = tabs;
    return t.count++;
  }

  // Sets the document (in the notation) with every line in paragraph format `paraId`.
  void SetLines(const std::vector<std::string>& lines, int16_t paraId = 0) {
    std::vector<std::string> raw;
    for (const std::string& l : lines) raw.push_back(Doc(l));
    create::SetDocument(w_, raw);
    for (int32_t l = 0; l < s_->lineCount; ++l) kal::Line(s_, l)->paraId = paraId;
  }
  // Rewraps the whole document as a host's rewrap call does.
  void WrapAll() {
    s_->curLine = 0;
    s_->curCol = 0;
    s_->wrapScope = 3;
    ASSERT_EQ(kal::WordWrap(s_, 0, s_->lineCount), 1);
  }
  std::vector<std::string> Wrap(const std::vector<std::string>& lines, int16_t paraId = 0) {
    SetLines(lines, paraId);
    WrapAll();
    return Lines();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int32_t l = 0; l < s_->lineCount; ++l) out.push_back(Show(create::LineText(w_, l)));
    return out;
  }
  std::string Text() const {
    std::string out;
    for (const std::string& l : Lines()) out += l;
    return out;
  }
  // The line flags word wrap builds (page layout's marks left out).
  uint32_t Flags(int32_t line) const { return kal::Line(s_, line)->lineFlags & ~0x1020u; }
  const kal::LineInfo* Info(int32_t line) const { return kal::Line(s_, line)->lineInfo; }

  HWND w_{};
  kal::WindowState* s_ = nullptr;
  int right_ = 0;  // the right indent that leaves kRoom, screen pixels
};

}  // namespace wrapbreak
