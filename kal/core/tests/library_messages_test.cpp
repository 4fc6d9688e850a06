// The message table, the last message and how ReportError shows or records a message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/library/library_state.h"
#include "core/library/report.h"
#include "core/window/window_state.h"
#include "kal.h"
#include "vlplatform/user.h"
#include "windows.h"
#include "core/library/message_codes.h"

namespace {

using platform::user::Request;

// Passing null for the tag asks for the text alone. The 80 bytes are exactly enough: the longest
// text in the table has 79 characters plus the terminator.
std::string LastText() {
  char text[80];
  KALGETLASTMESSAGE(text, nullptr);
  return text;
}

std::string LastTag() {
  char tag[100];
  KALGETLASTMESSAGE(nullptr, tag);
  return tag;
}

TEST(LastMessage, AfterLoadItIsNoUserError) {
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError);
  char text[80] = "x";
  char tag[100] = "x";
  EXPECT_EQ(KALGETLASTMESSAGE(text, tag), kal::kMsgNoUserError);
  EXPECT_STREQ(text, "No User Error");
  EXPECT_STREQ(tag, "");
}

TEST(LastMessage, EveryCodeHasItsTextAndFitsTheBuffer) {
  // Flag 0x4 in the defaults makes ReportError with no window state record the message instead of
  // showing it. Without it the last message would not change and the comparisons in both loops
  // would fail.
  KALSETFLAGS(HWND{}, 1, 0x4);
  const std::pair<int16_t, const char*> samples[] = {
      {0, "No User Error"},
      {13, "File Does Not Exist, Create a New File?"},
      {81, "The 'rect' variable may not be NULL when printing to a Windows' device context!"},
      {88, "Max Line Exceeded!"},
      {106, "Ran Out of Font/Picture/Object Table"},
      {108, "Ran Out of Memory"},
      {129, "Invalid Window Handle"},
      {131, "This deletion joins dissimilar HTML paragraphs! Invalid action."},
      {133, "Unable to access the file"},
  };
  for (const auto& [code, text] : samples) {
    kal::ReportError(nullptr, code, "Sample");
    EXPECT_EQ(LastText(), text) << code;
  }
  size_t longest = 0;
  for (int16_t code = 0; code < 134; code++) {
    char text[80];
    char tag[100];
    // The fill leaves no zero byte in the buffer, so a terminator found below was written by the
    // call. The memchr assertion comes before strlen, which would otherwise read past the array if
    // the terminator were missing.
    std::memset(text, 0x7F, sizeof text);
    kal::ReportError(nullptr, code, "Tag");
    ASSERT_EQ(KALGETLASTMESSAGE(text, tag), code);
    ASSERT_NE(std::memchr(text, 0, sizeof text), nullptr) << code;
    EXPECT_GT(std::strlen(text), 0u) << code;
    EXPECT_STREQ(tag, "Tag");
    EXPECT_EQ(kal::Lib().messageTexts[code], kal::MessageText(code));
    longest = std::max(longest, std::strlen(text));
  }
  // The text of code 81 is one that reaches 79 characters, which with its terminator fills the
  // 80-byte buffer to the last byte. A longer text would not fit the buffers used with
  // KALGETLASTMESSAGE here.
  EXPECT_EQ(longest, 79u);
  // The valid codes are 0 to 133; the remaining slots of the table must stay null.
  for (int code = 134; code < kal::kMessageSlots; code++)
    EXPECT_EQ(kal::Lib().messageTexts[code], nullptr) << code;
}

TEST(LastMessage, ResetClearsCodeAndTag) {
  KALSETFLAGS(HWND{}, 1, 0x4);
  kal::ReportError(nullptr, kal::kMsgStringNotFound, "SearchDialog");
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgStringNotFound);
  EXPECT_EQ(LastTag(), "SearchDialog");
  EXPECT_EQ(KALRESETLASTMESSAGE(), 1);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError);
  EXPECT_EQ(LastTag(), "");
}

TEST(LastMessage, AHandleOfNoControlRecords129AndKeepsTheTag) {
  KALSETFLAGS(HWND{}, 1, 0x4);
  // Records another code together with a tag first, so that the checks can tell the two apart: the
  // failing call replaces the code but leaves "KalRead" in place.
  kal::ReportError(nullptr, kal::kMsgFileOpenError, "KalRead");
  platform::user::ClearLog();
  EXPECT_EQ(KALROWCOLTOABS(static_cast<HWND>(0x1234), 0, 0), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
  EXPECT_EQ(LastText(), "Invalid Window Handle");
  EXPECT_EQ(LastTag(), "KalRead");
  EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty());
}

class ReportErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearLog();
    // A second argument of 0 clears the bits of the mask and 1 sets them, so this clears every
    // default flag and reports without a window state are shown as boxes.
    KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF);
    KALRESETLASTMESSAGE();
    state_ = {};
  }
  // The default flags belong to the library, not to the fixture, and would carry over into later
  // tests of the same process.
  void TearDown() override { KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF); }
  static std::vector<platform::user::LogEntry> Boxes() {
    return platform::user::LogOf(Request::MessageBox);
  }
  kal::WindowState state_;
};

