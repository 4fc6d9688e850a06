// The runs of a screen line: text segments with their decorations, break marks and their
// captions, tabs with leaders, stretched spaces, the gap beside a frame, and the fills.
#include <algorithm>
#include <cstring>

#include "pages/pages.h"
#include "core/render/draw_colors.h"
#include "core/render/frames_draw.h"
#include "core/layout/geometry.h"
#include "core/render/line_drawing.h"
#include "core/text/line_store.h"
#include "core/render/paint_cache.h"
#include "core/render/screen_line.h"
#include "wingdi.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

constexpr int kMaxRun = 300;  // a line holds at most 300 characters
constexpr uint16_t kHiddenAndNoteStyles = 0x1840;

const FontEntry* Slot(WindowState* state, int16_t slot) { return GeometryFont(state, slot); }

PageFrame* CurrentFrame(WindowState* state) {
  return const_cast<PageFrame*>(LaidOutFrame(state, state->curFrame));
}

// A missing font or width table gives 0, so the character takes no room on the row.
int16_t WidthOf(const FontEntry* font, uint8_t c) {
  return font && font->widths ? font->widths[c] : 0;
}

// The break marks: their captions, and whether the mark's line and caption are shown.
struct BreakMark {
  // One mark character with the way its line is drawn. A dotted mark is passed on to
  // DrawCaptionLine as an empty pen.
  char character;
  const char* caption;
  bool dotted;
  bool shorter;  // the line is 360 twips shorter
};
constexpr BreakMark kBreakMarks[] = {
    {12, "Page Break", false, false},    {22, "Column Break", false, true},
    {20, "Section Break", false, false}, {17, "Page Header", true, false},
    {16, "Page Footer", true, false},    {18, "Row Break", false, true},
};

// A mark counts only as a segment of its own: character 12 alone is a page break, but together
// with a letter it is drawn as ordinary text.
const BreakMark* FindBreakMark(const char* text, int16_t count) {
  if (!text || count != 1) return nullptr;
  for (const BreakMark& m : kBreakMarks)
    if (text[0] == m.character) return &m;
  return nullptr;
}

// Read-only windows hide page, column and section breaks. In page mode page and column breaks also
// need showParaMarks, and row breaks don't show at all. The area of a mark is filled either way;
// this decides only about the line and caption.
bool MarkShown(const WindowState* state, char c) {
  switch (c) {
    case 12:
    case 22:
      return !state->readOnly && (!state->pageMode || state->showParaMarks);
    case 20:
      return !state->readOnly;
    case 18:
      return !state->pageMode;
    default:
      return true;  // page header and footer marks always show
  }
}

// The DC colours the painter last set, put back after a fill in another mode.
void RestoreColors(WindowState* state, HDC dc, COLORREF text, COLORREF back) {
  // dcTextColor and dcBackColor mirror what the DC holds, which lets equal colours be skipped.
  // They have to change together with the DC, or a later comparison would skip a call that is
  // needed.
  if (state->dcTextColor != text) SetTextColor(dc, text);
  if (state->dcBackColor != back) SetBkColor(dc, back);
  state->dcTextColor = text;
  state->dcBackColor = back;
}

// With no characters and ETO_OPAQUE, ExtTextOut paints the rectangle in the DC's background
// colour, so no brush is needed. Empty or reversed rectangles are ignored.
void OpaqueFill(HDC dc, const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  ExtTextOut(dc, rect.left, rect.top, ETO_OPAQUE, &rect, "", 0, nullptr);
}

// The text y of the current slot on the row: runs of different fonts share one baseline.
int16_t SlotTextY(WindowState* state, int16_t rowTop, int16_t rowAscent) {
  const FontEntry* font = Slot(state, state->curFontSlot);
  // Moves the text up by the font's own ascent from the row's baseline. With a row top of 100, no
  // spacing and a row ascent of 20, a font of ascent 12 starts at 108 and one of ascent 20 at 100;
  // both baselines fall on 120.
  const int base = font ? font->baseShift - font->ascent : 0;
  return Saturate16(rowTop + state->spaceBeforePix + rowAscent + base);
}

