// A child control window under a host window for the benchmarks, with a document of the
// given lines put straight into the line store.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "control_window.h"
#include "kal.h"
#include "line_store.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
#include "window_state.h"
#include "windows.h"

namespace bench {

class BenchWindow {
 public:
  // A window `width` pixels wide and `rows` rows of the default font high, with the text of
  // `lineAt(i)` in each of `lines` lines.
  template <class LineAt>
  BenchWindow(bool wordWrap, int width, int rows, int32_t lines, LineAt lineAt) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = platform::ProgramInstance();
    wc.lpszClassName = "BenchHost";
    RegisterClass(&wc);
    host_ = CreateWindow("BenchHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 1200,
                         HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    CreateArgs args{};
    args.width = static_cast<int16_t>(width);
    args.height = 400;
    args.wordWrap = wordWrap ? 1 : 0;
    args.initLine = 1;
    args.inputType = 'B';
    args.lineDelimiter = 13;
    args.outputFormat = 4;
    args.hInstance = platform::ProgramInstance();
    args.hParent = host_;
    args.style = WS_CHILD | WS_VISIBLE | (wordWrap ? KAL_WORD_WRAP : 0);
    std::strcpy(args.fontName, "Arial");
    args.pointSize = 10;
    hwnd_ = CREATEKALWINDOW(&args);
    platform::input::Pump();
    state_ = kal::GetWindowState(hwnd_);
    if (!state_) return;
    const int row = state_->defaultMetrics.tmHeight + state_->defaultMetrics.tmExternalLeading;
    MoveWindow(hwnd_, 0, 0, width, row * rows, TRUE);
    kal::GrowLineTable(state_, lines + 1);
    kal::MoveLineSlots(state_, state_->lineCount - 1, lines - state_->lineCount, 'A');
    for (int32_t i = 0; i < state_->lineCount; ++i) {
      const std::string t = lineAt(i);
      kal::LineRecord* rec = kal::Line(state_, i);
      kal::LineAlloc(state_, i, rec->length, static_cast<int16_t>(t.size()));
      std::memcpy(rec->text, t.data(), t.size());
    }
  }
  ~BenchWindow() {
    if (state_) state_->modifyCount = 0;
    if (IsWindow(hwnd_)) CLOSEKAL(hwnd_, 0);
    if (IsWindow(host_)) DestroyWindow(host_);
    platform::input::Pump();
  }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  kal::WindowState* state() const { return state_; }

 private:
  HWND host_{};
  HWND hwnd_{};
  kal::WindowState* state_ = nullptr;
};

}  // namespace bench
