// The painted-segment cache: a pass draws again only the segments that changed since an
// earlier pass drew them; what decides equality; the 100-entry table and how it grows; the
// pixels kept under segments of frames that let the background show; embedded controls
// hidden when their place shows something else; the flush; and the failures that leave a
// segment drawn but not remembered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "format/fonts/font_slots.h"
#include "kal.h"
#include "testsupport/hosted_control.h"
#include "testsupport/test_pictures.h"
#include "vlplatform/faults.h"
#include "vlplatform/gdi.h"

namespace {

using platform::gdi::DrawLogEntry;

kaltest::HostedOptions Options() {
  kaltest::HostedOptions o;
  o.width = 320;
  o.height = 200;
  o.text = "alpha beta\r\ngamma\tdelta\r\nepsilon";
  o.focus = true;
  return o;
}

class PaintCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(s(), nullptr);
    KALREPAINT(w_.hwnd(), 0);
  }
  kal::WindowState* s() const { return w_.state(); }
  HDC dc() const { return s()->hDC; }

  void Log() const { platform::gdi::StartDCLog(dc()); }
  std::vector<DrawLogEntry> Calls(const char* name) const {
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : platform::gdi::DCLog(dc()))
      if (e.call == name) out.push_back(e);
    return out;
  }
  // The texts drawn since Log, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawLogEntry& e : Calls("ExtTextOut"))
      if (!e.text.empty()) out.push_back(e.text);
    return out;
  }
  int InUse() const {
    int n = 0;
    const kal::Table<kal::PaintCacheEntry>& t = s()->paintCache;
    for (int i = 0; i < t.count; ++i) n += t.items[i].inUse != 0;
    return n;
  }
  // A segment offered to the cache as the painter offers it.
  int16_t Offer(RECT r, const char* text = "abc") const {
    return kal::CachePaintedSegment(s(), r.left, r.top, &r,
                                    static_cast<int16_t>(std::char_traits<char>::length(text)),
                                    text);
  }
  void NextPass() const { s()->paintPass = static_cast<int16_t>(s()->paintPass + 1); }
  // An empty table, the pass counter moved on, as at the start of a pass after a flush.
  void Empty() const {
    kal::FlushPaintCache(s(), 0);
    NextPass();
    s()->paintCacheValid = 1;
  }
  void Paint(RECT r, COLORREF color) const {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc(), &r, brush);
    DeleteObject(brush);
  }
  // A picture slot of `kind` (0 bitmap, 2 control window), width x height on the screen.
  int16_t PictureSlot(int16_t kind, int16_t width, int16_t height) const {
    const int16_t slot = kal::AllocFontSlot(s());
    EXPECT_GT(slot, 0);
    kal::FontEntry& f = s()->fontTable.items[slot];
    f.inUse = 1;
    f.styleBits = 0x0080;
    f.pictKind = kind;
    kal::SetPictEntrySize(s(), slot, height, width);
    return slot;
  }

  kaltest::HostedControl w_{Options()};
};

// ---- Through the control, as a host sees it ----

TEST_F(PaintCache, AnUnchangedWindowIsNotDrawnAgain) {
  Log();
  ASSERT_EQ(SETKALCURSORPOS(w_.hwnd(), 1, 2, 1), 1);
  EXPECT_TRUE(Calls("ExtTextOut").empty()) << "every segment is already on the screen";
  // A host's repaint flushes and draws everything.
  Log();
  KALREPAINT(w_.hwnd(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"alpha beta", "gamma", "delta", "epsilon"}));
}

