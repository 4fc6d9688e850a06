// The initialisation entry, reached by ordinal, registers "VLOThermo" for every module; the
// thermometer answers its messages and draws its bar.
#include <gtest/gtest.h>

#include "vlocw/vlocw.h"
#include "vlplatform/gdi.h"
#include "vlplatform/modules.h"
#include "vltest.h"

namespace {

// Binds the module's initialisation entry by ordinal and checks the window class it registers,
// then drives a live control through its messages and reads back both the answers and the painted
// pixels. The pixel checks depend on the 200 by 20 size given here, and their coordinates count
// from the control's own corner, not the parent's. A class has to be registered before
// CreateWindow can use it, so the drawing test calls InitControls first.
HWND MakeThermo(HWND parent) {
  return CreateWindow(vlocw::kThermoClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, parent,
                      HMENU{1}, platform::ProgramInstance(), nullptr);
}

}  // namespace

TEST(Thermometer, RegisteredByTheInitialisationEntryForEveryModule) {
  HINSTANCE vlocwModule = GetModuleHandle(vlocw::kModuleName);
  auto init = platform::ProcAs<BOOL()>(GetProcAddress(vlocwModule, MAKEINTRESOURCE(11)));
  ASSERT_NE(init, nullptr);
  EXPECT_TRUE(init());
  EXPECT_TRUE(init()) << "a second call does nothing";
  WNDCLASS wc{};
  EXPECT_TRUE(GetClassInfo(platform::ProgramInstance(), vlocw::kThermoClass, &wc))
      << "a global class";
  EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
}

TEST(Thermometer, AnswersItsMessagesAndDrawsTheFilledPart) {
  ASSERT_TRUE(InitControls());
  HWND parent = CreateWindow("Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 60, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
  HWND t = MakeThermo(parent);
  ASSERT_TRUE(IsWindow(t));
  SendMessage(t, vlocw::kThermoSetMax, 0, 400);  // in lParam
  SendMessage(t, vlocw::kThermoSetMin, 0, 0);
  SendMessage(t, vlocw::kThermoSetValue, 100, 0);  // in wParam
  EXPECT_EQ(SendMessage(t, vlocw::kThermoGetMax, 0, 0), 400);
  EXPECT_EQ(SendMessage(t, vlocw::kThermoGetValue, 0, 0), 100);
  SendMessage(t, vlocw::kThermoSetLabel, 0, reinterpret_cast<LPARAM>("Importing"));
  SendMessage(t, vlocw::kThermoRedraw, 0, 0);
  // A quarter of the 198 pixels inside the edge is filled.
  HDC dc = GetDC(t);
  // The fill is 198 * 100 / 400 = 49.5 pixels and starts at x = 1, so it ends near x = 50. The
  // samples at x = 46 and x = 53 lie on either side with a few pixels to spare for rounding.
  EXPECT_EQ(GetPixel(dc, 1 + 10, 15), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 1 + 45, 3), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 1 + 52, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 190, 3), RGB(255, 255, 255));
  ReleaseDC(t, dc);
  platform::SaveWindowImage(parent, vltest::MakeScratchDir("thermo") + "/thermo.png");
  // Destroying the parent also destroys its WS_CHILD windows, which the last check relies on.
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(t));
}
