// Scroll bars: a window's own bars (range, position, showing them), the "ScrollBar" control
// and the notifications clicks and keys on either send.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "menus_recorder.h"
#include "vlplatform/input.h"
#include "vlplatform/ui_state.h"

using menus_test::Seen;

namespace {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

std::pair<int, int> Range(HWND hwnd, int bar) {
  int lo = -1, hi = -1;
  GetScrollRange(hwnd, bar, &lo, &hi);
  return {lo, hi};
}

// The codes and positions of the scroll messages written down.
struct Note {
  WPARAM code;
  int pos;
  bool operator==(const Note&) const = default;
};

void PrintTo(const Note& n, std::ostream* os) {
  *os << "{code " << n.code << ", pos " << n.pos << "}";
}

std::vector<Note> Notes(UINT msg, HWND control) {
  std::vector<Note> notes;
  for (const Seen& s : menus_test::Log()) {
    if (s.msg != msg) continue;
    EXPECT_EQ(HIWORD(s.lParam), HandleValue(control));
    notes.push_back({s.wParam, static_cast<int16_t>(LOWORD(s.lParam))});
  }
  return notes;
}

}  // namespace

TEST(MenusScroll, WindowBarPositionIsClampedToItsRange) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL);
  EXPECT_EQ(Range(w, SB_VERT), std::make_pair(0, 100));  // Windows' standard range
  EXPECT_EQ(Range(w, SB_HORZ), std::make_pair(0, 0));    // no such bar

  ASSERT_TRUE(SetScrollRange(w, SB_VERT, 10, 50, FALSE));
  struct Step {
    int set;
    int answer;  // the previous position
    int now;
  };
  // The position 0 was brought into the new range first.
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 10);
  const Step steps[] = {{20, 10, 20}, {80, 20, 50}, {-5, 50, 10}, {10, 10, 10}, {35, 10, 35}};
  for (const Step& s : steps) {
    EXPECT_EQ(SetScrollPos(w, SB_VERT, s.set, TRUE), s.answer) << s.set;
    EXPECT_EQ(GetScrollPos(w, SB_VERT), s.now) << s.set;
  }
  // Narrowing the range brings the position into it; a range may run downwards.
  SetScrollRange(w, SB_VERT, 0, 20, FALSE);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 20);
  SetScrollRange(w, SB_VERT, 100, 60, FALSE);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 60);
  EXPECT_EQ(Range(w, SB_VERT), std::make_pair(100, 60));
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 70, FALSE), 60);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 70);
  // A range wider than a 16-bit bar can hold is refused.
  EXPECT_FALSE(SetScrollRange(w, SB_VERT, -20000, 20000, FALSE));
  EXPECT_EQ(Range(w, SB_VERT), std::make_pair(100, 60));

  // Redraws are asked only with the flag.
  int redraws = platform::ui::ScrollBar(w, SB_VERT).redraws;
  SetScrollPos(w, SB_VERT, 80, TRUE);
  SetScrollPos(w, SB_VERT, 90, FALSE);
  EXPECT_EQ(platform::ui::ScrollBar(w, SB_VERT).redraws, redraws + 1);

  EXPECT_EQ(SetScrollPos(HWND{}, SB_VERT, 1, FALSE), 0);
  EXPECT_EQ(SetScrollPos(w, 7, 1, FALSE), 0);
  EXPECT_FALSE(GetScrollRange(w, SB_VERT, nullptr, nullptr));
  DestroyWindow(w);
}