// Asks LineMetrics just as the row loop does, so a stretched space gets the same baseline as the
// runs around it.
int16_t RowAscent(WindowState* state, int32_t line) {
  int16_t ascent = 0;
  LineMetrics(state, line, &ascent, nullptr);
  return ascent;
}

// The paragraph's tab leader of the line's tab number `index`, 0 when there is none.
uint8_t TabLeaderOf(WindowState* state, int32_t line, int16_t index) {
  const ParaFormat* format = LineParaFormat(state, line);
  const Table<TabTable>& tabs = state->tabTables;
  if (!format || !tabs.items || format->tabId < 0 || format->tabId >= tabs.count ||
      format->tabId > tabs.capacity)
    return 0;
  const TabTable& table = tabs.items[format->tabId];
  // Only the first 20 tabs of a table can have a leader; a tab beyond the table's count has none.
  if (index < 0 || index >= table.count || index >= 20) return 0;
  return table.leaders[index];
}

// The decorations of a drawn segment over the rectangle it was given.
void DrawDecorations(WindowState* state, HDC dc, const RECT& rect, int16_t textY) {
  const FontEntry* font = Slot(state, state->curFontSlot);
  const uint16_t style = font ? font->styleBits : 0;
  // The rectangle's right edge is exclusive. This is its last pixel column, used for the dotted
  // line and the right side of a box.
  const int16_t right = Saturate16(rect.right - 1);
  // The dotted rules of bits 1 and 2 don't depend on the font, so they come before the return for
  // a missing one.
  if ((state->lineBorderBits & 1) && !!state->dottedPen1)
    DrawShadowLine(state, dc, rect.left, Saturate16(rect.top + 1), rect.right,
                   Saturate16(rect.top + 1), state->dottedPen1, HPEN{});
  if ((state->lineBorderBits & 2) && !!state->dottedPen1)
    DrawShadowLine(state, dc, rect.left, Saturate16(rect.bottom - 2), rect.right,
                   Saturate16(rect.bottom - 2), state->dottedPen1, HPEN{});
  if (!font) return;
  const int16_t baseline = Saturate16(textY + state->baselineShift + font->ascent);
  if (style & (CS_HIDDEN | CS_FOOTNOTE_TEXT))
    DrawDottedLine(state, dc, rect.left, baseline, right, baseline, state->dcTextColor);
  // The second line lies 2 pixels below the first, which leaves one clear row between them. The
  // pen belongs to this block and is deleted after its last use.
  if (style & CS_DOUBLE_UNDERLINE) {
    HPEN pen = CreatePen(PS_SOLID, 1, state->dcTextColor);
    DrawShadowLine(state, dc, rect.left, baseline, rect.right, baseline, pen, HPEN{});
    DrawShadowLine(state, dc, rect.left, Saturate16(baseline + 2), rect.right,
                   Saturate16(baseline + 2), pen, HPEN{});
    DeleteObject(pen);
  }
  // Values above 15 mean that paragraph borders were collected for the row; the bits below that
  // include the two dotted rules drawn above.
  if (state->lineBorderBits > 15) DrawParaBorders(state, dc, &rect, 1);
  // Top and bottom are drawn for each boxed segment, but a side only where DrawLineRuns found the
  // start or end of the box. A box over several runs therefore shows no lines inside it.
  if (style & CS_BOXED) {
    HPEN pen = CreatePen(PS_SOLID, 1, state->dcTextColor);
    DrawShadowLine(state, dc, rect.left, Saturate16(rect.top + 1), rect.right,
                   Saturate16(rect.top + 1), pen, HPEN{});
    DrawShadowLine(state, dc, rect.left, Saturate16(rect.bottom - 3), rect.right,
                   Saturate16(rect.bottom - 3), pen, HPEN{});
    if (state->boxLeftEdge)
      DrawShadowLine(state, dc, rect.left, Saturate16(rect.top + 1), rect.left,
                     Saturate16(rect.bottom - 2), pen, HPEN{});
    if (state->boxRightEdge)
      DrawShadowLine(state, dc, right, Saturate16(rect.top + 1), right, Saturate16(rect.bottom - 2),
                     pen, HPEN{});
    DeleteObject(pen);
  }
}

}  // namespace

