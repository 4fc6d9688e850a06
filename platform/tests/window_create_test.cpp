// Creating and destroying windows: the messages in order, the ways creation fails, and
// destruction from inside a window's own message.
#include <gtest/gtest.h>

#include "core/handle_table.h"
#include "vlplatform/faults.h"
#include "vlplatform/windows_state.h"
#include "window_test_support.h"

namespace {

using wintest::Log;
using wintest::Messages;

// Fixture that takes the number of live windows and of window handles before a test and compares
// both again at its end, so a creation or destruction that leaks either shows up as a difference.
// TearDown does not make that check: a test destroys its own windows and then calls
// ExpectNothingLeft itself.
class Create : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::RegisterRecorder("CreateRec");
    wintest::Reset();
    platform::faults::ClearAll();
    // The desktop window has to exist before the counts are taken. Made later, inside a test, it
    // would raise both by one and ExpectNothingLeft would fail without a leak.
    GetDesktopWindow();  // made on first use; it stays
    windowsBefore = platform::windows::LiveWindows();
    handlesBefore = platform::LiveHandleCount(platform::HandleKind::Window);
  }
  void TearDown() override {
    // A test that stops early at an ASSERT can leave a fault armed; cleared here, it cannot make a
    // creation in a following test fail.
    platform::faults::ClearAll();
    wintest::Reset();
  }
  // Holds only after the test has destroyed what it made, as the counts are compared for equality.
  // The two are kept apart, so a window that is gone while its handle is still taken is noticed
  // too.
  void ExpectNothingLeft() {
    EXPECT_EQ(platform::windows::LiveWindows(), windowsBefore);
    EXPECT_EQ(platform::LiveHandleCount(platform::HandleKind::Window), handlesBefore);
  }
  size_t windowsBefore = 0, handlesBefore = 0;
};

TEST_F(Create, MessagesOfAVisibleOverlappedWindowInOrder) {
  HWND hwnd = CreateWindow("CreateRec", "Title", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200,
                           HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  ASSERT_NE(hwnd, HWND{});
  // The listed messages are left out of the sequence, so the comparison below stays on creation,
  // showing and activation, and does not depend on painting or the cursor.
  std::vector<UINT> seen =
      Messages(hwnd, {WM_SETCURSOR, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT, WM_GETTEXT});
  // The show: WM_SHOWWINDOW and the position change, then the activation, which brings the
  // window to the top and gives it the focus.
  std::vector<UINT> want = {WM_GETMINMAXINFO,
                            WM_NCCREATE,
                            WM_NCCALCSIZE,
                            WM_CREATE,
                            WM_MOVE,
                            WM_SIZE,
                            WM_SHOWWINDOW,
                            WM_WINDOWPOSCHANGING,
                            WM_WINDOWPOSCHANGED,
                            WM_WINDOWPOSCHANGING,
                            WM_WINDOWPOSCHANGED,
                            WM_ACTIVATEAPP,
                            WM_NCACTIVATE,
                            WM_ACTIVATE,
                            WM_SETFOCUS};
  EXPECT_EQ(seen, want);
  char text[16];
  // The answer is the length without the closing zero: 5 for "Title".
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 5);
  EXPECT_STREQ(text, "Title");
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_EQ(GetFocus(), hwnd);
  auto sizes = wintest::Of(WM_SIZE);
  // Stops the test before sizes[0] is read from an empty list. A client rectangle starts at 0,0,
  // so its right and bottom are the width and height that WM_SIZE packs into lParam.
  ASSERT_EQ(sizes.size(), 1u);
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(client.right, client.bottom));
  // An overlapped window always has a caption.
  EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  DestroyWindow(hwnd);
  ExpectNothingLeft();
}

TEST_F(Create, CreateStructCarriesTheArguments) {
  int param = 7;
  CREATESTRUCT seen{};
  // The structure is copied while WM_CREATE is being handled, because the pointer in lParam is
  // good for that call only. The handler also runs for the parent, but the child is created last,
  // so its values are the ones left in seen. It returns false because it just watches; handlers
  // that supply an answer return true.
  wintest::Handlers()[WM_CREATE] = [&](HWND, WPARAM, LPARAM l, LRESULT&) {
    seen = *reinterpret_cast<CREATESTRUCT*>(l);
    return false;
  };
  HWND parent = CreateWindow("CreateRec", "", WS_POPUP, 0, 0, 200, 200, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
  // For a child window the menu argument carries the control id, so the same 42 is expected from
  // hMenu in the structure and from GetDlgCtrlID.
  HWND child = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "CreateRec", "kid", WS_CHILD | WS_BORDER, 5, 6,
                              70, 80, parent, static_cast<HMENU>(42), HINSTANCE{}, &param);
  ASSERT_NE(child, HWND{});
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.hwndParent, parent);
  EXPECT_EQ(seen.hMenu, static_cast<HMENU>(42));
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 6);
  EXPECT_EQ(seen.cx, 70);
  EXPECT_EQ(seen.cy, 80);
  EXPECT_STREQ(seen.lpszName, "kid");
  EXPECT_EQ(seen.dwExStyle, static_cast<DWORD>(WS_EX_NOPARENTNOTIFY));
  EXPECT_EQ(GetDlgCtrlID(child), 42);
  EXPECT_EQ(GetParent(child), parent);
  // An empty list leaves nothing out. That the parent has messages in the log shows it was being
  // recorded, so the missing WM_PARENTNOTIFY below means something.
  EXPECT_TRUE(Messages(parent, {}).size() > 0);
  EXPECT_TRUE(wintest::Of(WM_PARENTNOTIFY).empty()) << "WS_EX_NOPARENTNOTIFY";
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
  ExpectNothingLeft();
}

