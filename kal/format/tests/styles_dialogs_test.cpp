// The style dialogs as a user works them: Edit Stylesheet names the style to record, new or
// existing, and refuses names that are empty or taken; Select a Style lists the styles of a
// kind with the current one selected. The Edit Style and Style commands run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "core/library/library_state.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "format/tests/styles_fixture.h"
#include "kal.h"
#include "kal_dlg.h"
#include "vlplatform/input.h"
#include "vlplatform/user.h"

namespace {

using platform::user::Dialog;
using platform::user::Request;
using platform::user::ScopedResponder;
using platform::user::Script;
namespace cmd = kal::command_names;

// Reads the list as the user sees it, in list order. A position here is not a style index, because
// the list holds one kind only. A failed count is LB_ERR, which is negative, so the loop does not
// run and the result is empty.
std::vector<std::string> Entries(const Dialog& d) {
  std::vector<std::string> out;
  const HWND list = d.Item(IDC_STYLE_LIST);
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so the array must hold the longest entry. Style names are
    // cut to 63 characters, which with the terminator fits in 80.
    char text[80] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.emplace_back(text);
  }
  return out;
}

bool Enabled(const Dialog& d, int id) { return IsWindowEnabled(d.Item(id)) != FALSE; }

bool HasFocus(const Dialog& d, int id) {
  const HWND focus = GetFocus();
  // A control made of several windows may hold the focus in a child, so that counts as well.
  return focus == d.Item(id) || IsChild(d.Item(id), focus);
}

// A double-click on a list entry, as the user makes it.
void DoubleClickEntry(const Dialog& d, int entry) {
  const HWND list = d.Item(IDC_STYLE_LIST);
  RECT item{};
  // ASSERT returns from this helper only, not from the test, and requires a void function. The
  // rectangle comes back in the list's client coordinates, which is why the click is aimed at the
  // list.
  ASSERT_NE(SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(entry),
                        reinterpret_cast<LPARAM>(&item)),
            LB_ERR);
  platform::input::DoubleClick(list, {static_cast<int16_t>((item.left + item.right) / 2),
                                      static_cast<int16_t>((item.top + item.bottom) / 2)});
  // Lets the list and the dialog handle the double-click before the script goes on.
  platform::input::Pump();
}

// A test queues one function for each dialog it expects and installs the script with a
// ScopedResponder. It then makes the call that opens the dialog, and the function runs inside that
// call, so what it checks is the dialog before the call returns.
class StyleDialogs : public styles::StylesTest {
 protected:
  void SetUp() override { w.Set({"some text\x15", "more\x15"}); }

  // A new style recorded with nothing changed, through the calls.
  int16_t Make(const char* name, int16_t kind) {
    // Styles get the next index in the order they are made, starting at 2, and the tests rely on
    // those numbers.
    const int16_t index = Begin(name, kind);
    EXPECT_EQ(End(), index);
    return index;
  }
};

TEST_F(StyleDialogs, EditStylesheetOpensOnTheParagraphStyles) {
  ASSERT_EQ(Make("Heading", 2), 2);
  ASSERT_EQ(Make("Quote", 1), 3);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Edit Stylesheet");
    EXPECT_TRUE(d.Checked(IDC_STYLE_PARA));
    EXPECT_FALSE(d.Checked(IDC_STYLE_CHAR));
    // "Quote" is a character style and is left out, although it sits in the same table.
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Normal", "Heading"}));
    EXPECT_EQ(d.Selected(IDC_STYLE_LIST), 0);
    // The call below passes 1 for create, yet the dialog starts on the list with the name field
    // off. Without a name it is the dialog that decides.
    EXPECT_FALSE(Enabled(d, IDC_STYLE_NAME));
    EXPECT_FALSE(Enabled(d, IDC_STYLE_NAME_LABEL));
    EXPECT_TRUE(Enabled(d, IDC_STYLE_LIST));
    // Position 1 in the list is "Heading", style index 2, and the index is what the call answers.
    d.Select(IDC_STYLE_LIST, 1);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(KALEDITSTYLE(h, 1, nullptr, 1, 0, 1), 2);
  // 1 stands for recording a paragraph style and 0 for a character style.
  EXPECT_EQ(s->styleEditMode, 1);
  EXPECT_EQ(StyleCount(), 4);
  EXPECT_EQ(End(), 2);
}

