// A child control window under a host window for the benchmarks, with a document of the
// given lines put straight into the line store.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "kal.h"
#include "testsupport/internal_api.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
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

// A word-wrapped window of the benchmarks: rows, width (about 60 characters of 10-point
// Arial a line) and the wrapped lines a prose paragraph takes.
constexpr int kRows = 60;
constexpr int kWidth = 340;
constexpr int kLinesPerParagraph = 5;

// One paragraph of prose in a single stored line (as a plain-text file reads), ending with
// the paragraph end.
inline std::string ProseParagraph(int32_t n) {
  static const char* kWords[] = {"the",  "quick", "brown", "fox",   "jumps",  "over",    "a",
                                 "lazy", "dog",   "while", "seven", "tired",  "writers", "watch",
                                 "from", "their", "desks", "in",    "silence"};
  std::string text;
  for (int i = static_cast<int>(n % 19); text.size() < 285; ++i) {
    if (!text.empty()) text += ' ';
    text += kWords[i % 19];
  }
  text += static_cast<char>(21);
  return text;
}

// Wraps the whole document at once, as the RTF reader wraps what it read: a growing
// paragraph takes 50 line slots at a time and the paragraphs after it fill the spare ones.
inline void WrapWholeDocument(kal::WindowState* state) {
  state->wrapScope = 3;
  state->wrapGrowLines = 50;
  kal::WordWrap(state, 0, state->lineCount);
  state->wrapGrowLines = 1;
}

}  // namespace bench