TEST_F(Create, ParentNotifyGoesUpTheChainOfChildren) {
  HWND top = CreateWindow("CreateRec", "", WS_POPUP, 0, 0, 200, 200, HWND{}, HMENU{}, HINSTANCE{},
                          nullptr);
  HWND middle = CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 100, 100, top, static_cast<HMENU>(1),
                             HINSTANCE{}, nullptr);
  // Drops the WM_PARENTNOTIFY that top got for the creation of middle; with it there would be
  // three notes below instead of two.
  Log().clear();
  HWND leaf = CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 10, 10, middle, static_cast<HMENU>(9),
                           HINSTANCE{}, nullptr);
  auto notes = wintest::Of(WM_PARENTNOTIFY);
  ASSERT_EQ(notes.size(), 2u);
  // The nearest parent hears first, then its own parent. The climb ends at top, which is a popup
  // and so has no parent to tell.
  EXPECT_EQ(notes[0].hwnd, middle);
  EXPECT_EQ(notes[1].hwnd, top);
  for (const auto& n : notes) {
    EXPECT_EQ(n.wParam, WM_CREATE);
    // The low word is the handle of the new child and the high word its id, 9, the same at both
    // levels.
    EXPECT_EQ(n.lParam, MAKELPARAM(HandleValue(leaf), 9));
  }
  Log().clear();
  DestroyWindow(leaf);
  notes = wintest::Of(WM_PARENTNOTIFY);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].wParam, WM_DESTROY);
  DestroyWindow(top);
  ExpectNothingLeft();
}

TEST_F(Create, FailuresLeaveNoWindow) {
  // One way for creation to fail. A nonzero message gets a handler that gives the refusing answer,
  // a zero arms the fault instead. Only the end of the log is compared with tail, so the messages
  // before the refusal need not be listed.
  struct Case {
    const char* name;
    UINT refused;  // message the procedure refuses (0: the fault)
    LRESULT answer;
    std::vector<UINT> tail;  // last messages the window got
  };
  // How far creation got decides how it is undone: a refusal at WM_NCCREATE is followed by
  // WM_NCDESTROY alone, one at WM_CREATE by WM_DESTROY and then WM_NCDESTROY.
  const Case cases[] = {
      {"WM_NCCREATE FALSE", WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
      {"WM_CREATE -1", WM_CREATE, -1, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
      {"fault", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the handler and log of the case before. If the refusal of WM_NCCREATE stayed in
    // place, the second case would never get as far as WM_CREATE.
    wintest::Reset();
    if (c.refused) {
      LRESULT answer = c.answer;
      wintest::Handlers()[c.refused] = [answer](HWND, WPARAM, LPARAM, LRESULT& r) {
        r = answer;
        return true;
      };
    } else {
      // With a count of 0 the very next creation is the one that fails.
      platform::faults::FailAfter(platform::faults::Fault::CreateWindow, 0);
    }
    HWND hwnd = CreateWindow("CreateRec", "x", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                             HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    EXPECT_EQ(hwnd, HWND{});
    std::vector<UINT> seen = Messages();
    if (c.tail.empty()) {
      EXPECT_TRUE(seen.empty()) << "the fault comes before any message";
    } else {
      // Guards the iterator arithmetic: going back by the tail's length in a shorter log would
      // land before its beginning.
      ASSERT_GE(seen.size(), c.tail.size());
      EXPECT_EQ(std::vector<UINT>(seen.end() - static_cast<long>(c.tail.size()), seen.end()),
                c.tail);
      // CreateWindow gave back no handle, so the one the window had for a while is taken from the
      // log.
      EXPECT_FALSE(IsWindow(Log().front().hwnd));
    }
    ExpectNothingLeft();
  }
  EXPECT_EQ(
      CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, HINSTANCE{}, nullptr),
      HWND{});
  EXPECT_EQ(
      CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 1, 1, HWND{}, HMENU{}, HINSTANCE{}, nullptr),
      HWND{})
      << "a child needs a parent";
  // A parent handle that names no window fails just as a missing parent does.
  EXPECT_EQ(CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 1, 1, static_cast<HWND>(0x7777), HMENU{},
                         HINSTANCE{}, nullptr),
            HWND{});
  ExpectNothingLeft();
}

TEST_F(Create, DestroyOrderParentsFirstThenChildrenFirst) {
  HWND top = CreateWindow("CreateRec", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, HWND{}, HMENU{},
                          HINSTANCE{}, nullptr);
  HWND a = CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 10, 10, top, static_cast<HMENU>(1),
                        HINSTANCE{}, nullptr);
  HWND a1 = CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 5, 5, a, static_cast<HMENU>(2),
                         HINSTANCE{}, nullptr);
  HWND b = CreateWindow("CreateRec", "", WS_CHILD, 0, 0, 10, 10, top, static_cast<HMENU>(3),
                        HINSTANCE{}, nullptr);
  // The windows are given things that outlive a message: a timer and the focus for a1, a property
  // and the capture for b. The test releases none of them itself; destroying top has to.
  SetTimer(a1, 5, 100, nullptr);
  SetProp(b, "Tag", static_cast<HANDLE>(0x1234));
  SetFocus(a1);
  SetCapture(b);
  // Counted with the timer of a1 already running, so its removal shows as one less afterwards.
  size_t timers = platform::windows::LiveTimers();
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& s : Log()) {
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.emplace_back(s.hwnd, s.msg);
  }
  // Two walks over the same tree. WM_DESTROY goes down, top, a, a1, b, so a window still has its
  // children when it gets it; WM_NCDESTROY comes back up, a1, a, b, top, so a parent gets it after
  // its children are gone.
  std::vector<std::pair<HWND, UINT>> want = {
      {top, WM_DESTROY},  {a, WM_DESTROY},   {a1, WM_DESTROY},  {b, WM_DESTROY},
      {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, want);
  EXPECT_EQ(GetFocus(), HWND{});
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(platform::windows::LiveTimers(), timers - 1);
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetProp(b, "Tag"), HANDLE{});
  // The handle is stale by now, and a second destruction is answered with FALSE.
  EXPECT_FALSE(DestroyWindow(top));
  ExpectNothingLeft();
}

