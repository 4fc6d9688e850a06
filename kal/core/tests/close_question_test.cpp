// CLOSEKAL: the save question for a modified document, the notices to the host and their
// receivers, the wait cursor, and a second close of the same handle.
#include "testsupport/create_support.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

using platform::user::ScopedResponder;
using platform::user::Script;

// Every test shares one host window, and w_ names only the control Open made last. A test that
// closes the control itself leaves TearDown nothing but the host to remove. A test that keeps it
// open has it closed here, and then the counts must match those taken at the start, so a leak
// fails the test even when its own checks pass.
class CloseQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the host window is made, so TearDown has to destroy the host before it
    // compares.
    before_ = Count();
    host_ = MakeHost();
    platform::user::ClearLog();
    Heards().clear();
    dir_ = Scratch("close_question");
  }
  void TearDown() override {
    // State is null once the control has closed. For one still open the modification is cleared
    // first, or CLOSEKAL with save 0 would ask its question again during the clean-up.
    if (State(w_)) {
      KALSETMODIFY(w_, 0);
      CLOSEKAL(w_, 0);
    }
    DestroyWindow(host_);
    platform::input::Pump();
    EXPECT_EQ(Count(), before_);
    EXPECT_EQ(kal::Lib().openWindowCount, 0);
  }
  // A window on a text file of the scratch folder, modified when asked.
  void Open(bool modified, uint32_t bits = 0) {
    // The file is written afresh on each call, so a loop starts every round from "old". The call
    // also overwrites w_, so the earlier window must be closed by then or TearDown can no longer
    // reach it.
    path_ = dir_ + "/NOTE.TXT";
    WriteFileText(path_, "old\r\n");
    CreateArgs a = Args(host_, bits);
    a.inputType = 'F';
    lstrcpyn(a.fileName, path_.c_str(), sizeof a.fileName);
    w_ = CREATEKALWINDOW(&a);
    ASSERT_NE(w_, HWND{});
    if (modified) {
      SetDocument(w_, {"new"});
      ASSERT_NE(State(w_)->modifyCount, 0);
    }
    // Notices and boxes from creating and filling the window are dropped here, so later checks see
    // only what the close brings.
    Heards().clear();
    platform::user::ClearLog();
  }
  // Keeps the order of arrival, so comparing the whole vector checks the sequence and also that no
  // further notice came.
  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const Heard& h : Heards()) out.push_back(h.message);
    return out;
  }
  Live before_;
  HWND host_{};
  HWND w_{};
  std::string dir_, path_;
};

TEST_F(CloseQuestion, AnUnmodifiedDocumentClosesWithoutAQuestion) {
  for (int16_t save : {0, 1}) {
    Open(false);
    EXPECT_EQ(CLOSEKAL(w_, save), 1);
    EXPECT_FALSE(IsWindow(w_));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Messages(), std::vector<UINT>{KAL_NOTIFY_CLOSING});
    EXPECT_EQ(Heards()[0].to, host_);
    // The window is gone by now; only the number of its handle is compared.
    EXPECT_EQ(Heards()[0].wParam, HandleValue(w_));
    EXPECT_EQ(FileText(path_), "old\r\n");
  }
}

TEST_F(CloseQuestion, AModifiedReadOnlyDocumentClosesWithoutAQuestion) {
  Open(true, KAL_READ_ONLY);
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  EXPECT_TRUE(Boxes().empty());
  // The window holds "new" while the file still holds "old", so the edit was discarded and not
  // saved.
  EXPECT_EQ(FileText(path_), "old\r\n");
}

