// Segment colours: each mode with its inversions and shifts, frame and paragraph shading,
// dark colours lightened, the shared colour table and the DC updates skipped when unchanged.
#include <gtest/gtest.h>

#include "core/render/draw_colors.h"
#include "core/library/library_state.h"
#include "kal.h"
#include "testsupport/wndproc_fixture.h"

namespace {

constexpr COLORREF kPal = 0x02000000;  // palette-relative form

class ColorsModes : public ::testing::Test {
 protected:
  void SetUp() override {
    savedColorCount_ = kal::Lib().colorCount;
    s_ = window_.state();
    ASSERT_NE(s_, nullptr);
    dc_ = s_->hDC;
  }
  void TearDown() override { kal::Lib().colorCount = savedColorCount_; }

  // A font slot of the window's default face with these colours and styles.
  int16_t Slot(COLORREF text, COLORREF back = 0x00FFFFFF, uint16_t style = 0, int16_t auxId = 0) {
    const int16_t id =
        KALCREATEFONT(window_.hwnd(), -1, 1, "Arial", 12, style, text, back, 0, auxId);
    EXPECT_GE(id, 0);
    return id;
  }
  // The colours SetDrawColors leaves in the DC for the mode and slot.
  std::pair<COLORREF, COLORREF> Colors(char mode, int16_t slot) {
    kal::SetDrawColors(s_, dc_, mode, slot);
    EXPECT_EQ(GetTextColor(dc_), s_->dcTextColor);
    EXPECT_EQ(GetBkColor(dc_), s_->dcBackColor);
    return {s_->dcTextColor, s_->dcBackColor};
  }

