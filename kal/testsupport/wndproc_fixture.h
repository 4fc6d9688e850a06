// The hosted control with a host window that records what the control tells it, and the
// callbacks that record likewise. The virtual clock runs while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/clock.h"
#include "windows.h"

namespace wndproc {

struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the host window and the callbacks were told, in order.
inline std::vector<Heard>& HostLog() {
  static std::vector<Heard> log;
  return log;
}
inline std::vector<Heard>& CallbackLog() {
  static std::vector<Heard> log;
  return log;
}

inline LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == KAL_NOTIFY_MODIFIED || message == WM_COMMAND || message == WM_CTLCOLOR)
    HostLog().push_back({message, wParam, lParam});
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline LRESULT RecordingCallback(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  CallbackLog().push_back({message, wParam, lParam});
  return 0;
}

// Counts the messages of one kind in a log.
inline size_t CountOf(const std::vector<Heard>& log, UINT message) {
  size_t n = 0;
  for (const Heard& h : log) n += h.message == message;
  return n;
}

using Options = kaltest::HostedOptions;

// The virtual clock runs and the logs start empty before the windows are made.
struct VirtualClock {
  VirtualClock() {
    platform::clock::UseVirtual(1000);
    HostLog().clear();
    CallbackLog().clear();
  }
  ~VirtualClock() { platform::clock::UseReal(); }
};

class ControlWindow : private VirtualClock, public kaltest::HostedControl {
 public:
  explicit ControlWindow(const Options& options = {})
      : kaltest::HostedControl({"WndprocHost", HostProc}, options) {
    EXPECT_TRUE(!!hwnd()) << "the control window was not created";
    HostLog().clear();
  }

  // Makes the document `count` lines; line i holds `text` (all but the last line when
  // `text` is empty).
  void SetLineCount(int32_t count, const std::string& text = "") const {
    ASSERT_NE(state(), nullptr);
    ASSERT_TRUE(kaltest::HostedControl::SetLineCount(count, text));
  }
  // A fresh modification cycle: the document counts as unchanged and not yet notified.
  void MarkSaved() const {
    state()->modifyCount = 0;
    state()->modifyNoticeSent = 0;
    HostLog().clear();
    CallbackLog().clear();
  }
};

}  // namespace wndproc
