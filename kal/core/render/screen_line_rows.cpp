// The row loop of a page frame: each line's geometry, alignment, spacing bands, selection
// span, bullet and marks, then its runs; the fills below the last row and the frame's
// borders.
#include <algorithm>
#include <climits>
#include <cstring>

#include "format/format.h"
#include "core/render/draw_colors.h"
#include "core/layout/geometry.h"
#include "core/render/line_borders.h"
#include "core/render/line_drawing.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/layout/line_widths.h"
#include "core/render/page_number_field.h"
#include "core/library/report.h"
#include "core/render/screen_line.h"
#include "wingdi.h"
#include "core/library/narrowing.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// Lengths are clamped to this before a row is drawn, so the loop that copies a line can't run past
// displayText or compactIds.
constexpr int16_t kMaxDrawn = 300;  // the display copy and spread-out ids hold 300 entries
// Alignment is the value of the low two bits of the format's flags, so centred and right are
// compared for equality, while the bullet is a separate bit to test.
constexpr uint16_t kParaCentred = 1, kParaRight = 2, kParaBullet = 8;
constexpr uint16_t kLinesNeedingCopy = 0x881;
// Larger than the 300 characters a row can draw, so taking the minimum with the count cuts the
// span to the whole line, even when the line is empty.
constexpr int16_t kWholeLine = 9999;

// Twips to horizontal pixels at the current zoom, with 1440 twips to the inch: 50 twips at 96
// pixels per inch give 3.
int16_t Twips(WindowState* state, int twips) {
  return Saturate16(MulDiv(twips, ZoomedPxPerInchX(state), 1440));
}

// The ordered selection of the frame being drawn.
struct Selection {
  // 0 means nothing is selected, 1 highlights whole lines and 2 runs from character to character.
  // Another value is ordered like a block but gives no highlighted span in the row loop.
  int16_t mode = 0;
  int32_t beginLine = 0, endLine = 0;
  int16_t beginCol = 0, endCol = 0;
  // Both ends lie in the same table cell. The row loop then doesn't set selectToEdge for the lines
  // of the cell.
  bool oneCell = false;
};

// Works on a copy, so the block ends kept in the window state stay in the order in which they were
// set.
Selection OrderedSelection(WindowState* state) {
  Selection s;
  s.mode = state->blockMode;
  if (!s.mode) return s;
  s.beginLine = state->blockBeginLine;
  s.endLine = state->blockEndLine;
  s.beginCol = state->blockBeginCol;
  s.endCol = state->blockEndCol;
  if (s.mode == 2) {
    if (s.beginLine > s.endLine) {
      std::swap(s.beginLine, s.endLine);
      std::swap(s.beginCol, s.endCol);
    } else if (s.beginLine == s.endLine && s.beginCol > s.endCol) {
      std::swap(s.beginCol, s.endCol);
    }
  } else {
    if (s.beginLine > s.endLine) std::swap(s.beginLine, s.endLine);
    if (s.beginCol > s.endCol) std::swap(s.beginCol, s.endCol);
  }
  // Either record may be null, which counts as not being in one cell. A cell id of 0 doesn't count
  // either, so two lines outside tables are not taken for one cell.
  const LineRecord* b = Line(state, s.beginLine);
  const LineRecord* e = Line(state, s.endLine);
  s.oneCell = b && e && b->cellId > 0 && b->cellId == e->cellId;
  return s;
}

// Whether the line is the last one before a page starts.
bool LastLineBeforePage(WindowState* state, int32_t line) {
  if (!state->pageFirstLines) return false;
  // Starts at page 1 because no page comes before page 0, and stays within both the page count and
  // the room of the array.
  for (int16_t p = 1; p < state->pageCount && p < state->pageCapacity; ++p) {
    int32_t first = state->pageFirstLines[p];
    // An entry may be stored negated, so its magnitude is compared. The early break below relies
    // on these magnitudes rising from page to page.
    if (first < 0) first = -first;
    if (first == line + 1) return true;
    if (first > line + 1) break;
  }
  return false;
}

