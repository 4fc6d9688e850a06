// Printing laid-out pages into a device context: the page range, the frames of each page in
// printer pixels, and inside text frames each line with its indents, alignment, borders,
// shading and bullet.
#include <algorithm>

#include "core/layout/geometry.h"
#include "core/layout/line_widths.h"
#include "core/library/library_state.h"
#include "core/library/narrowing.h"
#include "core/render/frames_draw.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "kal_dlg.h"
#include "pages/page_layout.h"
#include "pages/page_print.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr uint16_t kParaCentred = 0x0001;
constexpr uint16_t kParaRight = 0x0002;
constexpr uint16_t kParaBullet = 0x0008;
// Any one of these bits turns the paragraph box on. Which sides a line gets is worked out line by
// line, not read from the side bits.
constexpr uint16_t kParaBoxBits = 0x03F0;  // 0x10 top .. 0x80 right, 0x100 and 0x200 kinds
constexpr uint16_t kParaBoxKinds = 0x0300;
constexpr uint8_t kBulletChar = 183;
// These two are tested against ParaFrame::frameFlags and must keep the values of PFR_LINE and
// PFR_RECTANGLE in page_records.h.
constexpr uint16_t kParaFrameLine = 0x0100;
constexpr uint16_t kParaFrameRect = 0x0200;

bool IsMarkChar(const WindowState* state, uint8_t c) {
  return c == static_cast<uint8_t>(state->paraEndChar) ||
         c == static_cast<uint8_t>(state->cellEndChar) || c == kLineBreakChar ||
         c == kColumnBreakChar || c == kRowBreakChar;
}

// A hard break counts as a paragraph end here, so the line after it takes the first-line indent
// again. A missing previous record answers false.
bool BeginsParagraph(WindowState* state, int32_t line) {
  if (line == 0) return true;
  const LineRecord* prev = Line(state, line - 1);
  return prev && (prev->lineFlags & (LF_ENDS_PARAGRAPH | LF_HARD_BREAK)) != 0;
}

// The paragraph's last line from `line` on (the one that ends it).
int32_t ParagraphLastLine(WindowState* state, int32_t line) {
  int32_t l = line;
  // The bound makes a paragraph without an ending line stop at the document's last line.
  while (l + 1 < state->lineCount) {
    const LineRecord* rec = Line(state, l);
    if (!rec || (rec->lineFlags & LF_ENDS_PARAGRAPH)) break;
    ++l;
  }
  return l;
}

// Prints the bullet of a hanging bulleted paragraph when it fits into the hanging indent.
void PrintBullet(WindowState* state, HDC drawDC, HDC deviceDC, int32_t line, int16_t x,
                 int16_t baseline, int16_t firstIndentPx) {
  const int32_t last = ParagraphLastLine(state, line);
  const LineRecord* rec = Line(state, last);
  if (!rec || rec->length <= 0) return;
  // The bullet follows the font of the paragraph's last character, so its size and colour come
  // from there and not from the text beside it. A compact line has one font for all its
  // characters.
  const int16_t id = IsCompact(*rec) ? rec->lineFontId : rec->fontIds[rec->length - 1];
  const FontEntry* font = SlotInUse(state, id);
  if (!font || IsPictureSlot(*font)) return;
  const int16_t symbol = FindOrAddFont(state, deviceDC, id, "Symbol", font->pointSize, 0,
                                       font->textColor, 0x00FFFFFF, 0, 0, 0, 0, 0);
  const FontEntry* bullet = SlotInUse(state, symbol);
  const PrintFontMetrics m = PrintMetricsOf(state, symbol);
  // firstIndentPx is negative here, and its size is the room left of the text. With -150 a bullet
  // of 149 pixels is printed and one of 150 is dropped.
  if (!bullet || !bullet->hFont || !m.widths || m.widths[kBulletChar] >= -firstIndentPx) return;
  HFONT before = SelectObject(drawDC, bullet->hFont);
  SetBkMode(drawDC, TRANSPARENT);
  SetTextColor(drawDC, bullet->textColor);
  const char c = static_cast<char>(kBulletChar);
  // x is where the text starts, so adding the negative indent puts the bullet at the left end of
  // the hang. TextOut is given the top of the character, hence the ascent taken off the baseline.
  TextOut(drawDC, x + firstIndentPx, baseline - m.ascent, &c, 1);
  if (!!before) SelectObject(drawDC, before);
}

