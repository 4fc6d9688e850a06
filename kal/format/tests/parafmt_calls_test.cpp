// The paragraph calls as a host makes them: flag rules, indent stepping, spacing, shading,
// second flags, ids, reading formats back, creating ids, the table's growth and its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/typing_fixture.h"
#include "core/dispatch/command_ids.h"
#include "core/library/library_state.h"
#include "format/parafmt/para_format.h"
#include "kal.h"
#include "vlplatform/faults.h"
#include "vlplatform/user.h"

namespace {

struct Info {
  int16_t left = -1, right = -1, first = -1, tab = -1, style = -1, aux = -1, shading = -1;
  uint16_t flags2 = 0xEEEE;
  int16_t before = -1, after = -1, spacing = -1;
  uint16_t flags = 0xEEEE;
};

class ParaCalls : public ::testing::Test {
 protected:
  typing::Window w{KAL_WORD_WRAP};
  kal::WindowState* s = w.s();
  HWND h = w.hwnd();

  void SetUp() override {
    w.Set({"one\x15", "two\x15", "three\x15"});
    ASSERT_EQ(s->snapToGrid, 1);
    w.Command(kal::command_names::kCmdSnapToGrid);
    ASSERT_EQ(s->snapToGrid, 0);
  }

  Info InfoOf(int32_t line) const {
    Info i;
    EXPECT_EQ(KALGETPARAINFO(h, line, &i.left, &i.right, &i.first, &i.tab, &i.style, &i.aux,
                             &i.shading, &i.flags2, &i.before, &i.after, &i.spacing, &i.flags),
              1);
    return i;
  }
  int16_t IdOf(int32_t line) const { return kal::Line(s, line)->paraId; }
  // Sets the cursor paragraph's indents directly through PARAINDENTTWIPS.
  void Indents(int16_t left, int16_t first) {
    const Info i = InfoOf(s->curLine);
    ASSERT_EQ(PARAINDENTTWIPS(h, left - i.left, 0, first - i.first, 0), 1);
  }
};

TEST_F(ParaCalls, SelectedParagraphs) {
  int32_t a = -1, b = -1;
  w.Set({"one\x15", "two ", "two\x15", "three\x15"});
  w.Place(2, 0);  // the start of the continuation line itself
  kal::GetSelectedParaRange(s, &a, &b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // A character block ending at the start of a line does not take that line.
  s->blockMode = 2;
  s->blockBeginLine = 0;
  s->blockBeginCol = 1;
  s->blockEndLine = 1;
  s->blockEndCol = 0;
  kal::GetSelectedParaRange(s, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(ParaCalls, LeftIndentSteps) {
  const struct {
    int16_t from;
    int16_t increase;
    int16_t expected;
  } cases[] = {{700, 1, 720},  {720, 1, 1440}, {1440, 0, 720},
               {1000, 0, 720}, {0, 0, 0},      {5700, 1, 5760}};
  for (const auto& c : cases) {
    Indents(c.from, 0);
    ASSERT_EQ(PARALEFTINDENT(h, c.increase, 0), 1);
    EXPECT_EQ(InfoOf(0).left, c.expected) << c.from << " " << c.increase;
    EXPECT_EQ(InfoOf(s->lineCount - 1).left, 0) << "other paragraphs stay";
  }
  // A stop beyond the edge of the page is clamped.
  Indents(5600, 0);
  ASSERT_EQ(SETTAB(h, 0, 6000, 0), 1);
  ASSERT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 5760);
}

TEST_F(ParaCalls, RightAndHangingIndents) {
  ASSERT_EQ(PARAHANGINGINDENT(h, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 720);
  EXPECT_EQ(InfoOf(0).first, -720);
  ASSERT_EQ(PARAINDENTTWIPS(h, 0, 5500, 0, 0), 1);
  ASSERT_EQ(PARARIGHTINDENT(h, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).right, 5760);
  ASSERT_EQ(PARAINDENTTWIPS(h, 0, 500 - 5760, 0, 0), 1);
  ASSERT_EQ(PARARIGHTINDENT(h, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).right, 0);
  // A negative left indent goes into the first line, which never starts left of 0.
  ASSERT_EQ(PARAINDENTTWIPS(h, -1000, 0, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 0);
  EXPECT_EQ(InfoOf(0).first, 0);
}

TEST_F(ParaCalls, IndentsSnapToTheGrid) {
  w.Command(kal::command_names::kCmdSnapToGrid);
  ASSERT_EQ(s->snapToGrid, 1);
  ASSERT_EQ(PARAINDENTTWIPS(h, 700, 50, -130, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 720);
  EXPECT_EQ(InfoOf(0).right, 90);
  EXPECT_EQ(InfoOf(0).first, -90);
  s->flags |= 0x2;  // metric
  ASSERT_EQ(PARAINDENTTWIPS(h, 0, 0, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 710);
}

TEST_F(ParaCalls, FlagRules) {
  ASSERT_EQ(SETKALPARAFMT(h, 0x0800, 1, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0001, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).flags & 0x0C03, 0x0001) << "centred, the justify bit gone";
  // A left border moves the text edge to 60 and back; a top border brings its space.
  ASSERT_EQ(SETKALPARAFMT(h, 0x0040, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 60);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0040, 0, 1), 1);
  EXPECT_EQ(InfoOf(0).left, 0);
  ASSERT_EQ(KALSETPARASPACING(h, 30, 0, 0, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0010, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).before, 0);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0010, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).before, 60);
  // Double spacing and a line spacing exclude each other.
  ASSERT_EQ(KALSETPARASPACING(h, 0, 0, 300, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0004, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).spacing, 0);
  ASSERT_EQ(KALSETPARASPACING(h, 9000, -5, -3000, 0), 1);
  const Info i = InfoOf(0);
  EXPECT_EQ(i.flags & 0x0004, 0);
  EXPECT_EQ(i.before, 5000);
  EXPECT_EQ(i.after, 0);
  EXPECT_EQ(i.spacing, -2000);
}

TEST_F(ParaCalls, NormalBulletAndShading) {
  ASSERT_EQ(SETKALPARAFMT(h, 0x00F0 | 0x0002, 1, 0), 1);
  ASSERT_EQ(KALSETPARASHADING(h, 20000, 0), 1);
  EXPECT_EQ(InfoOf(0).shading, 10000);
  ASSERT_EQ(KALSETPARAAUXID(h, 0, 0, 77), 1);
  ASSERT_EQ(PARANORMAL(h, 0), 1);
  Info i = InfoOf(0);
  EXPECT_EQ(i.flags, 0x00F0 | 0x0400);
  EXPECT_EQ(i.aux, 77);
  EXPECT_EQ(i.shading, 0);
  EXPECT_EQ(i.left, 0);
  ASSERT_EQ(KALSETBULLET(h, 1, 0), 1);
  ASSERT_EQ(KALSETBULLET(h, 1, 0), 1);
  i = InfoOf(0);
  EXPECT_EQ(i.left, 360) << "a second bullet does not shift again";
  EXPECT_EQ(i.first, -360);
  ASSERT_EQ(KALSETBULLET(h, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 0);
  EXPECT_EQ(InfoOf(0).first, 0);
}

TEST_F(ParaCalls, EqualFormatsShareOneId) {
  w.At(1, 0);
  ASSERT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  EXPECT_NE(IdOf(1), IdOf(2));
  w.At(2, 0);
  ASSERT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  EXPECT_EQ(IdOf(2), IdOf(1));
  const int16_t id = IdOf(1);
  int16_t left = -1;
  ASSERT_EQ(KALGETPARAINFO(h, -id, &left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(left, 720);
  EXPECT_EQ(KALGETPARAINFO(h, -s->paraFormats.count, &left, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(KALGETPARAINFO(h, s->lineCount, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
}

TEST_F(ParaCalls, SecondFlagsAndIds) {
  // A refused KALSETPFLAGS keeps the undo history.
  w.Type("x");
  ASSERT_NE(s->undoCount, 0);
  EXPECT_EQ(KALSETPFLAGS(h, 8, 1, 0), 0);
  EXPECT_NE(s->undoCount, 0);
  EXPECT_EQ(InfoOf(0).flags2, 0);
  EXPECT_EQ(KALSETPFLAGS(h, 0x0020 | 0x0001, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).flags2, 0x0020);
  EXPECT_EQ(s->undoCount, 0);

  const int16_t id = IdOf(0);
  EXPECT_EQ(KALSETPARAID(h, 2, 2, id), 1);
  EXPECT_EQ(IdOf(2), id);
  EXPECT_EQ(KALSETPARAID(h, 0, 0, s->paraFormats.count), 0);
  EXPECT_EQ(KALSETPARAID(h, 1, 9, 0), 0) << "lines past the end";
  EXPECT_EQ(KALSETPARAAUXID(h, 3, 3, 5), 0);
  EXPECT_EQ(IdOf(1), 0);
}

TEST_F(ParaCalls, CreateIds) {
  ASSERT_EQ(s->paraFormats.count, 1);
  ASSERT_EQ(KALCREATEPARAID(h, -1, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0400), 1);
  ASSERT_EQ(s->paraFormats.count, 2);
  EXPECT_EQ(KALCREATEPARAID(h, 5, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0400), 5);
  EXPECT_GE(s->paraFormats.count, 6);
  EXPECT_EQ(s->paraFormats.items[5].leftIndent, 200);
  EXPECT_EQ(s->paraFormats.items[3].leftIndent, 0);
  EXPECT_EQ(KALCREATEPARAID(h, -1, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0400), 1) << "shared";
  EXPECT_EQ(KALCREATEPARAID(h, s->paraFormats.capacity, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
}

TEST_F(ParaCalls, TableGrowsAndReportsItsLimitOnce) {
  platform::user::ClearLog();
  s->reclaimUnused = 0;
  for (int16_t i = 1; s->paraFormats.count < kal::kParaTableMax; ++i)
    ASSERT_GE(KALCREATEPARAID(h, -1, 0, 0, 0, 0, 0, 0, i, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(s->paraFormats.capacity, kal::kParaTableMax);
  EXPECT_EQ(s->paraFormats.items[1500].auxId, 1500) << "kept across growth";
  const int16_t before = IdOf(0);
  ASSERT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  ASSERT_EQ(PARARIGHTINDENT(h, 1, 0), 1);
  EXPECT_EQ(IdOf(0), before) << "the paragraph keeps its format";
  const auto boxes = platform::user::LogOf(platform::user::Request::MessageBox);
  int shown = 0;
  for (const auto& b : boxes) shown += b.text == "Paragraph Table Exhausted!";
  EXPECT_EQ(shown, 1);
  // With reclaiming, ids no line uses serve again.
  s->reclaimUnused = 1;
  ASSERT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  EXPECT_NE(IdOf(0), before);
  EXPECT_EQ(InfoOf(0).left, 720);
}

TEST_F(ParaCalls, IndentsStepAlongTheTabStops) {
  // Stops at 1000 and 3000: the stops first, then multiples of the default tab width.
  ASSERT_EQ(SETTAB(h, 0, 1000, 0), 1);
  ASSERT_EQ(SETTAB(h, 0, 3000, 0), 1);
  const struct {
    int16_t from;
    int16_t increase;
    int16_t expected;
  } cases[] = {{700, 1, 1000},  {1000, 1, 3000}, {3000, 1, 3600}, {3600, 0, 3000},
               {3000, 0, 1000}, {1000, 0, 720},  {1200, 0, 1000}};
  for (const auto& c : cases) {
    Indents(c.from, 0);
    ASSERT_EQ(PARALEFTINDENT(h, c.increase, 0), 1);
    EXPECT_EQ(InfoOf(0).left, c.expected) << c.from << " " << c.increase;
  }
  // The hanging indent moves the other lines along the stops; the first line stays put.
  Indents(700, 0);
  ASSERT_EQ(PARAHANGINGINDENT(h, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 1000);
  EXPECT_EQ(InfoOf(0).first, -300);
  ASSERT_EQ(PARAHANGINGINDENT(h, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 720);
  EXPECT_EQ(InfoOf(0).first, -20);
}

TEST_F(ParaCalls, BorderSpacingAndExclusiveFlags) {
  // Right border: 60 twips of indent, taken back only when it is still exactly 60.
  ASSERT_EQ(SETKALPARAFMT(h, 0x0080, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).right, 60);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0080, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).right, 0);
  // A hanging first line keeps the left border's edge at 60.
  Indents(100, -100);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0040, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 160);
  // Bottom border: space after raised to 40, taken back by 40.
  ASSERT_EQ(SETKALPARAFMT(h, 0x0020, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).after, 40);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0020, 0, 0), 1);
  EXPECT_EQ(InfoOf(0).after, 0);
  // Lines in a paragraph frame get the borders without the space.
  w.At(1, 0);
  kal::Line(s, 1)->paraFrameId = 1;
  ASSERT_EQ(SETKALPARAFMT(h, 0x0030, 1, 0), 1);
  EXPECT_EQ(InfoOf(1).flags & 0x0030, 0x0030);
  EXPECT_EQ(InfoOf(1).before, 0);
  EXPECT_EQ(InfoOf(1).after, 0);
  kal::Line(s, 1)->paraFrameId = 0;
  // Header and footer text exclude each other, as the alignments do.
  w.At(0, 0);
  ASSERT_EQ(SETKALPARAFMT(h, 0x1000, 1, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(h, 0x2000, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).flags & 0x3000, 0x2000);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0002, 1, 0), 1);
  ASSERT_EQ(SETKALPARAFMT(h, 0x0400, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).flags & 0x0C03, 0x0400);
}

TEST_F(ParaCalls, IndentDeltasFollowTheCursorParagraphOnlyInsideTheRange) {
  w.At(1, 0);
  Indents(1440, 0);
  w.At(2, 0);
  Indents(360, 0);
  // Cursor inside the range: every paragraph gets the cursor paragraph's indents plus deltas.
  w.At(1, 0);
  s->blockMode = 2;
  s->blockBeginLine = 1;
  s->blockBeginCol = 0;
  s->blockEndLine = 2;
  s->blockEndCol = 2;
  ASSERT_EQ(PARAINDENTTWIPS(h, 100, 0, 0, 0), 1);
  EXPECT_EQ(InfoOf(1).left, 1540);
  EXPECT_EQ(InfoOf(2).left, 1540);
  // Cursor outside: each paragraph's own indents.
  w.At(2, 0);
  Indents(360, 0);
  s->curLine = 0;
  s->blockMode = 2;
  ASSERT_EQ(PARAINDENTTWIPS(h, 100, 0, 0, 0), 1);
  EXPECT_EQ(InfoOf(1).left, 1640);
  EXPECT_EQ(InfoOf(2).left, 460);
  EXPECT_EQ(InfoOf(0).left, 0);
}

TEST_F(ParaCalls, ARecordedStyleTakesTheChangesInsteadOfTheText) {
  s->editStyleItem = 0;
  s->styleEditMode = 1;
  kal::StyleItem& style = s->styleItems.items[0];
  const int16_t modified = s->modifyCount;
  ASSERT_EQ(KALSETBULLET(h, 1, 0), 1);
  ASSERT_EQ(KALSETBULLET(h, 1, 0), 1);
  EXPECT_EQ(style.leftIndent, 360) << "shifted once";
  EXPECT_EQ(style.firstIndent, -360);
  EXPECT_EQ(style.paraFlags & 0x0008, 0x0008);
  ASSERT_EQ(KALSETPARASPACING(h, 120, 0, -300, 0), 1);
  ASSERT_EQ(KALSETPFLAGS(h, 0x0020, 1, 0), 1);
  EXPECT_EQ(style.spaceBefore, 120);
  EXPECT_EQ(style.lineSpacing, -300);
  EXPECT_EQ(style.paraFlags2, 0x0020);
  EXPECT_EQ(IdOf(0), 0) << "the text keeps its format";
  EXPECT_EQ(s->modifyCount, modified);
  ASSERT_EQ(PARANORMAL(h, 0), 1);
  EXPECT_EQ(style.paraFlags, 0) << "no explicit left alignment for a style";
  EXPECT_EQ(style.leftIndent, 0);
  EXPECT_EQ(style.spaceBefore, 0);
  EXPECT_EQ(style.paraFlags2, 0);
}

TEST_F(ParaCalls, CreatingIdsInAFullTable) {
  s->reclaimUnused = 0;
  for (int16_t i = 1; s->paraFormats.count < kal::kParaTableMax; ++i)
    ASSERT_GE(KALCREATEPARAID(h, -1, 0, 0, 0, 0, 0, 0, i, 0, 0, 0, 0, 0, 0), 0);
  // Any id cannot be had: refused rather than answered with a format that lacks the values.
  EXPECT_EQ(KALCREATEPARAID(h, -1, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
  // An equal entry is still found.
  EXPECT_EQ(KALCREATEPARAID(h, -1, 1, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0), 7);
  // A named id gets its values in place.
  EXPECT_EQ(KALCREATEPARAID(h, 9, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0001), 9);
  int16_t left = 0;
  uint16_t flags = 0;
  ASSERT_EQ(KALGETPARAINFO(h, -9, &left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, &flags),
            1);
  EXPECT_EQ(left, 300);
  EXPECT_EQ(flags, 0x0001);
  EXPECT_EQ(s->paraFormats.items[9].leftPx, MulDiv(300, s->pxPerInchX, 1440));
}

TEST_F(ParaCalls, AFailedGrowthLeavesTheParagraphAsItWas) {
  while (s->paraFormats.count < s->paraFormats.capacity)
    ASSERT_GE(KALCREATEPARAID(h, -1, 0, 0, 0, 0, 0, 0, s->paraFormats.count, 0, 0, 0, 0, 0, 0), 0);
  const int16_t capacity = s->paraFormats.capacity;
  platform::user::ClearLog();
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  EXPECT_EQ(KALCREATEPARAID(h, -1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
  platform::faults::Clear(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(IdOf(0), 0);
  EXPECT_EQ(InfoOf(0).left, 0);
  EXPECT_EQ(s->paraFormats.capacity, capacity);
  EXPECT_TRUE(platform::user::LogOf(platform::user::Request::MessageBox).empty());
  ASSERT_EQ(PARALEFTINDENT(h, 1, 0), 1);
  EXPECT_EQ(InfoOf(0).left, 720);
  EXPECT_EQ(s->paraFormats.capacity, capacity + capacity / 2);
}

TEST_F(ParaCalls, RefusedWithoutWordWrapOrWindow) {
  // Word wrap is fixed when the window is made; no call, command or message switches it
  s->wordWrap = 0;
  EXPECT_EQ(PARALEFTINDENT(h, 1, 0), 0);
  EXPECT_EQ(SETKALPARAFMT(h, 1, 1, 0), 0);
  EXPECT_EQ(IdOf(0), 0);
  s->wordWrap = 1;
  EXPECT_EQ(SETKALPARAFMT(HWND{}, 1, 1, 0), 0);
  EXPECT_EQ(KALGETPARAINFO(HWND{}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
  EXPECT_EQ(KALCREATEPARAID(HWND{}, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
}

}  // namespace
