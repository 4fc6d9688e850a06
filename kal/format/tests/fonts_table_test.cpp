// The slot table: finding equal formats, growth, the host calls that define slots, and the
// font ids of characters.
#include "format/tests/fonts_fixture.h"
#include "core/library/message_codes.h"

using namespace fonts;

namespace {

class FontTable : public FontWindows {};

TEST_F(FontTable, EqualFormatsShareASlot) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t bold = Find(s, {"Arial", 12, kal::CS_BOLD});
  ASSERT_EQ(bold, 1);
  EXPECT_EQ(s->fontTable.count, 2);
  EXPECT_EQ(Find(s, {"Arial", 12, kal::CS_BOLD}), bold);
  EXPECT_EQ(Find(s, {"Arial", 12, kal::CS_BOLD}, 0), bold);
  // Any field that differs makes another slot.
  EXPECT_EQ(Find(s, {"Arial", 12, kal::CS_BOLD, RGB(255, 0, 0)}), 2);
  EXPECT_EQ(Find(s, {"Arial", 13, kal::CS_BOLD}), 3);
  // Letter case: the characters' own slot counts as equal, any other slot does not.
  EXPECT_EQ(Find(s, {"ARIAL", 12, kal::CS_BOLD}, bold), bold);
  int16_t upper = Find(s, {"ARIAL", 12, kal::CS_BOLD}, 0);
  EXPECT_EQ(upper, 4);
  EXPECT_STREQ(Slot(s, upper).face, "ARIAL");
  EXPECT_EQ(s->fontTable.count, 5);
}

TEST_F(FontTable, ReuseEqualZeroMakesOneNewSlotOnce) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t a = Find(s, {"Arial", 10});
  s->reuseEqual = 0;
  int16_t b = Find(s, {"Arial", 10});
  EXPECT_NE(a, b);
  EXPECT_EQ(s->reuseEqual, 1);
  EXPECT_TRUE(kal::SameFontFormat(Slot(s, a), Slot(s, b), false));
  EXPECT_EQ(Find(s, {"Arial", 10}), a);
}

TEST_F(FontTable, PicturesKeepTheirIdAndFreeSlotsAreReused) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  int16_t pict = Find(s, {"Arial", 9});
  s->fontTable.items[pict].styleBits |= kal::CS_PICTURE;
  EXPECT_EQ(Find(s, {"Arial", 30, kal::CS_BOLD}, pict), pict);
  // A picture never answers a font request.
  s->fontTable.items[pict].styleBits = kal::CS_PICTURE;
  EXPECT_NE(Find(s, {"Arial", 9}), pict);
  int16_t spare = Find(s, {"Arial", 20});
  kal::FreeFontSlot(s, spare);
  EXPECT_EQ(Slot(s, spare).inUse, 0);
  EXPECT_EQ(Slot(s, spare).hFont, HFONT{});
  EXPECT_EQ(Find(s, {"Arial", 21}), spare);
  // A slot the host named is handed out next, freed and cleared first.
  s->presetFontId = pict;
  EXPECT_EQ(kal::AllocFontSlot(s), pict);
  EXPECT_EQ(Slot(s, pict).styleBits, 0);
  EXPECT_EQ(Slot(s, pict).bkColor, 0x00FFFFFFu);
  EXPECT_EQ(Slot(s, pict).charStyleId, 1);
  EXPECT_EQ(Slot(s, pict).cacheIndex, -1);
  EXPECT_EQ(s->presetFontId, -1);
}

