// Exhausted line memory ends the process through the fatal-error box.
#include <gtest/gtest.h>

#include <iostream>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/library/report.h"
#include "kal.h"
#include "core/tests/lines_fixture.h"
#include "vlplatform/faults.h"
#include "vlplatform/user.h"

namespace {

using kaltest::BareState;
using platform::faults::Fault;

// Writes every message box to stderr, where the parent of a death test reads it.
class BoxesToStderr : public platform::user::Responder {
 public:
  // Death tests match their pattern against the child's stderr, so the format written here must
  // agree with the patterns below. Returning nullopt gives no answer of its own to the box.
  std::optional<int> OnMessageBox(HWND owner, const std::string& text, const std::string& caption,
                                  UINT type) override {
    std::cerr << "[box owner=" << static_cast<int>(owner) << " type=" << type
              << " caption=" << caption << " text=" << text << "]" << std::endl;
    return std::nullopt;
  }
};

class FatalErrorTest : public ::testing::Test {
 protected:
  // In this style the child process runs the test again from its start, so SetUp also installs the
  // responder and sets the flag there.
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void SetUp() override {
    platform::user::SetResponder(&boxes_);
    KALSETFLAGS(HWND{}, 1, 0x4);  // the allocators' own message is only recorded
  }
  void TearDown() override {
    // The responder is a member of the fixture, so its pointer must be withdrawn before the
    // fixture is destroyed.
    platform::user::SetResponder(nullptr);
    platform::faults::ClearAll();
  }
  BoxesToStderr boxes_;
};

TEST_F(FatalErrorTest, ShowsTheTextCaptionedFatalErrorAndExitsWithCode3) {
  EXPECT_EXIT(kal::FatalError("Exceeded Max lines per Win!"), ::testing::ExitedWithCode(3),
              "\\[box owner=0 type=0 caption=Fatal Error text=Exceeded Max lines per Win!\\]");
}

TEST_F(FatalErrorTest, AnEmptyTextShowsNoBox) {
  // The pattern matches only an empty stderr. Since the responder writes every box there, a single
  // box would make the test fail.
  EXPECT_EXIT(kal::FatalError(""), ::testing::ExitedWithCode(3), "^$");
  EXPECT_EXIT(kal::FatalError(nullptr), ::testing::ExitedWithCode(3), "^$");
}

TEST_F(FatalErrorTest, NewLineTextOutOfMemory) {
  // The state is built before the fault is switched on, so only the allocation under test fails.
  // All of this happens in the child process, and the parent's allocations are unaffected.
  EXPECT_EXIT(
      {
        BareState s;
        platform::faults::FailAlways(Fault::LocalAlloc);
        kal::LineAlloc(s.get(), 0, 0, 10);
      },
      ::testing::ExitedWithCode(3), "text=RAN OUT OF MEMORY \\(LineAlloc a\\)\\]");
}

TEST_F(FatalErrorTest, GrownLineTextOutOfMemory) {
  // SetText gives the line its three characters while memory is still available. Growing from 3 to
  // 10 then ends with a different text than the allocation from 0 above.
  EXPECT_EXIT(
      {
        BareState s;
        s.SetText(0, "abc");
        platform::faults::FailAlways(Fault::LocalAlloc);
        kal::LineAlloc(s.get(), 0, 3, 10);
      },
      ::testing::ExitedWithCode(3), "text=RAN OUT OF MEMORY \\(LineAlloc\\)\\]");
}

TEST_F(FatalErrorTest, FontIdArraysOutOfMemory) {
  struct Case {
    const char* text;
    void (*run)(BareState&);
  };
  // The third argument of FmtAlloc is the old length, and it helps choose the message: 3 leads to
  // B for a compact line, while 0 leads to A even though the line holds "abc".
  const Case cases[] = {
      // A compact line that gets an array of its old length.
      {"RAN OUT OF MEMORY \\(FmtAlloc B\\)", [](BareState& s) { kal::FmtAlloc(s.get(), 0, 3, 5); }},
      // An expanded line whose array grows.
      {"RAN OUT OF MEMORY\\(FmtAlloc\\)",
       [](BareState& s) {
         // The loop below has already switched the fault on. It is lifted so that the line can get
         // its first array, then set again so that only the growth from 3 to 5 fails.
         platform::faults::Clear(Fault::LocalAlloc);
         kal::ExpandLineCfmt(s.get(), 0);
         platform::faults::FailAlways(Fault::LocalAlloc);
         kal::FmtAlloc(s.get(), 0, 3, 5);
       }},
      // A compact line with no characters that gets an array.
      {"RAN OUT OF MEMORY \\(FmtAlloc A\\)", [](BareState& s) { kal::FmtAlloc(s.get(), 0, 0, 5); }},
  };
  for (const Case& c : cases) {
    // Each case runs in its own child with a new state, so a line expanded in one case cannot
    // affect the next.
    EXPECT_EXIT(
        {
          BareState s;
          s.SetText(0, "abc");
          platform::faults::FailAlways(Fault::LocalAlloc);
          c.run(s);
        },
        ::testing::ExitedWithCode(3), std::string("text=") + c.text + "\\]")
        << c.text;
  }
}

}  // namespace
