// The Set Tab and Clear Tab dialogs as a user works them: the stops offered, the position typed
// in inches or centimetres, the type and leader chosen, refused positions, and the stop picked
// for clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library/library_state.h"
#include "format/tests/tabs_fixture.h"
#include "format/tabs/tab_stops.h"
#include "kal.h"
#include "kal_dlg.h"

namespace {

using tabs::Stop;

using platform::user::Dialog;
using platform::user::Request;
using platform::user::ScopedResponder;
using platform::user::Script;

// Every test here queues answers in a Script, then makes a call that opens a modal dialog. The
// queued function runs while that call is still waiting, so expectations inside it see the open
// dialog, and those after the call see the result. The cursor stays in the first paragraph unless
// a test moves it; the second paragraph shows that its neighbour was left alone.
class TabDialogs : public tabs::TabsTest {
 protected:
  void SetUp() override { w.Set({"one\x15", "two\x15"}); }

  // The third argument is the flag to change, 0x2, and the second gives its new state. With it on,
  // Set Tab reads and shows centimetres.
  void Metric(bool on) { KALSETFLAGS(h, on ? 1 : 0, 0x2); }
};

// The entries of a list box or combo box.
std::vector<std::string> Entries(HWND control, bool combo) {
  std::vector<std::string> out;
  // List boxes and combo boxes answer different messages, so the flag must match the control's
  // class. An error answer of -1 makes the loop below run zero times.
  const LRESULT count = SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // The text messages take no buffer length, so the buffer must be longer than any entry; the
    // entries here are short numbers such as 1.50.
    char text[64] = {};
    SendMessage(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                reinterpret_cast<LPARAM>(text));
    out.emplace_back(text);
  }
  return out;
}

// The checked one of the four type buttons and of the four leader buttons.
int CheckedOf(const Dialog& d, std::initializer_list<int> ids) {
  // 0 means none is checked. The first checked button stores its id, a second turns that into -1,
  // and a third leaves it at -1. Comparing the answer with one id therefore also proves that no
  // other button of the group is checked.
  int checked = 0;
  for (int id : ids)
    if (d.Checked(id)) checked = checked ? -1 : id;  // -1: more than one
  return checked;
}
int CheckedType(const Dialog& d) {
  return CheckedOf(d, {IDC_TAB_LEFT, IDC_TAB_RIGHT, IDC_TAB_CENTER, IDC_TAB_DECIMAL});
}
int CheckedLeader(const Dialog& d) {
  return CheckedOf(d, {IDC_TAB_NONE, IDC_TAB_DOTS, IDC_TAB_HYPHENS, IDC_TAB_UNDERLINE});
}

bool HasFocus(const Dialog& d, int id) {
  const HWND focus = GetFocus();
  // In a combo box the focus sits in the edit control inside it, so a child counts as well as the
  // control itself.
  return focus == d.Item(id) || IsChild(d.Item(id), focus);
}

// Inches are multiplied by 1440, and centimetres are first divided by 2.54: 1.27 cm is half an
// inch, or 720 twips. 0.7 has no exact binary form, so that case also catches a conversion that
// drops to 1007. 22.75 inches gives 32760, just inside the 32767 an int16_t can hold.
TEST_F(TabDialogs, SetTabReadsTheTypedMeasure) {
  const struct {
    const char* text;
    bool metric;
    int16_t expected;
  } cases[] = {
      {"1.5", false, 2160}, {"2.54", true, 1440}, {" 1 ", false, 1440},
      {"0.7", false, 1008}, {"1.27", true, 720},  {"22.75", false, 32760},
  };
  for (const auto& c : cases) {
    // Stops add up from case to case, so the paragraph is emptied before each one; otherwise the
    // single-element comparison below would fail from the second case on.
    ASSERT_EQ(CLEARALLTABS(h, 0), 1);
    Metric(c.metric);
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_TAB_POSITIONS, c.text);
      d.Press(IDOK);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(SETTAB(h, 0, -1, 1), 1) << c.text;
    EXPECT_EQ(PositionsOf(0), std::vector<int16_t>{c.expected}) << c.text;
    EXPECT_TRUE(PositionsOf(1).empty()) << c.text;
  }
  const auto dialogs = platform::user::LogOf(Request::Dialog);
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs[0].caption, "Set a Tab Position");
  // The dialog's shown mark must be back at 0 once the last call has returned.
  EXPECT_EQ(s->dialogShown, 0);
}