// Handles fills, break marks, hidden text and plain text in that order of tests. It doesn't move
// drawX except for a break mark, so callers advance drawX themselves beforehand.
int16_t DrawTextSegment(WindowState* state, HDC hdc, int16_t x, int16_t y, RECT* rectIn,
                        const char* text, int16_t count) {
  if (!hdc || !rectIn) return 1;
  if (!text) count = 0;
  // Keeps the count within the two local arrays of 300 entries further down.
  count = std::clamp<int16_t>(count, 0, kMaxRun);
  const RECT given = *rectIn;
  RECT rect = given;
  // With transparent text the background is left as it is, both behind characters and in empty
  // segments.
  const UINT opaque = state->transparentText ? 0 : ETO_OPAQUE;
  const PageFrame* frame = CurrentFrame(state);
  const BreakMark* mark = FindBreakMark(text, count);
  if (mark) {
    // A break mark reaches across the frame.
    rect.right = state->pageMode && frame ? Saturate16(frame->screenX + frame->visibleWidth - 10)
                                          : Saturate16(rect.left + state->textWidth);
    if (rect.right < rect.left) rect.right = rect.left;
    // The caller has set drawX to the end of the character's own width. Moving it to the end of
    // the mark keeps later text and fills from being drawn over the mark.
    state->drawX = std::max(state->drawX, rect.right);
  }
  // A segment wholly left of the window is dropped before it reaches the cache, so it isn't
  // offered as painted.
  if (rect.right < state->scrollX) return 1;
  const FontEntry* font = Slot(state, state->curFontSlot);
  // Hidden text is not offered to the cache and leaves overhangFont alone; only its decorations
  // are drawn.
  const bool hidden = count > 0 && font && IsHiddenStyle(state, font->styleBits);
  if (!hidden) {
    state->overhangFont = -1;
    // A nonzero answer ends the segment here, with neither text nor decorations drawn. A repaint
    // that must show therefore depends on what the cache holds for this place.
    if (CachePaintedSegment(state, x, y, &rect, count, text)) return 1;
  }
  if (mark) {
    if (opaque) OpaqueFill(hdc, rect);
    if (MarkShown(state, mark->character)) {
      int16_t width = Saturate16(rect.right - rect.left);
      // 360 twips are a quarter inch, 24 pixels at 96 per inch.
      if (mark->shorter) width = Saturate16(width - MulDiv(360, ZoomedPxPerInchX(state), 1440));
      HPEN pen = mark->dotted ? HPEN{} : static_cast<HPEN>(GetStockObject(BLACK_PEN));
      DrawCaptionLine(state, mark->caption, rect.left, Saturate16((rect.top + rect.bottom) / 2),
                      width, pen);
    }
    return 1;
  }
  if (hidden) {
    DrawDecorations(state, hdc, given, y);
    return 1;
  }
  if (count == 0) {
    if (opaque) OpaqueFill(hdc, rect);
    DrawDecorations(state, hdc, given, y);
    return 1;
  }
  // The text with the paragraph-mark display forms on its last character; the stored text
  // is left as it is.
  char shown[kMaxRun];
  std::memcpy(shown, text, static_cast<size_t>(count));
  if (state->showParaMarks) {
    char& last = shown[count - 1];
    if (last == kParaEndChar)
      last = static_cast<char>(0xB6);
    else if (last == kCellEndChar)
      last = static_cast<char>(0xA4);
    else if (last == 15)
      last = static_cast<char>(0xAB);
  }
  int advances[kMaxRun];
  // Advances come from the text as passed in, not from a mark glyph put into the shown copy.
  // Replacing the last character therefore can't change the width of the segment.
  for (int16_t i = 0; i < count; ++i) advances[i] = WidthOf(font, static_cast<uint8_t>(text[i]));
  const int16_t textY = Saturate16(y + state->baselineShift);
  // The text goes into the middle part and the spacing bands are filled separately. For a
  // rectangle from 100 to 140 with 6 before and 4 after, the text has 106 to 136 and the bands are
  // 100 to 106 and 136 to 140.
  if (state->spaceBeforePix > 0 || state->spaceAfterPix > 0) {
    RECT inner = rect;
    inner.top = Saturate16(rect.top + state->spaceBeforePix);
    inner.bottom = Saturate16(rect.bottom - state->spaceAfterPix);
    // Bands higher than the row would turn the rectangle upside down, so it is made empty instead.
    if (inner.bottom < inner.top) inner.bottom = inner.top;
    ExtTextOut(hdc, x, textY, ETO_CLIPPED | opaque, &inner, shown, static_cast<UINT>(count),
               advances);
    // The bands use the 'P' colours. The text colours must be back before DrawDecorations runs,
    // since it makes its pens from dcTextColor.
    const COLORREF text0 = state->dcTextColor, back0 = state->dcBackColor;
    SetDrawColors(state, hdc, 'P', state->curFontSlot);
    RECT above = rect, below = rect;
    above.bottom = inner.top;
    below.top = inner.bottom;
    if (!state->transparentText) {
      OpaqueFill(hdc, above);
      OpaqueFill(hdc, below);
    }
    RestoreColors(state, hdc, text0, back0);
  } else {
    ExtTextOut(hdc, x, textY, ETO_CLIPPED | opaque, &rect, shown, static_cast<UINT>(count),
               advances);
  }
  // Comes after the text because the opaque background would paint over the lines.
  DrawDecorations(state, hdc, given, y);
  return 1;
}

