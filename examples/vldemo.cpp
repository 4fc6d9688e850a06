// The demo host: plays the organizer on built-in sample data and says what it did.
#include <cstdio>
#include <string>

#include "control_window.h"
#include "kal.h"
#include "line_store.h"
#include "window_state.h"
#include "vlplatform/gdi.h"
#include "windows.h"

namespace kal {
struct WindowState;
}

namespace {

constexpr UINT kSampleMessage = WM_USER + 1;
constexpr UINT kTimerId = 7;
// Where the control demo double-clicks a word (client pixels).
constexpr int kDemoClickX = 250;
constexpr int kDemoClickY = 80;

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

// The four scalable faces the organizer's documents use.
constexpr const char* kFaces[] = {"Arial", "Times New Roman", "Courier New", "Symbol"};
constexpr const char* kSample = "The quick brown fox jumps over the lazy dog 0123456789";

// Writes a line of sample text in each face from (x, y) downwards, `points` high at the DC's
// resolution; answers the y below the last line.
int DrawSampleText(HDC dc, int x, int y, int points) {
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  for (const char* face : kFaces) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<int16_t>(-MulDiv(points, dpi, 72));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = std::string(face) == "Symbol" ? SYMBOL_CHARSET : ANSI_CHARSET;
    lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirect(&lf);
    HFONT old = SelectObject(dc, font);
    std::string line = std::string(face) + ": " + kSample;
    TextOut(dc, x, y, line.c_str(), static_cast<int>(line.size()));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    y += tm.tmHeight + tm.tmExternalLeading;
    SelectObject(dc, old);
    DeleteObject(font);
  }
  return y;
}

LRESULT SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DrawSampleText(dc, 8, 8, 10);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window showing the sample text, saved as a PNG picture.
int RunSnapshotDemo(const std::string& out) {
  std::printf("window snapshot demo:\n");
  WNDCLASS wc{};
  wc.lpfnWndProc = SampleProc;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "VlDemoSample";
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindow("VlDemoSample", "Sample text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           620, 140, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  if (!hwnd) return 1;
  UpdateWindow(hwnd);
  std::string png = out + "/sample-window.png";
  bool saved = platform::SaveWindowImage(hwnd, png);
  std::printf("  %s %s\n", saved ? "wrote" : "could not write", png.c_str());
  DestroyWindow(hwnd);
  return saved ? 0 : 1;
}

// One page of the sample text on the stand-in PostScript printer, printed into a PDF file.
int RunPrintDemo(const std::string& out) {
  std::printf("print demo:\n");
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  if (!dc) return 1;
  std::string pdf = out + "/sample-page.pdf";
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Sample page";
  doc.lpszOutput = pdf.c_str();
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  bool ok = StartDoc(dc, &doc) > 0 && StartPage(dc) > 0;
  if (ok) {
    int y = DrawSampleText(dc, dpi / 2, dpi / 2, 12);
    Rectangle(dc, dpi / 4, dpi / 4, GetDeviceCaps(dc, HORZRES) - dpi / 4, y + dpi / 4);
    ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
  }
  std::printf("  %s %s (%dx%d pixels at %d dpi)\n", ok ? "wrote" : "could not write", pdf.c_str(),
              GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), dpi);
  DeleteDC(dc);
  return ok ? 0 : 1;
}

// The note shipped beside this program.
std::string SampleNotePath() {
  std::string here = __FILE__;
  size_t slash = here.find_last_of('/');
  return (slash == std::string::npos ? std::string(".") : here.substr(0, slash)) +
         "/data/sample-note.txt";
}

