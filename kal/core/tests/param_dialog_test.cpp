// The control's own dialogs as a procedure sees them: the block handed over at
// initialisation, the end value, the state while a dialog runs, and the input routines that
// check what the user typed.
#include <gtest/gtest.h>

#include <string>

#include "core/library/library_state.h"
#include "core/resources/param_dialog.h"
#include "core/library/report.h"
#include "kal_dlg.h"
#include "testsupport/typing_fixture.h"
#include "core/library/message_codes.h"

namespace {

using platform::user::Request;

// What the test procedure saw, and how it checks OK.
struct Seen {
  // Stays null if WM_INITDIALOG never reached the procedure, so comparing it with the window's
  // state also proves that the message came.
  kal::WindowState* state = nullptr;
  int32_t value = 0;
  int16_t shown = 0;
  int checks = 0;
  int number = -1;  // what GetDlgInt read
};
// The dialog procedure is a plain function with no access to the fixture, so it reports through
// this global. SetUp clears it before each test, and a test that runs several dialogs has to clear
// it again itself.
Seen g_seen;

// Works the "ZoomParam" template: OK ends with the number of the edit when GetDlgInt takes
// it (1 for numbers of 1000 and more), Cancel with -2.
BOOL TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // KeepDialogState has to run here, since WM_INITDIALOG is the message that carries the block
    // in lParam. Later messages get the state back with DialogState.
    g_seen.state = kal::KeepDialogState(dialog, lParam);
    g_seen.value = reinterpret_cast<const kal::DialogParams*>(lParam)->value;
    g_seen.shown = g_seen.state->dialogShown;
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  kal::WindowState* state = kal::DialogState(dialog);
  if (!state) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    ++g_seen.checks;
    uint16_t n = 0;
    // When GetDlgInt refuses the text, EndDialog is not reached and the dialog stays open for
    // another try.
    if (kal::GetDlgInt(dialog, IDC_ZOOM_PERCENT, &n)) {
      g_seen.number = n;
      // The caller holds the end value as int16_t, where 65535 would read as -1, the result of a
      // dialog that could not start. Large numbers therefore end with 1, and the number itself
      // travels in g_seen.number.
      EndDialog(dialog, n < 1000 ? n : 1);
    }
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, -2);
    return TRUE;
  }
  return FALSE;
}

class ParamDialog : public ::testing::Test {
 protected:
  typing::Window w;
  kal::WindowState* s = w.s();
  void SetUp() override { g_seen = Seen{}; }
};

TEST_F(ParamDialog, TheProcedureGetsTheStateAndValueAndTheCallerItsEndValue) {
  platform::user::Script script;
  script.Dialog([](platform::user::Dialog& d) {
    EXPECT_EQ(d.Caption(), "Zoom Parameter");
    d.SetText(IDC_ZOOM_PERCENT, "150");
    d.Press(IDOK);
  });
  platform::user::ScopedResponder answer(script);
  // The script runs inside this call, while the dialog is open. The typed 150 is below 1000, so it
  // comes back unchanged as the end value.
  EXPECT_EQ(kal::RunParamDialog(s, "ZoomParam", TestProc, 77), 150);
  EXPECT_EQ(g_seen.state, s);
  EXPECT_EQ(g_seen.value, 77);
  EXPECT_EQ(g_seen.shown, 1);
  // dialogShown was 1 during initialisation and must be back at 0 once the dialog has ended, with
  // the focus returned to the text window.
  EXPECT_EQ(s->dialogShown, 0);
  EXPECT_EQ(GetFocus(), s->hTextWnd);
  ASSERT_EQ(platform::user::LogOf(Request::Dialog).size(), 1u);
}

TEST_F(ParamDialog, ATemplateTheLibraryLacksEndsWithMinusOne) {
  // -1 stands for a dialog that never ran, and a null state gives the same result. The failed
  // start must leave dialogShown at 0 and the focus on the text window.
  EXPECT_EQ(kal::RunParamDialog(s, "NoSuchParam", TestProc, 0), -1);
  EXPECT_EQ(s->dialogShown, 0);
  EXPECT_EQ(GetFocus(), s->hTextWnd);
  EXPECT_EQ(kal::RunParamDialog(nullptr, "ZoomParam", TestProc, 0), -1);
}

