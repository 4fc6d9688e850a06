// ChooseColor and CommDlgExtendedError: the colour the dialog opens on, OK and Cancel, the
// custom colours, and the records it refuses.
#include <gtest/gtest.h>

#include "commdlg.h"
#include "vlplatform/user.h"
#include "windows.h"

namespace user = platform::user;

namespace {

// A valid record together with the array its lpCustColors points into. A copy would still point at
// the first object's array, so each test builds its own in place.
struct ColorRecord {
  COLORREF custom[16] = {};
  CHOOSECOLOR cc{};
  ColorRecord(COLORREF start, DWORD flags) {
    // Sixteen greys from RGB(0, 0, 0) to RGB(240, 240, 240). The first is black, which the Cancel
    // test relies on.
    for (int i = 0; i < 16; ++i) custom[i] = RGB(i * 16, i * 16, i * 16);
    cc.lStructSize = sizeof cc;
    // No window stands behind this value; it is there to be found again as the owner in the log.
    cc.hwndOwner = static_cast<HWND>(0x0222);
    cc.rgbResult = start;
    cc.lpCustColors = custom;
    cc.Flags = flags;
  }
};

// Picks a colour and changes the first custom colour, then answers as told.
struct Picker : user::Responder {
  COLORREF opened = 0;
  BOOL answer = TRUE;
  // Writes its changes even when it is about to answer FALSE, so the Cancel test can check that
  // they do not reach the caller's record.
  std::optional<BOOL> OnChooseColor(CHOOSECOLOR& cc) override {
    opened = cc.rgbResult;
    cc.rgbResult = RGB(10, 20, 30);
    cc.lpCustColors[0] = RGB(1, 1, 1);
    return answer;
  }
};

}  // namespace

TEST(ChooseColorTest, OpensOnTheCallersColourOnlyWithRgbInit) {
  struct Case {
    DWORD flags;
    COLORREF opened;
  };
  const Case cases[] = {
      {CC_RGBINIT, RGB(200, 100, 50)},
      {CC_RGBINIT | CC_FULLOPEN, RGB(200, 100, 50)},
      {CC_PREVENTFULLOPEN, RGB(0, 0, 0)},
      {0, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    user::ClearLog();
    ColorRecord r(RGB(200, 100, 50), c.flags);
    // No answer: OK on the colour shown.
    EXPECT_TRUE(ChooseColor(&r.cc));
    // With nobody answering, the result is the colour the dialog opened on: without CC_RGBINIT the
    // caller's RGB(200, 100, 50) is replaced by black.
    EXPECT_EQ(r.cc.rgbResult, c.opened);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(user::Log().size(), 1u);
    EXPECT_EQ(user::Log()[0].request, user::Request::ChooseColor);
    EXPECT_EQ(user::Log()[0].flags, c.flags);
    EXPECT_EQ(user::Log()[0].owner, static_cast<HWND>(0x0222));
    EXPECT_EQ(user::Log()[0].data, static_cast<intptr_t>(c.opened));
    EXPECT_EQ(user::Log()[0].answer, TRUE);

    // Declared before scoped so that it is destroyed after it. Both end with the round, so the
    // next round's first call again runs with no responder.
    Picker picker;
    user::ScopedResponder scoped(picker);
    ColorRecord s(RGB(200, 100, 50), c.flags);
    EXPECT_TRUE(ChooseColor(&s.cc));
    EXPECT_EQ(picker.opened, c.opened);
    EXPECT_EQ(s.cc.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(s.custom[0], RGB(1, 1, 1));
  }
}

TEST(ChooseColorTest, CancelLeavesTheRecordAndClearsTheError) {
  ColorRecord bad(RGB(1, 2, 3), CC_RGBINIT);
  bad.cc.lpCustColors = nullptr;
  // This refused call leaves an error behind on purpose; the 0 read after the Cancel then proves
  // that the later call cleared it.
  EXPECT_FALSE(ChooseColor(&bad.cc));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));

  Picker picker;
  picker.answer = FALSE;
  user::ScopedResponder scoped(picker);
  ColorRecord r(RGB(1, 2, 3), CC_RGBINIT);
  EXPECT_FALSE(ChooseColor(&r.cc));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The picker wrote RGB(10, 20, 30) and RGB(1, 1, 1) before it answered FALSE, yet the record
  // still holds its starting colour and its black first custom colour.
  EXPECT_EQ(r.cc.rgbResult, RGB(1, 2, 3));
  EXPECT_EQ(r.custom[0], RGB(0, 0, 0));
}

TEST(ChooseColorTest, RefusedRecordsAreNotShown) {
  struct Case {
    const char* what;
    // Breaks one thing in an otherwise valid record, so the error can have no other cause. The
    // lambdas capture nothing, which lets them convert to a plain function pointer.
    void (*spoil)(CHOOSECOLOR&);
    DWORD error;
  };
  const Case cases[] = {
      {"size", [](CHOOSECOLOR& cc) { cc.lStructSize = sizeof cc - 1; }, CDERR_STRUCTSIZE},
      {"custom colours", [](CHOOSECOLOR& cc) { cc.lpCustColors = nullptr; }, CDERR_INITIALIZATION},
      {"hook", [](CHOOSECOLOR& cc) { cc.Flags |= CC_ENABLEHOOK; }, CDERR_NOHOOK},
      {"template module", [](CHOOSECOLOR& cc) { cc.Flags |= CC_ENABLETEMPLATE; },
       CDERR_NOHINSTANCE},
      {"template block", [](CHOOSECOLOR& cc) { cc.Flags |= CC_ENABLETEMPLATEHANDLE; },
       CDERR_NOTEMPLATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user::ClearLog();
    ColorRecord r(RGB(1, 2, 3), CC_RGBINIT);
    c.spoil(r.cc);
    EXPECT_FALSE(ChooseColor(&r.cc));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
    // An empty log shows that the record is checked before any dialog is logged.
    EXPECT_TRUE(user::Log().empty());
  }
  EXPECT_FALSE(ChooseColor(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}