int16_t DrawCaptionLine(WindowState* state, const char* caption, int16_t x, int16_t y,
                        int16_t width, HPEN pen) {
  HDC dc = state->hDC;
  if (!dc || width <= 0) return 1;
  // A zoom of 0 or less counts as 100. The small mark font is used only above 50 percent;
  // otherwise, or when it is missing, the default font is used.
  const int16_t zoom = state->zoomPercent > 0 ? state->zoomPercent : 100;
  HFONT font = zoom > 50 && !!state->hMarkFont8 ? state->hMarkFont8 : state->hDefaultFont;
  const int length = caption ? static_cast<int>(std::strlen(caption)) : 0;
  HFONT oldFont = !!font ? SelectObject(dc, font) : HFONT{};
  const DWORD extent = length > 0 ? GetTextExtent(dc, caption, length) : 0;
  // GetTextExtent packs the width into the low word and the height into the high word.
  const int cw = LOWORD(extent), ch = HIWORD(extent);
  // The two line routines are given different ends: the shadow line gets the exclusive end, the
  // dotted line the last pixel itself.
  auto line = [&](int from, int to) {
    if (to <= from) return;
    if (!!pen)
      DrawShadowLine(state, dc, Saturate16(from), y, Saturate16(to), y, pen, HPEN{});
    else
      DrawDottedLine(state, dc, Saturate16(from), y, Saturate16(to - 1), y, RGB(0, 0, 0));
  };
  // A caption that would take three quarters of the width or more is left out. For a width of 100,
  // a caption of 75 gives a plain line and one of 74 is shown.
  if (length == 0 || cw * 4 >= width * 3) {
    line(x, x + width);
  } else {
    // With a width of 300 and a caption 80 wide the offset is 110, so the line runs from 0 to 110
    // and from 190 to 300, counted from x.
    const int offset = std::max((width - cw) / 2, 0);
    line(x, x + offset);
    line(x + offset + cw, x + width);
    const COLORREF oldColor = SetTextColor(dc, RGB(0, 0, 0));
    // Without this the caption would paint a box in the DC's background colour. Mode, colour and
    // font are all put back afterwards, as the DC is shared with the runs.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOut(dc, x + offset, y - ch / 2, caption, length);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
  }
  if (!!oldFont) SelectObject(dc, oldFont);
  return 1;
}

