// The Paragraph Box and Paragraph Spacing dialogs as a user works them: what they show for
// one paragraph, for a selection over different paragraphs and for a recorded style, the
// boxes' click rule, the checks of typed numbers, and what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include "core/dispatch/command_ids.h"
#include <string>
#include <vector>

#include "core/library/library_state.h"
#include "testsupport/typing_fixture.h"
#include "format/parafmt/para_format.h"
#include "kal.h"
#include "kal_dlg.h"
#include "vlplatform/faults.h"
#include "vlplatform/user.h"

using namespace kal::command_names;

namespace {

using platform::user::Dialog;
using platform::user::Request;
using platform::user::ScopedResponder;
using platform::user::Script;

// Together these six boxes cover the flag bits 0x03F0: top 0x0010, bottom 0x0020, left 0x0040,
// right 0x0080, double 0x0100, thick 0x0200. The tests mask with 0x03F0 to look at the box
// settings alone.
constexpr int kBoxes[] = {IDC_PARABOX_TOP,   IDC_PARABOX_BOTTOM, IDC_PARABOX_LEFT,
                          IDC_PARABOX_RIGHT, IDC_PARABOX_DOUBLE, IDC_PARABOX_THICK};

// What a dialog may change in a paragraph, read back through KALGETPARAINFO. The start values are
// not ones these tests expect, so a field the call leaves unfilled shows up. The defaulted
// comparison covers every field, which lets a single EXPECT_EQ prove that a paragraph was left
// alone.
struct Format {
  int16_t left = -1, shading = -1, before = -1, after = -1, spacing = -1;
  uint16_t flags = 0xEEEE;
  bool operator==(const Format&) const = default;
};

// Gives the raw button state, because the mixed state BST_INDETERMINATE has to be told apart from
// both checked and clear.
LRESULT CheckOf(const Dialog& d, int id) { return SendMessage(d.Item(id), BM_GETCHECK, 0, 0); }

// One mouse click on a control, as the user gives it (the box changes state, then notifies).
void Click(const Dialog& d, int id) {
  HWND box = d.Item(id);
  RECT r{};
  GetClientRect(box, &r);
  // Mouse messages carry client coordinates, so the middle of the client rectangle is sure to hit
  // the control. A button acts on the release, and only if that also falls inside it, hence the
  // same point for both messages.
  const LPARAM at = MAKELPARAM(static_cast<uint16_t>((r.left + r.right) / 2),
                               static_cast<uint16_t>((r.top + r.bottom) / 2));
  SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(box, WM_LBUTTONUP, 0, at);
}

// Runs the dialogs against a real window holding three paragraphs. Script handlers play the user
// while a dialog is open; the checks afterwards read the window state and the paragraph formats.
class ParaDialogs : public ::testing::Test {
 protected:
  // Must stay declared before s and h, which are initialized from it. Word wrap is needed because
  // the paragraph calls refuse to work without it.
  typing::Window w{KAL_WORD_WRAP};
  kal::WindowState* s = w.s();
  HWND h = w.hwnd();

  void SetUp() override {
    w.Set({"one\x15", "two\x15", "three\x15"});
    // Message boxes and dialogs are counted from this log, so it has to start empty for each test.
    platform::user::ClearLog();
  }

