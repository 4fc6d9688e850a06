// Paragraph frames among the lines: where a frame's lines belong in the text, where a new
// paragraph may begin after a line, and a picture frame brought to its picture's size or the
// picture to its frame's.
#include <algorithm>

#include "core/layout/geometry.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/text/line_store.h"
#include "format/format.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

// A zero paraEndChar in the state stands for the default mark, so a line is tested against the
// same character that AppendParaEnd would write.
bool EndsWithBreak(const WindowState* state, char c) {
  const char paraEnd = state->paraEndChar ? state->paraEndChar : kParaEndChar;
  if (c == paraEnd) return true;
  for (char b : {kPageBreakChar, kSectionBreakChar, kColumnBreakChar, kRowBreakChar,
                 kPageHeaderChar, kPageFooterChar})
    if (c == b) return true;
  return false;
}

// The frame id of a line, -1 outside the document.
int16_t LineRecordFrame(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec ? rec->paraFrameId : int16_t{-1};
}

// The run of consecutive lines of the line's paragraph frame around it.
void FrameRun(WindowState* state, int32_t line, int32_t* first, int32_t* last) {
  // The id is compared as it stands, so for a line outside frames (id 0) the run is the stretch of
  // frameless lines around it.
  const int16_t id = LineRecordFrame(state, line);
  *first = *last = line;
  while (*first > 0 && LineRecordFrame(state, *first - 1) == id) --*first;
  while (*last + 1 < state->lineCount && LineRecordFrame(state, *last + 1) == id) ++*last;
}

// The paragraph-end mark (font id 0) after the line's text.
void AppendParaEnd(WindowState* state, int32_t line) {
  LineRecord* rec = Line(state, line);
  if (!rec) return;
  const int16_t length = LineLength(rec);
  // Keeps length + 1 within 16 bits; a line this long stays without a mark.
  if (length >= 0x7FFE) return;
  const bool compact = IsCompact(*rec);
  // A compact line has one font for all its text. Unless that is font 0 already, it needs
  // per-character font ids before the mark can differ from the text; if they can't be had, the
  // line is left unchanged.
  if (compact && rec->lineFontId != 0 && !GetLineCfmtArray(state, line)) return;
  LineAlloc(state, line, length, static_cast<int16_t>(length + 1));
  // Fetched again because the reallocation may have changed the record or its text pointer.
  rec = Line(state, line);
  if (!rec || !rec->text) return;
  rec->text[length] = state->paraEndChar ? state->paraEndChar : kParaEndChar;
  if (rec->fontIds) rec->fontIds[length] = 0;
  if (!IsCompact(*rec)) ReleaseLineCfmtArray(state, line);
}

}  // namespace

// Answers 1 when a new paragraph may begin on line + 1: this line ends in a break and a body line
// follows it.
int16_t IsFrameRunBoundary(WindowState* state, int32_t line, int16_t frame) {
  const LineRecord* rec = Line(state, line);
  const int16_t length = LineLength(rec);
  if (length == 0) return 0;
  if (!EndsWithBreak(state, rec->text[length - 1])) return 0;
  // Inside a table only the row-end line qualifies, so nothing is placed between the cells of a
  // row.
  if (rec->cellId > 0 && !(LineInfoFlags(rec) & LI_ROW_END)) return 0;
  const LineRecord* next = Line(state, line + 1);
  if (!next || line + 1 >= state->lineCount) return 0;
  if (LineInfoFlags(next) & (LI_PAGE_HEADER | LI_PAGE_FOOTER)) return 0;
  // A paragraph end inside the given frame doesn't count; the next line must have left the frame.
  if (frame > 0 && next->paraFrameId == frame) return 0;
  return 1;
}