TEST_F(PaintCache, ATypedCharacterRedrawsOnlyTheSegmentItChanged) {
  w_.Place(1, 11);
  KALREPAINT(w_.hwnd(), 0);
  const int entries = InUse();
  Log();
  w_.Type("s");
  ASSERT_EQ(w_.Text(1), "gamma\tdeltas");
  EXPECT_EQ(Texts(), std::vector<std::string>{"deltas"}) << "the run before the tab is kept";
  EXPECT_EQ(InUse(), entries) << "the entries the new ones cover were released";
  // The same again: nothing changed since.
  Log();
  ASSERT_EQ(SETKALCURSORPOS(w_.hwnd(), 1, 12, 1), 1);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PaintCache, TheSameTextInSelectionColoursIsAnotherSegment) {
  Log();
  ASSERT_EQ(SELECTKALTEXT(w_.hwnd(), 0, 0, 0, 10, 1), 1);
  std::vector<DrawLogEntry> drawn = Calls("ExtTextOut");
  std::erase_if(drawn, [](const DrawLogEntry& e) { return e.text != "alpha beta"; });
  ASSERT_EQ(drawn.size(), 1u) << "the selected line is drawn in its selection colours";
  const COLORREF selected = drawn[0].bkColor;
  Log();
  ASSERT_EQ(DESELECTKALTEXT(w_.hwnd(), 1), 1);
  drawn = Calls("ExtTextOut");
  std::erase_if(drawn, [](const DrawLogEntry& e) { return e.text != "alpha beta"; });
  ASSERT_EQ(drawn.size(), 1u) << "and again in its own colours once deselected";
  EXPECT_NE(drawn[0].bkColor, selected);
}

// Lines that all look the same: after the view moves, only a pass that knows the screen
// shifted draws them again.
TEST_F(PaintCache, MovesThatShiftTheViewDrawTheFirstPassAfterThemUncached) {
  ASSERT_TRUE(w_.SetLineCount(60, "same"));
  struct Case {
    const char* what;
    std::function<void()> move;
  } cases[] = {
      {"page down", [&] { w_.Key(VK_NEXT); }},
      {"page up", [&] { w_.Key(VK_PRIOR); }},
      {"line down at the bottom row",
       [&] {
         s()->curLine = s()->topLine + s()->windowRows - 1;
         s()->curRow = static_cast<int16_t>(s()->windowRows - 1);
         s()->curCol = 0;
         w_.Key(VK_DOWN);
       }},
      {"to the end of the document", [&] { w_.Key(VK_END, platform::input::kCtrl); }},
      {"to its start", [&] { w_.Key(VK_HOME, platform::input::kCtrl); }},
  };
  w_.Place(30, 0);
  KALREPAINT(w_.hwnd(), 0);
  for (const Case& c : cases) {
    const int32_t top = s()->topLine;
    Log();
    c.move();
    ASSERT_NE(s()->topLine, top) << c.what;
    const int32_t shown = std::min<int32_t>(s()->windowRows, s()->lineCount - s()->topLine);
    EXPECT_GE(Texts().size(), static_cast<size_t>(shown)) << c.what;
  }
}

// Where this test keeps its pictures: names of its own process, since tests of other build
// trees run at the same time and share the temporary folder.
std::string PicturePath(const char* name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "/paint_cache_" + std::to_string(getpid()) + "_" +
         test->name() + "_" + name + ".png";
}

std::string Picture(HWND hwnd, const char* name) {
  const std::string path = PicturePath(name);
  EXPECT_TRUE(platform::SaveWindowImage(hwnd, path));
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  return bytes;
}

TEST_F(PaintCache, RetypedTextOverABackgroundPictureHasThePictureRestoredUnderIt) {
  // A 2 x 2 bitmap stretched over the text area: four colours under the text.
  const int16_t slot = PictureSlot(0, 2, 2);
  kal::FontEntry& f = s()->fontTable.items[slot];
  kaltest::MakeDib(&f.hDibInfo, &f.hDibBits);
  s()->bkPictId = slot;
  w_.Place(0, 10);
  Log();
  KALREPAINT(w_.hwnd(), 0);
  ASSERT_FALSE(Calls("ExtTextOut").empty());

  // "beta" becomes "be": the old word's pixels go back to the picture before the shorter
  // word is drawn without a background.
  Log();
  w_.Key(VK_BACK);
  w_.Key(VK_BACK);
  ASSERT_EQ(w_.Text(0), "alpha be");
  EXPECT_FALSE(Calls("BitBlt").empty()) << "saved pixels put back";
  const std::string typed = Picture(w_.hwnd(), "typed");
  KALREPAINT(w_.hwnd(), 0);
  EXPECT_EQ(typed, Picture(w_.hwnd(), "whole")) << "as a whole repaint draws it";
}