  // Reads the format of a zero-based line; outputs the tests do not need are passed as null. A
  // failed call is reported but does not stop the test, and the start values come back.
  Format Of(int32_t line) const {
    Format f;
    EXPECT_EQ(KALGETPARAINFO(h, line, &f.left, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &f.shading, nullptr, &f.before, &f.after, &f.spacing, &f.flags),
              1);
    return f;
  }
  // A character block from the start of line `from` into line `to`.
  void Select(int32_t from, int32_t to) {
    s->blockMode = 2;
    s->blockBeginLine = from;
    s->blockBeginCol = 0;
    s->blockEndLine = to;
    // The end column must be past 0: a character block that ends at the start of a line does not
    // take that line's paragraph.
    s->blockEndCol = 2;
  }
  // Gives the first two paragraphs different formats.
  void TwoFormats() {
    w.At(0, 0);
    ASSERT_EQ(SETKALPARAFMT(h, 0x0010, 1, 0), 1);
    // Paragraph 0 ends up with a top border, shading 2000 and 100 twips before it; paragraph 1
    // gets only shading 5000. The spacing call comes after the border, replacing the 60 twips the
    // border brings.
    ASSERT_EQ(KALSETPARASHADING(h, 2000, 0), 1);
    ASSERT_EQ(KALSETPARASPACING(h, 100, 0, 0, 0), 1);
    w.At(1, 0);
    ASSERT_EQ(KALSETPARASHADING(h, 5000, 0), 1);
    // The calls above act on the cursor's paragraph, so the cursor is put back on the first one
    // for the test that follows.
    w.At(0, 0);
  }
  // From here on, paragraph changes go to style item 0 and not to the text. The returned reference
  // points into the window's own style table.
  kal::StyleItem& RecordNormalStyle() {
    s->editStyleItem = 0;
    s->styleEditMode = 1;
    return s->styleItems.items[0];
  }
  size_t Boxes(const std::string& text) const {
    size_t n = 0;
    for (const auto& b : platform::user::LogOf(Request::MessageBox)) n += b.text == text;
    return n;
  }
};

TEST_F(ParaDialogs, BoxOverOneParagraphShowsItsBordersAndAppliesTopAndShading) {
  ASSERT_EQ(SETKALPARAFMT(h, 0x0100, 1, 0), 1);  // double frame lines
  // Shading is kept in hundredths of a percent and shown in whole percent with the fraction
  // dropped: 2550 / 100 gives "25".
  ASSERT_EQ(KALSETPARASHADING(h, 2550, 0), 1);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Paragraph Box Parameters");
    for (int id : kBoxes)
      EXPECT_EQ(CheckOf(d, id), id == IDC_PARABOX_DOUBLE ? BST_CHECKED : BST_UNCHECKED) << id;
    EXPECT_EQ(d.Text(IDC_PARABOX_SHADING), "25");
    d.Check(IDC_PARABOX_TOP);
    // The blanks around the number are dropped before it is read, as the "30" in the scratch text
    // shows below.
    d.SetText(IDC_PARABOX_SHADING, "  30 ");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaBoxDialog(s), 1);
  EXPECT_EQ(s->dialogValue, 1) << "uniform";
  // Over one format every box is decided, so each bit lands in one of the two masks: top and
  // double make 0x0110, the other four 0x0020 + 0x0040 + 0x0080 + 0x0200 = 0x02E0.
  EXPECT_EQ(s->dialogSetFlags, 0x0110);
  EXPECT_EQ(s->dialogClearFlags, 0x02E0);
  EXPECT_STREQ(kal::Lib().scratchText[0], "30");
  const Format f = Of(0);
  EXPECT_EQ(f.flags & 0x03F0, 0x0110);
  EXPECT_EQ(f.shading, 3000);
  EXPECT_EQ(f.before, 60) << "a top border brings its space";
  EXPECT_EQ(Of(1).flags & 0x03F0, 0) << "other paragraphs stay";
  EXPECT_EQ(Of(1).shading, 0);
}