// 0.0001 inch is 0.144 twips, which comes to 0, and 23 inches is 33120, too large for an int16_t.
TEST_F(TabDialogs, SetTabRefusesPositionsNoStopCanHold) {
  // Nothing above 0, and nothing past the largest position a stop holds (22.75 inches).
  for (const char* text : {"0", "", "-1", "abc", "0.0001", "23"}) {
    // Beeps and logged requests pile up across the loop, so both are cleared to let each text be
    // judged by its own single beep.
    platform::windows::ClearBeeps();
    platform::user::ClearLog();
    const int16_t modified = s->modifyCount;
    bool stayed = false, focused = false;
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_TAB_POSITIONS, text);
      d.Press(IDOK);
      // A refused OK leaves the dialog open. Its state has to be noted before the Cancel below,
      // which is what lets the waiting call return.
      stayed = d.IsOpen();
      focused = HasFocus(d, IDC_TAB_POSITIONS);
      d.Press(IDCANCEL);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(KALSETTAB(h, 0, -1, 0, 1), 0) << text;
    EXPECT_TRUE(stayed) << text;
    EXPECT_TRUE(focused) << text;
    EXPECT_EQ(platform::windows::BeepCount(), 1u) << text;
    EXPECT_TRUE(platform::user::LogOf(Request::MessageBox).empty()) << text;
    EXPECT_TRUE(PositionsOf(0).empty()) << text;
    EXPECT_EQ(s->modifyCount, modified) << text;
  }
}

TEST_F(TabDialogs, SetTabCancelledSetsNothing) {
  ASSERT_EQ(SETTAB(h, 0, 720, 0), 1);
  const int16_t modified = s->modifyCount;
  Script script;
  script.Dialog([](Dialog& d) {
    d.SetText(IDC_TAB_POSITIONS, "3");
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  // Any negative position opens the dialog, not just -1.
  EXPECT_EQ(KALSETTAB(h, 0, -5, 0, 1), 0);
  EXPECT_EQ(PositionsOf(0), std::vector<int16_t>{720});
  EXPECT_EQ(s->modifyCount, modified);
  // The two tables are the empty one and {720}; a cancelled 3 inches must not leave a table {720,
  // 4320} behind.
  EXPECT_EQ(s->tabTables.count, 2);
}

// The stored leader is not the button's place in the row: underline, the fourth button, is 4, and
// nothing here gives 3. No case expects type 3 together with leader 2, the pair the caller passes,
// so every case would notice if both passed values were kept.
TEST_F(TabDialogs, TheTypeAndLeaderButtonsReachTheStop) {
  const struct {
    int typeButton, leaderButton;
    int16_t type;
    uint8_t leader;
  } cases[] = {
      {IDC_TAB_LEFT, IDC_TAB_NONE, 0, 0},      {IDC_TAB_RIGHT, IDC_TAB_DOTS, 1, 1},
      {IDC_TAB_CENTER, IDC_TAB_HYPHENS, 2, 2}, {IDC_TAB_DECIMAL, IDC_TAB_UNDERLINE, 3, 4},
      {IDC_TAB_RIGHT, IDC_TAB_NONE, 1, 0},     {IDC_TAB_LEFT, IDC_TAB_UNDERLINE, 0, 4},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(CLEARALLTABS(h, 0), 1);
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_TAB_POSITIONS, "2");
      d.Check(c.typeButton);
      d.Check(c.leaderButton);
      d.Press(IDOK);
    });
    ScopedResponder answer(script);
    // The type and leader the caller passes give way to the dialog's.
    EXPECT_EQ(KALSETTAB(h, 3, -1, 2, 0), 1);
    EXPECT_EQ(StopsOf(0), (std::vector<Stop>{{2880, c.type, c.leader}}))
        << c.typeButton << "/" << c.leaderButton;
  }
}

