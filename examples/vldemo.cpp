// The demo host: plays the organizer on built-in sample data and says what it did.
#include <cstdio>
#include <string>

#include "windows.h"

namespace {

constexpr UINT kSampleMessage = WM_USER + 1;
constexpr UINT kTimerId = 7;

int g_samples = 0;
int g_ticks = 0;

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      std::printf("  WM_CREATE: \"%s\"\n",
                  static_cast<const CREATESTRUCT*>(reinterpret_cast<void*>(lParam))->lpszName);
      return 0;
    case kSampleMessage:
      ++g_samples;
      std::printf("  posted message %d: wParam %u, lParam 0x%08lX\n", g_samples, wParam,
                  static_cast<unsigned long>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId && ++g_ticks == 3) {
        KillTimer(hwnd, kTimerId);
        std::printf("  timer %u fired three times; closing\n", wParam);
        PostMessage(hwnd, WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_DESTROY:
      std::printf("  WM_DESTROY\n");
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A top-level window gets a few posted messages and a timer, then closes itself.
int RunWindowDemo() {
  std::printf("window demo:\n");
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "VlDemoMain";
  if (!RegisterClass(&wc)) return 1;
  HWND main = CreateWindow("VlDemoMain", "Vantelo Organizer", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, HWND{}, HMENU{}, HINSTANCE{},
                           nullptr);
  if (!main) return 1;
  RECT client;
  GetClientRect(main, &client);
  std::printf("  window 0x%04X, client area %dx%d\n", HandleValue(main), client.right,
              client.bottom);
  for (WORD i = 1; i <= 3; ++i) PostMessage(main, kSampleMessage, i, MAKELPARAM(i * 10, i * 100));
  SetTimer(main, kTimerId, 20, nullptr);
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  std::printf("  message loop ended with exit code %d after %d posted messages\n",
              static_cast<int>(msg.wParam), g_samples);
  return IsWindow(main) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "out";
  std::printf("vldemo: output folder %s\n", out.c_str());
  return RunWindowDemo();
}