TEST_F(ParaDialogs, BoxOverDifferentParagraphsOpensMixedAndOkChangesNothing) {
  TwoFormats();
  const Format first = Of(0), second = Of(1);
  Select(0, 1);
  Script script;
  script.Dialog([](Dialog& d) {
    for (int id : kBoxes) EXPECT_EQ(CheckOf(d, id), BST_INDETERMINATE) << id;
    EXPECT_EQ(d.Text(IDC_PARABOX_SHADING), "");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaBoxDialog(s), 1);
  EXPECT_EQ(s->dialogValue, 0);
  EXPECT_EQ(s->dialogSetFlags, 0);
  // A box left in the mixed state goes into neither mask, and an empty shading text leaves each
  // paragraph's own shading, here 2000 and 5000.
  EXPECT_EQ(s->dialogClearFlags, 0);
  EXPECT_EQ(Of(0), first);
  EXPECT_EQ(Of(1), second);
}

TEST_F(ParaDialogs, BoxClickRuleSkipsTheMixedStateOnlyOverOneFormat) {
  // Over one format: a checked box goes straight to clear.
  ASSERT_EQ(SETKALPARAFMT(h, 0x0040, 1, 0), 1);
  // The left border has moved the text edge by 60 twips; the test expects OK to take this back
  // along with the border.
  ASSERT_EQ(Of(0).left, 60);
  Script script;
  script.Dialog([](Dialog& d) {
    ASSERT_EQ(CheckOf(d, IDC_PARABOX_LEFT), BST_CHECKED);
    Click(d, IDC_PARABOX_LEFT);
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_LEFT), BST_UNCHECKED);
    Click(d, IDC_PARABOX_LEFT);
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_LEFT), BST_CHECKED);
    // The third click leaves the box clear again, so OK has a left border to remove.
    Click(d, IDC_PARABOX_LEFT);
    d.Check(IDC_PARABOX_RIGHT);
    d.Press(IDOK);
  });
  // Over different formats the third state stays in the cycle.
  script.Dialog([](Dialog& d) {
    Click(d, IDC_PARABOX_BOTTOM);
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_BOTTOM), BST_UNCHECKED);
    Click(d, IDC_PARABOX_BOTTOM);
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_BOTTOM), BST_CHECKED);
    // Back to mixed after a full round, so the bottom border is left undecided when OK is pressed.
    Click(d, IDC_PARABOX_BOTTOM);
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_BOTTOM), BST_INDETERMINATE);
    d.Check(IDC_PARABOX_THICK);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaBoxDialog(s), 1);
  Format f = Of(0);
  EXPECT_EQ(f.flags & 0x03F0, 0x0080) << "right on, left off in one OK";
  EXPECT_EQ(f.left, 0) << "the left border's indent goes with it";

  Select(0, 1);
  EXPECT_EQ(kal::ParaBoxDialog(s), 1);
  // Only the thick box was decided. Paragraph 0 keeps its right border, 0x0080 | 0x0200 = 0x0280,
  // while paragraph 1 gets 0x0200 alone.
  EXPECT_EQ(s->dialogSetFlags, 0x0200);
  EXPECT_EQ(s->dialogClearFlags, 0);
  EXPECT_EQ(Of(0).flags & 0x03F0, 0x0280);
  EXPECT_EQ(Of(1).flags & 0x03F0, 0x0200);
}

TEST_F(ParaDialogs, BoxShadingTextIsLimitedToPercent) {
  const struct {
    const char* text;
    int16_t shading;
  } cases[] = {{"150", 10000}, {"-5", 0}, {"7", 700}, {"0", 0}};
  for (const auto& c : cases) {
    // A start value that matches none of the expected results, so a dialog that applied nothing
    // would fail in every row, "0" included.
    ASSERT_EQ(KALSETPARASHADING(h, 1234, 0), 1);
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_PARABOX_SHADING, c.text);
      d.Press(IDOK);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(kal::ParaBoxDialog(s), 1);
    EXPECT_EQ(Of(0).shading, c.shading) << c.text;
  }
}

