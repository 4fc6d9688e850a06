// Window words and longs, subclassing through GWL_WNDPROC, properties and window text.
#include <gtest/gtest.h>

#include <string>

#include "window_test_support.h"

namespace {

// Creates a popup with one child for each test, both of a class with 10 extra bytes, so every
// offset check below is measured against that size. The tests go through the plain window calls
// and read the results back. The recorder's log shows which messages reached the original
// procedure.
class Longs : public ::testing::Test {
 protected:
  // The class has to be registered before either window is created, and the popup has to exist
  // before the child that names it as parent.
  void SetUp() override {
    wintest::RegisterRecorder("LongsRec", CS_GLOBALCLASS, 10);
    wintest::Reset();
    top = CreateWindow("LongsRec", "Top", WS_POPUP, 0, 0, 100, 100, HWND{}, HMENU{},
                       static_cast<HINSTANCE>(0x0123), nullptr);
    child = CreateWindow("LongsRec", "", WS_CHILD | WS_TABSTOP, 0, 0, 10, 10, top,
                         static_cast<HMENU>(77), HINSTANCE{}, nullptr);
    ASSERT_NE(child, HWND{});
  }
  // Destroying the popup takes the child with it, so the child needs no call of its own.
  void TearDown() override {
    DestroyWindow(top);
    wintest::Reset();
  }
  HWND top{}, child{};
};

TEST_F(Longs, FixedFields) {
  // For a WS_CHILD window the menu argument of CreateWindow is the control id, hence the 77 given
  // in SetUp.
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 77);
  EXPECT_EQ(GetWindowWord(top, GWW_HINSTANCE), 0x0123);
  EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), HandleValue(top));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)), WS_CHILD | WS_TABSTOP);
  // WS_POPUP is the top bit of a 32-bit value. Both sides are cut to DWORD, so a sign carried into
  // a wider result cannot upset the comparison.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(top, GWL_STYLE)), static_cast<DWORD>(WS_POPUP))
      << "a popup's style answers unsigned";
  EXPECT_EQ(SetWindowWord(child, GWW_ID, 78), 77);
  EXPECT_EQ(GetDlgCtrlID(child), 78);
  EXPECT_EQ(SetWindowLong(child, GWL_EXSTYLE, WS_EX_TRANSPARENT), 0);
  EXPECT_EQ(GetWindowLong(child, GWL_EXSTYLE), WS_EX_TRANSPARENT);
  // The setter answers the old style while the new one drops WS_TABSTOP and adds WS_DISABLED.
  // IsWindowEnabled then has to follow the changed bit.
  EXPECT_EQ(SetWindowLong(child, GWL_STYLE, WS_CHILD | WS_DISABLED), WS_CHILD | WS_TABSTOP);
  EXPECT_FALSE(IsWindowEnabled(child));
  // 0x7777 serves as a handle that belongs to no window. It and the null handle both answer 0.
  EXPECT_EQ(GetWindowWord(static_cast<HWND>(0x7777), GWW_ID), 0);
  EXPECT_EQ(GetWindowLong(HWND{}, GWL_STYLE), 0);
}

TEST_F(Longs, ExtraBytesHoldPointersAndRefuseOutsideOffsets) {
  int anchor = 0;
  LONG_PTR pointer = reinterpret_cast<LONG_PTR>(&anchor);
  // The answer is the previous content, and extra bytes start out as zero.
  EXPECT_EQ(SetWindowLong(child, 0, pointer), 0);
  EXPECT_EQ(GetWindowLong(child, 0), pointer) << "the full pointer comes back";
  EXPECT_EQ(GetWindowWord(child, 0), LOWORD(pointer)) << "words see the low bytes";
  EXPECT_EQ(GetWindowWord(child, 2), HIWORD(pointer));
  // Changing a word of it leaves only the 32 bits the bytes hold.
  SetWindowWord(child, 2, 0x1234);
  // The low word stays and the high word becomes 0x1234, so a low word of 0xABCD gives 0x1234ABCD.
  // Any pointer bits above 32 are gone after the word write.
  EXPECT_EQ(GetWindowLong(child, 0),
            static_cast<LONG_PTR>(static_cast<int32_t>(MAKELONG(LOWORD(pointer), 0x1234))));
  // Offset 6 is the last one where four bytes fit into ten, covering bytes 6 to 9. As 32 bits, -5
  // is 0xFFFFFFFB, so the word at 8 reads 0xFFFF.
  EXPECT_EQ(SetWindowLong(child, 6, -5), 0);
  EXPECT_EQ(GetWindowLong(child, 6), -5) << "a LONG keeps its sign";
  EXPECT_EQ(GetWindowWord(child, 8), 0xFFFF);

  struct Bad {
    int offset;
    bool word;
  };
  // A long at 7 would end at byte 11 and a word at 9 likewise, one past the ten. The negative
  // offsets name none of the fixed fields, so they are refused too.
  for (Bad b : {Bad{7, false}, Bad{9, true}, Bad{10, true}, Bad{-1, true}, Bad{-2, false},
                Bad{1000, false}, Bad{-30, false}}) {
    SCOPED_TRACE(b.offset);
    if (b.word) {
      EXPECT_EQ(SetWindowWord(child, b.offset, 0x55), 0);
      EXPECT_EQ(GetWindowWord(child, b.offset), 0);
    } else {
      EXPECT_EQ(SetWindowLong(child, b.offset, 0x55), 0);
      EXPECT_EQ(GetWindowLong(child, b.offset), 0);
    }
  }
  EXPECT_EQ(GetWindowLong(child, 6), -5) << "nothing was written by the refused calls";
}

