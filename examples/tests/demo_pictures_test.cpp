// The demo host as a person runs it: its windows look as in the reference pictures, pixel for
// pixel, and its printed pages read back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "vltest.h"
#include "vltest_images.h"

namespace {

// What a command prints; "" when it fails.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  int status = pclose(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

class DemoRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new std::string(vltest::MakeScratchDir("demo-out"));
    const std::string windows = vltest::MakeScratchDir("demo-windows");
    said_ = new std::string(
        Output("VL_WINDIR='" + windows + "' '" + std::string(VL_DEMO) + "' '" + *out_ + "'"));
  }
  static void TearDownTestSuite() {
    delete out_;
    delete said_;
  }
  static std::string* out_;
  static std::string* said_;
};

std::string* DemoRun::out_ = nullptr;
std::string* DemoRun::said_ = nullptr;

TEST_F(DemoRun, WindowsLookAsTheReferences) {
  ASSERT_NE(said_->find("vldemo: output folder"), std::string::npos) << *said_;
  // The control's caption names the note's file, which lies in a folder of this run: the
  // caption's rows are left out.
  constexpr int kCaptionRows = 22;
  const struct {
    const char* name;
    int skipRows;
  } pictures[] = {{"sample-window.png", 0}, {"sample-control.png", kCaptionRows}};
  for (const auto& p : pictures) {
    vltest::Image img = vltest::ReadPng(*out_ + "/" + p.name);
    ASSERT_GT(img.height, p.skipRows) << p.name;
    std::fill_n(img.pixels.begin(), static_cast<size_t>(img.width) * p.skipRows, 0xFFFFFFu);
    vltest::ExpectSameAsReference(img, p.name);
  }
}

TEST_F(DemoRun, PrintedPagesReadBack) {
  struct Case {
    const char* pdf;
    const char* words;
  };
  for (const Case& c :
       {Case{"sample-page.pdf",
             "Times New Roman: The quick brown fox jumps over the lazy dog 0123456789"},
        Case{"drawing-page.pdf", "Opaque serif text, 14 units"},
        Case{"drawing-page.pdf", "Italic mono: 0123456789"},
        Case{"merge-print.pdf", "Call the printer service about the duplex unit"}}) {
    const std::string text = Output("pdftotext '" + *out_ + "/" + c.pdf + "' -");
    EXPECT_NE(text.find(c.words), std::string::npos) << c.pdf << ":\n" << text;
  }
}

// The note printed one page per KALMERGEPRINT call: three pages, each with the note's text.
TEST_F(DemoRun, MergePrintedNoteHasOnePagePerCall) {
  const std::string pdf = "'" + *out_ + "/merge-print.pdf'";
  const std::string info = Output("pdfinfo " + pdf);
  const size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 3) << info;
  for (int page = 1; page <= 3; ++page) {
    const std::string n = std::to_string(page);
    const std::string text = Output("pdftotext -f " + n + " -l " + n + " " + pdf + " -");
    EXPECT_NE(text.find("Bring the planner pages"), std::string::npos) << page << ":\n" << text;
  }
}

// The printed day: one sheet printed in two passes, its front (the day's right page: the
// work record and the expenses) and then its back (the left page: the hour schedule, the
// to-do list with the call and what is coming up), after one prompt to turn the paper; the
// run's page file is gone.
TEST_F(DemoRun, DayIsPrintedOnBothSidesOfTheSheet) {
  EXPECT_NE(said_->find("the user was asked \"Prepare to Print Second Side\" and answered OK"),
            std::string::npos)
      << *said_;
  EXPECT_EQ(said_->find("Prepare to Print Second Side"),
            said_->rfind("Prepare to Print Second Side"))
      << "one prompt\n"
      << *said_;
  const std::string pdf = "'" + *out_ + "/daily-page.pdf'";
  const std::string info = Output("pdfinfo " + pdf);
  const size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 2) << info;
  const struct {
    int page;
    std::vector<const char*> shown, notShown;
  } sides[] = {
      {1,
       {"DIARY AND WORK RECORD", "1 (Planning) The spring schedule drafted  1:30",
        "2 Renewed the parking permit", "0:20", "(Taxi) Fare:12.40 to the dentist and back"},
       {"Dentist", "Order refills"}},
      {2,
       {"APPOINTMENTS & SCHEDULED EVENTS", " 9:00am-10:30am (Dentist) Bring the x-rays",
        "11:00am-12:00pm (Staff meeting)", "Lunch with Sam", "Printer service",
        "A1      (Order refills) Pocket planner pages", "Moreno, Alex - Harbour Stationers",
        "Office 555-0142", "3/28/97 Sam's birthday"},
       {"Planning", "Taxi"}},
  };
  for (const auto& side : sides) {
    const std::string n = std::to_string(side.page);
    const std::string text = Output("pdftotext -layout -f " + n + " -l " + n + " " + pdf + " -");
    for (const char* words : side.shown)
      EXPECT_NE(text.find(words), std::string::npos) << side.page << ": " << words << "\n" << text;
    for (const char* words : side.notShown)
      EXPECT_EQ(text.find(words), std::string::npos) << side.page << ": " << words << "\n" << text;
  }
  // The demo names the page file it saw deleted; it is not there.
  const std::string mark = "page file ";
  const size_t named = said_->rfind(mark);
  ASSERT_NE(named, std::string::npos) << *said_;
  const size_t end = said_->find(' ', named + mark.size());
  const std::string pageFile = said_->substr(named + mark.size(), end - named - mark.size());
  EXPECT_FALSE(pageFile.empty());
  EXPECT_FALSE(std::filesystem::exists(pageFile)) << pageFile;
  EXPECT_NE(said_->find(pageFile + " deleted"), std::string::npos) << *said_;
}

}  // namespace
