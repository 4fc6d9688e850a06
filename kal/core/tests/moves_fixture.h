// A control window with a document, the focus and a host around it, worked with keys, mouse
// and scroll-bar messages as a user would. The virtual clock runs while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../control_window.h"
#include "../geometry.h"
#include "../line_store.h"
#include "kal.h"
#include "vlplatform/clock.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
#include "vlplatform/ui_state.h"
#include "windows.h"

namespace movesfx {

inline void RegisterHostClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "MovesHost";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(&wc);
  done = true;
}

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

class Window {
 public:
  explicit Window(const std::vector<std::string>& lines, const Options& o = {}) {
    platform::clock::UseVirtual(1000);
    RegisterHostClass();
    host_ = CreateWindow("MovesHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                         HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    const std::string text = Joined(lines);
    CreateArgs a{};
    a.width = o.width;
    a.height = o.height;
    a.initLine = 1;
    a.inputType = 'B';
    a.lineDelimiter = 13;
    a.outputFormat = 4;
    if (!text.empty()) {
      a.hBuffer = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
      auto* p = static_cast<char*>(GlobalLock(a.hBuffer));
      std::memcpy(p, text.data(), text.size() + 1);
      GlobalUnlock(a.hBuffer);
      a.bufferLength = static_cast<int32_t>(text.size());
    }
    a.hInstance = platform::ProgramInstance();
    a.hParent = host_;
    a.style = WS_CHILD | WS_VISIBLE | o.kalStyle;
    std::strcpy(a.fontName, "Arial");
    a.pointSize = o.pointSize;
    a.wordWrap = (o.kalStyle & KAL_WORD_WRAP) != 0;
    a.hScrollBar = (o.kalStyle & KAL_HSCROLL) != 0;
    a.vScrollBar = (o.kalStyle & KAL_VSCROLL) != 0;
    a.readOnly = (o.kalStyle & KAL_READ_ONLY) != 0;
    hwnd_ = CREATEKALWINDOW(&a);
    EXPECT_TRUE(!!hwnd_) << "the control window was not created";
    if (o.focus) SetFocus(hwnd_);
    platform::input::Pump();
  }
  ~Window() {
    if (IsWindow(hwnd_)) {
      if (kal::WindowState* s = state()) s->modifyCount = 0;
      CLOSEKAL(hwnd_, 0);
    }
    if (IsWindow(host_)) DestroyWindow(host_);
    platform::input::Pump();
    platform::clock::UseReal();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  kal::WindowState* state() const { return kal::GetWindowState(hwnd_); }

  // A key as the user presses it, with its shift keys, and what follows from it.
  void Key(BYTE vk, unsigned shift = 0, int times = 1) const {
    for (int i = 0; i < times; ++i) platform::input::KeyPress(vk, shift);
    platform::input::Pump();
  }
  void Type(const std::string& text) const {
    platform::input::TypeText(text);
    platform::input::Pump();
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessage(hwnd_, message, wParam, lParam);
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

  std::string Text(int32_t line) const {
    const kal::LineRecord* rec = kal::Line(state(), line);
    if (!rec || !rec->text) return "";
    return std::string(rec->text, static_cast<size_t>(rec->length));
  }
  // Puts the cursor somewhere through the host-visible way: a click on the character.
  void ClickAt(int32_t line, int16_t col) const {
    platform::input::Click(hwnd_, PointAt(line, col));
    platform::input::Pump();
  }

 private:
  HWND host_{};
  HWND hwnd_{};
};

// Numbered lines "line 0", "line 1" ...
inline std::vector<std::string> Numbered(int count, const std::string& stem = "line ") {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

}  // namespace movesfx
