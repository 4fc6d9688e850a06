// Edit controls measured and drawn with a real proportional font: where lines break, where
// the caret goes, what the screen shows of scrolled and password text.
#include <gtest/gtest.h>

#include <string>

#include "painting_test_support.h"
#include "vlplatform/ui_state.h"
#include "windows.h"

namespace {

using namespace painttest;

// Places edit controls on a plain popup window and compares their line breaks, caret positions and
// painted pixels with widths measured separately. The fixture selects one Arial font into an
// information context and gives the same font to the edits, so both sides measure alike. Expected
// positions are therefore computed from text widths and the font's line height instead of being
// fixed numbers.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PaintingEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    TrueColor();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    // A class background may be a system colour index plus one, the offset keeping index 0 apart
    // from a null brush.
    wc.hbrBackground = static_cast<HBRUSH>(static_cast<uint16_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "PaintEditParent";
    RegisterClass(&wc);
    parent = CreateWindow("PaintEditParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, HWND{},
                          HMENU{}, HINSTANCE{}, nullptr);
    // A negative height asks for the character height without internal leading, so lines are
    // spaced by tm.tmHeight and not by 13.
    arial = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    old = SelectObject(ic, arial);
    GetTextMetrics(ic, &tm);
  }
  // The font goes last: it must first be out of the information context, and the edits using it
  // are destroyed along with their parent.
  void TearDown() override {
    SelectObject(ic, old);
    DeleteDC(ic);
    DestroyWindow(parent);
    DeleteObject(arial);
  }
  // No border is added, so the width passed in is the width the text has to fit.
  HWND Edit(DWORD style, int width, int height, const char* text = "") {
    HWND e = CreateWindow("Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                          parent, static_cast<HMENU>(7), HINSTANCE{}, nullptr);
    SendMessage(e, WM_SETFONT, HandleValue(arial), TRUE);
    return e;
  }
  int Width(const std::string& s) const {
    return LOWORD(GetTextExtent(ic, s.data(), static_cast<int>(s.size())));
  }

  HWND parent{};
  HFONT arial{};
  HDC ic{};
  HFONT old{};
  TEXTMETRIC tm{};
};

TEST_F(PaintingEdit, LinesBreakWhereTheFontMeasures) {
  const int width = 100;
  const std::string narrow = "iiiiiiiiii iiiiiiiiii", wide = "WWWWW WWWWW";
  // Narrow letters fit a line that twenty-one average characters would not, wide ones do not
  // fit one that eleven would.
  ASSERT_LT(Width(narrow), width);
  ASSERT_GT(21 * tm.tmAveCharWidth, width);
  ASSERT_GT(Width(wide), width);
  ASSERT_LE(Width("WWWWW "), width);
  HWND e = Edit(ES_MULTILINE, width, 200, narrow.c_str());
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
  SetWindowText(e, wide.c_str());
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
  // The space stays at the end of the first line, so the second starts at character 6, after five
  // letters and the space.
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 6);
  // A word longer than the line breaks after the last letter that fits.
  const std::string word(30, 'W');
  // Starts at 1 because a line takes at least one letter, then grows while one more letter would
  // still fit.
  size_t fit = 1;
  while (fit < word.size() && Width(word.substr(0, fit + 1)) <= width) ++fit;
  SetWindowText(e, word.c_str());
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), static_cast<LRESULT>(fit));
  // Division rounded up: if 8 letters fit, (30 + 7) / 8 gives 4 lines, of 8, 8, 8 and 6 letters.
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0),
            static_cast<LRESULT>((word.size() + fit - 1) / fit));
}