TEST_F(PaintCache, AnEmbeddedControlWhoseLineScrollsOutIsHidden) {
  HWND button = CreateWindow("BUTTON", "Go", WS_CHILD, 0, 0, 30, 20, w_.hwnd(), HMENU{},
                             platform::ProgramInstance(), nullptr);
  ASSERT_TRUE(!!button);
  const int16_t slot = PictureSlot(2, 30, 20);
  s()->fontTable.items[slot].controlWnd = button;  // the slot destroys it when freed
  ASSERT_TRUE(w_.SetLines({"_", "one", "two", "three"}));
  kal::Line(s(), 0)->lineFontId = slot;
  KALREPAINT(w_.hwnd(), 0);
  ASSERT_TRUE(IsWindowVisible(button));
  w_.Send(WM_VSCROLL, SB_LINEDOWN, 0);
  platform::input::Pump();
  ASSERT_EQ(s()->topLine, 1);
  EXPECT_FALSE(IsWindowVisible(button)) << "its place shows the next line now";
  w_.Send(WM_VSCROLL, SB_LINEUP, 0);
  platform::input::Pump();
  ASSERT_EQ(s()->topLine, 0);
  EXPECT_TRUE(IsWindowVisible(button)) << "and back";
}

// ---- The cache's own calls ----

TEST_F(PaintCache, EqualityTakesEveryDrawingMemberButNotPassFrameOrWindowPosition) {
  kal::WindowState* st = s();
  const RECT r{10, 20, 60, 35};
  struct Case {
    const char* what;
    std::function<void()> change, undo;
    int16_t answer;  // of the changed segment: 1 the same entry, 0 another one
  };
  const auto member = [](int16_t& m) {
    return std::pair<std::function<void()>, std::function<void()>>{
        [&m] { m = static_cast<int16_t>(m + 3); }, [&m] { m = static_cast<int16_t>(m - 3); }};
  };
  std::vector<Case> cases;
  for (auto [what, m] : std::vector<std::pair<const char*, int16_t*>>{
           {"font slot", &st->curFontSlot},
           {"paragraph id", &st->rulerParaId},
           {"shading", &st->paraShading},
           {"frame shade", &st->frameShade},
           {"box left", &st->paraBoxLeft},
           {"box right", &st->paraBoxRight},
           {"bullet wanted", &st->bulletWanted},
           {"bullet x", &st->bulletX},
           {"cell", &st->segCellId},
           {"row", &st->segRowId},
           {"frame y", &st->segFrameY},
           {"frame height", &st->segFrameHeight},
           {"beside frame", &st->besideFrame}}) {
    auto [change, undo] = member(*m);
    cases.push_back({what, change, undo, 0});
  }
  cases.push_back({"text colour", [st] { st->dcTextColor ^= 0x10; },
                   [st] { st->dcTextColor ^= 0x10; }, 0});
  cases.push_back({"background", [st] { st->dcBackColor ^= 0x10; },
                   [st] { st->dcBackColor ^= 0x10; }, 0});
  cases.push_back({"border bits", [st] { st->lineBorderBits ^= 0x10; },
                   [st] { st->lineBorderBits ^= 0x10; }, 0});
  cases.push_back({"tab leader", [st] { st->tabLeader ^= 1; }, [st] { st->tabLeader ^= 1; }, 0});
  auto [pass, unpass] = member(st->paintPass);
  cases.push_back({"a later pass", pass, unpass, 1});
  auto [scroll, unscroll] = member(st->scrollX);
  cases.push_back({"another window position", scroll, unscroll, 1});
  auto [frame, unframe] = member(st->curFrame);
  cases.push_back({"another page frame", frame, unframe, 1});

  for (const Case& c : cases) {
    Empty();
    ASSERT_EQ(Offer(r), 0) << c.what;
    ASSERT_EQ(Offer(r), 1) << c.what << ": the same segment again";
    c.change();
    EXPECT_EQ(Offer(r), c.answer) << c.what;
    c.undo();
  }
  // Position, rectangle, count and text.
  Empty();
  ASSERT_EQ(Offer(r, "abc"), 0);
  RECT moved = r;
  for (RECT other : {RECT{11, 20, 60, 35}, RECT{10, 21, 60, 35}, RECT{10, 20, 61, 35},
                     RECT{10, 20, 60, 36}}) {
    EXPECT_EQ(Offer(other, "abc"), 0) << other.left << "," << other.top;
    NextPass();
  }
  Empty();
  ASSERT_EQ(Offer(r, "abc"), 0);
  EXPECT_EQ(kal::CachePaintedSegment(st, 11, 20, &moved, 3, "abc"), 0) << "another origin";
  Empty();
  ASSERT_EQ(Offer(r, "abc"), 0);
  EXPECT_EQ(Offer(r, "abd"), 0) << "another text";
  EXPECT_EQ(Offer(r, "ab"), 0) << "fewer characters";
  EXPECT_EQ(kal::CachePaintedSegment(st, 10, 20, &moved, 3, "abcXYZ"), 1)
      << "only the first count characters count";
}