TEST_F(StyleDialogs, WithOnlyTheStandingCharacterStyleANewOneIsNamed) {
  Script script;
  script.Dialog([](Dialog& d) {
    d.Check(IDC_STYLE_CHAR);
    EXPECT_EQ(Entries(d), std::vector<std::string>{"Default Paragraph Font"});
    // Changing the kind checks the box by itself here, since the standing style is the only one of
    // its kind.
    EXPECT_TRUE(d.Checked(IDC_STYLE_CREATE));
    EXPECT_TRUE(Enabled(d, IDC_STYLE_NAME));
    EXPECT_TRUE(Enabled(d, IDC_STYLE_NAME_LABEL));
    EXPECT_FALSE(Enabled(d, IDC_STYLE_LIST));
    EXPECT_FALSE(Enabled(d, IDC_STYLE_LIST_LABEL));
    // The blanks around the name are dropped before it is stored.
    d.SetText(IDC_STYLE_NAME, "  Quote  ");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  // Create is 0 in the call, and still a style is made because the box in the dialog was checked.
  const int16_t quote = KALEDITSTYLE(h, 1, nullptr, 0, 0, 1);
  ASSERT_EQ(quote, 2);
  EXPECT_STREQ(Item(quote).name, "Quote");
  EXPECT_EQ(Item(quote).kind, 1);
  EXPECT_EQ(s->styleEditMode, 0);
  EXPECT_EQ(End(), quote);
}

TEST_F(StyleDialogs, TheCheckBoxSwitchesBetweenNameAndList) {
  // One character style besides the standing one is enough to keep the box from checking itself.
  ASSERT_EQ(Make("Quote", 1), 2);
  Script script;
  script.Dialog([](Dialog& d) {
    d.Check(IDC_STYLE_CHAR);
    // With a character style of its own the list stays usable.
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Default Paragraph Font", "Quote"}));
    EXPECT_FALSE(d.Checked(IDC_STYLE_CREATE));
    EXPECT_TRUE(Enabled(d, IDC_STYLE_LIST));
    d.Check(IDC_STYLE_CREATE);
    EXPECT_TRUE(Enabled(d, IDC_STYLE_NAME));
    EXPECT_FALSE(Enabled(d, IDC_STYLE_LIST));
    d.Check(IDC_STYLE_CREATE, false);
    EXPECT_FALSE(Enabled(d, IDC_STYLE_NAME));
    EXPECT_TRUE(Enabled(d, IDC_STYLE_LIST));
    EXPECT_TRUE(Enabled(d, IDC_STYLE_LIST_LABEL));
    // Back to the paragraph styles: the list again, the name off.
    d.Check(IDC_STYLE_CREATE);
    // Changing the kind also clears the check box's effect, so the list comes back without a
    // second click on it.
    d.Check(IDC_STYLE_PARA);
    EXPECT_EQ(Entries(d), std::vector<std::string>{"Normal"});
    EXPECT_TRUE(Enabled(d, IDC_STYLE_LIST));
    EXPECT_FALSE(Enabled(d, IDC_STYLE_NAME));
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  // Cancelling answers -1 and starts no recording, so there is nothing to end.
  EXPECT_EQ(KALEDITSTYLE(h, 1, nullptr, 0, 0, 1), -1);
  EXPECT_EQ(s->editStyleItem, -1);
}

TEST_F(StyleDialogs, ANewNameMustBeGivenAndFree) {
  const struct {
    // All names share one space, whatever their kind. The last case asks for a paragraph style but
    // meets a character style's name, so the message follows the kind of the style that has it.
    // Case does not count.
    const char* typed;
    bool character;
    int16_t message;
  } cases[] = {
      {"   ", true, kal::kMsgStyleNameWanted},
      {"normal", false, kal::kMsgParaStyleNameInUse},
      {"DEFAULT PARAGRAPH FONT", false, kal::kMsgCharStyleNameInUse},
  };
  for (const auto& c : cases) {
    // The log would otherwise carry the previous case's message box into the count of one below.
    platform::user::ClearLog();
    bool stayed = false, focused = false;
    Script script;
    script.Dialog([&](Dialog& d) {
      if (c.character) d.Check(IDC_STYLE_CHAR);
      d.Check(IDC_STYLE_CREATE);
      d.SetText(IDC_STYLE_NAME, c.typed);
      d.Press(IDOK);
      // Both facts are taken while the dialog is still up, and checked after the call has
      // returned.
      stayed = d.IsOpen();
      focused = HasFocus(d, IDC_STYLE_NAME);
      // A refused name leaves the dialog open, so the script has to close it.
      d.Press(IDCANCEL);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(KALEDITSTYLE(h, 1, nullptr, 0, 0, 1), -1) << c.typed;
    EXPECT_TRUE(stayed) << c.typed;
    EXPECT_TRUE(focused) << c.typed;
    const auto boxes = platform::user::LogOf(Request::MessageBox);
    // An ASSERT, because the next check reads the first entry.
    ASSERT_EQ(boxes.size(), 1u) << c.typed;
    EXPECT_EQ(boxes[0].text, kal::MessageText(c.message)) << c.typed;
    EXPECT_EQ(StyleCount(), 2) << c.typed;
  }
}

TEST_F(StyleDialogs, ANameOnlyAnUnusedItemHasIsFree) {
  // Item 0 is still named "Normal" but no longer counts as in use, so its name is free.
  s->styleItems.items[0].inUse = 0;
  Script script;
  script.Dialog([](Dialog& d) {
    d.Check(IDC_STYLE_CREATE);
    d.SetText(IDC_STYLE_NAME, "Normal");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  const int16_t made = KALEDITSTYLE(h, 1, nullptr, 0, 0, 1);
  // The new style is added at 2. The unused standing slot 0 is not handed out for it.
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty());
  EXPECT_STREQ(Item(2).name, "Normal");
  EXPECT_EQ(End(), 2);
}

TEST_F(StyleDialogs, ADoubleClickOpensTheStyle) {
  ASSERT_EQ(Make("Heading", 2), 2);
  Script script;
  // No button is pressed: the double-click both chooses the entry and closes the dialog.
  script.Dialog([](Dialog& d) { DoubleClickEntry(d, 1); });
  ScopedResponder answer(script);
  EXPECT_EQ(KALEDITSTYLE(h, 1, nullptr, 0, 0, 1), 2);
  EXPECT_EQ(End(), 2);
}

TEST_F(StyleDialogs, SelectAStyleListsTheKindWithTheCurrentOneSelected) {
  const struct {
    int16_t kind;
    std::vector<std::string> entries;
    int selected;
  } cases[] = {
      // A new window: "Default Paragraph Font" only, selected.
      {1, {"Default Paragraph Font"}, 0},
      {2, {"Normal"}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    // -1 is a real answer meaning nothing selected, so -2 shows that the script never ran.
    int selected = -2;
    std::string caption;
    Script script;
    script.Dialog([&](Dialog& d) {
      caption = d.Caption();
      shown = Entries(d);
      selected = d.Selected(IDC_STYLE_LIST);
      d.Press(IDOK);
    });
    ScopedResponder answer(script);
    // Style -1 asks for the dialog instead of naming a style. Pressing OK on the entry already
    // selected applies it and answers 1.
    EXPECT_EQ(c.kind == 1 ? KALSELECTCHARSTYLE(h, -1, 1) : KALSELECTPARASTYLE(h, -1, 1), 1);
    EXPECT_EQ(caption, "Select a Style");
    EXPECT_EQ(shown, c.entries) << c.kind;
    EXPECT_EQ(selected, c.selected) << c.kind;
  }
}

TEST_F(StyleDialogs, TheChosenStyleIsApplied) {
  ASSERT_EQ(Make("Heading", 2), 2);
  ASSERT_EQ(Make("Quote", 1), 3);
  ASSERT_EQ(Make("Code", 2), 4);
  // Unused items are listed too, in table order.
  s->styleItems.items[2].inUse = 0;
  ASSERT_EQ(SELECTKALTEXT(h, 0, 0, 0, 4, 0), 1);
  Script script;
  // The scripts are used in the order they are added, so this one must match the character style
  // call, which comes first.
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Default Paragraph Font", "Quote"}));
    d.Select(IDC_STYLE_LIST, 1);
    d.Press(IDOK);
  });
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Normal", "Heading", "Code"}));
    // The paragraph styles sit at 0, 2 and 4 in the table, so list position 2 is "Code" at index
    // 4.
    DoubleClickEntry(d, 2);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(KALSELECTCHARSTYLE(h, -1, 1), 1);
  EXPECT_EQ(FontAt(0, 1).charStyle, 3);
  EXPECT_EQ(KALSELECTPARASTYLE(h, -1, 1), 1);
  EXPECT_EQ(ParaOf(0).style, 4);
  EXPECT_EQ(ParaOf(1).style, 0);
}

TEST_F(StyleDialogs, SelectAStyleCancelledOrWithNothingChosenAppliesNothing) {
  ASSERT_EQ(Make("Quote", 1), 2);
  // The caret's paragraph has a style the list does not hold: nothing is selected.
  s->styleItems.items[0].kind = 1;
  // Made after item 0 became a character style, which leaves "Heading" as the only paragraph style
  // to list.
  ASSERT_EQ(Make("Heading", 2), 3);
  Script script;
  script.Dialog([](Dialog& d) { d.Press(IDCANCEL); });
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d), std::vector<std::string>{"Heading"});
    EXPECT_EQ(d.Selected(IDC_STYLE_LIST), -1);
    // OK with nothing selected counts as a cancel and answers -1.
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  // Read after the styles are made, since ending a recording counts as a modification too.
  const int16_t modified = Fields().modifyCount;
  EXPECT_EQ(KALSELECTCHARSTYLE(h, -1, 1), -1);
  EXPECT_EQ(KALSELECTPARASTYLE(h, -1, 1), -1);
  EXPECT_EQ(Fields().modifyCount, modified);
  EXPECT_EQ(FontAt(0, 0).charStyle, 1);
  EXPECT_EQ(ParaOf(0).style, 0);
}

TEST_F(StyleDialogs, TheStyleCommandsRunTheDialogs) {
  Script script;
  script.Dialog([](Dialog& d) {
    d.Check(IDC_STYLE_CREATE);
    d.SetText(IDC_STYLE_NAME, "Heading");
    d.Press(IDOK);
  });
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"Normal", "Heading"}));
    d.Select(IDC_STYLE_LIST, 1);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  // For the menu calls 0 means enabled here and not checked below.
  EXPECT_EQ(KALMENUENABLE(h, cmd::kCmdEditStyle), 0);
  EXPECT_EQ(KALMENUSELECT(h, cmd::kCmdEditStyle), 0);
  EXPECT_EQ(KALCOMMAND(h, cmd::kCmdEditStyle), 1);
  // While a style is recorded the two Style commands are grey and Edit Style is checked.
  EXPECT_EQ(KALMENUSELECT(h, cmd::kCmdEditStyle), MF_CHECKED);
  EXPECT_EQ(KALMENUENABLE(h, cmd::kCmdCharStyle), MF_GRAYED);
  EXPECT_EQ(KALMENUENABLE(h, cmd::kCmdParaStyle), MF_GRAYED);
  EXPECT_EQ(PARAINDENTTWIPS(h, 720, 0, 0, 0), 1);
  // The command again ends the recording without a dialog.
  EXPECT_EQ(KALCOMMAND(h, cmd::kCmdEditStyle), 1);
  EXPECT_EQ(KALMENUSELECT(h, cmd::kCmdEditStyle), 0);
  // Only the first use of the command opened a dialog. An extra one would also have used up the
  // script meant for the Style command.
  EXPECT_EQ(platform::user::LogOf(Request::Dialog).size(), 1u);
  EXPECT_EQ(ParaOf(0).left, 0) << "no paragraph has the style yet";

  // The caret's paragraph is still in Normal, which does not check the command. With "Heading"
  // applied it is checked.
  EXPECT_EQ(KALMENUSELECT(h, cmd::kCmdParaStyle), 0);
  EXPECT_EQ(KALCOMMAND(h, cmd::kCmdParaStyle), 1);
  EXPECT_EQ(ParaOf(0).style, 2);
  // The indent recorded earlier reaches the text only now, when the style is applied.
  EXPECT_EQ(ParaOf(0).left, 720);
  EXPECT_EQ(KALMENUSELECT(h, cmd::kCmdParaStyle), MF_CHECKED);
  EXPECT_EQ(KALMENUSELECT(h, cmd::kCmdCharStyle), 0);
  // A read-only window records no style.
  ASSERT_EQ(KALSETREADONLY(h, 1), 0);
  // Recording changes the style sheet and the text that uses it, so the command is grey although
  // nothing is being recorded.
  EXPECT_EQ(KALMENUENABLE(h, cmd::kCmdEditStyle), MF_GRAYED);
}

TEST(StyleDialogExports, FoundByName) {
  typing::Window w{KAL_WORD_WRAP};
  const HINSTANCE lib = kal::Lib().hLibInstance;
  using Fn = void (*)();
  // The exported name must lead to the very function the header declares, so the addresses are
  // compared. The step through the plain function pointer type avoids casting directly between two
  // unrelated signatures.
  EXPECT_EQ(GetProcAddress(lib, "EDITSTYLEPARAM"),
            reinterpret_cast<FARPROC>(reinterpret_cast<Fn>(&EDITSTYLEPARAM)));
  EXPECT_EQ(GetProcAddress(lib, "SELECTSTYLEPARAM"),
            reinterpret_cast<FARPROC>(reinterpret_cast<Fn>(&SELECTSTYLEPARAM)));
}

}  // namespace
