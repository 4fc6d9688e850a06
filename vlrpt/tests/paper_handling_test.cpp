// A printer's paper-handling answers as the organizer reads and the test stores them in
// its settings file, and the orientation codes and loading sentences that follow from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/paper_handling.h"
#include "vlplatform/user.h"
#include "vlrpt/paper_handling.h"
#include "windows.h"

namespace {

using platform::user::Request;

// Checks the route from a printer's settings line to the way its paper is loaded. Reading looks
// for answers stored under printer name and port, then for defaults under the name alone, which
// the user must accept, and otherwise uses built-in values. Writing replaces the letters and keeps
// the text behind them. The answers then choose an orientation code for each pass, landscape forms
// turn that code, and a loading sentence is built from code and form. All the settings tests share
// one file, so its sections are emptied before each case that could find older values.
constexpr const char* kFile = "PAPERTST.INI";
constexpr const char* kKey = "PCL Laser Printer, LPT2:";

PrinterNames Laser() {
  PrinterNames p{};
  // Three zero-terminated strings lie one after the other, so the block is copied by size; a
  // string copy would stop after the printer name.
  const char names[] = "PCL Laser Printer\0HPPCL\0LPT2:";
  std::memcpy(p.names, names, sizeof names);
  return p;
}

std::string Stored(const char* section, const char* key) {
  char value[256] = {};
  // The default text marks a missing key, which an empty result couldn't tell apart from an empty
  // value.
  GetPrivateProfileString(section, key, "<none>", value, sizeof value, kFile);
  return value;
}

std::vector<int16_t> Answers(const paper_handling& p) {
  return {p.answer, p.answer + 7};
}

class PaperHandling : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null key name deletes the whole section, so nothing is left from an earlier test or case.
    WritePrivateProfileString("Paper Handling", nullptr, nullptr, kFile);
    WritePrivateProfileString("Printer Defaults", nullptr, nullptr, kFile);
    platform::user::ClearLog();
  }
  const PrinterNames printer = Laser();
};

TEST_F(PaperHandling, ReadsTheLettersGreyLevelAndLowMemoryWord) {
  // Letters count in either case. The grey level is capped, so 300 reads as 255, and is 240 when
  // no number is given. With eight letters the comma isn't where it is expected, so the 99 is
  // ignored. A grey of 0 is accepted as a real value.
  struct Case {
    const char* value;
    std::vector<int16_t> answers;
    int16_t grey, lowMemory;
  } cases[] = {
      {"tftffff,300", {1, 0, 1, 0, 0, 0, 0}, 255, 0},
      {"TTTTTTT,LOWMEMORY", {1, 1, 1, 1, 1, 1, 1}, 240, 1},
      {"FFFFFFF,120", {0, 0, 0, 0, 0, 0, 0}, 120, 0},
      {"FTFFFFT,0 lowmemory", {0, 1, 0, 0, 0, 0, 1}, 0, 1},
      // Letters missing at the end read as no; only a number after the comma is a grey.
      {"TT", {1, 1, 0, 0, 0, 0, 0}, 240, 0},
      {"TTTTTTTT,99", {1, 1, 1, 1, 1, 1, 1}, 240, 0},
      {"FFFFFFF,x12", {0, 0, 0, 0, 0, 0, 0}, 240, 0},
  };
  for (const Case& c : cases) {
    WritePrivateProfileString("Paper Handling", kKey, c.value, kFile);
    paper_handling p{};
    EXPECT_EQ(READPAPERHANDLINGSETTINGS(kFile, &printer, &p), 1) << c.value;
    EXPECT_EQ(Answers(p), c.answers) << c.value;
    EXPECT_EQ(p.greyLevel, c.grey) << c.value;
    EXPECT_EQ(p.lowMemory, c.lowMemory) << c.value;
  }
  // Stored answers are used without asking the user.
  EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty());
}