TEST_F(ParaDialogs, CancelChangesNothing) {
  TwoFormats();
  const Format before = Of(0);
  Script script;
  script.Dialog([](Dialog& d) {
    d.Check(IDC_PARABOX_BOTTOM);
    d.SetText(IDC_PARABOX_SHADING, "90");
    d.Press(IDCANCEL);
  });
  script.Dialog([](Dialog& d) {
    d.SetText(IDC_PARASPACE_BEFORE, "30");
    d.Check(IDC_PARASPACE_EXACTLY);
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaBoxDialog(s), 0);
  EXPECT_EQ(Of(0), before);
  EXPECT_EQ(kal::ParaSpaceDialog(s), 0);
  EXPECT_EQ(Of(0), before);
  // Both dialogs really opened. The zero results alone would not prove it, since a dialog that
  // cannot be shown returns 0 as well.
  EXPECT_EQ(platform::user::LogOf(Request::Dialog).size(), 2u);
}

TEST_F(ParaDialogs, SpacingShowsPointsAndExactlyTwelveGivesMinus240) {
  // Spacing is kept in twips, 20 to the point: 240 shows as 12 and 100 as 5. A negative line
  // spacing means "exactly", so -250 shows as 12 with the box checked, the half point dropped.
  ASSERT_EQ(KALSETPARASPACING(h, 240, 100, -250, 0), 1);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Paragraph Spacing Parameters");
    EXPECT_EQ(d.Text(IDC_PARASPACE_BEFORE), "12");
    EXPECT_EQ(d.Text(IDC_PARASPACE_AFTER), "5");
    EXPECT_EQ(d.Text(IDC_PARASPACE_LINES), "12");
    EXPECT_TRUE(d.Checked(IDC_PARASPACE_EXACTLY));
    d.SetText(IDC_PARASPACE_AFTER, "6");
    d.Press(IDOK);
  });
  script.Dialog([](Dialog& d) {
    EXPECT_FALSE(d.Checked(IDC_PARASPACE_EXACTLY)) << "at least";
    EXPECT_EQ(d.Text(IDC_PARASPACE_LINES), "14");
    d.Check(IDC_PARASPACE_EXACTLY);
    d.SetText(IDC_PARASPACE_LINES, "12");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaSpaceDialog(s), 1);
  EXPECT_EQ(s->dialogValue3, -12);
  Format f = Of(0);
  EXPECT_EQ(f.before, 240);
  EXPECT_EQ(f.after, 120);
  // The lines field was not touched, yet -250 became -240: OK writes back what the field showed,
  // -12 * 20.
  EXPECT_EQ(f.spacing, -240);
  ASSERT_EQ(KALSETPARASPACING(h, 0, 0, 280, 0), 1);
  EXPECT_EQ(kal::ParaSpaceDialog(s), 1);
  f = Of(0);
  EXPECT_EQ(f.spacing, -240);
  EXPECT_EQ(f.before, 0);
}

TEST_F(ParaDialogs, SpacingOverDifferentParagraphsOpensEmptyAndWantsNumbers) {
  TwoFormats();
  const Format first = Of(0), second = Of(1);
  Select(0, 1);
  Script script;
  script.Dialog([&](Dialog& d) {
    for (int id : {IDC_PARASPACE_BEFORE, IDC_PARASPACE_AFTER, IDC_PARASPACE_LINES})
      EXPECT_EQ(d.Text(id), "") << id;
    // An empty field is not a number, so OK is refused: a message appears, the dialog stays open
    // and the focus goes to the field at fault.
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(GetFocus(), d.Item(IDC_PARASPACE_BEFORE));
    d.SetText(IDC_PARASPACE_BEFORE, "3");
    // With a valid first field the check moves on, so this time the focus must land on the second
    // one.
    d.SetText(IDC_PARASPACE_AFTER, "x");
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(GetFocus(), d.Item(IDC_PARASPACE_AFTER));
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaSpaceDialog(s), 0);
  EXPECT_EQ(Boxes("Must Enter a Valid Number"), 2u);
  EXPECT_EQ(Of(0), first);
  EXPECT_EQ(Of(1), second);
}

TEST_F(ParaDialogs, SpacingBeyondTheLimitsTakesTheLimits) {
  const struct {
    const char* before;
    const char* lines;
    bool exactly;
    int16_t wantBefore, wantSpacing;
  } cases[] = {{"300", "200", true, 5000, -2000},
               {"40000", "65535", false, 5000, 2000},
               {"250", "100", false, 5000, 2000},
               {"1", "0", true, 20, 0}};
  for (const auto& c : cases) {
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_PARASPACE_BEFORE, c.before);
      d.SetText(IDC_PARASPACE_AFTER, "0");
      d.SetText(IDC_PARASPACE_LINES, c.lines);
      // The state is set both ways because the dialog opens with what the previous row left: after
      // -2000 the box is already checked and the second row has to clear it.
      d.Check(IDC_PARASPACE_EXACTLY, c.exactly);
      d.Press(IDOK);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(kal::ParaSpaceDialog(s), 1);
    const Format f = Of(0);
    EXPECT_EQ(f.before, c.wantBefore) << c.before;
    EXPECT_EQ(f.spacing, c.wantSpacing) << c.lines;
  }
}

