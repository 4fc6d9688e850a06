// The Fonts and Zoom dialogs as a user works them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/library/report.h"
#include "format/tests/charfmt_fixture.h"
#include "format/charfmt/char_format.h"
#include "kal_dlg.h"
#include "vlplatform/user.h"
#include "vlplatform/windows_state.h"
#include "core/library/message_codes.h"

namespace {

using platform::user::Dialog;
using platform::user::Request;
using platform::user::ScopedResponder;
using platform::user::Script;

// Each test queues its handlers in a Script, installs it with a ScopedResponder and only then
// makes the call that opens the dialog. The handler runs inside that call, so controls can be read
// only in the handler, while the effects on the document are checked after the call returns.
class CharDialogs : public charfmt::CharFormatTest {
 protected:
  // The request log and the beep count belong to no single control, so requests and beeps from an
  // earlier test would otherwise add to the counts the zoom tests compare.
  void SetUp() override {
    platform::user::ClearLog();
    platform::windows::ClearBeeps();
  }
  // -1 means no style is being edited. Resetting it here also covers a test that leaves early
  // through a failed ASSERT.
  void TearDown() override { s()->editStyleItem = -1; }
  // Reads the drop-down list in the order shown, padding included, so the results can be compared
  // for order as well as content.
  static std::vector<std::string> Items(const Dialog& d, int id) {
    std::vector<std::string> out;
    HWND combo = d.Item(id);
    const LRESULT n = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[64] = {};
      SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  // Gives the list entry that is selected, which can differ from the text in the edit field: a
  // typed or unlisted face shows as text with no entry selected, and then this returns an empty
  // string.
  static std::string SelectedItem(const Dialog& d, int id) {
    const int index = d.Selected(id);
    if (index < 0) return "";
    char text[64] = {};
    SendMessage(d.Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text));
    return text;
  }
};

// Sizes are padded to two characters, so 4 is listed as " 4". A space sorts before the digits,
// which makes text order agree with numeric order.
const std::vector<std::string> kStandard = {" 4", " 6", " 7", " 8", " 9", "10", "11", "12",
                                            "14", "16", "18", "20", "24", "30", "36", "72"};

TEST_F(CharDialogs, FontsDialogGivesTheSelectionTheChosenFaceAndSize) {
  w_.Set({"abcdef"});
  // The end column is exclusive: columns 1 to 3 take the new font, while 0 and 4 must keep slot 0.
  CharBlock(0, 1, 0, 4);
  Script script;
  std::vector<std::string> faces;
  script.Dialog([&](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Font Selection");
    faces = Items(d, IDC_FONT_FACE);
    EXPECT_EQ(SelectedItem(d, IDC_FONT_FACE), "Arial");
    EXPECT_EQ(Items(d, IDC_FONT_SIZE), kStandard);
    EXPECT_EQ(d.Text(IDC_FONT_SIZE), "12");
    EXPECT_EQ(SelectedItem(d, IDC_FONT_SIZE), "12");
    ASSERT_TRUE(d.Select(IDC_FONT_FACE, "Courier New"));
    // The sizes are listed afresh for the face, still showing the size chosen so far.
    EXPECT_EQ(d.Text(IDC_FONT_SIZE), "12");
    ASSERT_TRUE(d.Select(IDC_FONT_SIZE, "18"));
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::SelectFontDialog(s()), 1);
  EXPECT_EQ(s()->dialogShown, 0);
  EXPECT_EQ(s()->dialogFaceCount, static_cast<int16_t>(faces.size()));
  EXPECT_TRUE(
      std::is_sorted(faces.begin(), faces.end(), [](const std::string& a, const std::string& b) {
        // The list is ordered without regard to case, so a plain string comparison would be the
        // wrong test here.
        return lstrcmpi(a.c_str(), b.c_str()) < 0;
      }));
  const int16_t chosen = Id(0, 1);
  EXPECT_STREQ(Slot(chosen).face, "Courier New");
  EXPECT_EQ(Slot(chosen).pointSize, 18);
  // Characters given the same format share one font slot, so comparing ids is enough to show that
  // face and size match.
  EXPECT_EQ(Id(0, 2), chosen);
  EXPECT_EQ(Id(0, 3), chosen);
  EXPECT_EQ(Id(0, 0), 0);
  EXPECT_EQ(Id(0, 4), 0);
  EXPECT_EQ(GetFocus(), hwnd());
}

TEST_F(CharDialogs, TypedFaceAndSizeAreReadAsTheUserLeftThem) {
  // The face text is cut to 29 characters; the size is the leading number of its text.
  struct Case {
    const char* face;
    const char* size;
    const char* wantFace;
    int16_t wantSize;
  };
  const Case cases[] = {
      {"Times New Roman", "16 pt", "Times New Roman", 16},
      {"  Courier New  ", " 9", "Courier New", 9},
      {"", "", "Arial", 12},  // nothing typed: the face and size shown at the start stay
      {"Arial", "abc", "Arial", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    w_.Set({"abc"});
    // Every case starts from slot 0, Arial 12. The empty and "abc" cases rely on this, since they
    // expect the starting values back.
    w_.SetFonts(0, 0, 3, 0);
    CharBlock(0, 0, 0, 3);
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_FONT_FACE, c.face);
      d.SetText(IDC_FONT_SIZE, c.size);
      d.Press(IDOK);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(kal::SelectFontDialog(s()), 1);
    EXPECT_STREQ(Slot(Id(0, 0)).face, c.wantFace);
    EXPECT_EQ(Slot(Id(0, 0)).pointSize, c.wantSize);
  }
  w_.Set({"abc"});
  CharBlock(0, 0, 0, 3);
  Script script;
  script.Dialog([](Dialog& d) {
    d.SetText(IDC_FONT_FACE, std::string(40, 'q'));
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::SelectFontDialog(s()), 1);
  // The cut is checked on the face text the dialog leaves behind: of 40 typed characters 29
  // remain.
  EXPECT_EQ(std::string(s()->dialogFace), std::string(29, 'q'));
}

TEST_F(CharDialogs, CancelChangesNothing) {
  w_.Set({"abcdef"});
  CharBlock(0, 0, 0, 6);
  const int16_t modified = s()->modifyCount;
  Script script;
  script.Dialog([](Dialog& d) {
    // A choice is made before cancelling so that there is something to discard.
    d.Select(IDC_FONT_FACE, "Courier New");
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::SelectFontDialog(s()), 0);
  for (int16_t c = 0; c < 6; ++c) EXPECT_EQ(Id(0, c), 0);
  EXPECT_EQ(s()->modifyCount, modified);
  // A negative id means no font is waiting for the next typed character.
  EXPECT_LT(s()->pendingFontId, 0);
}

TEST_F(CharDialogs, TheDialogStartsFromTheFontAtTheSelectionsStart) {
  w_.Set({"abcd"});
  const int16_t times = KALCREATEFONT(hwnd(), -1, 1, "times new roman", 20, 0, 0, 0x00FFFFFF, 0, 0);
  const int16_t picture = KALCREATEFONT(hwnd(), -1, 0, "Courier New", 30, 0, 0, 0x00FFFFFF, 0, 0);
  // The slot keeps Courier New 30 next to the picture bit, so a dialog that wrongly read it would
  // show those values instead of Arial 12.
  s()->fontTable.items[picture].styleBits = kal::CS_PICTURE;
  w_.SetFonts(0, 1, 2, times);
  w_.SetFonts(0, 0, 1, picture);
  struct Case {
    int32_t begin;  // column of the block's begin; -1: no block, the caret on column 1
    const char* face;
    const char* size;
  };
  // A picture at the start shows the default font; a face is matched ignoring case.
  const Case cases[] = {
      {0, "Arial", "12"}, {1, "Times New Roman", "20"}, {-1, "Times New Roman", "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.begin);
    if (c.begin < 0) {
      // The character before this caret is the picture in column 0, yet the dialog is expected to
      // show the font of column 1.
      w_.At(0, 1);
    } else {
      CharBlock(0, static_cast<int16_t>(c.begin), 0, 4);
    }
    Script script;
    script.Dialog([&](Dialog& d) {
      EXPECT_EQ(SelectedItem(d, IDC_FONT_FACE), c.face);
      EXPECT_EQ(d.Text(IDC_FONT_SIZE), c.size);
      d.Press(IDCANCEL);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(kal::SelectFontDialog(s()), 0);
    // Cancel answers 0, which alone would not prove that the dialog opened. An empty script shows
    // that the handler, with its checks, was used.
    EXPECT_EQ(script.Pending(), 0u);
  }
}

TEST_F(CharDialogs, AFaceTheListLacksIsKeptWhenTheUserOnlyChangesTheSize) {
  w_.Set({"abc"});
  const int16_t odd = KALCREATEFONT(hwnd(), -1, 1, "Nowhere Sans", 12, 0, 0, 0x00FFFFFF, 0, 0);
  ASSERT_GT(odd, 0);
  w_.SetFonts(0, 0, 3, odd);
  CharBlock(0, 0, 0, 3);
  Script script;
  script.Dialog([](Dialog& d) {
    // The face appears as text although the list has no such entry. The handler leaves it
    // untouched, so OK has to take the face from the text and not from a list selection.
    EXPECT_EQ(d.Text(IDC_FONT_FACE), "Nowhere Sans");
    d.Select(IDC_FONT_SIZE, "14");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::SelectFontDialog(s()), 1);
  EXPECT_STREQ(Slot(Id(0, 0)).face, "Nowhere Sans");
  EXPECT_EQ(Slot(Id(0, 0)).pointSize, 14);
}

TEST_F(CharDialogs, ARasterFaceListsItsOwnSizesInPoints) {
  w_.Set({"abc"});
  Script script;
  std::vector<std::string> sizes;
  script.Dialog([&](Dialog& d) {
    ASSERT_TRUE(d.Select(IDC_FONT_FACE, "MS Sans Serif"));
    sizes = Items(d, IDC_FONT_SIZE);
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  kal::SelectFontDialog(s());
  ASSERT_FALSE(sizes.empty());
  EXPECT_NE(sizes, kStandard);
  EXPECT_GT(s()->dialogSizeCount, 0);
  // Each size once, in order of value.
  EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
  // Looking at neighbours is enough to find duplicates because the sizes are already known to be
  // sorted.
  EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
  for (const std::string& t : sizes) {
    EXPECT_EQ(t.size(), 2u) << t;  // "%2d"
    EXPECT_GT(std::atoi(t.c_str()), 0);
  }
}

TEST_F(CharDialogs, WhileAStyleIsEditedTheDialogChangesTheStyleItem) {
  w_.Set({"abc"});
  ASSERT_GE(s()->styleItems.capacity, 1);
  // Raising the count makes item 0 a valid one to edit; the capacity check above ensures that its
  // storage exists.
  if (s()->styleItems.count < 1) s()->styleItems.count = 1;
  kal::StyleItem& item = s()->styleItems.items[0];
  lstrcpyn(item.face, "Times New Roman", sizeof item.face);
  item.pointSize = 16;
  s()->editStyleItem = 0;
  CharBlock(0, 0, 0, 3);
  // Two handlers are queued, one for each SelectFontDialog call below, and they are used in that
  // order.
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(SelectedItem(d, IDC_FONT_FACE), "Times New Roman");
    EXPECT_EQ(d.Text(IDC_FONT_SIZE), "16");
    d.Select(IDC_FONT_FACE, "Courier New");
    d.Select(IDC_FONT_SIZE, "24");
    d.Press(IDOK);
  });
  // A style without a face of its own opens with none and keeps none.
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Text(IDC_FONT_FACE), "");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  EXPECT_EQ(kal::SelectFontDialog(s()), 1);
  EXPECT_STREQ(item.face, "Courier New");
  EXPECT_EQ(item.pointSize, 24);
  // The selected text stays in slot 0: while a style is edited, the selection is ignored.
  for (int16_t c = 0; c < 3; ++c) EXPECT_EQ(Id(0, c), 0);
  // Clearing the face prepares the second dialog. The size stays at 24 from the first one and must
  // survive an OK that changes nothing.
  item.face[0] = 0;
  EXPECT_EQ(kal::SelectFontDialog(s()), 1);
  EXPECT_STREQ(item.face, "");
  EXPECT_EQ(s()->dialogFace[0], 0);
  EXPECT_EQ(item.pointSize, 24);
}

// ---- Zoom ----

TEST_F(CharDialogs, ZoomDialogSetsTheTypedPercent) {
  ASSERT_EQ(s()->zoomPercent, 100);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Zoom Parameter");
    EXPECT_EQ(d.Text(IDC_ZOOM_PERCENT), "100");
    EXPECT_EQ(GetFocus(), d.Item(IDC_ZOOM_PERCENT));
    d.SetText(IDC_ZOOM_PERCENT, "150");
    d.Press(IDOK);
  });
  ScopedResponder answer(script);
  // A negative percent opens the dialog instead of setting a zoom. After OK the call answers the
  // zoom before the change, here 100, not the new 150.
  EXPECT_EQ(KALSETZOOM(hwnd(), -1), 100);
  EXPECT_EQ(s()->zoomPercent, 150);
  // The resolution scales with the zoom: a screen of 96 pixels per inch would give 144 at 150
  // percent.
  EXPECT_EQ(s()->pxPerInchX, MulDiv(s()->screenPxPerInchX, 150, 100));
  ASSERT_EQ(platform::user::LogOf(Request::Dialog).size(), 1u);
  EXPECT_EQ(s()->dialogShown, 0);
}

TEST_F(CharDialogs, ZoomDialogRefusesWhatIsNoPercentAndStaysOpen) {
  struct Case {
    const char* typed;
    size_t beeps;
    size_t boxes;
  };
  // 300 and 24 are numbers outside the range 25 to 200 and only beep. "abc" and the empty text
  // hold no number and bring up a message box without a beep.
  const Case cases[] = {{"300", 1, 0}, {"24", 1, 0}, {"abc", 0, 1}, {"", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared for each case, since the counts below are for one attempt only.
    platform::user::ClearLog();
    platform::windows::ClearBeeps();
    bool stayed = false;
    bool focused = false;
    Script script;
    script.Dialog([&](Dialog& d) {
      d.SetText(IDC_ZOOM_PERCENT, c.typed);
      d.Press(IDOK);
      // Whether the dialog stayed open and where the focus went can be seen only now, before
      // Cancel closes it, so both are saved for the checks after the call.
      stayed = d.IsOpen();
      focused = GetFocus() == d.Item(IDC_ZOOM_PERCENT);
      // The refused OK leaves the dialog running, so Cancel is needed for KALSETZOOM to return.
      // That is also why it answers -1.
      d.Press(IDCANCEL);
    });
    ScopedResponder answer(script);
    EXPECT_EQ(KALSETZOOM(hwnd(), -1), -1);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(s()->zoomPercent, 100);
    EXPECT_EQ(platform::windows::BeepCount(), c.beeps);
    const auto boxes = platform::user::LogOf(Request::MessageBox);
    ASSERT_EQ(boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes[0].text, kal::MessageText(kal::kMsgValidNumberWanted));
    }
  }
}

TEST_F(CharDialogs, ZoomDialogCancelKeepsTheZoom) {
  KALSETZOOM(hwnd(), 120);
  Script script;
  script.Dialog([](Dialog& d) {
    EXPECT_EQ(d.Text(IDC_ZOOM_PERCENT), "120");
    d.SetText(IDC_ZOOM_PERCENT, "50");
    d.Press(IDCANCEL);
  });
  ScopedResponder answer(script);
  // -5 opens the dialog just as -1 does.
  EXPECT_EQ(KALSETZOOM(hwnd(), -5), -1);
  EXPECT_EQ(s()->zoomPercent, 120);
  // The edges of the range are accepted.
  for (const char* typed : {"25", "200"}) {
    // Each value gets its own script and responder, installed while the outer one, whose single
    // handler is used up, is still in scope.
    Script edge;
    edge.Dialog([&](Dialog& d) {
      d.SetText(IDC_ZOOM_PERCENT, typed);
      d.Press(IDOK);
    });
    ScopedResponder take(edge);
    KALSETZOOM(hwnd(), -1);
    EXPECT_EQ(s()->zoomPercent, std::atoi(typed));
  }
}

TEST_F(CharDialogs, ZoomOutsideTheRangeIsClamped) {
  // The cases form a chain and depend on their order: each "before" is the zoom the previous case
  // left, 100 to 200 to 25 to 25 to 100.
  const struct {
    int16_t asked, before, after;
  } cases[] = {{300, 100, 200}, {10, 200, 25}, {25, 25, 25}, {100, 25, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(KALSETZOOM(hwnd(), c.asked), c.before);
    EXPECT_EQ(s()->zoomPercent, c.after);
  }
}

}  // namespace
