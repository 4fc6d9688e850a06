// Windows that take part in clipboard tests: each records the clipboard messages it gets and
// lets a test answer them (render a format, free private data, pass a viewer message on).
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "vlplatform/kernel.h"
#include "windows.h"
#include "wingdi.h"

namespace cliptest {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline bool IsClipboardMessage(UINT msg) {
  return msg >= WM_RENDERFORMAT && msg <= WM_HSCROLLCLIPBOARD;
}

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// The clipboard messages one window got, in order.
inline std::vector<UINT> MessagesOf(HWND hwnd) {
  std::vector<UINT> out;
  for (const Seen& s : Log())
    if (s.hwnd == hwnd) out.push_back(s.msg);
  return out;
}

using Handler = std::function<void(HWND, WPARAM, LPARAM)>;
// Per window and message: what the window does when the message comes.
inline std::map<std::pair<HWND, UINT>, Handler>& Handlers() {
  static std::map<std::pair<HWND, UINT>, Handler> handlers;
  return handlers;
}
inline void On(HWND hwnd, UINT msg, Handler h) { Handlers()[{hwnd, msg}] = std::move(h); }

inline LRESULT ClipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsClipboardMessage(msg)) {
    Log().push_back(Seen{hwnd, msg, wParam, lParam});
    auto it = Handlers().find({hwnd, msg});
    if (it != Handlers().end()) {
      Handler h = it->second;
      h(hwnd, wParam, lParam);
    }
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline HWND MakeWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ClipProc;
    wc.lpszClassName = "ClipTestWindow";
    RegisterClass(&wc);
    registered = true;
  }
  return CreateWindow("ClipTestWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, HWND{}, HMENU{},
                      HINSTANCE{}, nullptr);
}

// A moveable global block holding the bytes.
inline HGLOBAL Block(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
  if (void* p = GlobalLock(h)) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(h);
  }
  return h;
}
// Text with its ending 0.
inline HGLOBAL TextBlock(const std::string& text) { return Block(std::string(text) + '\0'); }

// The bytes of a global block, all of them.
inline std::string BytesOf(HANDLE data) {
  HGLOBAL h = static_cast<HGLOBAL>(data);
  std::string out;
  if (const char* p = static_cast<const char*>(GlobalLock(h))) {
    out.assign(p, GlobalSize(h));
    GlobalUnlock(h);
  }
  return out;
}
// Text up to its ending 0.
inline std::string TextOf(HANDLE data) {
  std::string bytes = BytesOf(data);
  return bytes.substr(0, bytes.find('\0'));
}

// Live objects the clipboard may hold, for leak checks.
struct Counts {
  size_t blocks, bitmaps, palettes, metafiles, brushes;
  bool operator==(const Counts&) const = default;
};
// GDI makes its stock objects when first used: they are made before anything is counted.
inline void MakeStockObjects() {
  static bool made = false;
  if (made) return;
  made = true;
  for (int i = WHITE_BRUSH; i <= SYSTEM_FIXED_FONT; ++i) GetStockObject(i);
  HDC screen = GetDC(HWND{});
  HDC mem = CreateCompatibleDC(screen);
  DeleteDC(mem);
  ReleaseDC(HWND{}, screen);
  DeleteMetaFile(CloseMetaFile(CreateMetaFile(nullptr)));
}
inline Counts Live() {
  using platform::HandleKind;
  MakeStockObjects();
  return Counts{platform::GlobalLiveBlocks(), platform::LiveHandleCount(HandleKind::Bitmap),
                platform::LiveHandleCount(HandleKind::Palette),
                platform::LiveHandleCount(HandleKind::MetaFile),
                platform::LiveHandleCount(HandleKind::Brush)};
}

// The formats EnumClipboardFormats lists (the clipboard open).
inline std::vector<UINT> Enumerated() {
  std::vector<UINT> out;
  for (UINT f = EnumClipboardFormats(0); f != 0 && out.size() < 100; f = EnumClipboardFormats(f))
    out.push_back(f);
  return out;
}

}  // namespace cliptest
