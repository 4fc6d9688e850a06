// The non-client area: frames, caption bars in the active and inactive colours, the menu bar
// and the window's own scroll bars, drawn with the system colours and metrics.
#include <gtest/gtest.h>

#include "painting_test_support.h"
#include "windows.h"

namespace {

using namespace painttest;

// Puts windows of one plain class on the screen, lets them paint, saves each as a picture and
// compares single pixels or colour counts with the system colours. Positions are built from the
// system metrics and from ClientIn, both in window coordinates, so (0, 0) is the outer corner of
// the frame. A Picture is a snapshot, so a changed window needs a new one. Each test runs PaintAll
// before its first picture; later changes are pictured with no PaintAll between, which checks that
// they are drawn at once.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    TrueColor();
    // A page colour of its own, so the bars' tracks tell from their faces.
    const int index[] = {COLOR_SCROLLBAR};
    const COLORREF value[] = {RGB(255, 255, 0)};
    SetSysColors(1, index, value);
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    // A class background may be a system colour index plus one instead of a real brush; the one
    // keeps index 0 apart from a null brush.
    wc.hbrBackground = static_cast<HBRUSH>(static_cast<uint16_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "PaintFrames";
    RegisterClass(&wc);
  }
  HWND Top(DWORD style, HMENU menu = HMENU{}, const char* title = "Frames") {
    return CreateWindow("PaintFrames", title, style | WS_VISIBLE, 20, 20, 300, 200, HWND{}, menu,
                        HINSTANCE{}, nullptr);
  }
};

TEST_F(Frames, OverlappedWindowWithMenuAndBars) {
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_STRING, 1, "&File");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "&Edit");
  // The menu belongs to the window from here on, so DestroyWindow destroys it too.
  HWND w = Top(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, menu);
  ASSERT_NE(w, HWND{});
  PaintAll(w);
  Picture pic(w, "overlapped");
  ASSERT_TRUE(pic.ok());
  const int W = pic.width(), H = pic.height();
  const int f = GetSystemMetrics(SM_CXFRAME), box = GetSystemMetrics(SM_CXSIZE);
  // One border line comes off the metric, which makes f + caption the first row of the menu bar.
  // The caption rectangles below end at f + caption - 1 and so leave out the last row.
  const int caption = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  // The sizing frame between its two lines, with the marks where the corners end.
  EXPECT_EQ(pic.At(0, H / 2), kBlack);
  EXPECT_EQ(pic.At(1, H / 2), Sys(COLOR_ACTIVEBORDER));
  EXPECT_EQ(pic.At(f - 1, H / 2), kBlack);
  // The corner mark is one pixel wide and lies one box width in from the frame; the next pixel has
  // the border colour again.
  EXPECT_EQ(pic.At(box + f, 1), kBlack);
  EXPECT_EQ(pic.At(box + f + 1, 1), Sys(COLOR_ACTIVEBORDER));
  // The caption: its bar, its text, and the boxes at both ends.
  EXPECT_EQ(pic.At(f + box + 3, f + 2), Sys(COLOR_ACTIVECAPTION));
  // Leaves out one box on the left and two on the right, so only the title can supply the text
  // colour. Glyph positions depend on the font, hence a count and not a pixel.
  RECT title{static_cast<int16_t>(f + box), static_cast<int16_t>(f),
             static_cast<int16_t>(W - f - 2 * box), static_cast<int16_t>(f + caption - 1)};
  EXPECT_GT(pic.Count(title, Sys(COLOR_CAPTIONTEXT)), 0);
  // Starts one pixel late because column W - f - box holds the line between the two boxes.
  RECT maxBox{static_cast<int16_t>(W - f - box + 1), static_cast<int16_t>(f),
              static_cast<int16_t>(W - f), static_cast<int16_t>(f + caption - 1)};
  EXPECT_GT(pic.Count(maxBox, Sys(COLOR_BTNFACE)), 0);
  EXPECT_GT(pic.Count(maxBox, Sys(COLOR_BTNTEXT)), 0) << "its arrow";
  EXPECT_EQ(pic.At(W - f - box, f + 3), kBlack) << "the line between the boxes";
  // The menu bar with its items.
  const int menuTop = f + caption, menuBottom = menuTop + GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(pic.At(W - f - 3, menuTop + 2), Sys(COLOR_MENU));
  EXPECT_EQ(pic.At(W - f - 3, menuBottom), kBlack);
  // The right half is left out: the items start at the left, and the bar's plain face is probed
  // near the right edge.
  RECT bar{static_cast<int16_t>(f), static_cast<int16_t>(menuTop), static_cast<int16_t>(W / 2),
           static_cast<int16_t>(menuBottom)};
  EXPECT_GT(pic.Count(bar, Sys(COLOR_MENUTEXT)), 0) << "File";
  EXPECT_GT(pic.Count(bar, Sys(COLOR_GRAYTEXT)), 0) << "Edit, greyed";
  // The bars along the client area and the box where they meet.
  const RECT c = ClientIn(w, w);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  EXPECT_EQ(pic.At(c.right, c.top + arrow + 5), kBlack) << "the bar's line beside the client area";
  EXPECT_EQ(pic.At(c.right + 3, c.top + 3), Sys(COLOR_BTNFACE)) << "the up arrow";
  // Just above the down arrow. The thumb is at the top while the position is 0, so the yellow page
  // colour shows here.
  EXPECT_EQ(pic.At(c.right + 8, c.bottom - arrow - 4), RGB(255, 255, 0)) << "the track";
  EXPECT_EQ(pic.At(c.left + arrow + 4, c.bottom + 8), Sys(COLOR_BTNFACE))
      << "the thumb at the start";
  EXPECT_EQ(pic.At(c.right + 8, c.bottom + 8), Sys(COLOR_BTNFACE)) << "the corner";
  DestroyWindow(w);
}

