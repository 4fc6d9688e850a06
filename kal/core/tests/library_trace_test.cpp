// Trace lines into the "DBWin" window's edit control, or into a message box.
#include <gtest/gtest.h>

#include <string>

#include "core/library/report.h"
#include "vlplatform/user.h"
#include "windows.h"

namespace {

using platform::user::Request;

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearLog();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DBWin";
    // The result is not checked because the class is still registered when later tests of this
    // fixture run. If it were missing, the assertion in OpenDbwin would report it.
    RegisterClass(&wc);
  }
  void TearDown() override {
    // Destroying the parent also destroys its child edit control, so edit_ needs no call of its
    // own. A window left open would take the line that the message box test expects in a box.
    if (dbwin_ != HWND{}) DestroyWindow(dbwin_);
  }
  void OpenDbwin(bool withEdit) {
    dbwin_ = CreateWindow("DBWin", "Debug Messages", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND{},
                          HMENU{}, HINSTANCE{}, nullptr);
    // A failed ASSERT in a helper leaves only the helper, and the calling test goes on.
    ASSERT_NE(dbwin_, HWND{});
    if (withEdit) {
      edit_ = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 300, 200, dbwin_,
                           HMENU{}, HINSTANCE{}, nullptr);
      ASSERT_NE(edit_, HWND{});
    }
  }
  std::string EditText() const {
    // GetWindowText counts the terminator in the buffer size, hence the extra character; the
    // resize to the returned length drops it again.
    std::string text(static_cast<size_t>(GetWindowTextLength(edit_)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowText(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  HWND dbwin_{};
  HWND edit_{};
};

TEST_F(TraceTest, AppendsFormattedLinesToTheEditControl) {
  OpenDbwin(true);
  EXPECT_EQ(kal::DebugTrace("group %d: %s", 3, "fonttbl"), 1);
  EXPECT_EQ(kal::DebugTrace("next"), 1);
  EXPECT_EQ(EditText(), "group 3: fonttbl\r\nnext\r\n");
  EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty());
}

TEST_F(TraceTest, ALineKeepsAtMost299Characters) {
  OpenDbwin(true);
  std::string longText(400, 'q');
  kal::DebugTrace("%s", longText.c_str());
  // The limit applies to the formatted text before the line end is added: 400 characters become
  // 299, followed by "\r\n".
  EXPECT_EQ(EditText(), std::string(299, 'q') + "\r\n");
}

TEST_F(TraceTest, AWindowWithoutAnEditControlTakesNothing) {
  OpenDbwin(false);
  EXPECT_EQ(kal::DebugTrace("lost"), 1);
  EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty());
}

TEST_F(TraceTest, WithoutTheWindowTheLineGoesToAMessageBox) {
  std::string longText(400, 'z');
  EXPECT_EQ(kal::DebugTrace("%s!", longText.c_str()), 1);
  auto boxes = platform::user::LogOf(Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  // The formatted text has 401 characters, so the cut at 299 also drops the "!". Unlike in the
  // edit control, no line end is added.
  EXPECT_EQ(boxes[0].text, std::string(299, 'z'));
  EXPECT_EQ(boxes[0].owner, HWND{});
  EXPECT_EQ(boxes[0].flags, static_cast<uint32_t>(MB_OK));
}

}  // namespace