TEST_F(FontTable, TheTableGrowsByAThirdPlusOneUpToTheCap) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  s->reclaimUnused = 0;
  Silence(w);
  std::vector<int16_t> capacities;
  for (int i = 1; i < kal::kMaxFontSlots; ++i) {
    int16_t id = Find(s, {"Arial", 10, 0, static_cast<COLORREF>(i)});
    ASSERT_EQ(id, i);
    if (capacities.empty() || capacities.back() != s->fontTable.capacity) {
      capacities.push_back(s->fontTable.capacity);
    }
  }
  EXPECT_EQ(capacities, (std::vector<int16_t>{25, 34, 46, 62, 83, 111, 149, 199, 266, 355, 450}));
  EXPECT_EQ(s->fontTable.count, 450);
  // Full without reclaiming: message 106, the characters keep their format.
  EXPECT_EQ(Find(s, {"Arial", 99}, 7), 7);
  EXPECT_EQ(LastMessage(), kal::kMsgFontTableFull);
  EXPECT_EQ(kal::AllocFontSlot(s), -1);
  EXPECT_EQ(KALCREATEFONT(w, -1, 0, "Arial", 99, 0, 0, 0xFFFFFF, 0, 0), -1);
  EXPECT_EQ(s->fontTable.count, 450);
}

TEST_F(FontTable, KalCreateFontDefinesTheSlotItIsGiven) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  ASSERT_EQ(s->fontTable.count, 1);
  // An equal slot exists (slot 0), yet slot 5 is made.
  int16_t id = KALCREATEFONT(w, 5, 1, s->fontName, s->pointSize, 0, 0, 0xFFFFFF, 0, 0);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(s->fontTable.count, 6);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Slot(s, i).inUse, 0) << i;
  const kal::FontEntry& f = Slot(s, 5);
  EXPECT_EQ(f.inUse, 1);
  EXPECT_NE(f.hFont, HFONT{});
  EXPECT_EQ(f.pointSize, s->pointSize);
  EXPECT_EQ(f.charStyleId, 1);
  EXPECT_EQ(f.paraStyleId, 0);
  // The default font stays selected.
  EXPECT_EQ(s->hDefaultFont, Slot(s, 0).hFont);
  EXPECT_EQ(s->curFontObj, Slot(s, 0).hFont);

  // Without an id: an equal slot when reuse is asked for, else a new one.
  EXPECT_EQ(KALCREATEFONT(w, -1, 1, s->fontName, s->pointSize, 0, 0, 0xFFFFFF, 0, 0), 0);
  int16_t fresh = KALCREATEFONT(w, -1, 0, s->fontName, s->pointSize, 0, 0, 0xFFFFFF, 0, 0);
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(KALCREATEFONT(w, -1, 1, "Arial", 17, kal::CS_ITALIC, RGB(1, 2, 3), 0xFFFFFF, 0, 4), 2);
  EXPECT_EQ(KALCREATEFONT(w, -1, 1, "Arial", 17, kal::CS_ITALIC, RGB(1, 2, 3), 0xFFFFFF, 0, 4), 2);
  EXPECT_EQ(Slot(s, 2).charAuxId, 4);

  // Redefining a slot in use replaces it; a picture there becomes a font.
  s->fontTable.items[5].styleBits = kal::CS_PICTURE;
  EXPECT_EQ(KALCREATEFONT(w, 5, 1, "Times New Roman", 20, kal::CS_BOLD, 0, 0xFFFFFF, 0, 0), 5);
  EXPECT_STREQ(Slot(s, 5).face, "Times New Roman");
  EXPECT_EQ(Slot(s, 5).styleBits, kal::CS_BOLD);
  EXPECT_EQ(MadeFrom(Slot(s, 5).hFont).lfWeight, FW_BOLD);

  // Slot 0 redefined: the window's default font and metrics follow.
  EXPECT_EQ(KALCREATEFONT(w, 0, 1, "Courier New", 14, 0, 0, 0xFFFFFF, 0, 0), 0);
  EXPECT_STREQ(Slot(s, 0).face, "Courier New");
  EXPECT_EQ(s->hDefaultFont, Slot(s, 0).hFont);
  EXPECT_EQ(s->defaultMetrics.tmHeight + s->defaultMetrics.tmExternalLeading,
            Slot(s, 0).lineHeight);
}

