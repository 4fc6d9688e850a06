// A full font table: equal slots merge and unused ones are freed, while every font id the
// window holds (lines, the pending font, the tool bar's font, undo entries) keeps showing the
// same format.
#include <tuple>

#include "format/tests/fonts_fixture.h"
#include "core/library/message_codes.h"

using namespace fonts;

namespace {

using Shown = std::tuple<std::string, int16_t, uint16_t, COLORREF>;

Shown FormatOf(kal::WindowState* s, int16_t id) {
  const kal::FontEntry& f = Slot(s, id);
  EXPECT_EQ(f.inUse, 1) << id;
  return {f.face, f.pointSize, f.styleBits, f.textColor};
}

std::vector<Shown> DocumentFormats(kal::WindowState* s) {
  std::vector<Shown> out;
  for (int32_t line = 0; line < s->lineCount; ++line) {
    for (int16_t col = 0; col < kal::Line(s, line)->length; ++col) {
      out.push_back(FormatOf(s, kal::GetCharFontId(s, line, col)));
    }
  }
  return out;
}

void SetIds(kal::WindowState* s, int32_t line, const std::vector<int16_t>& ids) {
  int16_t* a = kal::GetLineCfmtArray(s, line);
  ASSERT_NE(a, nullptr);
  for (size_t i = 0; i < ids.size(); ++i) a[i] = ids[i];
  kal::ReleaseLineCfmtArray(s, line);
}

HGLOBAL IdBlock(const std::vector<int16_t>& ids) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(ids.size() * 2));
  auto* p = static_cast<int16_t*>(GlobalLock(h));
  for (size_t i = 0; i < ids.size(); ++i) p[i] = ids[i];
  GlobalUnlock(h);
  return h;
}

std::vector<int16_t> BlockIds(HGLOBAL h) {
  std::vector<int16_t> out(GlobalSize(h) / 2);
  auto* p = static_cast<int16_t*>(GlobalLock(h));
  for (size_t i = 0; i < out.size(); ++i) out[i] = p[i];
  GlobalUnlock(h);
  return out;
}

class FontReclaim : public FontWindows {
 protected:
  // Slots 1..449 defined by the host; slot i has the format of slot i % 100 (every hundredth
  // slot a format of its own), so each format below 100 has up to four copies.
  void Fill(HWND w) {
    for (int16_t i = 1; i < kal::kMaxFontSlots; ++i) {
      int key = i % 100;
      ASSERT_EQ(KALCREATEFONT(w, i, 1, "Arial", static_cast<int16_t>(8 + key % 20), 0,
                              RGB(key + 1, 0, 0), 0xFFFFFF, 0, 0),
                i);
    }
    ASSERT_EQ(State(w)->fontTable.count, 450);
  }
};

TEST_F(FontReclaim, AFullTableMergesEqualSlotsAndFreesUnusedOnes) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  Silence(w);
  Fill(w);
  create::SetDocument(w, {"aaaa", "bbbb", "cccc", "dddd"});
  SetIds(s, 0, {150, 3, 250, 3});
  kal::Line(s, 1)->lineFontId = 420;
  kal::Line(s, 2)->lineFontId = 77;
  SetIds(s, 3, {0, 399, 0, 5});
  s->pendingFontId = 333;
  s->toolBarFontId = 444;
  s->undoCount = 1;
  s->undoType[0] = 'D';
  s->undoText[0] = IdBlock({'x', 0});
  s->undoFontIds[0] = IdBlock({345, 0});
  const std::vector<Shown> before = DocumentFormats(s);
  const Shown pending = FormatOf(s, 333);
  const Shown toolBar = FormatOf(s, 444);
  const Shown undo = FormatOf(s, 345);

  int16_t id = Find(s, {"Arial", 99}, 250);
  ASSERT_GE(id, 0);
  EXPECT_EQ(Slot(s, id).pointSize, 99);
  EXPECT_EQ(LastMessage(), kal::kMsgNoUserError);
  EXPECT_EQ(s->fontTable.count, 450);

  EXPECT_EQ(DocumentFormats(s), before);
  // Copies went to the lowest equal slot.
  EXPECT_EQ(kal::GetCharFontId(s, 0, 0), 50);
  EXPECT_EQ(kal::GetCharFontId(s, 0, 2), 50);
  EXPECT_EQ(kal::Line(s, 1)->lineFontId, 20);
  EXPECT_EQ(kal::GetCharFontId(s, 3, 1), 99);
  EXPECT_EQ(s->pendingFontId, 33);
  EXPECT_EQ(FormatOf(s, s->pendingFontId), pending);
  EXPECT_EQ(s->toolBarFontId, 44);
  EXPECT_EQ(FormatOf(s, s->toolBarFontId), toolBar);
  std::vector<int16_t> saved = BlockIds(s->undoFontIds[0]);
  EXPECT_EQ(saved, (std::vector<int16_t>{45, 0}));
  EXPECT_EQ(FormatOf(s, saved[0]), undo);
  // Nothing else is held: the rest is free, the new format took the first of them.
  int used = 0;
  for (int i = 0; i < s->fontTable.count; ++i) used += Slot(s, i).inUse;
  EXPECT_EQ(used, 11);  // 0, 3, 5, 20, 33, 44, 45, 50, 77, 99 and the new one
  EXPECT_EQ(id, 1);
  EXPECT_EQ(Slot(s, 150).inUse, 0);
  EXPECT_EQ(Slot(s, 150).hFont, HFONT{});
}

TEST_F(FontReclaim, WithNothingToFreeTheFormatStaysAsItWas) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  Silence(w);
  for (int16_t i = 1; i < kal::kMaxFontSlots; ++i) {
    ASSERT_EQ(KALCREATEFONT(w, -1, 1, "Arial", 10, 0, static_cast<COLORREF>(i), 0xFFFFFF, 0, 0), i);
  }
  create::SetDocument(w, {std::string(225, 'a'), std::string(225, 'b')});
  std::vector<int16_t> first, second;
  for (int i = 0; i < 225; ++i) {
    first.push_back(static_cast<int16_t>(i));
    second.push_back(static_cast<int16_t>(225 + i));
  }
  SetIds(s, 0, first);
  SetIds(s, 1, second);
  const std::vector<Shown> before = DocumentFormats(s);
  EXPECT_EQ(Find(s, {"Arial", 99}, 300), 300);
  EXPECT_EQ(LastMessage(), kal::kMsgFontTableFull);
  EXPECT_EQ(KALCREATEFONT(w, -1, 1, "Arial", 99, 0, 0, 0xFFFFFF, 0, 0), -1);
  EXPECT_EQ(DocumentFormats(s), before);
}

}  // namespace