// A window procedure is a plain function with no room for test state, so the replaced procedure
// and the list of messages seen live at namespace level.
WNDPROC g_previous = nullptr;
std::vector<UINT> g_subclassSaw;

LRESULT Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_subclassSaw.push_back(msg);
  if (msg == WM_USER + 7) return 99;  // answered here, the original never sees it
  return CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
}

TEST_F(Longs, SubclassingThroughTheProcedureLong) {
  // The list outlives a single test run, so it is emptied before the new procedure goes in.
  g_subclassSaw.clear();
  g_previous = reinterpret_cast<WNDPROC>(
      SetWindowLong(child, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(g_previous, wintest::RecordingProc);
  // Messages from creating the window are dropped here, so an empty log below proves that the
  // subclass kept the message to itself.
  wintest::Log().clear();
  EXPECT_EQ(SendMessage(child, WM_USER + 7, 0, 0), 99);
  EXPECT_TRUE(wintest::Log().empty());
  SetWindowText(child, "sub");
  // SetWindowText reaches the window as a WM_SETTEXT message, so it passes through the subclass
  // first and the recorder second.
  EXPECT_EQ(g_subclassSaw.back(), static_cast<UINT>(WM_SETTEXT));
  EXPECT_EQ(wintest::Messages(child), std::vector<UINT>{WM_SETTEXT}) << "passed on";
  char text[8];
  GetWindowText(child, text, sizeof text);
  EXPECT_STREQ(text, "sub");
  EXPECT_EQ(SetWindowLong(child, GWL_WNDPROC, 0), 0) << "a null procedure is refused";
  EXPECT_EQ(GetWindowLong(child, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));
  EXPECT_EQ(CallWindowProc(nullptr, child, WM_USER, 0, 0), 0);
  // Back to the original.
  SetWindowLong(child, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
  // With the list empty, the same message that was answered 99 before must leave no trace in the
  // subclass.
  g_subclassSaw.clear();
  SendMessage(child, WM_USER + 7, 0, 0);
  EXPECT_TRUE(g_subclassSaw.empty());
}

TEST_F(Longs, PropertiesByNameWithoutCaseAndByAtom) {
  EXPECT_TRUE(SetProp(child, "Owner", static_cast<HANDLE>(0x0101)));
  EXPECT_EQ(GetProp(child, "OWNER"), static_cast<HANDLE>(0x0101));
  EXPECT_TRUE(SetProp(child, "owner", static_cast<HANDLE>(0x0202))) << "replaces";
  EXPECT_EQ(GetProp(child, "Owner"), static_cast<HANDLE>(0x0202));
  ATOM atom = GlobalAddAtom("AtomProp");
  // A property set by atom is stored under the atom's text, so a lookup by string finds it, again
  // without regard to case.
  EXPECT_TRUE(SetProp(child, MAKEINTATOM(atom), static_cast<HANDLE>(0x0303)));
  EXPECT_EQ(GetProp(child, "atomprop"), static_cast<HANDLE>(0x0303)) << "the atom's name";
  // 12 is a small integer atom with no string behind it, and it works as a key all the same.
  EXPECT_TRUE(SetProp(child, MAKEINTATOM(12), static_cast<HANDLE>(0x0404)));
  EXPECT_EQ(GetProp(child, MAKEINTATOM(12)), static_cast<HANDLE>(0x0404));
  EXPECT_EQ(GetProp(top, "Owner"), HANDLE{}) << "per window";
  // Removal hands back the stored handle, here the replacement 0x0202. A second removal finds
  // nothing and answers null.
  EXPECT_EQ(RemoveProp(child, "OWNER"), static_cast<HANDLE>(0x0202));
  EXPECT_EQ(RemoveProp(child, "Owner"), HANDLE{});
  EXPECT_EQ(GetProp(child, "Owner"), HANDLE{});
  EXPECT_FALSE(SetProp(child, nullptr, static_cast<HANDLE>(1)));
  EXPECT_FALSE(SetProp(static_cast<HWND>(0x7777), "x", static_cast<HANDLE>(1)));
  EXPECT_EQ(GetProp(child, MAKEINTATOM(0)), HANDLE{});
}

TEST_F(Longs, WindowTextCopiesWhatFits) {
  EXPECT_TRUE(SetWindowText(top, "Hello world"));
  EXPECT_EQ(GetWindowTextLength(top), 11);
  // The buffer is filled with other letters first, so the terminator seen below must have been
  // written by the call. Six bytes hold five characters and the terminator.
  char buf[6] = "zzzzz";
  EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "Hello");
  // Room for one byte leaves space for the terminator alone, so the count is 0 and the text is
  // empty.
  EXPECT_EQ(GetWindowText(top, buf, 1), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetWindowText(top, buf, 0), 0);
  EXPECT_EQ(GetWindowText(top, nullptr, 5), 0);
  EXPECT_TRUE(SetWindowText(top, nullptr));
  EXPECT_EQ(GetWindowTextLength(top), 0);
  EXPECT_FALSE(SetWindowText(static_cast<HWND>(0x7777), "x"));
  EXPECT_EQ(GetWindowText(static_cast<HWND>(0x7777), buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(FindWindow("longsrec", nullptr), top);
  SetWindowText(top, "Find Me");
  EXPECT_EQ(FindWindow(nullptr, "FIND ME"), top);
  EXPECT_EQ(FindWindow("LongsRec", "other"), HWND{});
  // The popup is now called "Find Me", so the child is the fixture's only window with an empty
  // title, and the search must pass it by.
  EXPECT_EQ(FindWindow(nullptr, ""), HWND{}) << "child windows are not looked at";
}

}  // namespace