TEST_F(ReportErrorTest, ShowsAnOkBoxCaptionedWithTheTagAndLeavesTheRecord) {
  EXPECT_EQ(kal::ReportError(nullptr, kal::kMsgStringNotFound, "SearchDialog"), 0);
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "String Not Found");
  EXPECT_EQ(boxes[0].caption, "SearchDialog");
  EXPECT_EQ(boxes[0].flags, static_cast<uint32_t>(MB_OK));  // no icon
  EXPECT_EQ(boxes[0].owner, HWND{});
  // Showing and recording exclude each other: a message that was shown leaves the last message as
  // the reset in SetUp left it.
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgNoUserError);
}

TEST_F(ReportErrorTest, ANullTagShowsErrorAndRecordsAnEmptyTag) {
  kal::ReportError(nullptr, kal::kMsgFontCreateError, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Error");
  KALSETFLAGS(HWND{}, 1, 0x4);
  // Records a tag that is not empty first, so that the empty tag read at the end proves that the
  // null tag replaced it. This differs from an invalid handle, which keeps the old tag.
  kal::ReportError(nullptr, kal::kMsgStringNotFound, "X");
  kal::ReportError(nullptr, kal::kMsgFontCreateError, nullptr);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgFontCreateError);
  EXPECT_EQ(LastTag(), "");
}

TEST_F(ReportErrorTest, TheWindowsFlagDecidesForAWindowTheDefaultWithout) {
  struct Case {
    uint32_t windowFlags, defaultFlags;
    bool withState, shown;
  };
  // With a state, only the window's flags count: the second case shows a box although the default
  // has 0x4. Without one, only the default counts: the fourth case shows a box although state_ has
  // 0x4. The value 0xFFFB is the low 16 bits without 0x4, so none of those other bits may suppress
  // the box.
  const Case cases[] = {
      {0x4, 0, true, false}, {0, 0x4, true, true},    {0, 0x4, false, false},
      {0x4, 0, false, true}, {0xFFFB, 0, true, true},
  };
  for (const Case& c : cases) {
    platform::user::ClearLog();
    KALRESETLASTMESSAGE();
    state_.flags = c.windowFlags;
    // Setting flags only adds bits, so the defaults are emptied first. Otherwise the 0x4 of the
    // third case would still be set in the fourth, which expects a default of 0.
    KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF);
    KALSETFLAGS(HWND{}, 1, c.defaultFlags);
    kal::ReportError(c.withState ? &state_ : nullptr, kal::kMsgTextProtectionError, "Tag");
    SCOPED_TRACE(testing::Message()
                 << c.windowFlags << " " << c.defaultFlags << " " << c.withState);
    EXPECT_EQ(Boxes().size(), c.shown ? 1u : 0u);
    EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), c.shown ? 0 : kal::kMsgTextProtectionError);
  }
}

TEST_F(ReportErrorTest, TheBoxBelongsToTheControlWindowOnlyWhileItIsVisible) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ReportOwnerTest";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The style lacks WS_VISIBLE, so the window starts hidden. The ShowWindow call between the two
  // reports is the only thing that changes, and it alone accounts for the different owners.
  HWND hwnd = CreateWindow("ReportOwnerTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{},
                           HMENU{}, HINSTANCE{}, nullptr);
  ASSERT_NE(hwnd, HWND{});
  state_.hWnd = hwnd;
  kal::ReportError(&state_, kal::kMsgPrinterInitError, "InitPrinter");
  ShowWindow(hwnd, SW_SHOW);
  kal::ReportError(&state_, kal::kMsgPrinterInitError, "InitPrinter");
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, HWND{});  // hidden
  EXPECT_EQ(boxes[1].owner, hwnd);
  DestroyWindow(hwnd);
}

TEST(WindowFlags, KalSetFlagsSetsAndClearsTheDefaults) {
  KALSETFLAGS(HWND{}, 0, 0xFFFFFFFF);
  // The return value is the whole set of flags after the change: 0x204, then 0x204 | 0x8000 =
  // 0x8204, then 0x8204 without 0x4 = 0x8200.
  EXPECT_EQ(KALSETFLAGS(HWND{}, 1, 0x204), 0x204);
  EXPECT_EQ(KALSETFLAGS(HWND{}, 1, 0x8000), 0x8204);
  EXPECT_EQ(KALSETFLAGS(HWND{}, 0, 0x4), 0x8200);
  EXPECT_EQ(kal::Lib().defaultFlags, 0x8200u);
  // An unknown handle returns 0 and does not fall back to the defaults, which the next line finds
  // unchanged.
  EXPECT_EQ(KALSETFLAGS(static_cast<HWND>(0x4321), 1, 0x4), 0);  // no control window
  EXPECT_EQ(kal::Lib().defaultFlags, 0x8200u);
}

}  // namespace
