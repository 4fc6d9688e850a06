// The calendar entry formatters as a host feeds them through FORMATITEM: what each format
// stores (record kind, block text, the texts for the side columns), the time and date
// prefixes, the call layouts, and how the stored records print.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entries/entry_texts.h"
#include "entries/record_printers.h"
#include "format/formatting.h"
#include "output/output_layer.h"
#include "printer_fixture.h"
#include "report_host.h"
#include "stored_records.h"
#include "vldb/vldb.h"
#include "vlplatform/fonts.h"
#include "vlplatform/gdi.h"
#include "vlrpt/entries.h"
#include "vlrpt/format.h"

using rpttest::Date;

namespace {

const uint32_t kDay = Date(1997, 3, 23, 0);

// A report run on the daily layout of form 5 with a panel of our own to feed.
struct Feeding {
  // Members are built in declaration order, so host has to stay above run: the report run is
  // started from it.
  rpttest::Host host{0, 5};
  rpttest::ReportRun run{host};
  PanelDef panel{};
  FormatContext context{};

  // By the time this body runs, run has already been started from host, so the option is written
  // twice: into the host's settings and into the pass itself. The pass may be null when the start
  // failed; the tests assert on it before they feed anything.
  explicit Feeding(int16_t format, int16_t option = 3) {
    host.settings.paragraphOption = option;
    if (run.pass) run.pass->formattingOption = option;
    panel.kind = 4;
    panel.number = 4;
    panel.height = 3000;
    panel.format = format;
    // Columns 0 to 3: number or time, text, duration or date, date; wide enough that the
    // texts keep to one line.
    panel.columns[0] = {0, 300};
    panel.columns[1] = {300, 5000};
    context.pass = run.pass;
    context.panel = &panel;
    context.fillY = 104;
    context.firstDate = kDay;
  }
  // A column whose left and right are both 0 is switched off, and the formatters then leave its
  // text out or put it elsewhere. The two switches are independent, so column 3 can be on while
  // column 2 is off.
  void Columns(bool two, bool three = false) {
    panel.columns[2].left = two ? 5000 : 0;
    panel.columns[2].right = two ? 5400 : 0;
    panel.columns[3].left = three ? 5400 : 0;
    panel.columns[3].right = three ? 5700 : 0;
  }
  // Notes: the text in column 0, the category in 1, the date in 2.
  void NoteColumns() {
    panel.columns[0] = {0, 5000};
    panel.columns[1] = {5000, 5400};
    panel.columns[2] = {5400, 5700};
    panel.columns[3] = {0, 0};
  }
  int32_t Feed(const void* entry) { return FORMATITEM(&context, entry); }
  rpttest::StoredEntry Last() {
    auto records = rpttest::PageRecords(run.pass);
    return records.empty() ? rpttest::StoredEntry{} : rpttest::ReadEntry(run.pass, records.back());
  }
};

// A negative toMinute stands for an entry without an end: end is then 0. Callers pass 0x7FF, which
// is 2047, as the start minute of entries without a time of day, since a day's last minute is
// 1439.
CalendarEntry Timed(int fromMinute, int toMinute, const char* subject, const char* text) {
  CalendarEntry e{};
  e.start = Date(1997, 3, 23, fromMinute);
  e.end = toMinute < 0 ? 0 : Date(1997, 3, 23, toMinute);
  e.subject = subject;
  e.text = text;
  return e;
}

}  // namespace