// Makes the control window look like a word processor's: a heading, body text in several
// faces and sizes, a selected word and the paragraph marks. The fonts are made with
// KALCREATEFONT; the characters get their font ids in the line store through the library's
// own line routines (the demo links the library for them), as the formatting calls will.
void FormatControlWindow(HINSTANCE library, HWND hwnd) {
  using CreateFont = decltype(&KALCREATEFONT);
  auto proc = [&](const char* name) {
    return reinterpret_cast<void (*)()>(GetProcAddress(library, name));
  };
  auto createFont = reinterpret_cast<CreateFont>(proc("KALCREATEFONT"));
  auto repaint = reinterpret_cast<decltype(&KALREPAINT)>(proc("KALREPAINT"));
  if (!createFont || !repaint) return;
  kal::WindowState* s = kal::GetWindowState(hwnd);
  if (!s) return;
  const int16_t heading =
      createFont(hwnd, -1, 1, "Arial", 16, kal::CS_BOLD, RGB(0, 0, 128), 0xFFFFFF, 0, 0);
  const int16_t serif =
      createFont(hwnd, -1, 1, "Times New Roman", 13, kal::CS_ITALIC, RGB(0, 0, 0), 0xFFFFFF, 0, 0);
  const int16_t mono =
      createFont(hwnd, -1, 1, "Courier New", 10, 0, RGB(128, 0, 0), 0xFFFFFF, 0, 0);
  const int16_t bold = createFont(hwnd, -1, 1, "Arial", 11, kal::CS_BOLD | kal::CS_UNDERLINE,
                                  RGB(0, 0, 0), 0xFFFFFF, 0, 0);
  // Gives the columns [from, to) of a line one font id.
  auto setFont = [&](int32_t line, int from, int to, int16_t id) {
    kal::LineRecord* rec = kal::Line(s, line);
    if (id < 0 || !rec || rec->length <= 0 || !kal::ExpandLineCfmt(s, line) || !rec->fontIds) return;
    for (int c = from; c < to && c < rec->length; ++c) rec->fontIds[c] = id;
  };
  setFont(0, 0, 300, heading);
  setFont(2, 0, 4, bold);
  setFont(2, 9, 24, mono);
  setFont(3, 0, 300, serif);
  for (int32_t line = 6; line < 12; ++line) setFont(line, 0, 300, serif);
  // Paragraph marks shown (the command of the View menu), and a word selected by a double
  // click on it.
  SendMessage(hwnd, WM_COMMAND, 692, 0);
  repaint(hwnd, 1);
  const LPARAM at = MAKELPARAM(kDemoClickX, kDemoClickY);
  SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(hwnd, WM_LBUTTONUP, 0, at);
  SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessage(hwnd, WM_LBUTTONUP, 0, at);
  repaint(hwnd, 0);
}

// A rich-text control window made by the control library, as the organizer makes one: the
// library is loaded by name, the window created from a text file, drawn and saved as a PNG.
int RunControlDemo(const std::string& out) {
  std::printf("control window demo:\n");
  HINSTANCE library = LoadLibrary("VLKAL16.DLL");
  if (HandleValue(library) < 32) {
    std::printf("  could not load VLKAL16.DLL\n");
    return 1;
  }
  auto create = reinterpret_cast<decltype(&CREATEKALWINDOW)>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, "CREATEKALWINDOW")));
  auto close = reinterpret_cast<decltype(&CLOSEKAL)>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, "CLOSEKAL")));
  if (!create || !close) {
    FreeLibrary(library);
    return 1;
  }
  std::string note = SampleNotePath();
  CreateArgs args{};
  args.x = 0;
  args.y = 0;
  args.width = 560;
  args.height = 300;
  args.wordWrap = 1;
  args.showRuler = 1;
  args.showStatusRibbon = 1;
  args.vScrollBar = 1;
  args.initLine = 1;
  args.inputType = 'F';
  lstrcpyn(args.fileName, note.c_str(), sizeof args.fileName);
  args.lineDelimiter = 13;
  args.outputFormat = 4;
  args.style = WS_OVERLAPPEDWINDOW | KAL_WORD_WRAP | KAL_SHOW_RULER | KAL_SHOW_STATUS | KAL_VSCROLL;
  lstrcpy(args.fontName, "Arial");
  args.pointSize = 11;
  HWND hwnd = create(&args);
  if (!hwnd) {
    std::printf("  could not create the control window for %s\n", note.c_str());
    FreeLibrary(library);
    return 1;
  }
  std::printf("  window 0x%04X from %s (ready %d)\n", HandleValue(hwnd), note.c_str(), args.ready);
  UpdateWindow(hwnd);
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  FormatControlWindow(library, hwnd);
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  std::string png = out + "/sample-control.png";
  bool saved = platform::SaveWindowImage(hwnd, png);
  std::printf("  %s %s\n", saved ? "wrote" : "could not write", png.c_str());
  int closed = close(hwnd, 0);
  std::printf("  CLOSEKAL answered %d\n", closed);
  FreeLibrary(library);
  return saved && closed == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "out";
  std::printf("vldemo: output folder %s\n", out.c_str());
  int failed = RunWindowDemo();
  failed |= RunSnapshotDemo(out);
  failed |= RunPrintDemo(out);
  failed |= RunControlDemo(out);
  return failed;
}