// Finds the line where a frame can start, staying on the page or, for header and footer lines,
// within the same header or footer. If neither direction has a boundary, the given line itself is
// made a paragraph start. Pagination is wound back to the top of the page in every case.
int32_t FrameAnchorLine(WindowState* state, int32_t line) {
  WindowState& s = *state;
  const LineRecord* rec = Line(state, line);
  const uint16_t kind = HdrFtrKind(state, line);
  const int16_t frame = rec ? rec->paraFrameId : int16_t{0};
  const int16_t page = GetLinePage(state, line);
  const int32_t pageFirst = AbsPageStart(state, page);
  const int32_t pageEnd = AbsPageStart(state, page + 1);
  if (s.linesPaginated > pageFirst) s.linesPaginated = pageFirst;

  auto forward = [&]() -> int32_t {
    if (kind) {
      for (int32_t j = line; j < s.lineCount && HdrFtrKind(state, j) == kind; ++j)
        if (IsFrameRunBoundary(state, j, frame) && j + 1 < s.lineCount &&
            HdrFtrKind(state, j + 1) == kind)
          return j + 1;
      return -1;
    }
    // The candidate is j + 1, which must still be on the page: with pageEnd 40, the last line
    // returned is 39.
    for (int32_t j = std::max<int32_t>(line, 0); j <= pageEnd - 1; ++j)
      if (HdrFtrKind(state, j) == 0 && IsFrameRunBoundary(state, j, frame) && j + 1 <= pageEnd - 1)
        return j + 1;
    return -1;
  };
  auto backward = [&]() -> int32_t {
    if (kind) {
      for (int32_t j = line - 1; j >= 0 && HdrFtrKind(state, j) == kind; --j)
        if (IsFrameRunBoundary(state, j, frame) && HdrFtrKind(state, j + 1) == kind) return j + 1;
      return -1;
    }
    if (line == 0 && frame <= 0) return 0;
    for (int32_t j = line - 1; j >= std::max<int32_t>(pageFirst - 1, 0); --j)
      if (HdrFtrKind(state, j) == 0 && IsFrameRunBoundary(state, j, frame) && j + 1 <= pageEnd - 1)
        return j + 1;
    return -1;
  };
  const bool inFrame = frame > 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A line in a frame looks ahead first, to get past that frame; other lines look back first.
    // The second attempt takes the other direction.
    const bool ahead = (attempt == 0) == inFrame;
    const int32_t found = ahead ? forward() : backward();
    if (found >= 0) return found;
  }
  if (line == 0 && !inFrame) return 0;
  if (line <= 0) return line;
  const LineRecord* previous = Line(state, line - 1);
  // Closing the previous line's paragraph lets this line begin one; a previous line that carries
  // lineInfo is left alone.
  if (previous && !previous->lineInfo) AppendParaEnd(state, line - 1);
  return line;
}

// A nonzero toPicture fits the picture to the frame, zero fits the frame to the picture. Returns
// 0, with nothing changed, unless the line's frame is listed in pageFrames and holds just a
// picture.
int16_t SyncPictureFrame(WindowState* state, int32_t line, int16_t toPicture) {
  WindowState& s = *state;
  if (!s.pageMode) return 0;
  const LineRecord* rec = Line(state, line);
  if (!rec || rec->paraFrameId <= 0) return 0;
  ParaFrame* pf = ParaFrameAt(state, rec->paraFrameId);
  if (!pf) return 0;
  bool shown = false;
  for (int16_t i = 0; i < s.pageFrames.count && !shown; ++i)
    shown = s.pageFrames.items[i].kind == 0 && s.pageFrames.items[i].paraFrameId == rec->paraFrameId;
  if (!shown) return 0;
  int32_t first = 0, last = 0;
  FrameRun(state, line, &first, &last);
  int32_t chars = 0;
  for (int32_t l = first; l <= last; ++l) chars += LineLength(state, l);
  // Two characters leave room for the picture and a paragraph end; more means the frame has other
  // content.
  if (chars > 2 || LineLength(state, first) == 0) return 0;
  const int16_t slot = GetCharFontId(state, first, 0);
  if (slot < 0 || slot >= s.fontTable.count || slot >= s.fontTable.capacity) return 0;
  FontEntry& pict = s.fontTable.items[slot];
  if (!IsPictureSlot(pict)) return 0;
  // Frame sizes are in twips and picture sizes in points, 20 twips each. A width of 3000 with a
  // margin of 100 gives (3000 - 200) / 20 = 140 points, which is 187 pixels at 96 per inch.
  const int margins = 2 * pf->textBoxMargin;
  if (toPicture) {
    const int width = (pf->width - margins) / 20;
    if (width > 0) pict.pictWidth = static_cast<int16_t>(width);
    // A frame height of 0 follows the content, so it gives no size and the picture keeps its own
    // height.
    if (pf->height > 0) {
      const int height = (pf->height - margins) / 20;
      if (height > 0) pict.pictHeight = static_cast<int16_t>(height);
    }
    SetPictEntrySize(state, slot, static_cast<int16_t>(MulDiv(pict.pictHeight, s.pxPerInchY, 72)),
                     static_cast<int16_t>(MulDiv(pict.pictWidth, s.pxPerInchX, 72)));
    ScaleFontEntryToScreen(state, slot);
  } else {
    // The clamp keeps the 16-bit field from wrapping: 1700 points would be 34000 twips and is
    // stored as 32767.
    pf->width = static_cast<int16_t>(std::clamp(margins + pict.pictWidth * 20, 0, 0x7FFF));
    pf->height = 0;  // the frame follows its content
    FlushPaintCache(state, 0);
    if (s.linesPaginated > line) s.linesPaginated = line;
  }
  return 1;
}

}  // namespace kal