TEST_F(Create, WindowDestroyedFromItsOwnMessageStaysReadableUntilItReturns) {
  HWND hwnd =
      CreateWindow("CreateRec", "", WS_POPUP, 0, 0, 50, 50, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  bool stillRead = false;
  // Starts at 1 so that the 0 expected later can only have been written by the handler.
  LRESULT afterDefault = 1;
  wintest::Handlers()[WM_USER + 1] = [&](HWND h, WPARAM, LPARAM, LRESULT& r) {
    // The handle stops being valid at once, although the window's procedure is still running
    // further up the stack. The call has to be able to finish from there.
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_FALSE(IsWindow(h));
    // Nested sends to the gone window and the default procedure answer 0, nothing more.
    afterDefault = DefWindowProc(h, WM_GETTEXTLENGTH, 0, 0) + SendMessage(h, WM_USER + 2, 0, 0);
    stillRead = true;
    r = 5;
    return true;
  };
  // The 5 set after the destruction still reaches the sender.
  EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 5);
  EXPECT_TRUE(stillRead);
  EXPECT_EQ(afterDefault, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  ExpectNothingLeft();

  // The same through WM_CLOSE from a posted message.
  hwnd =
      CreateWindow("CreateRec", "", WS_POPUP, 0, 0, 50, 50, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  // Both messages are queued before either is dispatched. Default handling of WM_CLOSE destroys
  // the window, which leaves the second one waiting for a window that no longer exists.
  PostMessage(hwnd, WM_CLOSE, 0, 0);
  PostMessage(hwnd, WM_USER + 3, 0, 0);
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(wintest::Of(WM_USER + 3).empty()) << "messages of a destroyed window are dropped";
  ExpectNothingLeft();
}

TEST_F(Create, DefaultPlacementAndOwners) {
  // CW_USEDEFAULT as x and as cx makes the zeros beside them irrelevant. The size becomes three
  // quarters of the screen, 480 by 360 on a 640 by 480 one.
  HWND a = CreateWindow("CreateRec", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                        HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN) * 3 / 4);
  HWND child = CreateWindow("CreateRec", "", WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, a,
                            HMENU{}, HINSTANCE{}, nullptr);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 0) << "a child given CW_USEDEFAULT gets 0";
  // A popup cannot be owned by a child, so the window given is followed up to its top-level
  // window, a.
  HWND popup =
      CreateWindow("CreateRec", "", WS_POPUP, 0, 0, 10, 10, child, HMENU{}, HINSTANCE{}, nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), a) << "the owner is the top-level window";
  EXPECT_EQ(GetParent(popup), a);
  // One call ends three windows: a, its child and the popup it owns.
  DestroyWindow(a);
  EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
  ExpectNothingLeft();
}

}  // namespace