TEST_F(PaintCache, EmptyRectanglesPendingBitmapScrollsAndScrolledViews) {
  Empty();
  EXPECT_EQ(Offer(RECT{10, 10, 10, 20}), 1) << "no width";
  EXPECT_EQ(Offer(RECT{10, 20, 30, 20}), 1) << "no height";
  EXPECT_EQ(InUse(), 0);

  s()->scrollBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  EXPECT_EQ(Offer(RECT{10, 10, 30, 20}), 0);
  EXPECT_EQ(Offer(RECT{10, 10, 30, 20}), 0) << "nothing recorded while the view scrolls";
  EXPECT_EQ(Offer(RECT{10, 10, 10, 20}), 0);
  DeleteObject(s()->scrollBitmap);
  s()->scrollBitmap = HBITMAP{};
  EXPECT_EQ(InUse(), 0);

  // After a scroll, without controls or a background picture, the table goes and the pass
  // draws uncached.
  ASSERT_EQ(Offer(RECT{10, 10, 30, 20}), 0);
  NextPass();
  s()->paintCacheValid = 0;
  EXPECT_EQ(Offer(RECT{10, 10, 30, 20}), 0);
  EXPECT_EQ(s()->paintCache.count, 0);
  EXPECT_EQ(s()->paintCacheValid, 0);
  // With a control window in the font table the entries stay, to be released one by one.
  PictureSlot(2, 20, 10);
  ASSERT_EQ(Offer(RECT{10, 10, 30, 20}), 0);
  NextPass();
  s()->paintCacheValid = 0;
  EXPECT_EQ(Offer(RECT{10, 10, 30, 20}), 1) << "kept after the scroll";
  EXPECT_EQ(s()->paintCacheValid, 1);
}

TEST_F(PaintCache, OneHundredEntriesAtMostTheTableGrowingByAThird) {
  Empty();
  ASSERT_EQ(s()->paintCache.capacity, 50);
  std::vector<int16_t> capacities{s()->paintCache.capacity};
  auto slotRect = [](int i) {
    return RECT{static_cast<int16_t>(3 * (i % 100)), static_cast<int16_t>(10 * (i / 100)),
                static_cast<int16_t>(3 * (i % 100) + 2), static_cast<int16_t>(10 * (i / 100) + 8)};
  };
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Offer(slotRect(i)), 0) << i;
    if (s()->paintCache.capacity != capacities.back())
      capacities.push_back(s()->paintCache.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<int16_t>{50, 66, 88, 100}));
  EXPECT_EQ(InUse(), 100);
  // A 101st is drawn and not remembered.
  EXPECT_EQ(Offer(slotRect(100)), 0);
  EXPECT_EQ(Offer(slotRect(100)), 0);
  EXPECT_EQ(s()->paintCache.count, 100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Offer(slotRect(i)), 1) << i;
  // Within the pass an overlapping segment releases nothing; in the next one it takes the
  // place of what it covers.
  const RECT over{4, 2, 7, 6};  // across entries 1 and 2
  EXPECT_EQ(Offer(over), 0);
  EXPECT_EQ(InUse(), 100);
  NextPass();
  EXPECT_EQ(Offer(over), 0);
  EXPECT_EQ(InUse(), 99);
  EXPECT_EQ(s()->paintCache.items[1].rect.left, over.left) << "the lowest released slot";
  EXPECT_EQ(s()->paintCache.items[2].inUse, 0);
  EXPECT_EQ(Offer(over), 1);
}