TEST_F(ParaDialogs, ARecordedStyleIsShownAndChangedInsteadOfTheText) {
  TwoFormats();
  const Format first = Of(0);
  // This selection spans two formats and would open the dialogs mixed; the recorded style must win
  // over it.
  Select(0, 1);
  kal::StyleItem& style = RecordNormalStyle();
  style.paraFlags = 0x0020;
  style.shading = 1500;
  style.spaceBefore = 0;
  style.spaceAfter = 60;
  style.lineSpacing = -300;
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_BOTTOM), BST_CHECKED) << "the style is one format";
    EXPECT_EQ(CheckOf(d, IDC_PARABOX_TOP), BST_UNCHECKED);
    EXPECT_EQ(d.Text(IDC_PARABOX_SHADING), "15");
    d.Check(IDC_PARABOX_TOP);
    d.Press(IDOK);
  });
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Text(IDC_PARASPACE_BEFORE), "3") << "the top border's space";
    EXPECT_EQ(d.Text(IDC_PARASPACE_AFTER), "3");
    EXPECT_EQ(d.Text(IDC_PARASPACE_LINES), "15");
    EXPECT_TRUE(d.Checked(IDC_PARASPACE_EXACTLY));
    // The box stays checked, so 10 points are stored as -200. The untouched 3 points before go
    // back as 60.
    d.SetText(IDC_PARASPACE_LINES, "10");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ParaBoxDialog(s), 1);
  EXPECT_EQ(style.paraFlags & 0x03F0, 0x0030);
  EXPECT_EQ(style.shading, 1500);
  EXPECT_EQ(kal::ParaSpaceDialog(s), 1);
  EXPECT_EQ(style.lineSpacing, -200);
  EXPECT_EQ(style.spaceBefore, 60);
  EXPECT_EQ(Of(0), first) << "the text keeps its format";
}

TEST_F(ParaDialogs, TheMenuCommandsRunTheDialogs) {
  Script script;
  script.Dialog([](Dialog& d) {
    d.Check(IDC_PARABOX_BOTTOM);
    d.Press(IDOK);
  });
  script.Dialog([](Dialog& d) {
    d.SetText(IDC_PARASPACE_LINES, "12");
    d.Check(IDC_PARASPACE_EXACTLY);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  w.Command(kCmdBorderShading);  // Border and Shading...
  w.Command(kCmdParaSpacing);    // Paragraph Spacing...
  // Each command has used up one handler, so both dialogs were opened, in this order.
  EXPECT_EQ(script.Pending(), 0u);
  const Format f = Of(0);
  EXPECT_EQ(f.flags & 0x03F0, 0x0020);
  // The bottom border raised this to 40 twips. The spacing dialog then carried it through
  // unchanged, as 2 points.
  EXPECT_EQ(f.after, 40);
  EXPECT_EQ(f.spacing, -240);
}

TEST_F(ParaDialogs, ADialogThatCannotBeShownCountsAsCancel) {
  const Format before = Of(0);
  platform::faults::FailAlways(platform::faults::Fault::CreateWindow);
  const int16_t box = kal::ParaBoxDialog(s);
  const int16_t space = kal::ParaSpaceDialog(s);
  // Cleared before the results are checked, so window creation works again by the time anything is
  // reported or torn down.
  platform::faults::Clear(platform::faults::Fault::CreateWindow);
  EXPECT_EQ(box, 0);
  EXPECT_EQ(space, 0);
  EXPECT_EQ(Of(0), before);
}

}  // namespace