int16_t FillLineGap(WindowState* state, HDC hdc, RECT* rect) {
  if (!rect) return 1;
  const PageFrame* frame = CurrentFrame(state);
  // Splitting is for body frames of a page that has paragraph frames. A paragraph frame's own rows
  // are filled in one piece.
  if (state->pageMode && state->pageHasParaFrames && frame && frame->paraFrameId <= 0) {
    const int16_t dpi = ZoomedPxPerInchX(state);
    const int16_t printerDpi = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : dpi;
    int16_t left = 0, width = 0;
    FrameWrapRoom(state, -1, rect, &left, &width, nullptr);
    if (width > 0) {
      const int column = frame->screenX + frame->textXOffset;
      // The room comes in printer units and is scaled to the screen: at 96 and 600 pixels per
      // inch, a left of 300 becomes 48 and a width of 1200 becomes 192.
      const int roomLeft = column + MulDiv(left, dpi, printerDpi);
      const int roomRight = roomLeft + MulDiv(width, dpi, printerDpi);
      RECT part = *rect;
      // Clamping to the rectangle makes the three parts meet exactly, so nothing is left unfilled
      // or filled twice. A room outside the rectangle only makes some of the parts empty.
      part.right = Saturate16(std::clamp<int>(roomLeft, rect->left, rect->right));
      DrawTextSegment(state, hdc, part.left, part.top, &part, nullptr, 0);
      RECT room = *rect;
      room.left = part.right;
      room.right = Saturate16(std::clamp<int>(roomRight, room.left, rect->right));
      // Set for the middle part alone and cleared straight after, so the parts on either side are
      // drawn as ordinary fill.
      state->besideFrame = 1;
      DrawTextSegment(state, hdc, room.left, room.top, &room, nullptr, 0);
      state->besideFrame = 0;
      RECT rest = *rect;
      rest.left = room.right;
      DrawTextSegment(state, hdc, rest.left, rest.top, &rest, nullptr, 0);
      return 1;
    }
  }
  DrawTextSegment(state, hdc, rect->left, rect->top, rect, nullptr, 0);
  return 1;
}

int16_t FillRowArea(WindowState* state, HDC hdc, int16_t left, int16_t top, int16_t right,
                    int16_t height) {
  if (right <= left || height <= 0) return 1;
  const int windowBottom = state->scrollY + state->textHeight;
  const bool below = top >= windowBottom;
  if (!below) {
    // Clips to the window and leaves one extra pixel at the right: with scrollX 200 and a text
    // width of 600, the fill runs from 200 to 801.
    left = std::max<int16_t>(left, state->scrollX);
    right = std::min<int16_t>(right, Saturate16(state->scrollX + state->textWidth + 1));
    if (right <= left) return 1;
  }
  // The segment drawn below takes its decorations from the current slot. The slot is set even for
  // a row below the window, where nothing is drawn.
  state->curFontSlot = 0;
  if (below) return 1;
  RECT rect{left, top, right, Saturate16(top + height)};
  return FillLineGap(state, hdc, &rect);
}