// The frame's text lines, from its first to its last; *below takes the y under each line
// printed.
void PrintFrameLines(WindowState* state, HDC drawDC, HDC deviceDC, const PageFrame& frame,
                        int16_t frameX, int16_t y, bool byPage, int32_t first, int32_t last,
                        int16_t* below) {
  const SectionRecord* sec = SectionIndexOk(state, frame.section)
                                 ? &state->sections.items[frame.section]
                                 : nullptr;
  int32_t textWidth = frame.width;
  // Body text in every column but the last gives up the column gap, so its borders and shading end
  // before the next column. Cells, paragraph frames and header or footer text keep the full frame
  // width.
  if (sec && sec->columns > 1 && frame.cellId <= 0 && frame.paraFrameId <= 0 &&
      !(frame.flags & PGF_LAST_COLUMN) && !IsHdrFtrText(state, frame.firstLine)) {
    textWidth -= InchesToPrinterX(state, sec->columnSpacing);
  }
  const int32_t end = std::min<int32_t>(frame.lastLine, state->lineCount - 1);
  for (int32_t l = std::max<int32_t>(frame.firstLine, 0); l <= end; ++l) {
    const LineRecord* rec = Line(state, l);
    if (!rec) continue;
    const LineInfo* info = rec->lineInfo;
    const uint16_t iflags = info ? info->lineInfoFlags : 0;
    // This test comes before the skips below because such a line takes up its height although
    // nothing of it is drawn. The lines skipped below leave y where it is.
    if (iflags & LI_FIXED_HEIGHT) {
      y = Wrap16(y + info->fixedHeight);
      continue;
    }
    if ((iflags & (LI_PAGE_BREAK | LI_COLUMN_BREAK)) || rec->length <= 0 || !rec->text ||
        rec->lineHeight == 0)
      continue;
    const ParaFormat* pf = ParaFormatOf(state, rec);
    const ParaFormat plain{};
    if (!pf) pf = &plain;
    const int16_t leftPx = PrintTwipsX(state, pf->leftIndent);
    const int16_t rightPx = PrintTwipsX(state, pf->rightIndent);
    const int16_t firstPx = PrintTwipsX(state, pf->firstIndent);
    int x = frameX + frame.textXOffset + leftPx;
    bool bullet = false;
    // A hanging bulleted paragraph keeps its text at the left indent and leaves the hang to the
    // bullet. In other paragraphs the first line moves by the first indent, to the left when that
    // is negative.
    if (BeginsParagraph(state, l)) {
      if ((pf->flags & kParaBullet) && pf->firstIndent < 0)
        bullet = true;
      else
        x += firstPx;
    }

    // Paragraph borders.
    state->lineBorderBits = 0;
    if ((pf->flags & kParaBoxBits) && rec->paraFrameId <= 0) {
      // The left and right sides are set on every boxed line. Top and bottom are set only where
      // the paragraph layout changes or the frame begins or ends, so neighbouring paragraphs of
      // one layout share a box and a box cut by a page break is closed on both pages.
      uint16_t bits = 0x40 | 0x80 | (pf->flags & kParaBoxKinds);
      if (l == frame.firstLine || !IsSameParaLayout(state, l - 1, l)) bits |= 0x10;
      if (l == frame.lastLine || !IsSameParaLayout(state, l, l + 1)) bits |= 0x20;
      state->lineBorderBits = bits;
      // The distance in twips from the indents out to the box. With a left indent of 720 the side
      // stands at 670, or at 745, inside the indent, when the line has no paragraph spacing.
      const int16_t d = (rec->lineFlags & LF_NO_PARA_SPACING) ? -25 : 50;
      int left = frameX + frame.textXOffset + PrintTwipsX(state, pf->leftIndent - d);
      // A hanging first line starts left of the indent, so the box is widened to enclose it.
      if (pf->firstIndent < 0) left += firstPx;
      state->paraBoxLeft = Saturate16(left);
      state->paraBoxRight =
          Saturate16(frameX + textWidth - PrintTwipsX(state, pf->rightIndent - d));
    }

    // The printed characters: no trailing mark, and for measuring no trailing blanks.
    int16_t length = rec->length;
    const auto* text = reinterpret_cast<const uint8_t*>(rec->text);
    if (length > 0 && IsMarkChar(state, text[length - 1])) --length;
    // A section-break line loses one more character after its trailing mark.
    if ((rec->lineFlags & LF_SECTION_BREAK) && length > 0) --length;
    const int16_t* ids = rec->fontIds;
    int16_t ascent = 0, descent = 0, leading = 0;
    // At least one pass is made, so a line holding nothing but its mark still gets a height from
    // the mark's font.
    for (int16_t c = 0; c < std::max<int16_t>(length, 1); ++c) {
      const int16_t id = ids ? ids[std::min<int16_t>(c, rec->length - 1)] : rec->lineFontId;
      const PrintFontMetrics m = PrintMetricsOf(state, id);
      ascent = std::max(ascent, m.ascent);
      // The font height includes the external leading, so height 60 with ascent 45 and leading 3
      // leaves a descent of 12. The three maxima are kept apart so that mixed fonts share one
      // baseline.
      descent = std::max<int16_t>(descent, Wrap16(m.height - m.ascent - m.extLeading));
      leading = std::max(leading, m.extLeading);
    }
    const int16_t height = Wrap16(ascent + descent + leading);
    // Only the measuring stops before trailing blanks and tabs; PrintOneLine still receives the
    // full length.
    int16_t measured = length;
    while (measured > 0 && (text[measured - 1] == ' ' || text[measured - 1] == kTabChar)) --measured;
    int width = 0;
    int16_t tab = 0;
    for (int16_t c = 0; c < measured; ++c) {
      if (text[c] == kTabChar) {
        // A tab's width depends on where it starts, so the width so far is added to x, and the
        // running number tells PrintTabWidth which tab of the line it is.
        width += PrintTabWidth(state, Saturate16(x + width), tab++, info);
        continue;
      }
      const PrintFontMetrics m = PrintMetricsOf(state, ids ? ids[c] : rec->lineFontId);
      width += m.widths ? m.widths[text[c]] : 0;
      if (info && info->charFlags && c < info->charFlagCount) {
        if (info->charFlags[c] & kCharFlagBoxStart) width += state->printerBoxPad;
        if (info->charFlags[c] & kCharFlagBoxEnd) width += state->printerBoxPad;
      }
    }
    if (!(iflags & LI_FRAME_GAP)) {
      const int free = textWidth - rightPx - frame.rightInner - width;
      if (pf->flags & kParaCentred)
        x += free / 2;
      else if (pf->flags & kParaRight)
        x += free;
    }

    int16_t before = 0, after = 0;
    GetParaSpacing(state, l, rec->lineHeight, &before, &after, 0);
    // Lines outside the range are still measured and still move y, so the chosen lines keep their
    // places on the page. Header and footer lines are printed whatever the range.
    const bool inRange = byPage || (l >= first && l <= last) || IsHdrFtrText(state, rec);
    if (inRange) {
      state->paraShading = pf->shading;
      if (pf->shading > 0) {
        int bottom = y + height + before + after;
        // With a bottom border the shading ends one point (1/72 inch) higher, which is 8 pixels at
        // 600 per inch.
        if (state->lineBorderBits & 0x20) bottom -= state->printerPxPerInchY / 72;
        const RECT r{state->lineBorderBits ? state->paraBoxLeft : Saturate16(x), y,
                     state->lineBorderBits ? state->paraBoxRight : Saturate16(frameX + textWidth),
                     Saturate16(bottom)};
        FillPrintRect(state, drawDC, pf->shading, r);
      }
      PrintOneLine(state, drawDC, deviceDC, Saturate16(x), y, l, rec->text, ids, length, height,
                   ascent, before, after, leading);
      if (bullet)
        PrintBullet(state, drawDC, deviceDC, l, Saturate16(x), Wrap16(y + before + ascent + leading),
                    firstPx);
    }
    // The border bits and shading are handed on through the window state, so they are cleared
    // before the next line.
    state->lineBorderBits = 0;
    state->paraShading = 0;
    // The step uses the height from the printer's metrics, not the record's lineHeight.
    y = Wrap16(y + height + before + after);
    if (inRange) *below = y;
  }
}

}  // namespace