TEST_F(PaintCache, TheBandBesideAParagraphFrameStaysUnderTheFrame) {
  Empty();
  ASSERT_GE(s()->pageFrames.count, 1);
  kal::PageFrame& frame0 = s()->pageFrames.items[0];
  s()->curFrame = 0;
  const RECT band{10, 10, 100, 30};
  const RECT frame{40, 0, 80, 40};
  s()->besideFrame = 1;
  ASSERT_EQ(Offer(band), 0);
  s()->besideFrame = 0;
  // The page frame being drawn shows paragraph frame 1.
  NextPass();
  frame0.paraFrameId = 1;
  ASSERT_EQ(Offer(frame, "frame"), 0);
  frame0.paraFrameId = 0;
  EXPECT_EQ(InUse(), 2) << "the band stays";
  EXPECT_EQ(s()->paintCache.items[1].paraFrame, 1);
  NextPass();
  ASSERT_EQ(Offer(frame, "body"), 0);
  EXPECT_EQ(InUse(), 1) << "body text over the band and the frame releases both";
}

TEST_F(PaintCache, FramesThatLetTheBackgroundShowKeepAndRestoreThePixelsUnderASegment) {
  Empty();
  const RECT r{20, 10, 60, 30};
  Paint(RECT{0, 0, 100, 50}, RGB(255, 0, 0));
  // An opaque frame keeps nothing.
  ASSERT_EQ(Offer(r), 0);
  EXPECT_FALSE(!!s()->paintCache.items[0].savedBackground);
  Empty();
  s()->frameTransparent = 1;
  ASSERT_EQ(Offer(r), 0);
  const HBITMAP saved = s()->paintCache.items[0].savedBackground;
  ASSERT_TRUE(!!saved);
  BITMAP info{};
  ASSERT_NE(GetObject(saved, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 41);
  EXPECT_EQ(info.bmHeight, 21);
  Paint(r, RGB(0, 0, 255));  // the segment drawn
  // A different segment over it in a later pass puts the old pixels back first.
  NextPass();
  Log();
  ASSERT_EQ(Offer(RECT{30, 15, 50, 25}, "new"), 0);
  const auto blts = Calls("BitBlt");
  ASSERT_FALSE(blts.empty());
  EXPECT_EQ(std::vector<int>(blts[0].args.begin(), blts[0].args.begin() + 4),
            (std::vector<int>{20, 10, 40, 20}));
  EXPECT_EQ(GetPixel(dc(), 21, 11), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc(), 59, 29), RGB(255, 0, 0));
  // Released while the frame is opaque, nothing goes back.
  Paint(RECT{30, 15, 50, 25}, RGB(0, 0, 255));
  NextPass();
  s()->frameTransparent = 0;
  ASSERT_EQ(Offer(RECT{30, 15, 50, 25}, "other"), 0);
  EXPECT_EQ(GetPixel(dc(), 35, 20), RGB(0, 0, 255));
}

