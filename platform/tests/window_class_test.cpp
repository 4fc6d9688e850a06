// Window classes: registration rules, local and global classes, class words and longs.
#include <gtest/gtest.h>

#include <cstring>

#include "windows.h"

namespace {

// Exercises window classes: registering and finding them, making windows from them, unregistering
// them, and reading or changing their words and longs. Class fills in a usable WNDCLASS and the
// tests change what they need. PlainProc and OtherProc behave alike and differ only in address,
// which lets a test tell whose procedure is in force; kApp and kOther play two program instances
// in the same way. Each test registers names of its own, since some classes stay registered when
// their test ends.
LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT OtherProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

const HINSTANCE kApp = static_cast<HINSTANCE>(0x0111);
const HINSTANCE kOther = static_cast<HINSTANCE>(0x0222);

// Members not set here, such as the menu name and the background, stay empty. The name is stored
// as a pointer, so the string must live as long as the record is used.
WNDCLASS Class(const char* name, HINSTANCE instance, UINT style = 0) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  wc.cbClsExtra = 8;
  wc.cbWndExtra = 6;
  return wc;
}

TEST(WindowClass, NamesAreAtomsFoundWithoutCaseAndRegisteredOnce) {
  WNDCLASS wc = Class("CaseClass", kApp);
  ATOM atom = RegisterClass(&wc);
  // Atoms made from strings start at 0xC000, and a failed registration returns 0, so this covers
  // both.
  ASSERT_GE(atom, 0xC000);
  EXPECT_EQ(GlobalFindAtom("CASECLASS"), atom);
  WNDCLASS again = Class("caseclass", kApp);
  EXPECT_EQ(RegisterClass(&again), 0) << "same name, same instance";

  WNDCLASS info{};
  ASSERT_TRUE(GetClassInfo(kApp, "CASECLASS", &info));
  EXPECT_EQ(info.lpfnWndProc, PlainProc);
  EXPECT_EQ(info.cbClsExtra, 8);
  EXPECT_EQ(info.cbWndExtra, 6);
  ASSERT_TRUE(GetClassInfo(kApp, MAKEINTATOM(atom), &info)) << "by atom";

  HWND hwnd = CreateWindow("caseCLASS", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, kApp, nullptr);
  ASSERT_NE(hwnd, HWND{});
  char name[32];
  // Gives the spelling used at registration, not the one passed to CreateWindow, and the count of
  // 9 leaves out the ending zero.
  EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 9);
  EXPECT_STREQ(name, "CaseClass");
  // A buffer of 4 has room for three characters and the zero.
  EXPECT_EQ(GetClassName(hwnd, name, 4), 3);
  EXPECT_STREQ(name, "Cas");
  EXPECT_EQ(GetClassWord(hwnd, GCW_ATOM), atom);

  EXPECT_FALSE(UnregisterClass("CaseClass", kApp)) << "a window of the class lives";
  // The window must go first, as a class in use cannot be unregistered. After that only the
  // instance is left to refuse the next call.
  DestroyWindow(hwnd);
  EXPECT_FALSE(UnregisterClass("CaseClass", kOther)) << "not that instance's class";
  EXPECT_TRUE(UnregisterClass("CaseClass", kApp));
  EXPECT_FALSE(GetClassInfo(kApp, "CaseClass", &info));
  EXPECT_NE(RegisterClass(&wc), 0) << "the name can be registered again";
  EXPECT_TRUE(UnregisterClass("CaseClass", kApp));
}

TEST(WindowClass, LocalClassesBelongToTheirInstanceGlobalOnesToAll) {
  WNDCLASS local = Class("LocalOnly", kApp);
  ASSERT_NE(RegisterClass(&local), 0);
  WNDCLASS global = Class("EveryoneSees", kApp, CS_GLOBALCLASS);
  ASSERT_NE(RegisterClass(&global), 0);

  WNDCLASS info{};
  EXPECT_TRUE(GetClassInfo(kApp, "LocalOnly", &info));
  EXPECT_FALSE(GetClassInfo(kOther, "LocalOnly", &info));
  // CreateWindow looks the class up under the instance it is given, so kApp's local class is not
  // found for kOther.
  EXPECT_EQ(CreateWindow("LocalOnly", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, kOther, nullptr),
            HWND{});
  EXPECT_TRUE(GetClassInfo(kOther, "EveryoneSees", &info));
  HWND hwnd =
      CreateWindow("EveryoneSees", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, kOther, nullptr);
  EXPECT_NE(hwnd, HWND{});
  DestroyWindow(hwnd);

  // Another instance may have its own local class of a local name, never of a global one.
  WNDCLASS otherLocal = Class("LocalOnly", kOther);
  // A different procedure makes the two classes of the same name distinguishable in the lookup
  // below.
  otherLocal.lpfnWndProc = OtherProc;
  EXPECT_NE(RegisterClass(&otherLocal), 0);
  ASSERT_TRUE(GetClassInfo(kOther, "LocalOnly", &info));
  EXPECT_EQ(info.lpfnWndProc, OtherProc);
  // It lacks CS_GLOBALCLASS and belongs to another instance, yet the global name is still taken.
  WNDCLASS shadow = Class("EveryoneSees", kOther);
  EXPECT_EQ(RegisterClass(&shadow), 0);
}