TEST_F(CloseQuestion, CancelKeepsTheWindowAndSendsNothing) {
  Open(true);
  Script script;
  script.Box(IDCANCEL);
  // Must stay in scope while CLOSEKAL runs, since the box is answered inside that call.
  ScopedResponder answer(script);
  EXPECT_EQ(CLOSEKAL(w_, 0), 0);
  EXPECT_TRUE(IsWindow(w_));
  ASSERT_NE(State(w_), nullptr);
  EXPECT_NE(State(w_)->modifyCount, 0);
  EXPECT_TRUE(Heards().empty());
  auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File Modified. Do You Wish to Save the Modifications?");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(boxes[0].owner, w_);
  // The mask keeps only the button set, so icon or default-button bits do not matter here.
  EXPECT_EQ(boxes[0].flags & MB_TYPEMASK, static_cast<uint32_t>(MB_YESNOCANCEL));
  // The window still closes afterwards.
  KALSETMODIFY(w_, 0);
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
}

TEST_F(CloseQuestion, NoTellsTheParentAndThenCloses) {
  Open(true);
  Script script;
  script.Box(IDNO);
  ScopedResponder answer(script);
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  EXPECT_FALSE(IsWindow(w_));
  EXPECT_EQ(Messages(), (std::vector<UINT>{KAL_NOTIFY_SAVE_DECLINED, KAL_NOTIFY_CLOSING}));
  EXPECT_EQ(Heards()[0].to, host_);
  EXPECT_EQ(FileText(path_), "old\r\n");
}

TEST_F(CloseQuestion, YesSavesAndCloses) {
  Open(true);
  Script script;
  script.Box(IDYES);
  ScopedResponder answer(script);
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  EXPECT_FALSE(IsWindow(w_));
  EXPECT_EQ(Messages(), std::vector<UINT>{KAL_NOTIFY_CLOSING});
  EXPECT_EQ(FileText(path_), "new\r\n");
  // The save keeps the previous contents beside the file, under the same name with the extension
  // BU.
  EXPECT_EQ(FileText(dir_ + "/NOTE.BU"), "old\r\n");
}

TEST_F(CloseQuestion, SaveSetSavesWithoutAsking) {
  Open(true);
  EXPECT_EQ(CLOSEKAL(w_, 1), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FileText(path_), "new\r\n");
}

// A save that fails keeps the window open and modified, and the host hears nothing.
TEST_F(CloseQuestion, AFailedSaveKeepsTheWindow) {
  Open(true);
  State(w_)->outputFormat = 3;  // RTF: not written yet
  KALSETFLAGS(w_, 1, 0x4);
  EXPECT_EQ(CLOSEKAL(w_, 1), 0);
  EXPECT_TRUE(IsWindow(w_));
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgSaveIncomplete);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalSave");
  Script script;
  script.Box(IDYES);
  ScopedResponder answer(script);
  // With save 0 the same failing save is reached through the question: a Yes is no promise that
  // the window closes.
  EXPECT_EQ(CLOSEKAL(w_, 0), 0);
  EXPECT_TRUE(IsWindow(w_));
  EXPECT_TRUE(Heards().empty());
  EXPECT_EQ(FileText(path_), "old\r\n");
}

TEST_F(CloseQuestion, TheClosingNoticeGoesToTheCallbacksFirst) {
  struct Case {
    bool message, vbx;
    WPARAM mark;  // who heard it
  };
  // With both callbacks set the mark is 0x8000, so the message callback wins; 0x4000 appears only
  // when the vbx callback stands alone.
  const Case cases[] = {{true, true, 0x8000}, {false, true, 0x4000}, {true, false, 0x8000}};
  for (const Case& c : cases) {
    Open(true);
    kal::WindowState* s = State(w_);
    if (c.message) s->msgCallback = MessageCallback;
    if (c.vbx) s->vbxCallback = VbxCallback;
    Script script;
    script.Box(IDNO);
    ScopedResponder answer(script);
    EXPECT_EQ(CLOSEKAL(w_, 0), 1);
    // Two notices in all: with both callbacks set, the second one does not hear the closing as
    // well. It also guards the indexing below.
    ASSERT_EQ(Heards().size(), 2u);
    // The save notice goes to the parent only.
    EXPECT_EQ(Heards()[0].message, KAL_NOTIFY_SAVE_DECLINED);
    EXPECT_EQ(Heards()[0].to, host_);
    EXPECT_EQ(Heards()[1].message, KAL_NOTIFY_CLOSING);
    // With a callback set the notice is recorded for the control itself; without one it went to
    // host_.
    EXPECT_EQ(Heards()[1].to, w_);
    EXPECT_EQ(Heards()[1].wParam, HandleValue(w_) | c.mark);
  }
}