int16_t DrawTabRun(WindowState* state, HDC hdc, int32_t line, int16_t top, int16_t height,
                   int16_t baseline) {
  const PageFrame* frame = CurrentFrame(state);
  // The tab is measured from the same x the column geometry passes.
  const int16_t frameLeft = state->pageMode && frame ? frame->textXOffset : 0;
  const int16_t width =
      TabWidth(state, line, state->tabIndex, Saturate16(state->drawX - frameLeft));
  // Width and leader both belong to the present tabIndex, so the index may move on only after the
  // two have been read.
  state->tabLeader = TabLeaderOf(state, line, state->tabIndex);
  state->tabIndex = Saturate16(state->tabIndex + 1);
  // A negative tab width becomes 0: the tab takes no room but is still counted.
  RECT rect{state->drawX, top, Saturate16(state->drawX + std::max<int16_t>(width, 0)),
            Saturate16(top + height)};
  state->drawX = rect.right;
  DrawTextSegment(state, hdc, rect.left, rect.top, &rect, nullptr, 0);
  if (rect.right > rect.left) {
    const COLORREF color = state->dcTextColor;
    const int16_t right = Saturate16(rect.right - 1);
    // Leader 1 is dotted on the baseline, 2 is a dotted pen 2 pixels above it, and 4 is solid near
    // the bottom of the row. Other values draw nothing.
    switch (state->tabLeader) {
      case 1:
        DrawDottedLine(state, hdc, rect.left, baseline, right, baseline, color);
        break;
      case 2: {
        HPEN pen = CreatePen(PS_DOT, 1, color);
        DrawShadowLine(state, hdc, rect.left, Saturate16(baseline - 2), rect.right,
                       Saturate16(baseline - 2), pen, HPEN{});
        DeleteObject(pen);
        break;
      }
      case 4: {
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        DrawShadowLine(state, hdc, rect.left, Saturate16(rect.bottom - 2), rect.right,
                       Saturate16(rect.bottom - 2), pen, HPEN{});
        DeleteObject(pen);
        break;
      }
      default:
        break;
    }
    // A tab is drawn as a fill without characters, so no underline comes with the font and it is
    // drawn here one pixel below the baseline.
    const FontEntry* font = Slot(state, state->curFontSlot);
    if (font && (font->styleBits & CS_UNDERLINE) && !IsHiddenStyle(state, font->styleBits))
      DrawShadowLine(state, hdc, rect.left, Saturate16(baseline + 1), rect.right,
                     Saturate16(baseline + 1), static_cast<HPEN>(GetStockObject(BLACK_PEN)),
                     HPEN{});
  }
  state->tabLeader = 0;
  return 1;
}

int16_t DrawStretchedSpace(WindowState* state, HDC hdc, int32_t line, int16_t spaceWidth,
                           int16_t top, int16_t height) {
  const LineRecord* rec = Line(state, line);
  int width = spaceWidth;
  // The extra depends on which space of the line this is, so it is asked for before spaceIndex
  // moves on. Skipping a space in the count would give the later ones the wrong share.
  if (rec && rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_JUSTIFIED))
    width += JustifyExtra(state, line, state->spaceIndex);
  state->spaceIndex = Saturate16(state->spaceIndex + 1);
  RECT rect{state->drawX, top, Saturate16(state->drawX + std::max(width, 0)),
            Saturate16(top + height)};
  state->drawX = rect.right;
  const int16_t y = SlotTextY(state, top, RowAscent(state, line));
  // Drawn as spaces so that underline and strike-through go on across the gap; hidden and
  // footnote styles are dropped for the call, the space itself being shown.
  FontEntry* font = const_cast<FontEntry*>(Slot(state, state->curFontSlot));
  const uint16_t style = font ? font->styleBits : 0;
  // The font entry is shared by all text in the slot, so its style has to be put back right after
  // the call. With a hidden style left in, DrawTextSegment could draw only the decorations.
  if (font) font->styleBits = static_cast<uint16_t>(style & ~kHiddenAndNoteStyles);
  DrawTextSegment(state, hdc, rect.left, y, &rect, "    ", 4);
  if (font) font->styleBits = style;
  return 1;
}

