// Sheets as the print job renders them: pages a host wrote and days the daily formatter
// laid out, placed on sheets and printed on the stand-in printer; what was drawn is read
// from the printer's drawing log or, for the whole day, from the spooled PDF.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "forms/forms.h"
#include "macros/macros.h"
#include "output/output_layer.h"
#include "report_host.h"
#include "sheet/sheet.h"
#include "sheet/sheet_internal.h"
#include "spooled_pdf.h"
#include "store/pages.h"
#include "store/record_store.h"
#include "stored_records.h"
#include "vlos/vlos.h"
#include "vlplatform/gdi.h"
#include "vlplatform/printers.h"
#include "vlrpt/daily.h"
#include "vlrpt/entries.h"
#include "vlrpt/format.h"
#include "vlrpt/print_job.h"

using platform::gdi::DrawLogEntry;
using rpttest::Date;

namespace {

// A drawing-command list as a host writes it, command by command.
struct Commands {
  // The commands lie back to back without a count or an end mark. Each starts with its length in
  // bytes and its opcode, both 16-bit words with the low byte first.
  std::vector<uint8_t> bytes;
  // Words from word 2 on, then the text from byte `textAt`; `length` 0 takes the real size.
  Commands& Add(int16_t opcode, std::vector<int16_t> words, const std::string& text = "",
                int textAt = 0, int length = 0) {
    // Room for the length and the opcode, filled in below once the size is known.
    std::vector<uint8_t> c(4);
    for (int16_t w : words) c.push_back(static_cast<uint8_t>(w)), c.push_back(static_cast<uint8_t>(w >> 8));
    if (!text.empty()) {
      // Fills up with zeros to the text's offset. An offset smaller than the words written so far
      // would cut them off, so textAt must be at least 4 + 2 x the number of words.
      c.resize(static_cast<size_t>(textAt), 0);
      c.insert(c.end(), text.begin(), text.end());
    }
    // A given length changes only what the command claims, not the bytes written. Tests use this
    // to build commands that are too short or that run past the body.
    const int size = length ? length : static_cast<int>(c.size());
    c[0] = static_cast<uint8_t>(size), c[1] = static_cast<uint8_t>(size >> 8);
    c[2] = static_cast<uint8_t>(opcode), c[3] = static_cast<uint8_t>(opcode >> 8);
    bytes.insert(bytes.end(), c.begin(), c.end());
    return *this;
  }
  Commands& Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return Add(1, {x1, y1, x2, y2});
  }
  Commands& Text(int16_t count, const std::string& text, int length = 0) {
    // Eight words after the 4-byte head end at byte 20, where the text begins. The last word is
    // the number of characters to draw, or -1 for a text that ends at its zero.
    return Add(2, {500, 700, 0, 0, 0, 0, 0, count}, text, 20, length);
  }
};

// The schedule the organizer feeds when the daily formatter asks for a panel's entries.
std::vector<CalendarEntry>& Schedule() {
  // Static because the feeding callback is a plain function pointer and cannot carry data of its
  // own. The entries outlive a test, so whoever fills the list has to empty it again.
  static std::vector<CalendarEntry> entries;
  return entries;
}
int16_t FeedSchedule(FormatContext* context, FormatContext*, FormatContext*) {
  // The formatter asks once per panel; entries go only to the panel with id 2, and the others stay
  // empty.
  if (GETPANELID(context) == 2)
    for (const CalendarEntry& e : Schedule()) FORMATITEM(context, &e);
  return 0;
}

// One report run whose pages go onto sheets in the order they were made, front sides only,
// as many pages to a sheet as the form holds.
class Sheets : public ::testing::Test {
 protected:
  void Start(int16_t reportType, int16_t form) { StartWith(reportType, form, nullptr); }
  // `printer`: the device and the driver, or null for the PostScript printer.
  void StartWith(int16_t reportType, int16_t form, const char* printer) {
    host = std::make_unique<rpttest::Host>(reportType, form);
    if (printer) {
      // The driver's name is read from just behind the device's closing zero, so `printer` must be
      // one literal of the form "device\0driver".
      const std::string device = printer, driver = printer + device.size() + 1;
      // The host's names are three zero-ended strings in a row: device, driver and port. They must
      // be in place before the run is made, because its constructor starts the pass.
      const std::string names = device + '\0' + driver + '\0' + "LPT1:" + '\0';
      std::memcpy(host->printer.names, names.data(), names.size());
    }
    host->settings.paragraphOption = 3;  // entries keep up to three lines
    run = std::make_unique<rpttest::ReportRun>(*host);
    // A failed ASSERT leaves only this helper, so the test itself would run on.
    ASSERT_NE(run->pass, nullptr);
  }
  // Tests that loop over cases call this themselves after each case, because StartWith replaces
  // the host while an old run would still use it. The test framework then calls it once more,
  // which finds no run and passes over the first part.
  void TearDown() override {
    vlrpt::sheet::Calendars() = {};
    if (run && run->pass) {
      // The pass gets its own layout back before it is stopped, since the copy belongs to the
      // fixture.
      if (ownLayout) run->pass->layout = ownLayout;
      vlrpt::FreeRecordStore(&run->pass->sheetPlacements);
    }
    run.reset();
  }
  view_pass* Pass() { return run->pass; }