// 540 is 9:00 and 630 is 10:30. A one-digit hour is padded, with a blank on the 12-hour clock and
// with a 0 on the 24-hour clock, which keeps the times equally wide. The hour after midnight
// prints as 0:05am, not 12:05am, while 750 prints as 12:30pm. startOnly is ignored when the start
// and end fall on different days.
TEST(EntryTexts, TimeRangesAndBracketedTitles) {
  using namespace vlrpt::entries;
  struct Case {
    uint32_t start, end;
    bool startOnly, hours24;
    const char* range;
  } cases[] = {
      {Date(1997, 3, 23, 540), Date(1997, 3, 23, 630), false, false, " 9:00am-10:30am"},
      {Date(1997, 3, 23, 540), Date(1997, 3, 23, 630), true, false, " 9:00am"},
      {Date(1997, 3, 23, 540), Date(1997, 3, 23, 630), false, true, "09:00-10:30"},
      {Date(1997, 3, 23, 5), 0, false, false, " 0:05am"},
      {Date(1997, 3, 23, 750), Date(1997, 3, 23, 780), false, false, "12:30pm- 1:00pm"},
      // An end without a time, or none at all, shows the start only.
      {Date(1997, 3, 23, 540), Date(1997, 3, 23), false, false, " 9:00am"},
      // Over several days: the two dates instead of times.
      {Date(1997, 3, 23, 540), Date(1997, 3, 25, 600), false, false, "3/23/97-3/25/97"},
      {Date(1997, 3, 23), Date(1997, 3, 25), true, false, "3/23/97-3/25/97"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeRangeText(nullptr, c.start, c.end, c.startOnly, c.hours24), c.range) << c.range;

  // The prefix and the bracketed subject are joined by one blank and followed by two, which set
  // the title off from the text after it. An empty subject counts as a missing one, so no empty
  // brackets appear, and with neither part there are no trailing blanks either.
  struct Title {
    const char *prefix, *subject, *title;
  } titles[] = {
      {" 9:00am-10:30am", "subject", " 9:00am-10:30am (subject)  "},
      {nullptr, "Lunch", "(Lunch)  "},
      {"3/23/97", nullptr, "3/23/97  "},
      {"3/23/97", "", "3/23/97  "},
      {"", "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Title& t : titles)
    EXPECT_EQ(BracketedTitle(t.prefix, t.subject), t.title) << t.title;
  EXPECT_EQ(DateText(Date(2003, 11, 5)), "11/5/03");
}

// In these cases format 5 prints the whole range, formats 6 and 7 the start alone. The date text
// is stored just for format 7 with column 2 on; format 6 leaves it out even with that column.
TEST(EntryFormats, TimedEntriesStoreTheirStartMinuteAndDate) {
  struct Case {
    int16_t format;
    bool column2;
    const char* blockHas;
    bool dated;  // the start's date text behind the two minutes
  } cases[] = {
      {5, true, "9:00am-10:30am (Dentist)  Bring the x-rays", false},
      {7, false, "9:00am (Dentist)  Bring the x-rays", false},
      {7, true, "9:00am (Dentist)  Bring the x-rays", true},
      {6, true, "9:00am (Dentist)  Bring the x-rays", false},
  };
  for (const Case& c : cases) {
    Feeding f(c.format);
    ASSERT_NE(f.run.pass, nullptr);
    f.Columns(c.column2);
    const CalendarEntry e = Timed(540, 630, "Dentist", "Bring the x-rays");
    EXPECT_EQ(f.Feed(&e), MAKELONG(1, 1));
    const rpttest::StoredEntry s = f.Last();
    EXPECT_EQ(s.record.kind, 1) << c.format;
    EXPECT_NE(s.text.find(c.blockHas), std::string::npos) << c.format << ": " << s.text;
    // The side data opens with two 16-bit words: the start minute at byte 0 and, for these
    // entries, 0 at byte 2. A date text follows at byte 4.
    EXPECT_EQ(s.Word(0), 540);
    EXPECT_EQ(s.Word(2), 0);
    EXPECT_EQ(s.extra.size(), c.dated ? 4 + sizeof "3/23/97" : 4u) << c.format;
    if (c.dated) {
      EXPECT_EQ(s.Texts(4), std::vector<std::string>{"3/23/97"});
    }
    // Day-cell entries carry the day cell's code whatever their panel.
    const int16_t panelKind = c.format == 6 ? 2 : 4;
    EXPECT_EQ(s.record.code, panelKind * 1000 + 5) << c.format;
    EXPECT_EQ(+s.record.top, 104);
    EXPECT_EQ(f.context.fillY, +s.record.bottom);
  }
}

TEST(EntryFormats, EntriesThatBeganBeforeTheDayShowTheirStartDate) {
  Feeding f(6);
  ASSERT_NE(f.run.pass, nullptr);
  CalendarEntry e = Timed(540, 630, "Trip", "Coast");
  e.start = Date(1997, 3, 21, 540);
  f.Feed(&e);
  EXPECT_EQ(f.Last().text.find("3/21/97"), 0u) << f.Last().text;
}

TEST(EntryFormats, ToDosCountAndShowTheirDuration) {
  struct Case {
    int32_t minutes;
    const char* duration;
  } cases[] = {{90, "1:30"}, {0, ""}, {61, "1:01"}, {600, "10:00"}, {-5, ""}};
  Feeding f(8);
  ASSERT_NE(f.run.pass, nullptr);
  f.Columns(true, true);
  int16_t number = 0;
  for (const Case& c : cases) {
    CalendarEntry e = Timed(0x7FF, -1, nullptr, "Call the plumber");
    e.duration = c.minutes;
    e.secondText = "Home: ";
    ASSERT_EQ(f.Feed(&e), MAKELONG(1, 1));
    const rpttest::StoredEntry s = f.Last();
    EXPECT_EQ(s.record.kind, 3);
    // The counter lives in the shared run state and may stand anywhere at this point, so the first
    // number is taken from the record and the later ones have to follow it by one.
    if (number == 0) number = s.Word(0);
    EXPECT_EQ(s.Word(0), number++);
    // The texts start behind the two-byte number. A duration of 0 or below is stored as an empty
    // text rather than dropped, so the date keeps its place as the second one; 61 minutes give
    // 1:01.
    EXPECT_EQ(s.Texts(2), (std::vector<std::string>{c.duration, "3/23/97"})) << c.minutes;
    EXPECT_NE(s.text.find("Home:"), std::string::npos) << s.text;
    EXPECT_GE(+s.record.bottom - s.record.top, f.run.pass->charHeight);
  }
  // Without columns 2 and 3 there is neither duration nor date.
  f.Columns(false, false);
  CalendarEntry e = Timed(0x7FF, -1, "Taxes", nullptr);
  e.duration = 90;
  f.Feed(&e);
  EXPECT_EQ(f.Last().Texts(2), std::vector<std::string>{""});
  // A to-do with no text at all still takes a line.
  CalendarEntry empty{};
  f.Feed(&empty);
  const rpttest::StoredEntry s = f.Last();
  EXPECT_EQ(+s.record.bottom - s.record.top, f.run.pass->charHeight);
}

TEST(EntryFormats, DatedItemsPutTheirDateInFrontOrInColumnTwo) {
  for (bool column2 : {false, true}) {
    Feeding f(13);
    ASSERT_NE(f.run.pass, nullptr);
    f.Columns(column2);
    CalendarEntry e = Timed(600, 660, "Review", "Quarter figures");
    std::memcpy(e.keptText, "A1", 3);
    f.Feed(&e);
    const rpttest::StoredEntry s = f.Last();
    EXPECT_EQ(s.record.kind, 2);
    // With column 2 off, the date opens the block. With it on, the date must be missing from the
    // block and come second among the side texts, behind the kept text.
    EXPECT_EQ(s.text.find("3/23/97"), column2 ? std::string::npos : 0u) << s.text;
    EXPECT_EQ(s.Texts(0), column2 ? (std::vector<std::string>{"A1", "3/23/97"})
                                  : std::vector<std::string>{"A1"});
  }
  // Format 12 shows a range of days in front.
  Feeding f(12);
  ASSERT_NE(f.run.pass, nullptr);
  CalendarEntry e = Timed(600, 660, "Fair", "Stand 4");
  e.end = Date(1997, 3, 25, 600);
  f.Feed(&e);
  EXPECT_EQ(f.Last().text.find("3/23/97-3/25/97 (Fair)  Stand 4"), 0u) << f.Last().text;
}

TEST(EntryFormats, NotesShowLabelAndCategory) {
  RegisterText(4711, "Household");
  struct Case {
    const char* label;
    bool column1;
    const char* starts;
    const char* category;
  } cases[] = {
      {"", true, "Buy paint", "Household"},
      {nullptr, false, "Buy paint", ""},
      {"Shop", true, "Shop:Buy paint", "Household"},
  };
  for (const Case& c : cases) {
    Feeding f(10);
    ASSERT_NE(f.run.pass, nullptr);
    f.NoteColumns();
    // This has to follow NoteColumns, which would switch the column on again. Without the column
    // the category is stored as an empty text, so the date stays second.
    if (!c.column1) f.panel.columns[1] = {0, 0};
    CalendarEntry e = Timed(0x7FF, -1, nullptr, "Buy paint");
    e.label = c.label;
    e.textId = 4711;
    f.Feed(&e);
    const rpttest::StoredEntry s = f.Last();
    EXPECT_EQ(s.record.kind, 4);
    EXPECT_EQ(s.text.find(c.starts), 0u) << s.text;
    EXPECT_EQ(s.Texts(0), (std::vector<std::string>{c.category, "3/23/97"}));
  }
  RegisterText(4711, "");
}

TEST(EntryFormats, CallsPrintTheContactBriefOrInDetail) {
  ContactRecord call{};
  call.head.recordType = kCallRecord;
  call.head.start = Date(1997, 3, 23, 600);
  call.head.subject = "Contract";
  call.head.text = "Wants the draft by Friday";
  call.lastName = "Miller";
  call.firstName = "Ann";
  call.company = "Acme";
  call.addresses[0].street[0] = "12 Elm Street";
  call.addresses[0].city = "Springfield";
  call.addresses[0].state = "IL";
  call.addresses[0].postalCode = "62701";
  std::strcpy(call.phones[0], "555-0134");
  call.labels[0] = "Assistant";
  call.values[0] = "Joe";
  // Option -2 gives the details: address, labelled values and text. Option -1 shortens the contact
  // to one line of name and company, with the phone but no text. With 3 lines the text comes back,
  // still without the address.
  struct Case {
    int16_t option;
    std::vector<const char*> has, lacks;
  } cases[] = {
      {-2, {"(Contract)", "Miller, Ann", "Acme", "12 Elm Street", "Springfield, IL  62701",
            "555-0134", "Assistant - Joe", "Wants the draft"},
       {}},
      {-1, {"(Contract)", "Miller, Ann - Acme", "555-0134"}, {"Wants the draft", "Elm Street"}},
      {3, {"(Contract)", "Miller, Ann - Acme", "Wants the draft"}, {"Elm Street"}},
  };
  for (const Case& c : cases) {
    Feeding f(12, c.option);
    ASSERT_NE(f.run.pass, nullptr);
    f.Feed(&call);
    const std::string text = f.Last().text;
    for (const char* s : c.has) EXPECT_NE(text.find(s), std::string::npos) << c.option << " " << s << ": " << text;
    for (const char* s : c.lacks) EXPECT_EQ(text.find(s), std::string::npos) << c.option << " " << s;
  }
  // Companies first when the settings sort by company.
  Feeding f(12, -1);
  ASSERT_NE(f.run.pass, nullptr);
  // Changed after the run has started and still obeyed, so the sort order is read while the entry
  // is formatted, not copied at the start.
  f.host.settings.sortOrder = 1;
  f.Feed(&call);
  EXPECT_NE(f.Last().text.find("Acme - Miller, Ann"), std::string::npos) << f.Last().text;
  // Four characters of code 31 are no last name; without a company the name stands alone.
  call.lastName = "\x1f\x1f\x1f\x1f";
  call.middleName = "J.";
  call.company = nullptr;
  f.host.settings.sortOrder = 0;
  f.Feed(&call);
  const std::string text = f.Last().text;
  // The bars enclose the name, so neither a stray comma nor a separator from the missing company
  // may stand beside it.
  EXPECT_NE(text.find("|Ann J.|"), std::string::npos) << text;
  EXPECT_EQ(text.find(" - "), std::string::npos) << text;
}

TEST(EntryFormats, CheckFitLeavesOutWhatPassesThePanel) {
  Feeding f(5);
  ASSERT_NE(f.run.pass, nullptr);
  f.context.checkFit = 1;
  // One unit too low for one line: the entry would end at fillY + charHeight, and the height is 1
  // less. With lines of 40, that is an end of 144 against a height of 143.
  f.panel.height = static_cast<int16_t>(f.context.fillY + f.run.pass->charHeight - 1);
  const CalendarEntry e = Timed(540, 600, nullptr, "Standup");
  EXPECT_EQ(f.Feed(&e), 0);
  EXPECT_TRUE(rpttest::PageRecords(f.run.pass).empty());
  f.panel.height = static_cast<int16_t>(f.panel.height + 1);
  EXPECT_EQ(f.Feed(&e), MAKELONG(1, 1));
}

namespace {

// The record's printer, as the renderer picks it by record kind.
void Print(const vlrpt::entries::PrintedRecord& r) {
  switch (r.record->kind) {
    case 1: vlrpt::entries::PrintTimedEntry(r); break;
    case 2: vlrpt::entries::PrintDatedEntry(r); break;
    case 3: vlrpt::entries::PrintNumberedEntry(r); break;
    case 4: vlrpt::entries::PrintCategoryEntry(r); break;
  }
}

// Compares whole strings, so the to-do number 1 is not taken as found because 1:30 was drawn.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

TEST(RecordPrinters, DrawTheBlockAndTheSideColumns) {
  struct Case {
    int16_t format;
    std::vector<const char*> drawn;
  } cases[] = {
      {8, {"1", "1:30", "3/23/97", "Call the plumber"}},
      {10, {"Household", "3/23/97", "Call the plumber"}},
      {13, {"A1", "3/23/97", "Call the plumber"}},
      {7, {"3/23/97", "Call the plumber"}},
  };
  RegisterText(4711, "Household");
  for (const Case& c : cases) {
    Feeding f(c.format);
    ASSERT_NE(f.run.pass, nullptr);
    f.Columns(true, true);
    if (c.format == 10) f.NoteColumns();
    CalendarEntry e = Timed(540, -1, nullptr, "Call the plumber");
    e.duration = 90;
    e.textId = 4711;
    std::memcpy(e.keptText, "A1", 3);
    // The counter is shared, so it is set back to 1 for format 8 to draw exactly that number.
    vlrpt::RunState().todoNumber = 1;
    f.Feed(&e);
    const rpttest::StoredEntry s = f.Last();
    // The printed record below just points at this buffer and at s.record, so both have to outlive
    // the calls of Print.
    std::vector<uint8_t> body = rpttest::Body(f.run.pass, s.record);
    HDC dc = vlrpt::output::State().printer;
    platform::gdi::StartDCLog(dc);
    vlrpt::entries::PrintedRecord r{f.run.pass, &f.panel, &s.record, body.data(),
                                    static_cast<uint16_t>(body.size()),
                                    CRECT{500, 1000, 2564, 1400}, 0};
    Print(r);
    const std::vector<std::string> texts = rpttest::DrawnTexts(dc);
    for (const char* t : c.drawn) EXPECT_TRUE(Has(texts, t)) << c.format << " " << t;
    // A continuation prints only the rest of its block, without the side texts.
    data_entry rest = s.record;
    rest.firstLine = 1;
    platform::gdi::StartDCLog(dc);
    // Same body, different record: firstLine alone tells the printer that this is a continuation.
    r.record = &rest;
    Print(r);
    EXPECT_FALSE(Has(rpttest::DrawnTexts(dc), "3/23/97")) << c.format;
    // A body cut short draws nothing.
    platform::gdi::StartDCLog(dc);
    // The buffer still holds the full body; the printer has to go by bodyLength and give up before
    // reading the parts that would lie past it.
    r.bodyLength = 3;
    Print(r);
    EXPECT_TRUE(rpttest::DrawnTexts(dc).empty());
  }
  RegisterText(4711, "");
}