TEST(MenusScroll, ShowingBarsChangesStyleAndClientArea) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const int width = menus_test::ClientWidth(w), height = menus_test::ClientHeight(w);
  struct Case {
    int bar;
    BOOL show;
    bool vert, horz;
  };
  const Case cases[] = {
      {SB_VERT, TRUE, true, false},   {SB_HORZ, TRUE, true, true}, {SB_VERT, FALSE, false, true},
      {SB_BOTH, FALSE, false, false}, {SB_BOTH, TRUE, true, true}, {SB_BOTH, TRUE, true, true},
      {SB_HORZ, FALSE, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bar " << c.bar << " show " << c.show);
    EXPECT_TRUE(ShowScrollBar(w, c.bar, c.show));
    EXPECT_EQ((Style(w) & WS_VSCROLL) != 0, c.vert);
    EXPECT_EQ((Style(w) & WS_HSCROLL) != 0, c.horz);
    EXPECT_EQ(menus_test::ClientWidth(w), width - (c.vert ? GetSystemMetrics(SM_CXVSCROLL) : 0));
    EXPECT_EQ(menus_test::ClientHeight(w), height - (c.horz ? GetSystemMetrics(SM_CYHSCROLL) : 0));
    EXPECT_EQ(platform::ui::ScrollBar(w, SB_VERT).visible, c.vert);
  }

  // An empty range takes the bar away, as Windows does; a real range brings it back.
  ShowScrollBar(w, SB_BOTH, FALSE);
  ShowScrollBar(w, SB_VERT, TRUE);
  EXPECT_TRUE(SetScrollRange(w, SB_VERT, 0, 0, TRUE));
  EXPECT_FALSE(Style(w) & WS_VSCROLL);
  EXPECT_EQ(menus_test::ClientWidth(w), width);
  EXPECT_EQ(Range(w, SB_VERT), std::make_pair(0, 0));
  EXPECT_TRUE(SetScrollRange(w, SB_VERT, 0, 30, TRUE));
  EXPECT_TRUE(Style(w) & WS_VSCROLL);
  EXPECT_LT(menus_test::ClientWidth(w), width);
  EXPECT_EQ(Range(w, SB_VERT), std::make_pair(0, 30));

  EXPECT_FALSE(ShowScrollBar(HWND{}, SB_VERT, TRUE));
  EXPECT_FALSE(ShowScrollBar(w, 9, TRUE));
  DestroyWindow(w);
}

TEST(MenusScroll, ArrowsCanBeDisabledAndTheBarThenIgnoresThem) {
  HWND parent = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND bar = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0,
                          GetSystemMetrics(SM_CXVSCROLL), 150, parent, static_cast<HMENU>(7),
                          platform::ProgramInstance(), nullptr);
  ASSERT_NE(bar, HWND{});
  SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));
  EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));  // already so
  EXPECT_EQ(platform::ui::ScrollBar(bar, SB_CTL).disabledArrows, UINT{ESB_DISABLE_LTUP});

  menus_test::Watch({WM_VSCROLL});
  for (int y : {arrow / 2, 150 - arrow / 2}) {
    PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, y));
    PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(3, y));
    menus_test::Pump();
  }
  EXPECT_EQ(Notes(WM_VSCROLL, bar), (std::vector<Note>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));

  // Both arrows off: the bar does nothing at all.
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
  menus_test::Watch({WM_VSCROLL});
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 150 - arrow / 2));
  PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(3, 150 - arrow / 2));
  menus_test::Pump();
  EXPECT_TRUE(menus_test::Log().empty());

  // A window's own bars keep their arrow state per bar.
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
  EXPECT_TRUE(EnableScrollBar(w, SB_BOTH, ESB_DISABLE_RTDN));
  EXPECT_EQ(platform::ui::ScrollBar(w, SB_HORZ).disabledArrows, UINT{ESB_DISABLE_RTDN});
  EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH));
  EXPECT_EQ(platform::ui::ScrollBar(w, SB_VERT).disabledArrows, 0u);
  EXPECT_EQ(platform::ui::ScrollBar(w, SB_HORZ).disabledArrows, UINT{ESB_DISABLE_RTDN});
  DestroyWindow(w);
  DestroyWindow(parent);
}

