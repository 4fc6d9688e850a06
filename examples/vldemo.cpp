// The demo host: plays the organizer on built-in sample data and says what it did.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "day_print.h"
#include "drawing_page.h"
#include "drivinit.h"
#include "kal.h"
#include "vlplatform/gdi.h"
#include "vlplatform/input.h"
#include "windows.h"

namespace {

constexpr UINT kSampleMessage = WM_USER + 1;
constexpr UINT kTimerId = 7;
// Character style bits of the formatting calls.
constexpr uint16_t kUnderline = 0x0001, kBold = 0x0002, kItalic = 0x0004;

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
  HWND main =
      CreateWindow("VlDemoMain", "Vantelo Organizer", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                   CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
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

// The drawing page (every kind of drawing call, a metafile picture, clipped and rotated text
// and operations on the page's own pixels) printed into a PDF file, in colour.
int RunDrawingPageDemo(const std::string& out) {
  DEVMODE dm{};
  std::strncpy(dm.dmDeviceName, "PostScript Printer", sizeof dm.dmDeviceName - 1);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_COLOR;
  dm.dmColor = DMCOLOR_COLOR;
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", &dm);
  if (!dc) return 1;
  std::string pdf = out + "/drawing-page.pdf";
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Drawing page";
  doc.lpszOutput = pdf.c_str();
  // The page's units are a 100-dpi grid: three printer pixels at 300 dpi.
  const int scale = std::max(1, GetDeviceCaps(dc, LOGPIXELSX) / 100);
  bool ok = StartDoc(dc, &doc) > 0 && StartPage(dc) > 0;
  if (ok) {
    drawpage::DrawPage(dc, scale);
    ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
  }
  std::printf("  %s %s\n", ok ? "wrote" : "could not write", pdf.c_str());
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

// Makes the note look like a word processor's page through the control's formatting calls,
// as a host does: the caret and the selection are moved with the keyboard, then the character
// and paragraph calls format what is selected. A centred heading, bold, underlined, italic and
// coloured words, an indented paragraph and a table of figures on right and decimal tab stops
// with dotted leaders.
void FormatControlWindow(HINSTANCE library, HWND hwnd) {
  auto proc = [&](const char* name) {
    return reinterpret_cast<void (*)()>(GetProcAddress(library, name));
  };
  auto style = reinterpret_cast<decltype(&SETKALCHARSTYLE)>(proc("SETKALCHARSTYLE"));
  auto color = reinterpret_cast<decltype(&SETKALCOLOR)>(proc("SETKALCOLOR"));
  auto face = reinterpret_cast<decltype(&SETKALFONT)>(proc("SETKALFONT"));
  auto size = reinterpret_cast<decltype(&SETKALPOINTSIZE)>(proc("SETKALPOINTSIZE"));
  auto para = reinterpret_cast<decltype(&SETKALPARAFMT)>(proc("SETKALPARAFMT"));
  auto indent = reinterpret_cast<decltype(&PARALEFTINDENT)>(proc("PARALEFTINDENT"));
  auto tab = reinterpret_cast<decltype(&KALSETTAB)>(proc("KALSETTAB"));
  auto repaint = reinterpret_cast<decltype(&KALREPAINT)>(proc("KALREPAINT"));
  if (!style || !color || !face || !size || !para || !indent || !tab || !repaint) return;
  namespace in = platform::input;
  SetFocus(hwnd);
  auto key = [](BYTE vk, unsigned shift = 0, int times = 1) {
    for (int i = 0; i < times; ++i) in::KeyPress(vk, shift);
    in::Pump();
  };
  // The caret to the start of a line; with `words`, that many words selected from there.
  auto at = [&](int line, int skipWords = 0, int words = 0) {
    key(VK_HOME, in::kCtrl);
    key(VK_DOWN, 0, line);
    key(VK_HOME);  // a move down keeps the x position of the centred heading
    key(VK_RIGHT, in::kCtrl, skipWords);
    key(VK_RIGHT, in::kCtrl | in::kShift, words);
  };
  auto wholeLines = [&](int line, int count) {
    at(line);
    key(VK_DOWN, in::kShift, count - 1);
    key(VK_END, in::kShift);
  };
  // Lines are the window's lines: the long paragraph wraps to two, so the title of the
  // table is line 7. It is formatted before the paragraph above it changes its wrapping.
  // The table: a bold, underlined title and a bold head row, and the figures on a right tab
  // at 2.5 inches and a decimal tab at 3.75 inches, both with dotted leaders.
  wholeLines(7, 2);
  style(hwnd, kBold, 1, 0);
  wholeLines(7, 1);
  style(hwnd, kUnderline, 1, 0);
  wholeLines(8, 4);
  tab(hwnd, 1, 3600, 1, 0);
  tab(hwnd, 3, 5400, 1, 0);
  // The heading: centred, larger and bold, in dark blue.
  wholeLines(0, 1);
  para(hwnd, 0x1, 1, 0);
  size(hwnd, 16, 0);
  style(hwnd, kBold, 1, 0);
  color(hwnd, RGB(0, 0, 128), 0);
  // "printer service" bold and underlined; "March and April" italic and red.
  at(2, 2, 2);
  style(hwnd, kBold | kUnderline, 1, 0);
  at(3, 5, 3);
  style(hwnd, kItalic, 1, 0);
  color(hwnd, RGB(192, 0, 0), 0);
  // The long paragraph indented by half an inch, in a serif face.
  wholeLines(4, 2);
  indent(hwnd, 1, 0);
  face(hwnd, "Times New Roman", 0);
  size(hwnd, 12, 0);
  at(9);
  repaint(hwnd, 1);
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
  // The window edits a copy in the output folder: closing it saves the formatted note.
  std::string note = out + "/sample-note.txt";
  {
    std::ifstream from(SampleNotePath(), std::ios::binary);
    std::ofstream to(note, std::ios::binary | std::ios::trunc);
    to << from.rdbuf();
    if (!from || !to) {
      std::printf("  could not copy the sample note to %s\n", note.c_str());
      FreeLibrary(library);
      return 1;
    }
  }
  CreateArgs args{};
  args.x = 0;
  args.y = 0;
  args.width = 560;
  args.height = 340;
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

// The sample note three times over, each copy after a page break, printed to a PDF file the
// way the planner prints a rich-text note: one KALMERGEPRINT call per page into the printer's
// DC, each starting where the last one said the next page starts.
int RunMergePrintDemo(const std::string& out) {
  std::printf("merge print demo:\n");
  std::string text;
  {
    std::ifstream from(SampleNotePath(), std::ios::binary);
    std::string note((std::istreambuf_iterator<char>(from)), std::istreambuf_iterator<char>());
    if (note.empty()) return 1;
    text = note + "\x0c\r\n" + note + "\x0c\r\n" + note;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
  if (!block) return 1;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
  if (!dc) {
    GlobalFree(block);
    return 1;
  }
  std::string pdf = out + "/merge-print.pdf";
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Merge print";
  doc.lpszOutput = pdf.c_str();
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const RECT rect{static_cast<int16_t>(dpi), static_cast<int16_t>(dpi),
                  static_cast<int16_t>(dpi * 15 / 2), static_cast<int16_t>(dpi * 10)};
  MergePrintParams p{};
  p.Source = 'B';
  lstrcpy(p.FileName, "Sample note");
  p.TextHandle = block;
  p.TextLength = static_cast<int32_t>(text.size());
  p.LineDelimiter = 13;
  p.DeviceDC = dc;
  p.PrintRect = &rect;
  int pages = 0;
  bool ok = StartDoc(dc, &doc) > 0;
  while (ok) {
    p.Start = p.NextStart;
    ok = KALMERGEPRINT(&p) == 1 && EndPage(dc) > 0;
    if (ok) ++pages;
    if (p.NextStart == 0 || pages > 10) break;
  }
  ok = EndDoc(dc) > 0 && ok;
  DeleteDC(dc);
  GlobalFree(block);
  std::printf("  %s %s (%d pages, one KALMERGEPRINT call each)\n",
              ok ? "wrote" : "could not write", pdf.c_str(), pages);
  return ok && pages == 3 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "out";
  std::printf("vldemo: output folder %s\n", out.c_str());
  std::error_code made;
  std::filesystem::create_directories(out, made);
  if (made) {
    std::printf("  could not make the output folder: %s\n", made.message().c_str());
    return 1;
  }
  int failed = RunWindowDemo();
  failed |= RunSnapshotDemo(out);
  failed |= RunPrintDemo(out);
  failed |= RunDrawingPageDemo(out);
  failed |= RunControlDemo(out);
  failed |= RunMergePrintDemo(out);
  failed |= dayprint::PrintDay(out);
  return failed;
}