TEST_F(PaperHandling, AnUnknownPrinterGetsTheBuiltInDefaults) {
  // Another printer's line in the same section must not be taken for this one.
  WritePrivateProfileString("Paper Handling", "Other Printer, LPT1:", "FFFFFFF", kFile);
  const PrinterNames nameless{};
  for (const char* file : {kFile, "NOSUCH.INI"}) {
    for (const PrinterNames* names : {&printer, &nameless}) {
      paper_handling p;
      // Filling the structure with a pattern shows that the defaults are really written and not
      // just zeros left by the caller.
      std::memset(&p, 0x55, sizeof p);
      EXPECT_EQ(READPAPERHANDLINGSETTINGS(file, names, &p), 0) << file;
      EXPECT_EQ(Answers(p), (std::vector<int16_t>{1, 0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(p.greyLevel, 240);
      EXPECT_EQ(p.lowMemory, 0);
    }
  }
  EXPECT_EQ(Stored("Paper Handling", kKey), "<none>");
}

TEST_F(PaperHandling, OffersThePrinterDefaultsAndStoresOnlyTheLettersWhenAccepted) {
  // Tray and output are separate fields after the letters. Without either, the whole middle line
  // is dropped; with only a tray, the space after its sentence stays in front of the line break.
  struct Case {
    const char* value;
    int box;  // the user's button
    const char* message;
    int16_t answer;
    const char* stored;
  } cases[] = {
      {"TFTFFFF,Tray 2,Face down", IDOK,
       "Using default configuration for printer PCL Laser Printer.\nPaper input from Tray 2. "
       "Output to Face down.\nRun Paper Handling to change default settings.",
       1, "TFTFFFF"},
      {"TFTFFFF,Tray 2", IDOK,
       "Using default configuration for printer PCL Laser Printer.\nPaper input from Tray 2. "
       "\nRun Paper Handling to change default settings.",
       1, "TFTFFFF"},
      {"tffffft", IDOK,
       "Using default configuration for printer PCL Laser Printer.\nRun Paper Handling to "
       "change default settings.",
       1, "tffffft"},
      {"TFTFFFF,Tray 2,Face down", IDCANCEL,
       "Using default configuration for printer PCL Laser Printer.\nPaper input from Tray 2. "
       "Output to Face down.\nRun Paper Handling to change default settings.",
       0, "<none>"},
  };
  for (const Case& c : cases) {
    // The previous case may have stored its letters. They would be found first, and no question
    // would be asked.
    SetUp();
    // The defaults are keyed by printer name alone, without the port that the stored answers
    // carry.
    WritePrivateProfileString("Printer Defaults", "PCL Laser Printer", c.value, kFile);
    platform::user::Script script;
    script.Box(c.box);
    platform::user::ScopedResponder user(script);
    paper_handling p{};
    // Accepting returns 1 as if the answers had been stored before. Cancelling returns 0 and
    // writes nothing, though the structure is filled all the same.
    EXPECT_EQ(READPAPERHANDLINGSETTINGS(kFile, &printer, &p), c.answer) << c.value;
    const auto boxes = platform::user::LogOf(Request::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "Vantelo Organizer");
    // The mask leaves only the button set, so the check doesn't depend on an icon flag.
    EXPECT_EQ(boxes[0].flags & MB_TYPEMASK, static_cast<uint32_t>(MB_OKCANCEL));
    EXPECT_EQ(Stored("Paper Handling", kKey), c.stored) << c.value;
    // The answers are the defaults' letters either way.
    EXPECT_EQ(p.answer[0], 1);
    EXPECT_EQ(p.answer[1], 0);
    EXPECT_EQ(p.greyLevel, 240);
  }
}

TEST_F(PaperHandling, WritingNewAnswersKeepsWhatFollowedTheLetters) {
  const std::string longTail = ",120 LOWMEMORY and a note well past thirty characters";
  struct Case {
    std::string old;  // empty: no value yet
    std::string stored;
  } cases[] = {
      {"TTTTTTT,120", "TFFTFFT,120"},
      {"", "TFFTFFT"},
      {"TT", "TFFTFFT"},
      // The whole old value, however long, stays after the letters.
      {"FFFFFFF" + longTail, "TFFTFFT" + longTail},
  };
  paper_handling p{};
  // Answers 1, 4 and 7 are yes, which is written as TFFTFFT.
  p.answer[0] = p.answer[3] = p.answer[6] = 1;
  for (const Case& c : cases) {
    SetUp();
    // An empty value isn't written, so that case starts without the key.
    if (!c.old.empty()) WritePrivateProfileString("Paper Handling", kKey, c.old.c_str(), kFile);
    vlrpt::WritePaperHandlingSettings(kFile, &printer, &p);
    // A short old value such as TT is replaced by all seven letters, with nothing carried over.
    EXPECT_EQ(Stored("Paper Handling", kKey), c.stored);
    paper_handling back{};
    EXPECT_EQ(READPAPERHANDLINGSETTINGS(kFile, &printer, &back), 1);
    EXPECT_EQ(Answers(back), Answers(p));
  }
}

TEST(Orientation, PassCodesFollowAnswers1267AndTurnOnLandscapePaper) {
  struct Case {
    int16_t a1, a2, a5, a6, a7;
    int16_t single, first, second;  // on form 3
  } cases[] = {
      {0, 0, 0, 0, 0, 2, 2, 1}, {0, 0, 0, 0, 1, 3, 3, 0}, {0, 1, 0, 1, 0, 1, 1, 2},
      {1, 0, 0, 1, 1, 0, 3, 2}, {1, 1, 0, 0, 1, 3, 0, 1}, {1, 1, 0, 1, 1, 0, 3, 0},
      // Answer 5 changes nothing.
      {1, 1, 1, 1, 1, 0, 3, 0},
  };
  for (const Case& c : cases) {
    paper_handling p{};
    p.answer[0] = c.a1;
    p.answer[1] = c.a2;
    p.answer[4] = c.a5;
    p.answer[5] = c.a6;
    p.answer[6] = c.a7;
    // The second argument picks the pass: 0 for a single pass, 1 and 2 for the first and second of
    // two. Form 3 isn't turned, so its codes stay between 0 and 3.
    EXPECT_EQ(vlrpt::PassOrientation(&p, 0, 3, 90), c.single);
    EXPECT_EQ(vlrpt::PassOrientation(&p, 1, 3, 90), c.first);
    EXPECT_EQ(vlrpt::PassOrientation(&p, 2, 3, 90), c.second);
    // Form 1 lies across the tray: its codes are 4 to 7.
    for (int pass = 0; pass < 3; ++pass)
      EXPECT_GE(vlrpt::PassOrientation(&p, static_cast<int16_t>(pass), 1, 270), 4);
  }

  // On form 1 the code goes up by 4, and its lowest bit flips when answer 6 is 0 at 90 degrees or
  // 1 at 270: code 2 gives 7 at 90 but 6 at 270 with answer 6 at 0. Forms 3 and 11 keep their
  // code. A code already above 3, such as 5, comes back unchanged, so it isn't turned twice.
  struct Turn {
    int16_t code, form, a6, angle, turned;
  } turns[] = {
      {0, 1, 0, 90, 5},  {1, 1, 0, 90, 4},  {2, 1, 0, 90, 7},  {3, 1, 0, 90, 6},
      {0, 1, 1, 270, 5}, {3, 1, 1, 270, 6}, {0, 1, 1, 90, 4},  {1, 1, 1, 90, 5},
      {2, 1, 0, 270, 6}, {3, 1, 0, 270, 7}, {2, 3, 0, 90, 2},  {3, 11, 1, 270, 3},
      {5, 1, 0, 90, 5},
  };
  for (const Turn& t : turns)
    EXPECT_EQ(ROTATEORIENTATION(t.code, t.form, t.a6, t.angle), t.turned)
        << t.code << " form " << t.form << " a6 " << t.a6 << " angle " << t.angle;
}

TEST(Orientation, LoadingSentencesSayHowThePaperLies) {
  struct Case {
    int16_t code, form;
    const char* text;
  } cases[] = {
      {5, 11, "\r- Place the printed side face up, with the bottom of the paper toward the printer."},
      {3, 6, "\r- Place the printed side face down, with the top of the paper toward the printer."},
      {2, 4, "- Place the copyright information facing down."},
      {4, 5, "- Place the copyright information facing up."},
      {1, 3, "- Place the copyright information facing up.\r- Place the loose-leaf holes on the right."},
      {6, 1, "- Place the copyright information facing down.\r- Place the loose-leaf holes toward you."},
      {5, 0, "- Place the copyright information facing up.\r- Place the loose-leaf holes away from you."},
  };
  for (const Case& c : cases) {
    // Text already in the string shows that the sentence is appended and doesn't replace what the
    // caller has built.
    std::string text = "Before.";
    vlrpt::BuildLoadingSentence(text, c.code, c.form);
    EXPECT_EQ(text, std::string("Before.") + c.text) << c.code << " form " << c.form;
  }
}

}  // namespace