TEST(MenusScroll, ControlKeepsItsOwnRangeAndAnswersItsMessages) {
  HWND parent = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND bar = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 200,
                          GetSystemMetrics(SM_CYHSCROLL), parent, static_cast<HMENU>(9),
                          platform::ProgramInstance(), nullptr);
  ASSERT_NE(bar, HWND{});
  EXPECT_EQ(Range(bar, SB_CTL), std::make_pair(0, 0));  // a control starts empty
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // clamped into 0..0

  ASSERT_TRUE(SetScrollRange(bar, SB_CTL, -10, 40, TRUE));
  EXPECT_EQ(Range(bar, SB_CTL), std::make_pair(-10, 40));
  EXPECT_EQ(SendMessage(bar, SBM_GETRANGE, 0, 0), MAKELRESULT(-10, 40));
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, -7, TRUE), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), -7);
  EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 100, FALSE), -7);
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 40);
  SendMessage(bar, SBM_SETRANGE, FALSE, MAKELPARAM(0, 20));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
  EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  // The parent's own bars are not the control's.
  EXPECT_EQ(Range(parent, SB_HORZ), std::make_pair(0, 0));

  // SB_CTL shows and hides the control itself.
  EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
  EXPECT_FALSE(IsWindowVisible(bar));
  EXPECT_FALSE(platform::ui::ScrollBar(bar, SB_CTL).visible);
  EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, TRUE));
  EXPECT_TRUE(IsWindowVisible(bar));

  // SB_CTL on a window that is no scroll bar does nothing.
  EXPECT_FALSE(SetScrollRange(parent, SB_CTL, 0, 5, FALSE));
  EXPECT_EQ(SetScrollPos(parent, SB_CTL, 3, FALSE), 0);

  // Keys scroll as the arrows and pages do; the key coming up ends the scroll.
  menus_test::Watch({WM_HSCROLL});
  const std::pair<WPARAM, WPARAM> keys[] = {{VK_LEFT, SB_LINELEFT},  {VK_RIGHT, SB_LINERIGHT},
                                            {VK_PRIOR, SB_PAGELEFT}, {VK_NEXT, SB_PAGERIGHT},
                                            {VK_HOME, SB_LEFT},      {VK_END, SB_RIGHT}};
  std::vector<Note> expected;
  for (auto [key, code] : keys) {
    SendMessage(bar, WM_KEYDOWN, key, 1);
    SendMessage(bar, WM_KEYUP, key, 1);
    expected.push_back({code, 0});
    expected.push_back({SB_ENDSCROLL, 0});
  }
  SendMessage(bar, WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(Notes(WM_HSCROLL, bar), expected);
  DestroyWindow(parent);
  EXPECT_FALSE(platform::ui::ScrollBar(bar, SB_CTL).valid);
}

TEST(MenusScroll, AlignedControlsTakeTheSystemThicknessAtOneEdge) {
  HWND parent = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const int v = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  struct Case {
    DWORD style;
    RECT expected;  // in the parent's client area, made at (10, 20) 100 x 60
  };
  const Case cases[] = {
      {SBS_HORZ, {10, 20, 110, 80}},
      {SBS_HORZ | SBS_TOPALIGN, {10, 20, 110, static_cast<int16_t>(20 + h)}},
      {SBS_HORZ | SBS_BOTTOMALIGN, {10, static_cast<int16_t>(80 - h), 110, 80}},
      {SBS_VERT | SBS_LEFTALIGN, {10, 20, static_cast<int16_t>(10 + v), 80}},
      {SBS_VERT | SBS_RIGHTALIGN, {static_cast<int16_t>(110 - v), 20, 110, 80}},
      {SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN,
       {static_cast<int16_t>(110 - v), static_cast<int16_t>(80 - h), 110, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    HWND bar = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | c.style, 10, 20, 100, 60,
                            parent, static_cast<HMENU>(3), platform::ProgramInstance(), nullptr);
    ASSERT_NE(bar, HWND{});
    RECT r;
    GetWindowRect(bar, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<LPPOINT>(&r), 2);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    DestroyWindow(bar);
  }
  DestroyWindow(parent);
}

TEST(MenusScroll, ClicksOnTheControlNotifyItsParent) {
  HWND parent = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const int length = 200;
  HWND bar = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 20, 10,
                          GetSystemMetrics(SM_CXVSCROLL), length, parent, static_cast<HMENU>(4),
                          platform::ProgramInstance(), nullptr);
  ASSERT_NE(bar, HWND{});
  SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  const int thumb = GetSystemMetrics(SM_CYVTHUMB);
  struct Case {
    const char* what;
    int pos;  // the bar's position before the click
    int y;    // where the button goes down, in the control
    std::vector<int> moves;
    std::vector<Note> notes;
  };
  const std::vector<Case> cases = {
      {"up arrow", 50, arrow / 2, {}, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
      {"down arrow", 50, length - 1, {}, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {"above the thumb", 100, arrow + 1, {}, {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}},
      {"below the thumb", 0, length - arrow - 1, {}, {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {"moves over an arrow change nothing",
       50,
       arrow / 2,
       {arrow / 2 + 1, length / 2},
       {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
      // The thumb follows the mouse within the track, and only changes are reported.
      {"thumb dragged to the end and back",
       0,
       arrow + thumb / 2,
       {arrow + thumb / 2, length * 4, arrow + thumb / 2, -length},
       {{SB_THUMBTRACK, 100}, {SB_THUMBTRACK, 0}, {SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}},
      {"thumb pressed and let go",
       0,
       arrow + thumb / 2,
       {},
       {{SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}},
      {"thumb dragged to the end",
       0,
       arrow + thumb / 2,
       {length * 2},
       {{SB_THUMBTRACK, 100}, {SB_THUMBPOSITION, 100}, {SB_ENDSCROLL, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetScrollPos(bar, SB_CTL, c.pos, FALSE);
    menus_test::Watch({WM_VSCROLL});
    PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, c.y));
    for (int y : c.moves) PostMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, y));
    PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(3, c.moves.empty() ? c.y : c.moves.back()));
    menus_test::Pump();
    EXPECT_EQ(Notes(WM_VSCROLL, bar), c.notes);
    EXPECT_EQ(GetCapture(), HWND{});  // the bar let the mouse go
    // The bar only reports; the parent moves the thumb if it wants to.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.pos);
  }

  // The same drag as the user's input gives it: the button, a move away, the button up.
  SetScrollPos(bar, SB_CTL, 0, FALSE);
  menus_test::Watch({WM_VSCROLL});
  platform::input::ButtonDown(bar, POINT{3, static_cast<int16_t>(arrow + thumb / 2)});
  platform::input::MouseMove(bar, POINT{3, static_cast<int16_t>(length * 2)});
  platform::input::ButtonUp(bar, POINT{3, static_cast<int16_t>(length * 2)});
  platform::input::Pump();
  EXPECT_EQ(Notes(WM_VSCROLL, bar),
            (std::vector<Note>{{SB_THUMBTRACK, 100}, {SB_THUMBPOSITION, 100}, {SB_ENDSCROLL, 0}}));

  // Without a button-up queued, the click still ends (headless, the input ran out).
  menus_test::Watch({WM_VSCROLL});
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, length - 1));
  menus_test::Pump();
  EXPECT_EQ(Notes(WM_VSCROLL, bar), (std::vector<Note>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));

  // A parent that destroys the bar on the first notification gets nothing more.
  menus_test::Watch({WM_VSCROLL});
  menus_test::OnMessage() = [&](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_VSCROLL) DestroyWindow(bar);
    return false;
  };
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, arrow / 2));
  PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(3, arrow / 2));
  menus_test::Pump();
  menus_test::OnMessage() = nullptr;
  EXPECT_EQ(menus_test::Log().size(), 1u);
  EXPECT_FALSE(IsWindow(bar));
  DestroyWindow(parent);
}

