// The short texts and layout helpers the calendar entry formatters share: column widths,
// the bracketed title in front of an entry, date and time ranges, the date text kept
// behind a record, and the texts drawn in a panel's side columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vlrpt/entries.h"
#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace vlrpt::entries {

// A column of a panel (0 to 3) is used when its left and right differ.
bool ColumnUsed(const PanelDef* panel, int column);
// The column's right - left - 2 x the pass's spacing.
int16_t ColumnWidth(const view_pass* pass, const PanelDef* panel, int column);

// The prefix, " " when both are given, "(" subject ")" when there is a subject, then two
// spaces; empty when both are missing or empty.
std::string BracketedTitle(const char* prefix, const char* subject);

// "%d/%d/%02d" of month, day and year mod 100.
std::string DateText(uint32_t date);
// The database's short date text (DateToText style 0, then FixDateText) within `size`
// characters.
std::string DatabaseDateText(void* database, uint32_t date, int16_t size);
// The start's and the end's date texts joined by "-" when the end is set and lies on
// another day; else empty.
std::string DateRangeText(void* database, uint32_t start, uint32_t end);
// The date range when there is one; else the start's time text, then "-" and the end's time
// text unless startOnly is set or the end has no time.
std::string TimeRangeText(void* database, uint32_t start, uint32_t end, bool startOnly,
                          bool twentyFourHour);

// The bytes a formatter stores behind an entry's block.
struct ExtraBytes {
  std::vector<uint8_t> bytes;
  void Word(int16_t value);
  void Text(const std::string& text);  // with its ending zero
  void Date(uint32_t date);            // the date text
};

// Word-wraps a copy of each text (null taken as empty) onto the block in its current font.
void WrapText(PARAGRAPH& block, const std::string& text);
// The entry layout of timed and dated entries: wrap width of the column, the pass's line
// limit with trimmed line ends, the bracketed title of prefix and subject in the title font,
// the entry's text in the body font on the same line, then a line break.
void TimedEntryLayout(PARAGRAPH& block, const view_pass* pass, const PanelDef* panel,
                      int column, const std::string& prefix, const CalendarEntry* entry);

// Draws a text in a used column in the pass's font 1, between the column's bounds (plus
// the rectangle's left, inset by the spacing), bottom-aligned one character height below
// the rectangle's top.
void ColumnText(view_pass* pass, const PanelDef* panel, const CRECT& rect, int column,
                const char* text, int16_t alignment);

}  // namespace vlrpt::entries