TEST_F(FontTable, KalCreateFontRefusesWhatItCannotDo) {
  HWND w = Window();
  KALRESETLASTMESSAGE();
  EXPECT_EQ(KALCREATEFONT(host_, -1, 1, "Arial", 10, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(LastMessage(), kal::kMsgInvalidWindowHandle);
  EXPECT_EQ(KALCREATEFONT(w, 450, 1, "Arial", 10, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(KALCREATEFONT(w, 3, 1, nullptr, 10, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(State(w)->fontTable.count, 1);
  EXPECT_EQ(platform::user::LogOf(platform::user::Request::MessageBox).size(), 0u);
}

TEST_F(FontTable, FaceNamesAreCutToThirtyCharacters) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  const std::string longFace(40, 'q');
  int16_t id = KALCREATEFONT(w, -1, 1, longFace.c_str(), 10, 0, 0, 0xFFFFFF, 0, 0);
  ASSERT_GT(id, 0);
  EXPECT_EQ(std::string(Slot(s, id).face), std::string(30, 'q'));
  EXPECT_EQ(FaceOf(MadeFrom(Slot(s, id).hFont)), std::string(30, 'q'));
  // The same long face finds the slot again.
  EXPECT_EQ(KALCREATEFONT(w, -1, 1, longFace.c_str(), 10, 0, 0, 0xFFFFFF, 0, 0), id);
}

TEST_F(FontTable, Aux1IdsGoToTheNextCreatedSlotOnly) {
  HWND w = Window();
  EXPECT_EQ(KALSETNEXTFONTAUX1ID(w, 77), 1);
  int16_t a = KALCREATEFONT(w, -1, 1, "Arial", 10, 0, 0, 0xFFFFFF, 0, 0);
  EXPECT_EQ(KALGETFONTAUX1ID(w, a), 77);
  EXPECT_EQ(State(w)->nextAux1Id, 0);
  int16_t b = KALCREATEFONT(w, -1, 1, "Arial", 11, 0, 0, 0xFFFFFF, 0, 0);
  EXPECT_EQ(KALGETFONTAUX1ID(w, b), 0);
  // The aux1 id is part of the format: the same face and size with it is another slot.
  KALSETNEXTFONTAUX1ID(w, 5);
  EXPECT_NE(KALCREATEFONT(w, -1, 1, "Arial", 11, 0, 0, 0xFFFFFF, 0, 0), b);
  for (int16_t bad : {-1, 300, 449}) EXPECT_EQ(KALGETFONTAUX1ID(w, bad), 0) << bad;
  kal::FreeFontSlot(State(w), a);
  EXPECT_EQ(KALGETFONTAUX1ID(w, a), 0);
  EXPECT_EQ(KALSETNEXTFONTAUX1ID(host_, 1), 0);
  EXPECT_EQ(KALGETFONTAUX1ID(host_, 0), 0);
}

TEST_F(FontTable, TheFontOfACharacter) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  create::SetDocument(w, {"abc", "de", ""});
  int16_t bold = Find(s, {"Arial", 12, kal::CS_BOLD});
  kal::Line(s, 1)->lineFontId = bold;
  int16_t* ids = kal::GetLineCfmtArray(s, 0);
  ASSERT_NE(ids, nullptr);
  ids[1] = bold;
  kal::ReleaseLineCfmtArray(s, 0);
  EXPECT_FALSE(kal::IsCompact(*kal::Line(s, 0)));
  EXPECT_EQ(KALGETCURFONT(w, 0, 0), 0);
  EXPECT_EQ(KALGETCURFONT(w, 0, 1), bold);
  EXPECT_EQ(KALGETCURFONT(w, 1, 1), bold);
  // At or past the end of a line, before it, and on no line: 0.
  EXPECT_EQ(KALGETCURFONT(w, 1, 2), 0);
  EXPECT_EQ(KALGETCURFONT(w, 1, -1), 0);
  EXPECT_EQ(KALGETCURFONT(w, 9, 0), 0);
  EXPECT_EQ(kal::GetLineCfmtArray(s, 2), nullptr);
  EXPECT_EQ(KALGETCURFONT(host_, 0, 1), 0);
  // A uniform array compacts again when it is released.
  kal::GetLineCfmtArray(s, 0)[1] = 0;
  kal::ReleaseLineCfmtArray(s, 0);
  EXPECT_TRUE(kal::IsCompact(*kal::Line(s, 0)));
}

}  // namespace