TEST_F(TabDialogs, SetTabShowsTheParagraphsStops) {
  ASSERT_EQ(KALSETTAB(h, 1, 1440, 1, 0), 1);
  ASSERT_EQ(KALSETTAB(h, 3, 2160, 4, 0), 1);
  const int16_t tabId = kal::LineTabId(s, 0);
  Script script;
  script.Dialog([&](Dialog& d) {
    EXPECT_EQ(d.Text(IDC_TAB_LABEL), "Tab position in Inches");
    EXPECT_EQ(Entries(d.Item(IDC_TAB_POSITIONS), true), (std::vector<std::string>{"1.00", "1.50"}));
    EXPECT_EQ(d.Selected(IDC_TAB_POSITIONS), 0);
    EXPECT_EQ(d.Text(IDC_TAB_POSITIONS), "1.00");
    EXPECT_EQ(CheckedType(d), IDC_TAB_RIGHT);
    EXPECT_EQ(CheckedLeader(d), IDC_TAB_DOTS);
    EXPECT_EQ(s->dialogValue, tabId) << "the table is held while the dialog is open";
    // Another entry shows its stop's type and leader.
    d.Select(IDC_TAB_POSITIONS, 1);
    EXPECT_EQ(CheckedType(d), IDC_TAB_DECIMAL);
    EXPECT_EQ(CheckedLeader(d), IDC_TAB_UNDERLINE);
    d.Select(IDC_TAB_POSITIONS, 0);
    EXPECT_EQ(CheckedType(d), IDC_TAB_RIGHT);
    // OK on the selected entry sets that stop again with the buttons shown.
    d.Select(IDC_TAB_POSITIONS, 1);
    d.Check(IDC_TAB_CENTER);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(SETTAB(h, 0, -1, 1), 1);
  // Picking 1.50 brought up decimal and underline, and only the type was then changed to centred,
  // so leader 4 survives. The position matches the existing stop at 2160, which is replaced
  // instead of doubled.
  EXPECT_EQ(StopsOf(0), (std::vector<Stop>{{1440, 1, 1}, {2160, 2, 4}}));
}

TEST_F(TabDialogs, SetTabWithoutStopsAndInCentimetres) {
  Metric(true);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Text(IDC_TAB_LABEL), "Tab Positions (cm)");
    EXPECT_TRUE(Entries(d.Item(IDC_TAB_POSITIONS), true).empty());
    EXPECT_EQ(CheckedType(d), IDC_TAB_LEFT);
    EXPECT_EQ(CheckedLeader(d), IDC_TAB_NONE);
    d.Press(IDCANCEL);
  });
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d.Item(IDC_TAB_POSITIONS), true), (std::vector<std::string>{"2.54", "5.08"}));
    EXPECT_EQ(d.Text(IDC_TAB_POSITIONS), "2.54");
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(SETTAB(h, 0, -1, 1), 0);
  ASSERT_EQ(SETTAB(h, 0, 1440, 0), 1);
  ASSERT_EQ(SETTAB(h, 0, 2880, 0), 1);
  EXPECT_EQ(SETTAB(h, 0, -1, 1), 0);
  // The two answers are used in order, one before any stop exists and one after. Nothing pending
  // proves that both dialogs really opened.
  EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(TabDialogs, TheSetTabCommandSetsALeftStop) {
  Script script;
  script.Dialog([](Dialog& d) {
    d.SetText(IDC_TAB_POSITIONS, "0.75");
    d.Press(IDOK);
  });
  script.Dialog([](Dialog& d) { d.Press(IDCANCEL); });
  ScopedResponder answer(script);
  // The command answers 1 when a stop was set and 0 when the dialog was cancelled. 0.75 inch is
  // 1080 twips.
  EXPECT_EQ(kal::SetTabCommand(s), 1);
  EXPECT_EQ(StopsOf(0), (std::vector<Stop>{{1080, 0, 0}}));
  EXPECT_EQ(kal::SetTabCommand(s), 0);
  EXPECT_EQ(StopsOf(0).size(), 1u);
}

TEST_F(TabDialogs, SetTabInTheRecordedParagraphStyle) {
  // While style item 0 is being recorded, setting goes to its table and not to the text. The
  // dialog must read from there too, so it offers .50 although the paragraph has no stops.
  s->editStyleItem = 0;
  s->styleEditMode = 1;
  ASSERT_EQ(SETTAB(h, 0, 720, 0), 1);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d.Item(IDC_TAB_POSITIONS), true), (std::vector<std::string>{".50"}));
    d.SetText(IDC_TAB_POSITIONS, "1");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(SETTAB(h, 0, -1, 1), 1);
  const kal::TabTable t = kal::CopyTabTable(s, s->styleItems.items[0].tabId);
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.positions[1], 1440);
  EXPECT_TRUE(PositionsOf(0).empty()) << "the text keeps its stops";
  s->editStyleItem = -1;
  s->styleEditMode = 0;
}

// The base SetUp must run first, because it writes the text whose first paragraph then receives
// the stops. The class has the same name as the function under test, so the tests have to write
// kal::ClearTabDialog; the bare name would mean the class.
class ClearTabDialog : public TabDialogs {
 protected:
  void SetUp() override {
    TabDialogs::SetUp();
    for (int16_t p : {1440, 2160, 2880}) ASSERT_EQ(SETTAB(h, 0, p, 0), 1);
  }
};