TEST(MenusScroll, ClicksOnAWindowsOwnBarGoThroughDefWindowProc) {
  HWND w = menus_test::MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
  SetScrollRange(w, SB_VERT, 0, 10, FALSE);
  RECT client;
  GetClientRect(w, &client);
  // The bar, in the window's client coordinates: just right of the client area.
  const int16_t x = static_cast<int16_t>(client.right + GetSystemMetrics(SM_CXVSCROLL) / 2);
  const int top = 0, bottom = client.bottom;
  const int arrow = GetSystemMetrics(SM_CYVSCROLL), thumb = GetSystemMetrics(SM_CYVTHUMB);
  auto at = [&](int y) { return POINT{x, static_cast<int16_t>(y)}; };

  struct Case {
    const char* what;
    int y;
    std::vector<int> moves;
    std::vector<Note> notes;
  };
  const std::vector<Case> cases = {
      {"down arrow", bottom - 2, {}, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {"up arrow, moving off it",
       top + 2,
       {top + 5, bottom + 40},
       {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
      {"page below the thumb", bottom - arrow - 2, {}, {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
      {"thumb dragged down past the end",
       top + arrow + thumb / 2,
       {bottom / 2, bottom + 50},
       {{SB_THUMBTRACK, 5}, {SB_THUMBTRACK, 10}, {SB_THUMBPOSITION, 10}, {SB_ENDSCROLL, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menus_test::Watch({WM_VSCROLL, WM_LBUTTONUP});
    platform::input::ButtonDown(w, at(c.y));
    for (int y : c.moves) platform::input::MouseMove(w, at(y));
    platform::input::ButtonUp(w, at(c.moves.empty() ? c.y : c.moves.back()));
    platform::input::Pump();
    std::vector<Note> notes = Notes(WM_VSCROLL, HWND{});
    if (c.notes.size() == 4) {
      // Halfway down the track is halfway through the range, give or take a pixel's worth.
      ASSERT_EQ(notes.size(), 4u);
      EXPECT_NEAR(notes[0].pos, 5, 1);
      notes[0].pos = 5;
    }
    EXPECT_EQ(notes, c.notes);
    // The button coming up was the bar's: the window never sees it.
    for (const Seen& m : menus_test::Log()) EXPECT_NE(m.msg, UINT{WM_LBUTTONUP});
    EXPECT_EQ(GetCapture(), HWND{});
  }
  DestroyWindow(w);
}
