// A control window that a user types into: the keyboard focus on it, documents set line by
// line with paragraph marks and fonts, and the beeps and boxes it gives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/line_store.h"
#include "core/editing/typing.h"
#include "core/editing/undo.h"
#include "kal.h"
#include "vlplatform/input.h"
#include "vlplatform/user.h"
#include "vlplatform/windows_state.h"
#include "testsupport/wndproc_fixture.h"

namespace typing {

using platform::input::KeyPress;
using platform::input::Pump;
using platform::input::TypeText;

constexpr char kPara = kaltest::kParaEnd;  // paragraph end

inline wndproc::Options Style(uint32_t kalStyle) {
  wndproc::Options o;
  o.kalStyle = kalStyle;
  return o;
}

// A line's text as a host reads it (KALGETLINE); "<none>" for a line outside the document.
inline std::string HostLineText(HWND hwnd, int32_t line) {
  char text[400] = {};
  return KALGETLINE(hwnd, line, text, nullptr) < 0 ? "<none>" : text;
}

class Window {
 public:
  explicit Window(uint32_t kalStyle = 0) : w_(Style(kalStyle)) {
    SetFocus(w_.hwnd());
    Pump();
    platform::windows::ClearBeeps();
    platform::user::ClearLog();
  }
  HWND hwnd() const { return w_.hwnd(); }
  kal::WindowState* s() const { return w_.state(); }

  // The document: one line per text; a line ending in the paragraph end ends its paragraph.
  void Set(const std::vector<std::string>& lines) {
    kal::WindowState* st = s();
    while (st->lineCount > static_cast<int32_t>(lines.size()))
      kal::MoveLineSlots(st, st->lineCount - 1, 1, 'D');
    w_.SetLineCount(static_cast<int32_t>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
      w_.SetText(static_cast<int32_t>(i), lines[i]);
      kal::LineRecord* rec = kal::Line(st, static_cast<int32_t>(i));
      rec->lineFlags = (!lines[i].empty() && lines[i].back() == kPara) ? kal::LF_ENDS_PARAGRAPH : 0;
    }
    kal::FreeUndo(st);
    Place(0, 0);
  }
  // The caret to (line, col), as the user moves it.
  void At(int32_t line, int16_t col) { MoveTo(line, col); }
  // The caret put straight at (line, col), for the places the keys do not stop at.
  void Place(int32_t line, int16_t col) const { w_.Place(line, col); }
  void MoveTo(int32_t line, int16_t col) const { w_.MoveTo(line, col); }
  void Select(int32_t l0, int16_t c0, int32_t l1, int16_t c1) const { w_.Select(l0, c0, l1, c1); }
  std::string Text(int32_t line) const { return w_.Text(line); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int32_t l = 0; l < s()->lineCount; ++l) out.push_back(Text(l));
    return out;
  }
  // Every line's text one after the other (word wrap may move the line boundaries).
  std::string All() const {
    std::string out;
    for (const std::string& l : Lines()) out += l;
    return out;
  }
  // A font slot with the style bits; its id.
  int16_t Font(uint16_t styleBits, int16_t pointSize = 12) const {
    return KALCREATEFONT(hwnd(), -1, 1, "Arial", pointSize, styleBits, 0, 0x00FFFFFF, 0, 0);
  }
  void SetFonts(int32_t line, int16_t from, int16_t to, int16_t id) const {
    for (int16_t c = from; c < to; ++c) kal::SetCharFontIds(s(), line, c, 1, &id);
  }
  void Type(const std::string& text) const { w_.Type(text); }
  void Key(BYTE vk, unsigned shift = 0) const { w_.Key(vk, shift); }
  void Command(WPARAM id) const { w_.Command(id); }
  size_t Beeps() const { return platform::windows::BeepCount(); }
  // "caption|text" of every box shown.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : platform::user::LogOf(platform::user::Request::MessageBox))
      out.push_back(e.caption + "|" + e.text);
    return out;
  }

 private:
  wndproc::ControlWindow w_;
};

}  // namespace typing
