// The calendar entry formatters: timed entries, day-cell entries, to-dos, notes, calls and
// dated items.
#include "entries/entry_formats.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "entries/call_layouts.h"
#include "entries/entry_texts.h"
#include "format/formatting.h"
#include "store/pages.h"
#include "vldb/vldb.h"
#include "vlrpt/entries.h"

namespace vlrpt::entries {

namespace {

// Turns one calendar entry at a time into a page record: a wrapped text block followed by the
// short texts for the side columns. A formatter checks its context with Ready, lays out a
// PARAGRAPH, collects ExtraBytes, and stores both, through Store or by its own sequence of record,
// fit check, writes and append. The extra bytes carry no tags, so their order must match the order
// in which the record printers read them back. The fit check comes before any write, so an entry
// that does not fit leaves no body in the page file. Storing moves the context's fill y down for
// the next entry.
const CalendarEntry* Entry(const void* entry) { return static_cast<const CalendarEntry*>(entry); }

// A pass without a request counts as twelve-hour.
bool TwentyFourHour(const view_pass* pass) {
  return pass->request != nullptr && pass->request->twentyFourHour != 0;
}

// Clears the 11 minute bits. Year, month and day sit above them in falling weight, so comparing
// the results as numbers compares days in calendar order.
uint32_t DayOf(uint32_t date) { return date & ~0x7FFu; }
bool BeganBefore(const CalendarEntry* e, uint32_t first) { return DayOf(e->start) < DayOf(first); }

// The formatters answer 1 when this fails, the same answer as for a stored entry, so 0 keeps its
// meaning of not stored. The layout is required because its id goes into the record code.
bool Ready(const FormatContext* c, const void* entry) {
  return c != nullptr && c->pass != nullptr && c->panel != nullptr && c->pass->layout != nullptr &&
         entry != nullptr;
}

// The extra bytes of a timed entry: its start minute, an end minute of 0, and the start's
// date text when asked and column 2 shows it.
ExtraBytes TimedExtras(const FormatContext* c, const CalendarEntry* e, bool withDate) {
  // PrintTimedEntry reads two words and then a text, so the date has to come last. When it is left
  // out the printer finds the body at its end and gets an empty text.
  ExtraBytes extra;
  extra.Word(static_cast<int16_t>(e->start & 0x7FF));
  extra.Word(0);
  if (withDate && ColumnUsed(c->panel, 2)) extra.Date(e->start);
  return extra;
}

int16_t Store(FormatContext* c, PARAGRAPH& block, RecordKind kind, const ExtraBytes& extra) {
  return StoreEntry(c, &block, kind, extra.bytes.data(), static_cast<uint16_t>(extra.bytes.size()));
}

// Formats 12 and 13 after their prefix: the call layouts for a call, else the timed entry
// layout, in column 1; the kept text and the start's date text behind the block.
int16_t DatedWithPrefix(FormatContext* c, const CalendarEntry* e, const std::string& prefix) {
  view_pass* pass = c->pass;
  PARAGRAPH block(&pass->font2, &pass->font1, pass->charHeight);
  // The record type is tested first because it decides how the same memory is read: a call is
  // viewed as a ContactRecord, anything else stays a CalendarEntry.
  if (e->recordType == kCallRecord)
    CallLayout(block, c, reinterpret_cast<const ContactRecord*>(e), 1, prefix);
  else
    TimedEntryLayout(block, pass, c->panel, 1, prefix, e);
  ExtraBytes extra;
  // keptText may fill its whole array without an ending zero, so the length is bounded by the
  // array. It is stored even when empty, because PrintDatedEntry takes the first text for column 0
  // and the second for column 2.
  extra.Text(std::string(e->keptText, strnlen(e->keptText, sizeof e->keptText)));
  if (ColumnUsed(c->panel, 2)) extra.Date(e->start);
  return Store(c, block, kDatedEntryRecord, extra);
}

}  // namespace

namespace {

// A timed entry under its time range, with its dates too when withDate is set.
int16_t FormatTimed(FormatContext* c, const void* entry, bool withDate) {
  if (!Ready(c, entry)) return 1;
  const CalendarEntry* e = Entry(entry);
  view_pass* pass = c->pass;
  PARAGRAPH block(&pass->font2, &pass->font1, pass->charHeight);
  // withDate is passed as startOnly: an entry from 9:00 to 10:30 then shows just its start time,
  // and its date goes to column 2 through TimedExtras. An entry ending on another day shows its
  // date range in either case.
  TimedEntryLayout(block, pass, c->panel, 1,
                   TimeRangeText(c->database, e->start, e->end, withDate, TwentyFourHour(pass)),
                   e);
  return Store(c, block, kTimedEntryRecord, TimedExtras(c, e, withDate));
}

}  // namespace

int16_t FormatTimedEntry(FormatContext* c, const void* entry) {
  return FormatTimed(c, entry, false);
}

int16_t FormatDayCellEntry(FormatContext* c, const void* entry) {
  if (!Ready(c, entry)) return 1;
  const CalendarEntry* e = Entry(entry);
  view_pass* pass = c->pass;
  PARAGRAPH block(&pass->font2, &pass->font1, pass->charHeight);
  if (e->recordType == kCallRecord) {
    std::string prefix = DateRangeText(c->database, e->start, e->end);
    // DateRangeText is empty for a call without an end or ending on its start day. If such a call
    // began before the context's first date, its start date is shown instead; otherwise it has no
    // prefix.
    if (prefix.empty() && BeganBefore(e, c->firstDate))
      prefix = DatabaseDateText(c->database, e->start, 17);
    CallLayout(block, c, reinterpret_cast<const ContactRecord*>(e), 1, prefix);
  } else {
    // Entries over several days are listed in their day cell; the month pages' bars are the
    // monthly formatter's.
    const std::string prefix = BeganBefore(e, c->firstDate)
                                   ? DatabaseDateText(c->database, e->start, 17)
                                   : TimeRangeText(c->database, e->start, e->end, true,
                                                   TwentyFourHour(pass));
    TimedEntryLayout(block, pass, c->panel, 1, prefix, e);
  }
  // Day-cell records carry the day cell's code whatever the panel's kind.
  const int32_t height = block.Height();
  // StoreEntry would keep the code made from the panel's kind, so its steps are repeated here with
  // the code replaced before the record is appended.
  data_entry record = EntryRecord(c, kTimedEntryRecord, height);
  record.code = RecordCode(2, c->index, pass->layout->id);
  if (!FitsPanel(c, record)) return 0;
  const ExtraBytes extra = TimedExtras(c, e, false);
  // The block goes first because the printer takes the extra bytes from behind the block's image.
  // ADDBYTES raises the body length in this local record, so the record may be appended only after
  // both writes.
  block.WriteParagraph(pass, &record);
  ADDBYTES(pass, &record, extra.bytes.data(), static_cast<uint16_t>(extra.bytes.size()));
  return AppendEntryRecord(c, record, height);
}

int16_t FormatTimedEntryWithDate(FormatContext* c, const void* entry) {
  return FormatTimed(c, entry, true);
}

int16_t FormatToDoEntry(FormatContext* c, const void* entry) {
  if (!Ready(c, entry)) return 1;
  const CalendarEntry* e = Entry(entry);
  view_pass* pass = c->pass;
  PARAGRAPH block(&pass->font2, &pass->font1, pass->charHeight);
  block.SetFormattingOptions(pass->formattingOption, 1, ColumnWidth(pass, c->panel, 1));
  // A to-do has no date or time in front: subject "Call" gives "(Call)  ", and without a subject
  // the title and its font are skipped.
  const std::string title = BracketedTitle(nullptr, e->subject);
  if (!title.empty()) {
    block.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
    WrapText(block, title);
  }
  block.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  WrapText(block, e->secondText ? e->secondText : "");
  WrapText(block, e->text ? e->text : "");
  block.LineBreak();
  // A to-do keeps at least one line for its number, however little text it has.
  int32_t height = block.Height();
  if (height < pass->charHeight) height = pass->charHeight;
  data_entry record = EntryRecord(c, kTodoRecord, height);
  if (!FitsPanel(c, record)) return 0;
  ExtraBytes extra;
  // The number is taken after the fit check, so an entry refused for lack of room does not use one
  // up and gets the same number when it is fed again in the same panel.
  extra.Word(RunState().todoNumber++);
  char duration[32] = "";
  // The duration is in minutes and shown as hours and minutes: 95 gives "1:35" and 60 gives
  // "1:00". Below 1 the text stays empty.
  if (ColumnUsed(c->panel, 2) && e->duration >= 1)
    std::snprintf(duration, sizeof duration, "%ld:%02ld", static_cast<long>(e->duration / 60),
                  static_cast<long>(e->duration % 60));
  // Stored even when empty: PrintNumberedEntry reads the duration and then the date, and without
  // this zero byte the date would be taken for the duration.
  extra.Text(duration);
  if (ColumnUsed(c->panel, 3)) extra.Date(e->start);
  block.WriteParagraph(pass, &record);
  ADDBYTES(pass, &record, extra.bytes.data(), static_cast<uint16_t>(extra.bytes.size()));
  return AppendEntryRecord(c, record, height);
}

int16_t FormatNoteEntry(FormatContext* c, const void* entry) {
  if (!Ready(c, entry)) return 1;
  const CalendarEntry* e = Entry(entry);
  view_pass* pass = c->pass;
  PARAGRAPH block(&pass->font2, &pass->font1, pass->charHeight);
  // Notes wrap in column 0, where PrintCategoryEntry draws them; the other formatters here use
  // column 1.
  block.SetFormattingOptions(pass->formattingOption, 1, ColumnWidth(pass, c->panel, 0));
  const std::string title = BracketedTitle(nullptr, e->subject);
  if (!title.empty()) {
    block.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
    WrapText(block, title);
  }
  block.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  if (e->label != nullptr && *e->label != 0) WrapText(block, std::string(e->label) + ":");
  WrapText(block, e->text ? e->text : "");
  block.LineBreak();
  ExtraBytes extra;
  // One byte more than the 25 passed to TextById, so the zero set below ends the text even if all
  // 25 are filled.
  char category[26] = "";
  if (ColumnUsed(c->panel, 1)) TextById(e->textId, category, 25, -1);
  category[25] = 0;
  // An unused category column still stores an empty text, which keeps the date second for
  // PrintCategoryEntry.
  extra.Text(category);
  if (ColumnUsed(c->panel, 2)) extra.Date(e->start);
  return Store(c, block, kNoteRecord, extra);
}

int16_t FormatCallEntry(FormatContext* c, const void* entry) {
  if (!Ready(c, entry)) return 1;
  const CalendarEntry* e = Entry(entry);
  return DatedWithPrefix(c, e, DateRangeText(c->database, e->start, e->end));
}

int16_t FormatDatedEntry(FormatContext* c, const void* entry) {
  if (!Ready(c, entry)) return 1;
  const CalendarEntry* e = Entry(entry);
  // The start date appears once: in column 2 when the panel has that column, where DatedWithPrefix
  // stores it, and otherwise in front of the subject.
  const std::string prefix =
      ColumnUsed(c->panel, 2) ? std::string() : DatabaseDateText(c->database, e->start, 17);
  return DatedWithPrefix(c, e, prefix);
}

}  // namespace vlrpt::entries