// The drawing routines read these values from the state instead of taking them as arguments. Each
// row therefore starts from zero; a spaceBeforePix left over from the row above would move the
// text and add a band to the fill.
void ResetLineState(WindowState* state) {
  state->paraShading = 0;
  state->paraBoxLeft = state->paraBoxRight = 0;
  state->lineBorderBits = 0;
  state->baselineShift = 0;
  state->bulletX = 0;
  state->spaceBeforePix = state->spaceAfterPix = 0;
  state->boxLeftEdge = state->boxRightEdge = 0;
  state->bulletWanted = 0;
  state->tabLeader = 0;
  state->selectToEdge = 0;
}

// Runs as the last step of a frame. It drops runFontIds as well, because DrawLineRuns prefers that
// array to the line's own font id whenever it is set.
void ResetFrameState(WindowState* state) {
  ResetLineState(state);
  state->drawX = 0;
  state->tabIndex = state->spaceIndex = 0;
  state->overhangFont = -1;
  state->frameShade = 0;
  state->frameBackColor = 0x00FFFFFF;
  state->segCellId = state->segRowId = state->segFrameY = state->segFrameHeight = 0;
  state->besideFrame = 0;
  state->runFontIds = nullptr;
  state->rulerParaId = 0;
}

// Fills the rest of the frame from y down with the 'T' colours of slot 0.
void FillBelow(WindowState* state, HDC dc, int16_t left, int16_t y, int16_t right, int16_t bottom) {
  if (bottom <= y) return;
  SelectRunFont(state, dc, 0, 'T');
  FillRowArea(state, dc, left, y, right, Saturate16(bottom - y));
}

// The bullet of a bulleted paragraph's first line, in "Symbol" at the size and colour of
// the paragraph's last character.
void DrawBullet(WindowState* state, HDC dc, int32_t line, const ParaFormat& format, int16_t rowTop,
                int16_t ascent) {
  // Walks forward to the line that ends the paragraph, or to the last line of the document. A
  // bullet on a long paragraph therefore costs one step for each of its lines.
  int32_t last = line;
  while (last + 1 < state->lineCount) {
    const LineRecord* rec = Line(state, last);
    if (!rec || (rec->lineFlags & LF_ENDS_PARAGRAPH)) break;
    ++last;
  }
  const LineRecord* lastRec = Line(state, last);
  // An empty or absent last line falls back to font id 0.
  const int16_t lastId = lastRec && lastRec->length > 0
                             ? GetCharFontId(state, last, Saturate16(lastRec->length - 1))
                             : 0;
  const FontEntry* base = GeometryFont(state, lastId);
  if (!base) return;
  const int16_t symbol = FindOrAddFont(state, dc, lastId, "Symbol", base->pointSize, 0,
                                       base->textColor, 0x00FFFFFF, 0, 0, 0, 0, format.styleId);
  const FontEntry* font = GeometryFont(state, symbol);
  // Getting the text's own slot back counts as having no symbol font, and the bullet is left out.
  if (!font || symbol == lastId) return;
  SelectRunFont(state, dc, symbol, 'T');
  // A hanging indent has a negative firstPx, so -24 gives 24 pixels of room. The bullet, character
  // 183 (0xB7), is drawn only when it is narrower than that room.
  const int16_t hanging = Saturate16(-format.firstPx);
  if (!font->widths || hanging <= font->widths[183]) return;
  // drawX already stands at the text, so adding the negative firstPx steps back to the start of
  // the hang: text at 150 with a firstPx of -24 puts the bullet at 126.
  state->bulletX = Saturate16(state->drawX + format.firstPx);
  const int16_t y =
      Saturate16(rowTop + state->spaceBeforePix + ascent - font->ascent + state->baselineShift);
  const char bullet = static_cast<char>(0xB7);
  TextOut(dc, state->bulletX, y, &bullet, 1);
}

}  // namespace

