// Printing one line of a laid-out page: its runs of text and pictures, justified spaces,
// tabs with their leaders, boxed text, double underline and the paragraph box.
#include <algorithm>

#include "core/layout/geometry.h"
#include "core/library/narrowing.h"
#include "core/render/draw_colors.h"
#include "core/render/frames_draw.h"
#include "core/render/line_drawing.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "kal.h"
#include "pages/page_print.h"

namespace kal {

namespace {

// This also sizes the two stack arrays in PrintOneSegment, so the cuts to kMaxRun there and in
// PrintOneLine must stay tied to it.
constexpr int kMaxRun = 300;  // a line holds at most 300 characters
constexpr int16_t kDefaultTabTwips = 720;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int16_t kDib = 0, kMetafile = 1, kIsoMetafile = 3;

// g of the paragraph shading: s x 255 / 10000, rounded or truncated, at most 255.
int ShadeGrey(int16_t shading, bool rounded) {
  // The two modes can differ by one: a shading of 2500 gives 64 rounded and 63 truncated. Fills
  // use the truncated value, the text colour the rounded one.
  const int g = rounded ? (shading * 255 + 5000) / 10000 : shading * 255 / 10000;
  return std::clamp(g, 0, 255);
}

// A missing record, a missing flag array or a column outside it reads as no flags, so PrintOneLine
// can ask without checking first.
uint8_t CharFlags(const LineInfo* info, int col) {
  if (!info || !info->charFlags || col < 0 || col >= info->charFlagCount) return 0;
  return info->charFlags[col];
}

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The colour is black only by default. The old pen goes back into the DC before the delete,
// because a pen still selected must not be deleted. Dotted styles need a width of 1, as wider pens
// draw them solid.
void BlackLine(HDC dc, int x1, int y1, int x2, int y2, int width, int style = PS_SOLID,
               COLORREF color = RGB(0, 0, 0)) {
  HPEN pen = CreatePen(style, width, color);
  HPEN before = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  SelectObject(dc, before);
  DeleteObject(pen);
}

// The picture of a picture slot `count` times side by side at its print size.
void PrintPicture(WindowState* state, HDC drawDC, HDC deviceDC, int16_t slot, int x, int y,
                  int width, int height, int count) {
  // Sizes that are zero or negative draw nothing; width and height are divisors further down, and
  // the stored size serves as the source extent.
  const FontEntry* f = SlotInUse(state, slot);
  if (!f || width <= 0 || height <= 0) return;
  int16_t srcW = 0, srcH = 0;
  if (!PictureStoredSize(state, slot, &srcW, &srcH) || srcW <= 0 || srcH <= 0) return;
  for (int i = 0; i < count; ++i) {
    const int at = x + i * width;
    if (f->pictKind == kDib) {
      void* info = GlobalLock(f->hDibInfo);
      void* bits = GlobalLock(f->hDibBits);
      if (info && bits)
        StretchDIBits(drawDC, at, y, width, height, 0, 0, srcW, srcH, bits,
                      static_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, SRCCOPY);
      if (bits) GlobalUnlock(f->hDibBits);
      if (info) GlobalUnlock(f->hDibInfo);
    } else if ((f->pictKind == kMetafile || f->pictKind == kIsoMetafile) && !!f->hMetafile) {
      // Mapping mode, extents and origins are changed for each copy; the saved state keeps those
      // changes from the next copy and from the text that follows.
      const int saved = SaveDC(drawDC);
      // The mode has to be set before the extents, which the fixed-scale modes ignore.
      SetMapMode(drawDC, f->pictKind == kIsoMetafile ? MM_ISOTROPIC : MM_ANISOTROPIC);
      if (GetDeviceCaps(drawDC, TECHNOLOGY) == DT_METAFILE) {
        // A metafile DC: the picture's records are copied in, its origin moved to the place.
        OffsetWindowOrg(drawDC, -MulDiv(at, srcW, width), -MulDiv(y, srcH, height));
        ScaleViewportExt(drawDC, width, 250, height, 250);
        EnumMetaFile(drawDC, f->hMetafile, &PRTENUMMETAFILE, 0);
      } else {
        // Scaled by the device DC's own viewport-to-window ratio.
        auto lo = [](DWORD v) { return static_cast<int>(static_cast<int16_t>(LOWORD(v))); };
        // The getters pack two signed 16-bit values into a DWORD. Without the int16_t step an
        // origin of -1 would read as 65535.
        auto hi = [](DWORD v) { return static_cast<int>(static_cast<int16_t>(HIWORD(v))); };
        const DWORD vExt = GetViewportExt(deviceDC), wExt = GetWindowExt(deviceDC);
        const DWORD vOrg = GetViewportOrg(deviceDC), wOrg = GetWindowOrg(deviceDC);
        const int vx = lo(vExt), vy = hi(vExt);
        // A zero window extent becomes 1, so that MulDiv below has a valid divisor.
        const int wx = lo(wExt) ? lo(wExt) : 1, wy = hi(wExt) ? hi(wExt) : 1;
        // The window extent is set before the viewport extent, as MM_ISOTROPIC requires. With a
        // viewport of 600 over a window of 300 the ratio is 2: a width of 150 becomes 300, and a
        // place of 40 with window origin 10 and viewport origin 5 becomes (40 - 10) * 2 + 5 = 65.
        SetWindowExt(drawDC, srcW, srcH);
        SetViewportExt(drawDC, MulDiv(width, vx, wx), MulDiv(height, vy, wy));
        SetViewportOrg(drawDC, MulDiv(at - lo(wOrg), vx, wx) + lo(vOrg),
                       MulDiv(y - hi(wOrg), vy, wy) + hi(vOrg));
        PlayMetaFile(drawDC, f->hMetafile);
      }
      if (saved > 0) RestoreDC(drawDC, saved);
    }
    // Embedded controls are not printed.
  }
}

}  // namespace

// An id without an entry falls back to font slot 0, and without that to the default record.
// Callers test widths for null and then count each character as 0 wide.
PrintFontMetrics PrintMetricsOf(const WindowState* state, int16_t fontId) {
  PrintFontMetrics m;
  const FontEntry* f = SlotOf(state, fontId);
  if (!f) f = SlotOf(state, 0);
  if (!f) return m;
  // The index comes from the entry found, not from fontId, so after the fallback the extra metrics
  // are those of slot 0 too.
  const auto slot = static_cast<size_t>(f - state->fontTable.items);
  if (state->printView && state->fontExtra && state->fontExtra[slot].widths) {
    const FontEntryExtra& x = state->fontExtra[slot];
    m.height = x.height;
    m.ascent = x.ascent;
    m.extLeading = x.extLeading;
    m.widths = x.widths;
  } else {
    m.height = f->lineHeight;
    m.ascent = f->ascent;
    m.extLeading = f->extLeading;
    m.widths = f->widths;
  }
  return m;
}

// There are 1440 twips to the inch: 720 twips at 300 pixels per inch give 150. Results beyond 16
// bits are held at the limit.
int16_t PrintTwipsX(const WindowState* state, int32_t twips) {
  return Saturate16(MulDiv(twips, state->printerPxPerInchX, 1440));
}
int16_t PrintTwipsY(const WindowState* state, int32_t twips) {
  return Saturate16(MulDiv(twips, state->printerPxPerInchY, 1440));
}

// With word wrap the width stored for this tab of the line is used. Otherwise the tab runs to the
// next default stop, counted from printLeftOffset: at 300 pixels per inch stops are 150 apart, so
// a tab 200 pixels in is 100 wide, and one exactly on a stop is a full 150.
int16_t PrintTabWidth(WindowState* state, int16_t x, int16_t tabIndex, const LineInfo* info) {
  if (state->wordWrap && info && tabIndex >= 0 && tabIndex < info->tabCount &&
      tabIndex < kMaxLineTabs)
    return std::max<int16_t>(info->tabWidths[tabIndex], 0);
  const int unit = std::max(1, MulDiv(kDefaultTabTwips, state->printerPxPerInchX, 1440));
  int from = x - state->printLeftOffset;
  int rest = from % unit;
  // The remainder of a negative position is negative in C++; 20 pixels left of the offset gives
  // -20, then 130, and so a tab of 20 that ends on the offset.
  if (rest < 0) rest += unit;
  return Saturate16(unit - rest);
}

// Shading is in ten-thousandths here: 5000 gives 255 - 127 = 128, a middle grey. Zero or less
// paints nothing and still answers 1.
int16_t FillPrintRect(WindowState*, HDC dc, int16_t shading, const RECT& rect) {
  if (shading <= 0) return 1;
  const int grey = 255 - ShadeGrey(shading, false);
  FillColor(dc, rect, RGB(grey, grey, grey));
  return 1;
}

// Takes one side bit per call; a combination of bits matches no case and draws nothing. Top and
// bottom thickness is scaled by the vertical resolution, left and right by the horizontal one.
int16_t PrintBorders(WindowState* state, HDC dc, const PageFrame& frame, const RECT& r,
                     int16_t side) {
  int16_t twips = 0;
  switch (side) {
    case 1: twips = frame.borderTop; break;
    case 2: twips = frame.borderBottom; break;
    case 4: twips = frame.borderLeft; break;
    case 8: twips = frame.borderRight; break;
    default: return 1;
  }
  const int t = (side <= 2) ? PrintTwipsY(state, twips) : PrintTwipsX(state, twips);
  if (t <= 0) return 1;
  RECT band = r;
  switch (side) {
    case 1: band.bottom = Saturate16(r.top + t); break;
    case 2: band.top = Saturate16(r.bottom - t); break;
    // FillRect leaves out the right and bottom edges of its rectangle. The added pixel makes both
    // upright bands t + 1 wide, the right one reaching over r.right itself.
    case 4: band.right = Saturate16(r.left + t + 1); break;
    case 8: band.left = Saturate16(r.right - t); band.right = Saturate16(r.right + 1); break;
  }
  FillColor(dc, band, RGB(0, 0, 0));
  return 1;
}

// A text box uses its own fill in place of the frame's shading, and a white fill is not painted.
int16_t PrintShading(WindowState* state, HDC dc, const PageFrame& frame, int16_t x, int16_t y) {
  const RECT r{x, y, Saturate16(x + frame.width), Saturate16(y + frame.height)};
  const ParaFrame* para = nullptr;
  if (frame.paraFrameId > 0 && state->paraFrames.items && frame.paraFrameId < state->paraFrames.count &&
      frame.paraFrameId < state->paraFrames.capacity)
    para = &state->paraFrames.items[frame.paraFrameId];
  if (para && (para->frameFlags & PFR_TEXT_BOX)) {
    if (para->fillOn >= 1 && (para->fillColor & 0x00FFFFFF) != kWhite)
      FillColor(dc, r, para->fillColor);
  } else if (frame.shading > 0) {
    // Frame shading is a percentage, unlike the ten-thousandths of paragraph shading: 20 gives 255
    // - 51 = 204.
    const int grey = 255 - std::min(255, frame.shading * 255 / 100);
    FillColor(dc, r, RGB(grey, grey, grey));
  }
  // Borders come after the fill, which would otherwise cover them.
  for (int16_t side : {1, 2, 4, 8})
    if (frame.borderSides & side) PrintBorders(state, dc, frame, r, side);
  return 1;
}

// Draws characters of one font and answers their plain width, without box padding or
// justification. PrintOneLine ignores the answer and advances by its own sum, so both must take
// widths from the same metrics.
int16_t PrintOneSegment(WindowState* state, HDC drawDC, HDC deviceDC, int16_t fontId, int16_t x,
                        int16_t textTop, const char* text, int16_t count, int16_t lineAscent,
                        int16_t extLeading) {
  if (count <= 0 || !text) return 0;
  count = std::min<int16_t>(count, kMaxRun);
  const FontEntry* f = SlotOf(state, fontId);
  if (!f) return 0;
  const PrintFontMetrics m = PrintMetricsOf(state, fontId);
  // Lines up the baselines of mixed fonts: with textTop 100, line ascent 40 and leading 2, a font
  // of ascent 25 starts at 117 and its baseline falls on 142, as for every other font in the line.
  const int cellTop = textTop + lineAscent + extLeading - m.ascent;
  if (f->styleBits & CS_PICTURE) {
    const int width = m.widths ? m.widths[static_cast<uint8_t>(text[0])] : 0;
    PrintPicture(state, drawDC, deviceDC, fontId, x, cellTop, width, m.height, count);
    return Saturate16(width * count);
  }
  if (IsHiddenStyle(state, f->styleBits)) return 0;
  if (!!f->hFont) SelectObject(drawDC, f->hFont);
  SetBkMode(drawDC, TRANSPARENT);
  COLORREF color = f->textColor;
  const FontEntry* first = SlotOf(state, 0);
  if (state->paraShading > 0 && first && color == first->textColor) {
    // Only text in the colour of font slot 0 is adapted to the shading. Black at 2500 becomes grey
    // 64 on a fill of 192. At 5000 both the new colour and the fill would be 128, so the text
    // stays black.
    const int g = ShadeGrey(state->paraShading, true);
    const COLORREF shaded = color ^ RGB(g, g, g);
    // Text that would take exactly the fill's grey keeps its own colour and stays readable.
    const int fill = 255 - ShadeGrey(state->paraShading, false);
    if (shaded != RGB(fill, fill, fill)) color = shaded;
  }
  SetTextColor(drawDC, color);
  char out[kMaxRun];
  int dx[kMaxRun];
  int width = 0;
  for (int i = 0; i < count; ++i) {
    auto c = static_cast<uint8_t>(text[i]);
    // The width is looked up under the original code, before the no-break characters are replaced,
    // and is passed on as the spacing, so the printed advance matches the measured one.
    dx[i] = m.widths ? m.widths[c] : 0;
    width += dx[i];
    if (c == kNoBreakSpaceChar) c = ' ';
    if (c == kNoBreakDashChar) c = '-';
    out[i] = static_cast<char>(c);
  }
  ExtTextOut(drawDC, x, cellTop + f->baseShift, 0, nullptr, out, static_cast<UINT>(count), dx);
  if (f->styleBits & CS_DOUBLE_UNDERLINE) {
    const int pen = std::max(1, (state->printerPxPerInchY / 72) / 2);
    const int y1 = cellTop + m.ascent + pen;
    BlackLine(drawDC, x, y1, x + width, y1, pen, PS_SOLID, color);
    BlackLine(drawDC, x, y1 + 2 * pen, x + width, y1 + 2 * pen, pen, PS_SOLID, color);
  }
  return Saturate16(width);
}

// Splits the line into runs and moves cx along them. Each pass measures a run, paints its
// background, draws its text, then closes a box or fills a tab. The order matters, since each step
// paints over the one before.
int16_t PrintOneLine(WindowState* state, HDC drawDC, HDC deviceDC, int16_t x, int16_t top,
                     int32_t line, const char* text, const int16_t* fontIds, int16_t length,
                     int16_t height, int16_t ascent, int16_t spaceBefore, int16_t spaceAfter,
                     int16_t extLeading) {
  const LineRecord* rec = Line(state, line);
  const LineInfo* info = rec ? rec->lineInfo : nullptr;
  const ParaFormat* pf = ParaFormatOf(state, rec);
  const TabTable* tabs = nullptr;
  if (pf && pf->tabId > 0 && state->tabTables.items && pf->tabId < state->tabTables.count &&
      pf->tabId < state->tabTables.capacity)
    tabs = &state->tabTables.items[pf->tabId];
  const int16_t textTop = Wrap16(top + spaceBefore);
  // The same baseline that PrintOneSegment reaches, so leaders and tab underlines line up with the
  // text.
  const int baseline = textTop + ascent + extLeading;
  const bool justified = info && (info->lineInfoFlags & LI_JUSTIFIED);
  // Without a gap this is -1, which no column equals.
  const int gapCol = (info && (info->lineInfoFlags & LI_FRAME_GAP)) ? info->flowGapCol : -1;
  const int boxPad = state->printerBoxPad;
  const int screenY = state->screenPxPerInchY > 0 ? state->screenPxPerInchY : 96;
  const int screenX = state->screenPxPerInchX > 0 ? state->screenPxPerInchX : 96;
  // One screen pixel in printer pixels, rounded down: 300 over 96 gives 3.
  const int inset = state->printerPxPerInchY / screenY;
  int cx = x;
  int16_t tabIndex = 0, spaceCount = 0;
  int boxLeft = cx;
  length = std::min<int16_t>(length, kMaxRun);
  auto idAt = [&](int c) { return fontIds ? fontIds[c] : (rec ? rec->lineFontId : 0); };
  int c = 0;
  while (c < length) {
    // The gap width is stored in screen pixels; 48 at 96 per inch become 150 at 300. The run loop
    // stops before this column, so a run starts exactly here.
    if (c == gapCol)
      cx += MulDiv(info->flowGapWidth, state->printerPxPerInchX, screenX);
    const int16_t id = idAt(c);
    const FontEntry* f = SlotOf(state, id);
    const PrintFontMetrics m = PrintMetricsOf(state, id);
    // The run: one font, up to and including a tab or a justified space, not past the gap;
    // a boxed span begins a run and ends one.
    int end = c;
    int width = 0;
    bool endsInTab = false, boxEnds = false;
    // The test end == c lets a run begin at the gap column. The first character is thus taken in
    // every pass, and the outer loop moves on.
    while (end < length && idAt(end) == id && (end == c || end != gapCol)) {
      const auto ch = static_cast<uint8_t>(text[end]);
      const uint8_t flags = CharFlags(info, end);
      if (flags & kCharFlagBoxStart) {
        if (end != c) break;
        // Kept outside the pass, because a boxed span that changes font is drawn in several runs
        // before its box is closed.
        boxLeft = cx;
        width += boxPad;
      }
      ++end;
      if (ch == kTabChar) {
        endsInTab = true;
        break;
      }
      width += m.widths ? m.widths[ch] : 0;
      if (flags & kCharFlagBoxEnd) {
        width += boxPad;
        boxEnds = true;
        break;
      }
      if (ch == ' ' && justified) {
        const bool counted = !(f && (f->styleBits & CS_HIDDEN)) || state->showHidden;
        // The run ends here because the extra space is not part of the character widths; the next
        // run picks it up through cx. Hidden spaces that are not shown take no number in the
        // count.
        if (counted) width += JustifyExtra(state, line, spaceCount++);
        break;
      }
    }
    // The tab character is not drawn as text. A run of just a tab leaves 0, which PrintOneSegment
    // turns away.
    const int drawn = end - c - (endsInTab ? 1 : 0);
    const bool background = f && (f->bkColor & 0x00FFFFFF) != kWhite;
    if (background && width > 0)
      FillColor(drawDC, RECT{Saturate16(cx), textTop, Saturate16(cx + width), Saturate16(textTop + height)},
                f->bkColor);
    // The padding is already in width, so the text only has to be shifted by it.
    const int leftPad = (CharFlags(info, c) & kCharFlagBoxStart) ? boxPad : 0;
    PrintOneSegment(state, drawDC, deviceDC, id, Saturate16(cx + leftPad), textTop, text + c,
                    Wrap16(drawn), ascent, extLeading);
    cx += width;
    if (boxEnds) {
      HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      const int l = boxLeft + inset, r = cx - inset, t = textTop + inset, b = textTop + height - inset;
      DrawShadowLine(state, drawDC, Saturate16(l), Saturate16(t), Saturate16(r), Saturate16(t), black, HPEN{});
      DrawShadowLine(state, drawDC, Saturate16(r), Saturate16(t), Saturate16(r), Saturate16(b), black, HPEN{});
      DrawShadowLine(state, drawDC, Saturate16(r), Saturate16(b), Saturate16(l), Saturate16(b), black, HPEN{});
      DrawShadowLine(state, drawDC, Saturate16(l), Saturate16(b), Saturate16(l), Saturate16(t), black, HPEN{});
      DeleteObject(black);
    }
    if (endsInTab) {
      // Measured after cx has passed the run's text, since a default stop depends on where the tab
      // begins.
      const int tw = PrintTabWidth(state, Saturate16(cx), tabIndex, info);
      const int tabEnd = cx + tw;
      if (background && tw > 0)
        FillColor(drawDC, RECT{Saturate16(cx), textTop, Saturate16(tabEnd), Saturate16(textTop + height)},
                  f->bkColor);
      // The leader of the paragraph's stop of the same number, when it has one.
      const uint8_t leader =
          (tabs && tabIndex < tabs->count && tabIndex < 20) ? tabs->leaders[tabIndex] : 0;
      if (tw > 0) {
        if (leader == 1)
          DrawDottedLine(state, drawDC, Saturate16(cx), Saturate16(baseline), Saturate16(tabEnd),
                         Saturate16(baseline), RGB(0, 0, 0));
        else if (leader == 2)
          BlackLine(drawDC, cx, baseline - 2, tabEnd, baseline - 2, 1, PS_DOT);
        else if (leader == 4)
          BlackLine(drawDC, cx, baseline + 2, tabEnd, baseline + 2, 1);
        // The tab is left out of the drawn text, so the font's own underline does not cover it and
        // is drawn here.
        if (f && (f->styleBits & CS_UNDERLINE))
          BlackLine(drawDC, cx, baseline + 2, tabEnd, baseline + 2, 1, PS_SOLID, f->textColor);
      }
      cx = tabEnd;
      // Counted even when the tab is 0 wide, so that later tabs keep their own stored width and
      // leader.
      ++tabIndex;
    }
    c = end;
  }
  if (state->lineBorderBits) {
    const int pt = std::max(1, state->printerPxPerInchY / 72);
    int w = pt;
    if (state->lineBorderBits & 0x200) w = 2 * pt;
    // When both bits are set, this later test wins and the line is three points wide.
    if (state->lineBorderBits & 0x100) w = 3 * pt;
    const int side = 20 * state->printerPxPerInchX / 72;
    const RECT box{Saturate16(state->paraBoxLeft - side), Saturate16(top - w),
                   Saturate16(state->paraBoxRight + side),
                   Saturate16(top + height + spaceBefore + spaceAfter)};
    DrawParaBorders(state, drawDC, &box, 1);
    // Cleared once used, so the next line does not repeat the box; clearing the shading also ends
    // the colour change in PrintOneSegment.
    state->lineBorderBits = 0;
    state->paraShading = 0;
  }
  return 1;
}

}  // namespace kal
