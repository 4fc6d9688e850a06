// Texts and layout helpers of the calendar entry formatters.
#include "entries/entry_texts.h"

#include <cstdio>
#include <vector>

#include "macros/macros.h"
#include "output/output_layer.h"
#include "vldb/vldb.h"
#include "viewpass/view_pass_calls.h"
#include "vlrpt/format.h"

namespace vlrpt::entries {

namespace {

// Builds the strings, extra bytes and text blocks that the entry formatters store, and draws the
// side-column texts when records are printed. Dates arrive as packed 32-bit values with the minute
// in the low 11 bits, and the day comparison and time texts rely on that packing. An empty string
// means there is nothing to show: the range helpers return it so that callers can choose another
// prefix, and the layout then skips the title.
constexpr int kNoTime = 0x7FF;

// A day's minutes end at 1439, so the all-ones value 2047 cannot be a real time and is free to
// mark a missing one.
int Minutes(uint32_t date) { return static_cast<int>(date & 0x7FF); }
// The date without its minute bits: two dates of one day compare equal.
uint32_t DayOf(uint32_t date) { return date & ~0x7FFu; }

}  // namespace

bool ColumnUsed(const PanelDef* panel, int column) {
  return panel != nullptr && column >= 0 && column < 4 &&
         panel->columns[column].left != panel->columns[column].right;
}

// With left 100, right 500 and spacing 10 the width is 380. A missing panel or a column outside 0
// to 3 gives 0; a missing pass counts as no spacing.
int16_t ColumnWidth(const view_pass* pass, const PanelDef* panel, int column) {
  if (panel == nullptr || column < 0 || column >= 4) return 0;
  return static_cast<int16_t>(panel->columns[column].right - panel->columns[column].left -
                              2 * (pass ? pass->spacing : 0));
}

// "9:00" and "Budget" give "9:00 (Budget)  ". The two closing spaces part the title from the body
// text that follows on the same line.
std::string BracketedTitle(const char* prefix, const char* subject) {
  const bool hasPrefix = prefix != nullptr && *prefix != 0;
  const bool hasSubject = subject != nullptr && *subject != 0;
  if (!hasPrefix && !hasSubject) return {};
  std::string title = hasPrefix ? prefix : "";
  if (hasPrefix && hasSubject) title += " ";
  if (hasSubject) title += std::string("(") + subject + ")";
  return title + "  ";
}

std::string DateText(uint32_t date) {
  // The high half holds the year above four month bits, the low half the day above the 11 minute
  // bits. 0x7CF33A1C splits into year 1999, month 3 and day 7, giving "3/7/99".
  const unsigned high = date >> 16, low = date & 0xFFFF;
  char text[24];
  std::snprintf(text, sizeof text, "%d/%d/%02d", high & 0x0F, low >> 11, (high >> 4) % 100);
  return text;
}

std::string DatabaseDateText(void* database, uint32_t date, int16_t size) {
  std::vector<char> text(static_cast<size_t>(size) + 1, 0);
  un_date_time d;
  d.value = date;
  DateToText(static_cast<const QMDatabase*>(database), &d, text.data(), size, 0);
  // The buffer has one byte beyond size, so a text that fills all of size is still ended before
  // FixDateText walks it.
  text[static_cast<size_t>(size)] = 0;
  FixDateText(text.data());
  return text.data();
}

std::string DateRangeText(void* database, uint32_t start, uint32_t end) {
  // Equal days are the usual case of an entry within one day; callers take the empty answer as a
  // sign to show a time or a single date.
  if (end == 0 || DayOf(end) == DayOf(start)) return {};
  return DatabaseDateText(database, start, 20) + "-" + DatabaseDateText(database, end, 20);
}

std::string TimeRangeText(void* database, uint32_t start, uint32_t end, bool startOnly,
                          bool twentyFourHour) {
  // A range over several days wins over the times, even with startOnly set.
  std::string range = DateRangeText(database, start, end);
  if (!range.empty()) return range;
  char time[kTimeTextBuffer];
  // text takes its own copy, so the same buffer can serve the end time.
  std::string text = TimeText(start, time, twentyFourHour ? 1 : 0);
  // An end of 0 is no end at all, like one without a time.
  if (!startOnly && end != 0 && Minutes(end) != kNoTime)
    text += std::string("-") + TimeText(end, time, twentyFourHour ? 1 : 0);
  return text;
}

void ExtraBytes::Word(int16_t value) {
  // Low byte first: 540 is 0x021C and is stored as 1C 02.
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
}

void ExtraBytes::Text(const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  // The zero is what BodyReader stops at, so an empty text still takes one byte and keeps its
  // place in the order.
  bytes.push_back(0);
}

void ExtraBytes::Date(uint32_t date) { Text(DateText(date)); }

void WrapText(PARAGRAPH& block, const std::string& text) {
  if (text.empty()) return;
  // The block changes the text it wraps (tabs, line ends): it gets a copy.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back(0);
  block.FormatText(copy.data(), static_cast<char*>(nullptr));
}

void TimedEntryLayout(PARAGRAPH& block, const view_pass* pass, const PanelDef* panel,
                      int column, const std::string& prefix, const CalendarEntry* entry) {
  // The width is set before any text is added, because the text is wrapped as it goes in.
  block.SetFormattingOptions(pass->formattingOption, 1, ColumnWidth(pass, panel, column));
  const std::string title = BracketedTitle(prefix.c_str(), entry->subject);
  if (!title.empty()) {
    block.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
    WrapText(block, title);
  }
  // Switches the font back after a title, and is needed without one too, so the text never depends
  // on the block's starting font.
  block.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  WrapText(block, entry->text ? entry->text : "");
  block.LineBreak();
}

void ColumnText(view_pass* pass, const PanelDef* panel, const CRECT& rect, int column,
                const char* text, int16_t alignment) {
  // A text stored for a column the panel does not use is passed over here, so printers can hand
  // over whatever they read.
  if (!ColumnUsed(panel, column) || text == nullptr) return;
  const int16_t spacing = pass->spacing;
  const FONT* small = ViewPassFont(pass, 1);
  output::DrawAnchoredText(
      static_cast<int16_t>(rect.left + panel->columns[column].left + spacing),
      static_cast<int16_t>(rect.left + panel->columns[column].right - spacing),
      static_cast<int16_t>(rect.top + pass->charHeight), text, small ? small : &pass->font1, alignment, 2);
}

}  // namespace vlrpt::entries