// The host that hears the notice still finds the window whole, and a close it starts from
// there is refused: the close under way finishes.
HWND g_closing{};
// Starts at -1, so a 0 afterwards proves that the callback ran and its close was refused.
int16_t g_nestedAnswer = -1;
std::string g_textSeen;
// Runs inside the outer CLOSEKAL, reading the text before it tries the nested close. Its results
// go to globals because a plain callback has no access to the fixture.
LRESULT CloseAgain(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == KAL_NOTIFY_CLOSING) {
    g_textSeen = LineText(hwnd, 0);
    g_nestedAnswer = CLOSEKAL(g_closing, 0);
  }
  return 0;
}

TEST_F(CloseQuestion, TheNoticeFindsTheWindowWholeAndANestedCloseIsRefused) {
  Open(false);
  g_closing = w_;
  State(w_)->msgCallback = CloseAgain;
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  EXPECT_EQ(g_textSeen, "old");
  EXPECT_EQ(g_nestedAnswer, 0);
  EXPECT_FALSE(IsWindow(w_));
}

TEST_F(CloseQuestion, ASecondCloseOfTheSameHandleAnswersZero) {
  Open(false);
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  KALRESETLASTMESSAGE();
  EXPECT_EQ(CLOSEKAL(w_, 0), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgInvalidWindowHandle);
  // Still the single notice of the first close: the refused one sends none.
  EXPECT_EQ(Messages(), std::vector<UINT>{KAL_NOTIFY_CLOSING});
}

TEST_F(CloseQuestion, TheWaitCursorShowsUnlessFlag0x200) {
  // A known cursor to start from, so the check after the close shows that it was put back.
  SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
  Open(false);
  CursorAtChildDestroy().clear();
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  EXPECT_EQ(CursorAtChildDestroy(), "IDC_WAIT");
  EXPECT_EQ(platform::ui::CurrentCursorName(), "IDC_ARROW");

  Open(false);
  KALSETFLAGS(w_, 1, 0x200);
  CursorAtChildDestroy().clear();
  EXPECT_EQ(CLOSEKAL(w_, 0), 1);
  EXPECT_EQ(CursorAtChildDestroy(), "IDC_ARROW");
}

// Destroying the window closes the control as well, saving without asking.
TEST_F(CloseQuestion, DestroyingTheWindowClosesTheControl) {
  Open(true);
  EXPECT_TRUE(DestroyWindow(w_));
  EXPECT_EQ(State(w_), nullptr);
  // CLOSEKAL with save 0 would have asked here; destroying takes the path of save 1.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FileText(path_), "new\r\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{KAL_NOTIFY_CLOSING});
}

// A destroyed window goes even when its document cannot be saved: its state goes with it.
TEST_F(CloseQuestion, DestroyingTheWindowClosesItEvenWhenTheSaveFails) {
  Open(true);
  State(w_)->outputFormat = 3;  // RTF: not written yet
  KALSETFLAGS(w_, 1, 0x4);
  // Unlike CLOSEKAL, which answers 0 and keeps the window, this cannot be held back by a failed
  // save. The edit is lost and the file stays "old".
  EXPECT_TRUE(DestroyWindow(w_));
  EXPECT_EQ(State(w_), nullptr);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgSaveIncomplete);
  EXPECT_EQ(kal::Lib().openWindowCount, 0);
  EXPECT_EQ(FileText(path_), "old\r\n");
}

}  // namespace