  // A page the host writes itself: one record, of drawing commands unless it says another
  // kind, over `rect` of the page.
  void HostPage(const std::vector<uint8_t>& body, uint32_t date = 0, uint8_t kind = 12,
                CRECT rect = {}) {
    // STARTAPAGE gives the header, ADDBYTES attaches the body to it, and COMPLETEAPAGE files the
    // page. Kind and rectangle are set in between, so the filed record carries them.
    FormatContext context{};
    context.pass = Pass();
    context.firstDate = date;
    data_entry* header = STARTAPAGE(&context);
    ASSERT_NE(header, nullptr);
    ADDBYTES(Pass(), header, body.data(), static_cast<uint16_t>(body.size()));
    header->kind = kind;
    header->left = rect.left, header->top = rect.top;
    header->right = rect.right, header->bottom = rect.bottom;
    ASSERT_GE(COMPLETEAPAGE(&context, header), 0);
  }
  void Day(uint32_t date) {
    FormatContext context{};
    context.pass = Pass();
    // The formatter calls back for entries while FORMATDAILY runs, so the schedule must be filled
    // before this and may be emptied right after.
    context.panelFill = &FeedSchedule;
    ASSERT_EQ(FORMATDAILY(&context, date, date), 1);
  }
  // Puts the pages on sheets as the host does before printing.
  void Impose() { ASSERT_EQ(REARRANGEPAGES(Pass()), 0); }
  // Prints every sheet as one job; answers the calls drawn.
  std::vector<DrawLogEntry> Print(std::vector<int16_t>* answers = nullptr) {
    HDC dc = vlrpt::output::State().printer;
    platform::gdi::StartDCLog(dc);
    // The log may already hold calls from before, so the size is noted and only what follows is
    // answered.
    const size_t before = platform::gdi::DCLog(dc).size();
    // Cleared so that the last spool job afterwards is the one printed here.
    platform::printers::ClearSpoolJobs();
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Sheets";
    EXPECT_GT(StartDoc(dc, &doc), 0);
    // Sheet numbers start at 1, so 0 matches none and the first placement always prints.
    int16_t last = 0;
    for (int32_t i = 0; i < Pass()->sheetPlacements.count; ++i) {
      auto* p = static_cast<PagePlacement*>(vlrpt::GetStoredRecord(&Pass()->sheetPlacements, i));
      // A sheet has one placement per page position, and those of one sheet follow each other.
      // PrintSheet is called at the first of them only: six placements with sheet number 1 give
      // one call.
      if (p->sheet == last) continue;
      last = p->sheet;
      const int16_t answer = vlrpt::PrintSheet(Pass(), i);
      if (answers) answers->push_back(answer);
    }
    EXPECT_GT(EndDoc(dc), 0);
    auto log = platform::gdi::DCLog(dc);
    return std::vector<DrawLogEntry>(log.begin() + static_cast<long>(before), log.end());
  }
  static std::vector<std::string> Texts(const std::vector<DrawLogEntry>& log) {
    std::vector<std::string> texts;
    for (const auto& e : log)
      if (e.call == "TextOut" || e.call == "ExtTextOut" || e.call == "DrawText")
        texts.push_back(e.text);
    return texts;
  }
  static int Count(const std::vector<DrawLogEntry>& log, const char* call) {
    int n = 0;
    for (const auto& e : log) n += e.call == call;
    return n;
  }
  // Compares whole calls, so a text that was split over several calls is not found this way.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts)
      if (t == text) return true;
    return false;
  }
  // The pass draws on a copy of its layout that the test may change.
  PageLayout& OwnLayout() {
    // Call this once per run: a second call would remember the copy as the pass's own layout, and
    // TearDown would then put back the wrong one.
    ownLayout = Pass()->layout;
    copy = *ownLayout;
    Pass()->layout = &copy;
    return copy;
  }

  // Declared before the run, and so destroyed after it, because the pass works with the host's
  // printer record and request.
  std::unique_ptr<rpttest::Host> host;
  std::unique_ptr<rpttest::ReportRun> run;
  // Null until OwnLayout swaps the layout, which is how TearDown knows whether to put one back.
  PageLayout* ownLayout = nullptr;
  PageLayout copy{};
};

}  // namespace

