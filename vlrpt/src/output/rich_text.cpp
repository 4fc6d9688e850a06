// Rich-text notes: one page of the note's text from a start offset, printed by the
// rich-text control into a rectangle of the current output.
#include <cstring>

#include "kal.h"
#include "output/output_layer.h"

namespace vlrpt::output {

namespace {

// Bottom allowance of the preview, in thousandths of an inch.
constexpr int kPreviewBottomAllowance = 200;

// One page of the block from `start`, by the rich-text control, into the device rectangle.
void MergePrintPage(HGLOBAL text, uint16_t length, HDC dc, const RECT* deviceRect,
                    uint32_t start) {
  const OutputState& s = State();
  MergePrintParams params{};
  params.Light = 0;
  params.Source = 'B';
  params.TextHandle = text;
  params.TextLength = length;
  params.LineDelimiter = 10;
  params.DeviceDC = dc;
  params.PrintRect = deviceRect;
  params.Start = static_cast<int32_t>(start);
  params.OnePage = 1;
  params.FieldNames = nullptr;
  params.FieldData = nullptr;
  params.PrintHidden = 1;
  params.Instance =
      s.owner != HWND{} ? static_cast<HINSTANCE>(GetWindowWord(s.owner, GWW_HINSTANCE)) : HINSTANCE{};
  params.Parent = s.owner;
  params.OutputDC = HDC{};
  KALMERGEPRINT(&params);  // the next page's start is not used: a note prints one page
}

}  // namespace

void PrintRichTextBlock(uint32_t start, const RECT* rect, const char* text, uint16_t length) {
  OutputState& s = State();
  if (length == 0 || rect == nullptr || text == nullptr || s.current == HDC{}) return;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length) + 1);
  if (block == HGLOBAL{}) return;
  char* copy = static_cast<char*>(GlobalLock(block));
  if (copy == nullptr) {
    GlobalFree(block);
    return;
  }
  std::memcpy(copy, text, length);
  copy[length] = 0;
  GlobalUnlock(block);

  RECT r = *rect;
  if (s.current == s.preview) r.bottom = static_cast<int16_t>(r.bottom + kPreviewBottomAllowance);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  LPtoDP(s.current, corners, 2);
  RECT device{corners[0].x, corners[0].y, corners[1].x, corners[1].y};

  int saved = SaveDC(s.current);
  SetMapMode(s.current, MM_TEXT);
  SetWindowOrg(s.current, 0, 0);
  SetViewportOrg(s.current, 0, 0);
  MergePrintPage(block, length, s.current, &device, start);
  RestoreDC(s.current, saved);
  GlobalFree(block);
}

}  // namespace vlrpt::output
