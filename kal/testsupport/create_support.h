// What the creation, closing and printer tests share: a host window that records what the
// control tells it, creation records, document blocks, the live-object counters used for
// leak checks and the message boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "vlplatform/gdi.h"
#include "vlplatform/input.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlplatform/user.h"
#include "vlplatform/ui_state.h"
#include "vlplatform/windows_state.h"
#include "vltest.h"
#include "windows.h"

namespace create {

struct Heard {
  HWND to;
  UINT message;
  WPARAM wParam;
};

// Notifications heard by host windows and by the callbacks, in order.
inline std::vector<Heard>& Heards() {
  static std::vector<Heard> log;
  return log;
}

inline bool IsNotice(UINT message) {
  return message == KAL_NOTIFY_CLOSING || message == KAL_NOTIFY_SAVE_DECLINED;
}

// The cursor shown when a child of a host window went (WM_PARENTNOTIFY of WM_DESTROY).
inline std::string& CursorAtChildDestroy() {
  static std::string name;
  return name;
}

inline LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsNotice(message)) Heards().push_back({hwnd, message, wParam});
  if (message == WM_PARENTNOTIFY && wParam == WM_DESTROY) {
    CursorAtChildDestroy() = platform::ui::CurrentCursorName();
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A callback hears as (control, message): `to` is the control window.
inline LRESULT MessageCallback(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (IsNotice(message)) Heards().push_back({hwnd, message, static_cast<WPARAM>(wParam | 0x8000)});
  return 0;
}
inline LRESULT VbxCallback(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (IsNotice(message)) Heards().push_back({hwnd, message, static_cast<WPARAM>(wParam | 0x4000)});
  return 0;
}

inline void RegisterClasses() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "CreateHost";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(&wc);
  // A window class of the host's own that carries a control (bound through a slot).
  wc.lpszClassName = "CreateForeign";
  RegisterClass(&wc);
  done = true;
}

inline HWND MakeHost() {
  RegisterClasses();
  return CreateWindow("CreateHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                      HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
}

// A creation record for a child of `parent` (a top-level window when it is null) with the
// given control style bits; the fields follow the bits as a host would fill them.
inline CreateArgs Args(HWND parent, uint32_t kalStyle = 0) {
  CreateArgs a{};
  a.x = 10;
  a.y = 10;
  a.width = 400;
  a.height = 300;
  a.wordWrap = (kalStyle & KAL_WORD_WRAP) != 0;
  a.printView = (kalStyle & KAL_PRINT_VIEW) != 0;
  a.pageMode = (kalStyle & KAL_PAGE_MODE) != 0;
  a.fittedView = (kalStyle & KAL_FITTED_VIEW) != 0;
  a.showStatusRibbon = (kalStyle & KAL_SHOW_STATUS) != 0;
  a.hScrollBar = (kalStyle & KAL_HSCROLL) != 0;
  a.vScrollBar = (kalStyle & KAL_VSCROLL) != 0;
  a.showRuler = (kalStyle & KAL_SHOW_RULER) != 0;
  a.showToolBar = (kalStyle & KAL_SHOW_TOOLBAR) != 0;
  a.borderMargin = (kalStyle & KAL_BORDER_MARGIN) != 0;
  a.readOnly = (kalStyle & KAL_READ_ONLY) != 0;
  a.initLine = 1;
  a.inputType = 'B';
  a.lineDelimiter = 13;
  a.outputFormat = 4;
  a.hInstance = platform::ProgramInstance();
  a.hParent = parent;
  a.style = (!!parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW) | kalStyle;
  std::strcpy(a.fontName, "Arial");
  a.pointSize = 12;
  return a;
}

// A movable global block holding the bytes (the document of a 'B' creation).
inline HGLOBAL Block(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size() + 1));
  auto* p = static_cast<char*>(GlobalLock(h));
  std::memcpy(p, bytes.data(), bytes.size());
  p[bytes.size()] = 0;
  GlobalUnlock(h);
  return h;
}

inline std::string BlockText(HGLOBAL h, int32_t length) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string s(p, static_cast<size_t>(length));
  GlobalUnlock(h);
  return s;
}

inline kal::WindowState* State(HWND hwnd) { return kal::LookupWindowState(hwnd); }

