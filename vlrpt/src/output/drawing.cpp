// Drawing on the current page, in thousandths of an inch; with the turn flag every point is
// turned first and rectangle widths and heights swap.
#include <algorithm>
#include <cstring>
#include <vector>

#include "output/output_internal.h"
#include "output/output_layer.h"
#include "vlrpt/output.h"

namespace vlrpt::output {

namespace {

// Bar geometry in 2000ths of an inch.
constexpr int kBarWidth = 40, kBarPitch = 92, kTallBar = 250, kShortBar = 100;

// The bar constants and their multiples are even, so halving loses nothing: the pitch of 92
// becomes 46 and the width of 40 becomes 20.
int Page(int twoThousandths) { return twoThousandths / 2; }

// The rectangle grown by one device unit to the right and bottom, in logical units.
RECT WithEdges(HDC dc, RECT r) {
  // GDI leaves out a rectangle's right and bottom edges. The extra unit is added in device
  // coordinates because a logical unit is rarely one pixel: at 300 dots per inch a pixel is about
  // 3.3 thousandths.
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  LPtoDP(dc, corners, 2);
  corners[1].x = static_cast<int16_t>(corners[1].x + 1);
  corners[1].y = static_cast<int16_t>(corners[1].y + 1);
  DPtoLP(dc, corners, 2);
  r.right = corners[1].x;
  r.bottom = corners[1].y;
  return r;
}

}  // namespace

// Draws with the pen now selected, or as a filled band for the pattern style. When the pattern
// brush can't be made, the line falls back to the pen.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  OutputState& s = State();
  if (s.current == HDC{}) return;
  POINT a = Turned(x1, y1);
  POINT b = Turned(x2, y2);
  if (s.penStyle == kPenPattern && PatternBrush() != HBRUSH{}) {
    // A one-unit band filled with the pattern in the text colour.
    int left = a.x < b.x ? a.x : b.x, right = a.x < b.x ? b.x : a.x;
    int top = a.y < b.y ? a.y : b.y, bottom = a.y < b.y ? b.y : a.y;
    HBRUSH old = SelectObject(s.current, PatternBrush());
    // A straight line has no extent in one direction, so that side is raised to 1: (100,500) to
    // (900,500) fills 800 by 1. The band is the bounding box of both ends, so this path is meant
    // for horizontal and vertical lines.
    PatBlt(s.current, left, top, right - left > 0 ? right - left : 1,
           bottom - top > 0 ? bottom - top : 1, PATCOPY);
    SelectObject(s.current, old);
    return;
  }
  MoveTo(s.current, a.x, a.y);
  LineTo(s.current, b.x, b.y);
}

// Filled with the brush now selected. On the printer it gets a black outline, on the preview none.
void DrawBox(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  OutputState& s = State();
  if (s.current == HDC{}) return;
  RECT r = WithEdges(s.current, TurnedRect(left, top, right, bottom));
  HPEN outline{};
  HGDIOBJ oldPen;
  if (s.current == s.printer) {
    // Width 0 gives a pen one device pixel wide under any mapping.
    outline = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    oldPen = SelectObject(s.current, (HGDIOBJ)outline);
  } else {
    oldPen = SelectObject(s.current, GetStockObject(NULL_PEN));
  }
  Rectangle(s.current, r.left, r.top, r.right, r.bottom);
  // The old pen goes back first, since a pen must not be deleted while it is selected.
  SelectObject(s.current, oldPen);
  if (outline != HPEN{}) DeleteObject(outline);
}

// Each side starts where the one before ended. LineTo leaves out its last point, so this order
// lets the next side fill the corner.
void DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  DrawLine(left, top, right, top);
  DrawLine(right, top, right, bottom);
  DrawLine(right, bottom, left, bottom);
  DrawLine(left, bottom, left, top);
}

void DrawEllipse(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  OutputState& s = State();
  if (s.current == HDC{}) return;
  RECT r = TurnedRect(left, top, right, bottom);
  Ellipse(s.current, r.left, r.top, r.right, r.bottom);
}

void DrawRoundRect(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t cornerW,
                   int16_t cornerH) {
  OutputState& s = State();
  if (s.current == HDC{}) return;
  RECT r = TurnedRect(left, top, right, bottom);
  // The corner width runs along x, which the turn makes the vertical direction.
  if (s.turn) std::swap(cornerW, cornerH);
  RoundRect(s.current, r.left, r.top, r.right, r.bottom, cornerW, cornerH);
}