TEST_F(PaintCache, AFlushReleasesEverythingWithoutRestoringAndRedrawsTheBackground) {
  Empty();
  s()->frameTransparent = 1;
  ASSERT_EQ(Offer(RECT{20, 10, 60, 30}), 0);
  ASSERT_EQ(Offer(RECT{80, 10, 90, 30}), 0);
  s()->frameTransparent = 0;
  s()->repaintMode = 1;
  Log();
  EXPECT_EQ(kal::FlushPaintCache(s(), 1), 1);
  EXPECT_TRUE(Calls("BitBlt").empty()) << "no background picture, nothing put back";
  EXPECT_EQ(s()->paintCache.count, 0);
  EXPECT_EQ(InUse(), 0);
  EXPECT_EQ(s()->repaintMode, 3);
  EXPECT_EQ(Offer(RECT{20, 10, 60, 30}), 0) << "drawn again";
  // With a background picture the flush draws it again when asked to.
  const int16_t slot = PictureSlot(0, 2, 2);
  kaltest::MakeDib(&s()->fontTable.items[slot].hDibInfo, &s()->fontTable.items[slot].hDibBits);
  s()->bkPictId = slot;
  Log();
  kal::FlushPaintCache(s(), 0);
  EXPECT_TRUE(Calls("StretchDIBits").empty());
  kal::FlushPaintCache(s(), 1);
  EXPECT_FALSE(Calls("StretchDIBits").empty());
  s()->bkPictId = 0;
}

TEST_F(PaintCache, ReleasingAControlsEntryHidesItAndMarksTheMarginsItReached) {
  HWND button = CreateWindow("BUTTON", "Go", WS_CHILD | WS_VISIBLE, 0, 0, 30, 20, w_.hwnd(),
                             HMENU{}, platform::ProgramInstance(), nullptr);
  ASSERT_TRUE(!!button);
  const int16_t slot = PictureSlot(2, 30, 20);
  s()->fontTable.items[slot].controlWnd = button;  // the slot destroys it when freed
  const int16_t right = s()->textWidth, bottom = s()->textHeight;
  struct Case {
    RECT rect;
    uint16_t bits;
  } cases[] = {
      {{10, 10, 40, 30}, 0},
      {{-5, 10, 25, 30}, 1},
      {{static_cast<int16_t>(right - 10), 10, static_cast<int16_t>(right + 20), 30}, 2},
      {{10, -30, 40, -10}, 4},
      {{10, static_cast<int16_t>(bottom - 5), 40, static_cast<int16_t>(bottom + 15)}, 8},
      {{-5, -5, static_cast<int16_t>(right + 5), static_cast<int16_t>(bottom + 5)}, 15},
  };
  for (const Case& c : cases) {
    Empty();
    ShowWindow(button, SW_SHOW);
    s()->curFontSlot = slot;
    ASSERT_EQ(Offer(c.rect, "_"), 0);
    s()->curFontSlot = 0;
    s()->marginRepaint = 0;
    InvalidateRect(w_.hwnd(), nullptr, FALSE);
    EXPECT_EQ(kal::ReleasePaintCacheEntry(s(), 0, 0), 1);
    EXPECT_FALSE(IsWindowVisible(button)) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(s()->marginRepaint, c.bits) << c.rect.left << "," << c.rect.top;
    EXPECT_FALSE(GetUpdateRect(w_.hwnd(), nullptr, FALSE)) << "hiding asks for no repaint";
    EXPECT_EQ(s()->paintCache.items[0].inUse, 0);
  }
  // Out of range and free entries are ignored.
  for (int16_t index : {int16_t{-1}, int16_t{0}, int16_t{5}, int16_t{1000}})
    EXPECT_EQ(kal::ReleasePaintCacheEntry(s(), index, 1), 1);
  s()->marginRepaint = 0;
}

TEST_F(PaintCache, ASegmentWhoseTextCopyCannotBeHadIsDrawnAndNotRemembered) {
  Empty();
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(Offer(RECT{10, 10, 40, 20}), 0);
  platform::faults::Clear(platform::faults::Fault::GlobalAlloc);
  EXPECT_EQ(InUse(), 0);
  EXPECT_EQ(Offer(RECT{10, 10, 40, 20}), 0) << "drawn again";
  EXPECT_EQ(Offer(RECT{10, 10, 40, 20}), 1);
}

}  // namespace
