// What the control tells its host: the first-modification notice and EN_CHANGE, and the
// notifications passed on through the callbacks or the parent.
#include <gtest/gtest.h>

#include "testsupport/wndproc_fixture.h"

namespace {

using wndproc::CallbackLog;
using wndproc::ControlWindow;
using wndproc::CountOf;
using wndproc::HostLog;

// EN_CHANGE as the parent hears it: the control's id, the window and the code.
bool IsEditChange(const wndproc::Heard& h, HWND control) {
  return h.message == WM_COMMAND && h.wParam == static_cast<WPARAM>(GetDlgCtrlID(control)) &&
         LOWORD(h.lParam) == HandleValue(control) && HIWORD(h.lParam) == EN_CHANGE;
}

TEST(WndprocNotify, FirstEditTellsTheParentOnce) {
  ControlWindow w;
  w.MarkSaved();
  w.Send(WM_CHAR, 'a');
  ASSERT_EQ(HostLog().size(), 2u);
  EXPECT_EQ(HostLog()[0].message, KAL_NOTIFY_MODIFIED);
  EXPECT_EQ(HostLog()[0].wParam, HandleValue(w.hwnd()));
  EXPECT_EQ(HostLog()[0].lParam, 0);
  EXPECT_TRUE(IsEditChange(HostLog()[1], w.hwnd()));

  w.Send(WM_CHAR, 'b');
  w.Send(WM_CHAR, 8);
  EXPECT_EQ(HostLog().size(), 2u) << "further edits send nothing";

  // A saved document starts a new cycle.
  w.MarkSaved();
  w.Send(WM_CHAR, 'c');
  EXPECT_EQ(CountOf(HostLog(), KAL_NOTIFY_MODIFIED), 1u);
  EXPECT_EQ(CountOf(HostLog(), WM_COMMAND), 1u);
}

// With a message callback the 2725 goes to it only; EN_CHANGE still goes to the parent.
TEST(WndprocNotify, FirstEditGoesToTheCallbackWhenRegistered) {
  ControlWindow w;
  w.state()->msgCallback = wndproc::RecordingCallback;
  w.state()->vbxCallback = wndproc::RecordingCallback;
  w.MarkSaved();
  w.Send(WM_CHAR, 'a');
  ASSERT_EQ(CallbackLog().size(), 1u) << "the message callback, not also the VBX one";
  EXPECT_EQ(CallbackLog()[0].message, KAL_NOTIFY_MODIFIED);
  EXPECT_EQ(CallbackLog()[0].wParam, HandleValue(w.hwnd()));
  EXPECT_EQ(CountOf(HostLog(), KAL_NOTIFY_MODIFIED), 0u);
  ASSERT_EQ(HostLog().size(), 1u);
  EXPECT_TRUE(IsEditChange(HostLog()[0], w.hwnd()));
}

TEST(WndprocNotify, ReadOnlyAndUnchangedDocumentsSendNothing) {
  ControlWindow w;
  w.MarkSaved();
  w.Send(WM_CHAR, 1);  // Ctrl+A changes nothing
  w.Send(KAL_MSG_HOUSEKEEPING);
  EXPECT_TRUE(HostLog().empty());
  KALSETREADONLY(w.hwnd(), 1);
  for (int i = 0; i < 3; ++i) KALSETMODIFY(w.hwnd(), 1);
  ASSERT_EQ(KALISMODIFY(w.hwnd()), 3);
  w.Send(KAL_MSG_HOUSEKEEPING);
  EXPECT_TRUE(HostLog().empty());
}

// A host that closes the control when it hears of the change leaves nothing behind.
LRESULT ClosingCallback(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message == KAL_NOTIFY_MODIFIED) {
    KALSETMODIFY(hwnd, 0);
    CLOSEKAL(hwnd, 0);
  }
  return 0;
}

TEST(WndprocNotify, HostMayCloseTheWindowFromTheNotice) {
  ControlWindow w;
  w.state()->msgCallback = ClosingCallback;
  w.MarkSaved();
  w.Send(WM_CHAR, 'a');
  EXPECT_FALSE(IsWindow(w.hwnd()));
}

// WM_CTLCOLOR is passed to the parent with the control disabled during the call.
LRESULT g_enabledDuringCall = -1;
LRESULT CtlColorHost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLOR) {
    HWND control = GetWindow(hwnd, GW_CHILD);
    g_enabledDuringCall = IsWindowEnabled(control);
    return 0x1234;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(WndprocNotify, CtlColorGoesToTheParentWithTheControlDisabled) {
  ControlWindow w;
  SetWindowLong(w.host(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CtlColorHost));
  EXPECT_EQ(w.Send(WM_CTLCOLOR, 0, MAKELPARAM(0, CTLCOLOR_EDIT)), 0x1234);
  EXPECT_EQ(g_enabledDuringCall, FALSE);
  EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
}

}  // namespace