// A command is bounded by its own length and by the body. A text of five letters with a count of
// 200 draws five. A length below 4 or one past the body ends the list: "Gone" takes 24 bytes but
// claims 60, so it is dropped and "Kept" stays. An unknown opcode, or a line with one word instead
// of four, is only skipped, because its length still leads to the next command.
TEST_F(Sheets, CommandListsDrawUpToTheFirstBrokenCommand) {
  struct Case {
    const char* what;
    Commands commands;
    std::vector<std::string> texts;
    // The exact number of LineTo calls: in these runs the sheet itself adds none.
    int lines;
  } cases[] = {
      {"a line and counted text", Commands().Line(100, 100, 900, 100).Text(5, "Hello world"),
       {"Hello"}, 1},
      {"zero-ended text", Commands().Text(-1, std::string("Zero\0ended", 10)), {"Zero"}, 0},
      {"a count past the command is cut at its end",
       Commands().Text(200, "Short").Line(0, 0, 10, 10), {"Short"}, 1},
      {"a text without its zero stops at the command's end",
       Commands().Text(-1, "abc").Text(-1, std::string("next\0", 5)), {"abc", "next"}, 0},
      {"text in a rectangle", Commands().Add(7, {-1, 100, 100, 2000, 400, 0}, std::string("Boxed\0", 6), 16),
       {"Boxed"}, 0},
      {"a rectangle text cut at its command",
       Commands().Add(7, {90, 100, 100, 2000, 400, 0}, "Cut", 16).Line(0, 0, 5, 5), {"Cut"}, 1},
      {"a length below 4 ends the list",
       Commands().Line(0, 0, 100, 0).Add(2, {}, "", 0, 2).Text(4, "Lost"), {}, 1},
      {"a command past the body ends the list", Commands().Text(4, "Kept").Text(4, "Gone", 60),
       {"Kept"}, 0},
      {"unknown opcodes and short commands are stepped over",
       Commands().Add(9, {1, 2, 3}).Add(1, {5}).Text(3, "Yes"), {"Yes"}, 0},
      {"font, alignment and colour before a text",
       Commands().Add(3, {2}).Add(4, {2, 0}).Add(5, {0x00FF, 0}).Text(-1, std::string("Red\0", 4)),
       {"Red"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(9, 3);
    HostPage(c.commands.bytes);
    Impose();
    const auto log = Print();
    EXPECT_EQ(Texts(log), c.texts);
    EXPECT_EQ(Count(log, "LineTo"), c.lines);
    // Only for the case whose name starts with "font". Its colour words 0x00FF and 0 join, low
    // word first, to 0x000000FF, which is pure red. The text comparison above already proved that
    // "Red" was drawn, so the loop cannot pass by finding nothing.
    if (std::string(c.what).rfind("font", 0) == 0) {
      for (const auto& e : log) {
        if (e.text == "Red") { EXPECT_EQ(e.textColor, RGB(255, 0, 0)); }
      }
    }
    TearDown();
  }
}

TEST_F(Sheets, RichTextCommandsKeepTheirTextInsideTheCommand) {
  Start(9, 3);
  // These 12 characters from byte 16 on make a command of 28 bytes, while its last word claims
  // 5000. If that number were believed, the text would run on into the next command.
  const std::string note = "A rich note.";
  // The stated length claims far more than the command holds.
  HostPage(Commands().Add(6, {0, 100, 100, 3000, 1500, 5000}, note, 16).Text(-1, std::string("After\0", 6)).bytes);
  Impose();
  const auto texts = Texts(Print());
  // Rich text may be drawn in several pieces, so the pieces are joined with a mark between them
  // and searched for one word. "After" must still come out as a call of its own.
  std::string all;
  for (const auto& t : texts) all += t + "|";
  EXPECT_NE(all.find("rich"), std::string::npos) << all;
  EXPECT_TRUE(Has(texts, "After")) << all;
}

TEST_F(Sheets, AnUnreadableBodyIsLeftOutAndTheOthersDrawn) {
  Start(9, 3);
  HostPage(Commands().Text(-1, std::string("First\0", 6)).bytes);
  HostPage(Commands().Text(-1, std::string("Second\0", 7)).bytes);
  // The first page's body now lies past the end of the page file.
  auto* r = static_cast<data_entry*>(vlrpt::GetStoredRecord(&Pass()->pageRecords, 0));
  // GetStoredRecord answers a scratch copy, so changing it in place would have no effect. The
  // changed record has to go back through ReplaceStoredRecord.
  data_entry moved = *r;
  moved.bodyPosition = 1 << 20;
  vlrpt::ReplaceStoredRecord(&Pass()->pageRecords, 0, &moved);
  Impose();
  EXPECT_EQ(Texts(Print()), std::vector<std::string>{"Second"});
}

TEST_F(Sheets, SidesAreFoundByNumberAndCancelStopsTheAnswer) {
  Start(9, 0);  // one page to a sheet
  HostPage(Commands().Text(-1, std::string("One\0", 4)).bytes);
  HostPage(Commands().Text(-1, std::string("Two\0", 4)).bytes);
  Impose();
  HDC dc = vlrpt::output::State().printer;
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Sides";
  ASSERT_GT(StartDoc(dc, &doc), 0);
  platform::gdi::StartDCLog(dc);
  // Sheet 2, side 1: with one page to a sheet this is the second page's front, so "Two" is the
  // only text expected.
  EXPECT_EQ(vlrpt::PrintSheetSide(Pass(), 2, 1), 1);
  EXPECT_EQ(Texts(platform::gdi::DCLog(dc)), std::vector<std::string>{"Two"});
  // A one-sided run has no backs, and below there is no sheet 7 either. A side that does not exist
  // answers 0.
  EXPECT_EQ(vlrpt::PrintSheetSide(Pass(), 2, 0), 0);
  EXPECT_EQ(vlrpt::PrintSheetSide(Pass(), 7, 1), 0);
  // Sheet 1 does exist, so the 0 that follows comes from the cancel flag alone.
  vlrpt::output::State().userCancelled = true;
  EXPECT_EQ(vlrpt::PrintSheetSide(Pass(), 1, 1), 0);
  // The output state is shared beyond this call, so the flag is taken back before the document
  // ends.
  vlrpt::output::State().userCancelled = false;
  EXPECT_GT(EndDoc(dc), 0);
}

TEST_F(Sheets, ADayPrintsItsPaperAndScheduleOnePassAfterAnother) {
  Start(0, 1);
  // Emptied first, so that only this test's appointment reaches the panel.
  Schedule() = {};
  CalendarEntry dentist{};
  dentist.start = Date(1997, 3, 24, 9 * 60);
  dentist.end = Date(1997, 3, 24, 10 * 60 + 30);
  dentist.text = "Bring the x-rays";
  dentist.subject = "Dentist";
  Schedule().push_back(dentist);
  // 24 March 1997 is a Monday and day 31 + 28 + 24 = 83 of the year, which leaves 365 - 83 = 282
  // days. The headings checked below show these numbers.
  Day(Date(1997, 3, 24, 0));
  Schedule() = {};
  Impose();
  const auto log = Print();
  const auto texts = Texts(log);
  for (const char* heading : {"APPOINTMENTS & SCHEDULED EVENTS", "TO BE DONE TODAY (ACTION LIST)",
                              "UPCOMING EVENTS", "DIARY AND WORK RECORD", "Time",
                              "EXPENSE & REIMBURSEMENT RECORD", "1", "2", "24", "Monday",
                              "March,  1997", "Wk  12,  Day  83,  282  Left"})
    EXPECT_TRUE(Has(texts, heading)) << heading;
  EXPECT_GT(Count(log, "PatBlt"), 10);  // the pattern rulings
  EXPECT_GT(Count(log, "Rectangle"), 5);  // heading bands and grey columns
  const auto jobs = platform::printers::SpoolJobs();
  ASSERT_FALSE(jobs.empty());
  // The PDF's text comes as one string, so the entry's time, subject and note are searched as
  // parts of it. The drawing log above is compared call by call instead.
  const std::string pdf = rpttest::PdfText(jobs.back().path);
  for (const char* shown : {" 9:00am-10:30am (Dentist)", "Bring the x-rays", "0900", "APPOINTMENTS"})
    EXPECT_NE(pdf.find(shown), std::string::npos) << shown << "\n" << pdf;
}

TEST_F(Sheets, WithoutRulingsThePanelsKeepTheirFramesAndHeadings) {
  Start(0, 1);
  // The last word of the paper handling: low memory leaves the pattern lines out.
  const int16_t lowMemory = 1;
  // Written after the run has started, so the test relies on the pass looking at the host's own
  // request when it prints.
  std::memcpy(reinterpret_cast<uint8_t*>(&host->request.paperHandling) + 16, &lowMemory, 2);
  Day(Date(1997, 3, 24, 0));
  Impose();
  const auto log = Print();
  // The same kind of day drew more than ten of these with the rulings on; frames, bands and
  // headings come from other calls and must remain.
  EXPECT_EQ(Count(log, "PatBlt"), 0);
  EXPECT_GT(Count(log, "Rectangle"), 5);
  EXPECT_GT(Count(log, "LineTo"), 20);
  EXPECT_TRUE(Has(Texts(log), "APPOINTMENTS & SCHEDULED EVENTS"));
}

TEST_F(Sheets, EntryRulesInMonthCellsAreInsetOnBothSides) {
  struct Case {
    int16_t reportType, inset;
  } cases[] = {{2, 100}, {0, 0}};  // a monthly layout's cells; the daily schedule
  for (const Case& c : cases) {
    Start(c.reportType, 1);
    const PageLayout* layout = Pass()->layout;
    // Takes the layout's first panel of kind 2, whatever its number, so the case does not depend
    // on the order of the panels.
    const PanelDef* panel = nullptr;
    for (int i = 0; i < layout->panelCount && !panel; ++i)
      if (layout->panels[i].kind == 2) panel = &layout->panels[i];
    ASSERT_NE(panel, nullptr);
    // The index entry and the record below describe the same item: panel, code and page counter
    // agree. The numbers 50 and 9 are simply chosen by the test.
    PageIndexRecord index{};
    index.sequence = 50;
    index.panel = panel->number;
    index.code = vlrpt::RecordCode(2, 0, layout->id);
    index.left = 0;
    index.top = 1000;
    index.pageCounter = 9;
    data_entry record{};
    record.panel = panel->number;
    record.code = index.code;
    record.kind = 2;  // a dated entry: ruled under
    record.left = 0;
    record.top = 100;
    record.bottom = 300;
    record.pageCounter = 9;
    record.bodyPosition = 0;
    ASSERT_GE(vlrpt::InsertStoredRecord(&Pass()->pageIndex, -1, &index), 0);
    ASSERT_GE(vlrpt::InsertStoredRecord(&Pass()->pageRecords, -1, &record), 0);
    HDC dc = vlrpt::output::State().printer;
    platform::gdi::StartDCLog(dc);
    const size_t before = platform::gdi::DCLog(dc).size();
    // With zero origins and MM_TEXT one unit is one pixel, so the logged coordinates can be
    // compared directly with layout positions.
    vlrpt::output::SetPageOrigin(0, 0, 0, 0);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrg(dc, 0, 0);
    SetViewportOrg(dc, 0, 0);
    // Draws the one record directly, without sheets or a print job, so nothing else can add lines.
    vlrpt::RenderPageRecord(Pass(), &index, &record);
    const auto log = platform::gdi::DCLog(dc);
    std::vector<DrawLogEntry> lines;
    for (size_t i = before; i < log.size(); ++i)
      if (log[i].call == "LineTo") lines.push_back(log[i]);
    ASSERT_EQ(lines.size(), 1u) << c.reportType;
    ASSERT_EQ(lines[0].args.size(), 4u);
    // A logged LineTo carries its start and its end. Both x values come from the panel's edges,
    // not from the record, whose left is 0: moved inwards by 100 in a month cell, and not at all
    // in the daily schedule.
    EXPECT_EQ(lines[0].args[0], vlrpt::PanelLeft(panel) + c.inset);
    EXPECT_EQ(lines[0].args[2], vlrpt::PanelRight(panel) - c.inset);
    // The index entry's top of 1000 plus the record's bottom of 300: the rule lies under the
    // entry. A rule at its top would be at 1100.
    EXPECT_EQ(lines[0].args[1], 1300);
    TearDown();
  }
}

TEST_F(Sheets, HeaderLinesAndOnlyTheCurrentMonthsThumbnailOnALowResolution) {
  // Static so that the hook, a lambda without captures, can reach it. It therefore keeps its
  // contents between cases and is cleared for each.
  static std::vector<std::pair<uint32_t, int16_t>> drawn;
  struct Case {
    const char* printer;
    int16_t reportType;
    std::vector<std::pair<uint32_t, int16_t>> months;  // month start and style
  } cases[] = {
      {"PostScript Printer\0PSCRIPT",
       0,
       {{Date(1997, 3, 1, 0), 1}, {Date(1997, 2, 1, 0), 1}, {Date(1997, 4, 1, 0), 1}}},
      {"PCL Laser Printer\0HPPCL", 0, {{Date(1997, 3, 1, 0), 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    // The user has set the PCL laser up for 150 dots per inch.
    const bool low = std::string(c.printer).rfind("PCL", 0) == 0;
    // The setting has to be there before the run opens the printer. A null value removes the key
    // again right afterwards, so later cases get the printer's own default.
    if (low) WriteProfileString("PCL Laser Printer", "PrintQuality", "150");
    StartWith(c.reportType, 1, c.printer);
    if (low) WriteProfileString("PCL Laser Printer", "PrintQuality", nullptr);
    ASSERT_EQ(vlrpt::output::SmallerResolution(), low ? 150 : 300);
    drawn.clear();
    // Replaces the real drawing of a small calendar by a note of its month and style. TearDown
    // resets the hooks.
    vlrpt::sheet::Calendars().miniCalendar = [](view_pass*, int16_t,
                                                const vlrpt::sheet::MiniCalendarRecord* r,
                                                uint32_t date) {
      // The date is packed into 32 bits and passed on as two words. Reducing it to the start of
      // its month makes the comparison independent of the day.
      drawn.emplace_back(GETSTARTOFMONTH(LOWORD(date), HIWORD(date)), r->style);
    };
    // The table ends at the entry without text. For 24 March 1997 the two lines come out as "24"
    // and "March,  1997".
    static const HeaderLine lines[] = {{300, 300, 400, 0, 0, "%Font 5 -256 0%Dy#"},
                                       {300, 3000, 400, 1, 0, "%Font 5 -110 0%Mn*,  %Yr#"},
                                       {0, 0, 0, 0, 0, nullptr}};
    static vlrpt::sheet::Thumbnails thumbs{};
    for (auto& m : thumbs.months) m = {100, 100, 900, 700, 60, 100, 40, 80, 40, 0, 30, 1};
    // Every group gets the same lines and calendars, so the result does not depend on which group
    // a page picks.
    static HeaderGroup groups[vlrpt::kHeaderGroups];
    for (auto& g : groups) g = {const_cast<HeaderLine*>(lines), &thumbs};
    OwnLayout().headerGroups = groups;
    Day(Date(1997, 3, 24, 0));
    Impose();
    const auto texts = Texts(Print());
    EXPECT_TRUE(Has(texts, "24"));
    EXPECT_TRUE(Has(texts, "March,  1997"));
    // Each page of the day's spread shows its month's calendars.
    ASSERT_EQ(drawn.size(), c.months.size() * static_cast<size_t>(Pass()->sheetPlacements.count));
    drawn.resize(c.months.size());
    EXPECT_EQ(drawn, c.months);
    TearDown();
  }
}

// Kinds 2 and 3 use groups 2 and 3, the other kinds groups 0 and 1. What picks within a pair
// depends on the case: the side for imposition 2 with single pages (front 1, back 0), the page
// kind for two-page spreads (kind 0 gives 0, kind 1 gives 1), and otherwise the odd group. A
// layout without groups answers 1 even for kind 2.
TEST(SheetHeaderGroups, GroupByImpositionSideAndPageKind) {
  struct Case {
    int16_t imposition, pagesPerSpread, side, kind, group;
    bool groups;
  } cases[] = {
      {2, 1, 1, 0, 1, true}, {2, 1, 0, 0, 0, true}, {2, 1, 1, 2, 3, true}, {2, 1, 0, 3, 2, true},
      {1, 2, 1, 0, 0, true}, {1, 2, 1, 1, 1, true}, {3, 2, 0, 3, 3, true}, {1, 1, 1, 0, 1, true},
      {1, 1, 0, 1, 1, true}, {4, 1, 1, 2, 3, true}, {1, 1, 1, 3, 3, true}, {2, 2, 0, 2, 1, false},
  };
  HeaderGroup groups[vlrpt::kHeaderGroups]{};
  for (const Case& c : cases) {
    // The index depends only on the three records passed in, so they are built by hand and no
    // printer or run is needed.
    view_pass pass{};
    pass.impositionType = c.imposition;
    PageLayout layout{};
    layout.pagesPerSpread = c.pagesPerSpread;
    layout.headerGroups = c.groups ? groups : nullptr;
    PagePlacement p{};
    p.side = c.side;
    p.kind = c.kind;
    EXPECT_EQ(vlrpt::HeaderGroupIndex(&pass, &layout, &p), c.group)
        << c.imposition << " " << c.pagesPerSpread << " " << c.side << " " << c.kind;
  }
}

TEST_F(Sheets, ThePreviewShowsHolesLabelOutlinesAndCardSlots) {
  struct Case {
    const char* what;
    int16_t reportType, form, side;
    const char* call;
    int count;
    // Read only for the holes, which must lie on one half of the page; the other cases leave it
    // unused.
    bool leftEdge;
  } cases[] = {
      {"holes on the left of a front", 0, 1, 1, "Ellipse", 7, true},
      {"holes on the right of a back", 0, 1, 0, "Ellipse", 7, false},
      {"six holes of the small planner page", 0, 3, 1, "Ellipse", 6, true},
      {"a label's outline", 5, 0, 1, "RoundRect", 1, true},
      {"a rotary card's frame and two slots", 7, 0, 1, "LineTo", 4 + 2 * 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.reportType, c.form);
    HostPage(Commands().Line(0, 0, 0, 0).bytes);
    HDC preview = CreateCompatibleDC(HDC{});
    HBITMAP bitmap = CreateCompatibleBitmap(vlrpt::output::State().printer, 400, 400);
    // The old bitmap is kept so that it can be selected again at the end, because a bitmap must
    // not be deleted while a context still holds it.
    HBITMAP old = SelectObject(preview, bitmap);
    platform::gdi::StartDCLog(preview);
    vlrpt::output::BeginPreviewOutput(&preview);
    // A tenth of the sheet's thousandths to a pixel.
    SetMapMode(preview, MM_ANISOTROPIC);
    // Set after the mapping mode, since the extents count only in a scalable mode. A sheet 8500
    // wide becomes 850 pixels.
    SetViewportExt(preview, static_cast<int16_t>(Pass()->form.sheetWidth / 10),
                   static_cast<int16_t>(Pass()->form.sheetHeight / 10));
    vlrpt::output::SetCurrentForm(&Pass()->form, c.side);
    // Made by hand instead of through Impose, so that a back can be asked for even in a one-sided
    // run. Sequence 1 is the page written above.
    PagePlacement page{};
    page.layoutId = Pass()->layout->id;
    page.side = c.side;
    page.sequence = 1;
    vlrpt::RenderSheetPage(Pass(), &page, 0, 0);
    vlrpt::output::EndPreviewOutput();
    std::vector<DrawLogEntry> found;
    for (const auto& e : platform::gdi::DCLog(preview))
      if (e.call == c.call) found.push_back(e);
    // The host page's own line is drawn too.
    const int extra = std::string(c.call) == "LineTo" ? 1 : 0;
    EXPECT_EQ(static_cast<int>(found.size()), c.count + extra);
    if (std::string(c.call) == "Ellipse" && !found.empty()) {
      // Scaled like the preview: a page 5500 wide is 550 pixels, so a hole starting left of 275
      // counts as being on the left edge.
      const int pageWidth = Pass()->form.pageWidth / 10;
      for (const auto& e : found) {
        EXPECT_EQ(e.args[0] < pageWidth / 2, c.leftEdge) << e.args[0];
      }
    }
    SelectObject(preview, old);
    DeleteObject(bitmap);
    DeleteDC(preview);
    TearDown();
  }
}

TEST_F(Sheets, ParagraphRecordsPrintTheirBlocksInPanelOrBody) {
  for (uint8_t kind : {7, 10, 11}) {
    SCOPED_TRACE(kind);
    Start(9, 0);
    PARAGRAPH block(&Pass()->font2, &Pass()->font1, Pass()->charHeight);
    block.SetFormattingOptions(5, 1, 3000);
    char text[] = "Words of a stored block";
    // The cast gives the null its type, so that the call resolves to the overload taking text.
    block.FormatText(text, static_cast<char*>(nullptr));
    std::vector<uint8_t> image;
    auto put = [&](const void* at, size_t n) {
      image.insert(image.end(), static_cast<const uint8_t*>(at), static_cast<const uint8_t*>(at) + n);
    };
    // The stored form of a block, in this order: the number of commands, the commands, the text's
    // length, the text. Both counts take two bytes.
    put(&block.commandCount, 2);
    put(block.commands, block.commandCount * sizeof(ParagraphCommand));
    put(&block.textLength, 2);
    put(block.text, block.textLength);
    HostPage(image, 0, kind, CRECT{500, 1000, 4000, 3000});
    // A body cut short of its block draws nothing.
    image.resize(image.size() - 3);
    HostPage(image, 0, kind, CRECT{500, 1000, 4000, 3000});
    Impose();
    std::string all;
    for (const auto& t : Texts(Print())) all += t;
    EXPECT_NE(all.find("Words"), std::string::npos) << all;
    // First and last occurrence are the same, so the words were drawn exactly once: by the
    // complete block and not by the cut one.
    EXPECT_EQ(all.find("Words"), all.rfind("Words")) << all;
    TearDown();
  }
}

TEST_F(Sheets, AddressBookBandsShowTheirLinesAndIndexLetters) {
  auto band = [](uint8_t singleLine, int16_t letters) {
    // A band is 211 bytes: three text fields of 60 bytes at 28, 88 and 148, the two index letters
    // at 208 and 209, and the single-line flag at 210. The zero filling ends the texts.
    std::vector<uint8_t> b(211, 0);
    // Asks for the index letters. They appear as capital and small letter, "Ss" and "Tt", but only
    // on a two-line band; the single-line case sets this too and shows none.
    b[0] = static_cast<uint8_t>(letters);
    b[6] = 2;        // the single line centred
    b[14] = 90;      // font height
    std::memcpy(&b[28], "Smith - Taylor", 14);
    std::memcpy(&b[88], "Second line", 11);
    std::memcpy(&b[148], "Only line", 9);
    b[208] = 's';
    b[209] = 't';
    b[210] = singleLine;
    return b;
  };
  struct Case {
    std::vector<uint8_t> body;
    std::vector<std::string> texts;
    int lines;
  } cases[] = {
      {band(1, 1), {"Only line"}, 0},
      {band(0, 0), {"Smith - Taylor", "Second line"}, 1},
      {band(0, 1), {"Smith - Taylor", "Second line", "Ss", "Tt"}, 1},
      {std::vector<uint8_t>(210, 'x'), {}, 0},  // shorter than a band
  };
  for (const Case& c : cases) {
    Start(9, 0);
    // The last case is one byte short of a band and must draw neither text nor line.
    HostPage(c.body, 0, 14, CRECT{500, 500, 6000, 1500});
    Impose();
    const auto log = Print();
    EXPECT_EQ(Texts(log), c.texts);
    EXPECT_EQ(Count(log, "LineTo"), c.lines);
    TearDown();
  }
}

TEST_F(Sheets, MonthlyPagesShowAColumnOfNineMonths) {
  static std::vector<std::tuple<uint32_t, int16_t, int16_t>> drawn;  // month, style, top
  Start(2, 1);
  drawn.clear();
  vlrpt::sheet::Calendars().miniCalendar = [](view_pass*, int16_t,
                                              const vlrpt::sheet::MiniCalendarRecord* r,
                                              uint32_t date) {
    drawn.emplace_back(GETSTARTOFMONTH(LOWORD(date), HIWORD(date)), r->style, r->top);
  };
  static vlrpt::sheet::Thumbnails thumbs{};
  // The three tops lie 700 apart, and the column goes on at that step below the third one.
  thumbs.months[0] = {100, 1000, 900, 1600, 60, 100, 40, 80, 40, 0, 30, 4};
  thumbs.months[1] = {100, 1700, 900, 2300, 60, 100, 40, 80, 40, 0, 30, 4};
  thumbs.months[2] = {100, 2400, 900, 3000, 60, 100, 40, 80, 40, 0, 30, 4};
  static HeaderGroup groups[vlrpt::kHeaderGroups];
  // Has no text, so the header is empty and only the calendars are drawn.
  static const HeaderLine none{0, 0, 0, 0, 0, nullptr};
  for (auto& g : groups) g = {const_cast<HeaderLine*>(&none), &thumbs};
  OwnLayout().headerGroups = groups;
  // HostPage bypasses the monthly formatter, so the month has to be set by hand.
  Pass()->firstDate = Date(1997, 3, 12, 0);  // as the monthly formatter sets it
  HostPage(Commands().Line(0, 0, 0, 0).bytes);
  Impose();
  Print();
  std::vector<std::tuple<uint32_t, int16_t, int16_t>> want;
  for (int i = 0; i < 9; ++i) {
    un_date_time month = un_date_time::Make(1997, 2, 1, 0);
    AddToDate(&month, i, 'M');
    // The column starts one month before the pass's first date: February at 1000, March at 1700,
    // and so on to October at 1000 + 700 x 8 = 6600. March, the current month, is handed over with
    // style 5 and the others with style 1, although the layout says 4.
    want.emplace_back(month.value, i == 1 ? 5 : 1, static_cast<int16_t>(1000 + 700 * i));
  }
  EXPECT_EQ(drawn, want);
}
