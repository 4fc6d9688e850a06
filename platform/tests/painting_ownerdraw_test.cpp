// Owner-drawn list boxes and buttons: WM_MEASUREITEM offers the font's height and takes the
// owner's, WM_DRAWITEM brings a DC whose drawing shows where the item lies.
#include <gtest/gtest.h>

#include <vector>

#include "painting_test_support.h"
#include "windows.h"

namespace {

using namespace painttest;

// Acts as the parent of owner-drawn controls, records each measure and draw request and fills
// every item with one flat colour. Controls send these messages to their parent, so OwnerProc
// belongs to the parent window; it is a plain function without access to the fixture, and the two
// share their state through O(). The tests then compare the recorded structures, and a picture of
// the parent, with the heights and colours OwnerProc gave. The variable flag must be set before
// items are added, because they are measured at that moment.
struct Owner {
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<DRAWITEMSTRUCT> drawn;
  bool variable = false;
};

Owner& O() {
  static Owner o;
  return o;
}

// Item data 1, 2, 3 ... draw in these colours; a selected item in black.
COLORREF ColorOf(ULONG_PTR data) {
  static const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                    RGB(255, 255, 0)};
  // Data 1 gives green, 2 blue, 3 yellow, and 0 or 4 red. None is black, so black can only mean a
  // selected item.
  return colors[data % 4];
}

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Copied before the height is overwritten, so the record keeps the height the control
      // offered and not the answer.
      O().measured.push_back(*mis);
      // With variable set, data 1, 2 and 3 give heights 21, 22 and 23; the positions expected in
      // the tests are sums of these.
      mis->itemHeight = O().variable ? 20 + static_cast<UINT>(mis->itemData) : 18;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // The DC in this copy is good only during the message; afterwards the tests just compare it
      // with null.
      O().drawn.push_back(*dis);
      HBRUSH brush =
          CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : ColorOf(dis->itemData));
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

class OwnerDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    TrueColor();
    // The record is static and would otherwise carry messages and the variable flag over from the
    // test before.
    O() = Owner{};
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = static_cast<HBRUSH>(static_cast<uint16_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "PaintOwner";
    RegisterClass(&wc);
    parent = CreateWindow("PaintOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, HWND{}, HMENU{},
                          HINSTANCE{}, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }
  HWND Make(const char* cls, DWORD style, int width, int height) {
    return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                        static_cast<HMENU>(5), HINSTANCE{}, nullptr);
  }
  HWND parent{};
};

int SystemFontHeight() {
  // A new context has the system font selected, so no SelectObject is needed.
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRIC tm{};
  GetTextMetrics(ic, &tm);
  DeleteDC(ic);
  return tm.tmHeight;
}

TEST_F(OwnerDraw, VariableListMeasuresEachItemAndDrawsWhereItLies) {
  O().variable = true;
  HWND list = Make("ListBox", LBS_OWNERDRAWVARIABLE, 120, 150);
  // Without LBS_HASSTRINGS the list keeps lParam itself as the item's data, so these numbers, not
  // strings, reach OwnerProc.
  for (LPARAM data : {1, 2, 3}) SendMessage(list, LB_ADDSTRING, 0, data);
  ASSERT_EQ(O().measured.size(), 3u);
  for (const MEASUREITEMSTRUCT& m : O().measured) {
    EXPECT_EQ(m.itemHeight, static_cast<UINT>(SystemFontHeight())) << "offered: a line of the font";
    EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_LISTBOX));
  }
  RECT third{};
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  EXPECT_EQ(third.top, 21 + 22);
  EXPECT_EQ(third.bottom, 21 + 22 + 23);
  SendMessage(list, LB_SETCURSEL, 1, 0);
  PaintAll(parent);
  // At least three and not exactly three: the selection may cause further draws.
  ASSERT_GE(O().drawn.size(), 3u);
  for (const DRAWITEMSTRUCT& d : O().drawn) EXPECT_NE(d.hDC, HDC{});
  Picture pic(parent, "owner_list");
  ASSERT_TRUE(pic.ok());
  const RECT c = ClientIn(parent, list);
  EXPECT_EQ(pic.At(c.left + 5, c.top + 10), ColorOf(1));
  EXPECT_EQ(pic.At(c.left + 5, c.top + 21 + 10), kBlack) << "the selected item";
  // The items cover rows 0 to 20, 21 to 42 and 43 to 65 of the client area; this probe is row 55,
  // and the next, row 68, lies below the last.
  EXPECT_EQ(pic.At(c.left + 5, c.top + 21 + 22 + 12), ColorOf(3));
  EXPECT_EQ(pic.At(c.left + 5, c.top + 21 + 22 + 23 + 2), Sys(COLOR_WINDOW)) << "below the items";
}

TEST_F(OwnerDraw, FixedListAsksOnceAtCreation) {
  HWND list = Make("ListBox", LBS_OWNERDRAWFIXED, 120, 100);
  // Asked while CreateWindow was still running, before there was any item; one height serves the
  // whole list.
  ASSERT_EQ(O().measured.size(), 1u);
  EXPECT_EQ(O().measured[0].itemHeight, static_cast<UINT>(SystemFontHeight()));
  for (LPARAM data : {1, 2}) SendMessage(list, LB_ADDSTRING, 0, data);
  EXPECT_EQ(O().measured.size(), 1u);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 18);
  PaintAll(parent);
  Picture pic(parent, "owner_fixed");
  const RECT c = ClientIn(parent, list);
  EXPECT_EQ(pic.At(c.left + 3, c.top + 18 + 9), ColorOf(2));
}

TEST_F(OwnerDraw, ButtonDrawsAPressAtOnceOnARealDC) {
  HWND button = Make("Button", BS_OWNERDRAW, 60, 24);
  SendMessage(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  PaintAll(parent);
  // Drops the draws of the first paint, so that the press alone is counted.
  O().drawn.clear();
  SendMessage(button, BM_SETSTATE, TRUE, 0);
  ASSERT_EQ(O().drawn.size(), 1u);
  // A reference into the vector, usable only until another draw is recorded, which could move the
  // elements.
  const DRAWITEMSTRUCT& press = O().drawn[0];
  EXPECT_EQ(press.itemAction, static_cast<UINT>(ODA_SELECT));
  EXPECT_TRUE(press.itemState & ODS_SELECTED);
  EXPECT_NE(press.hDC, HDC{});
  Picture pic(parent, "owner_button");
  const RECT c = ClientIn(parent, button);
  EXPECT_EQ(pic.At(c.left + 30, c.top + 12), kBlack) << "drawn without waiting for a paint";
}

}  // namespace