TEST_F(ClearTabDialog, ShowsTheStopsInInchesAndClearsThePickedOne) {
  Metric(true);  // the list is in inches all the same
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Clear a Tab Position");
    EXPECT_EQ(Entries(d.Item(IDC_TAB_POSITIONS), false),
              (std::vector<std::string>{"1.00", "1.50", "2.00"}));
    EXPECT_EQ(d.Selected(IDC_TAB_POSITIONS), 0);
    EXPECT_TRUE(HasFocus(d, IDC_TAB_POSITIONS));
    d.Select(IDC_TAB_POSITIONS, 1);
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  const int16_t modified = s->modifyCount;
  EXPECT_EQ(kal::ClearTabDialog(s), 1);
  // Entry 1 is 1.50 inches, or 2160. The other stops lie 720 twips away, so clearing by distance
  // cannot reach them.
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{1440, 2880}));
  EXPECT_EQ(s->modifyCount, modified + 1);
  EXPECT_EQ(platform::user::LogOf(Request::Dialog).size(), 1u);
}

TEST_F(ClearTabDialog, ADoubleClickPicksTheStop) {
  Script script;
  script.Dialog([](Dialog& d) {
    const HWND list = d.Item(IDC_TAB_POSITIONS);
    RECT item{};
    ASSERT_NE(SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    // The item rectangle is in the list's own client coordinates, as the click is. Its middle
    // lands on the third row, 2.00 inches, which is 2880.
    const POINT middle{static_cast<int16_t>((item.left + item.right) / 2),
                       static_cast<int16_t>((item.top + item.bottom) / 2)};
    platform::input::DoubleClick(list, middle);
    // The click takes effect only when the queued input is pumped. No OK is pressed, so the double
    // click alone must both pick the stop and close the dialog.
    platform::input::Pump();
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ClearTabDialog(s), 1);
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{1440, 2160}));
}

TEST_F(ClearTabDialog, CancelOrNoStopClearsNothing) {
  Script script;
  script.Dialog([](Dialog& d) { d.Press(IDCANCEL); });
  script.Dialog([](Dialog& d) {
    EXPECT_TRUE(Entries(d.Item(IDC_TAB_POSITIONS), false).empty());
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  const int16_t modified = s->modifyCount;
  // The answer is 1 even after Cancel, unlike SETTAB's 0, so only the stops and modifyCount tell
  // whether anything was cleared.
  EXPECT_EQ(kal::ClearTabDialog(s), 1);
  EXPECT_EQ(PositionsOf(0), (std::vector<int16_t>{1440, 2160, 2880}));
  EXPECT_EQ(s->modifyCount, modified);
  // A paragraph without stops: an empty list, and OK picks nothing.
  w.At(1, 0);
  EXPECT_EQ(kal::ClearTabDialog(s), 1);
  EXPECT_EQ(s->modifyCount, modified);
  EXPECT_EQ(PositionsOf(0).size(), 3u);
}

// SetUp gave the text its three stops before recording began; the two set here go to the style. OK
// without a choice takes the preselected first entry, .50, leaving 4320.
TEST_F(ClearTabDialog, TheRecordedParagraphStylesStops) {
  s->editStyleItem = 0;
  s->styleEditMode = 1;
  for (int16_t p : {720, 4320}) ASSERT_EQ(SETTAB(h, 0, p, 0), 1);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(Entries(d.Item(IDC_TAB_POSITIONS), false), (std::vector<std::string>{".50", "3.00"}));
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::ClearTabDialog(s), 1);
  const kal::TabTable t = kal::CopyTabTable(s, s->styleItems.items[0].tabId);
  ASSERT_EQ(t.count, 1);
  EXPECT_EQ(t.positions[0], 4320);
  EXPECT_EQ(PositionsOf(0).size(), 3u) << "the text keeps its stops";
  s->editStyleItem = -1;
  s->styleEditMode = 0;
}

TEST(TabDialogExports, FoundByName) {
  typing::Window w{KAL_WORD_WRAP};
  const HINSTANCE lib = kal::Lib().hLibInstance;
  using Fn = void (*)();
  // GetProcAddress answers null for a name that is not exported, so equality checks both that the
  // name exists and that it leads to this very function.
  EXPECT_EQ(GetProcAddress(lib, "SETTABPARAM"),
            reinterpret_cast<FARPROC>(reinterpret_cast<Fn>(&SETTABPARAM)));
  EXPECT_EQ(GetProcAddress(lib, "CLEARTABPARAM"),
            reinterpret_cast<FARPROC>(reinterpret_cast<Fn>(&CLEARTABPARAM)));
}

}  // namespace