  wndproc::ControlWindow window_;
  kal::WindowState* s_ = nullptr;
  HDC dc_{};
  int16_t savedColorCount_ = 0;
};

TEST_F(ColorsModes, ModesGiveTheirTextAndBackground) {
  const int16_t plain = Slot(RGB(0, 0, 0));
  const int16_t onRed = Slot(RGB(0, 0, 255), RGB(255, 0, 0));
  struct Case {
    const char* what;
    char mode;
    int16_t slot;
    COLORREF text, back;
  } cases[] = {
      {"text", 'T', plain, RGB(0, 0, 0), RGB(255, 255, 255)},
      {"highlight inverts both", 'H', plain, RGB(255, 255, 255), RGB(0, 0, 0)},
      {"own background", 'T', onRed, RGB(0, 0, 255), RGB(255, 0, 0)},
      {"own background inverted", 'H', onRed, RGB(255, 255, 0), RGB(0, 255, 255)},
      {"plain mode keeps the window background", 'P', onRed, RGB(0, 0, 255), RGB(255, 255, 255)},
      // RGB 8,8,8 is dark and becomes 96,96,96; neither ribbon colour is a standard one.
      {"status ribbon", 'S', onRed, RGB(96, 96, 96) | kPal, RGB(175, 175, 175) | kPal},
  };
  for (const Case& c : cases) {
    auto [text, back] = Colors(c.mode, c.slot);
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(back, c.back) << c.what;
  }
}

TEST_F(ColorsModes, FontOnlyModeChangesNoColour) {
  const int16_t red = Slot(RGB(255, 0, 0));
  Colors('T', 0);
  kal::SelectRunFont(s_, dc_, red, 'N');
  EXPECT_EQ(s_->curFontSlot, red);
  EXPECT_EQ(s_->curFontObj, s_->fontTable.items[red].hFont);
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
  kal::SelectRunFont(s_, dc_, red, 'T');
  EXPECT_EQ(GetTextColor(dc_), RGB(255, 0, 0));
}

TEST_F(ColorsModes, HalfShadedParagraphMixesGreyIntoDefaultText) {
  const int16_t blue = Slot(RGB(0, 0, 255));
  s_->paraShading = 5000;  // 127 of 255
  auto [text, back] = Colors('T', 0);
  EXPECT_EQ(text, RGB(127, 127, 127) | kPal);  // black XOR mid grey, not a standard colour
  EXPECT_EQ(back, RGB(128, 128, 128));         // the complementary grey, a standard colour
  // Text in another colour keeps it; the background is shaded all the same.
  auto [blueText, blueBack] = Colors('T', blue);
  EXPECT_EQ(blueText, RGB(0, 0, 255));
  EXPECT_EQ(blueBack, RGB(128, 128, 128));
  // A background of its own is mixed with the grey.
  const int16_t onYellow = Slot(RGB(0, 0, 0), RGB(255, 255, 0));
  EXPECT_EQ(Colors('T', onYellow).second, RGB(128, 128, 127) | kPal);
}

TEST_F(ColorsModes, HyperlinksInHtmlTablesKeepTheirColourWhenShaded) {
  const int16_t link = Slot(RGB(0, 0, 0), 0x00FFFFFF, 0x0100);  // double underline: a link
  s_->paraShading = 5000;
  EXPECT_EQ(Colors('T', link).first, RGB(127, 127, 127) | kPal);
  s_->htmlTables = 1;
  EXPECT_EQ(Colors('T', link).first, RGB(0, 0, 0));
}

TEST_F(ColorsModes, ViewShiftsProtectedHeaderAndStyleText) {
  const int16_t red = Slot(RGB(200, 0, 0));
  const int16_t prot = Slot(RGB(200, 0, 0), 0x00FFFFFF, 0x0200);
  const COLORREF shifted = RGB(200 ^ 0x4F, 0x4F, 0x4F) | kPal;

  s_->showProtected = 0;
  EXPECT_EQ(Colors('T', prot).first, RGB(200, 0, 0) | kPal) << "protected text not shown";
  s_->showProtected = 1;
  EXPECT_EQ(Colors('T', prot).first, shifted);
  // Inverted for the selection after the shift.
  EXPECT_EQ(Colors('H', prot).first, (RGB(200 ^ 0x4F, 0x4F, 0x4F) ^ 0xFFFFFF) | kPal);
  s_->showProtected = 0;

  // Header text while headers are shown but not edited.
  ASSERT_NE(s_->paraFormats.items, nullptr);
  const uint16_t flags = s_->paraFormats.items[0].flags;
  s_->paraFormats.items[0].flags = static_cast<uint16_t>(flags | kal::PF_PAGE_HEADER);
  s_->rulerParaId = 0;
  s_->hdrFtrMode = 1;
  EXPECT_EQ(Colors('T', red).first, shifted);
  s_->hdrFtrEditing = 1;
  EXPECT_EQ(Colors('T', red).first, RGB(200, 0, 0) | kPal);
  s_->hdrFtrMode = s_->hdrFtrEditing = 0;
  s_->paraFormats.items[0].flags = flags;

  // Every body text while a style is edited.
  s_->editStyleItem = 2;
  EXPECT_EQ(Colors('T', red).first, shifted);
  s_->editStyleItem = -1;
  EXPECT_EQ(Colors('T', red).first, RGB(200, 0, 0) | kPal);
}

TEST_F(ColorsModes, AuxIdShiftsBothColours) {
  const int16_t aux = Slot(RGB(0, 0, 255), 0x00FFFFFF, 0, 7);
  auto [text, back] = Colors('T', aux);
  EXPECT_EQ(text, RGB(96, 96, 255 ^ 0x3F) | kPal);  // 0x3F in red and green is dark: 96
  EXPECT_EQ(back, RGB(192, 192, 192));
}

TEST_F(ColorsModes, FrameBackgroundAndShading) {
  struct Case {
    const char* what;
    int16_t shade;
    COLORREF frameBack, back, selectedBack;
  } cases[] = {
      {"no frame colour", 0, 0x00FFFFFF, RGB(255, 255, 255), RGB(0, 0, 0)},
      // 63 of the inverted grey is dark: 96.
      {"grey of the shading", 25, 0x00FFFFFF, RGB(192, 192, 192), RGB(96, 96, 96) | kPal},
      {"full shading is black", 100, 0x00FFFFFF, RGB(0, 0, 0), RGB(255, 255, 255)},
      {"text box colour", -1, RGB(0, 0, 128), RGB(0, 0, 128), RGB(255, 255, 127) | kPal},
      {"frame colour scaled by the shading", 50, RGB(255, 0, 0), RGB(127, 0, 0) | kPal,
       RGB(128, 255, 255) | kPal},
      {"frame colour without shading", 0, RGB(0, 128, 0), RGB(0, 128, 0),
       RGB(255, 127, 255) | kPal},
  };
  const int16_t plain = Slot(RGB(0, 0, 0));
  const int16_t onYellow = Slot(RGB(0, 0, 0), RGB(255, 255, 0));
  for (const Case& c : cases) {
    s_->frameShade = c.shade;
    s_->frameBackColor = c.frameBack;
    EXPECT_EQ(Colors('T', plain).second, c.back) << c.what;
    EXPECT_EQ(Colors('H', plain).second, c.selectedBack) << c.what << " (selected)";
    // The plain mode drops the slot's own background, then shades as the text mode does.
    EXPECT_EQ(Colors('P', onYellow).second, c.back) << c.what << " (band)";
    EXPECT_EQ(Colors('T', onYellow).second, RGB(255, 255, 0)) << c.what << " (own colour)";
  }
}

TEST_F(ColorsModes, SelectionToTheEdgeHighlightsFills) {
  s_->selectToEdge = 1;
  EXPECT_EQ(Colors('T', 0), std::make_pair(RGB(255, 255, 255), RGB(0, 0, 0)));
  EXPECT_EQ(Colors('P', 0), std::make_pair(RGB(255, 255, 255), RGB(0, 0, 0)));
}

TEST_F(ColorsModes, DarkComponentsAreLightened) {
  struct Case {
    COLORREF in, out;
  } cases[] = {
      {RGB(0, 0, 0), RGB(0, 0, 0)},
      {RGB(1, 0, 0), RGB(96, 0, 0)},
      {RGB(64, 65, 200), RGB(96, 65, 200)},
      {RGB(10, 20, 30), RGB(96, 96, 96)},
      {RGB(255, 255, 255), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kal::AdjustDrawColor(s_, c.in, 0), c.out);
    EXPECT_EQ(kal::AdjustDrawColor(s_, c.in, 1), c.out | kPal);
  }
  // Near-black text is drawn dark grey.
  EXPECT_EQ(Colors('T', Slot(RGB(20, 20, 20))).first, RGB(96, 96, 96) | kPal);
}

TEST_F(ColorsModes, NewColoursEnterTheSharedTableUpToItsSize) {
  kal::LibraryState& lib = kal::Lib();
  const int16_t before = lib.colorCount;
  const int16_t odd = Slot(RGB(1, 2, 250));
  Colors('T', odd);
  ASSERT_EQ(lib.colorCount, before + 1);
  EXPECT_EQ(lib.colorTable[before], RGB(96, 96, 250));
  Colors('T', odd);
  EXPECT_EQ(lib.colorCount, before + 1) << "a colour held is not added again";

  // A full table takes no more; the colour is still used palette-relative.
  const int16_t full = kal::kColorTable;
  for (int i = lib.colorCount; i < full; ++i) lib.colorTable[i] = RGB(100 + i, 7, 7);
  lib.colorCount = full;
  EXPECT_EQ(Colors('T', Slot(RGB(99, 199, 99))).first, RGB(99, 199, 99) | kPal);
  EXPECT_EQ(lib.colorCount, full);
}

TEST_F(ColorsModes, DcColoursAreSetOnlyWhenChanged) {
  const int16_t red = Slot(RGB(255, 0, 0));
  Colors('T', red);
  // The DC changed behind the mirror's back: an unchanged colour is not set again.
  SetTextColor(dc_, RGB(0, 255, 0));
  kal::SetDrawColors(s_, dc_, 'T', red);
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 255, 0));
  kal::SetDrawColors(s_, dc_, 'T', 0);
  EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
}

