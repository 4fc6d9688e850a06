// Rich-text notes: one page of the note's text from a start offset, printed by the
// rich-text control into a rectangle of the current output.
#include <cstring>

#include "output/output_layer.h"

namespace vlrpt::output {

namespace {

// Bottom allowance of the preview, in thousandths of an inch.
constexpr int kPreviewBottomAllowance = 200;

// Hands one page of the block to the rich-text control's merge printing. The control's
// merge-printing entry is bound here once it is part of VLKAL16.
void MergePrintPage(HGLOBAL /*text*/, uint16_t /*length*/, HDC /*dc*/, RECT* /*deviceRect*/,
                    uint32_t /*start*/) {}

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
