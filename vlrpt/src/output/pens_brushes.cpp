// The current pen, brush and text colour, and the text alignment.
#include <initializer_list>

#include "output/output_internal.h"
#include "output/output_layer.h"

namespace vlrpt::output {

namespace {

// 8 x 8 patterns, one bit per pixel, 0 = ink, each row padded to a 16-bit word.
constexpr BYTE kCheckerboard[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                    0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
// SetTextColour and the other setters never touch these patterns; PatternBrush picks one of the
// first two by resolution, and InkBrush uses the third.
constexpr BYTE kDiagonal[16] = {0xEE, 0, 0x77, 0, 0xBB, 0, 0xDD, 0,
                                0xEE, 0, 0x77, 0, 0xBB, 0, 0xDD, 0};
constexpr BYTE kAllInk[16] = {};

bool IsStock(HPEN pen) {
  for (int stock : {BLACK_PEN, WHITE_PEN, NULL_PEN})
    if ((HGDIOBJ)pen == GetStockObject(stock)) return true;
  return false;
}

// On success the caller owns both the brush and the bitmap and must delete each. On failure both
// handles are null, so there is nothing left to release.
HBRUSH MakePatternBrush(const BYTE* bits, HBITMAP* bitmap) {
  *bitmap = CreateBitmap(8, 8, 1, 1, bits);
  if (*bitmap == HBITMAP{}) return HBRUSH{};
  HBRUSH brush = CreatePatternBrush(*bitmap);
  if (brush == HBRUSH{}) {
    DeleteObject(*bitmap);
    *bitmap = HBITMAP{};
  }
  return brush;
}

void SelectEverywhere(HGDIOBJ object) {
  OutputState& s = State();
  if (s.current != HDC{}) SelectObject(s.current, object);
}

// Deselects the current pen and deletes it unless it is a stock object.
void DropPen(OutputState& s) {
  // With no pen there is nothing selected or owned, so repeated calls end here.
  if (s.pen == HPEN{}) return;
  // A stock pen goes in first, because GDI does not delete a pen that is still selected into a
  // device context. The printer context is treated separately when it is not the current one.
  if (s.current != HDC{}) SelectObject(s.current, GetStockObject(BLACK_PEN));
  if (s.printer != HDC{} && s.printer != s.current)
    SelectObject(s.printer, GetStockObject(BLACK_PEN));
  if (!IsStock(s.pen)) DeleteObject(s.pen);
  s.pen = HPEN{};
}

// Rebuilds the pen from the stored style, width and text colour. The setters store their value
// first and then call this, so the new pen reflects all three settings.
void MakePen() {
  OutputState& s = State();
  DropPen(s);
  int style = s.penStyle;
  // Only the local copy falls back to dotted. The stored style stays kPenPattern, so the next
  // rebuild tries the pattern brush again.
  if (style == kPenPattern && PatternBrush() == HBRUSH{}) style = kPenDotted;
  if (style == kPenPattern) return;  // lines are drawn as bands with the pattern brush
  s.pen = CreatePen(style == kPenDotted ? PS_DOT : PS_SOLID, s.penWidth, s.textColour);
  SelectEverywhere((HGDIOBJ)s.pen);
}

}  // namespace

// The brush is made on first use and then kept, so the resolution counts only at that moment;
// DeletePenAndBrushes must run before another pattern can be chosen. A failed attempt leaves the
// handle null and is repeated on the next call.
HBRUSH PatternBrush() {
  OutputState& s = State();
  if (s.patternBrush == HBRUSH{}) {
    // One coarse axis is enough: 600 by 200 takes the checkerboard, 300 by 300 the diagonal.
    bool coarse = s.ppiX < 300 || s.ppiY < 300;
    s.patternBrush = MakePatternBrush(coarse ? kCheckerboard : kDiagonal, &s.patternBitmap);
  }
  return s.patternBrush;
}

HBRUSH InkBrush() {
  OutputState& s = State();
  if (s.inkBrush == HBRUSH{}) s.inkBrush = MakePatternBrush(kAllInk, &s.inkBitmap);
  return s.inkBrush;
}

// Order matters: stock objects replace ours in both contexts before anything is deleted, since a
// selected object cannot be freed. The handles are then cleared, so PatternBrush and InkBrush
// build new ones when next asked.
void DeletePenAndBrushes() {
  OutputState& s = State();
  DropPen(s);
  for (HDC dc : {s.current, s.printer})
    if (dc != HDC{}) SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (HBRUSH* brush : {&s.brush, &s.patternBrush, &s.inkBrush}) {
    if (*brush != HBRUSH{}) DeleteObject(*brush);
    *brush = HBRUSH{};
  }
  for (HBITMAP* bitmap : {&s.patternBitmap, &s.inkBitmap}) {
    if (*bitmap != HBITMAP{}) DeleteObject(*bitmap);
    *bitmap = HBITMAP{};
  }
}

// The pen carries the text colour too, so it is rebuilt here. The colour is stored even without a
// current context, and the old one is returned so that a caller can put it back.
COLORREF SetTextColour(COLORREF colour) {
  OutputState& s = State();
  COLORREF previous = s.textColour;
  s.textColour = colour;
  if (s.current != HDC{}) SetTextColor(s.current, colour);
  MakePen();
  return previous;
}

void SetPenStyle(int16_t style) {
  OutputState& s = State();
  s.penStyle = style == kPenPattern || style == kPenDotted ? style : int16_t{kPenSolid};
  MakePen();
}

void SetPenWidth(int16_t width) {
  OutputState& s = State();
  // Zero and negative widths become 1.
  s.penWidth = width < 1 ? 1 : width;
  MakePen();
}

// s.brush holds only a brush created here. For stock brushes it is left null, so they are never
// passed to DeleteObject.
void SetBrush(int16_t kind) {
  OutputState& s = State();
  HGDIOBJ chosen{};
  HBRUSH made{};
  switch (kind) {
    case kBrushLightGrey: {
      // Halfway from the grey level to white: a level of 192 gives 192 + 63 / 2 = 223. A level of
      // 0 means unset and gives 240.
      int g = s.greyLevel != 0 ? s.greyLevel + (255 - s.greyLevel) / 2 : 240;
      made = CreateSolidBrush(RGB(g, g, g));
      break;
    }
    case kBrushGrey: {
      int g = s.greyLevel != 0 ? s.greyLevel : 192;
      made = CreateSolidBrush(RGB(g, g, g));
      break;
    }
    case kBrushBlack:
      chosen = GetStockObject(BLACK_BRUSH);
      break;
    case kBrushWhite:
      chosen = GetStockObject(WHITE_BRUSH);
      break;
    case kBrushLightGreen:
      made = CreateSolidBrush(
          s.current != HDC{} ? GetNearestColor(s.current, RGB(192, 220, 192)) : RGB(192, 220, 192));
      break;
    default:
      chosen = GetStockObject(NULL_BRUSH);
      kind = kBrushHollow;
      break;
  }
  if (made != HBRUSH{}) chosen = (HGDIOBJ)made;
  // If no brush could be created, the hollow stock brush stands in, so areas stay unfilled.
  if (chosen == HGDIOBJ{}) chosen = GetStockObject(NULL_BRUSH);
  // The new brush is selected before the old one is deleted, because the old one may still be in
  // the context.
  if (s.current != HDC{}) SelectObject(s.current, chosen);
  if (s.brush != HBRUSH{}) DeleteObject(s.brush);
  s.brush = made;
  s.brushKind = kind;
}

void SetTextAlignment(int16_t horizontal, int16_t vertical) {
  OutputState& s = State();
  // Horizontal 1 is right, 2 is centre and anything else left. Vertical 0 is baseline, 2 is bottom
  // and anything else top, stored as 1.
  s.hAlign = horizontal == 1 || horizontal == 2 ? horizontal : 0;
  s.vAlign = vertical == 0 || vertical == 2 ? vertical : 1;
  UINT h = s.hAlign == 1 ? TA_RIGHT : s.hAlign == 2 ? TA_CENTER : TA_LEFT;
  UINT v = s.vAlign == 0 ? TA_BASELINE : s.vAlign == 2 ? TA_BOTTOM : TA_TOP;
  if (s.current != HDC{}) SetTextAlign(s.current, h | v);
}

void SetBackgroundMode(int16_t mode) {
  if (State().current != HDC{}) SetBkMode(State().current, mode);
}

}  // namespace vlrpt::output
