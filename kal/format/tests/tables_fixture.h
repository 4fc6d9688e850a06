// A print-view window whose document is written in a small table notation, and read back in
// the same notation: one string per line, "text:cell", where '|' stands for the cell-end
// character (the line gets the cell-end flag), '#' for the row break (the row-end flag) and
// '$' for the paragraph end. "ab|:2" is the line "ab" ending cell 2.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/line_store.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "testsupport/typing_fixture.h"

namespace tables {

using Doc = std::vector<std::string>;

inline char FromNotation(char c) {
  return c == '|' ? char(19) : c == '#' ? char(18) : c == '$' ? char(21) : c;
}
inline char ToNotation(char c) {
  return c == char(19) ? '|' : c == char(18) ? '#' : c == char(21) ? '$' : c;
}

class Window : public typing::Window {
 public:
  explicit Window(uint32_t style = KAL_WORD_WRAP | KAL_PRINT_VIEW) : typing::Window(style) {}

  void SetDoc(const Doc& doc) {
    std::vector<std::string> texts;
    std::vector<int16_t> cells;
    for (const std::string& l : doc) {
      const size_t colon = l.rfind(':');
      std::string text = l.substr(0, colon);
      for (char& c : text) c = FromNotation(c);
      texts.push_back(text);
      cells.push_back(colon == std::string::npos ? int16_t{0}
                                                 : static_cast<int16_t>(std::stoi(l.substr(colon + 1))));
    }
    Set(texts);
    for (size_t i = 0; i < doc.size(); ++i) {
      const auto line = static_cast<int32_t>(i);
      kal::LineRecord* rec = kal::Line(s(), line);
      rec->cellId = cells[i];
      uint16_t info = 0;
      if (!texts[i].empty() && texts[i].back() == char(19)) info = kal::LI_CELL_END;
      if (texts[i] == std::string(1, char(18))) info = kal::LI_ROW_END;
      if (rec->lineInfo || (info && kal::AllocLineInfo(s(), line))) rec->lineInfo->lineInfoFlags = info;
      if (info == kal::LI_CELL_END) rec->lineFlags |= kal::LF_ENDS_PARAGRAPH;
    }
  }
  // The document as a host reads it (KALGETLINE, KALGETLINEINFO), in the notation.
  Doc GetDoc() const {
    Doc out;
    for (int32_t l = 0; l < s()->lineCount; ++l) {
      int16_t para = 0, cell = 0;
      uint16_t info = 0;
      KALGETLINEINFO(hwnd(), l, &para, &cell, nullptr, nullptr, nullptr, nullptr, nullptr, &info);
      std::string text = Text(l);
      for (char& c : text) c = ToNotation(c);
      // A marker character shows in the notation only with its flag.
      if (!text.empty() && text.back() == '|' && !(info & kal::LI_CELL_END)) text.back() = '?';
      if (text == "#" && !(info & kal::LI_ROW_END)) text = "?";
      out.push_back(text + ":" + std::to_string(cell));
    }
    return out;
  }

  // A row record in use with cells of the given widths (default margins); the cell ids. The
  // links are left to RelinkTables. Nothing is collected meanwhile (no line names them yet).
  std::vector<int16_t> MakeRow(const std::vector<int16_t>& widths, uint16_t rowFlags = 0) const {
    const int16_t reading = s()->rtfReading;
    s()->rtfReading = 1;
    const int16_t row = kal::NewRowId(s());
    EXPECT_GT(row, 0);
    kal::RowRecord* r = kal::RowAt(s(), row);
    r->inUse = 1;
    r->rowFlags = rowFlags;
    r->halfGap = kal::kNewCellMargin;
    std::vector<int16_t> ids;
    for (int16_t width : widths) {
      const int16_t id = kal::NewCellId(s(), 0);
      EXPECT_GT(id, 0);
      kal::CellRecord* c = kal::CellAt(s(), id);
      c->inUse = 1;
      c->row = row;
      c->width = width;
      c->textMargin = kal::kNewCellMargin;
      ids.push_back(id);
    }
    s()->rtfReading = reading;
    return ids;
  }
  kal::CellRecord& Cell(int16_t id) const { return *kal::CellAt(s(), id); }
  kal::RowRecord& Row(int16_t id) const { return *kal::RowAt(s(), id); }
  // The ids of a row's cells along the chain.
  std::vector<int16_t> CellsOf(int16_t row) const {
    std::vector<int16_t> ids;
    kal::ForEachCellOfRow(s(), row, [&](int16_t id, kal::CellRecord&) {
      ids.push_back(id);
      return true;
    });
    return ids;
  }
};

}  // namespace tables
