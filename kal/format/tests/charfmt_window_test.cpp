// The zoom, the default font, the colour dialog and the point-size list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/typing_fixture.h"
#include "format/charfmt/char_format.h"
#include "format/fonts/font_slots.h"
#include "commdlg.h"
#include "vlplatform/faults.h"

namespace {

// Calls the zoom, default-font, colour and point-size functions on a live control window, then
// reads the window state and font table to see what each call left behind. Each test gets its own
// window through the fixture member, so every change to slot 0 or the zoom ends with that test.
// Dialog answers and forced failures are set outside the window, and TearDown takes them back. The
// failure tests also read the last message, which must carry the code and the name of the call
// that failed.
class CharWindow : public ::testing::Test {
 protected:
  // A responder is a local of the test body, so its pointer must be dropped here before later code
  // can call through it. This also runs after a failed ASSERT, when the test's own ClearAll was
  // skipped.
  void TearDown() override {
    platform::faults::ClearAll();
    platform::user::SetResponder(nullptr);
  }
  typing::Window w_;
  kal::WindowState* s() const { return w_.s(); }
  HWND hwnd() const { return w_.hwnd(); }
  const kal::FontEntry& Slot(int16_t id) const { return s()->fontTable.items[id]; }
  // The call gets no buffer sizes, so both arrays must be large enough for whatever it writes.
  // Pass a tag only when the name of the failing call matters.
  static int16_t LastMessage(std::string* tag = nullptr) {
    char text[200] = {};
    char t[100] = {};
    int16_t code = KALGETLASTMESSAGE(text, t);
    if (tag) *tag = t;
    return code;
  }
};

TEST_F(CharWindow, ZoomIsClampedAndAnswersTheZoomBefore) {
  ASSERT_EQ(s()->zoomPercent, 100);
  const int16_t dpi = s()->screenPxPerInchX;
  // A paragraph format's pixel indents follow the zoom.
  ASSERT_GE(s()->paraFormats.count, 1);
  kal::ParaFormat& para = s()->paraFormats.items[0];
  // Pixel values are indent times pixels per inch over 1440. At 96 pixels per inch and zoom 200,
  // 1440 gives 192 and 720 gives 96.
  para.leftIndent = 1440;
  para.firstIndent = 720;
  // The request of 300 is cut to 200, while the return value is the zoom that was in effect
  // before, 100.
  EXPECT_EQ(KALSETZOOM(hwnd(), 300), 100);
  EXPECT_EQ(s()->zoomPercent, 200);
  EXPECT_EQ(s()->pxPerInchX, dpi * 2);
  EXPECT_EQ(para.leftPx, dpi * 2);
  EXPECT_EQ(para.firstPx, dpi);
  // The answer is the clamped 200 and not the 300 asked for earlier; 10 is raised to the lower
  // limit, 25.
  EXPECT_EQ(KALSETZOOM(hwnd(), 10), 200);
  EXPECT_EQ(s()->zoomPercent, 25);
  EXPECT_EQ(s()->pxPerInchY, MulDiv(s()->screenPxPerInchY, 25, 100));
  EXPECT_EQ(KALSETZOOM(hwnd(), 25), 25);
  EXPECT_EQ(s()->zoomPercent, 25);
  // The fonts are remade for the zoom: slot 0 is a quarter of its full height.
  const int16_t quarter = Slot(0).lineHeight;
  EXPECT_EQ(KALSETZOOM(hwnd(), 100), 25);
  // Heights are whole pixels, so the test asks for more than three times the quarter height and
  // not for exactly four times.
  EXPECT_GT(Slot(0).lineHeight, quarter * 3);
}

TEST_F(CharWindow, DefaultFontChangesSlotZeroAndTheWindowFont) {
  w_.Set({"abc"});
  // An undo entry is put in first, so that the zero count below shows the list being dropped and
  // not merely empty.
  kal::SaveUndo(s(), 0, 0, 0, 1, 'F');
  ASSERT_GT(s()->undoCount, 0);
  EXPECT_EQ(SETKALDEFAULTFONT(hwnd(), "Times New Roman", 14, kal::CS_BOLD, RGB(128, 0, 0), 1), 1);
  const kal::FontEntry& slot0 = Slot(0);
  EXPECT_STREQ(slot0.face, "Times New Roman");
  EXPECT_EQ(slot0.pointSize, 14);
  EXPECT_EQ(slot0.styleBits, kal::CS_BOLD);
  EXPECT_EQ(slot0.textColor, RGB(128, 0, 0));
  EXPECT_EQ(slot0.inUse, 1);
  EXPECT_TRUE(!!slot0.hFont);
  // The window and slot 0 hold one and the same font handle, so the two must change together.
  EXPECT_EQ(s()->hDefaultFont, slot0.hFont);
  EXPECT_STREQ(s()->fontName, "Times New Roman");
  EXPECT_EQ(s()->pointSize, 14);
  EXPECT_EQ(s()->toolBarFontId, -1);
  EXPECT_EQ(s()->undoCount, 0);  // the undo list is dropped
  TEXTMETRIC tm{};
  // Measures the new font in the window's own device context, to compare it with the metrics the
  // window caches.
  SelectObject(s()->hDC, slot0.hFont);
  GetTextMetrics(s()->hDC, &tm);
  EXPECT_EQ(s()->defaultMetrics.tmHeight, tm.tmHeight);
  EXPECT_GE(tm.tmWeight, FW_BOLD);
}

TEST_F(CharWindow, DefaultFontThatCannotBeMadeKeepsTheOldOne) {
  KALSETFLAGS(hwnd(), 1, 0x4);
  const HFONT before = Slot(0).hFont;
  ASSERT_TRUE(!!before);
  const int16_t height = Slot(0).lineHeight;
  // Every GlobalAlloc fails until ClearAll, which comes before the checks so that reading the
  // message and typing have memory again.
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(SETKALDEFAULTFONT(hwnd(), "Courier New", 30, 0, 0, 1), 0);
  platform::faults::ClearAll();
  std::string tag;
  EXPECT_EQ(LastMessage(&tag), 42);
  EXPECT_EQ(tag, "SetKalDefaultFont");
  EXPECT_STREQ(Slot(0).face, "Arial");
  EXPECT_EQ(Slot(0).pointSize, 12);
  EXPECT_EQ(Slot(0).hFont, before);
  EXPECT_EQ(Slot(0).lineHeight, height);
  EXPECT_EQ(s()->hDefaultFont, before);
  EXPECT_STREQ(s()->fontName, "Arial");
  // Typing still works with the kept font.
  w_.Type("x");
  EXPECT_EQ(w_.Text(0).substr(0, 1), "x");
  KALSETFLAGS(hwnd(), 0, 0x4);
}

// Reads what the colour dialog was given and answers with a colour.
class ColorUser : public platform::user::Responder {
 public:
  // The preset is recorded before the answer overwrites it. Custom colours are appended, so a
  // second dialog would leave 32 entries; the size of 16 holds after the first one only.
  std::optional<BOOL> OnChooseColor(CHOOSECOLOR& cc) override {
    shown = cc.rgbResult;
    flags = cc.Flags;
    owner = cc.hwndOwner;
    for (int i = 0; i < 16; ++i) custom.push_back(cc.lpCustColors[i]);
    if (!answer) return FALSE;
    cc.rgbResult = *answer;
    return TRUE;
  }
  // An empty answer plays the user pressing Cancel.
  std::optional<COLORREF> answer;
  COLORREF shown = 0;
  DWORD flags = 0;
  HWND owner{};
  std::vector<COLORREF> custom;
};

TEST_F(CharWindow, ColorDialogPresetsTheCaretColourAndAppliesTheChoice) {
  w_.Set({"abcd"});
  const int16_t green =
      KALCREATEFONT(hwnd(), -1, 1, "Arial", 12, 0, RGB(0, 90, 0), 0x00FFFFFF, 0, 0);
  w_.SetFonts(0, 0, 4, green);
  w_.At(0, 1);
  ColorUser user;
  user.answer = RGB(10, 20, 30);
  platform::user::SetResponder(&user);
  // The end column is exclusive: columns 1 and 2 take the new colour and column 3 stays green. The
  // caret in column 1 supplies the preset.
  s()->blockMode = 2;
  s()->blockBeginLine = s()->blockEndLine = 0;
  s()->blockBeginCol = 1;
  s()->blockEndCol = 3;
  EXPECT_EQ(kal::ChooseTextColor(s(), 1), 1);
  EXPECT_EQ(user.shown, RGB(0, 90, 0));
  EXPECT_EQ(user.flags & (CC_RGBINIT | CC_PREVENTFULLOPEN), DWORD{CC_RGBINIT | CC_PREVENTFULLOPEN});
  EXPECT_EQ(user.owner, hwnd());
  // The custom colours are a grey ramp, 16 * (i + 1) - 1 for entry i: 15, 31, 47 and so on up to
  // 255.
  ASSERT_EQ(user.custom.size(), 16u);
  EXPECT_EQ(user.custom[0], RGB(15, 15, 15));
  EXPECT_EQ(user.custom[1], RGB(31, 31, 31));
  EXPECT_EQ(user.custom[2], RGB(47, 47, 47));
  EXPECT_EQ(user.custom[15], RGB(255, 255, 255));
  const int16_t chosen = kal::GetCharFontId(s(), 0, 1);
  EXPECT_EQ(Slot(chosen).textColor, RGB(10, 20, 30));
  EXPECT_EQ(kal::GetCharFontId(s(), 0, 2), chosen);
  EXPECT_EQ(kal::GetCharFontId(s(), 0, 3), green);
  EXPECT_EQ(GetFocus(), hwnd());
  // Cancel changes nothing; the background colour is preset from the caret character too.
  user.answer.reset();
  // Column 3 still has the green font, so its background is the preset to expect.
  w_.At(0, 3);
  EXPECT_EQ(kal::ChooseTextColor(s(), 0), 0);
  EXPECT_EQ(user.shown, COLORREF{0x00FFFFFF});
  EXPECT_EQ(kal::GetCharFontId(s(), 0, 3), green);
}

TEST_F(CharWindow, PointSizesOfAScalableFaceAreTheStandardList) {
  HWND dialog = CreateWindow("STATIC", "", WS_OVERLAPPED, 0, 0, 200, 200, HWND{}, HMENU{},
                             platform::ProgramInstance(), nullptr);
  // SetPointSizes is given just the dialog, so the combo box has to be its child with id 780.
  HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | CBS_DROPDOWN | CBS_SORT, 0, 0, 100, 100,
                            dialog, static_cast<HMENU>(780), platform::ProgramInstance(), nullptr);
  ASSERT_TRUE(!!combo);
  EXPECT_EQ(kal::SetPointSizes(s(), dialog, "Arial", 12), 16);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 16);
  // The index counts from zero: 12 is the eighth of the sixteen sizes.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 7);
  char text[16] = {};
  GetWindowText(combo, text, sizeof text);
  EXPECT_STREQ(text, "12");
  // A size not listed stands in the text in "%2d" form.
  EXPECT_EQ(kal::SetPointSizes(s(), dialog, "", 5), 16);
  GetWindowText(combo, text, sizeof text);
  EXPECT_STREQ(text, " 5");
  // No memory for the enumeration.
  KALSETFLAGS(hwnd(), 1, 0x4);
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(kal::SetPointSizes(s(), dialog, "Arial", 12), 0);
  platform::faults::ClearAll();
  std::string tag;
  EXPECT_EQ(LastMessage(&tag), 108);
  EXPECT_EQ(tag, "SetPointSizes");
  KALSETFLAGS(hwnd(), 0, 0x4);
  DestroyWindow(dialog);
}

}  // namespace
