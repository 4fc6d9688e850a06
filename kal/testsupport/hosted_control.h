// The one way the tests and the benchmarks host a control: a top-level host window and a
// control window made in it with CREATEKALWINDOW, as a host program makes one, from a few
// options (document text, style bits with word wrap and print view, size, font, focus), and
// the verbs a user or a host works it with. Free of gtest, so the benchmarks use it too.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "kal.h"
#include "vlplatform/input.h"
#include "vlplatform/modules.h"
#include "windows.h"

namespace kaltest {

constexpr char kParaEnd = 21;  // the paragraph end a wrapped line ends with

struct HostedOptions {
  uint32_t kalStyle = 0;  // KAL_ style bits: KAL_WORD_WRAP, KAL_PRINT_VIEW, scroll bars ...
  int16_t x = 0, y = 0;
  int16_t width = 400;
  int16_t height = 300;
  std::string text = {};  // the document the window reads from its block (lines joined by CR LF)
  const char* fontName = "Arial";
  int16_t pointSize = 12;
  int16_t userCanClose = 0;
  int16_t hasMenu = 0;    // the control menu is attached (a top-level window's)
  bool topLevel = false;  // the control is a top-level window of its own, without a host
  bool visible = true;    // false: made hidden (KAL_CREATE_HIDDEN)
  bool focus = false;     // the keyboard focus goes to the control
  bool pump = true;       // the messages the creation posted are handled before the test goes on
};

// The creation record a host fills for a child of `parent` (a top-level window when it is
// null): the fields follow the style bits; the document block holds `text` when there is one.
inline CreateArgs ArgsFor(HWND parent, const HostedOptions& o) {
  CreateArgs a{};
  const uint32_t bits = o.kalStyle;
  a.x = o.x;
  a.y = o.y;
  a.width = o.width;
  a.height = o.height;
  a.userCanClose = o.userCanClose;
  a.hasMenu = o.hasMenu;
  a.wordWrap = (bits & KAL_WORD_WRAP) != 0;
  a.printView = (bits & KAL_PRINT_VIEW) != 0;
  a.pageMode = (bits & KAL_PAGE_MODE) != 0;
  a.fittedView = (bits & KAL_FITTED_VIEW) != 0;
  a.showStatusRibbon = (bits & KAL_SHOW_STATUS) != 0;
  a.hScrollBar = (bits & KAL_HSCROLL) != 0;
  a.vScrollBar = (bits & KAL_VSCROLL) != 0;
  a.showRuler = (bits & KAL_SHOW_RULER) != 0;
  a.showToolBar = (bits & KAL_SHOW_TOOLBAR) != 0;
  a.borderMargin = (bits & KAL_BORDER_MARGIN) != 0;
  a.readOnly = (bits & KAL_READ_ONLY) != 0;
  a.initLine = 1;
  a.inputType = 'B';
  a.lineDelimiter = 13;
  a.outputFormat = 4;
  if (!o.text.empty()) {
    a.hBuffer = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(o.text.size() + 1));
    if (auto* p = static_cast<char*>(GlobalLock(a.hBuffer))) {
      std::memcpy(p, o.text.data(), o.text.size() + 1);
      GlobalUnlock(a.hBuffer);
    }
    a.bufferLength = static_cast<int32_t>(o.text.size());
  }
  a.hInstance = platform::ProgramInstance();
  a.hParent = parent;
  const uint32_t shown = o.visible ? WS_VISIBLE : KAL_CREATE_HIDDEN;
  a.style = (!!parent ? WS_CHILD | shown : WS_OVERLAPPEDWINDOW) | bits;
  lstrcpyn(a.fontName, o.fontName, sizeof a.fontName);
  a.pointSize = o.pointSize;
  return a;
}

// ---- A document put straight into the line store ----
// Makes the document `count` lines (never fewer than it has). False when the line table
// cannot grow.
inline bool SetLineCount(kal::WindowState* s, int32_t count) {
  if (!s || kal::GrowLineTable(s, count + 1) != 1) return false;
  if (s->lineCount < count) kal::MoveLineSlots(s, s->lineCount - 1, count - s->lineCount, 'A');
  return s->lineCount >= count;
}
inline void SetLineText(kal::WindowState* s, int32_t line, const std::string& text) {
  kal::LineRecord* rec = s ? kal::Line(s, line) : nullptr;
  if (!rec) return;
  kal::LineAlloc(s, line, rec->length, static_cast<int16_t>(text.size()));
  if (!text.empty() && rec->text) std::memcpy(rec->text, text.data(), text.size());
}
// Exactly these lines.
inline bool SetLines(kal::WindowState* s, const std::vector<std::string>& lines) {
  const int32_t count = static_cast<int32_t>(lines.size());
  if (!SetLineCount(s, count)) return false;
  if (s->lineCount > count) kal::MoveLineSlots(s, count, s->lineCount - count, 'D');
  for (int32_t i = 0; i < count; ++i) SetLineText(s, i, lines[static_cast<size_t>(i)]);
  return s->lineCount == count;
}
inline std::string LineText(kal::WindowState* s, int32_t line) {
  const kal::LineRecord* rec = s ? kal::Line(s, line) : nullptr;
  if (!rec || !rec->text) return "";
  return std::string(rec->text, static_cast<size_t>(rec->length));
}

// A visible top-level host window of the class `className` (registered once with `proc`).
inline HWND MakeHostWindow(const char* className, WNDPROC proc = DefWindowProc, int width = 640,
                           int height = 480, bool whiteBackground = true) {
  WNDCLASS wc{};
  if (!GetClassInfo(platform::ProgramInstance(), className, &wc)) {
    wc = WNDCLASS{};
    wc.lpfnWndProc = proc;
    wc.hInstance = platform::ProgramInstance();
    wc.lpszClassName = className;
    if (whiteBackground) wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&wc);
  }
  return CreateWindow(className, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                      HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
}