TEST(WindowClass, BadRegistrationsFail) {
  WNDCLASS noProc = Class("NoProc", kApp);
  noProc.lpfnWndProc = nullptr;
  WNDCLASS noName = Class(nullptr, kApp);
  WNDCLASS emptyName = Class("", kApp);
  WNDCLASS negative = Class("Negative", kApp);
  negative.cbWndExtra = -2;
  // Each of these records breaks one rule and is otherwise the same usable class.
  for (const WNDCLASS* wc : {&noProc, &noName, &emptyName, &negative})
    EXPECT_EQ(RegisterClass(wc), 0);
  EXPECT_EQ(RegisterClass(nullptr), 0);
  WNDCLASS info{};
  EXPECT_FALSE(GetClassInfo(kApp, "NoSuchClass", &info));
  EXPECT_FALSE(GetClassInfo(kApp, nullptr, &info));
  EXPECT_FALSE(UnregisterClass("NoSuchClass", kApp));
}

TEST(WindowClass, ClassWordsLongsAndExtraBytes) {
  WNDCLASS wc = Class("Words", kApp, CS_DBLCLKS | CS_OWNDC);
  wc.lpszMenuName = "MainMenu";
  wc.hbrBackground = static_cast<HBRUSH>(0x0345);
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND hwnd = CreateWindow("Words", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, kApp, nullptr);
  ASSERT_NE(hwnd, HWND{});

  EXPECT_EQ(GetClassWord(hwnd, GCW_STYLE), CS_DBLCLKS | CS_OWNDC);
  EXPECT_EQ(GetClassWord(hwnd, GCW_CBWNDEXTRA), 6);
  EXPECT_EQ(GetClassWord(hwnd, GCW_CBCLSEXTRA), 8);
  EXPECT_EQ(GetClassWord(hwnd, GCW_HMODULE), HandleValue(kApp));
  // The setter returns the value it replaces, here the handle given at registration; the next line
  // reads the new one.
  EXPECT_EQ(SetClassWord(hwnd, GCW_HBRBACKGROUND, 0x0456), 0x0345);
  EXPECT_EQ(GetClassWord(hwnd, GCW_HBRBACKGROUND), 0x0456);
  EXPECT_STREQ(reinterpret_cast<LPCSTR>(GetClassLong(hwnd, GCL_MENUNAME)), "MainMenu");

  // Extra bytes: longs keep a pointer whole, words see its low bytes.
  int anchor = 0;
  LONG_PTR pointer = reinterpret_cast<LONG_PTR>(&anchor);
  // Returns 0 because the extra bytes start out zeroed.
  EXPECT_EQ(SetClassLong(hwnd, 4, pointer), 0);
  EXPECT_EQ(GetClassLong(hwnd, 4), pointer);
  EXPECT_EQ(GetClassWord(hwnd, 4), LOWORD(pointer));
  // For the range check a long counts as four bytes: 4 + 4 = 8 just fits, 5 + 4 = 9 does not.
  EXPECT_EQ(GetClassLong(hwnd, 5), 0) << "a long must fit in the 8 bytes";
  // The valid offsets are 0 to 7, so 8 lies just past the end. The -100 below matches no class
  // index and reads as 0 too.
  EXPECT_EQ(SetClassWord(hwnd, 8, 1), 0);
  EXPECT_EQ(GetClassWord(hwnd, -100), 0);

  // The procedure of the class: new windows get the new one.
  EXPECT_EQ(SetClassLong(hwnd, GCL_WNDPROC, reinterpret_cast<LONG_PTR>(OtherProc)),
            reinterpret_cast<LONG_PTR>(PlainProc));
  // The refusal must leave OtherProc in place, which the second window then shows.
  EXPECT_EQ(SetClassLong(hwnd, GCL_WNDPROC, 0), 0) << "no procedure is refused";
  HWND second = CreateWindow("Words", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, kApp, nullptr);
  EXPECT_EQ(GetWindowLong(second, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(OtherProc));
  // A window takes its procedure from the class when it is created, so the older one keeps
  // PlainProc.
  EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(PlainProc));
  DestroyWindow(second);
  DestroyWindow(hwnd);
  // The style was not zero while the window lived, so 0 here means that the lookup failed.
  EXPECT_EQ(GetClassWord(hwnd, GCW_STYLE), 0) << "no window, no class";
}

}  // namespace