TEST_F(Frames, ThumbFollowsThePositionAtOnce) {
  HWND w = Top(WS_OVERLAPPED | WS_CAPTION | WS_VSCROLL);
  PaintAll(w);
  const RECT c = ClientIn(w, w);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  // One probe just inside each end of the track. The thumb covers only the one at its own end, so
  // the two colours must swap when it moves.
  const int nearTop = c.top + arrow + 5, nearBottom = c.bottom - arrow - 5;
  {
    Picture pic(w, "thumb_top");
    EXPECT_EQ(pic.At(c.right + 8, nearTop), Sys(COLOR_BTNFACE));
    EXPECT_EQ(pic.At(c.right + 8, nearBottom), RGB(255, 255, 0));
  }
  // No range was set, so the default of a window's own bar, 0 to 100, applies and 100 is the far
  // end.
  SetScrollPos(w, SB_VERT, 100, TRUE);
  Picture pic(w, "thumb_bottom");
  EXPECT_EQ(pic.At(c.right + 8, nearTop), RGB(255, 255, 0));
  EXPECT_EQ(pic.At(c.right + 8, nearBottom), Sys(COLOR_BTNFACE));
  EnableScrollBar(w, SB_VERT, ESB_DISABLE_LTUP);
  Picture grey(w, "arrow_grey");
  // Begins one pixel in, past the bar's black line.
  RECT up{static_cast<int16_t>(c.right + 1), c.top, static_cast<int16_t>(c.right + 17),
          static_cast<int16_t>(c.top + arrow - 1)};
  EXPECT_GT(grey.Count(up, Sys(COLOR_GRAYTEXT)), 0) << "a disabled arrow is grey";
  // No pixel of the enabled arrow may remain beside the grey one.
  EXPECT_EQ(grey.Count(up, Sys(COLOR_BTNTEXT)), 0);
  DestroyWindow(w);
}

TEST_F(Frames, CaptionTurnsInactiveWhenAnotherWindowActivates) {
  HWND first = Top(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, HMENU{}, "First");
  PaintAll(first);
  const int f = GetSystemMetrics(SM_CXFRAME), box = GetSystemMetrics(SM_CXSIZE);
  {
    Picture pic(first, "active");
    EXPECT_EQ(pic.At(f + box + 3, f + 2), Sys(COLOR_ACTIVECAPTION));
  }
  HWND second = Top(WS_OVERLAPPED | WS_CAPTION, HMENU{}, "Second");
  // The inactive colours below mean something only if creating the second window really took the
  // activation. It has the same place and size as the first, whose picture must still show its own
  // pixels.
  ASSERT_EQ(GetActiveWindow(), second);
  Picture pic(first, "inactive");
  EXPECT_EQ(pic.At(f + box + 3, f + 2), Sys(COLOR_INACTIVECAPTION));
  EXPECT_EQ(pic.At(1, pic.height() / 2), Sys(COLOR_INACTIVEBORDER));
  // This window has no minimize or maximize box, so the title may run up to the right frame.
  RECT title{static_cast<int16_t>(f + box), static_cast<int16_t>(f),
             static_cast<int16_t>(pic.width() - f), static_cast<int16_t>(f + 18)};
  EXPECT_GT(pic.Count(title, Sys(COLOR_INACTIVECAPTIONTEXT)), 0);
  // A new caption text shows at once.
  SetWindowText(first, "");
  Picture blank(first, "blank");
  // Zero proves the text was erased only because the same rectangle held some of it just before.
  EXPECT_EQ(blank.Count(title, Sys(COLOR_INACTIVECAPTIONTEXT)), 0);
  DestroyWindow(second);
  DestroyWindow(first);
}

TEST_F(Frames, BorderedChildGetsItsLine) {
  // A bare popup has no frame, so the child's position in the client area is also its position in
  // the picture.
  HWND parent = Top(WS_POPUP);
  HWND child = CreateWindow("PaintFrames", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 30,
                            parent, static_cast<HMENU>(3), HINSTANCE{}, nullptr);
  PaintAll(parent);
  Picture pic(parent, "bordered");
  EXPECT_EQ(pic.At(10, 20), kBlack);
  // The child covers columns 10 to 59 (10 + 50 - 1) and rows 10 to 39, so row 20 crosses both side
  // lines and column 11 is already inside.
  EXPECT_EQ(pic.At(59, 20), kBlack);
  EXPECT_EQ(pic.At(11, 20), Sys(COLOR_WINDOW));
  DestroyWindow(child);
  DestroyWindow(parent);
}

}  // namespace
