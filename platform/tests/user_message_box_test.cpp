// MessageBox through the scripted user: button sets, default buttons, refused answers, the
// log, and the owner disabled while the box is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vlplatform/user.h"
#include "windows.h"

namespace user = platform::user;

namespace {

// Drives MessageBox through the six button sets and checks the returned ID together with the log
// entry the call leaves. kSets lists the buttons of a set in order, so a position in that list
// matches the number in the MB_DEFBUTTON flags. The first test installs no responder, the second
// queues one answer in a Script, and the last uses its own Responder to look at the owner window
// in the middle of the call. The log is shared by these tests, so it is emptied before each one
// and again inside the loops that expect exactly one entry.
struct BoxCase {
  UINT type;
  std::vector<int> buttons;
};

const BoxCase kSets[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

const UINT kDefaults[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};
// Holds the seven IDs that occur in kSets plus 0 and 99, which no set contains, so each set meets
// both accepted and refused answers.
const int kAllAnswers[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, 0, 99};

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override { user::ClearLog(); }
};

}  // namespace

TEST_F(MessageBoxTest, DefaultButtonOfEverySetWithoutAScript) {
  for (const BoxCase& set : kSets) {
    for (int d = 0; d < 3; ++d) {
      SCOPED_TRACE(testing::Message() << "type " << set.type << " default " << d + 1);
      // The icon and modality bits must not disturb the choice. With MB_YESNO and d = 2 the third
      // button does not exist and IDYES is expected; MB_YESNOCANCEL with the same d gives
      // IDCANCEL.
      UINT type = set.type | kDefaults[d] | MB_ICONQUESTION | MB_TASKMODAL;
      // A default button the box lacks leaves the first one.
      int expected = d < static_cast<int>(set.buttons.size()) ? set.buttons[d] : set.buttons[0];
      user::ClearLog();
      EXPECT_EQ(MessageBox(HWND{}, "Save changes?", "Notes", type), expected);
      // Has to stop the test on failure, because the next line takes a reference to entry 0.
      ASSERT_EQ(user::Log().size(), 1u);
      const user::LogEntry& e = user::Log()[0];
      EXPECT_EQ(e.request, user::Request::MessageBox);
      EXPECT_EQ(e.text, "Save changes?");
      EXPECT_EQ(e.caption, "Notes");
      EXPECT_EQ(e.flags, type);
      EXPECT_EQ(e.answer, expected);
      EXPECT_EQ(e.owner, HWND{});
      // Taking the default because nobody answered is not a refusal, so no note is written.
      EXPECT_TRUE(e.note.empty());
    }
  }
}

TEST_F(MessageBoxTest, AnswersOnlyTheBoxsOwnButtons) {
  for (const BoxCase& set : kSets) {
    for (int answer : kAllAnswers) {
      SCOPED_TRACE(testing::Message() << "type " << set.type << " answer " << answer);
      // Declared before the ScopedResponder, so it is destroyed after it and outlives its use as
      // the responder. A new script for each pair also keeps a leftover answer from reaching the
      // next round.
      user::Script script;
      script.Box(answer);
      user::ScopedResponder scoped(script);
      user::ClearLog();
      // Moves the fallback off the first button: for MB_YESNO an answer of IDCANCEL is refused and
      // IDNO comes back. MB_OK has one button, so its fallback stays IDOK.
      UINT type = set.type | MB_DEFBUTTON2;
      bool offered = std::find(set.buttons.begin(), set.buttons.end(), answer) != set.buttons.end();
      int fallback = set.buttons.size() > 1 ? set.buttons[1] : set.buttons[0];
      EXPECT_EQ(MessageBox(HWND{}, "text", "caption", type), offered ? answer : fallback);
      // A refused answer is used up just like an accepted one.
      EXPECT_EQ(script.Pending(), 0u);
      std::vector<user::LogEntry> boxes = user::LogOf(user::Request::MessageBox);
      ASSERT_EQ(boxes.size(), 1u);
      const user::LogEntry& e = boxes[0];
      EXPECT_EQ(e.answer, offered ? answer : fallback);
      EXPECT_EQ(e.note.empty(), offered) << e.note;
    }
  }
}

TEST_F(MessageBoxTest, MissingTextsAndUnknownButtonSets) {
  EXPECT_EQ(MessageBox(HWND{}, nullptr, nullptr, MB_OK), IDOK);
  ASSERT_EQ(user::Log().size(), 1u);
  EXPECT_EQ(user::Log()[0].text, "");
  EXPECT_EQ(user::Log()[0].caption, "Error");

  // There is no button set 6 or above: the box cannot be made.
  EXPECT_EQ(MessageBox(HWND{}, "x", "y", 6), 0);
  // 0x0F fills the bits that hold the button set, and a default-button flag beside it does not
  // make the set valid.
  EXPECT_EQ(MessageBox(HWND{}, "x", "y", 0x0F | MB_DEFBUTTON2), 0);
  ASSERT_EQ(user::Log().size(), 3u);
  // The failed box is still logged, with 0 as its answer and a note giving the reason.
  EXPECT_EQ(user::Log()[1].answer, 0);
  EXPECT_FALSE(user::Log()[1].note.empty());
}

namespace {

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Runs inside the MessageBox call, the one moment when the disabled owner can be seen.
// ownerEnabled starts as true, so the test also fails if the responder is not asked at all.
struct EnabledWhileAsked : user::Responder {
  HWND owner{};
  HWND child{};
  bool ownerEnabled = true;
  std::optional<int> OnMessageBox(HWND boxOwner, const std::string& text,
                                  const std::string& caption, UINT) override {
    EXPECT_EQ(boxOwner, child);
    EXPECT_EQ(text, "Delete?");
    EXPECT_EQ(caption, "Files");
    ownerEnabled = IsWindowEnabled(owner);
    // The default of MB_YESNO is IDYES, so IDNO coming back shows that the answer came from here.
    return IDNO;
  }
};

}  // namespace

TEST_F(MessageBoxTest, OwnersWindowIsDisabledWhileTheBoxIsUp) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "UserBoxOwner";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND owner = CreateWindow("UserBoxOwner", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                            200, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  ASSERT_NE(owner, HWND{});
  HWND child = CreateWindow("UserBoxOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner,
                            static_cast<HMENU>(7), HINSTANCE{}, nullptr);
  ASSERT_NE(child, HWND{});
  // Gives the box a focus to restore; it is checked after the box has closed.
  SetFocus(child);

  EnabledWhileAsked responder;
  responder.owner = owner;
  responder.child = child;
  user::ScopedResponder scoped(responder);
  EXPECT_EQ(MessageBox(child, "Delete?", "Files", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
  // The box was given the child as owner, yet the top-level window above it is the one that gets
  // disabled.
  EXPECT_FALSE(responder.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetFocus(), child);
  ASSERT_EQ(user::Log().size(), 1u);
  EXPECT_EQ(user::Log()[0].owner, child);

  // An owner that was disabled already stays so.
  EnableWindow(owner, FALSE);
  // The same responder answers again and repeats its checks, so the texts must stay the same as in
  // the first call.
  MessageBox(child, "Delete?", "Files", MB_YESNO);
  EXPECT_FALSE(IsWindowEnabled(owner));
  // Destroys the child along with its parent.
  DestroyWindow(owner);
}
