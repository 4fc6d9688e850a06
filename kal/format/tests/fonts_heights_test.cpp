// The fonts made for slots on the screen: heights asked for at a zoom and for raised and
// lowered text, shifts and boxed margins, hidden text, and the widths measured.
#include "format/tests/fonts_fixture.h"
#include "core/dispatch/command_ids.h"

using namespace fonts;

namespace {

class FontHeights : public FontWindows {};

TEST_F(FontHeights, ZoomedTextAsksForTheScaledCharacterHeight) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->screenPxPerInchY, 96);
  s->zoomPercent = 150;
  int16_t id = Find(s, {"Times New Roman", 12});
  ASSERT_GT(id, 0);
  EXPECT_EQ(MadeFrom(Slot(s, id).hFont).lfHeight, -24);
  // Without zoom the height comes from the device: 12 points at 96 pixels per inch.
  s->zoomPercent = 100;
  ASSERT_EQ(kal::RecreateFonts(s), 1);
  EXPECT_EQ(MadeFrom(Slot(s, id).hFont).lfHeight, -16);
  // Merge printing renders without zoom.
  s->zoomPercent = 200;
  s->mergePrinting = 1;
  ASSERT_EQ(kal::CreateSlotFont(s, s->hDC, id, 1), 1);
  EXPECT_EQ(MadeFrom(Slot(s, id).hFont).lfHeight, -16);
  s->mergePrinting = 0;
}

TEST_F(FontHeights, RaisedAndLoweredTextIsReducedAndShifted) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  struct Case {
    int16_t points;
    uint16_t bits;
    int16_t height;
  } cases[] = {
      {10, kal::CS_SUPERSCRIPT, -8},   // (13 + 1) / 2 = 7, then 7 x 5 / 4
      {16, kal::CS_SUPERSCRIPT, -11},  // (21 + 1) / 2 only: above 14 points
      {14, kal::CS_SUBSCRIPT, -12},    // (19 + 1) / 2 = 10, then 10 x 5 / 4
      {12, 0, -16},
  };
  for (const Case& c : cases) {
    int16_t id = Find(s, {"Arial", c.points, c.bits});
    ASSERT_GE(id, 0) << c.points;
    const kal::FontEntry& f = Slot(s, id);
    EXPECT_EQ(MadeFrom(f.hFont).lfHeight, c.height) << c.points << " " << c.bits;
    TEXTMETRIC tm{};
    HFONT old = SelectObject(s->hDC, f.hFont);
    GetTextMetrics(s->hDC, &tm);
    SelectObject(s->hDC, old);
    EXPECT_EQ(f.ascent, tm.tmAscent);
    EXPECT_EQ(f.lineHeight, tm.tmHeight + tm.tmExternalLeading);
    int16_t shift = 0;
    if (c.bits & kal::CS_SUPERSCRIPT) shift = static_cast<int16_t>(-(tm.tmAscent / 1.25));
    if (c.bits & kal::CS_SUBSCRIPT) shift = static_cast<int16_t>(tm.tmAscent / 4.0);
    EXPECT_EQ(f.baseShift, shift);
  }
}

TEST_F(FontHeights, BoxedTextGetsAMarginOfFortyTwips) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t plain = Find(s, {"Arial", 12});
  int16_t boxed = Find(s, {"Arial", 12, kal::CS_BOXED});
  ASSERT_NE(plain, boxed);
  int margin = MulDiv(40, s->pxPerInchY, 1440);
  const kal::FontEntry& p = Slot(s, plain);
  const kal::FontEntry& b = Slot(s, boxed);
  EXPECT_EQ(b.baseShift, margin);
  EXPECT_EQ(b.ascent, p.ascent + margin);
  EXPECT_EQ(b.lineHeight, p.lineHeight + margin * 7 / 4);
}

TEST_F(FontHeights, HiddenTextMeasuresNothingUntilItIsShown) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t id = Find(s, {"Arial", 12, kal::CS_HIDDEN});
  const kal::FontEntry& f = Slot(s, id);
  EXPECT_EQ(f.lineHeight, 0);
  EXPECT_EQ(f.ascent, 0);
  for (int c = 0; c < 256; ++c) ASSERT_EQ(f.widths[c], 0) << c;
  ASSERT_EQ(s->showHidden, 0);
  SendMessage(w, WM_COMMAND, kal::command_names::kCmdHiddenText, 0);
  ASSERT_EQ(s->showHidden, 1);
  kal::RecreateFonts(s);
  EXPECT_GT(Slot(s, id).lineHeight, 0);
  EXPECT_GT(Slot(s, id).widths['W'], 0);
}

TEST_F(FontHeights, WidthsAreTheDevicesAndControlCharactersTakeTheirShownForms) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t id = Find(s, {"Times New Roman", 11, kal::CS_ITALIC});
  const kal::FontEntry& f = Slot(s, id);
  HFONT old = SelectObject(s->hDC, f.hFont);
  TEXTMETRIC tm{};
  GetTextMetrics(s->hDC, &tm);
  int widths[256];
  ASSERT_TRUE(GetCharWidth(s->hDC, 0, 255, widths));
  SelectObject(s->hDC, old);
  for (int c : {int{'A'}, int{'i'}, int{'W'}, int{' '}, int{'-'}, 0xB6, 0xE9})
    EXPECT_EQ(f.widths[c], widths[c] - tm.tmOverhang) << c;
  EXPECT_EQ(f.widths[21], f.widths[0xB6]);
  EXPECT_EQ(f.widths[19], f.widths[0xA4]);
  EXPECT_EQ(f.widths[15], f.widths[0xAB]);
  EXPECT_EQ(f.widths[14], f.widths[' ']);
  EXPECT_EQ(f.widths[23], f.widths['-']);
}

// A raster screen face is measured character by character; when the slot's font changes the
// whole table is measured again, even where "A" and "B" keep their widths.
TEST_F(FontHeights, ARasterFaceIsMeasuredAfreshWhenItsFontChanges) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t id = Find(s, {"MS Sans Serif", 8});
  kal::FontEntry& f = s->fontTable.items[id];
  ASSERT_EQ(GetDeviceCaps(s->hDC, TECHNOLOGY), DT_RASDISPLAY);
  HFONT old = SelectObject(s->hDC, f.hFont);
  TEXTMETRIC tm{};
  GetTextMetrics(s->hDC, &tm);
  ASSERT_EQ(tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
  DWORD extent = GetTextExtent(s->hDC, "xxxxxxxxxx", 10);
  SelectObject(s->hDC, old);
  const int16_t x = static_cast<int16_t>((LOWORD(extent) + 5) / 10);
  EXPECT_EQ(f.widths['x'], x);
  // Underlining changes the font but no width; a stale entry must not survive.
  f.widths['x'] = 99;
  f.styleBits = kal::CS_UNDERLINE;
  ASSERT_EQ(kal::CreateSlotFont(s, s->hDC, id, 1), 1);
  EXPECT_EQ(MadeFrom(f.hFont).lfUnderline, 1);
  EXPECT_EQ(f.widths['x'], x);
}

}  // namespace
