// The library as a host binds to it: the module's export table, VLOCW's initialisation at
// start-up, the resources, and the packed date of the date services.
#include <gtest/gtest.h>

#include "owl/eventhandler.h"
#include "vlocw/vlocw.h"
#include "vlplatform/clock.h"
#include "vlplatform/modules.h"
#include "vlui/dialog.h"
#include "vlui/help_balloon.h"
#include "vlui/library.h"

// Looks at the library from outside, through module handles, exported names and ordinals, and
// resource lookups, and compares what it gets with the objects the C++ side sees. The tests use no
// fixture and rely on the library having set itself up at start-up. Two of them change
// process-wide state, the registered window classes and the clock, and put it back at the end.
TEST(Library, StartsWithItsModuleAndBindsByName) {
  HINSTANCE vlui = GetModuleHandle(vlui::kModuleName);
  ASSERT_NE(vlui, HINSTANCE{});
  EXPECT_EQ(vlui::Instance(), vlui);
  ASSERT_NE(vlui::Module(), nullptr);
  EXPECT_EQ(vlui::Module()->GetInstance(), vlui);
  EXPECT_NE(GetProcAddress(vlui, "LibMain"), nullptr);
  // Data exports: the balloon switch and the response tables classes elsewhere chain to.
  auto* show = reinterpret_cast<int16_t*>(GetProcAddress(vlui, "QMHelpBalloon::ShowHelpBalloons"));
  // The export has to be the variable itself and not a copy, so that a host writing through the
  // pointer switches the balloons for the library too.
  ASSERT_EQ(show, &QMHelpBalloon::ShowHelpBalloons);
  EXPECT_EQ(*show, 1);
  auto* entries = reinterpret_cast<const owl::TResponseTableEntry*>(
      GetProcAddress(vlui, "UIQMDialog::__entries"));
  ASSERT_EQ(entries, UIQMDialog::__entries);
  EXPECT_EQ(entries[0].Msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(entries[0].Id, 998u);
  for (const char* table : {"QMHelpBalloon::__entries", "UISmartButton::__entries",
                            "UIVLSmartButton::__entries", "UIQMMenuButton::__entries",
                            "UIQMSetupBBarButton::__entries", "QMStatusBar::__entries"})
    EXPECT_NE(GetProcAddress(vlui, table), nullptr) << table;
  // VLOCW's initialisation ran: the thermometer class is there.
  WNDCLASS wc{};
  EXPECT_TRUE(GetClassInfo(HINSTANCE{}, vlocw::kThermoClass, &wc));
}

TEST(Library, CarriesItsStringsBitmapsDialogsAndMap) {
  HINSTANCE vlui = vlui::Instance();
  char text[80];
  // LoadString returns the number of characters copied, so 0 means the string is missing.
  ASSERT_GT(LoadString(vlui, vlui::kStrOk, text, sizeof text), 0);
  EXPECT_STREQ(text, "Save changes and close window");
  LoadString(vlui, vlui::kStrClear, text, sizeof text);
  EXPECT_STREQ(text, "Clear time fields");
  // The loop treats the ids from kBmpEmail to kBmpClear as one run without gaps, so an id added
  // between them needs a bitmap as well.
  for (int id = vlui::kBmpEmail; id <= vlui::kBmpClear; ++id) {
    HBITMAP b = LoadBitmap(vlui, MAKEINTRESOURCE(id));
    EXPECT_NE(b, HBITMAP{}) << id;
    DeleteObject(b);
  }
  for (int id : {vlui::kDlgDateSelection, vlui::kDlgTimeRange})
    EXPECT_NE(FindResource(vlui, MAKEINTRESOURCE(id), RT_DIALOG), HRSRC{}) << id;
  HRSRC map = FindResource(vlui, MAKEINTRESOURCE(vlui::kMapTimeRange),
                           MAKEINTRESOURCE(vlui::kSmartButtonMapType));
  ASSERT_NE(map, HRSRC{});
  // Four records of four 16-bit words, 32 bytes in all.
  EXPECT_EQ(SizeofResource(vlui, map), 4u * 8u);
}

TEST(Library, TimeRangeDialogKeepsItsSpareFieldsHidden) {
  // Stand-ins for the classes the dialogs that use this template register.
  WNDCLASS wc{};
  // The template lives in VLUI's module while these classes are registered without it. A global
  // class can be used from any module; without one of them the dialog would not be created.
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = DefWindowProc;
  for (const char* name : {"BorShade", "VLOTimeControl"}) {
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0) << name;
  }
  HWND dialog = CreateDialog(vlui::Instance(), MAKEINTRESOURCE(vlui::kDlgTimeRange), HWND{},
                             [](HWND, UINT, WPARAM, LPARAM) -> BOOL { return FALSE; });
  ASSERT_NE(dialog, HWND{});
  struct Case {
    int id;
    bool visible;
  };
  for (Case c : {Case{102, true}, {103, true}, {104, false}, {105, false}, {106, false}}) {
    HWND field = GetDlgItem(dialog, c.id);
    ASSERT_NE(field, HWND{}) << c.id;
    // The style bit is tested because IsWindowVisible would also depend on whether the dialog
    // itself is shown.
    EXPECT_EQ((GetWindowLong(field, GWL_STYLE) & WS_VISIBLE) != 0, c.visible) << c.id;
  }
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  DestroyWindow(dialog);
  for (const char* name : {"BorShade", "VLOTimeControl"}) UnregisterClass(name, HINSTANCE{});
}

TEST(Library, TodaysDateIsPackedAsYearMonthDayAndMinutes) {
  // The virtual clock makes the expected numbers fixed.
  platform::clock::UseVirtual(0);
  ASSERT_TRUE(platform::clock::SetVirtualLocalTime(1994, 9, 20, 14, 30));
  // Bound by ordinal, as the libraries that import VLOS are.
  auto today = platform::ProcAs<un_date_time()>(
      GetProcAddress(GetModuleHandle("VLOS.DLL"), MAKEINTRESOURCE(100)));
  ASSERT_NE(today, nullptr);
  un_date_time d = today();
  // The month takes the low 4 bits and the year the rest: 1994 * 16 + 9 = 31913.
  EXPECT_EQ(d.High(), 1994 * 16 + 9);
  // The low 11 bits hold the minutes since midnight, 14 * 60 + 30 = 870, and the day sits above
  // them: 40960 + 870 = 41830. A day has at most 1439 minutes, so they stay below 2048 and do not
  // reach the day.
  EXPECT_EQ(d.Low(), 20 * 2048 + 870);
  platform::clock::UseReal();
}