int16_t PrintArea(WindowState* state, int32_t line, int16_t* width, int16_t* height,
                  int16_t* left, int16_t* top, int16_t* bottom) {
  int16_t sec = GetLineSection(state, line);
  // An unknown section falls back to section 0, and without that to an 8.5 by 11 inch page with no
  // margins.
  if (!SectionIndexOk(state, sec)) sec = 0;
  float pageW = 8.5f, pageH = 11.0f, lm = 0, rm = 0, tm = 0, bm = 0;
  if (SectionIndexOk(state, sec)) {
    const SectionRecord& s = state->sections.items[sec];
    const SectionPageInfo& info = state->sectionPages.items[sec];
    pageW = info.pageWidth;
    pageH = info.pageHeight;
    lm = s.leftMargin;
    rm = s.rightMargin;
    tm = s.topMargin;
    bm = s.bottomMargin;
  }
  // At 600 pixels per inch, a page 8.5 inches wide with side margins of 1.25 gives a width of 3600
  // and a left of 750. Fractions of a pixel are cut off.
  const int16_t w = Saturate16(static_cast<int>((pageW - lm - rm) * state->printerPxPerInchX));
  const int16_t h = Saturate16(static_cast<int>((pageH - tm - bm) * state->printerPxPerInchY));
  const int16_t l = Saturate16(static_cast<int>(lm * state->printerPxPerInchX));
  const int16_t t = Saturate16(static_cast<int>(tm * state->printerPxPerInchY));
  state->printLeftOffset = l;
  if (width) *width = w;
  if (height) *height = h;
  if (left) *left = l;
  if (top) *top = t;
  if (bottom) *bottom = Saturate16(t + h);
  return 1;
}