// A text that is no number 0..65535 shows message 80 owned by the dialog, moves the focus to
// the control and keeps the dialog open.
TEST_F(ParamDialog, GetDlgIntRefusesWhatIsNoUnsignedNumber) {
  // 65535 is the largest uint16_t and 65536 the first number past it. Spaces around the digits are
  // accepted, as in " 7 ", but a space between them, as in "1 2", is refused.
  struct Case {
    const char* text;
    bool ok;
    int value;
  } const cases[] = {{"12", true, 12},    {" 7 ", true, 7},  {"65535", true, 65535},
                     {"0", true, 0},      {"abc", false, 0}, {"", false, 0},
                     {"65536", false, 0}, {"-3", false, 0},  {"1 2", false, 0}};
  for (const Case& c : cases) {
    platform::user::ClearLog();
    g_seen = Seen{};
    bool focusedOnEdit = false;
    platform::user::Script script;
    script.Dialog([&](platform::user::Dialog& d) {
      d.SetText(IDC_ZOOM_PERCENT, c.text);
      d.Press(IDOK);
      // An accepted text has already closed the dialog at OK. A refused one leaves it open, so
      // Cancel must end it or RunParamDialog would not return.
      if (d.IsOpen()) {
        focusedOnEdit = GetFocus() == d.Item(IDC_ZOOM_PERCENT);
        d.Press(IDCANCEL);
      }
    });
    platform::user::ScopedResponder answer(script);
    const int16_t result = kal::RunParamDialog(s, "ZoomParam", TestProc, 0);
    const auto boxes = platform::user::LogOf(Request::MessageBox);
    if (c.ok) {
      // The number is compared here and not the end value, because 65535 ends the dialog with 1.
      EXPECT_EQ(g_seen.number, c.value) << c.text;
      EXPECT_TRUE(boxes.empty()) << c.text;
    } else {
      EXPECT_EQ(result, -2) << c.text;
      ASSERT_EQ(boxes.size(), 1u) << c.text;
      EXPECT_EQ(boxes[0].text, kal::MessageText(kal::kMsgValidNumberWanted)) << c.text;
      EXPECT_NE(boxes[0].owner, s->hTextWnd) << c.text;
      EXPECT_TRUE(focusedOnEdit) << c.text;
    }
  }
}

// The script calls GetDlgReal directly on the open dialog, so OK and the procedure's own check
// play no part, and Cancel ends every case. With kind 'R', "xyz" reads as 0 and is accepted
// because 0 lies within 0..22. With kind 'I', "1.5" is refused although it lies within 0..100.
TEST_F(ParamDialog, GetDlgRealChecksItsRangeAndKeepsTheText) {
  struct Case {
    int16_t kind;
    const char* text;
    double min, max;
    bool ok;
    double value;
  } const cases[] = {{'R', "1.25", 0, 22, true, 1.25}, {'R', "xyz", 0, 22, true, 0},
                     {'R', "30", 0, 22, false, 0},     {'R', "-1", 0, 22, false, 0},
                     {'I', "12", 0, 100, true, 12},    {'I', "1.5", 0, 100, false, 0},
                     {'I', "200", 0, 100, false, 0}};
  for (const Case& c : cases) {
    platform::user::ClearLog();
    bool ok = false;
    // No accepted case expects -99, so a result that was never written cannot pass.
    double value = -99;
    std::string scratch;
    platform::user::Script script;
    script.Dialog([&](platform::user::Dialog& d) {
      d.SetText(IDC_ZOOM_PERCENT, c.text);
      ok = kal::GetDlgReal(d.hwnd(), IDC_ZOOM_PERCENT, c.kind, c.min, c.max, &value) == 1;
      // Copied while the dialog is still open, before anything that follows can reuse the
      // library's shared buffer.
      scratch = kal::Lib().scratchText[0];
      d.Press(IDCANCEL);
    });
    platform::user::ScopedResponder answer(script);
    kal::RunParamDialog(s, "ZoomParam", TestProc, 0);
    EXPECT_EQ(ok, c.ok) << c.text;
    const auto boxes = platform::user::LogOf(Request::MessageBox);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
      EXPECT_TRUE(boxes.empty()) << c.text;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.text;
      EXPECT_EQ(boxes[0].text, kal::MessageText(kal::kMsgValidNumberWanted)) << c.text;
      EXPECT_EQ(boxes[0].caption, kal::MessageText(kal::kMsgValueOutOfRange)) << c.text;
    }
    // The typed text is expected in the buffer for refused numbers too, such as "30" and "-1".
    if (c.kind != 'I') {
      EXPECT_EQ(scratch, c.text);
    }
  }
}

// An inch has 1440 twips, so 1.5 inches give 2160, and 2.54 cm, being one inch, give 1440. 0.7 has
// no exact binary form, so a product cut off instead of rounded could give 1007 in place of 1008.
// Text without a number counts as 0.
TEST(DialogMeasures, InchesAndCentimetresBothWays) {
  struct Case {
    const char* text;
    bool metric;
    int32_t twips;
  } const cases[] = {{"1.5", false, 2160}, {"2.54", true, 1440}, {"0.7", false, 1008},
                     {"0", false, 0},      {"abc", false, 0},    {"-0.5", false, -720}};
  for (const Case& c : cases) EXPECT_EQ(kal::MeasureToTwips(c.text, c.metric), c.twips) << c.text;
  char text[32];
  EXPECT_STREQ(kal::MeasureToText(2160, false, text), "1.50");
  EXPECT_STREQ(kal::MeasureToText(1440, true, text), "2.54");
  // Two decimals are written, and the zero before the point is left out for values below one.
  EXPECT_STREQ(kal::MeasureToText(720, false, text), ".50");
}

// The tab is no space to these routines, so it stops the trimming from the right: the space after
// it goes and the one before it stays. The texts are arrays because trimming changes them in
// place.
TEST(DialogTexts, TrimmingRemovesOnlySpaces) {
  char both[] = "  a b \t ";
  kal::TrimString(both);
  EXPECT_STREQ(both, "a b \t");
  char left[] = "  x  ";
  kal::TrimLeft(left);
  EXPECT_STREQ(left, "x  ");
  char right[] = "  x  ";
  kal::TrimRight(right);
  EXPECT_STREQ(right, "  x");
  // With nothing but spaces, trimming must stop at the end of the text and leave it empty.
  char blank[] = "   ";
  kal::TrimString(blank);
  EXPECT_STREQ(blank, "");
}

}  // namespace