int16_t DrawInlineGap(WindowState* state, HDC hdc, int32_t line, int16_t top, int16_t height) {
  LineRecord* rec = Line(state, line);
  if (!rec || !rec->lineInfo) return 1;
  LineInfo* info = rec->lineInfo;
  const int16_t dpi = ZoomedPxPerInchX(state);
  // Without a printer resolution the screen's is used, which makes the scaling below one to one.
  const int16_t printerDpi = state->printerPxPerInchX > 0 ? state->printerPxPerInchX : dpi;
  const PageFrame* frame = CurrentFrame(state);
  const int column = frame ? frame->screenX + frame->textXOffset : 0;
  const int position = column + MulDiv(info->gapStart + rec->lineX, dpi, printerDpi);
  const int width = std::max(MulDiv(info->gapWidth, dpi, printerDpi), 0);
  const int16_t start = state->drawX;
  // Text that ends short of the gap is followed by a plain fill up to it. Text that has already
  // passed the gap's start pushes the gap to the right instead.
  if (state->drawX < position) {
    RECT before{state->drawX, top, Saturate16(position), Saturate16(top + height)};
    DrawTextSegment(state, hdc, before.left, before.top, &before, nullptr, 0);
    state->drawX = Saturate16(position);
  }
  RECT gap{state->drawX, top, Saturate16(state->drawX + width), Saturate16(top + height)};
  state->besideFrame = 1;
  DrawTextSegment(state, hdc, gap.left, gap.top, &gap, nullptr, 0);
  state->besideFrame = 0;
  state->drawX = gap.right;
  // The geometry routines step over the whole gap in screen pixels.
  info->flowGapWidth = Saturate16(state->drawX - start);
  return 1;
}