TEST_F(ColorsModes, TransparentFramesDrawTextWithoutBackground) {
  const int16_t plain = Slot(RGB(0, 0, 0));
  const int16_t onYellow = Slot(RGB(0, 0, 0), RGB(255, 255, 0));
  s_->frameTransparent = 1;
  kal::SetDrawColors(s_, dc_, 'T', plain);
  EXPECT_EQ(s_->transparentText, 1);
  EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
  kal::SetDrawColors(s_, dc_, 'T', onYellow);
  EXPECT_EQ(s_->transparentText, 0);
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
  kal::SetDrawColors(s_, dc_, 'H', plain);
  EXPECT_EQ(s_->transparentText, 0) << "a selection has its own background";
  s_->frameTransparent = 0;
  kal::SetDrawColors(s_, dc_, 'T', plain);
  EXPECT_EQ(s_->transparentText, 0);
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
}

TEST_F(ColorsModes, DamagedSlotIdsDrawWithTheDefaultSlot) {
  for (int16_t bad : {int16_t{-3}, int16_t{449}, int16_t{32000}}) {
    kal::SelectRunFont(s_, dc_, bad, 'T');
    EXPECT_EQ(s_->curFontSlot, 0);
    EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
  }
  EXPECT_EQ(kal::SetDrawColors(nullptr, dc_, 'T', 0), 1);
  EXPECT_EQ(kal::SelectRunFont(nullptr, dc_, 0, 'T'), 1);
}

}  // namespace