// The host window with its control window, both gone again when it goes (the document is
// dropped unsaved).
class HostedControl {
 public:
  struct Host {
    const char* className = "KalTestHost";
    WNDPROC proc = DefWindowProc;
    int width = 640, height = 480;
    bool whiteBackground = true;
  };

  explicit HostedControl(const HostedOptions& options = {}) : HostedControl(Host{}, options) {}
  HostedControl(const Host& host, const HostedOptions& options) {
    if (!options.topLevel)
      host_ =
          MakeHostWindow(host.className, host.proc, host.width, host.height, host.whiteBackground);
    CreateArgs args = ArgsFor(host_, options);
    hwnd_ = CREATEKALWINDOW(&args);
    if (options.focus && !!hwnd_) SetFocus(hwnd_);
    if (options.pump) platform::input::Pump();
  }
  ~HostedControl() {
    if (IsWindow(hwnd_)) {
      if (kal::WindowState* s = state()) s->modifyCount = 0;
      CLOSEKAL(hwnd_, 0);
    }
    if (IsWindow(host_)) DestroyWindow(host_);
    platform::input::Pump();
  }
  HostedControl(const HostedControl&) = delete;
  HostedControl& operator=(const HostedControl&) = delete;

  HWND hwnd() const { return hwnd_; }
  HWND host() const { return host_; }
  kal::WindowState* state() const { return kal::GetWindowState(hwnd_); }

  // ---- The document, put straight into the line store ----
  // `count` lines; each holds `text` when one is given.
  bool SetLineCount(int32_t count, const std::string& text = "") const {
    if (!kaltest::SetLineCount(state(), count) || state()->lineCount != count) return false;
    if (!text.empty())
      for (int32_t i = 0; i < count; ++i) SetText(i, text);
    return true;
  }
  bool SetLines(const std::vector<std::string>& lines) const {
    return kaltest::SetLines(state(), lines);
  }
  void SetText(int32_t line, const std::string& text) const { SetLineText(state(), line, text); }
  std::string Text(int32_t line) const { return LineText(state(), line); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    const kal::WindowState* s = state();
    for (int32_t l = 0; s && l < s->lineCount; ++l) out.push_back(Text(l));
    return out;
  }

  // ---- The verbs: what a user or a host does, each followed by the messages it causes ----
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessage(hwnd_, message, wParam, lParam);
  }
  void Focus() const {
    SetFocus(hwnd_);
    platform::input::Pump();
  }
  void Type(const std::string& text) const {
    platform::input::TypeText(text);
    platform::input::Pump();
  }
  void Key(BYTE vk, unsigned shift = 0) const {
    platform::input::KeyPress(vk, shift);
    platform::input::Pump();
  }
  void Click(POINT client) const {
    platform::input::Click(hwnd_, client);
    platform::input::Pump();
  }
  // Drags the pointer from one point to another with the left button down (a selection).
  void Drag(POINT from, POINT to) const {
    platform::input::ButtonDown(hwnd_, from);
    platform::input::MouseMove(hwnd_, to);
    platform::input::ButtonUp(hwnd_, to);
    platform::input::Pump();
  }
  // Selects from the caret on by `count` characters to the right (Shift+Right), as a user does.
  void SelectRight(int count) const {
    for (int i = 0; i < count; ++i) platform::input::KeyPress(VK_RIGHT, platform::input::kShift);
    platform::input::Pump();
  }
  // The caret to (line, col) as the user moves it, the control having the focus: Ctrl+Home,
  // Down to the line, Home, Right to the column.
  void MoveTo(int32_t line, int16_t col) const {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    platform::input::KeyPress(VK_HOME, platform::input::kCtrl);
    for (int32_t l = 0; l < line; ++l) platform::input::KeyPress(VK_DOWN);
    platform::input::KeyPress(VK_HOME);
    for (int16_t c = 0; c < col; ++c) platform::input::KeyPress(VK_RIGHT);
    platform::input::Pump();
  }
  // A character block from (l0, c0) to (l1, c1), selected as the user selects one: the caret
  // to its start, then Shift with the arrow keys to its end, where the caret stays.
  void Select(int32_t l0, int16_t c0, int32_t l1, int16_t c1) const {
    using platform::input::kShift;
    MoveTo(l0, c0);
    if (l1 == l0) {
      for (int16_t c = c0; c < c1; ++c) platform::input::KeyPress(VK_RIGHT, kShift);
    } else {
      for (int32_t l = l0; l < l1; ++l) platform::input::KeyPress(VK_DOWN, kShift);
      platform::input::KeyPress(VK_HOME, kShift);
      for (int16_t c = 0; c < c1; ++c) platform::input::KeyPress(VK_RIGHT, kShift);
    }
    platform::input::Pump();
  }
  // The caret put straight at (line, col) with the window scrolled to the top and no block,
  // for the places the keys do not stop at.
  void Place(int32_t line, int16_t col) const {
    kal::WindowState* s = state();
    s->curLine = line;
    s->curCol = col;
    s->topLine = 0;
    s->curRow = static_cast<int16_t>(line);
    s->blockMode = 0;
  }
  // A menu command, as the control menu or the host's own menu sends it.
  void Command(WPARAM id) const {
    SendMessage(hwnd_, WM_COMMAND, id, 0);
    platform::input::Pump();
  }

 private:
  HWND host_{};
  HWND hwnd_{};
};

}  // namespace kaltest
