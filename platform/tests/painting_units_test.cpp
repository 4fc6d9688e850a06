// Dialog base units from the dialog font's real metrics: the average width of the 52 letters
// and the height, as Windows measures them; and the font a DS_SETFONT template makes.
#include <gtest/gtest.h>

#include <cstring>

#include "core/handle_table.h"
#include "dialogs_test_support.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace {

using platform::res::DialogBuilder;

constexpr int kEdit = 100;

// What a program measures of a font on the screen.
SIZE LettersAndHeight(HFONT font) {
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HGDIOBJ old =
      SelectObject(ic, font != HFONT{} ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  GetTextExtentPoint(ic, letters, 52, &extent);
  TEXTMETRIC tm{};
  GetTextMetrics(ic, &tm);
  SelectObject(ic, old);
  DeleteDC(ic);
  return SIZE{static_cast<int16_t>((extent.cx + 26) / 52), tm.tmHeight};
}

struct Case {
  const char* face;  // null: no DS_SETFONT
  int points;
  int height;  // the raster face's cell at 96 dpi
};

TEST(PaintingUnits, DialogFontsGiveTheirMeasuredUnits) {
  const Case cases[] = {{"MS Sans Serif", 8, 13}, {"System", 10, 16}, {nullptr, 0, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face ? c.face : "no font");
    dlgtest::ResetProc();
    DialogBuilder b(WS_POPUP | WS_CAPTION, 0, 0, 100, 40, "Units");
    if (c.face) b.Font(c.points, c.face);
    b.Edit(kEdit, 8, 16, 40, 8);
    HWND dialog = dlgtest::Modeless(b.Build());
    ASSERT_NE(dialog, HWND{});
    HFONT font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    EXPECT_EQ(font != HFONT{}, c.face != nullptr);
    if (c.face) {
      LOGFONT lf{};
      ASSERT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
      EXPECT_STREQ(lf.lfFaceName, c.face);
      EXPECT_EQ(lf.lfHeight, -MulDiv(c.points, 96, 72)) << "the point size on the screen";
      EXPECT_EQ(lf.lfWeight, FW_BOLD) << "dialog text is bold";
      EXPECT_EQ(static_cast<HFONT>(SendDlgItemMessage(dialog, kEdit, WM_GETFONT, 0, 0)), font);
    }
    const SIZE unit = LettersAndHeight(font);
    EXPECT_EQ(unit.cy, c.height);
    RECT r{4, 8, 40, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r.left, unit.cx);
    EXPECT_EQ(r.top, unit.cy);
    EXPECT_EQ(r.right, 10 * unit.cx);
    EXPECT_EQ(r.bottom, 2 * unit.cy);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, MulDiv(100, unit.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(40, unit.cy, 8));
    RECT item{};
    GetWindowRect(GetDlgItem(dialog, kEdit), &item);
    EXPECT_EQ(item.right - item.left, 10 * unit.cx);
    EXPECT_EQ(item.bottom - item.top, unit.cy);
    DestroyWindow(dialog);
    if (c.face) {
      LOGFONT gone{};
      EXPECT_EQ(GetObject(font, sizeof gone, &gone), 0) << "the dialog deletes the font it made";
    }
  }
}

TEST(PaintingUnits, BaseUnitsAreTheSystemFonts) {
  const SIZE system = LettersAndHeight(HFONT{});
  EXPECT_EQ(GetDialogBaseUnits(), static_cast<DWORD>(MAKELONG(system.cx, system.cy)));
  EXPECT_EQ(system.cy, 16);
  // The smaller face lays dialogs out smaller.
  HFONT sans =
      CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  const SIZE small = LettersAndHeight(sans);
  EXPECT_LT(small.cx, system.cx);
  EXPECT_LT(small.cy, system.cy);
  DeleteObject(sans);
}

TEST(PaintingUnits, AFailedDialogLeavesNoFontBehind) {
  // A control class nobody registered: the dialog cannot be made.
  DialogBuilder b(WS_POPUP, 0, 0, 100, 40);
  b.Font(8, "MS Sans Serif");
  b.Item("NoSuchClass", "", kEdit, 0, 0, 0, 10, 10);
  GetStockObject(SYSTEM_FONT);  // the stock fonts are made on first use
  const size_t fonts = platform::LiveHandleCount(platform::HandleKind::Font);
  EXPECT_EQ(dlgtest::Modeless(b.Build()), HWND{});
  EXPECT_EQ(platform::LiveHandleCount(platform::HandleKind::Font), fonts);
}

}  // namespace
