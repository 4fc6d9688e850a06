// The shade message: a dialog that answers it gives its brush and colours to the shaded
// control; a parent that does not gets the stock light grey.
#include <gtest/gtest.h>

#include "bwcc.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace {

// Shared by the test and the dialog procedure below. The test creates the brush before the first
// dialog and deletes it after the last is destroyed, so the handle is live whenever a dialog hands
// it out.
HBRUSH g_dialogBrush{};

BOOL ShadingDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == BWCCShadeMessage()) {
    HDC dc = static_cast<HDC>(wParam);
    SetBkColor(dc, RGB(192, 192, 192));
    SetTextColor(dc, RGB(0, 0, 0));
    // A dialog procedure's return value only says that the message was handled. The brush itself
    // travels in DWL_MSGRESULT, so it has to be stored before TRUE is returned.
    SetWindowLong(dialog, DWL_MSGRESULT, HandleValue(g_dialogBrush));
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

BOOL PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

}  // namespace

TEST(BwccShade, TheDialogAnswersWithItsBrushAndColours) {
  EXPECT_EQ(BWCCShadeMessage(), RegisterWindowMessage("bwcc_ctlcolor_shade"));
  EXPECT_GE(BWCCShadeMessage(), 0xC000u);
  platform::res::DialogBuilder d(WS_POPUP | WS_CAPTION, 0, 0, 100, 60, "Shade");
  d.GroupBox("Shaded", 10, 4, 4, 90, 40);
  platform::res::Bytes bytes = d.Build();
  g_dialogBrush = CreateSolidBrush(RGB(192, 192, 192));
  for (bool answers : {true, false}) {
    HWND dialog = CreateDialogIndirect(HINSTANCE{}, bytes.data(), HWND{},
                                       answers ? ShadingDialog : PlainDialog);
    ASSERT_TRUE(IsWindow(dialog));
    HWND box = GetDlgItem(dialog, 10);
    HDC dc = GetDC(box);
    // Red is a colour that ShadingDialog never sets, so the background read back afterwards shows
    // whether the dialog touched this DC: 192,192,192 if it answered, still red if not.
    SetBkColor(dc, RGB(255, 0, 0));
    HBRUSH brush = BWCCGetShadeBrush(box, dc);
    if (answers) {
      EXPECT_EQ(brush, g_dialogBrush);
      EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
    } else {
      EXPECT_EQ(brush, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
      EXPECT_EQ(GetBkColor(dc), RGB(255, 0, 0)) << "the colours stay as they were";
    }
    ReleaseDC(box, dc);
    DestroyWindow(dialog);
  }
  DeleteObject(g_dialogBrush);
}
