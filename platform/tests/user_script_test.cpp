// The Script responder: one queue per kind of request, answers taken in order, defaults once
// a queue is empty; ScopedResponder; the log of the requests that do not need windows.
#include <gtest/gtest.h>

#include <cstring>

#include "commdlg.h"
#include "scripted/ask.h"
#include "vlplatform/user.h"
#include "windows.h"

namespace user = platform::user;
namespace detail = platform::user::detail;

namespace {

// Checks that a Script answers each kind of request from its own queue, that defaults take over
// when a queue is empty, and that ScopedResponder puts the previous responder back. Menus and
// device modes are asked through the detail functions, while message boxes and colours go through
// the API, colours by way of Choose, which turns the outcome into one value. The current responder
// and the log are shared by the tests, so a script must outlive its scope and the log is cleared
// before entries are counted.
COLORREF Choose(COLORREF start) {
  COLORREF custom[16] = {};
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = start;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  // RGB leaves the top byte zero, so no colour built with it can be mistaken for the cancel value.
  return ChooseColor(&cc) ? cc.rgbResult : 0xFFFFFFFF;  // 0xFFFFFFFF: cancelled
}

}  // namespace

TEST(ScriptTest, EachKindTakesItsOwnAnswersInOrder) {
  user::Script script;
  script.Box(IDNO)
      .Menu(105)
      .Color(RGB(1, 2, 3))
      .Box(IDCANCEL)
      .Color(std::nullopt)
      .Menu(0)
      .DeviceMode([](DEVMODE& dm) {
        dm.dmOrientation = DMORIENT_LANDSCAPE;
        return IDOK;
      })
      .DeviceMode([](DEVMODE& dm) {
        dm.dmOrientation = DMORIENT_PORTRAIT;
        return IDCANCEL;
      });
  // Two answers for each of four kinds.
  EXPECT_EQ(script.Pending(), 8u);
  user::ScopedResponder scoped(script);
  user::ClearLog();

  // The kinds are asked in a different order than they were scripted.
  EXPECT_EQ(Choose(RGB(9, 9, 9)), RGB(1, 2, 3));
  EXPECT_EQ(detail::AskPopupMenu(HMENU{}, HWND{}, 10, 20, TPM_RIGHTBUTTON), 105u);
  EXPECT_EQ(MessageBox(HWND{}, "a", "b", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(MessageBox(HWND{}, "a", "b", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(Choose(RGB(9, 9, 9)), 0xFFFFFFFFu);
  DEVMODE dm{};
  // Starts as portrait, so landscape afterwards shows that the callback's change reached this
  // device mode.
  dm.dmOrientation = DMORIENT_PORTRAIT;
  EXPECT_EQ(detail::AskDeviceMode(HWND{}, "Printer", dm), IDOK);
  EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
  // Cancel leaves the device mode as it was shown.
  EXPECT_EQ(detail::AskDeviceMode(HWND{}, "Printer", dm), IDCANCEL);
  // The second callback set portrait before it returned IDCANCEL, and that change must not come
  // through.
  EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
  // This 0 comes from the queue and means that nothing was chosen. It looks like the default, but
  // Pending falls to 0 only because it was taken.
  EXPECT_EQ(detail::AskPopupMenu(HMENU{}, HWND{}, 0, 0, 0), 0u);
  EXPECT_EQ(script.Pending(), 0u);

  // Every queue is empty now: the defaults answer.
  EXPECT_EQ(MessageBox(HWND{}, "a", "b", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  // With no answer left, the dialog is accepted as it stands and returns the starting colour.
  EXPECT_EQ(Choose(RGB(4, 5, 6)), RGB(4, 5, 6));
  EXPECT_EQ(detail::AskPopupMenu(HMENU{}, HWND{}, 0, 0, 0), 0u);
  EXPECT_EQ(detail::AskDeviceMode(HWND{}, "Printer", dm), IDOK);

  std::vector<user::LogEntry> menus = user::LogOf(user::Request::PopupMenu);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[0].answer, 105);
  EXPECT_EQ(menus[0].x, 10);
  EXPECT_EQ(menus[0].y, 20);
  EXPECT_EQ(menus[0].flags, static_cast<uint32_t>(TPM_RIGHTBUTTON));
  std::vector<user::LogEntry> devModes = user::LogOf(user::Request::DeviceMode);
  ASSERT_EQ(devModes.size(), 3u);
  EXPECT_EQ(devModes[0].text, "Printer");
  EXPECT_EQ(devModes[1].answer, IDCANCEL);
  std::vector<user::LogEntry> colors = user::LogOf(user::Request::ChooseColor);
  ASSERT_EQ(colors.size(), 3u);
  // The chosen colour is kept in data, while answer only tells accepted from cancelled.
  EXPECT_EQ(colors[0].data, static_cast<intptr_t>(RGB(1, 2, 3)));
  EXPECT_EQ(colors[1].answer, FALSE);
  // Four kinds were asked three times each, twice from the script and once by default.
  EXPECT_EQ(user::Log().size(), 12u);
}

TEST(ScriptTest, DeviceModeAnswerOtherThanOkOrCancelIsRefused) {
  user::Script script;
  script.DeviceMode([](DEVMODE& dm) {
    dm.dmCopies = 3;
    // Neither IDOK nor IDCANCEL: the request then counts as accepted, the 3 copies are kept, and
    // the log entry gets a note.
    return IDYES;
  });
  user::ScopedResponder scoped(script);
  user::ClearLog();
  DEVMODE dm{};
  dm.dmCopies = 1;
  EXPECT_EQ(detail::AskDeviceMode(HWND{}, "P", dm), IDOK);
  EXPECT_EQ(dm.dmCopies, 3);
  ASSERT_EQ(user::Log().size(), 1u);
  EXPECT_FALSE(user::Log()[0].note.empty());
}

TEST(ScriptTest, ScopedRespondersNestAndRestore) {
  // The test relies on earlier ones having removed their responder.
  EXPECT_EQ(user::CurrentResponder(), nullptr);
  user::Script outer, inner;
  // Two answers, so that one is left to count after the inner scope has ended.
  outer.Box(IDNO).Box(IDNO);
  inner.Box(IDRETRY);
  {
    user::ScopedResponder a(outer);
    EXPECT_EQ(user::CurrentResponder(), &outer);
    {
      user::ScopedResponder b(inner);
      EXPECT_EQ(MessageBox(HWND{}, "", "", MB_RETRYCANCEL), IDRETRY);
      EXPECT_EQ(MessageBox(HWND{}, "", "", MB_RETRYCANCEL), IDRETRY);  // inner empty: default
    }
    EXPECT_EQ(user::CurrentResponder(), &outer);
    EXPECT_EQ(MessageBox(HWND{}, "", "", MB_YESNO), IDNO);
    // Two minus the one just taken: the request that found inner empty used the default and did
    // not fall through to outer.
    EXPECT_EQ(outer.Pending(), 1u);
  }
  EXPECT_EQ(user::CurrentResponder(), nullptr);
  user::SetResponder(&inner);
  EXPECT_EQ(user::CurrentResponder(), &inner);
  // SetResponder has no scope to undo it, so it must be reset before inner is destroyed at the end
  // of the test.
  user::SetResponder(nullptr);
  EXPECT_EQ(MessageBox(HWND{}, "", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST(ScriptTest, LogOfFiltersAndClearLogEmpties) {
  user::ClearLog();
  MessageBox(HWND{}, "one", "", MB_OK);
  // A request of another kind between the boxes, which the filter must skip while keeping their
  // order.
  WinHelp(HWND{}, "A.HLP", HELP_INDEX, 0);
  MessageBox(HWND{}, "two", "", MB_OK);
  std::vector<user::LogEntry> boxes = user::LogOf(user::Request::MessageBox);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "one");
  EXPECT_EQ(boxes[1].text, "two");
  EXPECT_EQ(user::LogOf(user::Request::Dialog).size(), 0u);
  user::ClearLog();
  EXPECT_TRUE(user::Log().empty());
}