// Works out each row's geometry, leaves it in the window state for the run and fill routines, and
// records the row's top in screenLineY. A later pass that starts at a row above 0 takes its top
// from there, so it depends on an earlier pass having filled that entry.
int16_t DrawScreenLine(WindowState* state, int32_t firstRow, int32_t lastRow) {
  HDC dc = state->hDC;
  PageFrame* frame = const_cast<PageFrame*>(LaidOutFrame(state, state->curFrame));
  if (!frame || !dc) return 1;

  // 1. Set-up.
  const int16_t savedRows = state->windowRows;
  // Saved because the picture case below clears blockMode for this pass. There is no return
  // between here and the end, where it is put back.
  const int16_t savedBlock = state->blockMode;
  // One selected character with picture handles wanted shows its handles, not a highlight.
  if (state->blockMode == 2 && state->blockBeginLine == state->blockEndLine &&
      state->blockEndCol == state->blockBeginCol + 1 && state->pictHandlesWanted)
    state->blockMode = 0;
  const int16_t x0 = frame->screenX, y0 = frame->screenY;
  const int16_t right = Saturate16(x0 + frame->visibleWidth);
  const int16_t bottom = Saturate16(y0 + frame->visibleHeight);
  state->segFrameY = y0;
  state->segCellId = frame->cellId;
  state->segRowId = frame->rowId;
  state->segFrameHeight = frame->height;
  state->frameTransparent = (frame->flags & kFrameTransparent) || state->bkPictId > 0;
  state->overhangFont = -1;
  const int firstEntry = frame->firstScreenLine;
  const bool entriesValid = firstEntry >= 0 && firstEntry < kScreenLines;
  // Outside page mode the first row starts scrollShift pixels above the frame, which lets the top
  // line be shown partly scrolled away.
  const int16_t startTop = state->pageMode ? y0 : Saturate16(y0 - state->scrollShift);
  if (entriesValid) state->screenLineY[firstEntry] = startTop;
  const bool normal = !state->pageMode;
  const int16_t windowBottom = Saturate16(state->scrollY + state->textHeight);

  const bool hasLines = frame->kind == 0 && frame->firstLine >= 0 &&
                        frame->lastLine >= frame->firstLine && frame->firstLineShown >= 0;
  if (frame->visibleWidth <= 0 || frame->visibleHeight <= 0) {
    // nothing to draw
  } else if (!hasLines) {
    // An empty area: filled in the rule colour when it has rules, else in the background.
    if (frame->flags & kFrameRules) {
      // Set before FillBelow, which selects the fill colours through SelectRunFont.
      // ResetFrameState puts both values back at the end.
      state->frameShade = -1;
      state->frameBackColor = state->frameRuleColor;
    }
    FillBelow(state, dc, x0, y0, right, bottom);
  } else {
    // Read after blockMode may have been cleared above, so a picture showing its handles gets no
    // highlighted span.
    const Selection sel = OrderedSelection(state);
    if (firstRow < 0) firstRow = 0;
    // The row limit no longer ends the loop then; it leaves through one of its breaks: no more
    // lines, no more screen-line entries, or the window filled.
    if (lastRow == 99) lastRow = INT_MAX;
    int16_t rowTop = startTop;
    if (firstRow > 0) {
      // Added in 64 bits so that a very large firstRow can't overflow before it is compared with
      // kScreenLines.
      const int64_t entry = static_cast<int64_t>(firstEntry) + firstRow;
      rowTop = entriesValid && entry < kScreenLines ? state->screenLineY[entry] : startTop;
    }
    int32_t rowsDrawn = 0;
    bool partlyShown = false;
    bool filledToBottom = false;
    // Tells a pass that met the end of the lines from one that filled the window or merely reached
    // lastRow. Only the first two may change windowRows below.
    bool ranOut = false;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
      const int32_t line = frame->firstLineShown + row;
      LineRecord* rec = Line(state, line);
      ResetLineState(state);
      state->rulerParaId = rec ? rec->paraId : 0;
      if (!rec || line > frame->lastLine || line >= state->lineCount) {
        ranOut = true;
        break;
      }
      // The screen-line arrays end at 4000 entries: the pass stops there, reported once.
      const int64_t entry = static_cast<int64_t>(firstEntry) + row;
      if (!entriesValid || entry >= kScreenLines) {
        ScreenLinesExceeded(state);
        break;
      }
      CompactLineCfmt(state, line);

      // c. Height and ascent.
      int16_t ascent = 0;
      int16_t height = LineMetrics(state, line, &ascent, nullptr);
      if (state->pageMode && rec->lineHeight == 0) height = 0;
      // Kept apart because page mode replaces height further down and needs the difference for
      // baselineShift.
      const int16_t fontHeight = height;

      // d. Where the text starts.
      int16_t textX = 0;
      int16_t shadeStart = 0;
      const ParaFormat* format = LineParaFormat(state, line);
      if (state->wordWrap && format) {
        textX = Saturate16(frame->textXOffset + format->leftPx);
        // Shading starts at the hang of a negative first-line indent, but a positive indent
        // doesn't move it. With the text at 50, a firstPx of -20 gives 30 and a firstPx of 20
        // leaves 50.
        shadeStart = Saturate16(textX + std::min<int16_t>(format->firstPx, 0));
        // Only the first line of a paragraph takes the first-line indent. With a bullet in a
        // hanging indent the text stays at the left indent and the bullet goes into the hang.
        if (rec->lineFlags & LF_BEGINS_PARAGRAPH) {
          if ((format->flags & kParaBullet) && format->firstPx < 0)
            state->bulletWanted = 1;
          else
            textX = Saturate16(textX + format->firstPx);
        }
        // A low byte above 15 means that at least one of its upper four flag bits is set. Those
        // are tested together, apart from alignment and bullet in the lower four.
        if ((format->flags & 0xFF) > 15 && rec->paraFrameId <= 0) CollectLineBorders(state, line);
        const int16_t textWidth = LineTextWidth(state, line);
        state->paraBoxLeft = Saturate16(x0 + shadeStart - Twips(state, 50));
        state->paraBoxRight =
            Saturate16(x0 + frame->textXOffset + textWidth - format->rightPx + Twips(state, 50));
        // Bit 2 makes DrawDecorations draw a dotted line near the bottom of the row's segments.
        if (normal && rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_CELL_END))
          state->lineBorderBits |= 2;
        const uint16_t align = format->flags & 3;
        if ((align == kParaCentred || align == kParaRight) &&
            !(rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_FRAME_GAP))) {
          // What the indents and the text leave free: width 500, offset 10, text at 50, right
          // indent 20 and text 200 wide leave 240, so centred text moves by 120 and right-aligned
          // text by 240. A line too wide for its room stays at the left.
          const int room = textWidth + frame->textXOffset - textX - format->rightPx -
                           LineTextExtent(state, line, 0, 1);
          if (room > 0) textX = Saturate16(textX + (align == kParaCentred ? room / 2 : room));
        }
      }

      // e. Spacing bands and the next row's top.
      GetParaSpacing(state, line, height, &state->spaceBeforePix, &state->spaceAfterPix, 1);
      int16_t nextTop = Saturate16(rowTop + height + state->spaceBeforePix + state->spaceAfterPix);
      if (state->pageMode) {
        // The laid-out height rules in page mode, and what the font doesn't need goes above the
        // text. A full height of 40 with bands of 6 and 4 leaves 30; a font height of 18 then
        // gives a baselineShift of 12.
        const int16_t full = LineHeightPix(state, line);
        nextTop = Saturate16(rowTop + full);
        height = Saturate16(full - state->spaceBeforePix - state->spaceAfterPix);
        state->baselineShift = Saturate16(height - fontHeight);
      }

      // f. A row reaching below the window is drawn once, while a quarter inch is left.
      if (nextTop > windowBottom && row > 0) {
        // The first row to cross the window's bottom is drawn if more than a quarter inch of the
        // frame is left, 24 pixels at 96 per inch. Row 0 never comes here, so a line taller than
        // the window is still drawn.
        if (!partlyShown && bottom - rowTop > ZoomedPxPerInchY(state) / 4) {
          partlyShown = true;
        } else {
          // Clears the spacing and border bits of the row that won't be drawn, or the blank area
          // would be decorated with them.
          ResetLineState(state);
          FillBelow(state, dc, x0, rowTop, right, bottom);
          filledToBottom = true;
          break;
        }
      }

      // g. Bookkeeping.
      if (state->repaintMode != kRepaintCursorLine && state->repaintMode != kRepaintLineRange)
        frame->lastLineShown = line;
      if (line == state->curLine) state->cursorLineOffset = Saturate16(rowTop - state->scrollY);
      // In the print view outside page mode, a dotted line marks the end of a page, unless the
      // line itself holds a section or page break.
      if (normal && state->printView && state->wordWrap && LastLineBeforePage(state, line) &&
          !(rec->lineInfo && (rec->lineInfo->lineInfoFlags & (LI_SECTION_BREAK | LI_PAGE_BREAK))))
        state->lineBorderBits |= 2;
      state->screenLineY[entry] = rowTop;
      state->screenLineHeight[entry] = height;
      state->screenLineX[entry] =
          Saturate16(x0 + textX - (state->pageMode ? frame->textXOffset : 0));
      const int16_t bandBottom =
          Saturate16(rowTop + height + state->spaceBeforePix + state->spaceAfterPix);

      if (rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_FIXED_HEIGHT)) {
        // h. A line of fixed height is only filled.
        SelectRunFont(state, dc, 0, 'T');
        FillRowArea(state, dc, x0, rowTop, right, Saturate16(bandBottom - rowTop));
      } else {
        // i. The characters drawn.
        if (rec->lineInfo && (rec->lineInfo->lineInfoFlags & LI_PAGE_NUMBER))
          UpdatePageNumberField(
              state, line,
              Saturate16(state->firstShownPage +
                         (state->pageMode && state->curFrame >= state->pageEndFrame ? 1 : 0)));
        // The page number update above works on the stored line, so the record is read again
        // before its text and length are used.
        rec = Line(state, line);
        const int16_t length = rec->text ? std::clamp<int16_t>(rec->length, 0, kMaxDrawn) : 0;
        int16_t count = length;
        // A section break line loses its last character here. It isn't drawn as text: the rest of
        // the row is filled after the runs, and a caption may follow.
        char breakChar = 0;
        if (state->wordWrap && state->showParaMarks && (rec->lineFlags & LF_SECTION_BREAK) &&
            count > 0) {
          breakChar = rec->text[count - 1];
          --count;
        }
        // With marks hidden, trailing spaces are left to the fill at the end of the row: "ab"
        // followed by two spaces draws 2 characters. The selection still works with the full
        // rec->length.
        if (!state->showParaMarks)
          while (count > 0 && rec->text[count - 1] == ' ') --count;
        if (!state->wordWrap && IsCompact(*rec) && rec->text &&
            std::memchr(rec->text, 9, static_cast<size_t>(length)))
          ExpandLineCfmt(state, line);
        rec = Line(state, line);
        const char* text = rec->text;
        state->runFontIds = nullptr;
        // Evaluated after a possible expansion, since a line that is no longer compact needs its
        // font ids spread out. The other reason for a copy is to blank out marks that must not
        // show.
        const bool needsCopy =
            !IsCompact(*rec) || (state->wordWrap && count > 0 && !state->showParaMarks &&
                                 (rec->lineFlags & kLinesNeedingCopy));
        if (needsCopy && text) {
          // Copies the full length rather than the trimmed count. Replacements go into the copy
          // only, and a compact line repeats its one font id, so runFontIds has an entry for each
          // copied character.
          for (int16_t i = 0; i < length; ++i) {
            char c = text[i];
            if (c == 23)
              c = '-';
            else if (c == 14)
              c = ' ';
            else if (state->wordWrap && !state->showParaMarks &&
                     (c == kParaEndChar || c == kCellEndChar || c == 15 || c == kSectionBreakChar))
              c = ' ';
            state->displayText[i] = c;
            state->compactIds[i] = IsCompact(*rec) ? rec->lineFontId : rec->fontIds[i];
          }
          text = state->displayText;
          state->runFontIds = state->compactIds;
        }

        // j. The selection span [S, E).
        int16_t spanS = 0, spanE = 0;
        bool lineBlockCovers = false;
        if (sel.mode == 1 && line >= sel.beginLine && line <= sel.endLine) {
          spanE = kWholeLine;
          lineBlockCovers = true;
        } else if (sel.mode == 2 && line >= sel.beginLine && line <= sel.endLine) {
          if (line == sel.beginLine && line == sel.endLine) {
            spanS = sel.beginCol;
            spanE = sel.endCol;
          } else if (line == sel.beginLine) {
            spanS = sel.beginCol;
            spanE = rec->length;
          } else if (line == sel.endLine) {
            spanE = sel.endCol;
          } else {
            spanE = rec->length;
          }
          if (line < sel.endLine && rec->cellId > 0 && !sel.oneCell) state->selectToEdge = 1;
        }
        spanS = std::max<int16_t>(spanS, 0);
        spanE = std::max(spanE, spanS);

        // k. The indent area.
        state->drawX = Saturate16(x0 + textX);
        // Both counters run through all the DrawLineRuns calls of one row, so they restart here
        // and not in that routine.
        state->tabIndex = state->spaceIndex = 0;
        const int16_t shading = format && state->wordWrap ? format->shading : 0;
        if (textX > 0) {
          const char mode = lineBlockCovers ? 'H' : 'T';
          SelectRunFont(state, dc, 0, mode);
          // The indent is filled in two parts. With x0 at 100, shadeStart 30 and textX 50, 100 to
          // 130 is plain and 130 to 150 is shaded; without shading the split is at drawX and the
          // first part covers it all.
          int16_t split = state->drawX;
          if (shading) split = std::clamp<int16_t>(Saturate16(x0 + shadeStart), x0, state->drawX);
          RECT plain{x0, rowTop, split, bandBottom};
          FillLineGap(state, dc, &plain);
          if (split < state->drawX) {
            state->paraShading = shading;
            SelectRunFont(state, dc, 0, mode);
            RECT shaded{split, rowTop, state->drawX, bandBottom};
            FillLineGap(state, dc, &shaded);
            state->paraShading = 0;
          }
        }

        // l. The bullet.
        if (state->bulletWanted && format) DrawBullet(state, dc, line, *format, rowTop, ascent);

        // m. The runs: before the span, the span highlighted, after it.
        state->paraShading = shading;
        const int16_t windowRight = Saturate16(state->scrollX + state->textWidth);
        // Up to three calls share the row, with drawX carried from one to the next. For 10
        // characters and a span of [3, 7) they draw 0 to 3 plain, 3 to 7 highlighted and 7 to 10
        // plain.
        const int16_t sEnd = std::min(spanS, count);
        if (sEnd > 0) DrawLineRuns(state, dc, 0, rowTop, height, ascent, text, sEnd, line, 0, 'T');
        if (state->drawX < windowRight && sel.mode && spanE > 0) {
          const int16_t hEnd = std::min(spanE, count);
          // Only a selection of whole lines carries the highlight on to the end of the row. Shaded
          // rows and section breaks are completed by the fills further down.
          const bool fill = spanE >= rec->length && !shading && sel.mode == 1 && !breakChar;
          DrawLineRuns(state, dc, sEnd, rowTop, height, ascent, text,
                       Saturate16(std::max<int16_t>(Saturate16(hEnd - sEnd), 0)), line, fill, 'H');
        }
        if (state->drawX < windowRight) {
          // Without a selection spanE is 0, so this one call draws the whole line and its fill.
          const int16_t from = std::min<int16_t>(std::max<int16_t>(spanE, 0), count);
          DrawLineRuns(state, dc, from, rowTop, height, ascent, text, Saturate16(count - from),
                       line, !breakChar && !shading, 'T');
        }

        // n. The rest of the row.
        if (shading) {
          SelectRunFont(state, dc, 0, 'T');
          // Shading goes on to the paragraph's box edge but not past the frame. The remainder is
          // filled after paraShading is cleared and the colours are selected again.
          if (state->drawX < state->paraBoxRight) {
            RECT shaded{state->drawX, rowTop, std::min(state->paraBoxRight, right), bandBottom};
            FillLineGap(state, dc, &shaded);
            state->drawX = shaded.right;
          }
          state->paraShading = 0;
          SelectRunFont(state, dc, 0, 'T');
          FillRowArea(state, dc, state->drawX, rowTop, right, Saturate16(bandBottom - rowTop));
        } else if (breakChar) {
          SelectRunFont(state, dc, 0, 'T');
          FillRowArea(state, dc, state->drawX, rowTop, right, Saturate16(bandBottom - rowTop));
          if (breakChar == kSectionBreakChar && !state->readOnly)
            DrawCaptionLine(state, "Section Break", state->drawX,
                            Saturate16(rowTop + (bandBottom - rowTop) / 2),
                            Saturate16(right - state->drawX), HPEN{});
        }
        state->runFontIds = nullptr;
      }
      ++rowsDrawn;
      rowTop = nextTop;
      // The row just drawn was the one allowed to cross the window's bottom, so nothing can follow
      // it.
      if (partlyShown && nextTop > windowBottom) {
        filledToBottom = true;
        break;
      }
    }

    // 3. After the rows.
    ResetLineState(state);
    // The rows that fit when the window was filled to its bottom; a document that ends
    // above it keeps the rows the window has room for, so that a line added at the end is
    // drawn in place instead of scrolling the window. A pass over some rows only leaves the
    // count as it is.
    if (normal && (ranOut || filledToBottom)) {
      const int rows = rowsDrawn + firstRow;
      // With 12 rows in a window that had room for 30, reaching the end of the document keeps 30,
      // while filling the window at 12 rows stores 12.
      state->windowRows = Saturate16(ranOut ? std::max<int>(rows, savedRows) : rows);
      if (state->windowRows < 1) state->windowRows = 1;
    }
    if (ranOut && rowTop < bottom)
      FillBelow(state, dc, x0, rowTop, right,
                Saturate16(bottom == windowBottom ? bottom + 1 : bottom));
  }

  // 4. The frame's borders.
  if (frame->visibleWidth > 0 && frame->visibleHeight > 0 &&
      !(frame->flags & kFrameDrawingObject)) {
    if (state->htmlTables && frame->cellId > 0) {
      const int16_t margins[4] = {frame->borderTop, frame->borderBottom, frame->borderLeft,
                                  frame->borderRight};
      DrawCell3D(state, frame->cellId, x0, y0, right, bottom, margins);
    } else {
      // The side bits are 1 top, 2 bottom, 4 left and 8 right. The right and bottom edges are
      // exclusive, so those two lines are drawn one pixel further in.
      if (frame->borderSides & 1) DrawBorderLine(state, x0, y0, right, y0, frame->borderTop, 1);
      if (frame->borderSides & 2)
        DrawBorderLine(state, x0, Saturate16(bottom - 1), right, Saturate16(bottom - 1),
                       frame->borderBottom, 2);
      if (frame->borderSides & 4) DrawBorderLine(state, x0, y0, x0, bottom, frame->borderLeft, 4);
      if (frame->borderSides & 8)
        DrawBorderLine(state, Saturate16(right - 1), y0, Saturate16(right - 1), bottom,
                       frame->borderRight, 8);
    }
  }

  // 5. The next frame starts clean.
  ResetFrameState(state);
  state->blockMode = savedBlock;
  return 1;
}

}  // namespace kal