// Draws from state->drawX and leaves it at the end of what was drawn, which is how the calls for
// one row join up. The spacing bands, runFontIds and the tab and space counters must already be
// set for the row.
int16_t DrawLineRuns(WindowState* state, HDC hdc, int16_t column, int16_t rowTop, int16_t rowHeight,
                     int16_t ascent, const char* text, int16_t count, int32_t line,
                     int16_t fillToEnd, char mode) {
  const PageFrame* frame = CurrentFrame(state);
  const LineRecord* rec = Line(state, line);
  if (!frame || !hdc) return 1;
  const int16_t windowRight = Saturate16(state->scrollX + state->textWidth);
  const int16_t limit =
      std::min<int16_t>(Saturate16(frame->screenX + frame->visibleWidth), windowRight);
  const int16_t top = rowTop;
  const int16_t bottom =
      Saturate16(rowTop + rowHeight + state->spaceBeforePix + state->spaceAfterPix);
  if (state->drawX >= limit) return 1;
  const int16_t length = rec && rec->text ? std::min<int16_t>(rec->length, kMaxRun) : 0;
  if (column < 0) column = 0;
  // Cut to the stored length because the loop reads the stored characters as well as the passed
  // text: column 8 with a count of 5 in a line of 10 ends at 10.
  const int16_t end = std::min<int16_t>(Saturate16(column + std::max<int16_t>(count, 0)), length);
  const LineInfo* info = rec ? rec->lineInfo : nullptr;
  const bool justified = info && (info->lineInfoFlags & LI_JUSTIFIED);
  const bool gapLine = info && (info->lineInfoFlags & LI_FRAME_GAP);
  auto charFlag = [&](int16_t col) -> uint8_t {
    if (!info || !info->charFlags || col < 0 || col >= info->charFlagCount) return 0;
    return info->charFlags[col];
  };
  // runFontIds is set when the line has a display copy. Otherwise the whole line is in one font
  // and its single id serves for each column.
  auto idAt = [&](int16_t col) -> int16_t {
    if (state->runFontIds) return state->runFontIds[col];
    return rec ? rec->lineFontId : 0;
  };
  // Stops at the right edge of the frame or window, so characters that start beyond it are not
  // measured or drawn.
  for (int16_t i = column; i < end && text && rec && rec->text && state->drawX < limit;) {
    if (gapLine && i == info->flowGapCol)
      DrawInlineGap(state, hdc, line, top, Saturate16(bottom - top));
    const int16_t slot = idAt(i);
    // Comes before SlotTextY, which works from the current slot. It is also repeated for each run
    // because drawing a gap or a tab may come in between.
    SelectRunFont(state, hdc, slot, mode);
    const FontEntry* font = Slot(state, slot);
    const bool hidden = font && (font->styleBits & CS_HIDDEN) && !state->showHidden;
    // Tabs, stretched spaces and widths follow the stored characters, as the geometry
    // measures them; the display copy only changes what is drawn.
    const char* stored = rec->text;
    const uint8_t c = static_cast<uint8_t>(stored[i]);
    const int16_t y = SlotTextY(state, rowTop, ascent);
    if (c == 9) {
      const int16_t baseline = Saturate16(y + state->baselineShift + (font ? font->ascent : 0));
      DrawTabRun(state, hdc, line, top, Saturate16(bottom - top), baseline);
      ++i;
      continue;
    }
    // Hidden spaces are not stretched; they stay in their run. A space that is stretched adds to
    // spaceIndex in DrawStretchedSpace.
    if (c == ' ' && justified && !hidden) {
      DrawStretchedSpace(state, hdc, line, WidthOf(font, ' '), top, Saturate16(bottom - top));
      ++i;
      continue;
    }
    // The run: up to a change of font, a tab, a stretched space or the gap column.
    int16_t j = Saturate16(i + 1);
    // On a justified line "ab cd" is drawn as "ab", a stretched space and "cd". The run also ends
    // before the gap column, or the test at the top of the loop would miss it.
    while (j < end && idAt(j) == slot && stored[j] != 9 &&
           !(stored[j] == ' ' && justified && !hidden) && !(gapLine && j == info->flowGapCol))
      ++j;
    const int16_t n = Saturate16(j - i);
    int width = 0;
    for (int16_t k = i; k < j; ++k) width += WidthOf(font, static_cast<uint8_t>(stored[k]));
    int16_t x = state->drawX;
    int padLeft = 0, padRight = 0;
    // Padding is added only where the box begins or ends. At x 100 with a width of 40 and padding
    // of 3 on both sides, the rectangle is 100 to 146 and the text starts at 103.
    if (charFlag(i) & kCharFlagBoxStart) {
      padLeft = state->boxPadPix;
      state->boxLeftEdge = 1;
    }
    if (charFlag(Saturate16(j - 1)) & kCharFlagBoxEnd) {
      padRight = state->boxPadPix;
      state->boxRightEdge = 1;
    }
    RECT rect{x, top, Saturate16(x + padLeft + width + padRight), bottom};
    // Moved before the drawing because DrawTextSegment may push drawX further for a break mark;
    // setting it afterwards would undo that.
    state->drawX = rect.right;
    if (font && (font->styleBits & CS_PICTURE))
      DrawPictureRun(state, hdc, Saturate16(x + padLeft), y, &rect, slot, n);
    else
      DrawTextSegment(state, hdc, Saturate16(x + padLeft), y, &rect, text + i, n);
    // The box sides belong to this run alone; left set, they would draw a side on the next boxed
    // segment.
    state->boxLeftEdge = state->boxRightEdge = 0;
    i = j;
  }
  if (fillToEnd && state->drawX < limit) {
    SelectRunFont(state, hdc, 0, mode);
    // A fill that reaches the window's edge takes one pixel more, as FillRowArea does.
    RECT rest{state->drawX, top, Saturate16(limit == windowRight ? limit + 1 : limit), bottom};
    FillLineGap(state, hdc, &rest);
    // Leaves drawX at the limit, so a further call for the same row returns at once and can't
    // paint over a highlighted fill.
    state->drawX = limit;
  }
  return 1;
}

}  // namespace kal