inline std::string LineText(HWND hwnd, int32_t line) {
  const kal::LineRecord* rec = kal::Line(State(hwnd), line);
  if (!rec || !rec->text) return "";
  return std::string(rec->text, static_cast<size_t>(rec->length));
}

// The live GDI objects of every kind, and the other counts a leak would raise.
struct Live {
  size_t gdi = 0;
  size_t global = 0;
  size_t windows = 0;
  size_t cursors = 0;
  size_t accels = 0;
  size_t modules = 0;
  bool operator==(const Live&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Live& l) {
  return os << "{gdi " << l.gdi << ", global " << l.global << ", windows " << l.windows
            << ", cursors " << l.cursors << ", accels " << l.accels << ", modules " << l.modules
            << "}";
}
inline Live Count() {
  // The system's wait cursor and the program's module are made once for the process.
  LoadCursor(HINSTANCE{}, IDC_WAIT);
  platform::ProgramInstance();
  Live l;
  l.gdi = platform::gdi::LiveObjects();
  l.global = platform::GlobalLiveBlocks();
  l.windows = platform::windows::LiveWindows();
  l.cursors = platform::windows::LiveCursors();
  l.accels = platform::windows::LiveAccelerators();
  l.modules = platform::LiveModules();
  return l;
}

// The message boxes shown since the log was cleared: "caption|text" each.
inline std::vector<std::string> Boxes() {
  std::vector<std::string> out;
  for (const auto& e : platform::user::LogOf(platform::user::Request::MessageBox)) {
    out.push_back(e.caption + "|" + e.text);
  }
  return out;
}

// Replaces the window's document by these lines.
inline void SetDocument(HWND hwnd, const std::vector<std::string>& lines) {
  kal::WindowState* s = State(hwnd);
  ASSERT_NE(s, nullptr);
  int32_t count = static_cast<int32_t>(lines.size());
  ASSERT_EQ(kal::GrowLineTable(s, count + 1), 1);
  if (s->lineCount < count) kal::MoveLineSlots(s, s->lineCount - 1, count - s->lineCount, 'A');
  if (s->lineCount > count) kal::MoveLineSlots(s, count, s->lineCount - count, 'D');
  ASSERT_EQ(s->lineCount, count);
  for (int32_t i = 0; i < count; ++i) {
    kal::LineRecord* rec = kal::Line(s, i);
    kal::LineAlloc(s, i, rec->length, static_cast<int16_t>(lines[i].size()));
    if (!lines[i].empty()) std::memcpy(rec->text, lines[i].data(), lines[i].size());
  }
}

// The whole content of a file, "" when there is none.
inline std::string FileText(const std::string& path) {
  HFILE f = _lopen(path.c_str(), OF_READ);
  if (f == HFILE_ERROR) return "";
  std::string out;
  char buffer[512];
  for (UINT n; (n = _lread(f, buffer, sizeof buffer)) > 0 && n != static_cast<UINT>(HFILE_ERROR);) {
    out.append(buffer, n);
  }
  _lclose(f);
  return out;
}

inline void WriteFileText(const std::string& path, const std::string& text) {
  HFILE f = _lcreat(path.c_str(), 0);
  ASSERT_NE(f, HFILE_ERROR) << path;
  _lwrite(f, text.data(), static_cast<UINT>(text.size()));
  _lclose(f);
}

inline bool FileExists(const std::string& path) {
  OFSTRUCT of{};
  return OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

inline std::string Scratch(const std::string& name) { return vltest::MakeScratchDir(name); }

// A host window and the control windows a test made under it; the windows still open are
// closed unmodified, then the host goes.
class HostedWindows : public ::testing::Test {
 protected:
  void SetUp() override { host_ = MakeHost(); }
  void TearDown() override {
    CloseMade();
    DestroyWindow(host_);
    platform::input::Pump();
  }
  void CloseMade() {
    for (HWND w : made_) {
      if (kal::WindowState* s = State(w)) {
        s->modifyCount = 0;
        CLOSEKAL(w, 0);
      }
    }
    made_.clear();
  }
  HWND Track(HWND w) {
    if (w != HWND{}) made_.push_back(w);
    return w;
  }
  HWND Make(CreateArgs& a) { return Track(CREATEKALWINDOW(&a)); }
  HWND host_{};
  std::vector<HWND> made_;
};

}  // namespace create