int16_t EndPrintPage(WindowState* state, HDC dc) {
  const int result = EndPage(dc);
  const HWND dialog = Lib().printAbortDialog;
  if (!!dialog && IsWindow(dialog))
    SetDlgItemInt(dialog, IDC_PRINTABORT_PAGE, static_cast<UINT>(static_cast<uint16_t>(state->curPage + 1)),
                  FALSE);
  // The answer stays 1 after a failure, so callers must look at printAbort.
  if (result < 0) state->printAbort = 1;
  return 1;
}

int16_t PrintPageContents(WindowState* state, HDC deviceDC, int32_t first, int32_t last) {
  if (!state || state->pageCount <= 0) return 0;
  const bool byPage = first < 0;
  int16_t firstPage, lastPage;
  if (byPage) {
    // A negative index names no page either.
    if (last < 0 || last >= state->pageCount) return 0;
    firstPage = lastPage = static_cast<int16_t>(last);
  } else {
    firstPage = PageOfLine(state, first);
    // The maximum keeps the range at one page or more when `last` lies on an earlier page than
    // `first`.
    lastPage = std::max(firstPage, PageOfLine(state, last));
  }
  HDC drawDC = !!state->printDrawDC ? state->printDrawDC : deviceDC;
  // What the screen shows of an ordinary window, laid out again once the pages are printed.
  const int16_t shownPage = state->curPage;
  const int16_t shownFirst = state->firstShownPage, shownLast = state->lastFramedPage;
  // Stays 0 when no line is printed, for example on a page that holds only drawing objects.
  int16_t below = 0;
  for (int16_t p = firstPage; p <= lastPage; ++p) {
    state->curPage = p;
    CreateFrames(state, 1, p, p);
    int yOff = 0;
    bool yTaken = false;
    for (int16_t i = 0; i < state->pageFrames.count; ++i) {
      const PageFrame frame = state->pageFrames.items[i];
      const int16_t sec = SectionIndexOk(state, frame.section) ? frame.section : 0;
      const SectionRecord* s = SectionIndexOk(state, sec) ? &state->sections.items[sec] : nullptr;
      const int xOff = s ? InchesToPrinterX(state, s->leftMargin) : 0;
      // The top offset is taken from the page's first frame and used for all its frames, even
      // where a later frame belongs to another section.
      if (!yTaken) {
        yOff = (s && !state->hdrFtrEditing) ? InchesToPrinterY(state, s->topMargin) : 0;
        yTaken = true;
      }
      if (frame.kind == 0 && (frame.flags & PGF_DRAWING_OBJECT)) {
        if (!byPage && !(frame.firstLine >= first && frame.firstLine <= last)) continue;
        const ParaFrame* para = ParaFrameAt(state, frame.paraFrameId);
        if (!para) continue;
        // The drawing routines take an index, so the offsets go into the table entry itself and
        // not into the copy above. The next CreateFrames call rebuilds the table.
        PageFrame& placed = state->pageFrames.items[i];
        placed.pageX += xOff;
        placed.pageY += yOff;
        // The object's ends are read from its place on the page, as the screen reads them.
        placed.screenX = Saturate16(placed.pageX);
        placed.screenY = Saturate16(placed.pageY);
        if (para->frameFlags & kParaFrameLine)
          DrawLineObject(state, drawDC, i);
        else if (para->frameFlags & kParaFrameRect)
          DrawFrameObject(state, drawDC, i);
        continue;
      }
      const int16_t x = Saturate16(frame.pageX + xOff);
      int16_t y = Saturate16(frame.pageY + yOff);
      // This runs before the test of kind, so blank frames get their background and borders too.
      PrintShading(state, drawDC, frame, x, y);
      if (frame.kind != 0) continue;
      y = Saturate16(y + frame.topOffset);
      PrintFrameLines(state, drawDC, deviceDC, frame, x, y, byPage, first, last, &below);
    }
    // The last page is not ended here; that is left to the caller. An abort only leaves the loop,
    // so the screen layout below is still restored.
    if (p < lastPage) {
      EndPrintPage(state, deviceDC);
      if (state->printAbort) break;
    }
  }
  // Printing left the frames in printer pixels; the hidden window of merge printing is laid
  // out afresh by its next call.
  if (!state->mergePrinting) {
    state->curPage = shownPage;
    CreateFrames(state, 0, shownFirst, shownLast);
  }
  return below;
}

}  // namespace kal
