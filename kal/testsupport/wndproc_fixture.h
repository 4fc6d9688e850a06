// A control window inside a host window, as a host program makes one: a top-level host
// window that records what the control tells it, and a child control window created with
// CREATEKALWINDOW on an empty document. The virtual clock runs while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "vlplatform/clock.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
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

inline void RegisterHostClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "WndprocHost";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(&wc);
  done = true;
}

// Counts the messages of one kind in a log.
inline size_t CountOf(const std::vector<Heard>& log, UINT message) {
  size_t n = 0;
  for (const Heard& h : log) n += h.message == message;
  return n;
}

struct Options {
  uint32_t kalStyle = 0;  // KAL_ style bits
  int16_t userCanClose = 0;
  int16_t pointSize = 12;
  int16_t width = 400;
  int16_t height = 300;
  std::string text;    // the document the window reads (lines joined by CR LF)
  bool focus = false;  // the keyboard focus goes to the control
};

class ControlWindow {
 public:
  explicit ControlWindow(const Options& options = {}) {
    platform::clock::UseVirtual(1000);
    RegisterHostClass();
    HostLog().clear();
    CallbackLog().clear();
    host_ = CreateWindow("WndprocHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                         HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    CreateArgs args{};
    args.width = options.width;
    args.height = options.height;
    args.userCanClose = options.userCanClose;
    args.initLine = 1;
    args.inputType = 'B';
    args.lineDelimiter = 13;
    args.outputFormat = 4;
    if (!options.text.empty()) {
      args.hBuffer = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(options.text.size() + 1));
      auto* p = static_cast<char*>(GlobalLock(args.hBuffer));
      std::memcpy(p, options.text.data(), options.text.size() + 1);
      GlobalUnlock(args.hBuffer);
      args.bufferLength = static_cast<int32_t>(options.text.size());
    }
    args.hInstance = platform::ProgramInstance();
    args.hParent = host_;
    args.style = WS_CHILD | WS_VISIBLE | options.kalStyle;
    std::strcpy(args.fontName, "Arial");
    args.pointSize = options.pointSize;
    args.wordWrap = (options.kalStyle & KAL_WORD_WRAP) != 0;
    args.printView = (options.kalStyle & KAL_PRINT_VIEW) != 0;
    args.pageMode = (options.kalStyle & KAL_PAGE_MODE) != 0;
    args.hScrollBar = (options.kalStyle & KAL_HSCROLL) != 0;
    args.vScrollBar = (options.kalStyle & KAL_VSCROLL) != 0;
    args.readOnly = (options.kalStyle & KAL_READ_ONLY) != 0;
    hwnd_ = CREATEKALWINDOW(&args);
    EXPECT_TRUE(!!hwnd_) << "the control window was not created";
    if (options.focus) SetFocus(hwnd_);
    platform::input::Pump();
    HostLog().clear();
  }
  ~ControlWindow() {
    if (IsWindow(hwnd_)) {
      if (kal::WindowState* s = state()) s->modifyCount = 0;
      CLOSEKAL(hwnd_, 0);
    }
    if (IsWindow(host_)) DestroyWindow(host_);
    platform::input::Pump();
    platform::clock::UseReal();
  }
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  HWND host() const { return host_; }
  kal::WindowState* state() const { return kal::GetWindowState(hwnd_); }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessage(hwnd_, message, wParam, lParam);
  }

  // Makes the document `count` lines; line i holds `text` (all but the last line when
  // `text` is empty).
  void SetLineCount(int32_t count, const std::string& text = "") {
    kal::WindowState* s = state();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(kal::GrowLineTable(s, count + 1), 1);
    if (s->lineCount < count) kal::MoveLineSlots(s, s->lineCount - 1, count - s->lineCount, 'A');
    ASSERT_EQ(s->lineCount, count);
    if (!text.empty())
      for (int32_t i = 0; i < count; ++i) SetText(i, text);
  }
  void SetText(int32_t line, const std::string& text) {
    kal::WindowState* s = state();
    kal::LineRecord* rec = kal::Line(s, line);
    ASSERT_NE(rec, nullptr);
    kal::LineAlloc(s, line, rec->length, static_cast<int16_t>(text.size()));
    if (!text.empty()) std::memcpy(rec->text, text.data(), text.size());
  }
  std::string Text(int32_t line) const {
    const kal::LineRecord* rec = kal::Line(state(), line);
    if (!rec || !rec->text) return "";
    return std::string(rec->text, static_cast<size_t>(rec->length));
  }
  // A fresh modification cycle: the document counts as unchanged and not yet notified.
  void MarkSaved() const {
    state()->modifyCount = 0;
    state()->modifyNoticeSent = 0;
    HostLog().clear();
    CallbackLog().clear();
  }

 private:
  HWND host_{};
  HWND hwnd_{};
};

}  // namespace wndproc
