// A control window on an empty document inside a visible host window, made with
// CREATEKALWINDOW as a host makes one, and closed again at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/window/control_window.h"
#include "kal.h"
#include "vlplatform/modules.h"
#include "windows.h"

namespace kaltest {

// Owns both windows, which is why it cannot be copied: a second object would close the same
// handles again.
class KalWindow {
 public:
  explicit KalWindow(int16_t wordWrap = 0, bool visible = true) {
    // Shared by all objects of the class, so the host class is registered once per process.
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.hInstance = platform::ProgramInstance();
      wc.lpszClassName = "KalLibHost";
      RegisterClass(&wc);
      registered = true;
    }
    host_ = CreateWindow("KalLibHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                         HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    CreateArgs args{};
    args.width = 400;
    args.height = 300;
    args.initLine = 1;
    args.inputType = 'B';
    args.lineDelimiter = 13;
    args.outputFormat = 4;
    args.hInstance = platform::ProgramInstance();
    args.hParent = host_;
    // A hidden window gets KAL_CREATE_HIDDEN in place of WS_VISIBLE. A nonzero wordWrap both turns
    // on the style bit and is passed on as a value below.
    args.style = WS_CHILD | (visible ? WS_VISIBLE : 0) | (wordWrap ? KAL_WORD_WRAP : 0) |
                 (visible ? 0 : KAL_CREATE_HIDDEN);
    args.wordWrap = wordWrap;
    std::strcpy(args.fontName, "Arial");
    args.pointSize = 12;
    hwnd_ = CREATEKALWINDOW(&args);
    // ASSERT macros return from the function and cannot be used in a constructor, so construction
    // goes on after a failure and tests check state() for null before using it.
    EXPECT_NE(hwnd_, HWND{}) << "the control window was not created";
  }
  ~KalWindow() {
    // A test may already have closed the control. It is closed before the host, because destroying
    // the host would take its child window with it.
    if (IsWindow(hwnd_)) {
      if (kal::WindowState* s = state()) s->modifyCount = 0;
      CLOSEKAL(hwnd_, 0);
    }
    if (IsWindow(host_)) DestroyWindow(host_);
  }
  KalWindow(const KalWindow&) = delete;
  KalWindow& operator=(const KalWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  kal::WindowState* state() const { return kal::GetWindowState(hwnd_); }

 private:
  HWND host_{};
  HWND hwnd_{};
};

}  // namespace kaltest