// A negative count takes the text up to its ending zero. Which part of the text lies on the point
// depends on the alignment set before.
void DrawTextAt(int16_t x, int16_t y, const char* text, int16_t count) {
  OutputState& s = State();
  if (s.current == HDC{} || text == nullptr) return;
  if (count < 0) count = static_cast<int16_t>(std::strlen(text));
  POINT p = Turned(x, y);
  TextOut(s.current, p.x, p.y, text, count);
}

void DrawTextInRect(const char* text, int16_t count, const RECT* rect, UINT format) {
  OutputState& s = State();
  if (s.current == HDC{} || text == nullptr || rect == nullptr) return;
  // A turned copy, so whatever DrawText writes into the rectangle doesn't reach the caller.
  RECT r = TurnedRect(rect->left, rect->top, rect->right, rect->bottom);
  DrawText(s.current, text, count, &r, format);
}

// The font and alignment stay set afterwards for later text.
void DrawAnchoredText(int16_t left, int16_t right, int16_t y, const char* text, const FONT* font,
                      int16_t hAlign, int16_t vAlign) {
  if (font == nullptr || text == nullptr) return;
  PRSETFONT(font);
  SetTextAlignment(hAlign, vAlign);
  // Centring between 500 and 7500 gives 4000. An unknown alignment code puts the text at 0.
  int16_t x = hAlign == 0   ? left
              : hAlign == 1 ? right
              : hAlign == 2 ? static_cast<int16_t>((left + right) / 2)
                            : 0;
  DrawTextAt(x, y, text, -1);
}

// '0' is a short bar and any other character a tall one, up to the count or the ending zero. `y`
// is the top of a tall bar and all bars share one bottom: with y 1000, tall bars run from 1000 to
// 1125 and short ones from 1075 to 1125.
void DrawPostnetBars(int16_t x, int16_t y, const char* bars, int16_t count) {
  OutputState& s = State();
  if (s.current == HDC{} || bars == nullptr) return;
  int bottom = y + Page(kTallBar);
  if (s.current == s.printer && InkBrush() != HBRUSH{}) {
    // In device units, so that every bar has the same width in pixels.
    std::vector<RECT> device;
    for (int i = 0; i < count && bars[i] != 0; ++i) {
      int left = x + Page(i * kBarPitch);
      int height = Page(bars[i] != '0' ? kTallBar : kShortBar);
      RECT r = TurnedRect(left, bottom - height, left + Page(kBarWidth), bottom);
      POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
      // Converted while the page mapping is still in force, since the switch to MM_TEXT below
      // discards it. A mapping with negative extents reverses the corners, hence the ordering by
      // min and max.
      LPtoDP(s.current, corners, 2);
      device.push_back(RECT{std::min(corners[0].x, corners[1].x),
                            std::min(corners[0].y, corners[1].y),
                            std::max(corners[0].x, corners[1].x),
                            std::max(corners[0].y, corners[1].y)});
    }
    int saved = SaveDC(s.current);
    SetMapMode(s.current, MM_TEXT);
    SetWindowOrg(s.current, 0, 0);
    SetViewportOrg(s.current, 0, 0);
    SelectObject(s.current, InkBrush());
    for (const RECT& r : device)
      PatBlt(s.current, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
    // Brings back the page mapping and the earlier brush together.
    RestoreDC(s.current, saved);
    return;
  }
  HGDIOBJ oldBrush = SelectObject(s.current, GetStockObject(BLACK_BRUSH));
  // Without a pen, no outline widens the bars.
  HGDIOBJ oldPen = SelectObject(s.current, GetStockObject(NULL_PEN));
  for (int i = 0; i < count && bars[i] != 0; ++i) {
    int left = x + Page(i * kBarPitch);
    int height = Page(bars[i] != '0' ? kTallBar : kShortBar);
    RECT r = TurnedRect(left, bottom - height, left + Page(kBarWidth), bottom);
    Rectangle(s.current, r.left, r.top, r.right, r.bottom);
  }
  SelectObject(s.current, oldBrush);
  SelectObject(s.current, oldPen);
}

// Includes the gap after the last bar: three bars answer 138, though the third ends at 112.
int16_t PostnetWidth(int16_t count) { return static_cast<int16_t>(Page(count * kBarPitch)); }

int16_t PostnetBarHeight() { return static_cast<int16_t>(Page(kTallBar)); }

}  // namespace vlrpt::output