TEST_F(PaintingEdit, CaretAndTextLieWhereTheFontPutsThem) {
  HWND e = Edit(ES_MULTILINE, 100, 100, "WWWWW WWWWW");
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(platform::ui::Caret().pos.x, Width("WW"));
  // Character 8 is two letters into the second line, which starts at 6, so x is the same as before
  // and only y differs.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(8, 8));
  EXPECT_EQ(platform::ui::Caret().pos.x, Width("WW"));
  EXPECT_EQ(platform::ui::Caret().pos.y, tm.tmHeight) << "on the second line";
  // An empty selection leaves no highlighted cells to disturb the counts of black pixels.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(8, 8));
  PaintAll(parent);
  Picture pic(parent, "edit_lines");
  ASSERT_TRUE(pic.ok());
  const RECT c = ClientIn(parent, e);
  auto band = [&](int line, int right) {
    return RECT{c.left, static_cast<int16_t>(c.top + line * tm.tmHeight),
                static_cast<int16_t>(c.left + right),
                static_cast<int16_t>(c.top + (line + 1) * tm.tmHeight)};
  };
  const int five = Width("WWWWW");
  EXPECT_GT(pic.Count(band(0, five), kBlack), 0);
  EXPECT_GT(pic.Count(band(1, five), kBlack), 0) << "the wrapped word on the second line";
  EXPECT_EQ(pic.Count(band(2, 100), kBlack), 0);
  RECT past = band(0, 100);
  // From the end of the first line's text, its space included, to the control's right edge.
  past.left = static_cast<int16_t>(c.left + Width("WWWWW "));
  EXPECT_EQ(pic.Count(past, kBlack), 0) << "nothing drawn past the line's text";
}

TEST_F(PaintingEdit, ScrolledLinesShowFromTheFirstVisibleOne) {
  HWND e =
      Edit(ES_MULTILINE | ES_AUTOVSCROLL, 100, 3 * tm.tmHeight, "iii\r\nWWWWWWW\r\niii\r\niii");
  const RECT c = ClientIn(parent, e);
  RECT top{c.left, c.top, c.right, static_cast<int16_t>(c.top + tm.tmHeight)};
  PaintAll(parent);
  int before = 0;
  {
    Picture pic(parent, "edit_top");
    before = pic.Count(top, kBlack);
  }
  // The low word is the number of lines to scroll down, the high word the horizontal amount.
  SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(1, 0));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  PaintAll(parent);
  Picture pic(parent, "edit_scrolled");
  // Seven wide letters leave more black than the three narrow ones that were on top.
  EXPECT_GT(pic.Count(top, kBlack), before) << "the wide line now on top";
}

TEST_F(PaintingEdit, PasswordShowsAndMeasuresItsCharacter) {
  HWND secret = Edit(ES_PASSWORD | ES_AUTOHSCROLL, 120, 20, "Wild");
  // The reference: a plain edit of the same size and font that really contains four asterisks.
  HWND stars = CreateWindow("Edit", "****", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 40, 120, 20,
                            parent, static_cast<HMENU>(8), HINSTANCE{}, nullptr);
  SendMessage(stars, WM_SETFONT, HandleValue(arial), TRUE);
  SetFocus(secret);
  SendMessage(secret, EM_SETSEL, 0, MAKELPARAM(4, 4));
  EXPECT_EQ(platform::ui::Caret().pos.x, Width("****"));
  // With the focus on the parent, neither edit has a caret or focus state that could make the two
  // differ.
  SetFocus(parent);
  PaintAll(parent);
  Picture pic(parent, "password");
  ASSERT_TRUE(pic.ok());
  const RECT a = ClientIn(parent, secret), b = ClientIn(parent, stars);
  int same = 0, inked = 0;
  for (int y = 0; y < a.bottom - a.top; ++y) {
    for (int x = 0; x < a.right - a.left; ++x) {
      COLORREF p = pic.At(a.left + x, a.top + y);
      same += p == pic.At(b.left + x, b.top + y) ? 1 : 0;
      inked += p == kBlack ? 1 : 0;
    }
  }
  EXPECT_EQ(same, (a.right - a.left) * (a.bottom - a.top)) << "drawn as its password characters";
  // Two blank controls would match as well, so some text must have been drawn.
  EXPECT_GT(inked, 0);
}

}  // namespace
