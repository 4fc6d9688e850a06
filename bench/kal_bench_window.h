// The hosted control of the tests, sized for the benchmarks, with a document of the given
// lines put straight into the line store.
#pragma once

#include <string>
#include <vector>

#include "kal.h"
#include "testsupport/hosted_control.h"
#include "testsupport/internal_api.h"
#include "windows.h"

namespace bench {

class BenchWindow {
 public:
  // A window `width` pixels wide and `rows` rows of the default font high, with the text of
  // `lineAt(i)` in each of `lines` lines.
  template <class LineAt>
  BenchWindow(bool wordWrap, int width, int rows, int32_t lines, LineAt lineAt)
      : w_({"BenchHost", DefWindowProc, 800, 1200, false}, Options(wordWrap, width)) {
    kal::WindowState* s = w_.state();
    if (!s) return;
    const int row = s->defaultMetrics.tmHeight + s->defaultMetrics.tmExternalLeading;
    MoveWindow(w_.hwnd(), 0, 0, width, row * rows, TRUE);
    kaltest::SetLineCount(s, lines);
    for (int32_t i = 0; i < s->lineCount; ++i) kaltest::SetLineText(s, i, lineAt(i));
  }

  HWND hwnd() const { return w_.hwnd(); }
  kal::WindowState* state() const { return w_.state(); }

 private:
  static kaltest::HostedOptions Options(bool wordWrap, int width) {
    kaltest::HostedOptions o;
    o.kalStyle = wordWrap ? KAL_WORD_WRAP : 0;
    o.width = static_cast<int16_t>(width);
    o.height = 400;
    o.pointSize = 10;
    return o;
  }
  kaltest::HostedControl w_;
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
