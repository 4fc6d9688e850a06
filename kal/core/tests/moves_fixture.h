// A control window with a document, the focus and a host around it, worked with keys, mouse
// and scroll-bar messages as a user would (the control window of wndproc_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/window/control_window.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "vlplatform/input.h"
#include "vlplatform/ui_state.h"
#include "windows.h"
#include "testsupport/wndproc_fixture.h"

namespace movesfx {

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

struct Options {
  uint32_t kalStyle = 0;
  int16_t width = 400;
  int16_t height = 300;
  int16_t pointSize = 12;
  bool focus = true;
};

inline wndproc::Options ControlOptions(const std::vector<std::string>& lines, const Options& o) {
  wndproc::Options w;
  w.kalStyle = o.kalStyle;
  w.width = o.width;
  w.height = o.height;
  w.pointSize = o.pointSize;
  w.text = Joined(lines);
  w.focus = o.focus;
  return w;
}

class Window : public wndproc::ControlWindow {
 public:
  explicit Window(const std::vector<std::string>& lines, const Options& o = {})
      : wndproc::ControlWindow(ControlOptions(lines, o)) {}

  // A key as the user presses it, with its shift keys, and what follows from it.
  void Key(BYTE vk, unsigned shift = 0, int times = 1) const {
    for (int i = 0; i < times; ++i) platform::input::KeyPress(vk, shift);
    platform::input::Pump();
  }
  void Type(const std::string& text) const {
    platform::input::TypeText(text);
    platform::input::Pump();
  }
  void VScroll(WPARAM code, int position = 0) const {
    Send(WM_VSCROLL, code, MAKELPARAM(position, 0));
  }
  void HScroll(WPARAM code, int position = 0) const {
    Send(WM_HSCROLL, code, MAKELPARAM(position, 0));
  }

  // The client point over the middle of a character of a line on screen.
  POINT PointAt(int32_t line, int16_t col) const {
    kal::WindowState* s = state();
    const int x = kal::ColToPix(s, col, line, kal::kColCentre);
    const int y = kal::ScreenLineY(s, line) + kal::LineHeightPix(s, line) / 2;
    return {static_cast<int16_t>(s->textRect.left + x - s->scrollX),
            static_cast<int16_t>(s->textRect.top + y - s->scrollY)};
  }

  // Puts the cursor somewhere through the host-visible way: a click on the character.
  void ClickAt(int32_t line, int16_t col) const {
    platform::input::Click(hwnd(), PointAt(line, col));
    platform::input::Pump();
  }
};

// Numbered lines "line 0", "line 1" ...
inline std::vector<std::string> Numbered(int count, const std::string& stem = "line ") {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

}  // namespace movesfx
