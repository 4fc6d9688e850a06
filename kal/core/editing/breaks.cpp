// The three break calls: a page-break, column-break or section-break line put in front of the
// cursor line. None rewraps; the host or the next repaint pass does.
#include <cstring>

#include "format/format.h"
#include "pages/pages.h"
#include "core/window/control_window.h"
#include "core/layout/geometry.h"
#include "kal.h"
#include "core/editing/line_commands.h"
#include "core/text/line_store.h"
#include "core/text/marker_line.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/undo.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// Breaks belong to body text: not in a table cell, not in page-header or page-footer text.
bool BreakAllowedAt(const WindowState* state, const LineRecord* rec) {
  if (rec->cellId > 0) return false;
  return !IsHdrFtrText(state, rec);
}

// What every break ends with once its line is in: the cursor placed, the block gone, the
// document modified, the window repainted when asked.
int16_t FinishBreak(WindowState* state, int16_t repaint) {
  KeepCursorInWindow(state);
  state->blockMode = 0;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (repaint) PaintWindow(state);
  return 1;
}

// A free section slot: the first one not in use, else a new one at the end; -1 when the
// table holds its 100 sections.
int16_t FreeSectionSlot(WindowState* state) {
  Table<SectionRecord>& sections = state->sections;
  if (!sections.items || !state->sectionPages.items) return -1;
  const int16_t limit = sections.capacity < kMaxSections ? sections.capacity : kMaxSections;
  const int16_t count = sections.count < limit ? sections.count : limit;
  for (int16_t i = 0; i < count; ++i)
    if (!sections.items[i].inUse) return i;
  return count < limit ? count : -1;
}

int16_t PageBreak(WindowState* state, int16_t repaint) {
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 0;
  // A page break never follows a line that continues a paragraph: that paragraph is ended
  // first, so two lines may be needed, and room for both is made before either goes in.
  const LineRecord* prev = Line(state, state->curLine - 1);
  const bool endParagraph = !prev || !(prev->lineFlags & LF_ENDS_PARAGRAPH);
  if (!RoomForLines(state, endParagraph ? 2 : 1, "KalPageBreak")) return 0;
  if (!BreakAllowedAt(state, rec)) return 0;
  FreeUndo(state);

  const int16_t font = GetEffectiveFontId(state);
  const int32_t first = state->curLine;
  if (endParagraph) {
    if (!InsertMarkerLine(state, state->curLine, state->paraEndChar, font, -1, 0, -1)) return 0;
    ++state->curLine;
  }
  if (!InsertMarkerLine(state, state->curLine, kPageBreakChar, font, -1, 0, -1)) {
    if (endParagraph) {  // a record could not be had: the paragraph end goes again
      MoveLineSlots(state, first, 1, 'D');
      --state->curLine;
    }
    return 0;
  }
  SaveUndo(state, first, 0, state->curLine, 0, 'I');
  ++state->curLine;
  return FinishBreak(state, repaint);
}

int16_t ColBreak(WindowState* state, int16_t repaint) {
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 0;
  if (!RoomForLines(state, 1, "KalColBreak")) return 0;
  if (!BreakAllowedAt(state, rec)) return 0;
  FreeUndo(state);
  if (!InsertMarkerLine(state, state->curLine, kColumnBreakChar, 0, -1, 0, -1)) return 0;
  SaveUndo(state, state->curLine, 0, state->curLine, 0, 'I');
  ++state->curLine;
  return FinishBreak(state, repaint);
}

int16_t SectBreak(WindowState* state, int16_t repaint) {
  const LineRecord* rec = Line(state, state->curLine);
  if (!rec) return 0;
  if (!RoomForLines(state, 1, "KalSectBreak")) return 0;
  if (!BreakAllowedAt(state, rec) || state->hdrFtrEditing) return 0;
  // The section table is checked before a line is opened, so a refusal leaves nothing behind.
  const int16_t n = FreeSectionSlot(state);
  if (n < 0) return ReportError(state, kMsgSectionTableFull, "KalSectBreak");
  // The section the break splits is the cursor line's: a break at the first line of a
  // section splits that section, not the one before it.
  int16_t s = GetLineSection(state, state->curLine);
  if (s < 0 || s >= state->sections.count || s == n) s = 0;
  FreeUndo(state);

  const int32_t line = state->curLine;
  const int32_t before = state->lineCount;
  MoveLineSlots(state, line, 1, 'B');
  LineRecord* brk = state->lineCount == before + 1 ? Line(state, line) : nullptr;
  if (!brk) return 0;  // no line record could be had (reported by the store)

  SectionRecord* sections = state->sections.items;
  SectionPageInfo* pages = state->sectionPages.items;
  sections[n] = sections[s];
  pages[n] = pages[s];
  if (n >= state->sections.count) state->sections.count = static_cast<int16_t>(n + 1);
  if (n >= state->sectionPages.count) state->sectionPages.count = static_cast<int16_t>(n + 1);
  // Section n ends at the break line; s goes on after it without header or footer lines of
  // its own, referring to n.
  if (sections[n].firstLine > line) sections[n].firstLine = line;
  sections[n].lastLine = line;
  sections[s].firstLine = line + 1;
  pages[s].hdrFirstLine = pages[s].hdrLastLine = -1;
  pages[s].ftrFirstLine = pages[s].ftrLastLine = -1;
  pages[s].prevSection = n;

  LineAlloc(state, line, 0, 1);
  brk->text[0] = kSectionBreakChar;
  brk->lineFontId = 0;
  SaveUndo(state, line, 0, line, 0, 'I');
  const LineRecord* prev = Line(state, line - 1);
  brk->paraId = !prev || (prev->lineFlags & LF_ENDS_PARAGRAPH) ? 0 : prev->paraId;
  // Without memory for the layout record the line goes on without one.
  if (AllocLineInfo(state, line)) {
    brk->lineInfo->lineInfoFlags = LI_SECTION_BREAK;
    brk->lineInfo->sectionId = n;
  }

  state->sectionsDirty = 1;
  MarkUnpaginatedFrom(state, line);
  return FinishBreak(state, repaint);
}

}  // namespace

}  // namespace kal

extern "C" {

int16_t KALPAGEBREAK(HWND hwnd, int16_t repaint) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  return state ? kal::PageBreak(state, repaint) : 0;
}

int16_t KALCOLBREAK(HWND hwnd, int16_t repaint) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  return state ? kal::ColBreak(state, repaint) : 0;
}

int16_t KALSECTBREAK(HWND hwnd, int16_t repaint) {
  kal::WindowState* state = kal::GetWindowState(hwnd);
  return state ? kal::SectBreak(state, repaint) : 0;
}

}  // extern "C"
